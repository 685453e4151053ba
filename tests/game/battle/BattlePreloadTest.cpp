// The battle's preloading: which skeletons a battle asks for (costumes,
// trait slots, summons, every card of a script line), the planned enemies
// per wave, the warm-up copies in the preload layer, and the default
// skeleton for a key without data.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"
#include "title/TextureLoader.h"

namespace {

using Type = InterDefence::DefenceType;

// Fills the static card tables and the loader's memory with a small world of armies, traits and
// skills, so that a test can run one of DefenceMain's preload calls and read the result from three
// places: the keys of DefenceMain::SpineDict, the children of the preload layer and the captured
// log lines. The tables, hooks and dictionary are static state, so SetUp and TearDown both reset
// them.
class BattlePreloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::get().reset();
    engine::AnimModule::registerDecoders();
    engine::AnimModule::registerComponents();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    BattleModule::reset();
    CardData::reset();
    TextureLoader::reset();
    Log::setLogOutput(1);
    // The callback holds this fixture's address. TearDown clears it, or a line logged later would
    // be written to a vector that no longer exists.
    Log::callback = [this](const std::string& line) { log.push_back(line); };
    layer = engine::Object::create("preload_layer", engine::Object::create("스테이지"));
    DefenceMain::stage = layer->parent();

    // Armies: 1001 knight, 1002 archer summoning 3001 totem, 1003 mage,
    // 1004 with a key that is no plain name; traits 51..54 summon
    // 1003, 3001, 1001 and 1002; trait 55 is no summon.
    army(1001, "knight");
    army(1002, "archer", 3001);
    army(1003, "mage");
    army(3001, "totem");
    army(1004, "../knight");
    // Two traits test opposite cases: 51 is a summon and brings the mage, while 55 must bring
    // nothing. The zero is an empty slot.
    army(1005, "horse", 0, { 51, 55, 0 });
    CardData::setArmyModel(armies);
    CardData::List<TraitModel> traits;
    // The index moves in step with the ids, so the pairs are 51 to 1003, 52 to 3001, 53 to 1001,
    // 54 to 1002 and 55 to 1002. Both lists need the same length.
    int target = 0;
    for (int id : { 51, 52, 53, 54, 55 }) {
      auto t = std::make_shared<TraitModel>();
      t->id = id;
      // Trait 55 has a valid target too, so its type alone keeps the archer out of the results.
      t->type = id == 55 ? "Cond" : "Summon";
      t->target = std::to_string((std::vector<int> { 1003, 3001, 1001, 1002, 1002 })[target++]);
      traits.push_back(t);
    }
    CardData::setTraitModel(traits);
    CardData::List<CardModel> rows;
    // 3001 has no row here: the totem is reached through its army row, as another card's or
    // trait's summon.
    for (int id : { 1001, 1002, 1003, 1004, 1005, 2001, 2002 }) {
      auto r = std::make_shared<CardModel>();
      r->id = id;
      r->type = id > 2000 ? "skill" : "army";
      rows.push_back(r);
    }
    CardData::setModel(rows);
    CardData::List<SkillModel> skills;
    auto summon = std::make_shared<SkillModel>();
    summon->card_id = 2001;
    summon->type = "summon";
    // The skill starts a chain of two steps: it summons army 1002, and that army's own summon_unit
    // leads on to 3001.
    summon->summon_unit = 1002;
    skills.push_back(summon);
    auto buff = std::make_shared<SkillModel>();
    buff->card_id = 2002;
    buff->type = "buff";
    buff->effect = "no_such_effect";
    skills.push_back(buff);
    CardData::setSkillModel(skills);
    CardData::List<GradeModel> grades;
    for (int g = 1; g <= 4; ++g) {
      auto row = std::make_shared<GradeModel>();
      row->type = "army";
      row->grade = g;
      // Grade and open slots are the same number, so a card of grade 2 uses its first two traits
      // and ignores the rest.
      row->trait_slot = g;
      grades.push_back(row);
    }
    CardData::setCardMaxModel(grades);

