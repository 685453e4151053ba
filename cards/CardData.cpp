/*
 * Holds the card master tables and the player's cards as shared statics, and answers lookups on
 * them. install names a setter for each table; when a table arrives, its setter empties the old
 * map and files the rows under the keys the lookups use. Lookups give null, 0 or a neutral 1.0
 * when a row is absent, so callers can ask before a table is loaded. Rows are shared pointers, and
 * one row may sit in several maps, so a change made through one map shows in the others.
 */
#include "cards/CardData.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "protocol/GameData.h"
#include "protocol/TableDispatch.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"
#include "title/TitleMain.h"

// Keyed by card id; imageCardDic below holds the same rows by image name.
CardData::Map<int, CardData::Ptr<CardModel>> CardData::modelDict;
CardData::Map<std::string, CardData::Ptr<CardModel>> CardData::imageCardDic;
CardData::Map<int, CardData::Ptr<Card>> CardData::dict;
CardData::Map<int, CardData::Ptr<Deploy>> CardData::deployDict;
// Keyed by the card's id, not by an id of the army row.
CardData::Map<int, CardData::Ptr<ArmyModel>> CardData::armyModelDict;
CardData::Map<int, CardData::Ptr<TraitModel>> CardData::traitModelDict;
// The same rows as traitMainModelDict, filed by category instead of id.
CardData::Map<int, CardData::Ptr<TraitMainModel>> CardData::traitCategoryModelDict;
CardData::Map<int, CardData::Ptr<TraitMainModel>> CardData::traitMainModelDict;
// Card id, then awake step. Key 0 of the inner map can point to the row of a higher step; see
// setSkillModel.
CardData::Map<int, CardData::Map<int, CardData::Ptr<SkillModel>>> CardData::skillModelDict;
CardData::Map<int, CardData::Ptr<SkillCondModel>> CardData::skillCondModelDict;
// The rows of skillCondModelDict as a plain list; setSkillCondModel keeps the two in step.
CardData::List<SkillCondModel> CardData::listSkillCondModel;
CardData::Map<int, CardData::Map<int, CardData::Ptr<WeightModel>>> CardData::weightModelDict;
// Card type, then grade, then level.
CardData::Map<int, CardData::Map<int, CardData::Map<int, CardData::Ptr<CardLevelModel>>>>
    CardData::cardLevelModelDict;
std::vector<CardData::deployUpdater> CardData::updater;
bool CardData::isCardClick = true;
CardData::Map<int, int> CardData::deployChk;
// Card type, then grade. Grade limits, piece costs, level caps and talent slots are all read from
// here.
CardData::Map<int, CardData::Map<int, CardData::Ptr<GradeModel>>> CardData::cardMaxModelDict;
std::function<void(CardData::Ptr<TraitModel>)> CardData::viewTraitCallback;
std::function<void(CardData::Ptr<TraitMainModel>, bool)> CardData::onSelectMainModelCallback;
std::function<void()> CardData::onRefreshTalentViewCallback;
std::function<void()> CardData::onRefreshTalentCloseCallback;
std::function<void()> CardData::onRefreshTalentRestartCallback;
std::function<void(int)> CardData::onUnLockCallback;
std::function<void()> CardData::onLastTalentSelect;
// Placeholder cards under negative keys, made by setModel rather than read from a table.
CardData::Map<int, CardData::Ptr<CardModel>> CardData::modelGradeDict;
CardData::Map<int, CardData::Ptr<Episode>> CardData::episodeDict;
CardData::Map<int, CardData::Ptr<TraitEnhanceModel>> CardData::traitEnhanceModelDict;
// Section, then stage, then the rows of one side.
CardData::Map<int, CardData::Map<int, CardData::List<TutorialCardModel>>>
    CardData::tutorialAllyCardModels;
CardData::Map<int, CardData::Map<int, CardData::List<TutorialCardModel>>>
    CardData::tutorialEnemyCardModels;
// Card id, then grade.
CardData::Map<int, CardData::Map<int, CardData::Ptr<ArmyGradeModel>>> CardData::armyGradeModels;
CardData::Map<int, int> CardData::chkNewCard;
CardData::Map<int, int> CardData::chkRelationNewCard;

