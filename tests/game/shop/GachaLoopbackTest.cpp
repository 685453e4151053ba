// The gacha as the runner installs it, over the sample world: the page
// "gacha" laid out and drawing, the draw show "gacha_in" skipped to its
// result screen, a retry of the same row, the exit back to the page on the
// drawn row, and a refused draw that opens no show and holds no guard.

#include "tests/game/shop/GachaLoopbackSupport.h"

namespace {

using namespace shoptest;

TEST_F(GachaLoopbackTest, ADrawShowsItsResultsRetriesAndReturnsToTheDrawnRow) {
  finishTutorial();
  openPage();
  EXPECT_EQ(auditEveryDevice(at(kPage)), "");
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
  // The box dropped, waiting for its start button.
  const Gacha* show = at(kShow)->getComponent<Gacha>();
  ASSERT_NE(show, nullptr);
  ASSERT_TRUE(frameUntil([show] { return show->btnStart && show->btnStart->interactable(); }));
  ASSERT_TRUE(coverDown());
  EXPECT_EQ(auditEveryDevice(at(kShow)), "");
  // Where the page's dia breakdown stood, the show's Skip lay over it.
  engine::Object* cashView = engine::Engine::get().find("/캔버스/page/gacha_in/btnCashView");
  ASSERT_NE(cashView, nullptr);
  const engine::Vec2 mended = cashView->anchoredPosition();
  cashView->setAnchoredPosition({ 520, 320 });
  frame();
  EXPECT_NE(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(at(kShow)))
                .find("gacha_in/btnCashView: covered on its box by /gacha_in_root/ui/btnSkip"),
            std::string::npos);
  cashView->setAnchoredPosition(mended);
  frame();

  // Escape before the start button: the result screen, nothing revealed.
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return active(kResult); }));
  EXPECT_FALSE(active("/gacha_in_root/ui/textName"));
  ASSERT_TRUE(coverDown());
  EXPECT_EQ(auditEveryDevice(at(kResult)), "");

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
  // The home page behind may still be asking for its data, its request
  // cover over the page: a tap waits for it as a player would.
  bool tapped = false;
  for (int i = 0; i < 5 && !tapped; ++i) {
    settle();
    tapped = ui.click(std::string(kPage) + "/btnGacha");
  }
  ASSERT_TRUE(tapped) << ui.lastError();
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