    // Every key the tests may ask for is in the loader's memory.
    for (const char* key : { "knight", "archer", "mage", "totem", "horse", "knight_gold" }) {
      auto data = std::make_shared<engine::SkeletonData>(key);
      TextureLoader::saveSpineToMemory("ArmyBase", key, data, true);
    }
  }
  void TearDown() override {
    DefenceObjectPoolManager::skipVisuals = false;
    Log::setLogOutput(0);
    Log::callback = nullptr;
    CardHooks::get() = CardHooks {};
    BattleModule::reset();
    CardData::reset();
    TextureLoader::reset();
    engine::Engine::get().reset();
  }

  // Takes at least three traits, since the entries 0 to 2 are read without a size check. The rows
  // reach CardData when SetUp hands over the whole list.
  void army(int id, const char* image, int summonUnit = 0, std::vector<int> trait = { 0, 0, 0 }) {
    auto a = std::make_shared<ArmyModel>();
    a->card_id = id;
    a->image = image;
    a->summon_unit = summonUnit;
    a->trait = trait[0];
    a->trait2 = trait[1];
    a->trait3 = trait[2];
    armies.push_back(a);
  }
  static std::shared_ptr<Card> card(int id, int grade, std::vector<int> traits = {}) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = grade;
    // Pads with zeros, or cuts, to exactly four entries, so the reads below stay in range for a
    // card given without traits.
    traits.resize(4);
    c->trait1 = traits[0];
    c->trait2 = traits[1];
    c->trait3 = traits[2];
    c->trait4 = traits[3];
    return c;
  }
  static std::set<std::string> keys() {
    std::set<std::string> out;
    for (const auto& [key, data] : DefenceMain::SpineDict) out.insert(key);
    return out;
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int warnings(const std::string& part) const {
    int n = 0;
    for (const std::string& line : log) n += line.find(part) != std::string::npos;
    return n;
  }

  CardData::List<ArmyModel> armies;
  engine::Object* layer { nullptr };
  std::vector<std::string> log;
};

TEST_F(BattlePreloadTest, AStageScriptPreloadsEveryCardOfALineAndCountsItsWaves) {
  // A leftover wave that the script does not have. It must be gone afterwards, which shows that
  // the counts are rebuilt and not merged.
  DefenceMain::waveTotalEnemycount[9] = 99;
  DefenceMain::initNpcSpine(
      "@1#1/A1001,1/T,0~-1/#1~1,5,5\n"
      "@2#1/A1005,1/T,0~-1/#1~1,5,3\n"
      "@3#2/A1001,1:A1003,1/T,0~-1/#1~1,5,4\n"
      "@4/A1003,1/T,0~-1/#1~1,5,7\n"
      "@5#1/S2001,1/T,0~-1/#1~1,5,9\n"
      "@6#3/Ax,1/T,0~-1/#1~1,5,2");
  // A line whose card does not read still counts its wave.
  const std::map<int, int> planned { { 1, 8 }, { 2, 4 }, { 3, 2 } };
  EXPECT_EQ(DefenceMain::waveTotalEnemycount, planned);
  EXPECT_EQ(DefenceMain::waveCurEnemyCount, planned);
  // The mage of line 3 is its second card; horse's first trait summons the
  // mage, its second is no summon; the skill line summons the archer and
  // the archer's totem.
  EXPECT_EQ(keys(), (std::set<std::string> { "knight", "horse", "mage", "archer", "totem" }));
  // One warm-up skeleton object per skeleton, at the preload layer's origin.
  ASSERT_EQ(layer->childCount(), 5u);
  for (engine::Object* warm : layer->children()) {
    EXPECT_EQ(warm->name(), "SpineObject");
    EXPECT_EQ(warm->localPosition(), (engine::Vec3 { 0, 0, 0 }));
    auto* skeleton = warm->getComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->hasSkeletonData());
  }
}

