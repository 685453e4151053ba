// The battle's server exchange over real HTTP against the sample world, with
// the client put together as the runner puts it (every part installed, the
// shipped loading and main scenes, a login): starts of every mode, the end
// requests as the stand-in records them, their answers and the instant
// clear.

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DMBase.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Page_Stage.h"
#include "campaign/Quest2Data.h"
#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Comm.h"
#include "protocol/ModelLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/BasePopup.h"
#include "shell/Game.h"
#include "shell/GameMain.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "social/WarOppo.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/GameServer.h"

namespace {

using testkit::SampleWorld;
using testkit::StandInAnswer;
using Type = InterDefence::DefenceType;
using Result = DefenceMain::DefenceResult;

class BattleLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    Log::setLogOutput(1);
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
    DefenceLogic::reset();
  }
  void TearDown() override {
    Log::setLogOutput(0);
    Log::callback = nullptr;
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    InterDefence::reset();
    DefenceLogic::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // The query as the stand-in recorded it, without the sequence number.
  std::string query(const std::string& action, std::size_t i = 0) {
    const auto sent = world.server().requestsTo(action);
    if (i >= sent.size()) return "<not sent>";
    const std::string& t = sent[i].target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  static BasePopup* topBase() {
    for (auto& [layer, data] : GameView::popupDataDict)
      for (const GameView::ViewPtr& v : data.stack)
        if (v->key == "Base" && v->go.get()) return v->go.get()->getComponent<BasePopup>();
    return nullptr;
  }
  bool logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void stageInputs(int section, int idx) {
    InterDefence::onDefence = true;
    InterDefence::sectionId = section;
    InterDefence::sectionIdx = 1;
    InterDefence::stageType = 1;
    InterDefence::defenceType = 1;
    InterDefence::stageIdx = idx;
    DefenceLogic::isRetry = false;
  }
  void endOf(Type type, Result result) {
    InterDefence::type = type;
    DefenceMain::result = result;
    DefenceLogic::defenceEnd(static_cast<int>(result));
    settle();
  }

  std::vector<std::string> logLines;
};

TEST_F(BattleLoopbackTest, StageStartThenWinPatchesTheStoresAndAsksTheLordCheckOnce) {
  std::vector<std::string> screen;
  BattleUiHooks& ui = BattleUiHooks::get();
  ui.initGameOver = [&] { screen.push_back("init"); };
  ui.setCardRewards = [&](const BattleUiHooks::Rewards& c) {
    screen.push_back("cards " + std::to_string(c.size()));
  };
  ui.setReward = [&](const BattleUiHooks::Rewards& r) {
    screen.push_back("rewards " + std::to_string(r.size()));
  };
  ui.showGameOver = [&](int r) { screen.push_back("show " + std::to_string(r)); };

  stageInputs(1, 3);
  DefenceLogic::defenceStart(1, 0, 1);
  DefenceLogic::defenceStart(1, 0, 1);  // a second tap sends nothing
  settle();
  ASSERT_EQ(world.server().requestsTo("defence/doDefence").size(), 1u);
  EXPECT_EQ(query("defence/doDefence"), "section_id=1&type=1&idx=3&instant=0&repeatCount=1");
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }));
  ASSERT_NE(InterDefence::stageModel, nullptr);
  EXPECT_EQ(InterDefence::stageName, "1-3 " + InterDefence::stageModel->GetName());
  EXPECT_EQ(PlayerData::get()->ap, 25) << "the start answer's player";
  ASSERT_NE(MapData::getSection(1), nullptr);
  EXPECT_EQ(MapData::getSection(1)->stage_reward, "100")
      << "the start answer's section: the chapter as the player has it, 1-1 cleared";
  ASSERT_NE(PlayerData::getStage<Stage>(1, 3), nullptr);
  EXPECT_EQ(PlayerData::getStage<Stage>(1, 3)->try_count, 1) << "the start answer's stage list";
  EXPECT_EQ(InterDefence::lastKey(), "k-1-3");
  ASSERT_NE(InterDefence::map, nullptr);
  EXPECT_EQ(InterDefence::map->length, 2000);
  ASSERT_TRUE(InterDefence::base1 && InterDefence::base2);
  EXPECT_TRUE(InterDefence::base1->isLeft);
  EXPECT_EQ(InterDefence::playerCardList.size(), 1u);

  DefenceMain::maxTime = 180;
  DefenceMain::curTime = 167.1f;  // 12.9 s left
  InterDefence::base2->cnt_kill_unit = 4;
  endOf(Type::DEFENCE, Result::Win);
  const std::string q = query("defence/doDefenceEnd");
  EXPECT_NE(q.find("section_id=1&type=1&idx=3&result=1&last_key=k-1-3&kill_unit=4&"),
            std::string::npos)
      << q;
  EXPECT_NE(q.find("&remainTime=12&quest="), std::string::npos) << q;
  EXPECT_TRUE(logged("last_key=****")) << "the battle key is masked in the log";
  EXPECT_FALSE(logged("last_key=k-1-3"));
  EXPECT_EQ(PlayerData::get()->silver, 1100);
  EXPECT_EQ(PlayerData::get()->last_stage, 4);
  EXPECT_EQ(world.server().requestsTo("lord/DoCheckOpenLord").size(), 1u);
  EXPECT_EQ(screen, (std::vector<std::string> { "init", "cards 0", "rewards 1", "show 1" }));
}

