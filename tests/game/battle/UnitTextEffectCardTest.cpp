// Texts over units, attack and hit effects, and cards becoming units, on a
// lane with the battle's pools.

#include <gtest/gtest.h>

#include "LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/GenGroup.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DTextObject.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "cards/TraitModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/ui/TextMesh.h"

using namespace lanetest;

namespace {

using engine::Object;
using US = DUnit::UnitState;
using C = DUnit::UnitClass;

// Adds the texts and effects that the units look up by name to the pools of PooledLaneTest, and
// gives the tests short builders for units and traits.
class UnitTextEffectCardTest : public PooledLaneTest {
protected:
  void SetUp() override {
    PooledLaneTest::SetUp();
    hostRoutines();
  }
  unsigned seed() const override { return 3; }
  // Pooled objects are found by name, so the names here must match the ones the units build, and a
  // new effect in a test needs its template here first. The text template has its TextMesh wired
  // by hand because DTextObject keeps a direct pointer to its line.
  void addPools(Object* templates, std::vector<engine::ObjectHandle>& pool) override {
    Object* text = Object::create("TextObject", templates);
    auto* dt = text->addComponent<DTextObject>();
    Object* line = Object::create("txt_trait", text);
    dt->txt_trait = line->addComponent<engine::TextMesh>();
    pool.emplace_back(text);
    // The "_5" entries are what a unit of grade 5 asks for, while lower grades use the plain name.
    // The last entry is a costume image with "_idle" added, used by the aura test.
    for (const char* name :
         { "slash_down", "slash_down_5", "hit_basic", "magic_normal_hit", "bow_hit", "bow_hit_5",
           "archer_shot_hit", "summon_unit1", "guard_gold_idle" }) {
      Object* e = Object::create(name, templates);
      e->addComponent<engine::ParticleSystem>();
      Object::create("effect", e);
      pool.emplace_back(e);
    }
  }

  // Each unit gets a row of its own, so a test can swap in a changed copy without touching other
  // units. The unit has 100 health and is already registered with its side when it is returned.
  std::shared_ptr<DUnit> unit(DMBase& side, float x) {
    auto row = std::make_shared<ArmyModel>();
    row->image = "knight";
    row->action_type = "slash_down";
    Object* pic = picture(x);
    pic->setParent(layer, true);
    auto u = std::make_shared<DUnit>(row, pic, &side, DefenceCard(0, 1, 0), UT::Unit, false);
    u->hp = u->maxHp = 100;
    side.addUnit(u);
    return u;
  }

  static DTrait trait(DUnit& u, const char* name) {
    auto m = std::make_shared<TraitModel>();
    m->name = name;
    m->grade = 2;
    DTrait t(&u, m, 0);
    t.traitType = DTrait::TraitType::ATTACK;
    return t;
  }

