#pragma once
// The page-loading overlay: covers a page or popup while its pictures load.
// On or off, not counted: a second addLoading only recolours the cover.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"

class LoadingPage : public engine::Component {
public:
  static void registerType();

  void awake() override;

  // A black cover, or a transparent one.
  void addLoading(bool chkBlack);
  void removeLoading();

  // The full-screen cover; the raw image on the object when the scene
  // names none.
  engine::Handle<engine::RawImage> imgCover;
};
