// The equipment records and store on small fixtures: the level table, the
// filtered lists, consumption, the parsed texts and the seen marks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "equipment/EquipData.h"
#include "equipment/EquipHooks.h"
#include "equipment/EquipModule.h"
#include "rewards/RewardItem.h"

namespace {

// Every model starts at grade 1 and rarity 11, so it shares the enhance rows keyed by that pair
// until a test changes one of the two.
std::shared_ptr<EquipModel> model(int id, std::string type, std::string mainType = "equip",
                                  std::string useType = "1111111") {
  auto m = std::make_shared<EquipModel>();
  m->id = id;
  m->type = std::move(type);
  m->main_type = std::move(mainType);
  m->use_type = std::move(useType);
  m->grade = 1;
  m->rarity = 11;
  return m;
}

// The factor grows by a half for each level: 1.0 at level 1, 1.5 at level 2, 2.0 at level 3.
std::shared_ptr<EnhanceModel> row(int grade, int rarity, int level, int nextExp) {
  auto r = std::make_shared<EnhanceModel>();
  r->grade = grade;
  r->rarity = rarity;
  r->enhance = level;
  r->next_exp = nextExp;
  r->add_value = 1.0f + 0.5f * static_cast<float>(level - 1);
  return r;
}

// The defaults describe a free piece: card 0 means that nobody wears it, and it stands at level 1
// with a count of 1.
std::shared_ptr<Equip> piece(int id, int equipId, int cardId = 0, int enhance = 1, int exp = 0,
                             int count = 1) {
  auto e = std::make_shared<Equip>();
  e->id = id;
  e->equip_id = equipId;
  e->card_id = cardId;
  e->enhance = enhance;
  e->exp = exp;
  e->count = count;
  return e;
}

// The order of the list is kept, so a comparison against these ids checks sorting as well as
// membership.
std::vector<int> ids(const std::vector<std::shared_ptr<Equip>>& list) {
  std::vector<int> out;
  for (const auto& e : list) out.push_back(e->id);
  return out;
}

class EquipStoreTest : public ::testing::Test {
protected:
  // EquipData keeps its records in static members, so they are cleared before each test. The
  // in-memory store gives each test its own empty set of saved texts.
  void SetUp() override {
    EquipModule::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  }
  void TearDown() override { EquipModule::reset(); }
};

TEST_F(EquipStoreTest, EnhanceTableGivesLevelsAndSpans) {
  EquipData::setModel({ model(1, "weapon"), model(2, "weapon") });
  EquipData::getEquipModel(2)->rarity = 12;  // no rows
  EquipData::setEnhanceModel(
      { row(1, 11, 1, 100), row(1, 11, 2, 300), row(1, 11, 3, -1), row(1, 13, 2, 50) });
  struct ByExp {
    int exp, level;
  };
  // next_exp is a running total at which a level ends: 99 is still level 1 and 100 is already
  // level 2. The row with -1 is the last, so 1000 stays at level 3.
  for (const ByExp c :
       { ByExp { 0, 1 }, { 99, 1 }, { 100, 2 }, { 299, 2 }, { 300, 3 }, { 1000, 3 } })
    EXPECT_EQ(EquipData::getEnhancebyExp(1, 11, c.exp), c.level) << c.exp;
  // 300 comes from the level 2 row, the last one with a real threshold; the -1 of level 3 is not
  // returned.
  EXPECT_EQ(EquipData::getEnhanceLastExp(1, 11), 300);
  EXPECT_EQ(EquipData::getEnhancebyExp(1, 12, 10), 0) << "no rows";
  EXPECT_EQ(EquipData::getEnhancebyExp(1, 13, 10), 0) << "rows not from level 1";
  EXPECT_EQ(EquipData::getEnhanceLastExp(9, 9), 0);

  struct Span {
    int enhance, exp, real, next;
    bool max;
  };
  // The real values are counted from the start of the level. At level 2 with 150, the 100 of level
  // 1 comes off: 50 gained of a span of 300 - 100 = 200. The top level has no span and gives -1.
  for (const Span c :
       { Span { 1, 40, 40, 100, false }, { 2, 150, 50, 200, false }, { 3, 320, 20, -1, true } }) {
    const auto e = piece(1, 1, 0, c.enhance, c.exp);
    EXPECT_EQ(e->getRealExp(), c.real) << c.enhance;
    EXPECT_EQ(e->getRealNextExp(), c.next) << c.enhance;
    EXPECT_EQ(e->isMaxEnhance(), c.max) << c.enhance;
  }
  EXPECT_EQ(piece(2, 2, 0, 1, 5)->getRealNextExp(), -1) << "a missing row";
  EXPECT_EQ(piece(3, 77, 0, 1, 5)->getRealNextExp(), -1) << "a missing model";

  // Level 2 has the factor 1.5, so a base value of 10 gives 15. setAddValue() has to run after the
  // base value is set, since it stores the product in the record.
  auto e = piece(4, 1, 0, 2);
  EquipData::getEquipModel(1)->base_value = 10;
  e->setAddValue();
  EXPECT_FLOAT_EQ(e->add_value, 15.0f);
}

TEST_F(EquipStoreTest, ListsFilterWornFreeAndFodder) {
  // Model 3 is fodder that still has the type "weapon", and model 4 is a weapon a sword cannot
  // use. Piece 15 points to a model that does not exist.
  EquipData::setModel({ model(1, "weapon", "equip", "1010000"), model(2, "armor"),
                        model(3, "weapon", "equipExpUp", "0000000"),
                        model(4, "weapon", "equip", "0001000") });
  EquipData::setEquipList({ piece(10, 1, 1001), piece(11, 1), piece(12, 2, 2002), piece(13, 3),
                            piece(14, 4), piece(15, 99) },
                          true);
  // Fodder 13 has the type "weapon" too, yet this filter leaves it out; the fodder filter below
  // goes by main_type instead.
  EXPECT_EQ(ids(EquipData::getEquipList(std::string("weapon"))), (std::vector<int> { 10, 11, 14 }));
  EXPECT_EQ(ids(EquipData::getEquipList(std::string("equipExpUp"))), std::vector<int> { 13 });
  EXPECT_EQ(ids(EquipData::getEquipList(std::string("all"))),
            (std::vector<int> { 10, 11, 12, 13, 14 }))
      << "worn included, the piece without a model left out";
  // This overload lists what can be fed to piece 11, so fodder 13 is in, while the worn 10 is out.
  EXPECT_EQ(ids(EquipData::getEquipList(11, "weapon")), (std::vector<int> { 13, 14 }))
      << "never a worn piece, nor the selected one";
  // Card 1001 sees its own worn piece 10 besides the free 11. For card 5 below, piece 10 is worn
  // by somebody else and drops out. Piece 14 fails on the weapon kind.
  EXPECT_EQ(ids(EquipData::getEquipList("weapon", "sword", 1001)), (std::vector<int> { 10, 11 }));
  EXPECT_EQ(ids(EquipData::getEquipList("weapon", "sword", 5)), std::vector<int> { 11 });
  // No slot type is given here, so the armor worn by card 2002 is listed beside the free weapon.
  EXPECT_EQ(ids(EquipData::getEquipListByUseType("sword", 2002)), (std::vector<int> { 11, 12 }));
  EXPECT_EQ(EquipData::getEquipListAll(), 5);
  // The two counters are read after this call, which brings them up to date with the held records.
  EquipData::updateEquipChange();
  EXPECT_EQ(EquipData::curWeaponCount, 4);
  EXPECT_EQ(EquipData::curArmorCount, 1);
}

TEST_F(EquipStoreTest, SetAndDeleteKeepOrReplaceRecords) {
  EquipData::setModel({ model(1, "weapon") });
  // An id of 0 is not stored, so the dictionary holds one record after both calls.
  EquipData::setEquipOne(piece(0, 1));
  EquipData::setEquipOne(piece(5, 1, 0, 1, 0, 4));
  EXPECT_EQ(EquipData::equipDict.size(), 1u);
  EXPECT_EQ(EquipData::getEquip(5)->is_new, 10);
  EquipData::setEquipOne(piece(5, 1, 0, 2));
  EXPECT_EQ(EquipData::getEquip(5)->is_new, 0) << "a replaced id is not new";

  // The count in the record passed to delOne() is what remains, not what to take away: the held
  // count was 1 and becomes 2.
  EquipData::delOne(piece(5, 1, 0, 1, 0, 2));
  ASSERT_NE(EquipData::getEquip(5), nullptr);
  EXPECT_EQ(EquipData::getEquip(5)->count, 2);
  EquipData::delOne(piece(6, 1, 0, 1, 0, 1));
  EXPECT_EQ(EquipData::equipDict.size(), 1u) << "an id not held";
  // A remaining count of 1 removes the record just as 0 does, so the piece is put back at the
  // start of each pass.
  for (int count : { 1, 0 }) {
    EquipData::setEquipOne(piece(5, 1));
    EquipData::delOne(piece(5, 1, 0, 1, 0, count));
    EXPECT_EQ(EquipData::getEquip(5), nullptr) << count;
  }
}

TEST_F(EquipStoreTest, ModelTextsParse) {
  struct Usage {
    const char* digits;
    std::vector<std::string> usable;
    std::vector<std::string> missing;
  };
  // Each position of the text stands for one weapon kind. A text shorter than seven leaves the
  // later kinds unusable, and a character that is no digit spoils its own position alone.
  const Usage cases[] = {
    { "1010000", { "sword", "spear" }, { "horse", "bow", "shield", "magic", "car" } },
    { "0000000", {}, { "sword", "spear", "car" } },
    { "101", { "sword", "spear" }, { "bow", "car" } },
    { "1x1", { "sword", "spear" }, { "horse" } },
  };
  for (const Usage& c : cases) {
    auto m = model(1, "weapon", "equip", c.digits);
    // chkUseType() reads the dictionary that this call fills from use_type, so the order matters.
    m->procUseType();
    for (const auto& a : c.usable) EXPECT_TRUE(m->chkUseType(a)) << c.digits << " " << a;
    for (const auto& a : c.missing) EXPECT_FALSE(m->chkUseType(a)) << c.digits << " " << a;
  }
  auto odd = model(1, "weapon", "equip", "1x1");
  odd->procUseType();
  // The unreadable position is kept as -1, while a position past the end of the text has no entry
  // and get() returns null.
  EXPECT_EQ(*odd->useTypeDict.get("horse"), -1);
  EXPECT_EQ(odd->useTypeDict.get("bow"), nullptr);

  auto m = model(1, "weapon");
  // A space separates items and a plus joins parts of one item. Parts with the same id are added
  // up, 2 + 3 = 5, and the "%50" does not change the amount.
  m->decomposition = "i1*2%50+i1*3 i2*1";
  m->procDecompoItem();
  ASSERT_EQ(m->decompositionItem.size(), 2u);
  EXPECT_EQ(m->decompositionItem[0]->getRewardString(), "i1*5");
  EXPECT_EQ(m->decompositionItem[1]->getRewardString(), "i2*1");

  const auto empty = m->GetGradeupMaterials();
  ASSERT_EQ(empty.size(), 1u) << "an empty list gives one empty item";
  EXPECT_FALSE(empty[0]->type.has_value());
  // The entry that fails to parse keeps its place in the list, so the size still matches the
  // number of texts.
  m->upgrade_item = "i1*3 i1*x";
  const auto bad = m->GetGradeupMaterials();
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0]->amount, 3);
  EXPECT_FALSE(bad[1]->type.has_value()) << "a text that does not parse gives the empty item";
}

