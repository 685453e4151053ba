// The battle's resource preloading (DefenceMain's preload operations).

#include <charconv>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kSpineFolder = "ArmyBase";
// Not loaded up front: getSpine fetches it the first time a key is missing.
constexpr const char* kDefaultSpine = "default";

bool readInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up, so "5 " and "+5" fail while "-5" reads. On false, out may
  // still have been changed.
  return ec == std::errc() && ptr == end;
}

// Returns at least one piece, even for empty text, so callers may take the first without a check.
// The pieces are views into the text, which has to outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

engine::Object* preloadLayer() {
  engine::Object* stage = DefenceMain::stage.get();
  // A live stage decides alone: the lookup by path is used only when there is no stage.
  if (stage) return stage->tryFind("preload_layer");
  return engine::Engine::get().find("/스테이지/preload_layer");
}

std::shared_ptr<const engine::Template> loadTemplate(std::string_view path) {
  // Null for a failed load and also for an asset that is not a template.
  return std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

// One warm-up instance of the template at the origin of the preload layer.
// Without visuals none is made: a warm copy only readies what is drawn, and
// it would tick through the whole battle (its skeleton, its particles).
engine::Object* park(std::string_view path) {
  if (DefenceObjectPoolManager::skipVisuals) return nullptr;
  auto tmpl = loadTemplate(path);
  if (!tmpl) {
    Log::w("DefenceMain: no template " + std::string(path) + " to preload");
    return nullptr;
  }
  return tmpl->instantiate(preloadLayer(), engine::CopyPlacement::reset());
}

// The army row's skeleton and that of the army it summons.
void preloadArmy(int armyId) {
  const auto row = CardData::getArmyModel(armyId);
  if (!row) return;
  DefenceMain::addSpineDict(row->image);
  // Follows the summon one step only, so two armies that summon each other cannot loop here.
  if (row->summon_unit == 0) return;
  if (const auto summoned = CardData::getArmyModel(row->summon_unit))
    DefenceMain::addSpineDict(summoned->image);
}

void preloadArmyWithTraits(int armyId) {
  preloadArmy(armyId);
  const auto row = CardData::getArmyModel(armyId);
  if (!row) return;
  DefenceMain::initTraitSpine(row->trait);
  DefenceMain::initTraitSpine(row->trait2);
  DefenceMain::initTraitSpine(row->trait3);
}

// A skill's summoned army, or else its effect.
void preloadSkill(int skillId) {
  const auto row = CardData::getSkillModel(skillId, 0);
  if (!row) return;
  if (row->summon_unit != 0)
    preloadArmy(row->summon_unit);
  else
    DefenceMain::preloadDefenceSkillEffect(*row);
}

// One script line: every card of its card list (its second "/" piece), and
// the planned enemies of its wave (the stock of the fourth piece added to
// the wave named in the first).
// `cardIdOf` turns the number after an entry's letter into a card id.
template <class CardIdOf>
void preloadScriptLine(std::string_view line, CardIdOf cardIdOf) {
  // Example: "w#3/A101,5:S7,1/x/0,0,4" preloads army 101 and skill 7, then adds a stock of 4 to
  // wave 3.
  const auto parts = split(line, '/');
  if (parts.size() < 2) return;
  const auto entries = split(parts[1], ':');
  // A line whose first card is a skill is a skill line: it adds nothing to
  // the wave counts.
  const bool skillLine = entries.front().starts_with('S');
  for (std::string_view entry : entries) {
    const std::string_view head = split(entry, ',')[0];
    int number = 0;
    // The length test comes first, since an entry needs a letter and at least one digit. A bad
    // entry is skipped alone; the line's other cards and its stock still count.
    if (head.size() < 2 || !readInt(head.substr(1), number)) continue;
    const int id = cardIdOf(number);
    if (head.front() == 'S') {
      // Id 0 means the monster table had no card for the number.
      if (id != 0) preloadSkill(id);
    } else {
      preloadArmyWithTraits(id);
    }
  }
  if (skillLine || parts.size() < 4) return;
  const auto idPart = split(parts[0], '#');
  const auto term = split(parts[3], ',');
  int wave = 0;
  int stock = 0;
  // Each size is tested before its piece is read, and a line that fails either number leaves both
  // counts untouched.
  if (idPart.size() < 2 || !readInt(idPart[1], wave) || term.size() < 3 || !readInt(term[2], stock))
    return;
  // Lines naming the same wave add up: stocks of 4 and 6 make 10. Both maps are cleared together
  // and get the same amounts, so they are equal when preloading ends.
  DefenceMain::waveTotalEnemycount[wave] += stock;
  DefenceMain::waveCurEnemyCount[wave] += stock;
}

}  // namespace

void DefenceMain::preloadDefenceResource() {
  initDefenceDict();
  preloadBaseObject();
  preloadAttackEffect();
}

