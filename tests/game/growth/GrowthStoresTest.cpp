// The stores' own rules without the request road: the lord buff sums, the
// research bonuses and seen marks, the gift marks and relation effect texts,
// and the buff countdowns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "growth/Buf.h"
#include "growth/GrowthModule.h"
#include "growth/LordData.h"
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/Log.h"

namespace {

// Fills the static growth stores directly with small rows and checks what they work out, what they
// write to the key-value store and how often they log. Master rows go in before the player's
// records are evaluated, since the sums join the two by id and level. The fixture gives each test
// an empty in-memory key-value store and collects the log lines, which lets a test tell a message
// written once from one written on each call.
std::shared_ptr<LordMainModel> mainRow(int id, std::string type, std::string value = "") {
  auto r = std::make_shared<LordMainModel>();
  r->lord_id = id;
  r->type = std::move(type);
  r->type_value = std::move(value);
  return r;
}

// The selected value takes the place of the ordinary one when the lord is selected; it is not
// added to it. With 3 and 9 a selected lord gives 9, not 12.
std::shared_ptr<LordLevelModel> levelRow(int id, int level, std::string stat, std::string ratio,
                                         float value, float selected = 0, std::string cost = "") {
  auto r = std::make_shared<LordLevelModel>();
  r->lord_id = id;
  r->lord_level = level;
  r->stat_type = std::move(stat);
  r->stat_ratio_type = std::move(ratio);
  r->stat_value = value;
  r->selected_stat_value = selected;
  r->level_up_cost = std::move(cost);
  return r;
}

// In these tests only open_state 2 adds to the buff sums; 0, 1 and 3 give nothing.
std::shared_ptr<PlayerLord> lord(int id, int level, int open, int selected = 0) {
  auto r = std::make_shared<PlayerLord>();
  r->lord_id = id;
  r->lord_level = level;
  r->open_state = open;
  r->selected = selected;
  return r;
}

ArmyModel army(int cardId, std::string type, std::string subType) {
  ArmyModel a;
  a.card_id = cardId;
  a.type = std::move(type);
  a.sub_type = std::move(subType);
  return a;
}

class GrowthStoresTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fresh store for each test lets checks such as the absence of gift_1 mean that nothing was
    // written in this test.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    ClientTime::reset();
    Log::setLogOutput(1);
    // The callback captures the fixture, so TearDown must clear it before the fixture is
    // destroyed.
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
  }
  void TearDown() override {
    GrowthModule::reset();
    PlayerData::reset();
    L::reset();
    Log::setLogOutput(0);
    Log::callback = nullptr;
    // Undoes the freeze of the countdown test, so that later tests do not run on a stopped clock.
    engine::Clock::reset();
  }
  // Counts lines, not occurrences: a line that holds the part twice still counts once.
  int linesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : logLines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> logLines;
};

