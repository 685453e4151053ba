// The unit HP bar: its style by side, grade and boss flag, the level
// digits, the gauge and the buff icons.

#include "LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/sides/DCombinationBuff.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnitHpBar.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/CombinationModel.h"
#include "cards/TraitModel.h"

namespace {

using namespace lanetest;

// The texture is null and the rect empty, since the tests compare sprites by name and draw
// nothing.
std::shared_ptr<engine::Sprite> sprite(const std::string& name) {
  return std::make_shared<engine::Sprite>(name, nullptr, engine::Rect {});
}

// Fills both the reference name and the asset, so the bar finds a sprite already in place and
// nothing has to be loaded.
engine::AssetRef<engine::Sprite> spriteRef(const std::string& name) {
  engine::AssetRef<engine::Sprite> r;
  r.reference = name;
  r.asset = sprite(name);
  return r;
}

// Builds one bar by hand: four styles, the sprite tables and the icon renderers. A test hands it a
// unit through initHpBar and then reads back names, active flags and scales. The bar belongs to
// its object in the scene, so the fixture keeps a plain pointer.
class DUnitHpBarTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    engine::Object* root = engine::Object::create("HpBarObject");
    bar = root->addComponent<DUnitHpBar>();
    // The names and nesting here are the paths the tests look up later. Under the plate, num0
    // holds a single digit and num1 holds two: num1/num0 for the tens and num1/num1 for the ones.
    // With plate false the style gets a gauge but no plate, as the boss bar has.
    auto style = [root](const char* name, bool plate) {
      engine::Object* s = engine::Object::create(name, root);
      engine::Object::create("게이지", s);
      if (plate) {
        engine::Object* p = engine::Object::create("등급판", s);
        engine::Object::create("num0", engine::Object::create("num0", p));
        engine::Object* two = engine::Object::create("num1", p);
        engine::Object::create("num0", two);
        engine::Object::create("num1", two);
      }
      return engine::ObjectHandle(s);
    };
    bar->normalHpBar = style("normal", true);
    bar->grade4HpBar = style("grade4", true);
    bar->grade5HpBar = style("grade5", true);
    bar->bossHpBar = style("boss", false);
    // Plates are named from 1 but stored from 0, so grade 3 is found at index 2. Digits and icons
    // below are named by their index.
    for (int g = 1; g <= 6; ++g) bar->gradeBg.push_back(spriteRef("plate" + std::to_string(g)));
    for (int d = 0; d <= 9; ++d) bar->levelFont.push_back(spriteRef("digit" + std::to_string(d)));
    for (int i = 0; i <= 8; ++i) bar->img_bufs.push_back(spriteRef("icon" + std::to_string(i)));
    bar->playerNormal = spriteRef("playerNormal");
    bar->playerHigh = spriteRef("playerHigh");
    bar->enemyNormal = spriteRef("enemyNormal");
    bar->enemyHigh = spriteRef("enemyHigh");
    // Six renderers against the eight buffs that BuffIconsFillSixSlotsAtMost adds: this count is
    // the limit that test reaches.
    for (int i = 0; i < 6; ++i)
      bar->sr_bufs.push_back(engine::Object::create("buf" + std::to_string(i), root)
                                 ->addComponent<engine::SpriteRenderer>());
    bar->spr_combination_icon =
        engine::Object::create("comb", root)->addComponent<engine::SpriteRenderer>();
  }

  // Looks below the style chosen by the last initHpBar, so that call has to come first. A missing
  // object or renderer gives "-", which keeps it apart from a renderer that has no sprite and
  // gives an empty name.
  std::string spriteAt(const char* path) {
    engine::Object* o = bar->getTargetHpBar()->tryFind(path);
    auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->spriteName() : std::string("-");
  }
  // Reads the object's own flag, not that of its parents; a path that does not exist counts as
  // inactive.
  bool active(const char* path) {
    engine::Object* o = bar->getTargetHpBar()->tryFind(path);
    return o && o->activeSelf();
  }

  // A combination of the player's side, active, with its icon.
  DCombinationBuff& activeCombination(int id) {
    auto model = std::make_shared<CombinationModel>();
    model->id = id;
    const std::string name = "combination_" + std::to_string(id);
    DefenceMain::combinationIconSpriteDict[name] = sprite(name);
    // Returns the entry inside the side's dictionary, not a copy, so a test can switch the
    // combination off later. One test holds two such references at once, which needs the first to
    // stay valid when the second is added.
    DCombinationBuff& comb =
        DefenceMain::defence_combination_buff_dict.set(id, DCombinationBuff(model));
    comb.is_active = true;
    return comb;
  }

  DUnitHpBar* bar { nullptr };
};

