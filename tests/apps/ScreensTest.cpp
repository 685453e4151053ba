// The shipped screens as a player meets them, drawn: each is laid out so
// that every control can be tapped at its centre at 4:3, 16:9 and 19.5:9,
// its texts fit their boxes, and its picture matches the kept golden
// screenshot (scripts/update-goldens rewrites them on purpose).

#include <gtest/gtest.h>

#include "RunnerBootTest.h"
#include "battle/DefenceMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "engine/render/Drawing.h"
#include "engine/render/Frame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Screen.h"
#include "shell/Game.h"
#include "testing/GoldenImage.h"
#include "testing/LayoutAudit.h"

namespace {

class ScreensTest : public RunnerBootTest {
protected:
  void beforeLoading() override {
    ASSERT_TRUE(engine::Drawing::enable());
    playerOn = false;
  }
  void TearDown() override {
    engine::Drawing::disable();
    RunnerBootTest::TearDown();
  }

  // Plays until `shown` holds after a step (before the player answers it),
  // then lets the screen settle (slides and fades) without the player.
  void reach(const std::function<bool()>& shown, const char* what, int maxFrames = 1200) {
    m_until = shown;
    playerOn = true;
    ASSERT_TRUE(frameUntil([this] { return !playerOn; }, maxFrames)) << what << "\n" << trace.str();
    m_until = nullptr;
    for (int i = 0; i < 40; ++i) frame();
  }
  void afterStep() override {
    if (m_until && playerOn && m_until()) playerOn = false;
  }

  std::unique_ptr<engine::Frame> draw() {
    auto picture = engine::Frame::create(int(engine::Screen::width()), int(engine::Screen::height()));
    engine::SceneRenderer().draw(*picture);
    return picture;
  }
  // The ticker band fades in and out on wall time, so how much of it a
  // picture shows depends on how fast the login ran; the pictures are kept
  // without it.
  std::string golden(const std::string& name) {
    engine::Object* band = engine::Engine::get().tryFind("/캔버스/tickerMessage/ticker_message");
    const bool shown = band && band->activeSelf();
    if (shown) band->setActive(false);
    std::string differs = testkit::compareGolden(*draw(), name);
    if (shown) band->setActive(true);
    return differs;
  }

  // Light pixels of the picture inside the object's rectangle (the texts of
  // these screens are white on dark panels).
  static int inkIn(const engine::Frame& picture, const engine::Object& o) {
    const auto* canvas = o.getComponentInParent<engine::Canvas>();
    const engine::Rect r = o.worldRect();
    const engine::Vec2 a = canvas->worldToScreen({ r.x, r.y, 0 });
    const engine::Vec2 b = canvas->worldToScreen({ r.x + r.width, r.y + r.height, 0 });
    int ink = 0;
    for (int y = int(float(picture.height()) - b.y); y < int(float(picture.height()) - a.y); ++y)
      for (int x = int(a.x); x < int(b.x); ++x) {
        const engine::Rgba p = picture.pixel(x, y);
        ink += p.r > 200 && p.g > 200 && p.b > 200;
      }
    return ink;
  }

  std::function<bool()> m_until;

  static engine::Object* shownAt(const char* path) {
    engine::Object* o = engine::Engine::get().find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
};

TEST_F(ScreensTest, TheTitlesScreensAreLaidOutAboveTheTitleAndMatchTheirPictures) {
  ASSERT_TRUE(frameUntil([] { return GameView::isTopPopup(1, "agree") && !GameView::isOpenPopup; },
                         600));
  for (int i = 0; i < 40; ++i) frame();
  // The shared layer lies above the title scene loaded after it: the
  // agreement's button is what a tap at its centre reaches, not the title's
  // background.
  engine::Object* agree = shownAt("/캔버스/popup_shared/#cover/agree/btnAgree");
  ASSERT_NE(agree, nullptr);
  const auto centre = engine::HitTest::screenCenter(*agree);
  ASSERT_TRUE(centre);
  const auto hits = engine::HitTest::raycastAll(*centre);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object->getComponentInParent<engine::Button>(),
            agree->getComponent<engine::Button>());
  EXPECT_EQ(audit(agree->parent()), "");
  EXPECT_EQ(golden("title-agreement"), "");
  // Its Korean texts are drawn with the font, inside their rectangles.
  const auto picture = draw();
  for (const char* path : { "/캔버스/popup_shared/#cover/agree/txtTitle",
                            "/캔버스/popup_shared/#cover/agree/btnAgree/txtBtnAgree1" })
    EXPECT_GT(inkIn(*picture, *shownAt(path)), 100) << path;

  reach([] { return shownAt("/캔버스/popup_shared/#cover/Decision") != nullptr; },
        "the guest question");
  EXPECT_EQ(audit(shownAt("/캔버스/popup_shared/#cover/Decision")), "");
  EXPECT_EQ(golden("title-guest-question"), "");

  reach([] { return shownAt("/메인/타이틀/selectServerButton") != nullptr; }, "the server list");
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("title-servers"), "");
}

}  // namespace

namespace {

// A returning player's road to a stage battle: the home page, the stage
// page, the battle's HUD at a fixed point of its clock (seeded) and its
// result screen.
class StageScreensTest : public ScreensTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override {
    ScreensTest::beforeLoading();
    player.playStageBattle(1, 1);
    player.setStageBattleSeed(7);
  }
  static bool quiet() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }
  static engine::Object* in(const char* scene, const char* path) {
    engine::Scene* s = engine::Engine::get().findScene(scene);
    engine::Object* o = s ? s->tryFind(path) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
  }
};

TEST_F(StageScreensTest, TheHomeStageBattleAndResultScreensAreLaidOutAndMatchTheirPictures) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  EXPECT_EQ(audit(in("scMain", "캔버스/page/main")), "");
  // The AP panel's clock runs in wall time: it is left out of the picture.
  if (engine::Object* clock = in("scMain", "캔버스/page/main/top/apPanel/remain"))
    clock->setActive(false);
  EXPECT_EQ(golden("home"), "");

  reach([] { return GameView::curPageKey == std::optional<std::string>("stage") && quiet(); },
        "the stage page");
  EXPECT_EQ(audit(in("scMain", "캔버스/page/stage")), "");
  // The same on the stage page (its read-out shows and counts by the second).
  if (engine::Object* clock = in("scMain", "캔버스/page/stage/top/apPanel/remain"))
    clock->setActive(false);
  EXPECT_EQ(golden("stage"), "");

  // Five seconds into the battle by its own clock, the HUD slid in.
  reach([] { return DefenceMain::state == DefenceMain::DefenceState::Play && DefenceMain::curTime >= 5.0f; },
        "the battle");
  engine::Object* hud = in("scDefence", "캔버스");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(audit(hud), "");
  EXPECT_EQ(golden("battle"), "");

  reach(
      [] {
        return DefenceMain::state == DefenceMain::DefenceState::Result &&
               (in("scDefence", "캔버스/결과창/승리창/보상 창/승리창 버튼") ||
                in("scDefence", "캔버스/결과창/승리창/보상 창/튜토리얼 승리창 버튼") ||
                in("scDefence", "캔버스/결과창/패배창/패배창 버튼") ||
                in("scDefence", "캔버스/결과창/패배창/튜토리얼 패배창 버튼"));
      },
      "the result screen", 12000);
  EXPECT_EQ(audit(in("scDefence", "캔버스/결과창")), "");
  EXPECT_EQ(golden("battle-result"), "");
}

}  // namespace
