/*
 * Resizes an object to fit its layout group or its text. Enabling the fitter joins it to the
 * layout pass, which reaches it through computeSize; the size is worked out afresh there and
 * nothing is kept between passes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

inline constexpr std::array<std::string_view, 2> kFitModeNames { "Unconstrained", "PreferredSize" };
template <>
struct FieldCodec<FitMode> : NamedEnumCodec<FitMode, kFitModeNames> {};

void ContentSizeFitter::registerType() {
  ComponentRegistry::add<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::m_horizontal)
      .field("verticalFit", &ContentSizeFitter::m_vertical);
}

void ContentSizeFitter::onEnable() {
  LayoutPass::track(*this, *this);
}

void ContentSizeFitter::computeSize() {
  Object* o = object();
  if (!o) return;
  const bool fitW = m_horizontal == FitMode::PreferredSize;
  const bool fitH = m_vertical == FitMode::PreferredSize;
  if (!fitW && !fitH) return;
  // An enabled layout group wins over a text on the same object; a disabled one falls through to
  // the text.
  if (const auto* group = o->getComponent<LayoutGroup>(); group && group->enabled()) {
    const Vec2 s = group->calculatePreferredSize();
    if (fitW) o->setWidth(s.x);
    if (fitH) o->setHeight(s.y);
    return;
  }
  if (const auto* text = o->getComponent<Text>()) {
    // Width first: the height depends on the width the text wraps at.
    if (fitW) o->setWidth(text->preferredWidth());
    // Reads the width back, so it is the fitted one if fitW just set it, otherwise the rectangle's
    // current one: a 200-wide box fitted only vertically gets the height of text wrapped at 200.
    if (fitH) o->setHeight(text->preferredHeightForWidth(o->width()));
  }
}

}  // namespace engine
