// The battle background on the shipped battle scene: tiles and camera
// limits by map length, mode and screen shape, the parallax, the clear
// colours, the cover's requests, and pictures that cannot be had.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleUiFixture.h"
#include "battle_ui/DCameraControl.h"
#include "battle_ui/DefenceBGControl.h"
#include "engine/core/Console.h"
#include "engine/io/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteRenderer.h"
#include "protocol/Setting.h"
#include "title/TextureLoader.h"

namespace {

using uitest::BattleUiTest;
using Mode = InterDefence::DefenceType;
using BG = DefenceBGControl;

class DefenceBGControlTest : public BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    engine::Console::clear();
    TextureLoader::reset();
    Setting::reset();
    engine::Screen::setSize(1280, 720);
    loadBattleScene();
    stage = engine::Engine::get().findScene("scDefence")->tryFind("스테이지");
    ASSERT_TRUE(stage);
    DefenceMain::mb = stage->addComponent<engine::Component>();
    DefenceMain::stage = stage;
  }
  void TearDown() override {
    TextureLoader::reset();
    engine::Screen::setSize(1280, 720);
    BattleUiTest::TearDown();
  }

  static void map(int length, const std::string& key, Mode mode = Mode::DEFENCE) {
    InterDefence::type = mode;
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->length = length;
    InterDefence::map->mapImageKey = key;
  }
  // Prepares through the battle's slot; true once the callback has run.
  bool prepare(int frames = 0) {
    bool done = false;
    BattleUiHooks::get().prepareBackground([&done] { done = true; });
    frame(frames);
    return done;
  }
  engine::Object* layer(const char* name) const { return stage->findChild(name); }
  std::size_t tiles(const char* name) const {
    const engine::Object* l = layer(name);
    return l ? l->childCount() : 0;
  }
  float coverAlpha() const {
    return layer("배경암막")->getComponent<engine::SpriteRenderer>()->color().a;
  }

  engine::Object* stage { nullptr };
};

TEST_F(DefenceBGControlTest, TilesAndCameraLimitsByLengthModeAndScreen) {
  struct Case {
    int length;
    Mode mode;
    float screenW, screenH;
    std::size_t ffront, front, middle, back;
    float maxX, maxSize, minSize, ratio;
  };
  const float r43 = 1.25f / 0.9375f;
  const Case cases[] = {
    // 4000 px of 2048 px pictures: 11.25 is cut back to 7.
    { 4000, Mode::DEFENCE, 1280, 720, 2, 2, 2, 1, 20, 7, 5, 1 },
    // War and tower battles have one wide front tile.
    { 4000, Mode::PVP, 1280, 720, 2, 1, 2, 1, 20, 7, 5, 1 },
    { 4000, Mode::TOWER, 1280, 720, 2, 1, 2, 1, 20, 7, 5, 1 },
    // From 7 up to 8 the computed size stays.
    { 2700, Mode::DEFENCE, 1280, 720, 2, 2, 2, 1, 13.5f, 7.59375f, 5, 1 },
    { 2048, Mode::DEFENCE, 1280, 720, 1, 1, 1, 1, 10.24f, 5.76f, 5, 1 },
    // A 4:3 screen widens both limits; a screen wider than 16:9 does not.
    { 4000, Mode::DEFENCE, 1024, 768, 2, 2, 2, 1, 20, 7 * r43, 5 * r43, r43 },
    { 4000, Mode::DEFENCE, 2560, 1080, 2, 2, 2, 1, 20, 7, 5, 1 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " px, mode " << static_cast<int>(c.mode) << ", "
                                    << c.screenW << "x" << c.screenH);
    BG::clearBgLayer();
    frame();  // destruction lands at the frame's end
    engine::Screen::setSize(c.screenW, c.screenH);
    map(c.length, c.mode == Mode::PVP ? "PVP" : c.mode == Mode::TOWER ? "TOWER" : "1", c.mode);
    ASSERT_TRUE(prepare());  // built-in pictures: ready at once
    EXPECT_EQ(tiles("근근경"), c.ffront);
    EXPECT_EQ(tiles("근경"), c.front);
    EXPECT_EQ(tiles("중경"), c.middle);
    EXPECT_EQ(tiles("원경"), c.back);
    EXPECT_FLOAT_EQ(BG::maxCameraX, c.maxX);
    EXPECT_NEAR(BG::maxCameraSize, c.maxSize, 1e-5f);
    EXPECT_NEAR(BG::minCameraSize, c.minSize, 1e-5f);
    EXPECT_NEAR(BG::tmpCameraRatio, c.ratio, 1e-6f);
    // The camera reads the same limits through its slot.
    const DCameraControl::Field f = DCameraControl::hooks.field();
    EXPECT_FLOAT_EQ(f.maxCameraX, c.maxX);
    EXPECT_FLOAT_EQ(f.maxCameraSize, BG::maxCameraSize);
    EXPECT_FLOAT_EQ(BattleUiHooks::get().maxCameraX(), c.maxX);
  }
  EXPECT_EQ(BG::tmpMessage,
            "tmpCameraRatio:1 maxCameraSize:7 minCameraSize:5screen:2560,1080 canvas:1280,720");
}