  // Looks only at direct children of the layer and skips inactive ones, so a text that has gone
  // back to its pool is not counted.
  std::vector<Object*> textsOver(int type) const {
    std::vector<Object*> out;
    for (Object* c : layer->children())
      if (auto* t = c->getComponent<DTextObject>();
          t && c->activeSelf() && static_cast<int>(t->getTextType()) == type)
        out.push_back(c);
    return out;
  }
};

TEST_F(UnitTextEffectCardTest, TraitTextsReuseTheirLineStackAndEnd) {
  auto u = unit(left(), 0);
  // Text heights are measured from the picture: the first line sits 0.7 above it and the next one
  // 0.6 higher, at 1.3.
  const float y0 = u->getSpineObject()->position().y;
  DTrait fury = trait(*u, "fury");
  DTrait guard = trait(*u, "guard");
  u->setTraitTextObject(fury);
  // Lines are keyed by trait name, so the second call has to find the entry of the first and must
  // neither add an object nor take a new height.
  u->setTraitTextObject(fury);
  ASSERT_EQ(u->skillTextList.size(), 1u) << "the same trait reuses its text";
  Object* first = u->skillTextList.begin()->second.get();
  EXPECT_NEAR(first->position().y, y0 + 0.7f, 1e-5f);
  u->setTraitTextObject(guard);
  ASSERT_EQ(u->skillTextList.size(), 2u);
  EXPECT_EQ(u->traitTextNum, 2);
  Object* second = u->skillTextList.at(guard.trait->GetName()).get();
  EXPECT_NEAR(second->position().y - first->position().y, 0.6f, 1e-5f);
  EXPECT_NEAR(second->position().z, -4, 1e-5f);

  // The tween chain ends with endTextPlay: the entry goes, the object returns.
  first->getComponent<DTextObject>()->playTraitText_1();
  // Twenty steps of 0.1 s give the chain 2 s to finish. Only the first line was started, so the
  // entry of the other trait has to survive.
  for (int i = 0; i < 20; ++i) engine::Engine::get().step(0.1f);
  EXPECT_EQ(u->skillTextList.size(), 1u);
  EXPECT_EQ(u->traitTextNum, 1);
  EXPECT_FALSE(first->activeSelf());

  // Three stuns: three condition texts at one height.
  u->setUnitCond("Stun", 5, 0, nullptr, 0);
  // Unlike trait lines, repeated conditions do not share an object: each call brings a new text,
  // and none is stacked above the one before.
  u->setUnitCond("Stun", 5, 0, nullptr, 0);
  u->setUnitCond("Stun", 5, 0, nullptr, 0);
  const auto conds = textsOver(static_cast<int>(DTextObject::TextType::CONDITION));
  ASSERT_EQ(conds.size(), 3u);
  for (Object* c : conds) EXPECT_NEAR(c->position().y, y0 + 0.1f, 1e-5f);

  // Destroying the unit returns what still floats.
  const std::size_t idle = pools->idleCount("TextObject");
  u->destroyUnit();
  // Exactly one object comes back: the second trait's line, the last entry in skillTextList. The
  // three condition texts do not add to this count.
  EXPECT_EQ(pools->idleCount("TextObject"), idle + 1);
}

TEST_F(UnitTextEffectCardTest, SwingAndHitEffectsByKindGradeAndSide) {
  // One row of input and the effect names expected for the first and second strike.
  struct Name {
    C cls;
    const char* action;
    const char* action2;
    int grade;
    const char* strike1;
    const char* strike2;
  };
  // From grade 5 the grade is appended, so "slash_down" at 5 gives "slash_down_5" and at 4 stays
  // as it is. An action of "none" gives an empty name, except for a car, which has one fixed name
  // for both strikes. A horse gets the prefix "knight_" before its action.
  const Name names[] = {
    { C::Sword, "slash_down", "none", 5, "slash_down_5", "" },
    { C::Sword, "slash_down", "slash_up", 4, "slash_down", "slash_up" },
    { C::Horse, "attack1", "attack2", 4, "knight_attack1", "knight_attack2" },
    { C::Car, "none", "none", 4, "car_attack", "car_attack" },
    { C::Shield, "none", "none", 6, "", "" },
    { C::Spear, "pierce_fire", "pierce", 6, "pierce_fire_6", "pierce_6" },
  };
  for (const Name& n : names) {
    auto u = unit(left(), 0);
    // The row is copied, changed and put back as a whole instead of being edited in place; the
    // other tests change rows the same way.
    auto row = std::make_shared<ArmyModel>(*u->model);
    row->action_type = n.action;
    row->action_type2 = n.action2;
    u->model = row;
    u->unitClass = n.cls;
    u->grade = n.grade;
    EXPECT_EQ(u->attackEffectName(1), n.strike1) << n.action;
    EXPECT_EQ(u->attackEffectName(2), n.strike2) << n.action2;
  }

  // The right side's swing is mirrored: offset and half turn.
  auto r = unit(right(), 5);
  auto row = std::make_shared<ArmyModel>(*r->model);
  row->effect_pos1_x = 1.5f;
  row->effect_pos1_y = 0.5f;
  r->model = row;
  r->grade = 5;
  r->playAttackEffect(1);
  // The swing hangs under the unit's own picture, so its offset is read as a local position. Grade
  // 5 makes the name "slash_down_5".
  Object* swing = r->getSpineObject()->findChild("slash_down_5");
  ASSERT_NE(swing, nullptr);
  EXPECT_NEAR(swing->localPosition().x, -1.5f, 1e-5f);
  // A half turn can read as 180 or -180, so only its size is compared.
  EXPECT_NEAR(std::fabs(swing->localEulerAngles().y), 180, 1e-3f);
  // 2.5 s of frames, safely past the 2 s after which the swing is given back.
  for (int i = 0; i < 25; ++i) engine::Engine::get().step(0.1f);
  EXPECT_FALSE(swing->activeSelf()) << "back in its pool after 2 s";

  // A critical hit on a castle flashes only; on a unit it leaves a mark,
  // which, once its clip ends, the next critical hit reuses.
  auto a = unit(left(), 0);
  // The constructor without a row or card makes the castle; it takes hits like a unit but must not
  // get a critical mark.
  auto castle = std::make_shared<DUnit>(picture(6), &right());
  castle->getSpineObject()->setParent(layer, true);
  castle->showHitEffect(a.get(), true, nullptr);
  EXPECT_EQ(layer->findChild("critical_hit"), nullptr);
  r->showHitEffect(a.get(), true, nullptr);
  Object* mark = layer->findChild("critical_hit");
  ASSERT_NE(mark, nullptr);
  // One second is enough for the mark's clip to end, after which it must no longer be found on the
  // layer.
  for (int i = 0; i < 10; ++i) engine::Engine::get().step(0.1f);
  EXPECT_EQ(layer->findChild("critical_hit"), nullptr);
  r->showHitEffect(a.get(), true, nullptr);
  EXPECT_EQ(layer->findChild("critical_hit"), mark) << "the pool handed the mark out again";
  // This pool is keyed by resource path, not by plain name. Zero idle copies means the single mark
  // is out again and no second one was made.
  EXPECT_EQ(pools->idleCopies("Defence/Effect/Action/critical_hit"), 0u);

  // A sword's hit is "hit_basic"; a magic unit with no kind shows
  // "magic_normal_hit"; a bow above grade 4 shows the graded bow hit.
  const std::size_t effects = r->hitEffList.size();
  r->showHitEffect(a.get(), false, nullptr);
  a->unitClass = C::Magic;
  auto none = std::make_shared<ArmyModel>(*a->model);
  none->action_type = "none";
  a->model = none;
  r->showHitEffect(a.get(), false, nullptr);
  // The row with action "none" is still in place here, so the bow's effect has to come from its
  // class and grade alone.
  a->unitClass = C::Bow;
  a->grade = 5;
  r->showHitEffect(a.get(), false, nullptr);
  ASSERT_EQ(r->hitEffList.size(), effects + 3);
  EXPECT_EQ(r->hitEffList[effects]->name(), "hit_basic");
  EXPECT_EQ(r->hitEffList[effects + 1]->name(), "magic_normal_hit");
  EXPECT_EQ(r->hitEffList[effects + 2]->name(), "bow_hit_5");
}

TEST_F(UnitTextEffectCardTest, PlayedOutHitEffectsGoBackToTheirPoolWhileMarksStay) {
  // "hit_basic" as shipped: half a second of particles beside an animator
  // whose clip is not resolved.
  Object* source = nullptr;
  for (const auto& t : pools->poolObj)
    if (t->name() == "hit_basic") source = t.get();
  ASSERT_NE(source, nullptr);
  // The template is changed before the first hit, so the copies made from it carry the 0.5 s
  // duration and the animator. The animator has no clip to report an end, so the particles have to
  // decide when the effect is over.
  source->getComponent<engine::ParticleSystem>()->setDuration(0.5f);
  source->addComponent<engine::Animator>();

  auto a = unit(left(), 0);
  a->unitClass = C::Sword;
  auto castle = std::make_shared<DUnit>(picture(6), &right());
  castle->getSpineObject()->setParent(layer, true);
  // A ground mark has no clip and stays until the unit goes.
  Object* mark = pools->Get("slash_down");
  // Lasting marks live in effList, apart from the hit effects, so clearing ended hits must leave
  // this one alone.
  castle->effList.emplace_back(mark);
  auto step = [](int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::get().step(0.1f);
  };

  // Entries before hitEffHead have already ended and wait to be dropped from the vector, so the
  // hits still showing are the size less the head. With 7 entries and a head of 2, for example, 5
  // are live.
  auto live = [&castle] { return castle->hitEffList.size() - castle->hitEffHead; };
  castle->showHitEffect(a.get(), false, nullptr);
  // Only 0.2 s pass, less than the 0.5 s of an effect, so the second hit must not end the first.
  step(2);
  castle->showHitEffect(a.get(), false, nullptr);
  ASSERT_EQ(live(), 2u) << "both hits still show";
  Object* first = castle->hitEffList[castle->hitEffHead].get();
  // After one more second both hits have played out, but the list is checked only after the next
  // hit, which clears them.
  step(10);
  castle->showHitEffect(a.get(), false, nullptr);
  ASSERT_EQ(live(), 1u);
  ASSERT_EQ(castle->effList.size(), 1u);
  EXPECT_EQ(castle->effList[0].get(), mark);
  EXPECT_FALSE(first->activeSelf()) << "played out, parked";
  // Two idle copies beside one live hit make three in all: the new effect was taken before the two
  // ended ones were given back.
  EXPECT_EQ(pools->idleCount("hit_basic"), 2u);

  // A castle hit for a long battle holds the hits still showing, not one
  // per hit; hits coming faster than they play out end in their order.
  for (int hit = 0; hit < 200; ++hit) {
    // The first hundred hits come 0.7 s apart, so each has ended before the next. The last hundred
    // come 0.1 s apart and overlap: at the end the effects aged 0 to 0.4 s still show, which makes
    // five, and the one aged 0.5 s has just ended.
    step(hit < 100 ? 7 : 1);
    castle->showHitEffect(a.get(), false, nullptr);
  }
  EXPECT_EQ(live(), 5u) << "a hit each 0.1 s, each showing 0.5 s";
  // The bound is on the whole vector, ended entries included. Moving the head alone would satisfy
  // the live count while the vector grew to hundreds of entries.
  EXPECT_LE(castle->hitEffList.size(), 64u) << "the ended front is dropped";
  EXPECT_EQ(castle->effList.size(), 1u);
  castle->destroyUnit();
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(castle->hitEffList.empty());
  // Five overlapping hits plus the one taken before the oldest is given back make six copies.
  EXPECT_EQ(pools->idleCount("hit_basic"), 6u) << "six copies served every hit, all back";
}

TEST_F(UnitTextEffectCardTest, CardsBecomeUnitsInOrderWithinTheLaneCap) {
  auto row = std::make_shared<ArmyModel>();
  row->card_id = 1001;
  row->image = "knight";
  row->type = "sword";
  // Cards refer to this row by card_id, so the 1001 in the cards below has to match it.
  CardData::setArmyModel({ row });
  auto costume = std::make_shared<engine::SkeletonData>("costume_knight");
  // The look is registered under the name that the dressed card carries as its image; the plain
  // card falls back to the row's own image.
  DefenceMain::SpineDict["costume_knight"] = costume;

  DefenceCard plain(1001, 1, 0);
  plain.isArmy = true;
  DefenceCard dressed = plain;
  dressed.image = "costume_knight";
  DefenceMain::useCard(true, dressed);
  DefenceMain::useCard(true, plain);
  DefenceMain::useCard(true, DefenceCard {});  // target id 0: nothing
  ASSERT_EQ(left().getUnitCount(), 2);
  std::vector<std::shared_ptr<const engine::SkeletonData>> looks;
  // Units form a linked list from headUnit through nextUnit. Both looks are searched for below, so
  // the test does not depend on where a new unit is inserted.
  for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get())
    looks.push_back(u->sa->skeletonData());
  EXPECT_NE(std::find(looks.begin(), looks.end(), costume), looks.end());
  EXPECT_NE(std::find(looks.begin(), looks.end(), skeleton()), looks.end());
  // The index moved once for each unit made, and the empty card did not use one up. It is shared
  // by both sides, as the enemy below raises it to 3.
  EXPECT_EQ(DefenceMain::generate_index, 2);