void DefenceMain::initDefenceDict() {
  using Type = InterDefence::DefenceType;
  // A copy that lives through the switch, because the script is parsed as views into it. Without a
  // map it is empty, and initNpcSpine then only clears the wave counts.
  const std::string script = InterDefence::map ? InterDefence::map->genScript : std::string();
  switch (InterDefence::type) {
    case Type::DEFENCE:
    case Type::TOWER:
      addSpineDict("castle");
      initCardListSpine(InterDefence::playerCardList);
      initNpcSpine(script);
      // Tutorial cards come from their own table, so they are loaded in addition to the player's
      // list.
      if (InterDefence::sectionId == MapData::tutorialSectionId) initTutorialCardListSpine();
      break;
    case Type::PVP:
      initCardListSpine(InterDefence::playerCardList);
      initCardListSpine(InterDefence::oppoCardList);
      break;
    case Type::INFINITE:
      addSpineDict("dungeon_castle");
      addSpineDict("inf_castle");
      initCardListSpine(InterDefence::playerCardList);
      if (InterDefence::map)
        initInfiniteNpcSpine(InterDefence::map->infGenScriptId, InterDefence::map->infMonsterId);
      break;
    case Type::TUTORIAL:
    case Type::RAID:
      break;
  }
}

void DefenceMain::preloadBaseObject() {
  park("Defence/NumObject");
  park("Defence/TextObject");
}

void DefenceMain::preloadAttackEffect() {
  for (std::string_view name : DEFENCE_EFFECT) park("Defence/Effect/Action/" + std::string(name));
}

// The gate for names that become part of a resource path: a key must be non-empty, hold no "/" and
// pass isAssetKey. A refusal is logged and the caller drops only that resource.
bool DefenceMain::checkBattleKey(std::string_view what, std::string_view name) {
  if (!name.empty() && name.find('/') == std::string_view::npos && TextureLoader::isAssetKey(name))
    return true;
  std::string shown;
  // A zero byte is written out as \0 so that it shows in the log.
  for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  Log::w("DefenceMain: " + std::string(what) + " refused the key \"" + shown + "\"");
  return false;
}

void DefenceMain::addSpineDict(const std::string& key) {
  // Callers may pass an empty image or a repeated key; both end here quietly, before the key check
  // could log a warning.
  if (key.empty() || SpineDict.count(key)) return;
  if (!checkBattleKey("addSpineDict", key)) return;
  // The callback holds its own copy of the key, so it does not depend on the caller's string.
  TextureLoader::requestDSpineObject(
      kSpineFolder, key, [key](SkeletonPtr data, const LoadTarget&) { addSdaToDict(data, key); },
      nullptr);
}

// Looks the key up again because addSpineDict's test ran before the request. If the same key has
// been stored since, the first data stays and no second warm copy is made.
void DefenceMain::addSdaToDict(SkeletonPtr data, const std::string& key) {
  // A load without data leaves the key out: getSpine gives it the default.
  if (!data || SpineDict.count(key)) return;
  SpineDict.emplace(key, data);
  preloadDefenceSpineObj(data);
}

void DefenceMain::preloadDefenceSpineObj(const SkeletonPtr& data) {
  engine::Object* warm = park("Defence/SpineObject");
  // Without a warm copy the skeleton data is still in SpineDict; only the warm-up is lost.
  if (!warm) return;
  if (auto* skeleton = warm->getComponent<engine::SkeletonAnimation>()) {
    skeleton->setSkeletonData(data);
    skeleton->initialize();
  }
}

void DefenceMain::initCardListSpine(const std::vector<std::shared_ptr<Card>>& cards) {
  for (const auto& card : cards) {
    if (!card || card->card_id == 0) continue;
    const DefenceCard dc(*card);
    if (!dc.isArmy) {
      preloadSkill(dc.targetId);
      continue;
    }
    const auto row = CardData::getArmyModel(dc.targetId);
    // The card's own look wins over the army row's picture. With neither, the key is empty and
    // addSpineDict ignores it.
    addSpineDict(!dc.image.empty() ? dc.image : row ? row->image : std::string());
    if (row && row->summon_unit != 0)
      if (const auto summoned = CardData::getArmyModel(row->summon_unit))
        addSpineDict(summoned->image);
    const auto cardRow = card->model();
    // Only unlocked traits are loaded: the first regardless of slots, then one more for each slot,
    // so 3 slots load trait1 to trait3 and 4 load all four.
    const int slots = CardData::GetTraitSlot(cardRow ? cardRow->getType() : 0, card->grade);
    initTraitSpine(card->trait1);
    if (slots >= 2) initTraitSpine(card->trait2);
    if (slots >= 3) initTraitSpine(card->trait3);
    if (slots > 3) initTraitSpine(card->trait4);
  }
}

