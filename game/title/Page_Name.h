#pragma once
// The name page of the main scene (page key "create", set on the page
// component beside it): an input field and a confirm button. The client
// refuses only an empty name; length and character rules are the input
// field's settings and the server's, which answers a refused name with its
// own message. An accepted name plays the opening story.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"

class Page_Name : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Empties the input.
  void Clear();
  // The confirm button.
  void onClick();

  // --- Set in the scene ---
  engine::Handle<engine::InputField> InputName;
  engine::Handle<engine::RawImage> imgMainBg;

  // The background was requested (once per life of the page object).
  bool chk { false };
};
