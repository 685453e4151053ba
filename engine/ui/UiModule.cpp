/*
 * Ties the interface layer to the engine: the widget types first, then the tween colour accessors,
 * the event system and the layout pass. The accessors have a method of their own because they can
 * be needed again after install() has become a no-op.
 */
#include "engine/ui/UiModule.h"

#include "engine/anim/ColorAccess.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Caption.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine {

void UiModule::install() {
  static bool installed = false;
  if (installed) return;
  // Set before the work, so a call made from within one of the registrations returns at once
  // instead of starting over.
  installed = true;

  Canvas::registerType();
  CanvasScaler::registerType();
  CanvasGroup::registerType();
  Camera::registerType();
  Text::registerType();
  TextMesh::registerType();
  Image::registerType();
  RawImage::registerType();
  SpriteRenderer::registerType();
  Button::registerType();
  Caption::registerType();
  InputField::registerType();
  Slider::registerType();
  Scrollbar::registerType();
  ScrollRect::registerType();
  // This type and the next both come from LinearLayoutGroup.h.
  VerticalLayoutGroup::registerType();
  HorizontalLayoutGroup::registerType();
  GridLayoutGroup::registerType();
  ContentSizeFitter::registerType();

  registerColorAccess();
  EventSystem::install();
  Engine::get().addSystem(Phase::Layout, "ui.layout", &LayoutPass::run);
}

// Pairs a getter with a setter for each target type. For CanvasGroup the two are not mirror
// images: a group at alpha 0.5 reads as white with alpha 0.5, and writing red with alpha 0.2 sets
// the alpha to 0.2 and drops the red.
void UiModule::registerColorAccess() {
  ColorAccess::add<Graphic>([](const Graphic& g) { return g.color(); },
                            [](Graphic& g, Color c) { g.setColor(c); });
  ColorAccess::add<TextMesh>([](const TextMesh& t) { return t.color(); },
                             [](TextMesh& t, Color c) { t.setColor(c); });
  ColorAccess::add<SpriteRenderer>([](const SpriteRenderer& r) { return r.color(); },
                                   [](SpriteRenderer& r, Color c) { r.setColor(c); });
  // A group has only an alpha: read it as white, write back only the alpha.
  ColorAccess::add<CanvasGroup>(
      [](const CanvasGroup& g) { return Color::white().withAlpha(g.alpha()); },
      [](CanvasGroup& g, Color c) { g.setAlpha(c.a); });
}

}  // namespace engine