TEST_F(BattlePreloadTest, PlayerCardsBringTheirCostumeTheirTraitSlotsAndTheirSummons) {
  CardHooks::get().getCostumeModel = [](int costume) -> std::optional<CostumeInfo> {
    if (costume != 7) return std::nullopt;
    CostumeInfo c;
    c.cos_image = "knight_gold";
    return c;
  };
  auto dressed = card(1001, 1);
  dressed->costume = 7;
  // The costume's image replaces the army's own, so "knight" must not appear beside "knight_gold".
  // The card with id 0 adds nothing.
  DefenceMain::initCardListSpine({ dressed, card(0, 1) });
  EXPECT_EQ(keys(), (std::set<std::string> { "knight_gold" }));

  // Grade 2 opens two trait slots: traits 51 (mage) and 52 (totem), not 53
  // (knight) or 54 (archer).
  DefenceMain::SpineDict.clear();
  DefenceMain::initCardListSpine({ card(1003, 2, { 51, 52, 53, 54 }) });
  EXPECT_EQ(keys(), (std::set<std::string> { "mage", "totem" }));
  DefenceMain::SpineDict.clear();
  // The empty first slot does not end the walk: the three traits behind it still bring their
  // armies.
  DefenceMain::initCardListSpine({ card(1003, 4, { 0, 52, 53, 54 }) });
  EXPECT_EQ(keys(), (std::set<std::string> { "mage", "totem", "knight", "archer" }));

  // A summoning skill brings its army and the army's summon, not an effect;
  // a skill without an effect template brings nothing.
  DefenceMain::SpineDict.clear();
  // Clearing SpineDict leaves the earlier copies in the layer, so the check compares the growth:
  // one copy each for archer and totem.
  const std::size_t warm = layer->childCount();
  DefenceMain::initCardListSpine({ card(2001, 1), card(2002, 1) });
  EXPECT_EQ(keys(), (std::set<std::string> { "archer", "totem" }));
  EXPECT_EQ(layer->childCount(), warm + 2);
}

TEST_F(BattlePreloadTest, TheModeDecidesTheCastlesAndTheTutorialAddsTheEnemysCards) {
  InterDefence::type = Type::DEFENCE;
  InterDefence::map = std::make_shared<DMMap>();
  InterDefence::map->genScript = "@1#1/A1002,1/T,0~-1/#1~1,5,5";
  InterDefence::playerCardList = { card(1001, 1) };
  InterDefence::sectionId = MapData::tutorialSectionId;
  InterDefence::stageIdx = 1;
  auto enemy = std::make_shared<TutorialCardModel>();
  enemy->section_id = MapData::tutorialSectionId;
  enemy->stage_idx = 1;
  enemy->card_type = "enemy";
  enemy->id = 1003;
  // The row matches the section and stage set above. No other source here names card 1003, so the
  // key "mage" proves that the row was read.
  CardData::SetTutorialCardModel({ enemy });
  DefenceMain::preloadDefenceResource();
  // The castle is built in; the text and hit-effect templates are warmed up.
  EXPECT_EQ(keys(), (std::set<std::string> { "castle", "knight", "archer", "totem", "mage" }));
  EXPECT_NE(layer->findChild("NumObject"), nullptr);
  EXPECT_NE(layer->findChild("TextObject"), nullptr);
  for (std::string_view name : DefenceMain::DEFENCE_EFFECT)
    EXPECT_NE(layer->findChild(name), nullptr) << name;

  DefenceMain::SpineDict.clear();
  InterDefence::type = Type::INFINITE;
  InterDefence::map->infGenScriptId = 4;
  InterDefence::map->infMonsterId = 8;
  // In this mode the number after A is an index into the monster table, not a card id: A0 becomes
  // 1005, whose trait adds the mage, and A1 becomes 1001. Each hook answers for its own id, so
  // swapped ids would find nothing.
  BattleHooks::get().infiniteGenScript = [](int id) -> std::optional<std::string> {
    if (id != 4) return std::nullopt;
    return "@1#1/A0,1/T,0~-1/#1~1,5,6\n@2#2/A1,1/T,0~-1/#1~1,5,2";
  };
  BattleHooks::get().infiniteMonsterCardId = [](int table, int index) -> std::optional<int> {
    if (table != 8) return std::nullopt;
    return index == 0 ? 1005 : 1001;
  };
  // Without player cards, the unit keys below can come from the monster table alone.
  InterDefence::playerCardList.clear();
  DefenceMain::initDefenceDict();
  EXPECT_EQ(DefenceMain::waveTotalEnemycount, (std::map<int, int> { { 1, 6 }, { 2, 2 } }));
  BattleHooks::get() = BattleHooks {};
  EXPECT_EQ(keys(),
            (std::set<std::string> { "horse", "mage", "knight", "dungeon_castle", "inf_castle" }));
}

