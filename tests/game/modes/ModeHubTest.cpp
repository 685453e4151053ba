// The mode hub: the progress gate of each mode's button, the pending
// feature tutorial that keeps the other modes shut, the expedition slot its
// search line follows, and the lines drawn from the stores (no expedition
// record, an infinite record never climbed, a countdown at 0, a season
// reward mark).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "modes/Page_BattleRoad.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/PlayerInfinite.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "social/PlayerWar.h"
#include "social/WarData.h"
#include "story/PlayerTutorial.h"
#include "story/PlayerTutorialData.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::ModesTest;

// Checks which modes the hub lets the player into and what its page draws from the stores. The
// gates and the choice of search slot are static functions that can be called without a page; for
// the texts and marks, hub() wires a bare page by hand and a case calls build() or a single update
// on it. Player, tutorial, search, infinite and war data sit in static stores, so a case changes a
// shared record and draws again to see the effect. Stores must be filled before the page is drawn.
class ModeHubTest : public ModesTest {
protected:
  void SetUp() override {
    ModesTest::SetUp();
    playertest::loadTexts(
        "ID_COMMON_TUTORIAL_MSG_ERROR_CONST,Tutorial first\n"
        "ID_COMMON_ERROR_MSG_BATTLE_IN_TOWER,Tower after $0-$1\n"
        "ID_PAGE_BATTLEROAD_MSG_SEARCH_NO,No search\n"
        "ID_PAGE_BATTLEROAD_MSG_SEARCH_COMPLETE,Search done\n"
        "ID_PAGE_BATTLEROAD_MSG_RECORD_SEARCH,$0:$1:$2 left\n"
        "ID_PAGE_BATTLE_ROAD_MSG_LAST_SEQ_TEXT,Floor $0\n");
    // Turns the progress gating on; with false the tower opens whatever the progress.
    Game::stageDistrict = true;
    player = std::make_shared<Player>();
    // The store and the fixture share this object, so a case can set its section and stage later
    // without storing it again.
    PlayerData::set(player, true);
    std::vector<std::shared_ptr<V>> rows;
    // The tower's limit: section 3, stage 5.
    for (const auto& [key, value] :
         { std::pair { "ValueTowerOpenSection", "3" }, std::pair { "ValueTowerOpenStage", "5" } }) {
      auto v = std::make_shared<V>();
      v->key = key;
      v->value = value;
      rows.push_back(v);
    }
    Value::setValueModel(rows);
  }
  // These statics outlive the fixture and would leak a pending tutorial, a search or a
  // switched-off gate into the next case.
  void TearDown() override {
    PlayerTutorialData::reset();
    NewSearchData::reset();
    WarData::player_war_prev = nullptr;
    Game::stageDistrict = true;
    ModesTest::TearDown();
  }
  // State 0 marks the tutorial of this feature as still to be done.
  static void pending(const char* feature) {
    auto t = std::make_shared<PlayerTutorial>();
    t->tutorialType = feature;
    t->state = 0;
    PlayerTutorialData::setData({ t });
  }
  // A hub page with its texts and marks, drawn from the stores.
  Page_BattleRoad* hub() {
    engine::Object* root = engine::Object::create("battleroad");
    // The page is never activated here; cases call its drawing methods themselves once the fields
    // below are set.
    root->setActive(false);
    auto* page = root->addComponent<Page_BattleRoad>();
    auto label = [root](const char* name) {
      return engine::Object::create(name, root)->addComponent<engine::Text>();
    };
    page->searchRecord = label("searchRecord");
    page->infiRecord = label("infiRecord");
    page->currSearchKey = label("currSearchKey");
    page->imgNewSearch = engine::Object::create("imgNewSearch", root);
    page->imgNewRank = engine::Object::create("imgNewRank", root);
    page->tuto_arrow_tower = engine::Object::create("tuto_arrow_tower", root);
    page->tuto_arrow_search = engine::Object::create("tuto_arrow_search", root);
    return page;
  }

  std::shared_ptr<Player> player;
};

TEST(ModeHubGates, AModeOpensPastItsSectionAndStage) {
  struct Case {
    int section, stage;
    bool opens;
  };
  // The limit 3-5 itself is not enough: the player has to be past it, by stage in the same section
  // (3-6) or by section at any stage (4-1). Stage 9 of section 2 does not help.
  for (const Case c :
       { Case { 2, 9, false }, Case { 3, 5, false }, Case { 3, 6, true }, Case { 4, 1, true } })
    EXPECT_EQ(Page_BattleRoad::opens(c.section, c.stage, 3, 5), c.opens)
        << c.section << "-" << c.stage;
}

TEST(ModeHubSlots, TheSearchLineFollowsTheHighestStatusThenTheSlotEndingFirst) {
  struct Case {
    std::vector<int> status, remain;
    int followedStatus, followedIndex;
  };
  // In turn: status 2 wins over running slots; of two slots with status 1 the one with 300 s left
  // beats 500 s; on equal times the lower slot stays; with all at 0 no slot is followed and the
  // index is 0.
  for (const Case& c : { Case { { 1, 2, 1, 0, 0 }, { 50, 0, 10, 0, 0 }, 2, 2 },
                         Case { { 1, 1, 0, 0, 0 }, { 500, 300, 0, 0, 0 }, 1, 2 },
                         Case { { 1, 1, 0, 0, 0 }, { 300, 300, 0, 0, 0 }, 1, 1 },
                         Case { { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 }, 0, 0 } }) {
    // Slots count from 1 and the vectors from 0. The time may also be asked for slot 0, the "none
    // yet" index, which answers 0 instead of reading before the vector.
    const auto f = Page_BattleRoad::followedSlot(
        [&c](int slot) { return c.status[static_cast<std::size_t>(slot - 1)]; },
        [&c](int slot) { return slot < 1 ? 0 : c.remain[static_cast<std::size_t>(slot - 1)]; });
    EXPECT_EQ(f.status, c.followedStatus);
    EXPECT_EQ(f.index, c.followedIndex);
  }
}