  // The lane cap: no enemy while it is reached; the group keeps its counts.
  GenGroup group;
  group.maxNum = 5;
  // A stock of -1 does not hold the group back, while a stock of 0, tried at the end, does.
  group.entryStock = -1;
  DefenceCard enemy(1001, 1, 0);
  enemy.isArmy = true;
  enemy.group = &group;
  // Two player units already stand on the lane, so a cap of 2 is reached exactly. Both sides count
  // towards it, and the enemy is refused although its own side is empty.
  DefenceMain::MAX_OBJECT_NUM = 2;
  DefenceMain::npcGenerate(enemy, &group);
  EXPECT_EQ(right().getUnitCount(), 0);
  // A refused enemy must leave the group untouched, otherwise the group would use up its maximum
  // of 5 on units that never appeared.
  EXPECT_EQ(group.curNum, 0);
  DefenceMain::MAX_OBJECT_NUM = 500;
  DefenceMain::npcGenerate(enemy, &group);
  EXPECT_EQ(right().getUnitCount(), 1);
  EXPECT_EQ(group.curNum, 1);
  EXPECT_EQ(group.genCount, 1);
  EXPECT_EQ(DefenceMain::generate_index, 3);

  // A boss pushes the player's walkers back, not the player's buildings.
  auto totem = unit(left(), 2);
  totem->unitType = UT::Totem;
  // The totem may be at the head of the list or further on; either way this picks a unit that is
  // not the totem.
  DUnit* walker =
      left().headUnit.get() == totem.get() ? totem->nextUnit.get() : left().headUnit.get();
  DefenceCard boss = enemy;
  boss.isBoss = true;
  DefenceMain::npcGenerate(boss, &group);
  // The push runs as a tween on the picture, so a running tween shows who was pushed without
  // waiting for movement.
  EXPECT_GT(engine::Tween::count(walker->getSpineObject()), 0);
  EXPECT_EQ(engine::Tween::count(totem->getSpineObject()), 0);