// A battle without visuals asks for the same skeletons but builds no warm
// copies, which would only tick through it.
TEST_F(BattlePreloadTest, WithoutVisualsTheSkeletonsComeButNoWarmCopies) {
  InterDefence::type = Type::DEFENCE;
  InterDefence::map = std::make_shared<DMMap>();
  InterDefence::map->genScript = "@1#1/A1002,1/T,0~-1/#1~1,5,5";
  InterDefence::playerCardList = { card(1001, 1), card(2001, 1) };
  // Must be set before the preload, which decides there whether to build copies.
  DefenceObjectPoolManager::skipVisuals = true;
  DefenceMain::preloadDefenceResource();
  EXPECT_EQ(keys(), (std::set<std::string> { "castle", "knight", "archer", "totem" }));
  EXPECT_EQ(DefenceMain::waveTotalEnemycount, (std::map<int, int> { { 1, 5 } }));
  EXPECT_EQ(layer->childCount(), 0u);

  DefenceObjectPoolManager::skipVisuals = false;
  DefenceMain::SpineDict.clear();
  DefenceMain::preloadDefenceResource();
  // Four skeletons (castle, knight, archer, totem), two text templates and one object per effect
  // name. The archer is asked for by the script and by skill 2001, but gets a single copy.
  EXPECT_EQ(layer->childCount(), 4u + 2u + std::size(DefenceMain::DEFENCE_EFFECT));
}

TEST_F(BattlePreloadTest, AKeyWithoutDataGetsTheDefaultSkeletonWarnedOncePerKey) {
  DefenceMain::initCardListSpine({ card(1004, 1) });
  EXPECT_TRUE(keys().empty());
  EXPECT_EQ(warnings("refused the key \"../knight\""), 1);
  for (const char* bad : { "a/b", "a\\b", "", "ok" }) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DefenceMain::checkBattleKey("test", bad), std::string_view(bad) == "ok");
  }
  // The explicit length keeps the zero byte inside the view. Built from a plain C string, the key
  // would end at "a" and pass as an ordinary name.
  EXPECT_FALSE(DefenceMain::checkBattleKey("test", std::string_view("a\0b", 3)));
  const auto fallback = DefenceMain::getSpine("../knight");
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(fallback->hasAnimation("die"));
  // Different keys without data share one default object, and the repeated request must not log a
  // second warning.
  EXPECT_EQ(DefenceMain::getSpine("ghost"), fallback);
  EXPECT_EQ(DefenceMain::getSpine("ghost"), fallback);
  EXPECT_EQ(warnings("no skeleton data for \"ghost\""), 1);
  EXPECT_EQ(warnings("no skeleton data for \"../knight\""), 1);
  // The loader's memory holds data for this key, so the lookup must now give that skeleton and not
  // the default.
  DefenceMain::addSpineDict("knight");
  EXPECT_NE(DefenceMain::getSpine("knight"), fallback);
}

}  // namespace
