/*
 * Checks how updateScreenSize shows, sizes and places four bars around canvases that are taller
 * than, wider than and equal in shape to 1280 x 720. Each case wires a new box by hand to its own
 * canvas rect, scaler and bars, makes one call and reads the bars back.
 */
#include "shell/LetterboxScreen.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

class LetterboxScreenTest : public ViewTest {};

TEST_F(LetterboxScreenTest, BarsCoverWhatLiesOutsideTheReferenceCanvas) {
  struct Case {
    float w, h;
    bool tall, wide;
    engine::Vec2 topSize, sideSize;
  };
  // Each expected bar is half the spare length plus 50: 800 - 720 leaves 40 a side and a height of
  // 90, 1600 - 1280 leaves 160 a side and a width of 210.
  const Case cases[] = { { 1280, 800, true, false, { 1280, 90 }, {} },
                         { 1600, 720, false, true, {}, { 210, 720 } },
                         { 1280, 720, false, false, {}, {} } };
  for (const Case& c : cases) {
    engine::Object* o = engine::Object::create("letterbox", canvas);
    auto* box = o->addComponent<LetterboxScreen>();
    engine::Object* rect = engine::Object::create("rect", o);
    rect->setSize(c.w, c.h);
    box->rectCanvas = rect;
    box->canvasScaler = rect->addComponent<engine::CanvasScaler>();
    for (auto* bar : { &box->rectTop, &box->rectLeft, &box->rectRight, &box->rectBottom })
      *bar = engine::Object::create("bar", o);
    box->updateScreenSize();

    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(box->rectTop->activeSelf(), c.tall);
    EXPECT_EQ(box->rectBottom->activeSelf(), c.tall);
    EXPECT_EQ(box->rectLeft->activeSelf(), c.wide);
    EXPECT_EQ(box->rectRight->activeSelf(), c.wide);
    if (c.tall) {
      EXPECT_FLOAT_EQ(box->rectTop->width(), c.topSize.x);
      EXPECT_FLOAT_EQ(box->rectTop->height(), c.topSize.y);
      EXPECT_FLOAT_EQ(box->rectTop->localPosition().y, 360);
      EXPECT_FLOAT_EQ(box->rectBottom->localPosition().y, -360);
      // With its pivot on its top edge at -360, the bottom bar extends downwards, away from the
      // canvas.
      EXPECT_FLOAT_EQ(box->rectBottom->pivot().y, 1);
    }
    if (c.wide) {
      EXPECT_FLOAT_EQ(box->rectLeft->width(), c.sideSize.x);
      EXPECT_FLOAT_EQ(box->rectLeft->height(), c.sideSize.y);
      EXPECT_FLOAT_EQ(box->rectLeft->localPosition().x, -640);
      EXPECT_FLOAT_EQ(box->rectRight->localPosition().x, 640);
    }
  }
}