  // A group out of stock generates nothing.
  GenGroup empty;
  // There is room for five units, so only the empty stock can be what stops this group.
  empty.maxNum = 5;
  empty.entryStock = 0;
  enemy.group = &empty;
  DefenceMain::npcGenerate(enemy, &empty);
  EXPECT_EQ(empty.curNum, 0);
}

TEST_F(UnitTextEffectCardTest, AUnitKilledMidPushLeavesItsReusedPictureStill) {
  auto row = std::make_shared<ArmyModel>();
  row->image = "knight";
  // The picture is made through DefenceObject::make, not the fixture's helper, so that it belongs
  // to the "SpineObject" pool and can be handed out again below.
  Object* pic = DefenceObject::make(left(), "knight", false, true, 0);
  ASSERT_NE(pic, nullptr);
  auto u = std::make_shared<DUnit>(row, pic, &left(), DefenceCard(0, 1, 0), UT::Unit, false);
  left().addUnit(u);
  u->checkKnockback(5, 3, DUnit::knockbackType::Always);
  // Half a second leaves the push under way when the unit is killed.
  engine::Engine::get().step(0.5f);
  u->hp = 0;
  left().kill(u.get());
  for (int i = 0; i < 10; ++i) engine::Engine::get().step(0.1f);
  ASSERT_TRUE(u->isDestroyed());
  Object* again = pools->Get("SpineObject");
  EXPECT_EQ(again, pic) << "the pool hands the same picture out";
  again->setPosition({ 7, 2, 0 });
  // If the old push were still bound to this object, these 3 s of frames would carry it away from
  // x = 7.
  for (int i = 0; i < 30; ++i) engine::Engine::get().step(0.1f);
  EXPECT_FLOAT_EQ(again->position().x, 7);
}