// Each case sets the lord rows, the level rows and the player's lords anew, so nothing is left
// from the case before.
TEST_F(GrowthStoresTest, LordBuffSums) {
  const ArmyModel sword = army(1001, "sword", "one_hand");
  const ArmyModel bow = army(1002, "bow", "long_bow");
  using S = LordLevelStatType;
  using R = LordLevelStatRatioType;
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<LordMainModel>> mains;
    std::vector<std::shared_ptr<LordLevelModel>> levels;
    std::vector<std::shared_ptr<PlayerLord>> lords;
    const ArmyModel* model;
    // True asks for the player's own lords, false for the opponent's. The opponent's come from a
    // hook that this test leaves unset, hence 0 in the second case.
    bool isLeft;
    S stat;
    R ratio;
    float expected;
  };
  // Values of several lords add up, 0.05 + 0.03 = 0.08. An id list still matches 1002 when another
  // piece, x, is no number, and a lord at level 2 with a row only for level 1 adds nothing.
  const std::vector<Case> cases {
    { "type none covers every army",
      { mainRow(1, "none") },
      { levelRow(1, 1, "AtkUp", "ratio", 0.05f) },
      { lord(1, 1, 2) },
      &bow,
      true,
      S::AtkUp,
      R::ratio,
      0.05f },
    { "opponent side without its list",
      { mainRow(1, "none") },
      { levelRow(1, 1, "AtkUp", "ratio", 0.05f) },
      { lord(1, 1, 2) },
      &bow,
      false,
      S::AtkUp,
      R::ratio,
      0.0f },
    { "open_state 0, 1 and 3 add nothing",
      { mainRow(1, "none"), mainRow(2, "none"), mainRow(3, "none") },
      { levelRow(1, 1, "HpUp", "add", 5), levelRow(2, 1, "HpUp", "add", 5),
        levelRow(3, 1, "HpUp", "add", 5) },
      { lord(1, 1, 0), lord(2, 1, 1), lord(3, 1, 3) },
      &sword,
      true,
      S::HpUp,
      R::add,
      0.0f },
    { "two sword lords add up",
      { mainRow(1, "army_type", "sword"), mainRow(2, "army_type", "sword") },
      { levelRow(1, 1, "AtkUp", "ratio", 0.05f), levelRow(2, 1, "AtkUp", "ratio", 0.03f) },
      { lord(1, 1, 2), lord(2, 1, 2) },
      &sword,
      true,
      S::AtkUp,
      R::ratio,
      0.08f },
    { "the selected lord adds its selected value",
      { mainRow(1, "none") },
      { levelRow(1, 1, "DefUp", "add", 3, 9) },
      { lord(1, 1, 2, 1) },
      &sword,
      true,
      S::DefUp,
      R::add,
      9.0f },
    { "sword and All cover a bow",
      { mainRow(1, "army_type", "sword,All") },
      { levelRow(1, 1, "CritUp", "add", 2) },
      { lord(1, 1, 2) },
      &bow,
      true,
      S::CritUp,
      R::add,
      2.0f },
    { "a sub-type lord misses another sub type",
      { mainRow(1, "army_sub_type", "one_hand") },
      { levelRow(1, 1, "AtkUp", "add", 4) },
      { lord(1, 1, 2) },
      &bow,
      true,
      S::AtkUp,
      R::add,
      0.0f },
    { "an id list covers its card",
      { mainRow(1, "id_list", "7,1002,x") },
      { levelRow(1, 1, "AtkUp", "add", 4) },
      { lord(1, 1, 2) },
      &bow,
      true,
      S::AtkUp,
      R::add,
      4.0f },
    { "an open lord without its level row",
      { mainRow(1, "none") },
      { levelRow(1, 1, "AtkUp", "add", 4) },
      { lord(1, 2, 2) },
      &bow,
      true,
      S::AtkUp,
      R::add,
      0.0f },
  };
  for (const Case& c : cases) {
    LordData::setLordMainModels(c.mains);
    LordData::setLordLevelModels(c.levels);
    PlayerLordData::setData(c.lords);
    // The sums are gathered by stat and ratio kind for one army first and read afterwards; a pair
    // that no lord filled reads as 0.
    const LordBuffDict dict = LordData::getLordBuffDict(*c.model, c.isLeft);
    EXPECT_FLOAT_EQ(LordData::getLordBuff(dict, c.stat, c.ratio), c.expected) << c.name;
  }
}

