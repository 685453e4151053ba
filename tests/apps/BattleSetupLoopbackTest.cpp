// The battle set-up's scene side over loopback, in the client booted as the
// runner boots it (RunnerBootTest) against the sample world: the login downloads the "armybase"
// bundle, the new player's tutorial battle loads the shipped "scDefence" with its pools, and the
// set-up steps that exist so far (preloading, spawn script, hand, lane
// objects) run there until the controller lands to run them itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnitHpBar.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "campaign/StageModel.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/TutorialCardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "tests/apps/RunnerBootTest.h"
#include "title/TextureLoader.h"

namespace {

class BattleSetupLoopbackTest : public RunnerBootTest {
protected:
  // The scripted player leaves the battle scene as soon as it sees it; here
  // it stops playing there, so the scene stays for the set-up.
  void afterStep() override {
    inBattle =
        inBattle || SceneControl::getCurSceneName() == std::optional<std::string>("scDefence");
    playerOn = !inBattle;
  }

  static std::set<std::string> spineKeys() {
    std::set<std::string> out;
    for (const auto& [key, value] : DefenceMain::SpineDict) out.insert(key);
    return out;
  }

  bool inBattle { false };
};

TEST_F(BattleSetupLoopbackTest, TheTutorialBattleSceneHoldsThePoolsAndPreloadsFromTheLoginsBundle) {
  ASSERT_TRUE(frameUntil([this] { return inBattle; }, 3000)) << trace.str();
  EXPECT_GE(world.server().requestsTo("/bundles/armybase").size(), 1u);
  ASSERT_TRUE(TextureLoader::cacheAssetBundle.count("armybase")) << "downloaded by the login";
  EXPECT_EQ(InterDefence::type, InterDefence::DefenceType::DEFENCE);

  // The shipped scene: its stage with the two layers, and the pools.
  engine::Scene* scene = engine::Engine::get().findScene("scDefence");
  ASSERT_NE(scene, nullptr);
  engine::Object* stage = scene->tryFind("스테이지");
  ASSERT_NE(stage, nullptr);
  engine::Object* layer = stage->tryFind("유닛레이어");
  engine::Object* preload = stage->tryFind("preload_layer");
  ASSERT_TRUE(layer && preload);
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(pools->object()->scene(), scene);
  std::vector<std::string> keys { "SpineObject",
                                  "HpBarObject",
                                  "Buff_Bottom",
                                  "Debuff_Bottom",
                                  "debuff",
                                  "Buff_Loop",
                                  "cavekeeper_boss_golem_charge_ready",
                                  "cavekeeper_boss_golem_charge_run",
                                  "TextObject",
                                  "Coin_UP",
                                  "lvupstone_boss_gangsi",
                                  "lvupstone_boss_gangsi_rage",
                                  "gangsi_push",
                                  "magic_shield",
                                  "magic_shield_reform",
                                  "car_attack" };
  for (int grade = 1; grade <= 6; ++grade) keys.push_back("summon_unit" + std::to_string(grade));
  for (const std::string& key : keys) EXPECT_TRUE(pools->isPool(key)) << key;
  // A pooled HP bar carries its component, bound to its own styles.
  engine::Object* bar = pools->Get("HpBarObject");
  ASSERT_NE(bar, nullptr);
  auto* hpBar = bar->getComponent<DUnitHpBar>();
  ASSERT_NE(hpBar, nullptr);
  ASSERT_TRUE(hpBar->normalHpBar);
  EXPECT_EQ(hpBar->normalHpBar->parent(), bar);
  EXPECT_EQ(hpBar->sr_bufs.size(), 6u);
  pools->Free(bar);

  // The set-up: the tutorial flag, scene objects, preloading, the wait for
  // the skeleton loads.
  InterDefence::isTutorial = InterDefence::stageModel &&
                             InterDefence::stageModel->section_id == MapData::tutorialSectionId;
  ASSERT_TRUE(InterDefence::isTutorial);
  BattleRandom::seed(2026);
  DefenceMain::stage = stage;
  DefenceMain::unitLayer = layer;
  DefenceMain::preloadDefenceResource();
  std::vector<DefenceCard> hand;
  const auto* rows =
      CardData::GetTutorialCardModels(InterDefence::sectionId, InterDefence::stageIdx, true);
  ASSERT_NE(rows, nullptr);
  for (const auto& row : *rows) {
    hand.emplace_back(row->id, row->level, 0);
    if (const auto army = CardData::getArmyModel(row->id)) DefenceMain::addSpineDict(army->image);
  }
  EXPECT_GT(TextureLoader::reqSpineCount, 0) << "the bundle armies load on later frames";
  ASSERT_TRUE(frameUntil([] { return TextureLoader::reqSpineCount == 0; }, 600));
  // The castle is built in; the armies of the hand, the script and the
  // enemy's tutorial card come from the bundle.
  EXPECT_EQ(spineKeys(), (std::set<std::string> { "castle", "knight", "archer", "mage", "totem" }));
  int warm = 0;
  for (engine::Object* o : preload->children()) warm += o->name() == "SpineObject";
  EXPECT_EQ(warm, 5);
  EXPECT_EQ(DefenceMain::waveTotalEnemycount, (std::map<int, int> { { 1, 7 } }));

  ASSERT_TRUE(DefenceScriptControl::prepare(nullptr));
  EXPECT_EQ(DefenceScriptControl::getGroupList().size(), 2u);
  DefenceDeck::setDeck(hand, true);
  std::vector<int> dealt;
  for (const auto& [slot, card] : DefenceDeck::hand) dealt.push_back(card->targetId);
  EXPECT_EQ(dealt, (std::vector<int> { 1001, 1002, 1001 })) << "a tutorial hand keeps its order";

  // Both sides from the sample world's castle table, the player's castle
  // dressed from the pools and the cache.
  using ID = DefenceMain::DefenceBaseID;
  DefenceMain::castleBaseHp = PlayerData::getDefenceBase(static_cast<int>(ID::CASTLE_HP), 1);
  DefenceMain::castleBaseAtk = PlayerData::getDefenceBase(static_cast<int>(ID::ARROW_DMG), 1);
  DefenceMain::castleBaseRange = PlayerData::getDefenceBase(static_cast<int>(ID::ARROW_RANGE), 1);
  DefenceMain::base1 = InterDefence::base1;
  DefenceMain::base2 = InterDefence::base2;
  ASSERT_TRUE(DefenceMain::base1 && DefenceMain::base2);
  DefenceMain::base1->prepare();
  DefenceMain::base2->prepare();
  EXPECT_EQ(DefenceMain::base1->maxLevel, 5);
  EXPECT_EQ(DefenceMain::base1->maxMoneyBase, 10);
  EXPECT_EQ(DefenceMain::base1->upgradeCost, (std::vector<int> { 10, 15, 20, 25, 0 }));
  DefenceObject::prepare(stage, layer);
  engine::Object* own = DefenceObject::make(*DefenceMain::base1, "castle", true, false, 0);
  ASSERT_NE(own, nullptr);
  DefenceMain::base1->setCastle(own);
  ASSERT_TRUE(DefenceMain::base1->castle);
  EXPECT_FLOAT_EQ(DefenceMain::base1->castle->maxHp, 1000);
  EXPECT_FALSE(own->getComponent<engine::SkeletonAnimation>()->mirrorX());
  EXPECT_GT(DefenceMain::base1->genPoint, DefenceMain::base1->castlePoint);

  DMBase enemy(false);
  enemy.castlePoint = 30;
  engine::Object* castle = DefenceObject::make(enemy, "castle", true, false, 0);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->parent(), layer);
  auto* skeleton = castle->getComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->skeletonData(), DefenceMain::SpineDict.at("castle"));
  EXPECT_TRUE(skeleton->mirrorX());
  engine::Object* knight = DefenceObject::make(*InterDefence::base1, "knight", false, false, 0);
  ASSERT_NE(knight, nullptr);
  EXPECT_TRUE(knight->getComponent<engine::SkeletonAnimation>()->hasAnimation("attack"));
  EXPECT_GT(knight->getComponent<engine::SkeletonAnimation>()->worldHalfExtents().x, 0);
}

}  // namespace