// Five sword units a side for 60 s at 1/60 s, with every roll drawn: each
// death is counted and removed once, each picture goes back to its pool.
TEST_F(UnitTextEffectCardTest, ASeededSkirmishKeepsEveryCount) {
  // The look is written inline because the fight needs events: an attack has its "hit" at 0.2 s of
  // 0.4 s, and dying has its "end" at 0.3 s of 0.4 s.
  static auto fighter = engine::SkeletonData::decode("fighter", R"({"animations":{
      "idle":{"duration":1},"run":{"duration":1},"hit":{"duration":0.2},
      "attack":{"duration":0.4,"events":[{"time":0.2,"name":"hit"}]},
      "die":{"duration":0.4,"events":[{"time":0.3,"name":"end"}]}},"slots":["body"],
      "bounds":[2,4]})")
                            .data;
  DefenceMain::SpineDict["fighter"] = fighter;
  auto row = std::make_shared<ArmyModel>();
  row->image = "fighter";
  row->action_type = "slash_down";
  std::vector<std::shared_ptr<DUnit>> all;
  for (int i = 0; i < 10; ++i) {
    DMBase& side = i % 2 == 0 ? left() : right();
    // Even numbers go left and odd ones right, and each pair stands 1.2 further out than the last.
    // For i = 5, i / 2 is 2, so the unit starts on the right at 6 * 1.4 = 8.4.
    const float x = (side.isLeft ? -6.0f : 6.0f) * (1 + 0.2f * static_cast<float>(i / 2));
    Object* pic = DefenceObject::make(side, "fighter", false, true, x);
    ASSERT_NE(pic, nullptr);
    auto u = std::make_shared<DUnit>(row, pic, &side, DefenceCard(0, 1, 0), UT::Unit, false);
    u->hp = u->maxHp = 100;
    u->stat.fill(0);
    // Range and speed carry the direction in their sign: positive for the left side, negative for
    // the right, so the two sides walk towards each other.
    const float sign = side.isLeft ? 1.0f : -1.0f;
    u->stat[Stat::Attack] = 11;
    u->stat[Stat::Range] = sign;
    u->stat[Stat::AttackSpeed] = 1;
    u->stat[Stat::Speed] = sign;
    u->stat[Stat::Crit] = 0.2f;
    u->stat[Stat::CritPower] = 0.5f;
    u->stat[Stat::TOhit] = -0.2f;
    side.addUnit(u);
    // This second owner keeps dead units readable after their side has let them go.
    all.push_back(u);
  }
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    // The test drives the battle itself, so it has to advance the stage clock too, before the
    // sides update and the engine steps.
    DefenceStage::t += dt;
    left().update(dt);
    right().update(dt);
    engine::Engine::get().step(dt);
  }
  // The last fade-outs end.
  for (int frame = 0; frame < 60; ++frame) engine::Engine::get().step(dt);
  int alive = 0, gone = 0;
  for (auto& u : all) {
    if (u->isDestroyed()) {
      ++gone;
      EXPECT_LE(u->hp, 0);
      // A destroyed unit must have let go of its picture, which by now may serve another unit.
      EXPECT_EQ(u->getSpineObject(), nullptr);
    } else {
      ++alive;
      EXPECT_GT(u->hp, 0);
      EXPECT_FALSE(u->isRemoving());
    }
  }
  EXPECT_GT(gone, 0) << "the fight went somewhere";
  EXPECT_EQ(left().unitDeadCount + right().unitDeadCount, gone);
  // Kills are counted on the side that lost the unit, so the right side's two counters have to
  // agree.
  EXPECT_EQ(right().cnt_kill_unit, right().unitDeadCount);
  EXPECT_EQ(left().getUnitCount() + right().getUnitCount(), alive);
  // All ten pictures were taken before the fight, so any idle one must have come from a dead unit.
  EXPECT_EQ(pools->idleCount("SpineObject"), static_cast<std::size_t>(gone))
      << "every dead unit's picture is back in its pool";
  EXPECT_TRUE(left().shotList.empty() && right().shotList.empty());
}

