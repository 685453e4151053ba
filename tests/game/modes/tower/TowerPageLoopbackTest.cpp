// The tower page in "scTower" as a player meets it, by taps against the
// sample world over loopback: the chooser's start, the join at another
// difficulty through its question, the give-up through its question and
// what the not-joined panel then shows, the won panel and its collect, the
// defeated panel, a floor row's press, the boss floor's bonus line, the
// NPC choice layer and the rank line; the chooser's buttons at its bounds
// and the NPC button without an offer take no press. A state the
// world does not reach by itself (a cleared difficulty, a won or lost run,
// an NPC offer) is the login's record changed before the scene loads, or a
// stand-in answer.

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerMain.h"
#include "protocol/Player.h"
#include "shell/L.h"
#include "testing/SampleWorld.h"
#include "testing/SampleWorldTower.h"
#include "testing/SampleXml.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleTower;
using testkit::StandInAnswer;

class TowerPageLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(readSampleTexts());
  }
  void TearDown() override {
    Page_Tower::locked = false;
    L::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // The login's tower record with `change` applied, stored as an answer
  // stores it.
  template <class F>
  static void towerAs(F change) {
    auto t = std::make_shared<PlayerTower>(*TowerLogic::playerTower);
    change(*t);
    TowerLogic::setPlayerTower(t, true);
  }
  static void bossRewarded(int rewarded) {
    TowerLogic::List<PlayerTowerBoss> list;
    for (const auto& [id, met] : TowerLogic::playerTowerBossDic) {
      auto copy = std::make_shared<PlayerTowerBoss>(*met);
      copy->rewarded = rewarded;
      list.push_back(copy);
    }
    TowerLogic::setPlayerTowerBoss(list);
  }

  void openTower() {
    SceneControl::loadTower();
    ASSERT_TRUE(frameUntil([] { return page() != nullptr; }, 900));
    settle();
    world.server().clearRequests();
  }
  static Page_Tower* page() {
    if (SceneControl::getCurSceneName() != std::optional<std::string>("scTower")) return nullptr;
    TowerMain* root = TowerMain::instance.get();
    Page_Tower* p = root ? root->tPage.get() : nullptr;
    return p && p->object()->activeInHierarchy() && !p->base_slots.empty() ? p : nullptr;
  }
  static engine::Object* at(const std::string& path) {
    return page() ? page()->object()->tryFind(path) : nullptr;
  }
  // Shown to the player: the object and every parent active.
  static bool seen(const std::string& path) {
    const engine::Object* o = at(path);
    return o && o->activeInHierarchy();
  }
  static std::string textOf(const std::string& path) {
    const engine::Object* o = at(path);
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text " + path + ">";
  }
  // A finger on the object's centre; empty when the tap landed.
  std::string tapObject(const engine::Object* o) {
    if (!o) return "no object";
    std::string why;
    const auto point = testkit::UiDriver::tapPoint(*o, &why);
    if (!point) return why;
    testkit::UiDriver::pressAt(*point);
    frame(2);
    settle();
    return "";
  }
  std::string tap(const std::string& path) { return tapObject(at(path)); }
  // The control shows but takes no press.
  static bool unpressable(const engine::Object* o) {
    return o && o->activeInHierarchy() &&
           testkit::UiDriver::refusal(*o).find(": not interactable") != std::string::npos;
  }
  static bool unpressable(const std::string& path) { return unpressable(at(path)); }
  // Some popup layer shows the popup on top.
  static bool topIs(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key) return true;
    return false;
  }
  // The button of the popup on top of a layer.
  std::string tapPopup(const std::string& key, const std::string& button) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        if (engine::Object* go = layer.stack.back()->go.get())
          return tapObject(go->tryFind(button));
    return "no popup " + key;
  }
  static engine::Object* row(int floor) {
    Page_Tower* p = page();
    if (!p) return nullptr;
    for (const auto& [k, slot] : p->base_slots)
      if (TowerSlot* s = slot.get(); s && s->model && s->model->seq == floor) return s->object();
    return nullptr;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  std::string param(const std::string& action, const std::string& name) {
    const auto list = world.server().requestsTo(action);
    return list.empty() ? "<not sent>" : list.back().param(name).value_or("<none>");
  }
};