// One bar serves all the cases in turn, so each case also proves that the style of the case before
// was switched off. Grades below 4 take the normal style and fill, 4 takes its own style, 5 and up
// share the last one; the boss flag wins over the grade.
TEST_F(DUnitHpBarTest, StyleAndFillBySideGradeAndBoss) {
  struct Case {
    bool leftSide;
    int grade;
    bool boss;
    const char* style;
    const char* fill;
    const char* plate;
  };
  const Case cases[] = {
    { true, 4, false, "grade4", "playerHigh", "plate4" },
    { false, 3, false, "normal", "enemyNormal", "plate3" },
    { true, 2, false, "normal", "playerNormal", "plate2" },  // after a grade 4 unit
    { false, 5, false, "grade5", "enemyHigh", "plate5" },
    { true, 7, false, "grade5", "playerHigh", "plate6" },    // past the plates: the last
    { true, 0, false, "normal", "playerNormal", "plate1" },  // grade 0: the first
    { false, 5, true, "boss", "", "-" },
  };
  for (const Case& c : cases) {
    auto u = object(c.leftSide ? left() : right(), 0);
    u->unitType = UT::Unit;
    u->grade = c.grade;
    u->isBoss = c.boss;
    bar->initHpBar(*u);
    ASSERT_TRUE(bar->getTargetHpBar());
    EXPECT_EQ(bar->getTargetHpBar()->name(), c.style);
    int shown = 0;
    // Counts the active styles: the right target alone would not show that an earlier style was
    // left on beside it.
    for (auto* s : { bar->normalHpBar.get(), bar->grade4HpBar.get(), bar->grade5HpBar.get(),
                     bar->bossHpBar.get() })
      shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << c.style;
    // The boss row's empty fill is a filler and is not compared; for a boss the test checks that
    // no plate is found.
    if (!c.boss) {
      EXPECT_EQ(spriteAt("게이지"), c.fill);
      EXPECT_EQ(spriteAt("등급판"), c.plate);
    } else {
      EXPECT_EQ(spriteAt("등급판"), "-");
    }
  }
}

// The level picks one of two digit groups. 9 shows num0 with digit9; 57 shows num1 with 57 / 10 =
// 5 and 57 % 10 = 7; 120 is held to 99 and shows 9 twice.
TEST_F(DUnitHpBarTest, LevelDigitsAndGauge) {
  struct Case {
    int level;
    bool two;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
    { 9, false, "digit9", "" },
    { 10, true, "digit1", "digit0" },
    { 57, true, "digit5", "digit7" },
    { 120, true, "digit9", "digit9" },  // past two digits: 99
  };
  for (const Case& c : cases) {
    auto u = object(left(), 0);
    u->grade = 3;
    u->level = c.level;
    bar->initHpBar(*u);
    // The groups exclude each other. As the bar is reused, going from level 9 to 10 must also hide
    // the single digit.
    EXPECT_EQ(active("등급판/num1"), c.two) << c.level;
    EXPECT_EQ(active("등급판/num0"), !c.two) << c.level;
    if (c.two) {
      EXPECT_EQ(spriteAt("등급판/num1/num0"), c.a) << c.level;
      EXPECT_EQ(spriteAt("등급판/num1/num1"), c.b) << c.level;
    } else {
      EXPECT_EQ(spriteAt("등급판/num0/num0"), c.a) << c.level;
    }
  }

  auto u = object(left(), 0);
  u->maxHp = 200;
  bar->initHpBar(*u);
  const float hps[] = { 50, 250, -10 };
  const float fills[] = { 0.25f, 1, 0 };
  // The gauge's x scale is hp / maxHp held between 0 and 1: 50 / 200 gives 0.25, 250 / 200 would
  // be 1.25 and gives 1, and -10 gives 0.
  for (int i = 0; i < 3; ++i) {
    u->hp = hps[i];
    // Takes no unit: the bar reads the hp of the one given to initHpBar, so that unit must outlive
    // these calls.
    bar->updateHpBar();
    EXPECT_FLOAT_EQ(bar->getTargetHpGauge()->localScale().x, fills[i]);
  }
}

