/*
 * Checks how a canvas scaler turns a screen size into a scale factor, and how the root canvas
 * follows that factor. The factor can be asked for at once, while the root's rectangle is only
 * brought up to date by a step.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace engine {
namespace {

using CanvasScalerTest = uitest::UiFixture;

TEST_F(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosByMatch) {
  struct Case {
    Vec2 screen;
    float match;
    float factor;
  };
  // Factors are ratios to 1280 x 720. For 1280 x 1440 the width ratio is 1 and the height ratio 2,
  // so match 0.5 gives 2^0.5, about 1.414, not the average 1.5.
  const Case cases[] = {
    { { 1280, 720 }, 0, 1 },
    { { 2560, 1440 }, 0.5f, 2 },
    { { 1920, 1080 }, 0, 1.5f },
    { { 1280, 1440 }, 0, 1 },                   // width decides
    { { 1280, 1440 }, 1, 2 },                   // height decides
    { { 1280, 1440 }, 0.5f, std::sqrt(2.0f) },  // geometric blend
    { { 2560, 720 }, 1.5f, 1 },                 // match beyond 1 acts as 1
  };
  auto* scaler = canvasObject->addComponent<CanvasScaler>();
  for (const auto& c : cases) {
    scaler->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->scaleFactor(c.screen), c.factor, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // The last case set 1.5, and the getter reads back 1.
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1) << "the setter clamps";

  scaler->setScaleMode(ScaleMode::ConstantPixelSize);
  scaler->setConstantScaleFactor(3);
  // The screen plays no part in this mode; scaling by size would give 2.
  EXPECT_FLOAT_EQ(scaler->scaleFactor({ 2560, 1440 }), 3);
}

TEST_F(CanvasScalerTest, RootCanvasSpansTheScreenInCanvasUnits) {
  auto* scaler = canvasObject->addComponent<CanvasScaler>();
  scaler->setReferenceResolution({ 1280, 720 });
  Screen::setSizeSource([] { return Vec2 { 2560, 1440 }; });
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  Object* nested = Object::create("nested", canvasObject);
  auto* inner = nested->addComponent<Canvas>();
  EXPECT_FLOAT_EQ(inner->scaleFactor(), 2) << "nested canvases use the root's factor";

  step();  // the layout pass keeps the root's rectangle at screen / factor
  EXPECT_FLOAT_EQ(canvasObject->width(), 1280);
  EXPECT_FLOAT_EQ(canvasObject->height(), 720);
  Screen::setSizeSource([] { return Vec2 { 1920, 1080 }; });
  step();
  // 1920 / 1.5 is 1280 again, so the canvas keeps its width in its own units while the pixels
  // change.
  EXPECT_FLOAT_EQ(canvasObject->width(), 1280);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

}  // namespace
}  // namespace engine