namespace {

// Meant for maps that hold pointers, as absence is given back as nullptr. It returns a copy of the
// shared pointer, so the row stays alive for the caller even if its table is replaced.
template <class M, class K>
auto lookup(const M& map, const K& key) -> std::remove_cvref_t<decltype(*map.get(key))> {
  auto* v = map.get(key);
  return v ? *v : nullptr;
}

}  // namespace

// --- Wiring ---

void CardData::install() {
  RewardItem::installRegistration();
  // The inits are handed over as one callback and run when GameData does its registrations, not
  // here.
  GameData::addRegistration("cards", [] {
    Card::init();
    CardModel::init();
    ArmyModel::init();
    ArmyGradeModel::init();
    CardLevelModel::init();
    GradeModel::init();
    CardPiece::init();
    SkillModel::init();
    SkillCondModel::init();
    TraitModel::init();
    TraitMainModel::init();
    TraitEnhanceModel::init();
    TutorialCardModel::init();
  });
  // Each pair of table and list name leads to the setter that replaces that map as a whole;
  // nothing is merged with earlier rows.
  TableDispatch::addSetter<CardModel>("card", "cardModel_list", &CardData::setModel);
  TableDispatch::addSetter<CardLevelModel>("card", "cardLevel_list", &CardData::setCardLevelModel);
  TableDispatch::addSetter<GradeModel>("card", "gradeModel_list", &CardData::setCardMaxModel);
  TableDispatch::addSetter<TutorialCardModel>("card", "tutorialCardModel_list",
                                              &CardData::SetTutorialCardModel);
  TableDispatch::addSetter<ArmyModel>("army", "armyModel_list", &CardData::setArmyModel);
  TableDispatch::addSetter<ArmyGradeModel>("army", "armyGradeModel_list",
                                           &CardData::setArmyGradeModel);
  TableDispatch::addSetter<SkillModel>("skill", "skillModel_list", &CardData::setSkillModel);
  TableDispatch::addSetter<SkillCondModel>("skill", "skillCondModel_list",
                                           &CardData::setSkillCondModel);
  TableDispatch::addSetter<TraitModel>("trait", "traitModel_list", &CardData::setTraitModel);
  TableDispatch::addSetter<TraitMainModel>("trait", "traitMainModel_list",
                                           &CardData::setTraitMainModel);
  TableDispatch::addSetter<TraitEnhanceModel>("trait", "traitEnhanceModel_list",
                                              &CardData::SetTraitEnhanceModel);
  TableDispatch::addSetter<WeightModel>("weight", "weightModel_list", &CardData::setWeightModel);
  TitleMain::hooks.preLoadTroopInfoTexture = [] { CardData::preLoadTroopInfoTexture(); };
}

// Puts every static defined above back to its starting value. A new static needs a line here too,
// or its old content outlives the reset.
void CardData::reset() {
  modelDict.clear();
  imageCardDic.clear();
  dict.clear();
  deployDict.clear();
  armyModelDict.clear();
  traitModelDict.clear();
  traitCategoryModelDict.clear();
  traitMainModelDict.clear();
  skillModelDict.clear();
  skillCondModelDict.clear();
  listSkillCondModel.clear();
  weightModelDict.clear();
  cardLevelModelDict.clear();
  updater.clear();
  isCardClick = true;
  deployChk.clear();
  cardMaxModelDict.clear();
  viewTraitCallback = {};
  onSelectMainModelCallback = {};
  onRefreshTalentViewCallback = {};
  onRefreshTalentCloseCallback = {};
  onRefreshTalentRestartCallback = {};
  onUnLockCallback = {};
  onLastTalentSelect = {};
  modelGradeDict.clear();
  episodeDict.clear();
  traitEnhanceModelDict.clear();
  tutorialAllyCardModels.clear();
  tutorialEnemyCardModels.clear();
  armyGradeModels.clear();
  chkNewCard.clear();
  chkRelationNewCard.clear();
}

// --- Card master table ---