TEST_F(DUnitHpBarTest, BuffIconsFillSixSlotsAtMost) {
  auto u = object(left(), 0);
  bar->initHpBar(*u);
  // Even turns add AtkUp (icon3), odd ones DefUp (icon6). Turns 0 to 5 fill the slots, so slot 4
  // holds icon3 and slot 5 icon6; turns 6 and 7 find no room and change nothing.
  for (int i = 0; i < 8; ++i) bar->onBuf(i % 2 ? "DefUp" : "AtkUp");
  EXPECT_EQ(bar->getBufCount(), 6);
  EXPECT_EQ(bar->sr_bufs[4]->spriteName(), "icon3");
  EXPECT_EQ(bar->sr_bufs[5]->spriteName(), "icon6");
  bar->clearBufs();
  EXPECT_EQ(bar->getBufCount(), 0);
  EXPECT_FALSE(bar->sr_bufs[0]->shown());

  struct Case {
    const char* type;
    Stat stat;
    const char* icon;
  };
  // This form picks the icon from type and stat together. The type is matched by case, so "Buff"
  // finds no icon although "buff" has them. A pair without an icon still takes a slot and shows
  // its renderer with an empty sprite.
  const Case cases[] = {
    { "buff", Stat::Speed, "icon7" },    { "buff", Stat::Crit, "icon4" },
    { "debuff", Stat::Attack, "icon0" }, { "debuff", Stat::Crit, "" },
    { "Buff", Stat::Attack, "" },
  };
  for (const Case& c : cases) {
    // Without clearing, the next buff would go to slot 1 while the checks read slot 0.
    bar->clearBufs();
    bar->onBuf(c.type, c.stat);
    EXPECT_EQ(bar->getBufCount(), 1);
    EXPECT_TRUE(bar->sr_bufs[0]->shown());
    EXPECT_EQ(bar->sr_bufs[0]->spriteName(), c.icon) << c.type;
  }

  CombinationModel comb;
  comb.id = 4;
  DefenceMain::combinationIconSpriteDict["combination_4"] = sprite("combination_4");
  // Takes the model directly and finds the picture by the key "combination_" plus the id; no
  // active entry in the side's dictionary is needed here.
  bar->onCombinationBuff(comb);
  EXPECT_TRUE(bar->spr_combination_icon->shown());
  EXPECT_EQ(bar->spr_combination_icon->spriteName(), "combination_4");
  bar->offCombinationBuff();
  EXPECT_FALSE(bar->spr_combination_icon->shown());
}

// The unit asks every frame; the mark follows the side's first active
// combination, also after the buff upkeep has cleared the bar's icons.
TEST_F(DUnitHpBarTest, TheCombinationMarkFollowsTheSideThroughBuffUpkeep) {
  auto u = object(left(), 0);
  u->unitType = UT::Unit;
  // Ties the hand-built bar to the unit, so that checkCombination, checkBuff and update reach the
  // renderers examined here.
  u->hpBarObj = bar->object();
  bar->initHpBar(*u);
  engine::SpriteRenderer* icon = bar->spr_combination_icon.get();
  u->checkCombination();
  EXPECT_FALSE(icon->shown());

  DCombinationBuff& comb = activeCombination(4);
  u->checkCombination();
  EXPECT_TRUE(icon->shown());
  EXPECT_EQ(icon->spriteName(), "combination_4");

  // Another combination becomes the side's first: a unit without buffs
  // keeps the icon it shows, the buff upkeep moves it to the new first.
  DCombinationBuff& comb2 = activeCombination(2);
  // Combination 4 stays in the dictionary but is inactive, so the search for the side's first
  // active one passes over it and finds 2.
  comb.is_active = false;
  ASSERT_EQ(DefenceMain::getFirstCombinationModelInBuff()->id, 2);
  u->checkCombination();
  EXPECT_EQ(icon->spriteName(), "combination_4");
  // Gives the unit a running buff, so the next update goes through the buff upkeep, which a unit
  // with an empty list does not use to change its mark.
  u->buffList.emplace_back("buff", Stat::Attack, 0, 1, nullptr, "", nullptr, true);
  // A step of zero seconds runs the upkeep without letting any buff time pass.
  u->update(0);
  EXPECT_TRUE(icon->shown());
  EXPECT_EQ(icon->spriteName(), "combination_2");

  comb2.is_active = false;
  u->update(0);
  EXPECT_FALSE(icon->shown());
  u->checkCombination();
  EXPECT_FALSE(icon->shown());
}