void DefenceMain::initNpcSpine(std::string_view script) {
  // Cleared before the empty-script return, so that a battle without a script does not keep the
  // previous one's counts.
  waveCurEnemyCount.clear();
  waveTotalEnemycount.clear();
  if (script.empty()) return;
  for (std::string_view line : split(script, '\n'))
    preloadScriptLine(line, [](int id) { return id; });
}

void DefenceMain::initInfiniteNpcSpine(int scriptId, int monsterTableId) {
  waveCurEnemyCount.clear();
  waveTotalEnemycount.clear();
  const BattleHooks& hooks = BattleHooks::get();
  const auto script = hooks.infiniteGenScript ? hooks.infiniteGenScript(scriptId) : std::nullopt;
  if (!script || script->empty()) return;
  const auto& monsters = hooks.infiniteMonsterCardId;
  for (std::string_view line : split(*script, '\n'))
    preloadScriptLine(line, [&](int index) {
      // The same lookup as in DefenceCard's script constructor, so the preloaded id matches the
      // spawned card. For "A3,5" the index is 3; a missing hook or monster gives 0.
      return monsters ? monsters(monsterTableId, index).value_or(0) : 0;
    });
}

void DefenceMain::initTutorialCardListSpine() {
  const auto* cards =
      CardData::GetTutorialCardModels(InterDefence::sectionId, InterDefence::stageIdx, false);
  if (!cards) return;
  for (const auto& t : *cards) {
    if (!t) continue;
    const auto row = CardData::getModel(t->id);
    if (row && row->type == "army")
      preloadArmyWithTraits(t->id);
    else
      preloadSkill(t->id);
  }
}

void DefenceMain::initTraitSpine(int traitId) {
  if (traitId == 0) return;
  const auto trait = CardData::getTraitModel(traitId);
  // Only a "Summon" trait brings another unit onto the lane here; its target text is read as an
  // army id, so "205" loads army 205's skeleton.
  if (!trait || trait->type != "Summon") return;
  int target = 0;
  if (!readInt(trait->target, target)) return;
  if (const auto army = CardData::getArmyModel(target)) addSpineDict(army->image);
}

void DefenceMain::preloadDefenceSkillEffect(const SkillModel& row) {
  // Buffs and debuffs name their template in effect, other skills in image.
  const std::string& name = row.type == "buff" || row.type == "debuff" ? row.effect : row.image;
  // A name that is not a plain key counts as missing.
  if (!checkBattleKey("preloadDefenceSkillEffect", name)) return;
  const std::string path = "Defence/Effect/" + name;
  // Tested first because a skill without a template is passed over silently, while park would log
  // a warning. The overload taking a name has no such test and does warn.
  if (!engine::Resources::exists(path, engine::AssetKind::Template)) return;
  park(path);
}

void DefenceMain::preloadDefenceSkillEffect(std::string_view effectName) {
  if (!checkBattleKey("preloadDefenceSkillEffect", effectName)) return;
  park("Defence/Effect/" + std::string(effectName));
}

void DefenceMain::addTraitSprDict(const std::string& name) {
  if (!TraitSpriteDict) TraitSpriteDict = std::make_shared<ImageLoader::SpriteDict>();
  // Names already in the dictionary are not requested again. The request goes to the dictionary
  // current now; clearUnitLayer later puts a new one in its place instead of emptying it.
  if (TraitSpriteDict->contains(name)) return;
  ++TextureLoader::reqCount;
  TextureLoader::request(Setting::locale_image, name, &ImageLoader::procSprDictTexture,
                         LoadTarget(TraitSpriteDict), "png");
}

// Tries the key, then the stored default, then loads the default. The result is null if that load
// brings nothing.
DefenceMain::SkeletonPtr DefenceMain::getSpine(std::string_view key) {
  if (auto it = SpineDict.find(key); it != SpineDict.end()) return it->second;
  // Lives as long as the program, so a missing key is logged once per run and not once per battle
  // or unit.
  static std::set<std::string, std::less<>> warned;
  if (!warned.count(key)) {
    warned.emplace(key);
    Log::w("DefenceMain: no skeleton data for \"" + std::string(key) + "\", the default is used");
  }
  if (auto it = SpineDict.find(kDefaultSpine); it != SpineDict.end()) return it->second;
  // The callback writes to this local by reference, so it has to run before requestDSpineObject
  // returns.
  SkeletonPtr fallback;
  TextureLoader::requestDSpineObject(
      kSpineFolder, kDefaultSpine,
      [&fallback](SkeletonPtr data, const LoadTarget&) { fallback = data; }, nullptr);
  // Only real data is stored, so after a failed load the next missing key tries the default again.
  if (fallback) SpineDict.emplace(kDefaultSpine, fallback);
  return fallback;
}
