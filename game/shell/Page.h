#pragma once
// The component of every page object: registers the object with the page
// and popup manager under its key and group when created, and holds what
// the back key does while the page is current in the main scene.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class Page : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  // --- Set in the scene ---
  std::string key;
  // Pages of one group replace each other.
  int group { 0 };
  // A page that requests nothing when shown (its screen has no component
  // of its own yet) tells the page-loading watcher at once that it is
  // done, so that the cover comes down.
  bool loadCompleteOnShow { false };

  // --- Set by the page's own code ---
  std::function<void()> callbackEscape;
};