// The buff upkeep refills the icons each frame: a combination's buff keeps
// its slot, an ended one frees it and the slots after it close up.
TEST_F(DUnitHpBarTest, BuffUpkeepRefillsTheIconsFromTheRunningBuffs) {
  auto u = object(left(), 0);
  u->unitType = UT::Unit;
  u->hpBarObj = bar->object();
  bar->initHpBar(*u);
  auto model = std::make_shared<CombinationModel>();
  model->id = 4;
  // Set up without activeCombination, which would also register the picture: the end of this test
  // needs an active combination whose picture is still absent.
  DCombinationBuff& comb =
      DefenceMain::defence_combination_buff_dict.set(4, DCombinationBuff(model));
  comb.is_active = true;
  // Of these three entries, this one has no combination model and gets no icon. The next two carry
  // the model and take slots 0 and 1. The last is a Speed debuff, yet its name "DefUp" decides the
  // icon, so it shows icon6.
  u->buffList.emplace_back("buff", Stat::Defence, 2, 1, nullptr, "", nullptr, true);
  u->buffList.emplace_back("buff", Stat::Speed, 0, 1, nullptr, "", model, true);
  u->buffList.emplace_back("debuff", Stat::Speed, 0, 1, nullptr, "DefUp", model, true);
  // The second frame shows that the icons are rebuilt and not added to: the count stays 2 where
  // appending would make it 4.
  for (int frame = 0; frame < 2; ++frame) {
    u->checkBuff(0);
    EXPECT_EQ(bar->getBufCount(), 2);
    EXPECT_EQ(bar->sr_bufs[0]->spriteName(), "icon7");
    EXPECT_EQ(bar->sr_bufs[1]->spriteName(), "icon6");
    EXPECT_FALSE(bar->sr_bufs[2]->shown());
  }
  // Removes the Speed buff, the second entry, so the DefUp icon moves from slot 1 to slot 0. The
  // freed slot must lose its sprite as well as being hidden.
  u->buffList.erase(std::next(u->buffList.begin()));
  u->checkBuff(0);
  EXPECT_EQ(bar->getBufCount(), 1);
  EXPECT_EQ(bar->sr_bufs[0]->spriteName(), "icon6");
  EXPECT_FALSE(bar->sr_bufs[1]->shown());
  EXPECT_EQ(bar->sr_bufs[1]->spriteName(), "");
  // The combination's picture comes in while the unit shows its mark.
  engine::SpriteRenderer* icon = bar->spr_combination_icon.get();
  // With the picture absent the mark is shown with an empty sprite. Once the picture is
  // registered, the next update puts it in, so the upkeep must look it up again and not trust that
  // the mark is already on.
  u->update(0);
  EXPECT_TRUE(icon->shown());
  EXPECT_EQ(icon->spriteName(), "");
  DefenceMain::combinationIconSpriteDict["combination_4"] = sprite("combination_4");
  u->update(0);
  EXPECT_EQ(icon->spriteName(), "combination_4");

  comb.is_active = false;
  u->checkBuff(0);
  EXPECT_EQ(bar->getBufCount(), 0);
  EXPECT_FALSE(bar->sr_bufs[0]->shown());
}

}  // namespace