TEST_F(GrowthStoresTest, LordNamesParseOncePerLoadAndOpponentsCount) {
  const ArmyModel sword = army(1001, "sword", "one_hand");
  const ArmyModel bow = army(1002, "bow", "long_bow");
  // The known name keeps working beside the unknown one, which is only logged.
  LordData::setLordMainModels({ mainRow(1, "army_type", "sword,Bogus") });
  LordData::setLordLevelModels({ levelRow(1, 1, "AtkUp", "ratio", 0.05f, 0.1f, "R0*10"),
                                 levelRow(1, 2, "AtkUp", "ratio", 0.06f, 0.1f, "R0*20"),
                                 levelRow(1, 3, "AtkUp", "ratio", 0.07f, 0.1f, "g0*5"),
                                 levelRow(1, 4, "AtkUp", "ratio", 0.08f, 0.1f, "") });
  // Only the first entry counts: it is open and selected, so it gives 0.1. The second is not at
  // open_state 2, and the third is open at level 9, for which there is no row.
  std::vector<std::shared_ptr<PlayerLord>> oppo { lord(1, 1, 2, 1), lord(1, 4, 1), lord(1, 9, 2) };
  // The hook hands out the address of a local list, so it may be called only while this test body
  // runs.
  LordData::hooks.oppoPlayerLordList = [&] { return &oppo; };
  // Three rounds for two armies make six evaluations, each over the same bad name and missing row,
  // so the counts of 1 below show that the messages are not repeated.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(LordData::getLordBuff(LordData::getLordBuffDict(sword, false),
                                          LordLevelStatType::AtkUp, LordLevelStatRatioType::ratio),
                    0.1f)
        << "the opponent's own selection counts";
    // The lord covers swords only, so for a bow the dictionary has no entries at all, not entries
    // of 0.
    EXPECT_TRUE(LordData::getLordBuffDict(bow, false).empty());
  }
  EXPECT_EQ(linesWith("Bogus"), 1);
  EXPECT_EQ(linesWith("open lord without its level row"), 1) << "told once per load";
  // Levels 1 to 3 cost 10 + 20 lord points; the silver cost is not counted.
  EXPECT_EQ(LordData::getTotalLordPointForLevelup(1, 4).amount, 30);
  // The cost stored at the target level is not part of the sum: level 1 holds a cost of 10, yet
  // going from 1 to 1 gives 0.
  EXPECT_EQ(LordData::getTotalLordPointForLevelup(1, 1).amount, 0);
  EXPECT_EQ(LordData::getTotalLordPointForLevelup(1, 4).type,
            std::optional<std::string>("LordPoint"));
  // Descriptions: the player's selection decides; a ratio shows times 100.
  L::dict = L::Dict { { "ID_B", "+$0%" },
                      { "ID_POPUP_LORD_BUFF_MSG_BUFF_DESC", "Lv$0 $1" },
                      { "ID_POPUP_LORD_BUFF_MSG_CURRENT_LEVEL", " (now)" } };
  // This is the stored row, so the text key set on it also reaches the full list read further
  // down.
  auto row = LordData::getLordLevelModel(1, 1);
  row->string_buff_desc = "ID_B";
  // The player holds no lord yet, so the ordinary value applies: 0.05 times 100 is 5. Once lord 1
  // is held and selected, 0.1 gives 10.
  EXPECT_EQ(row->getStringBuffDesc(), "+5%");
  PlayerLordData::setData({ lord(1, 1, 2, 1) });
  EXPECT_EQ(row->getStringBuffDesc(), "+10%");
  // Lord 2 has no level rows, so its list is empty.
  EXPECT_EQ(LordData::getAllBuffDesc(2, 1), "");
  const std::string all = LordData::getAllBuffDesc(1, 1);
  // Only the first line is compared, because just the level 1 row was given a text key. The colour
  // and the "now" mark belong to the player's current level.
  EXPECT_EQ(all.substr(0, all.find('\n')), "<color=#042985>Lv1 +10% (now)</color>");
}

// type is the tab the research stands on and reqLevel the player level that unlocks it.
std::shared_ptr<ResearchModel> research(int id, int level, std::string v1, std::string v2,
                                        float effect, int type = 1, int reqLevel = 1) {
  auto r = std::make_shared<ResearchModel>();
  r->id = id;
  r->level = level;
  r->value1 = std::move(v1);
  r->value2 = std::move(v2);
  r->effect = effect;
  r->type = type;
  r->req_level = reqLevel;
  return r;
}

std::shared_ptr<Research> held(int id, int level) {
  auto r = std::make_shared<Research>();
  r->research_id = id;
  r->level = level;
  return r;
}

