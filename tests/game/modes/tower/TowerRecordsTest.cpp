// The tower records as the answers and the "tower" table deliver them: the
// leaders by rank, the buff lines, the NPC offer (each place its own row and
// value), the boss puzzle digits, the first-clear rewards and the floor's
// enemy list, with the malformed values each of them meets.

#include <string>
#include <vector>

#include "modes/tower/PlayerTower.h"
#include "modes/tower/PlayerTowerBoss.h"
#include "modes/tower/TowerEnhanceNum.h"
#include "modes/tower/TowerInfoModel.h"
#include "modes/tower/TowerLogic.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::ModesTest;

std::shared_ptr<TowerNpcModel> npc(int id, const std::string& desc, int type = 2) {
  auto row = std::make_shared<TowerNpcModel>();
  row->id = id;
  row->name = "npc" + std::to_string(id);
  row->desc = desc;
  row->type = type;
  return row;
}

std::string rankItem(int rank, const std::string& name) {
  return "<rank_item><rank>" + std::to_string(rank) + "</rank><name>" + name +
         "</name></rank_item>";
}

class TowerRecordsTest : public ModesTest {};

TEST_F(TowerRecordsTest, LeadersAreKeptByRankTheLaterRowWinning) {
  auto tower = decode<PlayerTower>(
      "<player_tower><status>2</status><cur_seq>4</cur_seq><init_at>1700003600</init_at>"
      "<buf3_value>0.25</buf3_value><last_enhance>2</last_enhance><rank_item_list>" +
      rankItem(2, "second") + rankItem(1, "first") + rankItem(2, "later") +
      "</rank_item_list></player_tower>");
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->status, 2);
  EXPECT_EQ(tower->cur_seq, 4);
  EXPECT_EQ(tower->init_at, 1700003600);
  EXPECT_FLOAT_EQ(tower->buf3_value, 0.25f);
  EXPECT_EQ(tower->last_enhance, 2);
  ASSERT_EQ(tower->listRankItemDict.size(), 2u);
  EXPECT_EQ(tower->getItemOne(2)->name, "later");
  std::vector<int> ranks;
  for (const auto& item : tower->getItemList()) ranks.push_back(item->rank);
  EXPECT_EQ(ranks, (std::vector<int> { 1, 2 }));
  EXPECT_EQ(tower->getItemOne(5), nullptr);
  EXPECT_EQ(tower->getRankName(5), "");

  for (const char* body : { "<player_tower><cur_seq>1</cur_seq></player_tower>",
                            "<player_tower><rank_item_list/></player_tower>" }) {
    auto bare = decode<PlayerTower>(body);
    ASSERT_NE(bare, nullptr) << body;
    EXPECT_TRUE(bare->listRankItemDict.empty()) << body;
  }
}

TEST_F(TowerRecordsTest, LeaderNamesCannotRestyleTheLine) {
  auto tower =
      decode<PlayerTower>("<player_tower><rank_item_list>" + rankItem(1, "&lt;color=red&gt;Boss") +
                          "</rank_item_list></player_tower>");
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->getItemOne(1)->name, "<color=red>Boss") << "the record keeps what was sent";
  EXPECT_EQ(tower->getRankName(1), "<\u200Bcolor=red>Boss");
}