TEST_F(UnitTextEffectCardTest, AShieldInACostumeShowsItsIdleAuraOnlyWhileIdle) {
  // The aura's name is found in steps: the row's card_id 501 leads to this card, its costume 4 to
  // the model below, and the image "guard_gold" to the pooled "guard_gold_idle".
  auto owned = std::make_shared<Card>();
  owned->card_id = 501;
  owned->costume = 4;
  CardData::setOne(owned);
  CardHooks::get().getCostumeModel = [](int id) -> std::optional<CostumeInfo> {
    if (id != 4) return std::nullopt;
    CostumeInfo c;
    c.cos_image = "guard_gold";
    return c;
  };
  // Makes a unit whose row points at the card with the costume. The class is a parameter, so the
  // same costume can be tried on a class that shows no aura.
  auto dressed = [&](DMBase& side, float x, C cls) {
    auto u = unit(side, x);
    auto row = std::make_shared<ArmyModel>(*u->model);
    row->card_id = 501;
    u->model = row;
    u->unitClass = cls;
    u->setState(US::None);
    return u;
  };
  auto aura = [](const DUnit& u) { return u.eff_aura_idle.get(); };

  // Set up at the first tick, hidden, on the skeleton, facing the side.
  auto guard = dressed(left(), 0, C::Shield);
  EXPECT_EQ(aura(*guard), nullptr);
  // The aura is made by the first update and not with the unit, which is why it is null just
  // before.
  guard->update(0.1f);
  Object* a = aura(*guard);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "guard_gold_idle");
  EXPECT_EQ(a->parent(), guard->getSpineObject());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_GT(a->localScale().x, 0);
  // The comma expression sets the state first and then reads the aura. Idle comes back between the
  // other states, so both showing and hiding are tried several times.
  for (US s : { US::Idle, US::Move, US::Idle, US::Attack, US::Idle, US::Stun })
    EXPECT_EQ((guard->setState(s), a->activeSelf()), s == US::Idle) << static_cast<int>(s);
  guard->update(0.1f);
  EXPECT_EQ(aura(*guard), a) << "once in the unit's life";

  // Other classes, and a shield without a costume, show none.
  auto sword = dressed(left(), 1, C::Sword);
  sword->update(0.1f);
  EXPECT_EQ(aura(*sword), nullptr);
  // This row has no card_id set to the costumed card, so the shield finds no costume to take an
  // aura from.
  auto plain = unit(left(), 2);
  plain->unitClass = C::Shield;
  plain->update(0.1f);
  EXPECT_EQ(aura(*plain), nullptr);

  // The opponent's shield in a war battle wears the opponent's costume,
  // mirrored; its aura goes back to the pool with it and, reused by the
  // player's shield, faces the player's way again.
  InterDefence::type = Type::PVP;
  // The opponent's card is a separate copy with the same card_id and costume, kept in the
  // opponent's list.
  auto card = std::make_shared<Card>(*owned);
  InterDefence::oppoCardList = { card };
  auto foe = dressed(right(), 5, C::Shield);
  foe->update(0.1f);
  Object* mirrored = aura(*foe);
  ASSERT_NE(mirrored, nullptr);
  // Facing is held in the sign of the x scale: positive on the left side, negative on the right.
  EXPECT_LT(mirrored->localScale().x, 0);
  guard->destroyUnit();
  foe->destroyUnit();
  EXPECT_EQ(pools->idleCount("guard_gold_idle"), 2u);
  // Two shields use up both idle copies, so one of them must get the mirrored aura, whichever
  // order the pool hands them out in. Its negative scale has to be overwritten on reuse.
  auto second = dressed(left(), 0, C::Shield);
  auto third = dressed(left(), 0, C::Shield);
  second->update(0.1f);
  third->update(0.1f);
  ASSERT_TRUE(aura(*second) && aura(*third));
  EXPECT_TRUE(aura(*second) == mirrored || aura(*third) == mirrored);
  EXPECT_GT(aura(*second)->localScale().x, 0);
  EXPECT_GT(aura(*third)->localScale().x, 0);
}