namespace {

using namespace lanetest;

// The battle scene's pools with the three templates units use.
class PooledUnitTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    engine::Object* templates = engine::Object::create("templates");
    // The templates hang below an inactive parent, so they are not live in the scene themselves.
    templates->setActive(false);
    engine::Object* spine = picture(0);
    spine->setParent(templates);
    // Offsets and scales unlike the defaults, so the tests can tell a mark placed relative to its
    // template from one placed at a fixed spot.
    spine->find("Cond/Electric")->setLocalPosition({ 0.5f, 0.25f, 0 });
    spine->find("Cond/Invincible/Shield")->setLocalScale({ 2, 2, 2 });
    engine::Object* bar = engine::Object::create("HpBarObject", templates);
    auto* hb = bar->addComponent<DUnitHpBar>();
    engine::Object* normal = engine::Object::create("normal", bar);
    engine::Object::create("게이지", normal);
    hb->normalHpBar = normal;
    engine::Object::create("Buff_Loop", templates);
    engine::Object* holder = engine::Object::create("DefenceObjectPoolManager");
    // The holder stays inactive until poolObj is filled, so the pool manager becomes active with
    // its templates already set.
    holder->setActive(false);
    pools = holder->addComponent<DefenceObjectPoolManager>();
    pools->poolObj = { spine, bar, templates->findChild("Buff_Loop") };
    holder->setActive(true);
  }

  // Takes the picture from the pool, unlike units built straight on picture(0), so a test can free
  // it and get it back for another unit.
  std::shared_ptr<DUnit> unit(const char* cls, int bossType = 0, UT type = UT::Unit) {
    auto row = std::make_shared<ArmyModel>();
    row->card_id = 3;
    row->type = cls;
    row->boss_type = bossType;
    return std::make_shared<DUnit>(row, pools->Get("SpineObject"), &left(), DefenceCard(3, 1, 0),
                                   type, false);
  }

  DefenceObjectPoolManager* pools { nullptr };
};

TEST_F(PooledUnitTest, TheBarSitsAboveTheUnitByClassAndBossType) {
  struct Case {
    const char* cls;
    int bossType;
    float y;
  };
  // Half-extents 2 x 4 at scale 1; a car is drawn at 0.8, so its bar stands
  // 2 half-heights up in its own scale.
  const Case cases[] = { { "sword", 0, 6 }, { "car", 0, 8 }, { "sword", 1, 7 }, { "sword", 2, 8 } };
  for (const Case& c : cases) {
    auto u = unit(c.cls, c.bossType);
    engine::Object* bar = u->hpBarObj.get();
    ASSERT_TRUE(bar);
    // The bar is a child of the picture, so the heights compared here are in the picture's own
    // scale.
    EXPECT_EQ(bar->parent(), u->getSpineObject());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(bar->localPosition().y, c.y) << c.cls << c.bossType;
    EXPECT_FLOAT_EQ(bar->localPosition().z, -12);
    EXPECT_EQ(u->getHpBar()->getTargetHpBar()->name(), "normal");
  }
  // A castle is built without an army row or card. It still gets a bar from the pool, but the bar
  // stays hidden.
  DUnit castle(pools->Get("SpineObject"), &left());
  ASSERT_TRUE(castle.hpBarObj);
  EXPECT_FALSE(castle.hpBarObj->activeSelf());
}

// Marks are placed from the template's position, not from where the last unit left them. Electric
// starts at 0.25 and rises 1.5 * 2 to 3.25; adding to the old place would put it at 6.25 on reuse.
TEST_F(PooledUnitTest, AReusedPictureGetsItsMarksWhereAFreshOneDoes) {
  auto fresh = unit("sword");
  engine::Object* cond = fresh->condEffTransform.get();
  ASSERT_TRUE(cond);
  // height 2: Electric 1.5 heights above its template place.
  EXPECT_FLOAT_EQ(cond->findChild("Electric")->localPosition().y, 3.25f);
  EXPECT_FLOAT_EQ(cond->findChild("Electric")->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(cond->findChild("Invincible")->localPosition().y, 5.1f);
  EXPECT_FLOAT_EQ(cond->findChild("Stun")->localPosition().y, 0.1f + 6 + 2);
  EXPECT_FLOAT_EQ(cond->find("Invincible/Shield")->localScale().x, 2);
  engine::Object* picture = fresh->getSpineObject();
  // The unit goes first and the picture is returned after, so no living unit holds a picture that
  // the pool may hand out again.
  fresh.reset();
  pools->Free(picture);
  auto reused = unit("sword");
  // The checks below mean something only if the pool gave back the same picture; cond still points
  // into it.
  ASSERT_EQ(reused->getSpineObject(), picture);
  EXPECT_FLOAT_EQ(cond->findChild("Electric")->localPosition().y, 3.25f);
  EXPECT_FLOAT_EQ(cond->findChild("Stun")->localPosition().y, 8.1f);
  EXPECT_FLOAT_EQ(cond->find("Invincible/Shield")->localScale().x, 2);
}

// Running trait buffs are counted by entry, not by kind: two AtkUp need two calls of
// traitBuffEffectOff with Stat::Attack before the mark is hidden. The hidden mark is kept and
// shown again for the next buff.
TEST_F(PooledUnitTest, TheTraitBuffMarkShowsWhileAnyTraitBuffRuns) {
  auto u = unit("sword");
  u->traitBuffEffectOn("AtkUp");
  u->traitBuffEffectOn("AtkUp");
  engine::Object* mark = u->traitBufEffect.get();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->parent(), u->getSpineObject());
  EXPECT_FLOAT_EQ(mark->localPosition().z, -0.001f);
  EXPECT_TRUE(mark->activeSelf());
  u->traitBuffEffectOff(Stat::Attack);
  EXPECT_TRUE(mark->activeSelf());
  u->traitBuffEffectOff(Stat::Attack);
  EXPECT_FALSE(mark->activeSelf());
  u->traitBuffEffectOn("DefUp");
  EXPECT_EQ(u->traitBufEffect.get(), mark);
  EXPECT_TRUE(mark->activeSelf());

  // For a castle the call does nothing: no mark is made and no entry is added to the list.
  DUnit castle(pools->Get("SpineObject"), &left());
  castle.traitBuffEffectOn("AtkUp");
  EXPECT_FALSE(castle.traitBufEffect);
  EXPECT_TRUE(castle.bufStatTraitList.empty());
}

}  // namespace