void CardData::setModel(const List<CardModel>& data) {
  // Rows that require each other (or themselves) would keep each other alive.
  for (auto& [id, row] : modelDict)
    if (row) row->reqCardList.clear();
  // The three maps are refilled together; clearing only one would leave old cards reachable by
  // image or by grade key.
  modelDict.clear();
  imageCardDic.clear();
  modelGradeDict.clear();
  for (const auto& row : data) {
    if (!row) continue;
    modelDict.set(row->id, row);  // a repeated id replaces the earlier row in place
    imageCardDic.insert(row->image, row);
  }
  // One blank card for each grade 1 to 5, filed under five keys: grade 3 with k = 2 is -3002. The
  // five keys of a grade share a single object, so a change to one shows under all five.
  for (int g = 1; g <= 5; ++g) {
    auto placeholder = std::make_shared<CardModel>();
    placeholder->grade = g;
    for (int k = 1; k <= 5; ++k) modelGradeDict.set(-(g * 1000 + k), placeholder);
  }
  // Only after every row is in: a requirement may name a later row.
  for (auto& [id, row] : modelDict) {
    row->procReqAwake();
    row->procAbleTait();
  }
}

CardData::Ptr<CardModel> CardData::getModel(int id) {
  return lookup(modelDict, id);
}
// Expects the negative keys made in setModel, such as -3002, not a card id.
CardData::Ptr<CardModel> CardData::getGradeCardModel(int idx) {
  return lookup(modelGradeDict, idx);
}
CardData::Ptr<CardModel> CardData::getImageCardModel(const std::string& imageName) {
  return lookup(imageCardDic, imageName);
}

CardData::List<CardModel> CardData::getAllCardModels() {
  return modelDict.values();
}

// A can_view other than 1 hides the card here, though getModel and getAllCardModels still give it.
CardData::List<CardModel> CardData::getAllCanViewCardModels() {
  List<CardModel> out;
  for (const auto& [id, row] : modelDict)
    if (row->can_view == 1) out.push_back(row);
  return out;
}

void CardData::preLoadTroopInfoTexture() {
  // Counts each request before making it. The LoadTarget is default-made: no particular image on
  // screen is named to receive the texture.
  auto ask = [](const std::string& name, const char* ext, bool sprite) {
    ++TextureLoader::reqCount;
    TextureLoader::request("CardGradeBG", name,
                           sprite ? &ImageLoader::procImg : &ImageLoader::procImgMain, LoadTarget(),
                           ext);
  };
  // The grade limits come from the grade table, so that has to be loaded first; without it the
  // limit is 0 and the loop asks for nothing.
  const int armyMax = GetCardMaxGrade(static_cast<int>(CardType::army));
  for (int g = 1; g <= armyMax; ++g) {
    const std::string n = std::to_string(g);
    ask(n, "jpg", false);
    ask("frame_cha_" + n, "png", false);
    ask("icon_info_cha_" + n, "png", false);
  }
  const int skillMax = GetCardMaxGrade(static_cast<int>(CardType::skill));
  for (int g = 1; g <= skillMax; ++g) {
    const std::string n = std::to_string(g);
    ask("frame_skill_" + n, "png", false);
    ask("icon_info_skill_" + n, "png", false);
  }
  ask("icon_star_small", "png", true);
  ask("icon_star_small_EMPTY", "png", true);
  for (int j = 0; j <= 7; ++j) ask("icon_job_" + std::to_string(j), "png", false);
  for (int i = 1; i <= 4; ++i) ask("icon_skill_" + std::to_string(i), "png", false);
}

void CardData::SetTutorialCardModel(const List<TutorialCardModel>& data) {
  tutorialAllyCardModels.clear();
  tutorialEnemyCardModels.clear();
  for (const auto& row : data) {
    if (!row) continue;
    auto side = row->GetCardType();
    // Rows whose side cannot be read are reported and left out, so the other rows of the table
    // still load.
    if (!side) {
      engine::Console::warning("tutorial card " + std::to_string(row->id) + ": side \"" +
                               row->card_type + "\" is neither ally nor enemy; skipped");
      continue;
    }
    auto& table = *side == TutorialCardModel::CARD_TYPE::ally ? tutorialAllyCardModels
                                                              : tutorialEnemyCardModels;
    // The section and stage maps are created on first use. Rows with the same index are all kept,
    // in table order.
    table[row->section_id][row->stage_idx].push_back(row);
  }
}