TEST_F(TowerPageLoopbackTest, GiveUpAsksEndsTheRunAndLeavesNoLineOfItBehind) {
  openTower();
  // Not joined: the give-up is away, nothing of a floor shows.
  EXPECT_FALSE(seen("menu/btnDis"));
  EXPECT_TRUE(seen("none/stageSelect/textlastName"));
  ASSERT_EQ(tap("none/btnIn"), "");
  ASSERT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_IN);

  // In a run: the floor's rewards and rate, the give-up saying what it does.
  EXPECT_TRUE(seen("floor/rewards/imgTryReward1/textRewardMoney"));
  EXPECT_TRUE(seen("floor/imgTryTitle/txtEnhance"));
  EXPECT_EQ(textOf("floor/imgTryTitle/txtEnhance").rfind("+ ", 0), 0u);
  EXPECT_FALSE(seen("none/stageSelect/textlastName")) << "the not-joined line goes with its panel";
  ASSERT_TRUE(seen("menu/btnDis"));
  EXPECT_EQ(textOf("menu/btnDis/text"), "포기");

  // The give-up asks first; "no" keeps the run.
  ASSERT_EQ(tap("menu/btnDis"), "");
  ASSERT_TRUE(topIs("Decision"));
  ASSERT_EQ(tapPopup("Decision", "btnNo"), "");
  EXPECT_EQ(sent("tower/doTowerInit"), 0);
  ASSERT_EQ(tap("menu/btnDis"), "");
  ASSERT_EQ(tapPopup("Decision", "btnOk"), "");
  EXPECT_EQ(sent("tower/doTowerInit"), 1);
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_NONE);
  EXPECT_EQ(world.tower().state().status, TowerLogic::STATUS_NONE);

  // Back at the join: no reward, rate or give-up of the ended run.
  EXPECT_TRUE(seen("none/btnIn"));
  EXPECT_FALSE(seen("menu/btnDis"));
  for (const char* left : { "floor/rewards/imgTryReward1/textRewardMoney",
                            "floor/rewards/imgTryReward2/textRewardMedal",
                            "floor/rewards/imgTryReward3/textRewardSilver",
                            "floor/imgTryTitle/txtEnhance", "floor/objMoneyIn" })
    EXPECT_FALSE(seen(left)) << left;
}

TEST_F(TowerPageLoopbackTest,
       TheChooserStartsAtTheLastLevelAndAnotherLevelJoinsThroughItsQuestion) {
  // Difficulty 2 cleared, 1 played last: the chooser runs 1 to 3 from 1.
  towerAs([](PlayerTower& t) {
    t.clear = 2;
    t.last_enhance = 1;
  });
  openTower();
  Page_Tower* p = page();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->chooserValue(), 1);
  EXPECT_TRUE(unpressable("none/stageSelect/minus")) << "at the lowest level";
  EXPECT_EQ(textOf("none/stageSelect/textEnhanceInfo"), "최고 난이도 3 / 지난 난이도 1");
  EXPECT_EQ(textOf("none/stageSelect/textCurSeqInfo"), "1층부터 이어서 도전합니다.");

  ASSERT_EQ(tap("none/stageSelect/plus"), "");
  EXPECT_EQ(p->chooserValue(), 2);
  EXPECT_EQ(textOf("none/stageSelect/textCurSeqInfo"), "") << "another level starts afresh";
  ASSERT_EQ(tap("none/stageSelect/minus"), "");
  EXPECT_EQ(p->chooserValue(), 1);
  EXPECT_TRUE(unpressable("none/stageSelect/minus"));
  ASSERT_EQ(tap("none/stageSelect/plus"), "");
  EXPECT_EQ(p->chooserValue(), 2);
  ASSERT_EQ(tap("none/btnIn"), "");
  ASSERT_TRUE(topIs("Decision"));
  EXPECT_EQ(sent("tower/doTowerJoinNew"), 0) << "asked first";
  ASSERT_EQ(tapPopup("Decision", "btnOk"), "");
  EXPECT_EQ(param("tower/doTowerJoinNew", "lastEnhance"), "2");
  EXPECT_EQ(param("tower/doTowerJoinNew", "initSeq"), "True");
  EXPECT_EQ(world.tower().state().last_enhance, 2);
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_IN);

  // The max button takes the chooser to its top; plus there tells of the
  // next level being prepared.
  towerAs([](PlayerTower& t) { t.status = TowerLogic::STATUS_NONE; });
  TowerLogic::onUpdate();
  settle();
  ASSERT_EQ(tap("none/stageSelect/btnMax"), "");
  EXPECT_EQ(p->chooserValue(), 3);
  EXPECT_TRUE(unpressable("none/stageSelect/btnMax")) << "at the top already";
  ASSERT_EQ(tap("none/stageSelect/plus"), "");
  EXPECT_TRUE(topIs("Base"));
}

