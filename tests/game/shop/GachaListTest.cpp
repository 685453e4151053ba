// The gacha list page over the sample world: a row per catalogue row that
// is not a twin, in seq order, the twins on their rows' multi-draw buttons,
// the free draw and its maximum by VIP level, a multi-draw confirmed and
// shown in the scene "scGacha", and the way back through the main scene to
// the list.

#include "tests/game/shop/GachaLoopbackSupport.h"

#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/Vip.h"
#include "shell/SceneControl.h"
#include "shop/Page_Gacha.h"

namespace {

using namespace shoptest;

constexpr const char* kList = "/캔버스/page/gacha_list";

class GachaListTest : public GachaLoopbackTest {
protected:
  void openList() {
    GameView::loadPage(Page_Gacha::kPageKey, true);
    ASSERT_TRUE(frameUntil([] { return active(kList); }));
    settle();
    ASSERT_TRUE(coverDown());
  }
  static std::vector<GachaListItem*> rows() {
    std::vector<GachaListItem*> out;
    auto* page = at(kList)->getComponent<Page_Gacha>();
    for (auto& [position, handle] : page->curGachaListItem)
      if (handle && handle->activeSelf()) out.push_back(handle->getComponent<GachaListItem>());
    return out;
  }
  static bool shown(const engine::Handle<engine::Button>& b) { return b && b->object()->activeSelf(); }
  // The keys of the popups topping their layers.
  static std::vector<std::string> popupsOpened() {
    std::vector<std::string> out;
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty()) out.push_back(layer.stack.back()->key);
    return out;
  }
};

TEST_F(GachaListTest, RowsTheirTwinsAndAMultiDrawShownInItsOwnScene) {
  finishTutorial();
  // The skill multi-draw's 900 dia, beyond the start's 500.
  world.payPlayer(0, 1000);
  openList();
  EXPECT_EQ(auditEveryDevice(at(kList)), "");
  const auto list = rows();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->model->id, 10);
  EXPECT_EQ(list[1]->model->id, 20);
  EXPECT_EQ(list[2]->model->id, 30);
  // Row 10: its free draw (1 of 1) and its type-1 twin.
  EXPECT_TRUE(shown(list[0]->btnGachaFree));
  EXPECT_FALSE(shown(list[0]->btnGacha));
  EXPECT_EQ(list[0]->txtRemainTime->text(), "1/1");
  EXPECT_TRUE(shown(list[0]->btnTenPlay));
  EXPECT_FALSE(shown(list[0]->btnTenCash));
  // Row 20: its type-2 twin on the cash multi-draw.
  EXPECT_TRUE(shown(list[1]->btnTenCash));
  EXPECT_FALSE(shown(list[1]->btnTenPlay));
  ASSERT_TRUE(list[1]->model2);
  EXPECT_EQ(list[1]->model2->id, 21);

  // The twin asks first; yes draws it and the show plays in "scGacha".
  list[1]->onClickGachaSe();
  settle();
  ASSERT_EQ(popupsOpened(), (std::vector<std::string> { "Decision" }));
  EXPECT_TRUE(draws().empty());
  engine::Object* decision = nullptr;
  for (auto& [type, layer] : GameView::popupDataDict)
    if (!layer.stack.empty() && layer.stack.back()->key == "Decision") decision = layer.stack.back()->go.get();
  ASSERT_NE(decision, nullptr);
  engine::Object* yes = decision->tryFind("btnOk");
  ASSERT_NE(yes, nullptr);
  ASSERT_TRUE(ui.tap(*yes)) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == std::optional<std::string>("scGacha"); }, 1200));
  ASSERT_EQ(draws().size(), 1u);
  EXPECT_EQ(draws()[0].rfind("id=21&", 0), 0u);
  ASSERT_TRUE(frameUntil([] { return active("/gacha_root"); }));
  Gacha* show = at("/gacha_root")->getComponent<Gacha>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->gcQueue.size(), 10u);

  // Skip, leave: the main scene again, on the list page.
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return active("/gacha_root/ui/result"); }));
  press(engine::Key::Escape);
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == std::optional<std::string>("scMain"); }, 1200));
  ASSERT_TRUE(frameUntil([] { return active(kList); }, 1200));
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>(Page_Gacha::kPageKey));
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
}

// Two free draws at most for a VIP level whose row grants them; one for a
// level whose row does not, or that has no row.
TEST_F(GachaListTest, AVipLevelGrantingFreeDrawsRaisesTheFreeMaximum) {
  finishTutorial();
  const auto vipRow = [](int level, int freeGacha) {
    auto row = std::make_shared<VipModel>();
    row->level = level;
    row->free_gacha = freeGacha;
    return row;
  };
  PlayerData::setVipModel(std::vector { vipRow(0, 0), vipRow(1, 0), vipRow(2, 1), vipRow(3, 2) });
  openList();
  GachaListItem* row = rows()[0];
  ASSERT_EQ(row->model->id, 10);
  const std::pair<int, const char*> cases[] = {
    { 0, "1/1" }, { 1, "1/1" }, { 2, "1/2" }, { 3, "1/2" }, { 9, "1/1" }
  };
  for (const auto& [level, count] : cases) {
    PlayerData::get()->vip = level;
    row->Build();
    EXPECT_EQ(row->txtRemainTime->text(), count) << "VIP " << level;
  }
}

TEST_F(GachaListTest, AMultiDrawRowWithoutItsTwinAndATwinOfNoKindDrawNothing) {
  finishTutorial();
  openList();
  GachaListItem* row = rows()[1];
  auto lone = std::make_shared<GachaModel>(*row->model);
  lone->type = 2;
  row->Clear();
  row->setData(lone);
  row->Build();
  row->onClickGacha();
  settle();
  EXPECT_TRUE(popupsOpened().empty());
  EXPECT_TRUE(draws().empty());

  auto twin = std::make_shared<GachaModel>(*lone);
  twin->type = 0;
  row->Build2(twin);
  EXPECT_FALSE(shown(row->btnTenPlay));
  EXPECT_FALSE(shown(row->btnTenCash));
  row->onClickGachaSe();
  settle();
  EXPECT_TRUE(popupsOpened().empty());
}

}  // namespace
