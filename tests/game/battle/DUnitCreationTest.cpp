// Units made from army rows and battle cards: grade by side and PvP card,
// the traits attached at creation, the mirrored right side, the wave a
// script card carries and where units live.

#include <cstdlib>

#include "LaneFixture.h"
#include "battle/scene/DefenceCard.h"
#include "battle/skills/DTrait.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "cards/TraitModel.h"
#include "engine/core/SlabPool.h"
#include "equipment/Equip.h"

namespace {

using namespace lanetest;

constexpr int kArmy = 7;

class DUnitCreationTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    auto card = std::make_shared<CardModel>();
    card->id = kArmy;
    card->type = "army";
    card->grade = 2;
    CardData::setModel({ card });
    std::vector<std::shared_ptr<TraitModel>> traits;
    for (int id = 1; id <= 12; ++id) {
      auto t = std::make_shared<TraitModel>();
      t->id = id;
      t->check = id == 2 ? "TimeCheck" : "OnAtk";
      t->cond_value = 4;
      traits.push_back(t);
    }
    CardData::setTraitModel(traits);
    std::vector<std::shared_ptr<GradeModel>> grades;
    for (int g = 1; g <= 6; ++g) {
      auto row = std::make_shared<GradeModel>();
      row->type = "army";
      row->grade = g;
      row->trait_slot = g / 2;  // grade 4: two slots, grade 6: three
      grades.push_back(row);
    }
    CardData::setCardMaxModel(grades);
    army = std::make_shared<ArmyModel>();
    army->card_id = kArmy;
    army->type = "sword";
    army->base_hp = 100;
    army->base_atk = 10;
    army->speed = 20;
    army->range = 3;
    army->trait = 1;
    army->trait2 = 2;
    army->trait3 = 3;
    army->trait4 = 4;
  }

  void own(int grade, int equip = 0) {
    auto c = std::make_shared<Card>();
    c->card_id = kArmy;
    c->grade = grade;
    c->trait1 = 5;
    c->trait2 = 6;
    c->trait3 = 7;
    c->trait4 = 8;
    c->equip1 = equip;
    CardData::setList(std::vector<std::shared_ptr<Card>> { c }, true);
  }

  std::shared_ptr<DUnit> make(DMBase& side, UT type = UT::Unit, int cardGrade = 0) {
    DefenceCard card(kArmy, 3, 0);
    card.grade = cardGrade;
    return std::make_shared<DUnit>(army, picture(0), &side, card, type, false);
  }

  static std::vector<int> ids(const BattleList<DTrait>& list) {
    std::vector<int> out;
    for (const DTrait& t : list) out.push_back(t.trait->id);
    return out;
  }

  std::shared_ptr<ArmyModel> army;
};

TEST_F(DUnitCreationTest, GradeBySideAndPvpCard) {
  EXPECT_EQ(make(left())->grade, 2);  // not owned: the master row's
  own(5);
  EXPECT_EQ(make(left())->grade, 5);
  EXPECT_EQ(make(right(), UT::Unit, 4)->grade, 2);  // a computer side: the row's
  InterDefence::type = Type::PVP;
  EXPECT_EQ(make(right(), UT::Unit, 4)->grade, 4);
  EXPECT_EQ(make(right(), UT::Unit, 0)->grade, 2);
}

TEST_F(DUnitCreationTest, TraitRowsBySideOwnershipAndType) {
  struct Case {
    const char* what;
    bool leftSide;
    Type type;
    int ownGrade;  // 0: not owned
    bool oppoCard;
    UT unitType;
    int modelTrait;
    std::vector<int> traits;
  };
  const Case cases[] = {
    { "owned, grade 4: two slots", true, Type::DEFENCE, 4, false, UT::Unit, 1, { 5, 6 } },
    { "owned, grade 6: three slots", true, Type::DEFENCE, 6, false, UT::Unit, 1, { 5, 6, 7 } },
    { "owned, grade 1: the first always", true, Type::DEFENCE, 1, false, UT::Unit, 1, { 5 } },
    { "a produced unit takes the model's",
      true,
      Type::DEFENCE,
      6,
      false,
      UT::ProdUnit,
      1,
      { 1, 2 } },
    { "not owned: the model's first two", true, Type::DEFENCE, 0, false, UT::Unit, 1, { 1, 2 } },
    { "not owned, model trait 0: none", true, Type::DEFENCE, 0, false, UT::Unit, 0, {} },
    { "enemy in a stage: never trait4", false, Type::DEFENCE, 0, false, UT::Unit, 0, { 2, 3 } },
    { "PvP without the card: all four", false, Type::PVP, 0, false, UT::Unit, 1, { 1, 2, 3, 4 } },
    { "PvP with the card: its talents", false, Type::PVP, 0, true, UT::Unit, 1, { 5, 6 } },
  };
  for (const Case& c : cases) {
    InterDefence::type = c.type;
    CardData::setList(std::vector<std::shared_ptr<Card>> {}, true);
    if (c.ownGrade) own(c.ownGrade);
    InterDefence::oppoCardList.clear();
    if (c.oppoCard) {
      auto first = std::make_shared<Card>();
      first->card_id = kArmy;
      first->grade = 6;
      first->trait1 = 9;
      auto last = std::make_shared<Card>();
      last->card_id = kArmy;
      last->grade = 4;
      last->trait1 = 5;
      last->trait2 = 6;
      InterDefence::oppoCardList = { first, last };
    }
    army->trait = c.modelTrait;
    auto u = make(c.leftSide ? left() : right(), c.unitType);
    EXPECT_EQ(ids(u->traitList), c.traits) << c.what;
  }
  // Trait 2 is timed: its period goes to the timer of its slot.
  army->trait = 1;
  CardData::setList(std::vector<std::shared_ptr<Card>> {}, true);
  InterDefence::type = Type::DEFENCE;
  auto u = make(left());
  EXPECT_FLOAT_EQ(u->traitCheckTime[1], 4);
  EXPECT_FLOAT_EQ(u->traitCheckTime[0], 0);
}