TEST_F(TowerPageLoopbackTest, NotJoinedWithNothingClearedTheChooserTakesNoPress) {
  // The login's tower: no level cleared, so the chooser runs from 1 to 1,
  // below the table's highest level.
  openTower();
  Page_Tower* p = page();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(TowerLogic::playerTower->clear, 0);
  EXPECT_EQ(p->chooserValue(), 1);
  for (const char* button :
       { "none/stageSelect/minus", "none/stageSelect/plus", "none/stageSelect/btnMax" })
    EXPECT_TRUE(unpressable(button)) << button;
  EXPECT_EQ(textOf("none/stageSelect/textCurStageIndex").rfind("<color=#FFE95BFF>", 0), 0u)
      << "at its top";
}

TEST_F(TowerPageLoopbackTest, TheWonPanelCollectsAndTheDefeatedPanelShowsTheFloorWithoutAFight) {
  towerAs([](PlayerTower& t) {
    t.status = TowerLogic::STATUS_WIN;
    t.cur_seq = SampleTower::kFloors;
    t.clear = 1;
    t.last_enhance = 1;
  });
  world.server().setAnswer(
      "tower/doTowerReward",
      StandInAnswer::xml(
          testkit::answerXml("<player_tower><status>0</status><cur_seq>0</cur_seq><clear>1</clear>"
                             "<last_enhance>1</last_enhance><key_point>4</key_point></player_tower>"
                             "<reward_item_list></reward_item_list>")));
  openTower();
  EXPECT_EQ(textOf("none/imgInitClear/txtInitClear"), "탑의 꼭대기에 올랐습니다!");
  EXPECT_EQ(textOf("charSD/textTitle"), std::to_string(SampleTower::kFloors) + "층");
  EXPECT_TRUE(seen("firstRewardSlot"));
  EXPECT_FALSE(seen("none/btnIn"));
  EXPECT_FALSE(seen("floor/btnTry"));
  EXPECT_FALSE(seen("menu/btnDis")) << "a won run is collected, not given up";
  ASSERT_EQ(tap("btnReward"), "");
  EXPECT_EQ(sent("tower/doTowerReward"), 1);
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_NONE);
  EXPECT_FALSE(seen("btnReward"));
  EXPECT_FALSE(seen("firstRewardSlot"));
  EXPECT_TRUE(seen("none/btnIn"));

  // A lost floor 3: its enemies and rewards, no fight, the way out.
  towerAs([](PlayerTower& t) {
    t.status = TowerLogic::STATUS_DEFEAT;
    t.cur_seq = 2;
  });
  TowerLogic::onUpdate();
  settle();
  EXPECT_EQ(textOf("charSD/textTitle"), "3층");
  EXPECT_FALSE(seen("floor/btnTry"));
  EXPECT_FALSE(seen("none/btnIn"));
  EXPECT_TRUE(seen("floor/objMoneyIn"));
  EXPECT_TRUE(seen("floor/enemies/enemy0"));
  EXPECT_TRUE(seen("menu/btnDis"));
}

TEST_F(TowerPageLoopbackTest, ARowPressShowsItsFloorAndTheBossFloorItsBonusLine) {
  // Floors 1 to 4 cleared: floor 5, the boss floor, is next.
  towerAs([](PlayerTower& t) {
    t.status = TowerLogic::STATUS_IN;
    t.cur_seq = SampleTower::kBossFloor - 1;
  });
  openTower();
  Page_Tower* p = page();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curSeq, SampleTower::kBossFloor);
  ASSERT_TRUE(seen("floor/goBossSet/txtBossEnhance"));
  // Two pieces collected, 10 % a piece.
  EXPECT_EQ(textOf("floor/goBossSet/txtBossEnhance"), "보스 강화 <color=#e43c2b>+20%</color>");
  EXPECT_TRUE(p->btnTry->interactable());

  // A cleared floor: its enemies, the fight greyed, the column kept.
  const float position = p->scroll->verticalNormalizedPosition();
  ASSERT_EQ(tapObject(row(SampleTower::kBossFloor - 1)), "");
  EXPECT_EQ(p->curSeq, SampleTower::kBossFloor - 1);
  EXPECT_EQ(textOf("charSD/textTitle"), std::to_string(SampleTower::kBossFloor - 1) + "층");
  EXPECT_FALSE(seen("floor/goBossSet"));
  EXPECT_TRUE(seen("floor/enemies/enemy0"));
  EXPECT_FALSE(p->btnTry->interactable());
  EXPECT_FLOAT_EQ(p->scroll->verticalNormalizedPosition(), position);
  // A locked floor takes no press.
  ASSERT_EQ(tapObject(row(SampleTower::kBossFloor + 1)), "");
  EXPECT_EQ(p->curSeq, SampleTower::kBossFloor - 1);

  // The boss reward taken: the bonus is gone.
  bossRewarded(1);
  TowerLogic::onUpdate();
  settle();
  EXPECT_EQ(p->curSeq, SampleTower::kBossFloor) << "the rebuild comes back to the next floor";
  EXPECT_EQ(textOf("floor/goBossSet/txtBossEnhance"), "보스 강화 <color=#e43c2b>+0%</color>");
}