TEST_F(UnitTextEffectCardTest, AtFiveHundredLaneObjectsNoCardOrEnemyComes) {
  auto row = std::make_shared<ArmyModel>();
  row->card_id = 1001;
  row->image = "knight";
  row->type = "sword";
  CardData::setArmyModel({ row });
  // Playing from the hand needs this second row as well, as it holds the cost that is taken from
  // the money.
  auto cardRow = std::make_shared<CardModel>();
  cardRow->id = 1001;
  cardRow->type = "army";
  cardRow->cost = 1;
  CardData::setModel({ cardRow });
  DefenceCard card(1001, 1, 0);
  card.isArmy = true;
  DefenceDeck::setDeck(std::vector<DefenceCard>(6, card), false);
  left().money = 100;
  GenGroup group;
  group.maxNum = 5;
  group.entryStock = -1;
  DefenceCard enemy = card;
  enemy.group = &group;

  ASSERT_EQ(DefenceMain::MAX_OBJECT_NUM, 500);
  std::vector<std::shared_ptr<DUnit>> crowd;
  // The sides stand far apart, the left from -20 to -17.51 and the right from 20 to 22.49. With
  // 250 each, the total is exactly the cap.
  for (int i = 0; i < 250; ++i) {
    crowd.push_back(placed(left(), -20 + 0.01f * static_cast<float>(i)));
    crowd.push_back(placed(right(), 20 + 0.01f * static_cast<float>(i)));
  }
  ASSERT_EQ(DefenceMain::getTotalObjectCount(), 500);
  // Tries a card and an enemy at the full lane and checks that neither changes anything. The money
  // is a parameter because one card is paid for between the two uses.
  const auto refused = [&](int slot, float money) {
    DefenceMain::playHand(slot);
    DefenceMain::npcGenerate(enemy, &group);
    EXPECT_EQ(DefenceMain::getTotalObjectCount(), 500);
    EXPECT_FLOAT_EQ(left().money, money);
    EXPECT_EQ(group.curNum, 0);
    EXPECT_EQ(group.genCount, 0);
  };
  refused(0, 100);
  EXPECT_EQ(DefenceMain::cnt_defence_money, 0);
  EXPECT_TRUE(DefenceDeck::hand[0].has_value()) << "the refused card stays in the hand";

  // One falls: there is room for one card, and then for nothing again.
  left().kill(crowd[0].get());
  // The place is free as soon as the unit is killed, with no frame stepped in between.
  ASSERT_EQ(DefenceMain::getTotalObjectCount(), 499);
  DefenceMain::playHand(0);
  EXPECT_EQ(DefenceMain::getTotalObjectCount(), 500);
  // The refused attempts did not count here; the first card really played does, and its cost of 1
  // leaves 99 of the money.
  EXPECT_EQ(DefenceMain::cnt_defence_money, 1);
  refused(1, 99);
  EXPECT_EQ(DefenceMain::cnt_defence_money, 1);
}