TEST_F(TowerRecordsTest, BuffLinesOnePerPositiveValueInPerCentCutTowardZero) {
  TowerLogic::initTowerNpcModel(
      { npc(2, "attack +$0%"), npc(3, "speed $0 / $0"), npc(5, "hp +$0%"), npc(7, "gold $0") });
  PlayerTower tower;
  tower.makeBufStr();
  ASSERT_TRUE(tower.bufList.has_value());
  EXPECT_TRUE(tower.bufList->empty());
  EXPECT_FALSE(tower.getBufListToQueue().has_value()) << "all values 0: no lines";

  tower.buf1_value = 0.25f;
  tower.buf2_value = 0.057f;
  tower.buf3_value = -1;
  tower.buf4_value = 0.29f;
  tower.buf5_value = 0.1f;
  tower.buf6_value = 1.5f;
  tower.makeBufStr();
  // Buff 5 (NPC 6) has no row: its line is empty rather than missing.
  EXPECT_EQ(*tower.bufList,
            (std::vector<std::string> { "attack +25%", "speed 5 / 5", "hp +29%", "", "gold 150" }));
  auto queue = tower.getBufListToQueue();
  ASSERT_TRUE(queue.has_value());
  EXPECT_EQ(queue->front(), "attack +25%");
  EXPECT_EQ(queue->size(), 5u);
  EXPECT_TRUE(logged("no NPC row 6"));
}

TEST_F(TowerRecordsTest, EachOfferPlaceKeepsItsOwnRowAndValue) {
  TowerLogic::initTowerNpcModel({ npc(3, "a"), npc(5, "b", 1) });
  PlayerTower tower;
  tower.select_npc = "3*0.05,5*12,3*0.2";
  tower.makeSelectNpc();
  ASSERT_EQ(tower.towerSelectDic.size(), 3u);
  EXPECT_EQ(tower.towerSelectDic[1]->id, 3);
  EXPECT_FLOAT_EQ(tower.towerSelectDic[1]->tempValue, 0.05f);
  EXPECT_EQ(tower.towerSelectDic[2]->id, 5);
  EXPECT_FLOAT_EQ(tower.towerSelectDic[2]->tempValue, 12.0f);
  EXPECT_FLOAT_EQ(tower.towerSelectDic[3]->tempValue, 0.2f);
  EXPECT_FLOAT_EQ(tower.towerSelectDic[1]->tempValue, 0.05f) << "the same NPC twice keeps both";
  EXPECT_FLOAT_EQ(TowerLogic::getTowerNpcModel(3)->tempValue, 0) << "the table row is untouched";

  tower.select_npc.clear();
  tower.makeSelectNpc();
  EXPECT_TRUE(tower.towerSelectDic.empty());
}

TEST_F(TowerRecordsTest, OfferPiecesWithoutRowOrNumberLeaveTheirPlaceEmpty) {
  TowerLogic::initTowerNpcModel({ npc(3, "a"), npc(5, "b") });
  PlayerTower tower;
  tower.select_npc = "9*0.1,x*0.2,5,3*abc,5*0.3,,";
  tower.makeSelectNpc();
  ASSERT_EQ(tower.towerSelectDic.size(), 1u);
  EXPECT_EQ(tower.towerSelectDic.count(5), 1u) << "the good piece keeps its place";
  EXPECT_FLOAT_EQ(tower.towerSelectDic[5]->tempValue, 0.3f);
  EXPECT_TRUE(logged("\"9*0.1\" skipped: no NPC row"));
  EXPECT_TRUE(logged("\"x*0.2\" skipped: no NPC id"));
  EXPECT_TRUE(logged("\"3*abc\" skipped: no value"));
}

TEST_F(TowerRecordsTest, PuzzleDigitsCountReadAndWrite) {
  auto boss = decode<PlayerTowerBoss>(
      "<player_tower_boss><tower_boss_id>2</tower_boss_id><puzzle_data>1010</puzzle_data>"
      "<floor>5</floor><rewarded>1</rewarded></player_tower_boss>");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->getPuzzleCount(true), 0);
  EXPECT_EQ(boss->getPuzzleCount(false), 2);
  boss->setPuzzle(3, 1);
  EXPECT_EQ(boss->puzzle_data, "1011");
  EXPECT_EQ(boss->getPuzzle(2), 1);
  boss->resetPuzzle();
  EXPECT_EQ(boss->puzzle_data, "00000000");
  EXPECT_EQ(boss->getPuzzleCount(false), 0);
}

