// The gacha as the runner installs it, over the sample world: the page
// "gacha" laid out and drawing, the draw show "gacha_in" skipped to its
// result screen, a retry of the same row, the exit back to the page on the
// drawn row, and a refused draw that opens no show and holds no guard.

#include <gtest/gtest.h>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"

#include <unistd.h>
#include "shop/Gacha.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "testing/FrameStepper.h"
#include "title/TextureLoader.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

constexpr const char* kPage = "/캔버스/page/gacha";
constexpr const char* kShow = "/gacha_in_root";
constexpr const char* kResult = "/gacha_in_root/ui/result";

class GachaLoopbackTest : public MainSceneLoopbackTest {
protected:
  // An empty bundle cache: no picture of these screens is shipped, so each
  // request ends without one and the page-loading cover comes down.
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    cache = std::make_unique<engine::BundleCache>(
        bundleHttp,
        std::filesystem::temp_directory_path() / ("gacha-loopback-" + std::to_string(::getpid())));
    engine::BundleCache::setCurrent(cache.get());
    engine::Engine::get().addPoller(cache.get());
  }
  void TearDown() override {
    engine::Engine::get().removePoller(cache.get());
    engine::BundleCache::setCurrent(nullptr);
    std::filesystem::remove_all(cache->root());
    MainSceneLoopbackTest::TearDown();
  }
  static engine::Object* at(const std::string& path) { return engine::Engine::get().find(path); }
  static bool active(const std::string& path) {
    engine::Object* o = at(path);
    return o && o->activeInHierarchy();
  }
  std::vector<std::string> draws() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requestsTo("gacha/doGacha"))
      out.push_back("id=" + r.param("id").value_or("") + "&quest=" + r.param("quest").value_or(""));
    return out;
  }
  void press(engine::Key key) {
    engine::Input::current().press(key);
    frame();
    engine::Input::current().release(key);
    frame();
  }
  bool coverDown() {
    return frameUntil([] { return !active("/캔버스/pageLoading"); }, 600);
  }
  // The new player's tutorial claimed through the world, whose answers then
  // carry a player past it.
  void finishTutorial() {
    int answered = 0;
    const auto count = [&answered](Response&) { ++answered; };
    Comm::request("quest2/doComplete",
                  Comm::makeParam({ "qcode", testkit::SampleWorld::kTutorialStep1 }), count);
    Comm::request("quest2/doCompleteGroup", Comm::makeParam({ "group_id", 1 }), count);
    ASSERT_TRUE(frameUntil([&] { return answered == 2; }));
    settle();
    ASSERT_EQ(world.tutorialProgress(), 2);
    PlayerData::get()->tutorial = 1;
  }
  void openPage() {
    GameView::loadPage("gacha", true);
    ASSERT_TRUE(frameUntil([] { return active(kPage); }));
    settle();
    ASSERT_TRUE(coverDown()) << "textures still asked for: " << TextureLoader::reqCount;
  }

  engine::CurlTransport bundleHttp;
  std::unique_ptr<engine::BundleCache> cache;
  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(GachaLoopbackTest, ADrawShowsItsResultsRetriesAndReturnsToTheDrawnRow) {
  finishTutorial();
  openPage();
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(at(kPage))), "");
  ASSERT_TRUE(GachaData::curGachaModel);
  EXPECT_EQ(GachaData::curGachaModel->id, 10) << "the first row by seq past the tutorial";
  EXPECT_EQ(ui.text(std::string(kPage) + "/btnGacha/txtFreeRemainTime"), "1/1");
  EXPECT_EQ(ui.isActive(std::string(kPage) + "/btnAddGacha"), true) << "row 10 has a twin";

  ASSERT_TRUE(ui.click(std::string(kPage) + "/btnGacha")) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return active(kShow); }));
  ASSERT_EQ(draws().size(), 1u);
  EXPECT_EQ(draws()[0].rfind("id=10&quest=", 0), 0u) << draws()[0];
  EXPECT_FALSE(active(kPage)) << "the show's page takes the page's place";
  EXPECT_FALSE(active(kResult));

  // Escape before the start button: the result screen, nothing revealed.
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return active(kResult); }));
  EXPECT_FALSE(active("/gacha_in_root/ui/textName"));
  ASSERT_TRUE(coverDown());
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(at(kResult))), "");

  // Retry: the same row again, and a new show.
  EXPECT_EQ(ui.isActive(std::string(kResult) + "/btnRetryFree"), false) << "the free draw is used";
  ASSERT_TRUE(ui.click(std::string(kResult) + "/btnRetry"))
      << ui.lastError() << " " << *ui.isInteractable(std::string(kResult) + "/btnRetry")
      << GameView::getPopupCount();
  ASSERT_TRUE(frameUntil([this] { return draws().size() == 2; }));
  ASSERT_TRUE(frameUntil([] { return active(kShow) && !active(kResult); }));
  EXPECT_EQ(draws()[1], draws()[0]);

  // Skip and leave: back on the page at the drawn row, callbacks renewed.
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return active(kResult); }));
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return active(kPage); }));
  EXPECT_FALSE(active(kShow));
  EXPECT_EQ(GachaData::curGachaModel->id, 10);
  EXPECT_TRUE(GachaInput::cardList.empty()) << "the exit clears the show's data";
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
}

TEST_F(GachaLoopbackTest, ARefusedDrawOpensNoShowAndTheNextDrawGoesOut) {
  finishTutorial();
  openPage();
  world.gacha().refuseDraws();
  ASSERT_TRUE(ui.click(std::string(kPage) + "/btnGacha")) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return GameView::isTopPopup(0, "Base") || GameView::isTopPopup(1, "Base"); }));
  settle();
  EXPECT_FALSE(active(kShow));
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
  world.gacha().refuseDraws(false);
  GachaLogic::gacha(10);
  ASSERT_TRUE(frameUntil([] { return active(kShow); }));
  EXPECT_EQ(draws().size(), 2u);
}

TEST_F(GachaLoopbackTest, TheTutorialRowIsTheOnlyTabAndItsButtonWaitsForTheQuest) {
  ASSERT_LT(PlayerData::get()->tutorial, 1);
  auto quest = std::make_shared<Quest2>();
  quest->qcode = 9001;
  quest->cond = "do_dungeon_story";
  quest->state = 1;
  Quest2Data::setQuest2One(quest, false);
  Quest2Data::mainQuestQcode = 9001;
  openPage();
  ASSERT_TRUE(GachaData::curGachaModel);
  EXPECT_EQ(GachaData::curGachaModel->id, 1);
  const std::string button = std::string(kPage) + "/btnGacha";
  EXPECT_EQ(ui.isInteractable(button), false) << "another main quest is under way";
  quest->cond = "do_gacha";
  PlayerData::onCallBack.invoke();
  EXPECT_EQ(ui.isInteractable(button), true);
  EXPECT_EQ(ui.isActive(std::string(kPage) + "/arrowSelect"), true);
  quest->state = 2;
  PlayerData::onCallBack.invoke();
  EXPECT_EQ(ui.isActive(std::string(kPage) + "/arrowClose"), true);
  EXPECT_EQ(ui.isActive(std::string(kPage) + "/arrowSelect"), false);
}

}  // namespace