TEST_F(UnitTextEffectCardTest, ABossFadeHoldsTheCoverAndASwingsReturnClosesOneRequest) {
  int shows = 0, hides = 0;
  BattleUiHooks::get().coverShow = [&] { ++shows; };
  BattleUiHooks::get().coverHide = [&] { ++hides; };
  auto step = [](float seconds) {
    // Adding a half rounds to the nearest frame, so a product slightly below a whole number does
    // not lose one: 0.3 s gives 3 steps.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
      engine::Engine::get().step(0.1f);
  };

  auto boss = unit(right(), 5);
  boss->isBoss = true;
  auto plain = unit(right(), 6);
  DefenceMain::kill(boss.get());
  DefenceMain::kill(plain.get());
  // Two units were killed but only the boss asked for the cover.
  EXPECT_EQ(shows, 1);
  step(0.3f);
  EXPECT_EQ(hides, 0) << "still fading";
  step(0.4f);
  EXPECT_TRUE(boss->isDestroyed());
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);

  auto swinger = unit(left(), 0);
  swinger->playAttackEffect(1);
  step(1.5f);
  EXPECT_EQ(hides, 1);
  // 2.1 s after the swing began it has gone back to its pool, and that return hides the cover
  // once. The swing never asked for it, so shows and hides need not be equal.
  step(0.6f);
  EXPECT_EQ(hides, 2);
  EXPECT_EQ(shows, 1);
}

}  // namespace
