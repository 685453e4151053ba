// The skill card popups over real HTTP against the sample world, in the
// shipped main scene: the level-up and its overlay, the sale, the
// condition choice and the release, read from what the stand-in received.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "card_ui/CardSkillInfo.h"
#include "card_ui/ReleasePopup.h"
#include "card_ui/SellSkillPopup.h"
#include "card_ui/SkillCondPopup.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "shell/BasePopup.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Volatile.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

// Runs the skill card popups in the live main scene and checks the requests that reached the
// sample server. The tests open a popup with open(), act on its component as a click would, then
// wait with frameUntil() or quiet() until the answer has been handled. Popups, cards, decks and
// player data are static state shared with the game, so steps within a test build on what earlier
// steps left. Two of the tests clear the request log after quiet(), so that their counts start at
// zero.
class SkillCardPopupsLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  // Finds an entry by key in whichever layer holds it, or null. An entry can outlast its closing
  // as an inactive object, so a result that is not null does not mean the popup is showing.
  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }
  // Returns null when the popup has not become active or lacks a component of type C. The outcome
  // of the 600 frame wait is not reported, so callers must assert on the pointer before using it.
  template <class C>
  C* open(const std::string& key, GameView::Args args) {
    GameView::loadPopup(key, std::move(args));
    settle();
    frameUntil([&] { return GameView::isTopPopup(0, key); }, 600);
    engine::Object* o = popupObject(key);
    return o && o->activeInHierarchy() ? o->getComponent<C>() : nullptr;
  }
  // The "Base" notice on top of either layer, or null.
  static BasePopup* shownNotice() {
    // Layer 1 is asked before layer 0, because a notice may open on either one.
    for (int layer : { 1, 0 })
      if (GameView::isTopPopup(layer, "Base"))
        if (engine::Object* o = popupObject("Base")) return o->getComponent<BasePopup>();
    return nullptr;
  }
  // A message counts whether it is on display or still queued behind another toast, so the result
  // does not depend on how far the queue has advanced.
  static bool toastSays(const std::string& msg) {
    Volatile* v = GameView::loadingVola.get();
    if (!v) return false;
    if (v->volatileMsg && v->volatileMsg->text() == msg) return true;
    for (const std::string& q : v->queueList)
      if (q == msg) return true;
    return false;
  }
  // Waits up to 1200 frames for the pending requests to drain, then settles so that their effects
  // reach the scene. Running out of frames raises no failure here.
  void quiet() {
    frameUntil([] { return Comm::httpExcuters.empty(); }, 1200);
    settle();
  }
};

