#include "title/SetImageFromAssetBundle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void SetImageFromAssetBundle::registerType() {
  engine::ComponentRegistry::add<SetImageFromAssetBundle>("SetImageFromAssetBundle")
      .field("imagePath", &SetImageFromAssetBundle::imagePath)
      .field("imageName", &SetImageFromAssetBundle::imageName)
      .field("imageExtension", &SetImageFromAssetBundle::imageExtension);
}

void SetImageFromAssetBundle::start() {
  image = getComponent<engine::Image>();
  if (!image) return;
  ++TextureLoader::reqCount;
  TextureLoader::request(imagePath, imageName, &ImageLoader::procImg, image.get(), imageExtension);
}
