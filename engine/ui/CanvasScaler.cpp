/*
 * Works out how many screen pixels make one canvas unit, either as a constant or from the screen
 * and reference sizes. The setters store the inputs and report a layout change, and scaleFactor
 * remembers its last result along with the inputs behind it. Because those inputs are compared on
 * every call, no setter has to clear the remembered factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"
#include "engine/core/Object.h"

namespace engine {

// Kept in the order of ScaleMode's enumerators.
inline constexpr std::array<std::string_view, 2> kScaleModeNames { "ConstantPixelSize",
                                                                   "ScaleWithScreenSize" };
template <>
struct FieldCodec<ScaleMode> : NamedEnumCodec<ScaleMode, kScaleModeNames> {};

void CanvasScaler::registerType() {
  ComponentRegistry::add<CanvasScaler>("CanvasScaler")
      .field("scaleMode", &CanvasScaler::m_mode)
      .field("referenceResolution", &CanvasScaler::m_referenceResolution)
      .field("matchWidthOrHeight", &CanvasScaler::m_match)
      .field("scaleFactor", &CanvasScaler::m_constantScaleFactor);
}

void CanvasScaler::setReferenceResolution(Vec2 r) {
  Object::layoutChanged(object());
  // The axes are checked separately, so { 1920, 0 } changes the width and keeps the old height.
  if (r.x > 0) m_referenceResolution.x = r.x;
  if (r.y > 0) m_referenceResolution.y = r.y;
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
  Object::layoutChanged(object());
  m_match = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::setConstantScaleFactor(float factor) {
  Object::layoutChanged(object());
  if (factor > 0) m_constantScaleFactor = factor;
}

float CanvasScaler::scaleFactor(Vec2 screen) const {
  if (m_mode == ScaleMode::ConstantPixelSize) return m_constantScaleFactor;
  if (screen.x <= 0 || screen.y <= 0 || m_referenceResolution.x <= 0 ||
      m_referenceResolution.y <= 0)
    return 1;
  // A scene may carry a match outside 0..1; the setter clamps, so clamp here too.
  const float match = std::clamp(m_match, 0.0f, 1.0f);
  // The remembered sizes start at -1, which the checks above rule out for real input, so the first
  // call always computes.
  if (screen == m_seenScreen && m_referenceResolution == m_seenReference && match == m_seenMatch)
    return m_seenFactor;
  const float logWidth = std::log2(screen.x / m_referenceResolution.x);
  const float logHeight = std::log2(screen.y / m_referenceResolution.y);
  m_seenScreen = screen;
  m_seenReference = m_referenceResolution;
  m_seenMatch = match;
  // Blending logarithms makes opposite changes cancel: 2560x360 against 1280x720 gives logs 1 and
  // -1, so match 0.5 yields factor 1, while match 0 yields 2 and match 1 yields 0.5.
  m_seenFactor = std::exp2(logWidth + (logHeight - logWidth) * match);
  return m_seenFactor;
}

float CanvasScaler::scaleFactor() const {
  return scaleFactor(Screen::size());
}

}  // namespace engine