TEST_F(BattleLoopbackTest, AnEndErrorOpensTheBattlePopupAndItsConfirmationGoesBackToTheStage) {
  stageInputs(1, 3);
  DefenceLogic::defenceStart(1, 0, 1);
  settle();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }));
  const int silver = PlayerData::get()->silver;
  L::procData("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER,Battle result\n");
  answerWith("defence/doDefenceEnd", "game/error/code3.xml");
  endOf(Type::DEFENCE, Result::Win);
  BasePopup* base = topBase();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->title->text(), "Battle result");
  EXPECT_EQ(PlayerData::get()->silver, silver) << "no store is patched";
  EXPECT_EQ(world.server().requestsTo("lord/DoCheckOpenLord").size(), 0u);
  base->onYes();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
  // The main scene reopens the stage page on the battle's chapter; the page
  // takes the saved view.
  ASSERT_TRUE(frameUntil([] { return GameView::curPageKey.value_or("") == "stage"; }));
  EXPECT_EQ(Page_Stage::curSectionId, 1);
  EXPECT_EQ(MapData::viewMode, 0);
  EXPECT_FALSE(InterDefence::onDefence);
}

TEST_F(BattleLoopbackTest, StartsOfEveryMode) {
  // The tutorial chapter: its own request with the three ids only.
  stageInputs(MapData::tutorialSectionId, 1);
  DefenceLogic::defenceStart(1, 1, 5);
  settle();
  EXPECT_EQ(query("defence/doTutorialDefence"), "section_id=100001&type=1&idx=1");
  EXPECT_EQ(InterDefence::stageName, L::get("ID_SCENE_DEFENCE_MSG_TUTORIAL_STAGE_NAME")
                                         .value_or("ID_SCENE_DEFENCE_MSG_TUTORIAL_STAGE_NAME"));
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }));

  // A retry reloads the battle scene.
  stageInputs(1, 3);
  DefenceLogic::isRetry = true;
  DefenceLogic::defenceStart(1, 0, 1);
  settle();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }));
  EXPECT_EQ(world.server().requestsTo("defence/doDefence").size(), 1u);

  // RAID, INFINITE and an unknown mode send nothing and block nothing.
  const std::size_t before = world.server().requests().size();
  DefenceLogic::defenceStart(3, 0, 1);
  DefenceLogic::defenceStart(5, 0, 1);
  DefenceLogic::defenceStart(9, 0, 1);
  settle();
  EXPECT_EQ(world.server().requests().size(), before);
  EXPECT_FALSE(DefenceLogic::isProcNow);

  // PvP with 15 cards: 12 and 3; without the optional lists they stay empty.
  std::string cards;
  for (int i = 0; i < 15; ++i)
    cards += "<card><card_id>" + std::to_string(1001 + i % 3) + "</card_id></card>";
  world.server().setAnswer(
      "war/doWar",
      StandInAnswer::xml(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><defenceCrypt><type>2</type>"
          "<key>w</key></defenceCrypt><warOppo><id>77</id><name>Rival</name>"
          "<war_key>wk</war_key><type>1</type></warOppo><card_list>" +
          cards +
          "</card_list><research_list></research_list><equip_list></equip_list>"
          "</result>"));
  InterDefence::targetId = 77;
  DefenceLogic::defenceStart(2, 0, 1);
  settle();
  EXPECT_EQ(query("war/doWar"), "target_id=77");
  EXPECT_EQ(InterDefence::playerCardList.size(), 12u);
  EXPECT_EQ(InterDefence::oppoCardList.size(), 3u);
  EXPECT_TRUE(InterDefence::oppoPuzzledict.empty());
  EXPECT_TRUE(InterDefence::oppoBufList.empty());
  EXPECT_TRUE(InterDefence::oppoPlayerLordList.empty());
  EXPECT_EQ(InterDefence::stageName, "Sample VS Rival");
  EXPECT_EQ(InterDefence::map->mapImageKey.value_or(""), "PVP");

  // Tower: a boss floor takes the met boss's script, a plain floor its own.
  // The recorded start answers whichever floor is asked (the world's own
  // rule starts only the floor after those its run cleared).
  world.server().setAnswer(
      "tower/doTowerStart",
      StandInAnswer::xml(SampleWorld::fixtureText("game/tower/doTowerStart.xml")));
  BattleHooks& h = BattleHooks::get();
  int floorNum = 5;
  h.towerSeqNum = [&] { return floorNum; };
  h.towerFloor = [](int f) -> std::optional<BattleHooks::TowerFloor> {
    if (f == 9) return std::nullopt;
    return BattleHooks::TowerFloor { f, f == 5 ? "boss" : "floor", 1800, "own" };
  };
  h.metTowerBossScript = [](int) { return std::optional<std::string>("boss script"); };
  DefenceLogic::defenceStart(4, 0, 1);
  settle();
  EXPECT_EQ(query("tower/doTowerStart"), "tower_seq=5");
  EXPECT_EQ(InterDefence::map->genScript, "boss script");
  floorNum = 6;
  DefenceLogic::defenceStart(4, 0, 1);
  settle();
  EXPECT_EQ(InterDefence::map->genScript, "own");
  // A boss floor without its met boss falls back to its own script (logged).
  h.metTowerBossScript = [](int) { return std::optional<std::string>(); };
  floorNum = 5;
  DefenceLogic::defenceStart(4, 0, 1);
  settle();
  EXPECT_EQ(InterDefence::map->genScript, "own");
  EXPECT_TRUE(logged("no met boss"));
  // A missing floor row: a popup, the tower page's lock released, no scene change.
  int towerUnlocks = 0;
  h.towerPageUnlock = [&] { ++towerUnlocks; };
  floorNum = 9;
  const auto scene = SceneControl::getCurSceneName();
  DefenceLogic::defenceStart(4, 0, 1);
  settle();
  EXPECT_EQ(towerUnlocks, 1);
  EXPECT_EQ(SceneControl::getCurSceneName(), scene);
  EXPECT_FALSE(DefenceLogic::isProcNow);
}

