/*
 * Checks an effect that spells a number with digit sprites and floats upwards while it fades.
 * Build chooses the sprites and leaves them invisible, EffectStart begins the motion, engine steps
 * carry it on, and Clear empties the row and restores the position. The sprites come from
 * ImageLoader, which must be initialised with the shipped resources first.
 */
#include "shell/NumberEffect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "title/ImageLoader.h"

namespace {

class NumberEffectTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ImageLoader::reset();
    ImageLoader::init();
    auto* o = engine::Object::create("effect");
    o->makeRect();
    // Set before the component is added; y 100 is the position the effect comes back to.
    o->setAnchoredPosition({ 30, 100 });
    group = o->addComponent<engine::CanvasGroup>();
    auto* row = engine::Object::create("digits", o);
    for (int i = 1; i <= 9; ++i)
      engine::Object::create("num" + std::to_string(i), row)->addComponent<engine::Image>();
    effect = o->addComponent<NumberEffect>();
  }
  void TearDown() override {
    ImageLoader::reset();
    engine::Engine::reset();
  }

  // The number sprite each shown digit image holds, in order; -1 for a
  // sprite that is none of them.
  std::vector<int> shownSprites() const {
    std::vector<int> out;
    for (const auto& digit : effect->number) {
      // Missing and disabled images are skipped, so the result is only as long as the number on
      // show.
      if (!digit || !digit->enabled()) continue;
      int index = -1;
      for (int i = 0; i < 12; ++i)
        if (digit->sprite() == ImageLoader::numSprite[i]) index = i;
      out.push_back(index);
    }
    return out;
  }

  NumberEffect* effect { nullptr };
  engine::CanvasGroup* group { nullptr };
};

TEST_F(NumberEffectTest, BuildShowsTheSignThenTheMagnitudeInTheChosenForm) {
  ASSERT_TRUE(ImageLoader::numSprite[11]) << "the built-in number sprites";
  struct Case {
    float num;
    int fl;
    std::vector<int> sprites;
  };
  // Sprite 10 is the sign, 11 the decimal point, and the rest are the digits themselves. An fl of
  // -1 leaves the decimals out, while 0 and 1 both give one: 2.25 with fl 1 is rounded to 2.3.
  const Case cases[] = {
    { -12.0f, 0, { 10, 1, 2, 11, 0 } },
    { 7.46f, -1, { 10, 7 } },
    { 2.25f, 1, { 10, 2, 11, 3 } },
    { 1234.5f, 1, { 10, 1, 2, 3, 4, 11, 5 } },
    // Nine images: the sign and eight characters; the last decimal is cut.
    { 1234567.0f, 0, { 10, 1, 2, 3, 4, 5, 6, 7, 11 } },
  };
  for (const auto& c : cases) {
    effect->Build(c.num, c.fl);
    EXPECT_EQ(shownSprites(), c.sprites) << c.num << " with fl " << c.fl;
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "invisible until the effect starts";
  }
  EXPECT_EQ(effect->getCurNum(), nullptr) << "all nine images were used";
}

TEST_F(NumberEffectTest, FloatsUpFadingAndComesToRestInvisibleAtItsFirstPosition) {
  effect->Build(5, -1);
  engine::Engine::get().step(0.25f);
  // The start already counts the 0.25 seconds of the step before it: alpha is 1 - 0.25 = 0.75 and
  // y has risen by 10. Each further quarter second does the same again.
  effect->EffectStart(nullptr, 0, 5, 1.0f, 0);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().y, 110);

  engine::Engine::get().step(0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().y, 120);
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().x, 30);

  engine::Engine::get().step(0.25f);
  // This completes the 1.0 second: alpha reaches 0 and y returns to 100 instead of going on past
  // 130.
  engine::Engine::get().step(0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().y, 100);

  // A routine still running would overwrite the 500 in the next step. Clear afterwards goes back
  // to the first position, not to this one.
  effect->object()->setAnchoredPosition({ 30, 500 });
  engine::Engine::get().step(0.25f);
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().y, 500) << "the routine has ended";

  effect->Clear();
  EXPECT_FLOAT_EQ(effect->object()->anchoredPosition().y, 100);
  EXPECT_TRUE(shownSprites().empty());
}

}  // namespace
