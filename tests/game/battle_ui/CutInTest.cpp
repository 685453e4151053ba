/*
 * Plays the unit and boss cut-ins on the loaded battle scene and checks their panels, the battle
 * state and the music. Unit cut-ins go through DefenceCutScene, whose panels and turn counters are
 * static, one set per side, and need prepare() first. Boss cut-ins go through the scene's
 * DBossCutScene, which pauses the battle, queues a boss that comes while another plays, and ends
 * in Play or Result. Time moves only through seconds(), in steps of 1/60 s, so each check looks at
 * a chosen moment of an animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleUiFixture.h"
#include "battle_ui/DBossCutScene.h"
#include "battle_ui/DefenceCutScene.h"
#include "cards/ArmyModel.h"
#include "engine/audio/AudioLog.h"
#include "engine/ui/Screen.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/SoundManager.h"

namespace {

using uitest::BattleUiTest;
using State = DefenceMain::DefenceState;

class CutInTest : public BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    // The screen settings come before DefenceCutScene::prepare(), which works out the slide
    // distances from them. At 1280 by 720 moveX1 is 640, and the slide test relies on it.
    Setting::canvasWidth = 1280;
    Setting::canvasHeight = 720;
    Game::matchScreenHeight = false;
    engine::Screen::setSize(1280, 720);
    prepared();
    DefenceCutScene::prepare();
    ASSERT_FLOAT_EQ(DefenceCutScene::moveX1, 640);
  }
  // Stores the army in CardData under its id, because the unit hook is given only the id. The id
  // is also part of both lines, so the text on a panel tells which army it shows.
  static std::shared_ptr<ArmyModel> army(int id, const std::string& image,
                                         const std::string& colour = "red") {
    auto a = std::make_shared<ArmyModel>();
    a->card_id = id;
    a->image = image;
    a->player_desc = "line " + std::to_string(id);
    a->npc_desc = "npc " + std::to_string(id);
    a->cut_in_color = colour;
    a->effect_bg_color = colour;
    CardData::armyModelDict[id] = a;
    return a;
  }
  static DBossCutScene& boss() { return *DBossCutScene::instance.get(); }
  static bool state(State s) { return DefenceMain::checkDefenceState(s); }
};

TEST_F(CutInTest, SixthUnitCutInTakesOverTheFirstPanel) {
  for (int id = 1; id <= 6; ++id)
    BattleUiHooks::get().showUnitCutScene(true, army(id, "u")->card_id);
  // Five cut-ins use up the player's panels and bring the turn back to 0; the sixth takes panel 0
  // and leaves the turn at 1. The enemy's turn is counted apart and stays at 0.
  EXPECT_EQ(DefenceCutScene::playerCutCount, 1);
  EXPECT_EQ(DefenceCutScene::enemyCutCount, 0);
  engine::Object* first = DefenceCutScene::playerCutScene[0].get();
  EXPECT_EQ(text(first->tryFind("텍스트")), "line 6");
  EXPECT_TRUE(first->activeSelf());
  seconds(1.6f);
  for (const auto& panel : DefenceCutScene::playerCutScene) EXPECT_FALSE(shown(panel));

  // An army without a cut-in colour shows nothing and keeps the turn.
  DefenceCutScene::showCutScene(false, *army(7, "u", "none"));
  EXPECT_EQ(DefenceCutScene::enemyCutCount, 0);
  EXPECT_FALSE(shown(DefenceCutScene::enemyCutScene[0]));
}

TEST_F(CutInTest, PanelSlidesInAndBackToRest) {
  // Rest positions are read before the cut-in starts, since the panel and its portrait are moved
  // from then on.
  engine::Object* panel = DefenceCutScene::enemyCutScene[0].get();
  const engine::Vec3 rest = panel->position();
  const float portraitRest = panel->tryFind("이미지")->localPosition().x;
  DefenceCutScene::showCutScene(false, *army(1, "u"));
  seconds(0.5f);
  // At 0.5 s the enemy panel stands fully in, 640 to the left of its rest; by 1.7 s it is back.
  EXPECT_NEAR(panel->position().x, rest.x - DefenceCutScene::moveX1, 0.01f);
  seconds(1.2f);
  EXPECT_NEAR(panel->position().x, rest.x, 0.01f);
  EXPECT_NEAR(panel->tryFind("이미지")->localPosition().x, portraitRest, 0.01f);
}

TEST_F(CutInTest, OnAScreenMatchedByHeightPanelsStillMoveTheirReferenceDistance) {
  // 19.5:9 fitted by height: the canvas keeps its units, so the panel and
  // its portrait move 640 and 520 of them, not the screen-to-canvas share.
  Game::matchScreenHeight = true;
  engine::Screen::setSize(1280, 590);
  DefenceCutScene::prepare();
  // prepare() has already stored the distances, so restoring the shared screen settings here
  // leaves the checked values alone and keeps the change from later tests.
  Game::matchScreenHeight = false;
  engine::Screen::setSize(1280, 720);
  EXPECT_FLOAT_EQ(DefenceCutScene::moveX1, 640);
  EXPECT_FLOAT_EQ(DefenceCutScene::moveX2, 520);
}

TEST_F(CutInTest, BossesChainWithoutResumingPlay) {
  boss().showCutScene(army(1, "s4_gwanu"));
  boss().showCutScene(army(2, "s4_yeopo"));
  EXPECT_TRUE(state(State::Pause));
  EXPECT_EQ(boss().queue.size(), 1u);
  EXPECT_TRUE(shown(boss().bossColorEffect[2]));  // green
  // 93 frames, just past the end of the first cut-in: the second boss has to be playing by now,
  // with the battle still paused in between.
  seconds(1.55f);
  EXPECT_TRUE(state(State::Pause));
  EXPECT_TRUE(boss().isCutPlaying);
  EXPECT_TRUE(shown(boss().bossColorEffect[0]));  // red
  EXPECT_FALSE(shown(boss().bossColorEffect[2]));
  seconds(1.55f);
  EXPECT_TRUE(state(State::Play));
  EXPECT_FALSE(boss().isCutPlaying);
  EXPECT_FALSE(shown(boss().bossCutScene[0]));
}

TEST_F(CutInTest, BattleEndingDuringBossCutInEndsInResult) {
  boss().showCutScene(army(1, "s4_dongtak"));
  seconds(0.5f);
  // Set while the cut-in is still running. It ends within the next 1.2 s and must then go to
  // Result, not back to Play.
  DefenceMain::result = DefenceMain::DefenceResult::Win;
  seconds(1.2f);
  EXPECT_TRUE(state(State::Result));
  // Asked for once the battle is over, or while paused, a boss is dropped.
  boss().showCutScene(army(2, "s4_dongtak"));
  EXPECT_FALSE(boss().isCutPlaying);
  // Clears the win so that the next refusal can come only from the tutorial's pause.
  DefenceMain::result = DefenceMain::DefenceResult::None;
  DefenceMain::setDefenceState(State::TutorialPause);
  boss().showCutScene(army(3, "s4_dongtak"));
  EXPECT_FALSE(boss().isCutPlaying);
  EXPECT_TRUE(boss().queue.empty());
}

TEST_F(CutInTest, FirstBossStopsTheStageMusicAndBossMusicStartsOnce) {
  SoundManager::init(DefenceUI::instance.get());
  SoundManager::playSound(SoundManager::kBgm, "stage");
  // The log keeps earlier stops too, so the checks compare counts before and after and never an
  // absolute number.
  auto bgmStops = [] {
    int n = 0;
    for (const auto& r : engine::AudioLog::records())
      if (r.event == engine::AudioEvent::Stop && r.source == "objBgm") ++n;
    return n;
  };
  const int before = bgmStops();
  boss().showCutScene(army(1, "s4_jangbi"));
  // No frame has run since the call, so the stage music must stop at once; the boss music is
  // checked 1.6 s later.
  EXPECT_EQ(bgmStops(), before + 1);
  seconds(1.6f);
  EXPECT_TRUE(SoundManager::isPlayingNow("bossbattle"));
  const int afterFirst = bgmStops();
  boss().showCutScene(army(2, "s4_jangbi"));
  seconds(1.6f);
  // The second boss finds the boss music already playing and must not stop or restart it.
  EXPECT_EQ(bgmStops(), afterFirst);
  EXPECT_TRUE(SoundManager::isPlayingNow("bossbattle"));
  SoundManager::reset();
}

// The whole image name is the key: s3_hahuyeon is blue but s4_hahuyeon is violet. The index picks
// the entry of bossColorEffect, as 2 for green and 0 for red in the chain test, and an unlisted
// name falls back to violet, 4.
TEST_F(CutInTest, BossColourTable) {
  struct Case {
    const char* image;
    const char* word;
    int index;
  };
  for (const Case& c :
       { Case { "s3_hahuyeon", "blue", 3 }, Case { "s4_hahuyeon", "violet", 4 },
         Case { "s1_hwangchung", "green", 2 }, Case { "s4_macho", "yellow", 1 },
         Case { "lvupstone_boss_gangsi", "red", 0 }, Case { "not_listed", "violet", 4 } }) {
    const auto got = DBossCutScene::bossColor(c.image);
    EXPECT_EQ(got.word, c.word) << c.image;
    EXPECT_EQ(got.index, c.index) << c.image;
  }
}

}  // namespace