TEST_F(BattleLoopbackTest, AStartErrorReleasesThePageLockOfItsMode) {
  int stage = 0, war = 0, tower = 0;
  BattleHooks& h = BattleHooks::get();
  h.stagePageUnlock = [&] { ++stage; };
  h.battlePageUnlock = [&] { ++war; };
  h.towerPageUnlock = [&] { ++tower; };
  for (const char* a : { "defence/doDefence", "war/doWar", "tower/doTowerStart" })
    answerWith(a, "game/error/code3.xml");
  stageInputs(1, 3);
  SceneControl::unloadChk = true;
  DefenceLogic::defenceStart(1, 0, 1);
  settle();
  DefenceLogic::defenceStart(2, 0, 1);
  settle();
  DefenceLogic::defenceStart(4, 0, 1);
  settle();
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(war, 1);
  EXPECT_EQ(tower, 1);
  EXPECT_FALSE(SceneControl::unloadChk);
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(SceneControl::getCurSceneName(), std::optional<std::string>("scMain"));
}

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(BattleLoopbackTest, EndRequestsAsTheStandInRecordsThem) {
  InterDefence::defenceCrypt = std::make_shared<DefenceCrypt>();
  InterDefence::defenceCrypt->key = "key";
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
  stageInputs(1, 3);

  // Past the end of the clock: 0; no open quest: an empty quest value.
  Quest2Data::reset();
  DefenceMain::maxTime = 180;
  DefenceMain::curTime = 180.3f;
  endOf(Type::DEFENCE, Result::Lose);
  const std::string stage = query("defence/doDefenceEnd");
  EXPECT_NE(stage.find("&remainTime=0&quest="), std::string::npos) << stage;
  EXPECT_EQ(stage.substr(stage.size() - 7), "&quest=") << stage;

  // PvP: the opponent's key and type, the filler names match no quest.
  InterDefence::targetId = 77;
  InterDefence::oppoInfo = std::make_shared<WarOppo>();
  InterDefence::oppoInfo->war_key = "wk";
  InterDefence::oppoInfo->type = 3;
  endOf(Type::PVP, Result::Win);
  EXPECT_EQ(query("war/doWarEnd"),
            "target_id=77&war_key=wk&type=3&result=1&last_key=key&cnt_use_skill=0&quest=" +
                Quest2Data::makeReqQuest2("do_battle", "do_battle_win", "do_dungeon_use_skill",
                                          "none4", "none5"));

  // A tower win: the money in the default float text whatever the locale.
  BattleHooks::get().towerSeqNum = [] { return 5; };
  InterDefence::base1->money = 123.5f;
  const std::locale old =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  endOf(Type::TOWER, Result::Win);
  std::locale::global(old);
  EXPECT_NE(query("tower/doTowerEnd").find("tower_seq=5&result=1&money=123.5&last_key=key&"),
            std::string::npos)
      << query("tower/doTowerEnd");
  // A tower loss: "quest=" only; a tower None: nothing.
  endOf(Type::TOWER, Result::Lose);
  EXPECT_EQ(query("tower/doTowerInit").rfind("quest=", 0), 0u) << query("tower/doTowerInit");
  EXPECT_EQ(query("tower/doTowerInit").find('&'), std::string::npos);
  const std::size_t before = world.server().requests().size();
  endOf(Type::TOWER, Result::None);
  // An infinite loss hands 0 to the infinite end slot.
  std::vector<int> infinite;
  BattleHooks::get().infiniteEnd = [&](int r) { infinite.push_back(r); };
  endOf(Type::INFINITE, Result::Lose);
  endOf(Type::INFINITE, Result::Win);
  // Nothing but the ticker's own poll, which runs on its timer.
  for (std::size_t i = before; i < world.server().requests().size(); ++i)
    EXPECT_EQ(world.server().requests()[i].action.rfind("tickerMsg/", 0), 0u)
        << world.server().requests()[i].target;
  EXPECT_EQ(infinite, (std::vector<int> { 0, 1 }));
}