TEST_F(ModeHubTest, TheProgressGateNamesTheSectionBeforeAndTheStage) {
  player->last_section = 2;
  player->last_stage = 9;
  // The text names the section before the limit, 3 - 1 = 2, with the limit's stage 5.
  EXPECT_EQ(Page_BattleRoad::refusal(Page_BattleRoad::kTower), "Tower after 2-5");
  player->last_section = 3;
  player->last_stage = 6;
  // An empty result means the mode is open.
  EXPECT_FALSE(Page_BattleRoad::refusal(Page_BattleRoad::kTower));
  // Section 1 would be refused, so only the switch can explain the open gate.
  player->last_section = 1;
  Game::stageDistrict = false;
  EXPECT_FALSE(Page_BattleRoad::refusal(Page_BattleRoad::kTower)) << "gating switched off";
}

TEST_F(ModeHubTest, APendingTutorialKeepsTheOtherModesShut) {
  pending("tower");
  // Well past the limits, so that a refusal can only come from the tutorial.
  player->last_section = 9;
  // The mode whose tutorial is pending has to stay open, or the tutorial could not be played.
  EXPECT_FALSE(Page_BattleRoad::refusal(Page_BattleRoad::kTower));
  for (const auto* gate :
       { &Page_BattleRoad::kSearch, &Page_BattleRoad::kInfinite, &Page_BattleRoad::kBattle })
    EXPECT_EQ(Page_BattleRoad::refusal(*gate), "Tutorial first");

  Page_BattleRoad* page = hub();
  page->build();
  // Only the pending mode gets its arrow.
  EXPECT_TRUE(page->tuto_arrow_tower->activeSelf());
  EXPECT_FALSE(page->tuto_arrow_search->activeSelf());
}

TEST_F(ModeHubTest, LinesWithoutRecordsShowTheIdleSearchAndTheFirstFloor) {
  Page_BattleRoad* page = hub();
  page->build();
  EXPECT_EQ(page->searchRecord->text(), "No search");
  EXPECT_FALSE(page->imgNewSearch->activeSelf());
  EXPECT_EQ(page->infiRecord->text(), "Floor 1");

  auto infinite = std::make_shared<PlayerInfinite>();
  infinite->last_seq = 0;
  // A stored record with last_seq 0 must read like no record at all; above 0 the number shows
  // unchanged.
  InfiniteData::playerInfiniteData = infinite;
  page->build();
  EXPECT_EQ(page->infiRecord->text(), "Floor 1") << "last_seq 0 shows 1";
  infinite->last_seq = 7;
  page->build();
  EXPECT_EQ(page->infiRecord->text(), "Floor 7");
}

TEST_F(ModeHubTest, ACompleteSlotAndACountdownAtZeroLightTheMark) {
  // Slot 1 is running with 600 s left and slot 2 is complete, so the page follows slot 2 by its
  // higher status.
  auto search = std::make_shared<PlayerSearchNew>();
  search->map1 = "1*1";
  search->map1_status = 1;
  search->map1_end_at = playertest::kNow + 600;
  search->map2 = "2*1";
  search->map2_status = 2;
  NewSearchData::set(search);
  Page_BattleRoad* page = hub();
  page->build();
  EXPECT_EQ(page->finalStatus, 2);
  EXPECT_EQ(page->finalIndex, 2);
  EXPECT_EQ(page->searchRecord->text(), "Search done");
  EXPECT_TRUE(page->imgNewSearch->activeSelf());

  // With slot 2 back at 0 the page follows slot 1, which is still running, so the mark goes out.
  search->map2_status = 0;
  page->build();
  ASSERT_EQ(page->finalIndex, 1);
  EXPECT_FALSE(page->imgNewSearch->activeSelf());
  // Ends the countdown by hand while map1_status is still 1: the mark has to light from the time
  // alone, before the stored status changes.
  NewSearchData::remainTimer(1)->count = 0;
  page->updateRemainTime();
  // Searched for rather than compared whole, so other text in the line does not matter.
  EXPECT_NE(page->searchRecord->text().find("00:00:00 left"), std::string::npos)
      << page->searchRecord->text();
  EXPECT_TRUE(page->imgNewSearch->activeSelf());
}

TEST_F(ModeHubTest, TheSeasonRewardMarkNeedsAnUnclaimedRewardWithAnId) {
  Page_BattleRoad* page = hub();
  auto prev = std::make_shared<PlayerWar>();
  prev->rank = 3;
  // A reward of 0 means unclaimed, but with reward_id 0 there is nothing to claim, so no mark
  // shows.
  prev->reward = 0;
  prev->reward_id = 0;
  WarData::player_war_prev = prev;
  page->updateBattleRank();
  EXPECT_FALSE(page->imgNewRank->activeSelf());
  // Unclaimed and with an id: the only one of the three states that lights the mark.
  prev->reward_id = 12;
  page->updateBattleRank();
  EXPECT_TRUE(page->imgNewRank->activeSelf());
  // Claimed now; the id stays 12, yet the mark must go.
  prev->reward = 1;
  page->updateBattleRank();
  EXPECT_FALSE(page->imgNewRank->activeSelf());
}

}  // namespace
