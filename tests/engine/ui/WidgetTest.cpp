// The small widgets' own rules: image fill and native size, slider range,
// and fades reaching the widgets.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using WidgetTest = uitest::UiFixture;

// The tests build their widgets with the fixture's box() on a fresh canvas, change them through
// their setters and read the result back. The image and slider answer at once, while the fade is
// read after one engine step. In the slider test the order of calls matters, because one list
// collects what the setters report.
TEST_F(WidgetTest, ImageFillClampsAndNativeSizeFollowsTheSprite) {
  auto* image = box("게이지", {}, { 10, 10 })->addComponent<Image>();
  struct Case {
    float set, read;
  };
  // NaN needs its own row: it compares false with both bounds, so a plain range check could let it
  // through; it must read as 0.
  const Case cases[] = {
    { 0.3f, 0.3f },
    { -1, 0 },
    { 2, 1 },
    { std::numeric_limits<float>::quiet_NaN(), 0 },
  };
  for (const auto& c : cases) {
    image->setFillAmount(c.set);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.read) << c.set;
  }

  image->setNativeSize();  // no sprite: nothing happens
  EXPECT_FLOAT_EQ(image->object()->width(), 10);
  EXPECT_FALSE(image->hasSprite());
  image->setSprite(std::make_shared<Sprite>("icon_gold", nullptr, Rect { 8, 8, 64, 32 }));
  EXPECT_TRUE(image->hasSprite());
  EXPECT_EQ(image->spriteName(), "icon_gold");
  image->setNativeSize();
  EXPECT_FLOAT_EQ(image->object()->width(), 64);
  EXPECT_FLOAT_EQ(image->object()->height(), 32);
}

TEST_F(WidgetTest, SliderClampsToItsRangeAndReportsOnlyChanges) {
  auto* slider = box("slider", {}, { 100, 10 })->addComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  slider->setMinValue(1);
  slider->setMaxValue(5);
  slider->setValue(9);
  slider->setValue(5);
  slider->setValue(-3);
  slider->setWholeNumbers(true);
  slider->setValue(2.6f);
  slider->setMaxValue(2);
  // Trace: the new minimum lifts the value to 1, 9 is cut to 5, the second 5 is silent, -3 becomes
  // 1, 2.6 rounds to 3, and the new maximum pulls 3 down to 2.
  EXPECT_EQ(seen, (std::vector<float> { 1, 5, 1, 3, 2 }));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
  slider->setValueWithoutNotify(1);
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(WidgetTest, FadesReachGraphicsAndGroups) {
  Object* popup = box("팝업", {}, { 100, 100 });
  auto* group = popup->addComponent<CanvasGroup>();
  auto* label = box("라벨", {}, { 10, 10 }, popup)->addComponent<Text>();
  label->setColor({ 1, 0, 0, 1 });
  Tween::fadeTo(popup, 0.25f, { .duration = 0 });
  step();
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(label->color(), (Color { 1, 0, 0, 0.25f })) << "only the alpha changes";
}

}  // namespace
}  // namespace engine