// Returns a pointer into the table, not a copy: it sorts the stored list itself, and the pointer
// must not be kept across a reload or reset. A missing section or stage gives null, not an empty
// list.
CardData::List<TutorialCardModel>* CardData::GetTutorialCardModels(int sectionId, int stageIdx,
                                                                   bool isAlly) {
  auto& table = isAlly ? tutorialAllyCardModels : tutorialEnemyCardModels;
  auto* section = table.get(sectionId);
  if (!section) return nullptr;
  auto* list = section->get(stageIdx);
  if (!list) return nullptr;
  // Placed cards first by index; the unplaced keep their order after them.
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
    // An index below 1 means unplaced. Indexes 0, 3, 0, 1 come out as 1, 3, 0, 0; two unplaced
    // cards compare equal, which lets the stable sort keep their order.
    const bool aPlaced = a->index >= 1;
    const bool bPlaced = b->index >= 1;
    if (aPlaced != bPlaced) return aPlaced;
    return aPlaced && a->index < b->index;
  });
  return list;
}

namespace {

// Gives the first row with the index. Sorting in GetTutorialCardModels does not change which one
// that is, as a stable sort keeps rows of equal index in order.
CardData::Ptr<TutorialCardModel> findTutorial(
    const CardData::Map<int, CardData::Map<int, CardData::List<TutorialCardModel>>>& table,
    int sectionId, int stageIdx, int index) {
  auto* section = table.get(sectionId);
  if (!section) return nullptr;
  auto* list = section->get(stageIdx);
  if (!list) return nullptr;
  for (const auto& row : *list)
    if (row->index == index) return row;
  return nullptr;
}

}  // namespace

CardData::Ptr<TutorialCardModel> CardData::GetTutorialAllyCardModel(int sectionId, int stageIdx,
                                                                    int index) {
  return findTutorial(tutorialAllyCardModels, sectionId, stageIdx, index);
}
CardData::Ptr<TutorialCardModel> CardData::GetTutorialEnemyCardModel(int sectionId, int stageIdx,
                                                                     int index) {
  return findTutorial(tutorialEnemyCardModels, sectionId, stageIdx, index);
}

// --- Army, level and weight tables ---

void CardData::setArmyModel(const List<ArmyModel>& list) {
  armyModelDict.clear();
  for (const auto& row : list)
    if (row) armyModelDict.set(row->card_id, row);
}

// Filed by card and then by grade; a repeated pair leaves the later row.
void CardData::setArmyGradeModel(const List<ArmyGradeModel>& list) {
  armyGradeModels.clear();
  for (const auto& row : list)
    if (row) armyGradeModels[row->card_id].set(row->grade, row);
}

// The outer key is what getType makes of the row, so lookups have to pass the same type number.
void CardData::setCardLevelModel(const List<CardLevelModel>& list) {
  cardLevelModelDict.clear();
  for (const auto& row : list)
    if (row) cardLevelModelDict[row->getType()][row->grade].set(row->level, row);
}

void CardData::setWeightModel(const List<WeightModel>& list) {
  weightModelDict.clear();
  for (const auto& row : list)
    if (row) weightModelDict[row->id].set(row->level, row);
}

CardData::Ptr<ArmyModel> CardData::getArmyModel(int id) {
  return lookup(armyModelDict, id);
}

namespace {

// A bare pointer to a row the table owns: use it at once, since a reload of the table can free it.
const ArmyGradeModel* armyGradeRow(int cardId, int grade) {
  auto* grades = CardData::armyGradeModels.get(cardId);
  if (!grades) return nullptr;
  auto* row = grades->get(grade);
  return row ? row->get() : nullptr;
}

}  // namespace

// An army without a row for this grade is drawn at its plain size.
float CardData::getArmyScale(int cardId, int grade) {
  const ArmyGradeModel* row = armyGradeRow(cardId, grade);
  return row ? row->scale : 1.0f;
}

// nullopt means there is no row for the card and grade, which callers can tell apart from a row
// with an empty list of stats.
std::optional<std::vector<ARMY_STAT>> CardData::GetAllArmyStats(int cardId, int grade) {
  const ArmyGradeModel* row = armyGradeRow(cardId, grade);
  if (!row) return std::nullopt;
  return row->getAllArmyStats();
}

std::optional<ARMY_STAT> CardData::GetArmyStat(int cardId, int grade, ARMY_STAT_TYPE type) {
  const ArmyGradeModel* row = armyGradeRow(cardId, grade);
  if (!row) return std::nullopt;
  return row->findArmyStat(type);
}

