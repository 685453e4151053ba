/*
 * Asks for a localised picture on awake and swaps it into the object's image when it arrives. The
 * wanted rectangle is settled first and travels by value in the callback, with the image as load
 * target, so the handler needs nothing of the component itself. TextureLoader::reqCount goes up
 * before the request and down in the handler.
 */
#include "shell/LocaleImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/ImageDecoder.h"
#include "engine/ui/Image.h"
#include "protocol/Setting.h"
#include "title/TextureLoader.h"

namespace {

// The handler of the picture request; the image to change is the target.
void onPicture(std::shared_ptr<const engine::Texture> texture, const LoadTarget& target,
               engine::Rect rect) {
  // Comes before the early return, so that a failed load lowers the count too.
  --TextureLoader::reqCount;
  auto* image = target.get<engine::Image>();
  if (!texture || !image) return;
  // An image without a sprite of its own to measure takes the whole picture.
  if (rect.width <= 0 || rect.height <= 0)
    rect = { 0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()) };
  auto sprite = engine::makeSprite(texture, rect, { 0.5f, 0.5f });
  if (sprite) image->setSprite(std::move(sprite));
}

}  // namespace

void LocaleImage::registerType() {
  engine::ComponentRegistry::add<LocaleImage>("LocaleImage")
      .field("key", &LocaleImage::key)
      .field("ext", &LocaleImage::ext)
      .field("width", &LocaleImage::width)
      .field("height", &LocaleImage::height);
}

void LocaleImage::awake() {
  if (key.empty()) return;
  const std::string extension = ext.empty() ? "png" : ext;
  if (Setting::locale_image.empty()) Setting::locale_image = "LOCALE_" + Setting::locale;

  auto* image = getComponent<engine::Image>();
  if (width > 0 && height > 0) {
    // The casts cut fractions: 120.8 gives 120, and 0.5 gives 0, which makes the handler take the
    // whole picture.
    rect = { 0, 0, static_cast<float>(static_cast<int>(width)),
             static_cast<float>(static_cast<int>(height)) };
  } else if (image && image->sprite()) {
    rect = image->sprite()->rect();
  }
  pivot = { 0.5f, 0.5f };

  ++TextureLoader::reqCount;
  const engine::Rect wanted = rect;
  TextureLoader::request(
      Setting::locale_image, key,
      [wanted](std::shared_ptr<const engine::Texture> texture, const LoadTarget& target) {
        onPicture(std::move(texture), target, wanted);
      },
      LoadTarget(image), extension);
}