TEST_F(EquipStoreTest, SeenMarksLoadOnceAndSaveTheirText) {
  // The text must be stored before the list is set, because setting the list loads the marks. The
  // "x" between the ids is skipped.
  engine::KeyValueStore::current().setString("chkEquipNew", "12_x_15");
  EquipData::setModel({ model(1, "weapon") });
  EquipData::setEquipList({ piece(12, 1), piece(15, 1) }, true);
  EXPECT_EQ(EquipData::checkedEquipIdList, (std::vector<int> { 12, 15 }));
  EXPECT_FALSE(EquipData::existNewEquip());
  EquipData::setEquipOne(piece(20, 1));
  EXPECT_TRUE(EquipData::existNewEquip());
  // Marking the same piece twice adds its id once, as the saved text shows.
  EquipData::checkedOwnEquip(*EquipData::getEquip(20));
  EquipData::checkedOwnEquip(*EquipData::getEquip(20));
  EquipData::saveCheckedEquipIdList();
  EXPECT_EQ(engine::KeyValueStore::current().getString("chkEquipNew"), "12_15_20");

  // A second login in the same process reads the stored text again.
  EquipData::setEquipList({ piece(12, 1) }, true);
  // Ids 15 and 20 are no longer in the list but stay in the saved text, and loading again does not
  // double the marks.
  EquipData::saveCheckedEquipIdList();
  EXPECT_EQ(engine::KeyValueStore::current().getString("chkEquipNew"), "12_15_20");
}