TEST_F(GrowthStoresTest, ResearchBonusesAndSeenMarks) {
  GrowthModule::install();
  // Every research has a level 0 row without effect and a level 1 row that is its last, so level 1
  // has no next model.
  ResearchData::setModel(
      { research(1, 0, "skill", "fireballRatio", 0), research(1, 1, "skill", "fireballRatio", 0.1f),
        research(2, 0, "skill", "dollbombMax", 0), research(2, 1, "skill", "dollbombMax", 2),
        research(3, 0, "all", "atkRatio", 0, 2, 5), research(3, 1, "all", "atkRatio", 0.03f, 2, 5),
        research(4, 0, "sword", "atkRatio", 0, 2), research(4, 1, "sword", "atkRatio", 0.02f, 2) });
  int notices = 0;
  ResearchData::onResearchUpdater.add(engine::Delegate<void()>([&] { ++notices; }));
  ResearchData::setResearchList(
      std::vector { held(1, 1), held(2, 1), held(3, 1), held(4, 1), held(9, 0) }, true);
  // The whole list gives a single notice, not one for each of its five records.
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(ResearchData::getPlayerResearch(9), nullptr) << "a level-0 record leaves no entry";
  EXPECT_EQ(ResearchData::getResearchModel(1, 1)->getNextModel(), nullptr);

  SkillModel skill;
  // The image name decides whether the fireball bonus applies; the type "heal" does not stop it.
  skill.image = "fireball_big";
  skill.type = "heal";
  EXPECT_FLOAT_EQ(ResearchData::getRatioByResearch(skill), 0.1f);
  // The only doll bomb research raises a maximum by 2. That is a count, so it must not turn up as
  // a ratio.
  skill.image = "doll_bomb";
  EXPECT_FLOAT_EQ(ResearchData::getRatioByResearch(skill), 0.0f);

  const ArmyModel sword = army(1001, "sword", "one_hand");
  const ArmyModel bow = army(1002, "bow", "long_bow");
  // The sword takes the bonus for all armies and its own, 0.03 + 0.02; the bow takes only the
  // 0.03.
  EXPECT_FLOAT_EQ(sword.getResearchAtkRatioPlus(), 0.05f);
  EXPECT_FLOAT_EQ(bow.getResearchAtkRatioPlus(), 0.03f);
  ResearchData::setResearchOne(held(4, 0), true);
  EXPECT_FLOAT_EQ(sword.getResearchAtkRatioPlus(), 0.05f) << "level 0 is ignored";

  // Seen marks: never written without a player; tab 2 unlocks 4 at level 1
  // and 3 from level 5.
  ResearchData::addCheckedResearchId(2);
  EXPECT_FALSE(engine::KeyValueStore::current().hasKey("checkResearchKey"));
  // Without a player there is no level to compare with, so nothing counts as newly open.
  EXPECT_FALSE(ResearchData::canOpenResearch(-1));
  auto player = std::make_shared<Player>();
  player->level = 1;
  PlayerData::set(player, true);
  // The stored text starts with a piece that is no number. It is dropped on reading, so the next
  // write gives "1,4" and not "x,1,4".
  engine::KeyValueStore::current().setString("checkResearchKey", "x,1");
  EXPECT_TRUE(ResearchData::canOpenResearch(2));
  ResearchData::addCheckedResearchId(2);
  EXPECT_EQ(engine::KeyValueStore::current().getString("checkResearchKey"), "1,4");
  EXPECT_FALSE(ResearchData::canOpenResearch(2));
  // The store holds this same player object, so raising the level here is enough for research 3 to
  // count as open and unseen.
  player->level = 5;
  EXPECT_TRUE(ResearchData::canOpenResearch(2));
  ResearchData::addCheckedResearchId(2);
  // Ids are kept in the order they were marked, not sorted.
  EXPECT_EQ(ResearchData::getCheckedResearchId(), (std::vector<std::int32_t> { 1, 4, 3 }));
}

std::shared_ptr<Gift> gift(int id, int count) {
  auto g = std::make_shared<Gift>();
  g->gift_id = id;
  g->count = count;
  return g;
}

// req lists the gifts a level asks for as gift id, star and count, separated by commas: "2*1" is
// one of gift 2.
std::shared_ptr<RelationModel> step(int level, int atk, int def, int hp, std::string req = "") {
  auto r = std::make_shared<RelationModel>();
  r->type = "sword";
  r->level = level;
  r->inc_atk = atk;
  r->inc_def = def;
  r->inc_hp = hp;
  r->req_data = std::move(req);
  return r;
}