TEST_F(DefenceBGControlTest, TilesLieSideBySideCentredOnTheLane) {
  map(4000, "1");
  ASSERT_TRUE(prepare());
  const float ff = 2048 * 1.2f / 100;  // front-most step
  const float front = 20.48f;
  struct Tile {
    const char* layer;
    const char* name;
    float x, y, scale;
    bool world;
  };
  const Tile expected[] = {
    { "근근경", "Ffront0", -ff, -0.9f, 1.2f, true }, { "근근경", "Ffront1", 0, -0.9f, 1.2f, true },
    { "근경", "Front0", -front, 0.2f, 1, false },    { "근경", "Front1", 0, 0.2f, 1, false },
    { "중경", "Middle1", 0, 0.5f, 1, true },         { "원경", "Back0", -front, 3, 2, true },
  };
  for (const Tile& t : expected) {
    SCOPED_TRACE(t.name);
    const engine::Object* tile = layer(t.layer)->findChild(t.name);
    ASSERT_TRUE(tile);
    const engine::Vec3 p = t.world ? tile->position() : tile->localPosition();
    EXPECT_NEAR(p.x, t.x, 1e-4f);
    EXPECT_NEAR(p.y, t.y, 1e-4f);
    EXPECT_FLOAT_EQ(tile->localScale().x, t.scale);
    const auto* look = tile->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(look && look->sprite());
    EXPECT_EQ(look->sprite()->pivot(), (engine::Vec2 { 0, 0 }));
    EXPECT_FLOAT_EQ(look->sprite()->pixelsPerUnit(), 100);
    EXPECT_EQ(look->sprite()->rect().width, 2048);
  }
  // A war battle's front tile: twice as wide, lower, and one only.
  BG::clearBgLayer();
  frame();
  map(4000, "PVP", Mode::PVP);
  ASSERT_TRUE(prepare());
  const engine::Object* wide = layer("근경")->findChild("Front0");
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->localPosition().x, -20.48f, 1e-4f);
  EXPECT_NEAR(wide->localPosition().y, -2.98f, 1e-4f);
  EXPECT_FLOAT_EQ(wide->localScale().x, 2);

  // Layers that already hold tiles are left as they are, and so are the
  // limits; the battle still goes on.
  map(8000, "1");
  ASSERT_TRUE(prepare());
  EXPECT_EQ(tiles("근경"), 1u);
  EXPECT_FLOAT_EQ(BG::maxCameraX, 20);
}

TEST_F(DefenceBGControlTest, ParallaxFollowsTheCameraAndTheZoom) {
  BG::maxCameraSize = 7;
  BG::minCameraSize = 5;
  BG::tmpCameraRatio = 1;
  map(4000, "1");
  ASSERT_TRUE(prepare());
  struct Case {
    float minSize, maxSize, size, cameraX;
    float middleX, middleY, backX, backY, ffrontX, ffrontY, ffrontScale;
  };
  const Case cases[] = {
    // Closest view: t = 0.
    { 5, 7, 5, 10, 2, 2, 4, 2, 0, 0, 1.5f },
    // Widest view: t = 1.
    { 5, 7, 7, 10, 1, 3.2f, 2, 3.8f, -5, -0.5f, 2 },
    // Equal limits divide by nothing: parallax as at the closest view.
    { 5, 5, 6, 10, 2, 2, 4, 2, 0, 0, 1.5f },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minSize << ".." << c.maxSize << " size " << c.size);
    BG::minCameraSize = c.minSize;
    BG::maxCameraSize = c.maxSize;
    BattleUiHooks::get().bgAdjust(c.size, c.cameraX);
    const engine::Vec3 middle = layer("중경")->position();
    const engine::Vec3 back = layer("원경")->position();
    const engine::Object* ffront = layer("근근경");
    EXPECT_NEAR(middle.x, c.middleX, 1e-4f);
    EXPECT_NEAR(middle.y, c.middleY, 1e-4f);
    EXPECT_FLOAT_EQ(middle.z, 10);
    EXPECT_NEAR(back.x, c.backX, 1e-4f);
    EXPECT_NEAR(back.y, c.backY, 1e-4f);
    EXPECT_FLOAT_EQ(back.z, 20);
    EXPECT_NEAR(ffront->position().x, c.ffrontX, 1e-4f);
    EXPECT_NEAR(ffront->position().y, c.ffrontY, 1e-4f);
    EXPECT_FLOAT_EQ(ffront->position().z, -2);
    EXPECT_NEAR(ffront->localScale().x, c.ffrontScale, 1e-5f);
    EXPECT_FLOAT_EQ(layer("배경암막")->position().x, c.cameraX);
  }
  // The front layer stays with the lane.
  EXPECT_EQ(layer("근경")->position(), (engine::Vec3 { 0, 0, 1 }));
  // A 4:3 screen: the zoom position reads the limits before the factor.
  BG::tmpCameraRatio = 2;
  BG::minCameraSize = 10;
  BG::maxCameraSize = 14;
  EXPECT_FLOAT_EQ(BG::zoomPosition(6), 0.5f);
}