namespace {

// The tutorial stage's set-up, run by the controller's own routine on the
// shipped scene: the castle values, both sides prepared and linked, the
// player's castle and the enemy castle of the stage row, the hand's income,
// and play begins once the set-up is through.
TEST_F(BattleSetupLoopbackTest, TheSetUpRoutineBuildsBothSidesAndStartsPlay) {
  // The background gives the lane's half width; here a fixed one, in place
  // before the battle scene's root sets the battle up.
  BattleUiHooks::get().maxCameraX = [] { return 20.0f; };
  ASSERT_TRUE(frameUntil([this] { return inBattle; }, 3000)) << trace.str();
  engine::Scene* scene = engine::Engine::get().findScene("scDefence");
  ASSERT_NE(scene, nullptr);
  engine::Object* stage = scene->tryFind("스테이지");
  ASSERT_NE(stage, nullptr);
  engine::Object* layer = stage->tryFind("유닛레이어");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(DefenceMain::unitLayer.get(), layer);
  EXPECT_FLOAT_EQ(DefenceMain::maxTime, 180);
  ASSERT_TRUE(
      frameUntil([] { return DefenceMain::state == DefenceMain::DefenceState::Play; }, 900));
  ASSERT_TRUE(InterDefence::isTutorial);

  ASSERT_TRUE(DefenceMain::base1 && DefenceMain::base2);
  DMBase& player = *DefenceMain::base1;
  DMBase& enemy = *DefenceMain::base2;
  EXPECT_EQ(player.oppo.lock(), DefenceMain::base2);
  EXPECT_EQ(enemy.oppo.lock(), DefenceMain::base1);
  EXPECT_EQ(spineKeys(), (std::set<std::string> { "castle", "knight", "archer", "mage", "totem" }));
  EXPECT_EQ(DefenceScriptControl::getGroupList().size(), 2u);
  std::vector<int> dealt;
  for (const auto& [slot, card] : DefenceDeck::hand) dealt.push_back(card->targetId);
  EXPECT_EQ(dealt, (std::vector<int> { 1001, 1002, 1001 })) << "a tutorial hand keeps its order";

  // The player's side: castle at 1.5 in from the left end, the table's
  // castle HP, the tutorial range, the table's money and levels.
  ASSERT_TRUE(player.castle);
  EXPECT_EQ(player.headUnit, player.castle);
  EXPECT_EQ(player.tailUnit, player.castle.get());
  EXPECT_FLOAT_EQ(player.castlePoint, -18.5f);
  EXPECT_FLOAT_EQ(player.castle->x(), -18.5f);
  EXPECT_FLOAT_EQ(player.castle->maxHp, 1000);
  EXPECT_FLOAT_EQ(player.castle->stat[DUnit::Stat::Range], 15);
  EXPECT_GT(player.castle->width, 0);
  EXPECT_FLOAT_EQ(player.genPoint, -18.5f + 2 * player.castle->width);
  EXPECT_EQ(player.maxLevel, 5);
  EXPECT_FLOAT_EQ(player.getUpgradeCost(), 10);
  EXPECT_FLOAT_EQ(player.getMaxMoney(), 10);
  EXPECT_FLOAT_EQ(player.moneyPerSecond, 2.18f);
  engine::Object* marker = DefenceMain::castleRange.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->parent(), layer);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FLOAT_EQ(marker->position().x, -18.5f + 12);