TEST_F(SkillCardPopupsLoopbackTest, LevelSellChooseAndReleaseInOrder) {
  PlayerData::get()->tutorial = 1;
  quiet();
  // Clearing comes after quiet(); otherwise a request still under way could land in the fresh log
  // and upset the exact counts below.
  world.server().clearRequests();
  auto card = CardData::get(2001, true);
  ASSERT_NE(card, nullptr);
  // Kept as a plain number, since the level-up changes the stored card and the later check needs
  // the value from before.
  const int level = card->level;

  // The information view of a collection member.
  auto* info = open<CardSkillInfo>("artifice_info", GameView::Args { card, 1 });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->info, 1);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(info->object())), "");
  info->onClose();
  settle();

  // The player's view levels the card; clicks wait for the overlay.
  card->next_exp = 10;
  info = open<CardSkillInfo>("artifice_info", GameView::Args { card, 0 });
  ASSERT_NE(info, nullptr);
  info->onClickLevelup();
  // A false enableClick marks the overlay as up, which also shows that the level-up answer has
  // arrived.
  ASSERT_TRUE(frameUntil([&] { return !info->enableClick; }, 1200));
  const auto ups = world.server().requestsTo("card/doLevelup");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].param("id"), "2001");
  EXPECT_TRUE(ups[0].param("quest").has_value());
  EXPECT_EQ(CardData::get(2001, true)->level, level + 1);
  info->onClickLevelup();  // ignored during the overlay
  info->onClose();
  settle();
  // Still one request, and the popup is still on top: the overlay blocks both the second level-up
  // and the close.
  EXPECT_EQ(world.server().requestsTo("card/doLevelup").size(), 1u);
  EXPECT_TRUE(GameView::isTopPopup(0, "artifice_info"));
  // The overlay must end before the next part, as the popup refuses to close while it runs.
  ASSERT_TRUE(frameUntil([&] { return info->enableClick; }, 1200));

  // The sale of the part maximum closes both popups.
  auto held = CardData::get(2001, true);
  // The part maximum is exp minus prev_exp, here 10 - 6 = 4 units; the sale below picks exactly
  // that.
  held->exp = 10;
  held->prev_exp = 6;
  auto* sell = open<SellSkillPopup>("sellskill", GameView::Args { held });
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(sell->object())), "");
  // Zero units: a notice, nothing sent.
  sell->onClickOk();
  settle();
  EXPECT_TRUE(GameView::isTopPopup(1, "Base") || GameView::isTopPopup(0, "Base"));
  EXPECT_TRUE(world.server().requestsTo("card/doSellSkill").empty());
  // The notice is unloaded from the layer it is on, which uncovers the sale popup for the next
  // click.
  GameView::unloadPopup(GameView::isTopPopup(1, "Base") ? 1 : 0);
  settle();
  sell->changeCurExp(4);
  sell->onClickOk();
  ASSERT_TRUE(frameUntil([] { return !GameView::isTopPopup(0, "sellskill"); }, 1200));
  settle();
  const auto sales = world.server().requestsTo("card/doSellSkill");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].param("cardid"), "2001");
  EXPECT_EQ(sales[0].param("mode"), "1");
  EXPECT_EQ(sales[0].param("exp"), "4");
  // The popup object is still loaded after the sale and merely inactive, so its activity is tested
  // and not its presence.
  EXPECT_FALSE(popupObject("artifice_info")->activeInHierarchy());

  // Condition 3 for the card at deck position 12 of the PvP deck (its
  // entry 5 empty, not "0|1"), then the release of that position.
  auto pvp = std::make_shared<Deploy>();
  // Twelve entries of card|condition for deck 3. Card 2001 stands last with condition 2, so a
  // change to 3 is visible in the request.
  pvp->set(3, "1001|1,0|1,0|1,0|1,,0|1,0|1,0|1,0|1,0|1,0|1,2001|2");
  CardData::setDeployOne(pvp);
  auto skillCard = CardData::get(2001, true);
  // The arguments are the card, its present condition and the deck position, which counts from 1.
  auto* cond = open<SkillCondPopup>("pvp_skill_cond", GameView::Args { skillCard, 2, 12 });
  ASSERT_NE(cond, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(cond->object())), "");
  cond->setSkillCondId(3);
  cond->onClickOk();
  quiet();
  const auto deploys = world.server().requestsTo("player/doDeploy");
  ASSERT_EQ(deploys.size(), 1u);
  EXPECT_EQ(deploys[0].param("idx"), "3");
  const auto slots = Deploy::readSlots(deploys[0].param("rest").value_or(""));
  ASSERT_EQ(slots.size(), 12u) << deploys[0].param("rest").value_or("");
  // Position 12 counts from 1 and the slots from 0, hence index 11.
  EXPECT_EQ(slots[11].cardId, 2001) << deploys[0].param("rest").value_or("");
  EXPECT_EQ(slots[11].condId, 3);
  // The whole deck is sent back: the empty fifth entry is written out as 0|1, and the last entry
  // alone changes its condition, from 2|2 style data to 2001|3.
  EXPECT_EQ(deploys[0].param("rest"), "1001|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,2001|3");

  cond = open<SkillCondPopup>("pvp_skill_cond", GameView::Args { skillCard, 3, 12 });
  ASSERT_NE(cond, nullptr);
  cond->onClickRelease();
  quiet();
  const auto releases = world.server().requestsTo("card/doReleaseOne");
  ASSERT_EQ(releases.size(), 1u);
  // The release names the deck by tab and the place by its position from 1, so 12 goes out
  // unchanged.
  EXPECT_EQ(releases[0].param("tab"), "3");
  EXPECT_EQ(releases[0].param("idx"), "12");
}