TEST_F(DefenceBGControlTest, ClearColourByMapKey) {
  struct Case {
    std::string key;
    engine::Color colour;
  };
  const Case cases[] = {
    { "1", { 97 / 255.0f, 213 / 255.0f, 1, 1 } },
    { "7", { 6 / 255.0f, 45 / 255.0f, 144 / 255.0f, 1 } },
    { "10", { 77 / 255.0f, 225 / 255.0f, 1, 5 / 255.0f } },
    { "17", { 28 / 255.0f, 17 / 255.0f, 35 / 255.0f, 1 } },
    { "13", engine::Color::black() },
    { "PVP", engine::Color::black() },
    { "01", engine::Color::black() },
  };
  for (const Case& c : cases) {
    map(2000, c.key);
    EXPECT_EQ(BattleUiHooks::get().getBgColor(), c.colour) << c.key;
  }
}

TEST_F(DefenceBGControlTest, TheCoverStaysUpUntilItsLastRequestCloses) {
  map(2000, "1");
  ASSERT_TRUE(prepare(1));
  const BattleUiHooks& ui = BattleUiHooks::get();
  EXPECT_FLOAT_EQ(coverAlpha(), 0);
  ui.coverHide();  // no request open: nothing
  EXPECT_EQ(BG::coverCount, 0);

  ui.coverShow();
  ui.coverShow();
  seconds(0.3f);
  EXPECT_FLOAT_EQ(coverAlpha(), 1);
  ui.coverHide();
  seconds(0.3f);
  EXPECT_FLOAT_EQ(coverAlpha(), 1);
  ui.coverHide();
  seconds(0.3f);
  EXPECT_FLOAT_EQ(coverAlpha(), 0);

  // Closed in the frame it opened: the fade-in does not outlast the close.
  ui.coverShow();
  ui.coverHide();
  seconds(0.3f);
  EXPECT_FLOAT_EQ(coverAlpha(), 0);

  // A new battle starts with the cover down and no request open.
  ui.coverShow();
  seconds(0.3f);
  ASSERT_TRUE(prepare(1));
  EXPECT_EQ(BG::coverCount, 0);
  EXPECT_FLOAT_EQ(coverAlpha(), 0);
}

TEST_F(DefenceBGControlTest, PicturesThatCannotBeHadBecomeTheDefaultLoggedOncePerKey) {
  // No picture of key 13 is built in, and the loader has no host to load
  // on: every request fails at once.
  map(4000, "13");
  ASSERT_TRUE(prepare());
  ASSERT_TRUE(BG::texFront);
  EXPECT_EQ(BG::texFront, engine::Resources::texture("DefenceBG/default"));
  EXPECT_EQ(tiles("근경"), 2u);
  EXPECT_FLOAT_EQ(BG::maxCameraX, 20);
  auto count = [](std::string_view fragment) {
    int n = 0;
    for (const auto& line : engine::Console::lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(count("no picture FRONT_13;"), 1);
  EXPECT_EQ(count("no picture BACK_13;"), 1);
  BG::clearBgLayer();
  frame();
  ASSERT_TRUE(prepare());
  EXPECT_EQ(count("no picture FRONT_13;"), 1);

  // A load that never ends (the bundle list never comes) is given up after
  // the wait, and the battle goes on with the default.
  BG::clearBgLayer();
  frame();
  engine::Object* loaderHost = engine::Object::create("Game");
  TextureLoader::init(loaderHost->addComponent<engine::Component>());
  map(4000, "14");
  bool done = false;
  BattleUiHooks::get().prepareBackground([&done] { done = true; });
  int waited = 0;
  for (; waited < 15 && !done; ++waited) seconds(1);
  EXPECT_TRUE(done);
  EXPECT_GE(waited, 10);
  EXPECT_EQ(BG::texBack, engine::Resources::texture("DefenceBG/default"));
  EXPECT_EQ(count("no picture MIDDLE_14;"), 1);
}

TEST_F(DefenceBGControlTest, WithoutItsComponentTheBattleDoesNotWait) {
  DefenceMain::mb = nullptr;
  map(4000, "1");
  EXPECT_TRUE(prepare());
  EXPECT_EQ(tiles("근경"), 0u);
}

}  // namespace