// For callers that need the whole row; getCardLevelData below reads only the rate and has a
// default.
CardData::Ptr<CardLevelModel> CardData::getCardLevelModelOne(int type, int grade, int level) {
  auto* kind = cardLevelModelDict.get(type);
  if (!kind) return nullptr;
  auto* grades = kind->get(grade);
  if (!grades) return nullptr;
  return lookup(*grades, level);
}

// A missing type, grade or level gives 1.0, which changes nothing when used as a factor.
float CardData::getCardLevelData(int type, int grade, int level) {
  auto* kind = cardLevelModelDict.get(type);
  if (!kind) return 1.0f;
  auto* grades = kind->get(grade);
  if (!grades) return 1.0f;
  auto* row = grades->get(level);
  return row ? (*row)->inc_rate : 1.0f;
}

// The same rule as for levels: an unknown table or level weighs 1.0.
float CardData::getWeightValue(int tid, int level) {
  auto* table = weightModelDict.get(tid);
  if (!table) return 1.0f;
  auto* row = table->get(level);
  return row ? (*row)->value : 1.0f;
}

ArmyType CardData::getArmyType(const std::string& word) {
  return card_words::armyType(word).value_or(ArmyType::none);
}

// Lists the types the loaded armies really use, each once and in enumeration order, whatever the
// order of the table.
std::vector<ArmyType> CardData::getAllArmyType() {
  std::vector<ArmyType> out;
  for (const auto& [id, row] : armyModelDict) {
    auto t = card_words::armyType(row->type);
    if (!t) continue;  // a word outside the enumeration names no type
    if (std::find(out.begin(), out.end(), *t) == out.end()) out.push_back(*t);
  }
  std::stable_sort(out.begin(), out.end());
  return out;
}

// --- Grades ---

void CardData::setCardMaxModel(const List<GradeModel>& list) {
  cardMaxModelDict.clear();
  for (const auto& row : list)
    if (row) cardMaxModelDict[row->getType()].set(row->grade, row);
}

CardData::Ptr<GradeModel> CardData::GetCardMaxModel(int type, int grade) {
  auto* kind = cardMaxModelDict.get(type);
  return kind ? lookup(*kind, grade) : nullptr;
}

// Returns 0 for a type without rows, so loops from 1 to the maximum do nothing.
int CardData::GetCardMaxGrade(int type) {
  int best = 0;
  if (auto* kind = cardMaxModelDict.get(type))
    for (const auto& [g, row] : *kind) best = std::max(best, row->grade);
  return best;
}

int CardData::GetCardMinGrade(int type) {
  auto* kind = cardMaxModelDict.get(type);
  if (!kind || kind->empty()) return 0;
  // Starts from a real row: starting from 0, as GetCardMaxGrade does, would always give 0 for
  // positive grades.
  int best = kind->begin()->second->grade;
  for (const auto& [g, row] : *kind) best = std::min(best, row->grade);
  return best;
}

// Each row holds the cost of leaving its grade, so the target's own row is not counted. With costs
// 10, 20 and 40 for grades 1 to 3, reaching grade 4 takes 70.
int CardData::getCardPieceForGrade(int cardType, int grade) {
  int sum = 0;
  if (auto* kind = cardMaxModelDict.get(cardType))
    for (const auto& [g, row] : *kind)
      if (row->grade < grade) sum += row->grade_up_cost_amount;
  return sum;
}

// Counts from the card's present grade up to, but not including, the top one. With costs 10, 20
// and 40 and top grade 4, a card at grade 2 still needs 60. A card without a model is looked up as
// type 0.
int CardData::getCardPieceForGradeUpMax(const Card& card) {
  auto m = card.model();
  const int t = m ? m->getType() : 0;
  const int top = GetCardMaxGrade(t);
  int sum = 0;
  if (auto* kind = cardMaxModelDict.get(t))
    for (const auto& [g, row] : *kind)
      if (row->grade >= card.grade && row->grade < top) sum += row->grade_up_cost_amount;
  return sum;
}

// The cost of the whole way from the lowest grade to the top: 70 with the costs 10, 20 and 40 for
// grades 1 to 3.
int CardData::getTotalCardPieceForGradeUpMax(int cardType) {
  return getCardPieceForGrade(cardType, GetCardMaxGrade(cardType));
}