TEST_F(TowerPageLoopbackTest, ARunAtTheLastIntFloorStaysBounded) {
  towerAs([](PlayerTower& t) {
    t.status = TowerLogic::STATUS_IN;
    t.cur_seq = std::numeric_limits<std::int32_t>::max();
  });
  openTower();
  Page_Tower* p = page();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curSeq, SampleTower::kFloors) << "capped at the top floor";
  ASSERT_TRUE(seen("floor/btnTry"));
  EXPECT_FALSE(p->btnTry->interactable()) << "no floor of that number to fight";
  EXPECT_TRUE(seen("menu/btnDis"));
  // Every row reads as cleared, none as locked.
  for (int floor : { 1, SampleTower::kFloors }) {
    const engine::Object* r = row(floor);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->tryFind("imgClear")->activeSelf()) << floor;
    EXPECT_FALSE(r->tryFind("imgLock")->activeSelf()) << floor;
  }
}

TEST_F(TowerPageLoopbackTest, TheNpcLayerOffersItsCardsAndAChoiceClosesIt) {
  towerAs([](PlayerTower& t) {
    t.status = TowerLogic::STATUS_IN;
    t.cur_seq = 1;
    t.select_npc = "7*10,8*20";
  });
  world.server().setAnswer(
      "tower/doTowerNpc",
      StandInAnswer::xml(testkit::answerXml(
          "<player_tower><status>2</status><cur_seq>1</cur_seq><last_enhance>1</last_enhance>"
          "<select_npc></select_npc><buf1_type>7</buf1_type><buf1_value>10</buf1_value>"
          "</player_tower>")));
  openTower();
  EXPECT_FALSE(seen("objSelectNpc"));
  ASSERT_EQ(tap("objCardDeploy/btnNpc"), "");
  ASSERT_TRUE(seen("objSelectNpc"));
  // The close button hides it; the button opens it again.
  ASSERT_EQ(tap("objSelectNpc/btnClose"), "");
  EXPECT_FALSE(seen("objSelectNpc"));
  ASSERT_EQ(tap("objCardDeploy/btnNpc"), "");
  ASSERT_EQ(tap("objSelectNpc/npcSlot1"), "");
  EXPECT_EQ(param("tower/doTowerNpc", "sid"), "7");
  EXPECT_TRUE(TowerLogic::playerTower->select_npc.empty());
  EXPECT_FALSE(seen("objSelectNpc")) << "the rebuild hides the layer";
  // Nothing offered: the button takes no press.
  EXPECT_TRUE(unpressable("objCardDeploy/btnNpc"));
  EXPECT_FALSE(seen("objSelectNpc"));
}

TEST_F(TowerPageLoopbackTest, TheRankLineShowsNineHundredNinetyNinePlusOrNoRankAndRefreshes) {
  PlayerData::get()->tower_rank = 1000;
  openTower();
  const std::string line = textOf("header/textMyRank");
  EXPECT_NE(line.find("999+"), std::string::npos) << line;
  PlayerData::get()->tower_rank = 0;
  frame(9 * 60);
  EXPECT_EQ(textOf("header/textMyRank"), line) << "the line waits its ten seconds";
  frame(2 * 60);
  const std::string none = textOf("header/textMyRank");
  EXPECT_EQ(none.find("999"), std::string::npos) << none;
  EXPECT_NE(none, line);
  EXPECT_FALSE(none.empty());
  PlayerData::get()->tower_rank = 12;
  frame(11 * 60);
  EXPECT_NE(textOf("header/textMyRank").find("12"), std::string::npos);
}

}  // namespace
