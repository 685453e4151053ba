#pragma once
// Fills the image widget of its object, when it first runs, with a picture
// requested from the asset loader by folder key and name (set in the scene);
// the picture arrives as a sprite through the standard image handler, and
// counts in the page's pending requests like any other.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class SetImageFromAssetBundle : public engine::Component {
public:
  static void registerType();

  void start() override;

  // Set in the scene.
  std::string imagePath;
  std::string imageName;
  // Passed on to the request, which does not use it.
  std::string imageExtension;

  // The widget found on the object when it ran.
  engine::Handle<engine::Image> image;
};