// Counts cards at or above the reinforcement level. A chkGrade below 1 stands for any grade, and
// deleted cards are left out.
int CardData::getSelectGradeReinforce(int chkGrade, int chkLevel) {
  int count = 0;
  for (const auto& [id, card] : dict)
    if (card->is_deleted != 1 && card->reinforce >= chkLevel &&
        (chkGrade < 1 || card->grade == chkGrade))
      ++count;
  return count;
}

// Here the grade has to match exactly, with no value for any grade; reinforcement counts from 5
// up.
int CardData::getSelectGradeMaxReinforce(int chkGrade) {
  int count = 0;
  for (const auto& [id, card] : dict)
    if (card->is_deleted != 1 && card->grade == chkGrade && card->reinforce > 4) ++count;
  return count;
}

// --- Skills ---

void CardData::setSkillModel(const List<SkillModel>& list) {
  skillModelDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    auto& byAwake = skillModelDict[row->card_id];
    byAwake.set(row->awake, row);
    // Key 0 follows the last such row: rows with awake 0, 1 and 2, in that order, leave key 0 on
    // the row for awake 2. So getSkillModel with awake 0 finds a skill even for a card whose rows
    // all start at 1, and the order of the table matters.
    if (row->awake >= 1) byAwake.set(0, row);
  }
}

// The map serves lookups by id, the list keeps the table's order; both point to the same rows.
void CardData::setSkillCondModel(const List<SkillCondModel>& list) {
  skillCondModelDict.clear();
  listSkillCondModel.clear();
  for (const auto& row : list) {
    if (!row) continue;
    // Asked before the row goes into the map below; the other way round every row would look
    // repeated and the list would stay empty.
    if (skillCondModelDict.contains(row->id)) {
      // A repeated id replaces the earlier condition in place, in both.
      for (auto& c : listSkillCondModel)
        if (c->id == row->id) c = row;
    } else {
      listSkillCondModel.push_back(row);
    }
    skillCondModelDict.set(row->id, row);
  }
}

CardData::Ptr<SkillModel> CardData::getSkillModel(int id, int awake) {
  auto* byAwake = skillModelDict.get(id);
  return byAwake ? lookup(*byAwake, awake) : nullptr;
}

CardData::Ptr<SkillCondModel> CardData::getSkillCondModel(int id) {
  return lookup(skillCondModelDict, id);
}

// The words are matched exactly, including the capital in "Invincible". Several words share one
// type, and an unknown word gives none.
SKILL_TYPE CardData::GetSkillType(const std::string& word) {
  if (word == "attack") return SKILL_TYPE::attack;
  if (word == "dispel" || word == "heal" || word == "heal_dot" || word == "Invincible")
    return SKILL_TYPE::defence;
  if (word == "buff" || word == "debuff") return SKILL_TYPE::support;
  if (word == "summon") return SKILL_TYPE::recall;
  return SKILL_TYPE::none;
}

// The row under key 0 may be met twice, which the check for duplicates absorbs. Unlike
// getAllArmyType, a word that is not known still adds an entry, none.
std::vector<SKILL_TYPE> CardData::getAllSkillType() {
  std::vector<SKILL_TYPE> out;
  for (const auto& [id, byAwake] : skillModelDict)
    for (const auto& [awake, row] : byAwake) {
      const SKILL_TYPE t = GetSkillType(row->type);
      if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
  std::stable_sort(out.begin(), out.end());
  return out;
}

// --- Talents ---

void CardData::setTraitModel(const List<TraitModel>& list) {
  traitModelDict.clear();
  for (const auto& row : list)
    if (row) traitModelDict.set(row->id, row);
}

// Each row is reachable by its id and by its category; both maps are emptied first so they
// describe the same table.
void CardData::setTraitMainModel(const List<TraitMainModel>& list) {
  traitCategoryModelDict.clear();
  traitMainModelDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    traitMainModelDict.set(row->id, row);
    traitCategoryModelDict.insert(row->category, row);
  }
}

// Also writes each row's category into the talent it names. The talents have to be loaded before
// this, as missing ones are passed over, and a later setTraitModel replaces the rows that were
// marked.
void CardData::setTraitMainModelUsingExcel(const List<TraitMainModel>& list) {
  setTraitMainModel(list);
  for (const auto& row : list)
    if (row)
      if (auto trait = getTraitModel(row->trait_id)) trait->category = row->category;
}