TEST_F(TowerRecordsTest, PuzzlePlacesOutOfRangeOrNotDigitsReadZeroAndChangeNothing) {
  PlayerTowerBoss boss;
  boss.puzzle_data = "1x2";
  struct Case {
    int index;
    int expected;
  };
  for (const Case c : { Case { -1, 0 }, Case { 0, 1 }, Case { 1, 0 }, Case { 2, 2 }, Case { 3, 0 },
                        Case { 99, 0 } })
    EXPECT_EQ(boss.getPuzzle(c.index), c.expected) << c.index;
  EXPECT_EQ(boss.getPuzzleCount(false), 2) << "a character that is no digit is no piece";

  for (const auto& [index, value] :
       std::vector<std::pair<int, int>> { { 3, 1 }, { -1, 1 }, { 0, 10 }, { 0, -1 } }) {
    boss.setPuzzle(index, value);
    EXPECT_EQ(boss.puzzle_data, "1x2") << index << " = " << value;
  }
  EXPECT_TRUE(logged("left out of"));
  boss.setPuzzle(0, 0);
  EXPECT_EQ(boss.puzzle_data, "002");
}

TEST_F(TowerRecordsTest, FirstRewardsSkipAndLogWhatDoesNotRead) {
  TowerEnhanceNum level;
  level.id = 3;
  EXPECT_FALSE(level.GetFirstRewards().has_value());
  EXPECT_FALSE(level.GetFirstRewardOne().has_value());

  level.first_reward_code = "s0*500";
  ASSERT_EQ(level.GetFirstRewards()->size(), 1u);
  EXPECT_EQ(level.GetFirstRewardOne()->amount, 500);

  level.first_reward_code = "s0*500 *3 s0*x Q c101*1";
  const auto rewards = level.GetFirstRewards();
  ASSERT_TRUE(rewards.has_value());
  ASSERT_EQ(rewards->size(), 2u);
  EXPECT_EQ(rewards->at(0).type, "Silver");
  EXPECT_EQ(rewards->at(1).type, "Card");
  EXPECT_EQ(rewards->at(1).id, 101);
  EXPECT_TRUE(logged("reward code \"*3\" skipped"));
  EXPECT_TRUE(logged("reward code \"s0*x\" skipped"));
  EXPECT_TRUE(logged("reward code \"Q\" skipped"));

  level.first_reward_code = "Q1*1";
  ASSERT_TRUE(level.GetFirstRewards().has_value());
  EXPECT_TRUE(level.GetFirstRewards()->empty());
  EXPECT_FALSE(level.GetFirstRewardOne().has_value()) << "nothing readable: none, no crash";
}

TEST_F(TowerRecordsTest, EnemyListSkipsCardZeroShortAndNonNumericEntries) {
  struct Case {
    const char* monster;
    std::vector<int> cardIds;
  };
  const Case cases[] = {
    { "101*3*2 0*1*1 102*4*5", { 101, 102 } },
    { "", {} },
    { "101*3*2 ||", {} },
    { "||", {} },
    { "101*3 102*1*1", { 102 } },
    { "x*1*1 103*a*1 104*2*2", { 104 } },
    { "105*1*1  106*1*1", { 105, 106 } },
  };
  for (const Case& c : cases) {
    TowerInfoModel floor;
    floor.monster = c.monster;
    floor.monsterList = { TowerInfoModel::MonsterInfo(1, 1, 1) };
    floor.procMonster();
    std::vector<int> ids;
    for (const auto& m : floor.monsterList) ids.push_back(m.cardId);
    EXPECT_EQ(ids, c.cardIds) << c.monster;
  }
  TowerInfoModel floor;
  floor.monster = "101*3*2";
  floor.procMonster();
  ASSERT_EQ(floor.monsterList.size(), 1u);
  EXPECT_EQ(floor.monsterList[0].level, 3);
  EXPECT_EQ(floor.monsterList[0].count, 2);
  EXPECT_EQ(floor.monsterList[0].model, nullptr) << "no card table: no model";
}

}  // namespace