TEST_F(EquipStoreTest, FodderRewardTakesThePendingMailAmount) {
  EquipData::setModel({ model(1, "weapon"), model(2, "weapon", "equipExpUp") });
  std::string pending = "E2*7";
  // Both hooks hold the local text by reference, so they may be called only while this test runs.
  EquipHooks::get().getTempMailReward = [&] { return pending; };
  EquipHooks::get().setTempMailReward = [&](const std::string& t) { pending = t; };
  // Model 2 is fodder, so the 7 of the pending text becomes the amount, and reading it uses the
  // text up.
  EXPECT_EQ(piece(1, 2, 0, 1)->getRewardItem()->amount, 7);
  EXPECT_EQ(pending, "");
  EXPECT_EQ(piece(1, 2, 0, 1)->getRewardItem()->amount, 1) << "nothing pending: the level";
  pending = "E1*9";
  EXPECT_EQ(piece(1, 1, 0, 3)->getRewardItem()->amount, 3) << "a piece keeps its level";
  EXPECT_EQ(pending, "") << "and clears the text";
}

TEST_F(EquipStoreTest, SmithMaterialLevelsStopAtAGap) {
  auto level = [](int l, std::string able) {
    auto r = std::make_shared<SmithLevelModel>();
    r->smith_id = 1;
    r->level = l;
    r->able_material = std::move(able);
    return r;
  };
  // Each material maps to the first level that lists it, so material 1 stays at 1 although level 2
  // names it again. Level 3 is missing, so the walk ends there and material 3 of level 4 is not
  // reached.
  EquipData::setSmithLevelModel({ level(1, "i1*1"), level(2, "i1*1 i2*1"), level(4, "i3*1") });
  const auto* first = EquipData::getSmithNextMaterial(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first->get(1), 1);
  EXPECT_EQ(*first->get(2), 2);
  EXPECT_EQ(first->get(3), nullptr);
}

}  // namespace