TEST_F(DUnitCreationTest, EquipmentTraitsByEnhancement) {
  struct Case {
    int enhance;
    std::vector<int> traits;
  };
  const Case cases[] = { { 9, {} }, { 10, { 10 } }, { 19, { 10 } }, { 20, { 10, 11 } } };
  for (const Case& c : cases) {
    BattleHooks::get().playerEquip = [e = c.enhance](int id) {
      return id == 77 ? std::optional<BattleHooks::EquipTraits>({ e, 10, 11 }) : std::nullopt;
    };
    own(2, 77);
    EXPECT_EQ(ids(make(left())->equipTraitList), c.traits) << c.enhance;

    InterDefence::type = Type::PVP;
    auto piece = std::make_shared<Equip>();
    piece->enhance = c.enhance;
    piece->trait = 10;
    piece->trait2 = 11;
    InterDefence::oppoEquipDict = { { 77, piece } };
    auto oc = std::make_shared<Card>();
    oc->card_id = kArmy;
    oc->equip1 = 77;
    oc->equip2 = 78;  // not in the opponent's list: skipped
    InterDefence::oppoCardList = { oc };
    EXPECT_EQ(ids(make(right())->equipTraitList), c.traits) << "PvP " << c.enhance;
    InterDefence::type = Type::DEFENCE;
  }
}

TEST_F(DUnitCreationTest, TheRightSideIsMirroredAndAScriptCardCarriesItsWave) {
  auto l = make(left());
  auto r = make(right());
  EXPECT_FLOAT_EQ(l->stat[Stat::Speed], 2);
  EXPECT_FLOAT_EQ(l->stat[Stat::Range], 3);
  EXPECT_FLOAT_EQ(r->stat[Stat::Speed], -2);
  EXPECT_FLOAT_EQ(r->stat[Stat::Range], -3);
  EXPECT_FALSE(r->isLeft);
  EXPECT_EQ(r->getState(), DUnit::UnitState::None);
  const float y = r->getSpineObject()->position().y;
  EXPECT_GE(y, 2.0f);
  EXPECT_LE(y, 2.74f);

  DefenceCard card(kArmy, 1, 0);
  card.waveId = 3;
  auto unit = std::make_shared<DUnit>(army, picture(0), &right(), card, UT::Unit, false);
  EXPECT_EQ(unit->waveId, 3);
  army->type = "car";
  auto car = std::make_shared<DUnit>(army, picture(0), &right(), card, UT::Unit, false);
  EXPECT_EQ(car->unitClass, DUnit::UnitClass::Car);
  EXPECT_FLOAT_EQ(car->getSpineObject()->localScale().x, 0.8f);
}

// A side walks all its units every frame: they are made in the slab pool,
// one beside the next, and a fallen unit's slot serves the next one made.
TEST_F(DUnitCreationTest, UnitsLiveBesideEachOtherInThePool) {
  if (!engine::detail::SlabPool::pooled()) GTEST_SKIP() << "the sanitizer build uses the heap";
  DefenceCard card(kArmy, 1, 0);
  auto made = [&] { return DUnit::make(army, picture(0), &left(), card, UT::Unit, false); };
  // Slots freed by earlier battles of the process are served first, in the
  // order they fell; held until the pool takes a new slab, the next units
  // come from fresh storage.
  std::vector<std::shared_ptr<DUnit>> earlier;
  for (const std::size_t reserved = engine::detail::SlabPool::bytesReserved();
       engine::detail::SlabPool::bytesReserved() == reserved && earlier.size() < 4096;)
    earlier.push_back(made());
  const std::ptrdiff_t before = engine::detail::SlabPool::bytesInUse();
  std::vector<std::shared_ptr<DUnit>> units;
  for (int i = 0; i < 4; ++i) units.push_back(made());
  EXPECT_GE(engine::detail::SlabPool::bytesInUse() - before,
            static_cast<std::ptrdiff_t>(4 * sizeof(DUnit)));
  std::vector<std::ptrdiff_t> gaps;
  for (std::size_t i = 1; i < units.size(); ++i)
    gaps.push_back(std::abs(reinterpret_cast<const char*>(units[i].get()) -
                            reinterpret_cast<const char*>(units[i - 1].get())));
  // One slot apart, whatever the pictures took in between.
  EXPECT_EQ(gaps[0], gaps[1]);
  EXPECT_EQ(gaps[1], gaps[2]);
  EXPECT_LT(gaps[0], static_cast<std::ptrdiff_t>(2 * sizeof(DUnit)));

  // A unit's making also takes the pieces of its picture and lists, whose
  // own sizes may have no free slot left after what earlier tests left; one
  // fall and remake first gives each of them room, so the second shows the
  // unit's own slot serving again without new storage.
  for (int round = 0; round < 2; ++round) {
    const DUnit* fallen = units[1].get();
    units[1].reset();
    const std::size_t reserved = engine::detail::SlabPool::bytesReserved();
    units[1] = made();
    EXPECT_EQ(units[1].get(), fallen) << "round " << round;
    if (round == 1) {
      EXPECT_EQ(engine::detail::SlabPool::bytesReserved(), reserved);
    }
  }
}

}  // namespace