namespace {

using namespace lanetest;

class PooledEffectsTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    engine::Object* templates = engine::Object::create("templates");
    templates->setActive(false);
    std::vector<engine::ObjectHandle> pool;
    for (const char* key : { "Buff_Bottom", "Debuff_Bottom" })
      pool.emplace_back(engine::Object::create(key, templates));
    engine::Object* holder = engine::Object::create("DefenceObjectPoolManager");
    holder->setActive(false);
    holder->addComponent<DefenceObjectPoolManager>()->poolObj = pool;
    holder->setActive(true);
  }
};

// The ground mark depends on the trait pointer. The first two calls pass the trait and hang one
// mark each, chosen by buff or debuff; the third passes null with an effect name and adds none, so
// two remain.
TEST_F(PooledEffectsTest, ATraitsBuffHangsItsGroundMarkAndASkillsDoesNot) {
  auto u = object(left(), 0);
  auto row = std::make_shared<TraitModel>();
  u->traitList.emplace_back(u.get(), row, 0);
  u->setSkillStat("buff", "AtkUp", 5, 0.2f, &u->traitList.back(), "", nullptr, true);
  u->setSkillStat("Debuff", "DefDown", 5, 0.2f, &u->traitList.back(), "", nullptr, true);
  u->setSkillStat("buff", "AtkUp", 5, 0.2f, nullptr, "AtkUp", nullptr, true);
  ASSERT_EQ(u->effList.size(), 2u);
  EXPECT_EQ(u->effList[0]->name(), "Buff_Bottom");
  EXPECT_EQ(u->effList[1]->name(), "Debuff_Bottom");
  EXPECT_EQ(u->effList[0]->parent(), u->getSpineObject());
}

// Victory sets the units to Idle and loops on track 1, each with a speed between 0.6 and 1.0. The
// wall is passed over, so its track 1 stays empty.
TEST_F(PooledEffectsTest, VictoryPlaysOnEveryNonBuildingAtItsOwnSpeed) {
  // The fixed seed makes the drawn speeds repeatable; the check that the two units differ relies
  // on it.
  BattleRandom::seed(3);
  auto a = placed(left(), 2);
  auto b = placed(left(), 1);
  auto wall = placed(left(), 3, UT::Wall);
  left().playUnitVictory();
  for (DUnit* u : { a.get(), b.get() }) {
    EXPECT_EQ(u->getState(), DUnit::UnitState::Idle);
    auto entry = u->sa->state().current(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "victory");
    EXPECT_TRUE(entry->loop());
    EXPECT_GE(entry->timeScale(), 0.6f);
    EXPECT_LE(entry->timeScale(), 1.0f);
  }
  EXPECT_NE(a->sa->state().current(1)->timeScale(), b->sa->state().current(1)->timeScale());
  EXPECT_FALSE(wall->sa->state().current(1));
}

}  // namespace
