/*
 * Registers the image's scene fields and sets its sprite, directly or by resolving a reference.
 * The reference text is kept beside the asset, so a failed lookup still leaves a name to report.
 * The fill amount is held in 0 to 1 on both ways in, the setter and the scene reader.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/UiFields.h"

namespace engine {

inline constexpr std::array<std::string_view, 4> kImageTypeNames { "Simple", "Sliced", "Tiled",
                                                                   "Filled" };
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType, kImageTypeNames> {};

namespace {

// A fill amount from a scene file obeys the same clamp as the setter.
struct FillAmount {
  static bool read(const nlohmann::json& j, float& out, FieldContext& ctx) {
    if (!FieldCodec<float>::read(j, out, ctx)) return false;
    // NaN is caught first because clamp compares, and every comparison with NaN is false, so it
    // would pass through.
    out = std::isnan(out) ? 0.0f : std::clamp(out, 0.0f, 1.0f);
    return true;
  }
};

}  // namespace

void Image::registerType() {
  auto type = ComponentRegistry::add<Image>("Image");
  addGraphicFields(type);
  type.field("sprite", &Image::m_sprite)
      .field("type", &Image::m_type)
      .field("fillAmount", &Image::m_fillAmount)
      .field("preserveAspect", &Image::m_preserveAspect);
  // Replace the plain float reader so that the clamp holds for scene data
  // too; the compiled form's quick read of the plain float goes with it.
  for (auto& f : type.type().fields)
    if (f.name == "fillAmount") {
      // The static cast relies on this reader sitting in Image's own field list.
      f.read = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        return FillAmount::read(j, static_cast<Image&>(c).m_fillAmount, ctx);
      };
      f.quick = nullptr;
    }
}

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
  m_sprite.reference = sprite ? sprite->name() : std::string {};
  m_sprite.asset = std::move(sprite);
}

bool Image::setSpriteReference(std::string reference) {
  const AssetResolver& resolve = SceneLoader::assetResolver();
  std::shared_ptr<const Sprite> found;
  // With no resolver set, or an asset that is not a sprite, the reference counts as not found.
  if (resolve)
    found = std::dynamic_pointer_cast<const Sprite>(resolve(AssetKind::Sprite, reference));
  if (found) {
    m_sprite.asset = std::move(found);
    m_sprite.reference = std::move(reference);
    return true;
  }
  Console::warning("Image: no sprite '" + reference + "'");
  // The previous sprite is dropped, so asset and reference never name different sprites.
  m_sprite.asset = nullptr;
  m_sprite.reference = std::move(reference);
  return false;
}

std::string Image::spriteName() const {
  return m_sprite.asset ? m_sprite.asset->name() : m_sprite.reference;
}

void Image::setFillAmount(float amount) {
  m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
  // Measures the override while one is set, not the sprite beneath it.
  const auto s = activeSprite();
  if (!s || !object()) return;
  const Rect r = s->rect();
  object()->setSize(r.width, r.height);
}

}  // namespace engine