TEST_F(BattleLoopbackTest, EndAnswers) {
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
  stageInputs(4, 10);
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // A first clear of 4-10 writes the SR mark once.
  auto player = std::make_shared<Player>(*PlayerData::get());
  player->last_section = 4;
  player->last_stage = 10;
  PlayerData::set(player, true);
  const std::string fixture = SampleWorld::fixtureText("game/defence/doDefenceEnd.xml");
  auto answer = [&](int section, int stageIdx) {
    std::string xml = fixture;
    xml.replace(xml.find("<last_section>1</last_section><last_stage>4</last_stage>"),
                std::string("<last_section>1</last_section><last_stage>4</last_stage>").size(),
                "<last_section>" + std::to_string(section) + "</last_section><last_stage>" +
                    std::to_string(stageIdx) + "</last_stage>");
    world.server().setAnswer("defence/doDefenceEnd", StandInAnswer::xml(xml));
  };
  answer(4, 11);
  endOf(Type::DEFENCE, Result::Win);
  EXPECT_EQ(store.getString("synthesisSR"), "SR");
  store.setString("synthesisSR", "");
  // A replay writes nothing.
  endOf(Type::DEFENCE, Result::Win);
  EXPECT_EQ(store.getString("synthesisSR"), "");
  // Nor does the web build.
  player = std::make_shared<Player>(*PlayerData::get());
  player->last_stage = 10;
  PlayerData::set(player, true);
  Game::webMBGA = true;
  endOf(Type::DEFENCE, Result::Win);
  Game::webMBGA = false;
  EXPECT_EQ(store.getString("synthesisSR"), "");

  // A PvP end without the statistics empties them (the recorded answer: the
  // world's own refuses an end of no battle it started).
  world.server().setAnswer("war/doWarEnd",
                           StandInAnswer::xml(SampleWorld::fixtureText("game/war/doWarEnd.xml")));
  int cleared = 0;
  BattleHooks::get().clearWarStatList = [&] { ++cleared; };
  InterDefence::oppoInfo = std::make_shared<WarOppo>();
  endOf(Type::PVP, Result::Win);
  EXPECT_EQ(cleared, 1);

  // A double-tapped instant clear sends one request; its answer releases the guard.
  int redraws = 0;
  DefenceLogic::callbackInstant = [&] { ++redraws; };
  DefenceLogic::doInstant(1, 1, 1, 5);
  DefenceLogic::doInstant(1, 1, 1, 5);
  settle();
  ASSERT_EQ(world.server().requestsTo("defence/doDefenceInstant").size(), 1u);
  EXPECT_EQ(query("defence/doDefenceInstant").rfind("section_id=1&type=1&idx=1&count=5&quest=", 0),
            0u);
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(DefenceLogic::instantInFlight());
  // An error answer releases it too.
  answerWith("defence/doDefenceInstant", "game/error/code3.xml");
  DefenceLogic::doInstant(1, 1, 1, 1);
  settle();
  EXPECT_FALSE(DefenceLogic::instantInFlight());
  EXPECT_EQ(redraws, 1);
  // A request lost on the road never reaches its handler: the main scene's
  // start releases the guard. Every send is lost (the transport sends a
  // transfer again on each kept-alive connection it meets dropped), and the
  // road is waited out until it gives up and asks the player to retry.
  world.server().injectFault("defence/doDefenceInstant", testkit::StandInFault::drop());
  DefenceLogic::doInstant(1, 1, 1, 1);
  ASSERT_TRUE(frameUntil([] { return Comm::isReturnProc; }));
  EXPECT_TRUE(DefenceLogic::instantInFlight());
  GameMain::hooks.clearDefenceProcNow();
  EXPECT_FALSE(DefenceLogic::instantInFlight());
  world.server().clearFaults();
}

}  // namespace