TEST_F(SkillCardPopupsLoopbackTest, ReleaseQuestionLaysOutAndAnswers) {
  quiet();
  int got = 0;
  // The 4 among the arguments is the index that onYes hands to the callback, which stores it in
  // got.
  auto* p = open<ReleasePopup>(
      "Release", GameView::Args { std::string("Release"), std::string("Take it out?"),
                                  CardData::get(1001, true), 4,
                                  std::function<void(int)>([&](int i) { got = i; }) });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  EXPECT_EQ(p->title->text(), "Release");
  p->onYes();
  settle();
  EXPECT_EQ(got, 4);
  EXPECT_FALSE(GameView::isTopPopup(0, "Release"));
}

TEST_F(SkillCardPopupsLoopbackTest, FullSaleOfADeckCardAndBadArgumentsSendNothing) {
  PlayerData::get()->tutorial = 1;
  quiet();
  world.server().clearRequests();
  // Card 2001 stands in deck 1: its whole stock may not go.
  auto deck = std::make_shared<Deploy>();
  deck->set(1, "2001|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1");
  CardData::setDeployOne(deck);
  // Made after the deck is set, so that getDeployChk sees card 2001 as deployed; the refusal below
  // depends on it.
  CardData::chkMakeDeployMap();
  ASSERT_TRUE(CardData::getDeployChk(2001));
  auto held = CardData::get(2001, true);
  ASSERT_NE(held, nullptr);
  held->exp = 10;
  held->prev_exp = 6;
  auto* sell = open<SellSkillPopup>("sellskill", GameView::Args { held });
  ASSERT_NE(sell, nullptr);
  sell->changeCurExp(4);
  // From the part maximum of 4, one more unit jumps to the whole stock, 10 + 1 = 11, which is the
  // amount refused for a deck card.
  sell->changeCurExp(1);
  ASSERT_EQ(sell->curExp, sell->total);
  sell->onClickOk();
  settle();
  BasePopup* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->detail);
  EXPECT_EQ(notice->detail->text(), troopui::text("ID_POPUP_SELLSKILL_MSG_NOTSELL_DEPLOY"));
  EXPECT_TRUE(world.server().requestsTo("card/doSellSkill").empty());
  GameView::unloadPopup(GameView::isTopPopup(1, "Base") ? 1 : 0);
  settle();
  EXPECT_TRUE(GameView::isTopPopup(0, "sellskill"));

  // The part maximum of the same card still sells, with the medal toast.
  struct DictBack {
    // Restores the dictionary in its destructor, so it comes back even when an ASSERT leaves the
    // test early.
    std::optional<L::Dict> saved { L::dict };
    ~DictBack() { L::dict = std::move(saved); }
  } dictBack;
  // The dictionary is optional; without a value, the assignment below would have nothing to write
  // into.
  if (!L::dict) L::dict.emplace();
  (*L::dict)["ID_COMMON_CONST_MSG_SELL_SKILL"] = "+$0 medals";
  const int medals = PlayerData::get()->tower_medal;
  // One unit down from the full 11 falls back to the part maximum of 4, since the amounts between
  // cannot be chosen.
  sell->changeCurExp(-1);
  ASSERT_EQ(sell->curExp, 4);
  sell->onClickOk();
  ASSERT_TRUE(frameUntil([] { return !GameView::isTopPopup(0, "sellskill"); }, 1200));
  settle();
  ASSERT_EQ(world.server().requestsTo("card/doSellSkill").size(), 1u);
  // The gain is measured from the player's medals, so the toast is checked without fixing a price
  // here.
  const int gain = PlayerData::get()->tower_medal - medals;
  EXPECT_TRUE(toastSays("+" + std::to_string(gain) + " medals")) << gain;

  // Arguments that are no numbers: condition 1, no position; the release
  // sends nothing and the popup closes.
  auto* cond = open<SkillCondPopup>(
      "pvp_skill_cond",
      GameView::Args { CardData::get(2001, true), std::string("two"), std::string("x12") });
  ASSERT_NE(cond, nullptr);
  EXPECT_EQ(cond->skillCondId, 1);
  // Position 0 stands for no position, and with it onClickRelease closes the popup without a
  // request.
  EXPECT_EQ(cond->deployIdx, 0);
  ASSERT_NE(cond->row(1), nullptr);
  EXPECT_TRUE(cond->row(1)->pressed());
  cond->onClickRelease();
  quiet();
  EXPECT_TRUE(world.server().requestsTo("card/doReleaseOne").empty());
  EXPECT_FALSE(GameView::isTopPopup(0, "pvp_skill_cond"));
}

}  // namespace