void CardData::SetTraitEnhanceModel(const List<TraitEnhanceModel>& list) {
  traitEnhanceModelDict.clear();
  for (const auto& row : list)
    if (row) traitEnhanceModelDict.set(row->id, row);
}

CardData::Ptr<TraitModel> CardData::getTraitModel(int id) {
  return lookup(traitModelDict, id);
}
CardData::Ptr<TraitMainModel> CardData::getTraitMainById(int id) {
  return lookup(traitMainModelDict, id);
}
CardData::Ptr<TraitMainModel> CardData::getTraitMainByCategory(int category) {
  return lookup(traitCategoryModelDict, category);
}
CardData::Ptr<TraitEnhanceModel> CardData::GetTraitEnhanceModel(int id) {
  return lookup(traitEnhanceModelDict, id);
}

// No grade row means no talent slots.
int CardData::GetTraitSlot(int type, int grade) {
  auto row = GetCardMaxModel(type, grade);
  return row ? row->trait_slot : 0;
}

// The lowest grade with at least slotCount slots. If grades 1 to 4 have 1, 2, 2 and 3 slots,
// asking for 2 gives grade 2, and asking for 5 gives 0.
int CardData::GetGradeRelaseTraitSlot(int type, int slotCount) {
  auto* kind = cardMaxModelDict.get(type);
  if (!kind) return 0;
  int best = 0;
  bool found = false;
  for (const auto& [g, row] : *kind) {
    if (row->trait_slot < slotCount) continue;
    // The found flag lets the first match in; compared with the starting 0 alone, no positive
    // grade would ever be lower.
    if (!found || row->grade < best) best = row->grade;
    found = true;
  }
  return found ? best : 0;
}

// Maps each slot count to the lowest grade with exactly that count: slots 1, 2, 2 and 3 for grades
// 1 to 4 give 1 to grade 1, 2 to grade 2 and 3 to grade 4. Counts that no grade has are absent.
CardData::Map<int, int> CardData::GetAllGradesReleaseTraitSlot(int type) {
  Map<int, int> out;
  auto* kind = cardMaxModelDict.get(type);
  if (!kind) return out;
  for (const auto& [g, row] : *kind) {
    int* grade = out.get(row->trait_slot);
    if (!grade)
      out.set(row->trait_slot, row->grade);
    else if (row->grade < *grade)
      *grade = row->grade;
  }
  return out;
}

// Finds the talent that opens on reaching targetGrade. With slots 1, 2, 2 and 3 for grades 1 to 4,
// grade 4 opens slot 3 and gives trait3, while grade 3 opens nothing and gives null.
CardData::Ptr<TraitModel> CardData::CheckGradeReleaseTraitSlot(const Card& card, int targetGrade) {
  auto m = card.model();
  const Map<int, int> release = GetAllGradesReleaseTraitSlot(m ? m->getType() : 0);
  for (const auto& [slot, grade] : release) {
    // A grade has one row and so one slot count, which means at most one entry can match and the
    // first is enough.
    if (grade != targetGrade) continue;
    switch (slot) {
      case 4:
        return getTraitModel(card.trait4);
      case 3:
        return getTraitModel(card.trait3);
      case 2:
        return getTraitModel(card.trait2);
      default:
        return nullptr;
    }
  }
  return nullptr;
}

// --- The player's cards (read side) ---

CardData::Ptr<Card> CardData::get(int cardId, bool checkDeletedFlag) {
  // A deleted card stays in dict with is_deleted set to 1. It counts as absent only if the caller
  // asks for the check.
  auto card = lookup(dict, cardId);
  if (card && checkDeletedFlag && card->is_deleted == 1) return nullptr;
  return card;
}

CardData::List<Card> CardData::getCardList() {
  List<Card> out;
  for (const auto& [id, card] : dict)
    if (card->is_deleted != 1) out.push_back(card);
  return out;
}

// The player's own card decides, unless it is deleted; otherwise the grade comes from the master
// row, and an unknown id gives 0.
int CardData::getCardGrade(int cardID) {
  if (auto card = get(cardID, true)) return card->grade;
  auto m = getModel(cardID);
  return m ? m->grade : 0;
}

// Without a grade row the cap is 1, not 0.
int CardData::getCardMaxLevel(int type, int grade) {
  auto row = GetCardMaxModel(type, grade);
  return row ? row->max_level : 1;
}