TEST_F(GrowthStoresTest, GiftMarksAndRelationTexts) {
  RelationData::setGiftList({ gift(1, 9) }, true);
  EXPECT_FALSE(engine::KeyValueStore::current().hasKey("gift_1")) << "a first load writes none";
  RelationData::setGiftList({ gift(2, 3) }, false);
  RelationData::setGiftOne(gift(2, 5), false);
  // The mark holds the rise and not the count: 5 after 3 stores 2.
  EXPECT_EQ(engine::KeyValueStore::current().getInt("gift_2"), 2);
  RelationData::setGiftOne(gift(2, 4), false);
  EXPECT_EQ(engine::KeyValueStore::current().getInt("gift_2"), 2) << "a lower count keeps it";
  RelationData::setGiftOne(gift(3, 0), false);
  // A gift that arrives with a count of 0 is not new.
  EXPECT_FALSE(RelationData::getGiftNew(3));

  auto g1 = std::make_shared<GiftModel>();
  g1->id = 2;
  g1->group_id = 1;
  g1->name = "ID_GIFT";
  // The same model is given twice in each list and the list is loaded twice, yet both the list and
  // the group must hold it once.
  for (int load = 0; load < 2; ++load) RelationData::setGiftModel({ g1, g1 });
  EXPECT_EQ(RelationData::giftModelList.size(), 1u);
  EXPECT_EQ(RelationData::getGiftListByGroupId(1).size(), 1u);
  // The group counts as new because gift 2, which belongs to it, still has its mark.
  EXPECT_TRUE(RelationData::getGiftNewGroup(1));
  RelationData::deleteGiftNewGroup(1);
  EXPECT_FALSE(RelationData::getGiftNewGroup(1));
  // No dictionary is set yet, so the name key itself is returned.
  EXPECT_EQ(g1->GetName(), "ID_GIFT");

  L::dict = L::Dict { { "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_ATK", "ATK" },
                      { "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_DEF", "DEF" },
                      { "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_HP", "HP" } };
  RelationData::setRelationModel(
      { step(1, 5, 0, 7, "2*1,bad,9*2"), step(2, 0, 0, 0), step(3, 0, 4, 6) });
  // Run twice as on a second login. The requirements are parsed again, which logs the bad piece a
  // second time, but the list must not grow.
  for (int login = 0; login < 2; ++login) RelationData::procRelation();
  auto first = RelationData::getRelationModel("sword", 1);
  // Each level has two lines for three stats. Defence is 0 here and left out, so attack and health
  // fill them.
  EXPECT_EQ(first->effectStr1, std::optional<std::string>("ATK<color=#b61717>+5</color>"));
  EXPECT_EQ(first->effectStr2, std::optional<std::string>("HP<color=#b61717>+7</color>"));
  // The next texts hold the same figures without the colour.
  EXPECT_EQ(first->effectNextStr1, std::optional<std::string>("ATK+5"));
  EXPECT_EQ(first->effectNextStr2, std::optional<std::string>("HP+7"));
  ASSERT_EQ(first->reqGiftList->size(), 2u) << "the bad piece is skipped, a second login adds none";
  EXPECT_EQ((*first->reqGiftList)[0], g1);
  // Gift 9 has no model. Its place in the list is kept as null, so its count of 2 can still be
  // found by id.
  EXPECT_EQ((*first->reqGiftList)[1], nullptr);
  EXPECT_EQ(first->getReqCount(9), 2);
  EXPECT_EQ(linesWith("\"bad\""), 2);
  auto empty = RelationData::getRelationModel("sword", 2);
  // With all three stats at 0 the lines fall back to defence and health with +0, and there is no
  // next text.
  EXPECT_EQ(empty->effectStr1, std::optional<std::string>("DEF<color=#b61717>+0</color>"));
  EXPECT_EQ(empty->effectStr2, std::optional<std::string>("HP<color=#b61717>+0</color>"));
  EXPECT_FALSE(empty->effectNextStr1.has_value());
}

TEST_F(GrowthStoresTest, BuffCountdowns) {
  const engine::Clock::TimePoint now = engine::Clock::fromUnixSeconds(1'700'000'000);
  // The clock is frozen before any buff is stored, so the time left is an exact number: an end 30
  // seconds later counts 30.
  engine::Clock::freeze(now);
  auto bufModel = std::make_shared<BufModel>();
  bufModel->id = 1;
  bufModel->type = 1;
  bufModel->value = 0.1f;
  auto bufModel2 = std::make_shared<BufModel>(*bufModel);
  // Both models have type 1 and the value 0.1, so the total for type 1 shows how many of the buffs
  // count.
  bufModel2->id = 2;
  PlayerData::setModel<BufModel>({ bufModel, bufModel2 });
  // end is in Unix seconds, and 0 means that the buff has no end.
  auto make = [](int id, std::int64_t end) {
    auto b = std::make_shared<Buf>();
    b->buf_id = id;
    b->end_at = end;
    return b;
  };
  auto past = make(1, 1'700'000'000 - 5);
  auto endless = make(2, 0);
  PlayerData::setBufList<Buf>({ past, endless }, true);
  EXPECT_FALSE(past->timer.is_tick) << "a past end never ticks";
  EXPECT_FALSE(endless->timer.is_tick) << "no countdown without an end";
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.1f) << "only the endless one counts";

  auto a = make(1, 1'700'000'030);
  auto b = make(2, 1'700'000'030);
  PlayerData::setBufList<Buf>({ a, b }, true);
  // The new list replaces the old one, and the replaced buff must not start ticking.
  EXPECT_FALSE(past->timer.is_tick);
  EXPECT_EQ(a->timer.count, 30);
  EXPECT_TRUE(b->timer.is_tick);
  // Both buffs are running now: 0.1 + 0.1.
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.2f);
  PlayerData::bufClear();
  // The test still holds the buff, so its timer can only have been stopped by the store letting it
  // go.
  EXPECT_FALSE(a->timer.is_tick) << "a buff leaving the store stops";
}

}  // namespace