  // The enemy's side: its castle from army 1, mirrored, range pointing left.
  ASSERT_TRUE(enemy.castle);
  EXPECT_EQ(enemy.headUnit, enemy.castle);
  EXPECT_FLOAT_EQ(enemy.castle->x(), 18.5f);
  EXPECT_FLOAT_EQ(enemy.castle->maxHp, 800);
  EXPECT_LT(enemy.castle->stat[DUnit::Stat::Range], 0);
  EXPECT_TRUE(enemy.castle->sa->mirrorX());
  EXPECT_LT(enemy.genPoint, enemy.castlePoint);

  // Both castles carry a pooled bar, switched off: the side bars show them.
  for (DMBase* side : { &player, &enemy }) {
    engine::Object* bar = side->castle->hpBarObj.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name(), "HpBarObject");
    EXPECT_EQ(bar->parent(), side->castle->getSpineObject());
    EXPECT_FALSE(bar->activeSelf());
  }
  for (DMBase* side : { &player, &enemy }) {
    ASSERT_NE(side->castle->getHpBar(), nullptr) << "the shipped template carries the bar";
    EXPECT_EQ(side->castle->getHpBar()->getTargetHpBar()->name(), "normal");
  }
  EXPECT_EQ(DefenceMain::getTotalObjectCount(), 2);
  EXPECT_FALSE(DefenceMain::isMaxObjectNum());

  // A knight of the hand on the player's side: its bar shows above it.
  const auto knightRow = CardData::getArmyModel(1001);
  ASSERT_NE(knightRow, nullptr);
  auto knight =
      std::make_shared<DUnit>(knightRow, DefenceObject::make(player, "knight", false, false, 0),
                              &player, DefenceCard(1001, 1, 0), DUnit::UnitType::Unit, false);
  player.addUnit(knight);
  EXPECT_EQ(player.headUnit, knight);
  engine::Object* knightBar = knight->hpBarObj.get();
  ASSERT_NE(knightBar, nullptr);
  EXPECT_TRUE(knightBar->activeInHierarchy());
  EXPECT_GT(knightBar->localPosition().y, 0);
  EXPECT_TRUE(knightBar->find("normal/등급판/num0")->activeSelf());
  EXPECT_FALSE(knightBar->find("normal/등급판/num1")->activeSelf());
  EXPECT_EQ(DefenceMain::getTotalObjectCount(), 3);
  // The spawn script's Hp conditions read the enemy castle.
  enemy.castle->hp = 399;
  EXPECT_EQ(DefenceScriptControl::enemyCastlePercent(), 49);

  // Play, driven by the frame driver on the engine's frames, to the clock's
  // end: the battle ends once and its end request goes out once.
  DefenceMain::maxTime = 2;
  ASSERT_TRUE(
      frameUntil([] { return DefenceMain::state == DefenceMain::DefenceState::Result; }, 600));
  EXPECT_GE(DefenceMain::curTime, 2);
  EXPECT_LT(DefenceMain::curTime, 2 + 1.5f / 60) << "no time is added once it is up";
  EXPECT_NEAR(DefenceStage::t, DefenceMain::curTime, 1.5f / 60);
  EXPECT_NE(DefenceMain::result, DefenceMain::DefenceResult::None);
  ASSERT_TRUE(frameUntil(
      [this] { return !world.server().requestsTo("defence/doDefenceEnd").empty(); }, 600));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(world.server().requestsTo("defence/doDefenceEnd").size(), 1u);
}

}  // namespace
