/*
 * Compares the canvas with the scaler's reference size and covers the surplus on each axis with a
 * pair of bars. The two axes are tested separately, and a pair without surplus is hidden. Without
 * a canvas or scaler the bars are left as they are.
 */
#include "shell/LetterboxScreen.h"

#include "engine/core/ComponentRegistry.h"

namespace {

void placeBar(const engine::ObjectHandle& bar, bool shown, engine::Vec2 pivot, engine::Vec3 pos,
              float w, float h) {
  engine::Object* o = bar.get();
  if (!o) return;
  o->setActive(shown);
  if (!shown) return;
  // The pivot is the bar's inner edge, so its size grows outward from the design area and never
  // over it.
  o->setPivot(pivot);
  o->setLocalPosition(pos);
  o->setSize(w, h);
}

}  // namespace

void LetterboxScreen::registerType() {
  engine::ComponentRegistry::add<LetterboxScreen>("LetterboxScreen")
      .field("rectCanvas", &LetterboxScreen::rectCanvas)
      .field("canvasScaler", &LetterboxScreen::canvasScaler)
      .child("rectTop", &LetterboxScreen::rectTop, "rectTop")
      .child("rectLeft", &LetterboxScreen::rectLeft, "rectLeft")
      .child("rectRight", &LetterboxScreen::rectRight, "rectRight")
      .child("rectBottom", &LetterboxScreen::rectBottom, "rectBottom")
      .field("marginValue", &LetterboxScreen::marginValue);
}

void LetterboxScreen::start() {
  updateScreenSize();
}

void LetterboxScreen::updateScreenSize() {
  engine::Object* canvas = rectCanvas.get();
  engine::CanvasScaler* scaler = canvasScaler.get();
  if (!canvas || !scaler) return;
  const float W = canvas->width();
  const float H = canvas->height();
  const engine::Vec2 ref = scaler->referenceResolution();
  const float w = ref.x;
  const float h = ref.y;
  const float m = marginValue;

  // Half the surplus falls on each side: a canvas 1000 high over a reference of 800 leaves 100,
  // and a margin of 50 makes each bar 150 high. Equal heights give 0 and hide the pair.
  const float vertical = (H - h) / 2;
  const bool tall = vertical > 0;
  placeBar(rectTop, tall, { 0.5f, 0 }, { 0, h / 2, 0 }, w, vertical + m);
  const float horizontal = (W - w) / 2;
  const bool wide = horizontal > 0;
  placeBar(rectLeft, wide, { 1, 0.5f }, { -w / 2, 0, 0 }, horizontal + m, h);
  placeBar(rectRight, wide, { 0, 0.5f }, { w / 2, 0, 0 }, horizontal + m, h);
  placeBar(rectBottom, tall, { 0.5f, 1 }, { 0, -h / 2, 0 }, w, vertical + m);
}
