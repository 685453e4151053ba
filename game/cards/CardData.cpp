/*
 * Keeps the card master tables and the player's cards, decks and episodes in static maps, and
 * answers the questions the game asks of them. install() connects the sources: master rows come in
 * through the table setters, which each replace their whole table, and user data through setList,
 * setDeployList and SetEpisodeList. Queries walk dict and join each card to its master row by
 * card_id, so the master tables must be filled first. Absent rows give null or a plain default.
 * The lists of cards already seen are kept in the key-value store.
 */
#include "cards/CardData.h"

#include <algorithm>

#include "campaign/Quest2Data.h"
#include "cards/ArmyIcon.h"
#include "cards/CardFlag.h"
#include "cards/CardHooks.h"
#include "cards/CardLogic.h"
#include "cards/CardScreens.h"
#include "cards/CharBig.h"
#include "cards/CharCG.h"
#include "cards/CharFLag.h"
#include "cards/CharListMain.h"
#include "cards/CharMid.h"
#include "cards/CharSD.h"
#include "cards/CharSelect.h"
#include "cards/CharSlot.h"
#include "cards/CollectionData.h"
#include "cards/CombinationData.h"
#include "cards/Deploy.h"
#include "cards/Episode.h"
#include "cards/EpisodeResult.h"
#include "cards/GradeFrameImage.h"
#include "cards/GradePanel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/Console.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"
#include "title/TitleMain.h"

CardData::Map<int, CardData::Ptr<CardModel>> CardData::modelDict;
CardData::Map<std::string, CardData::Ptr<CardModel>> CardData::imageCardDic;
CardData::Map<int, CardData::Ptr<Card>> CardData::dict;
CardData::Map<int, CardData::Ptr<Deploy>> CardData::deployDict;
CardData::Map<int, CardData::Ptr<ArmyModel>> CardData::armyModelDict;
CardData::Map<int, CardData::Ptr<TraitModel>> CardData::traitModelDict;
CardData::Map<int, CardData::Ptr<TraitMainModel>> CardData::traitCategoryModelDict;
CardData::Map<int, CardData::Ptr<TraitMainModel>> CardData::traitMainModelDict;
CardData::Map<int, CardData::Map<int, CardData::Ptr<SkillModel>>> CardData::skillModelDict;
CardData::Map<int, CardData::Ptr<SkillCondModel>> CardData::skillCondModelDict;
CardData::List<SkillCondModel> CardData::listSkillCondModel;
CardData::Map<int, CardData::Map<int, CardData::Ptr<WeightModel>>> CardData::weightModelDict;
CardData::Map<int, CardData::Map<int, CardData::Map<int, CardData::Ptr<CardLevelModel>>>>
    CardData::cardLevelModelDict;
engine::CallbackList<> CardData::updater;
bool CardData::isCardClick = true;
CardData::Map<int, int> CardData::deployChk;
CardData::Map<int, CardData::Map<int, CardData::Ptr<GradeModel>>> CardData::cardMaxModelDict;
std::function<void(CardData::Ptr<TraitModel>)> CardData::viewTraitCallback;
std::function<void(CardData::Ptr<TraitMainModel>, bool)> CardData::onSelectMainModelCallback;
std::function<void()> CardData::onRefreshTalentViewCallback;
std::function<void()> CardData::onRefreshTalentCloseCallback;
std::function<void()> CardData::onRefreshTalentRestartCallback;
std::function<void(int)> CardData::onUnLockCallback;
std::function<void()> CardData::onLastTalentSelect;
CardData::Map<int, CardData::Ptr<CardModel>> CardData::modelGradeDict;
CardData::Map<int, CardData::Ptr<Episode>> CardData::episodeDict;
CardData::Map<int, CardData::Ptr<TraitEnhanceModel>> CardData::traitEnhanceModelDict;
CardData::Map<int, CardData::Map<int, CardData::List<TutorialCardModel>>>
    CardData::tutorialAllyCardModels;
CardData::Map<int, CardData::Map<int, CardData::List<TutorialCardModel>>>
    CardData::tutorialEnemyCardModels;
CardData::Map<int, CardData::Map<int, CardData::Ptr<ArmyGradeModel>>> CardData::armyGradeModels;
CardData::Map<int, int> CardData::chkNewCard;
CardData::Map<int, int> CardData::chkRelationNewCard;

namespace {

// The map hands back a pointer to its slot, so a missing key and a stored null both come out as
// null; otherwise the shared pointer is copied.
template <class M, class K>
auto lookup(const M& map, const K& key) -> std::remove_cvref_t<decltype(*map.get(key))> {
  auto* v = map.get(key);
  return v ? *v : nullptr;
}

// A part that holds no bean list gives nullopt, while an empty list gives an empty vector. Beans
// of another type are dropped.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> listOf(const ResponseData::Value& part) {
  auto* list = std::get_if<BeanList>(&part);
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<T>> rows;
  for (const auto& b : *list)
    if (auto t = std::dynamic_pointer_cast<T>(b)) rows.push_back(std::move(t));
  return rows;
}

}  // namespace

// --- Wiring ---

namespace {

// The card portrait, grade and army widgets the scenes place.
void registerWidgets() {
  CharBig::registerType();
  CharCG::registerType();
  CharFLag::registerType();
  CharListMain::registerType();
  CharMid::registerType();
  CharSD::registerType();
  CharSelect::registerType();
  CharSlot::registerType();
  GradeFrameImage::registerType();
  GradeStarMaker::registerType();
  GradePanel::registerType();
  ArmyIcon::registerType();
  CardFlag::registerType();
}

}  // namespace

// Setters are chosen by table name and list name together, so one table such as "card" can feed
// several dictionaries.
void CardData::install() {
  SlotAudit::markInstalled("cards");
  registerWidgets();
  CardScreens::registerTypes();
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
    Deploy::init();
    Episode::init();
    EpisodeResult::init();
  });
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
  // Passing true makes this list the whole collection: dict is emptied first, so setOne treats its
  // cards as first arrivals and marks them new.
  GameServer::setUserDataTaker(
      "card_list", [](const ResponseData::Value& part) { setList(listOf<Card>(part), true); });
  GameServer::setUserDataTaker("deploy_list", [](const ResponseData::Value& part) {
    setDeployList(listOf<Deploy>(part), true);
  });
  // A part without a list leaves the old episodes in place, unlike cards and decks, whose setters
  // clear first even then.
  GameServer::setUserDataTaker("episode_list", [](const ResponseData::Value& part) {
    if (auto rows = listOf<Episode>(part)) SetEpisodeList(*rows);
  });
  GameServer::hooks.chkCollectionCard = &CardData::chkCollectionCard;
  GameServer::hooks.saveMainCurCardMap = &CardData::saveMainCurCardMap;
  GameServer::hooks.saveRelationCurCardMap = &CardData::saveRelationCurCardMap;
  // The lambda picks the overload without arguments, which returns the largest deck size; the one
  // with a count returns how many decks reach that size.
  Quest2Data::reachSources.largestDeckSize = [] { return getDeployByCount(); };
  CollectionData::install();
  CombinationData::install();
}

// Puts each static of this class back to its starting value, including listeners and callbacks, so
// screens must register theirs again afterwards. A new static member needs a line here too.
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
  CardLogic::reset();
}

// --- Card master table ---

void CardData::setModel(const List<CardModel>& data) {
  // Rows that require each other (or themselves) would keep each other alive.
  for (auto& [id, row] : modelDict)
    if (row) row->reqCardList.clear();
  modelDict.clear();
  imageCardDic.clear();
  modelGradeDict.clear();
  for (const auto& row : data) {
    if (!row) continue;
    modelDict.set(row->id, row);  // a repeated id replaces the earlier row in place
    imageCardDic.insert(row->image, row);
  }
  // Adds shared rows under negative keys built from grade and position: grade 3, position 2 gives
  // -3002. The five keys of one grade point to the same object, so a change through one shows in
  // all of them.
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
CardData::Ptr<CardModel> CardData::getGradeCardModel(int idx) {
  return lookup(modelGradeDict, idx);
}
CardData::Ptr<CardModel> CardData::getImageCardModel(const std::string& imageName) {
  return lookup(imageCardDic, imageName);
}

CardData::List<CardModel> CardData::getAllCardModels() {
  return modelDict.values();
}

CardData::List<CardModel> CardData::getAllCanViewCardModels() {
  List<CardModel> out;
  for (const auto& [id, row] : modelDict)
    if (row->can_view == 1) out.push_back(row);
  return out;
}

// The grade table must be filled before this runs, because a kind without grade rows has a top
// grade of 0 and its loop asks for nothing. With five grades for both kinds it sends 15 army, 10
// skill and 14 fixed requests, 39 in all.
void CardData::preLoadTroopInfoTexture() {
  auto ask = [](const std::string& name, const char* ext, bool sprite) {
    // Raised before the request goes out, so one that finishes at once has already been counted.
    ++TextureLoader::reqCount;
    TextureLoader::request("CardGradeBG", name,
                           sprite ? &ImageLoader::procImg : &ImageLoader::procImgMain, LoadTarget(),
                           ext);
  };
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
    if (!side) {
      engine::Console::warning("tutorial card " + std::to_string(row->id) + ": side \"" +
                               row->card_type + "\" is neither ally nor enemy; skipped");
      continue;
    }
    auto& table = *side == TutorialCardModel::CARD_TYPE::ally ? tutorialAllyCardModels
                                                              : tutorialEnemyCardModels;
    // The section and stage entries are created on first use, and rows of one stage keep the order
    // they came in.
    table[row->section_id][row->stage_idx].push_back(row);
  }
}

// Returns a pointer into the stored table and sorts that list in place. The pointer must not be
// kept across SetTutorialCardModel or reset(), which clear the table.
CardData::List<TutorialCardModel>* CardData::GetTutorialCardModels(int sectionId, int stageIdx,
                                                                   bool isAlly) {
  auto& table = isAlly ? tutorialAllyCardModels : tutorialEnemyCardModels;
  auto* section = table.get(sectionId);
  if (!section) return nullptr;
  auto* list = section->get(stageIdx);
  if (!list) return nullptr;
  // Placed cards first by index; the unplaced keep their order after them.
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
    // An index of 1 or more means placed: indexes 0, 3, 1, 0 come out as 1, 3, 0, 0. Two unplaced
    // rows compare as equal, which leaves their order to the stable sort.
    const bool aPlaced = a->index >= 1;
    const bool bPlaced = b->index >= 1;
    if (aPlaced != bPlaced) return aPlaced;
    return aPlaced && a->index < b->index;
  });
  return list;
}

namespace {

// Read-only search that does not depend on the sorting above; when rows share an index, the first
// one in the list is returned.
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

// Rows are filed by card and then by grade, so a second row for the same pair replaces the first.
void CardData::setArmyGradeModel(const List<ArmyGradeModel>& list) {
  armyGradeModels.clear();
  for (const auto& row : list)
    if (row) armyGradeModels[row->card_id].set(row->grade, row);
}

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

// The raw pointer is borrowed from armyGradeModels and is good only until that table is filled
// again or cleared.
const ArmyGradeModel* armyGradeRow(int cardId, int grade) {
  auto* grades = CardData::armyGradeModels.get(cardId);
  if (!grades) return nullptr;
  auto* row = grades->get(grade);
  return row ? row->get() : nullptr;
}

}  // namespace

// Without a row for this grade the card is drawn at its plain size, 1.0.
float CardData::getArmyScale(int cardId, int grade) {
  const ArmyGradeModel* row = armyGradeRow(cardId, grade);
  return row ? row->scale : 1.0f;
}

// nullopt means there is no row for the card and grade; an empty list means the row exists but
// yields no bonuses.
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

// Each step returns null by itself, because a kind or grade that was never loaded has no inner map
// to search.
CardData::Ptr<CardLevelModel> CardData::getCardLevelModelOne(int type, int grade, int level) {
  auto* kind = cardLevelModelDict.get(type);
  if (!kind) return nullptr;
  auto* grades = kind->get(grade);
  if (!grades) return nullptr;
  return lookup(*grades, level);
}

// Answers 1.0 when the kind, grade or level is absent, so a caller cannot tell that from a row
// whose rate is 1. Use getCardLevelModelOne when the difference matters.
float CardData::getCardLevelData(int type, int grade, int level) {
  auto* kind = cardLevelModelDict.get(type);
  if (!kind) return 1.0f;
  auto* grades = kind->get(grade);
  if (!grades) return 1.0f;
  auto* row = grades->get(level);
  return row ? (*row)->inc_rate : 1.0f;
}

// As with the level rate, an unknown id or level reads as 1.0.
float CardData::getWeightValue(int tid, int level) {
  auto* table = weightModelDict.get(tid);
  if (!table) return 1.0f;
  auto* row = table->get(level);
  return row ? (*row)->value : 1.0f;
}

// Words outside the enumeration become none here, while getAllArmyType leaves them out.
ArmyType CardData::getArmyType(const std::string& word) {
  return card_words::armyType(word).value_or(ArmyType::none);
}

// Collects each type found in the army table once, then sorts by enumeration value, so the result
// does not depend on row order.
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

// 0 means that the kind has no grade rows. Callers use this as an upper limit, so their loops from
// grade 1 then do nothing.
int CardData::GetCardMaxGrade(int type) {
  int best = 0;
  if (auto* kind = cardMaxModelDict.get(type))
    for (const auto& [g, row] : *kind) best = std::max(best, row->grade);
  return best;
}

int CardData::GetCardMinGrade(int type) {
  auto* kind = cardMaxModelDict.get(type);
  if (!kind || kind->empty()) return 0;
  // Starts from a real row because a start of 0 would always win; the empty check above makes
  // begin() valid.
  int best = kind->begin()->second->grade;
  for (const auto& [g, row] : *kind) best = std::min(best, row->grade);
  return best;
}

// Pieces needed to climb from the lowest grade up to the given one: the sum of the prices of the
// grades below it. With prices 10, 20 and 40 for grades 1 to 3, grade 3 gives 30 and grade 1 gives
// 0.
int CardData::getCardPieceForGrade(int cardType, int grade) {
  int sum = 0;
  if (auto* kind = cardMaxModelDict.get(cardType))
    for (const auto& [g, row] : *kind)
      if (row->grade < grade) sum += row->grade_up_cost_amount;
  return sum;
}

// Pieces still needed to reach the top grade, without taking off those the card already has. The
// top grade's own price is left out: with prices 10, 20 and 40 for grades 1 to 3, a grade 1 card
// needs 30 and a grade 3 card 0.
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

int CardData::getTotalCardPieceForGradeUpMax(int cardType) {
  return getCardPieceForGrade(cardType, GetCardMaxGrade(cardType));
}

// A chkGrade below 1 accepts cards of any grade; chkLevel is the lowest reinforcement that counts.
int CardData::getSelectGradeReinforce(int chkGrade, int chkLevel) {
  int count = 0;
  for (const auto& [id, card] : dict)
    if (card->is_deleted != 1 && card->reinforce >= chkLevel &&
        (chkGrade < 1 || card->grade == chkGrade))
      ++count;
  return count;
}

// Reinforcement of 5 or more counts as full here, and the grade must match exactly.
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
    // Skills with an awake step are also filed under 0, so a lookup with awake 0 finds something.
    // The last row written wins: steps 1, 2 and 3 in that order leave step 3 under 0.
    if (row->awake >= 1) byAwake.set(0, row);
  }
}

void CardData::setSkillCondModel(const List<SkillCondModel>& list) {
  skillCondModelDict.clear();
  listSkillCondModel.clear();
  for (const auto& row : list) {
    if (!row) continue;
    // Tested before the set below; after it, each row would look repeated and the list would stay
    // empty. The list and the dictionary must hold the same conditions.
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

// Groups the skill words into the wider types used for filtering. The match is exact, including
// the capital in "Invincible", and other words give none.
SKILL_TYPE CardData::GetSkillType(const std::string& word) {
  if (word == "attack") return SKILL_TYPE::attack;
  if (word == "dispel" || word == "heal" || word == "heal_dot" || word == "Invincible")
    return SKILL_TYPE::defence;
  if (word == "buff" || word == "debuff") return SKILL_TYPE::support;
  if (word == "summon") return SKILL_TYPE::recall;
  return SKILL_TYPE::none;
}

// A word that GetSkillType does not know adds none to the result, unlike the army version, which
// skips unknown words. Rows filed twice under awake 0 add nothing, since each type is kept once.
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

void CardData::setTraitMainModel(const List<TraitMainModel>& list) {
  traitCategoryModelDict.clear();
  traitMainModelDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    traitMainModelDict.set(row->id, row);
    traitCategoryModelDict.insert(row->category, row);
  }
}

// Also copies the category onto the talent rows, so setTraitModel has to run first; running it
// later brings in new rows without these copies. A trait_id with no talent row is passed over.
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

// Finds the lowest grade that has at least slotCount slots. If grades 1 to 4 have 1, 2, 2 and 4
// slots, asking for 3 gives grade 4, and asking for 5 gives 0 because no grade has that many.
int CardData::GetGradeRelaseTraitSlot(int type, int slotCount) {
  auto* kind = cardMaxModelDict.get(type);
  if (!kind) return 0;
  int best = 0;
  bool found = false;
  for (const auto& [g, row] : *kind) {
    if (row->trait_slot < slotCount) continue;
    // The found flag lets the first match set best, since the starting 0 would otherwise be lower
    // than a real grade.
    if (!found || row->grade < best) best = row->grade;
    found = true;
  }
  return found ? best : 0;
}

// Maps each slot count to the lowest grade with exactly that count. With 1, 2, 2 and 4 slots for
// grades 1 to 4 the result is 1 to 1, 2 to 2 and 4 to 4, with no entry for 3.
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

// Returns the talent that opens when the card reaches targetGrade. With slots 1, 2, 2 and 4 for
// grades 1 to 4, grade 4 gives trait4, while grade 3 gives null because it adds no slot. The first
// slot is not reported.
CardData::Ptr<TraitModel> CardData::CheckGradeReleaseTraitSlot(const Card& card, int targetGrade) {
  auto m = card.model();
  const Map<int, int> release = GetAllGradesReleaseTraitSlot(m ? m->getType() : 0);
  for (const auto& [slot, grade] : release) {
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

// --- The player's cards ---

namespace {

// Deleted cards stay in dict with the flag set to 1, so each owned-card query has to filter them
// out.
bool owned(const Card& c) {
  return c.is_deleted != 1;
}

// Applies the deleted check before pred, so callers test only their own condition. Results keep
// the order of dict and share the card objects.
template <class Pred>
CardData::List<Card> ownedWhere(Pred pred) {
  CardData::List<Card> out;
  for (const auto& [id, card] : CardData::dict)
    if (owned(*card) && pred(*card)) out.push_back(card);
  return out;
}

template <class Pred>
int countOwned(Pred pred) {
  int n = 0;
  for (const auto& [id, card] : CardData::dict)
    if (owned(*card) && pred(*card)) ++n;
  return n;
}

// An id without master row gives an empty word, which matches no card kind and so drops the card
// from typed lists.
std::string masterType(const Card& c) {
  auto m = c.model();
  return m ? m->type : std::string();
}

int masterGrade(const Card& c) {
  auto m = c.model();
  return m ? m->grade : 0;
}

// The skill group word of a skill row's type ("attack", "defence", ...).
std::string skillGroupWord(const std::string& type) {
  switch (CardData::GetSkillType(type)) {
    case SKILL_TYPE::attack:
      return "attack";
    case SKILL_TYPE::defence:
      return "defence";
    case SKILL_TYPE::support:
      return "support";
    case SKILL_TYPE::recall:
      return "recall";
    default:
      return {};
  }
}

// "all" answers before the lookup, so a card without a skill row still passes there but fails any
// named group.
bool skillMatches(int cardId, int awake, const std::string& word) {
  if (word == "all") return true;
  auto skill = CardData::getSkillModel(cardId, awake);
  return skill && skillGroupWord(skill->type) == word;
}

// Which material grades go into a synthesis of the wanted grade: 5 takes grade 4, 4 takes grade 3,
// and 3 takes grade 1 or 2. Other targets accept nothing.
bool synGradeFits(int synGrade, int grade) {
  switch (synGrade) {
    case 5:
      return grade == 4;
    case 4:
      return grade == 3;
    case 3:
      return grade == 1 || grade == 2;
    default:
      return false;
  }
}

// Highest level first; equal levels compare as equal, so the stable sort keeps their order.
bool compareCardLevel(const CardData::Ptr<Card>& a, const CardData::Ptr<Card>& b) {
  return a->level > b->level;
}

// The ids the older expedition keeps away, each once, master rows only.
std::vector<int> oldSearchIds() {
  // No hook or no stored text leaves this list empty. With 12 and 30 in the master table,
  // "12,30,12" gives 12 and 30.
  std::vector<int> out;
  const auto& slot = CardHooks::get().searchArmyData;
  const std::optional<std::string> data = slot ? slot() : std::nullopt;
  if (!data) return out;
  std::size_t start = 0;
  while (start <= data->size()) {
    std::size_t comma = data->find(',', start);
    if (comma == std::string::npos) comma = data->size();
    const std::string_view piece = std::string_view(*data).substr(start, comma - start);
    if (auto id = engine::numbers::parseInt(piece))
      if (CardData::getModel(*id) && std::find(out.begin(), out.end(), *id) == out.end())
        out.push_back(*id);
    start = comma + 1;
  }
  return out;
}

// The player record names the current deck; without a player or that deck the result is null,
// which currentDeckCount turns into 0.
CardData::Ptr<Deploy> currentDeck() {
  auto p = PlayerData::get();
  return p ? CardData::getDeploy(p->deck) : nullptr;
}

int currentDeckCount() {
  auto d = currentDeck();
  return d ? d->getDeployCardCount() : 0;
}

// Writes only the keys: entries for 5 and 9 become "5,9". The values are all 10 and are set again
// by readSeen.
std::string joinIds(const CardData::Map<int, int>& map) {
  std::string out;
  for (const auto& [id, v] : map) {
    if (!out.empty()) out += ',';
    out += std::to_string(id);
  }
  return out;
}

// Rewrites the whole list and saves at once, so callers check first that something has changed.
void writeSeen(const char* key, const CardData::Map<int, int>& map) {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setString(key, joinIds(map));
  store.save();
}

// True when the stored list was there (and is now in map).
bool readSeen(const char* key, CardData::Map<int, int>& map) {
  map.clear();
  const std::string text = engine::KeyValueStore::current().getString(key);
  // An empty text counts as never saved, and so does a list that was saved while it had no ids.
  if (text.empty()) return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    // Pieces that do not parse, ids of zero or less and repeats are dropped, so "5,9,5" loads 5
    // and 9.
    if (auto id = engine::numbers::parseInt(std::string_view(text).substr(start, comma - start)))
      if (*id > 0 && !map.contains(*id)) map.set(*id, 10);
    start = comma + 1;
  }
  return true;
}

bool isRelationCard(const Card& c) {
  auto m = c.model();
  return m && m->is_relation >= 1;
}

}  // namespace

// With isFirst the old cards go even if no data came; without it the given cards are merged into
// those already held.
void CardData::setList(const std::optional<List<Card>>& data, bool isFirst) {
  if (isFirst) dict.clear();
  if (!data) return;
  for (const auto& card : *data)
    if (card) setOne(card);
}

// A held card is replaced inside its map slot and is not marked new; only an id seen for the first
// time gets is_new. Other holders of the old object keep the old data, so they should fetch the
// card again.
void CardData::setOne(Ptr<Card> card) {
  if (!card) return;
  if (auto* held = dict.get(card->card_id)) {
    *held = std::move(card);
    return;
  }
  card->is_new = 10;
  // The id is copied before the pointer is moved, because the order in which call arguments are
  // evaluated is not fixed.
  const int id = card->card_id;
  dict.set(id, std::move(card));
}

// Removes the entry itself, so get() finds nothing even when deleted cards are allowed.
void CardData::delOne(const Card& card) {
  dict.erase(card.card_id);
}

// With checkDeletedFlag false a card flagged deleted is still returned; collection checks rely on
// that.
CardData::Ptr<Card> CardData::get(int cardId, bool checkDeletedFlag) {
  auto card = lookup(dict, cardId);
  if (card && checkDeletedFlag && card->is_deleted == 1) return nullptr;
  return card;
}

CardData::List<Card> CardData::getAllCardList(bool checkDeletedFlag) {
  List<Card> out;
  for (const auto& [id, card] : dict)
    if (!checkDeletedFlag || owned(*card)) out.push_back(card);
  return out;
}

CardData::List<Card> CardData::getCardList() {
  return getAllCardList(true);
}

CardData::List<Card> CardData::getArmyCardList() {
  return ownedWhere([](const Card& c) { return masterType(c) == "army"; });
}

// Tabs 2 to 7 are army types, so 4 reads kArmyWords[2], "magic". 8 means skills, 9 all army cards,
// and other numbers give the full list. getCardListByTypeForTroop numbers its tabs differently: 2
// is "sword" here and "bow" there.
CardData::List<Card> CardData::getCardListByType(int typeNum) {
  static const char* const kArmyWords[] = { "sword", "bow", "magic", "shield", "horse", "car" };
  if (typeNum >= 2 && typeNum <= 7) {
    const std::string word = kArmyWords[typeNum - 2];
    return ownedWhere([&](const Card& c) { return c.getArmyType() == word; });
  }
  if (typeNum == 8) return ownedWhere([](const Card& c) { return masterType(c) == "skill"; });
  if (typeNum == 9) return getArmyCardList();
  return getCardList();
}

// Lists the owned cards of the tab first, then adds an entry for each viewable card the player
// does not hold. The second part repeats the same filter on master rows, so a change to one filter
// must be made in the other.
CardData::List<Card> CardData::getCardListByTypeForTroop(int typeNum) {
  struct Tab {
    bool skill;
    const char* word;
  };
  static const Tab kTabs[] = {
    { false, "sword" },  { false, "spear" }, { false, "bow" },    { false, "magic" },
    { false, "shield" }, { false, "horse" }, { false, "car" },    { true, "all" },
    { false, "all" },    { true, "attack" }, { true, "defence" }, { true, "recall" },
    { true, "support" },
  };
  // Keeps typeNum inside the thirteen entries of kTabs; other numbers give all owned cards.
  if (typeNum < 0 || typeNum > 12) return getCardList();
  const Tab tab = kTabs[typeNum];
  const std::string word = tab.word;
  List<Card> out = ownedWhere([&](const Card& c) {
    if (tab.skill) return masterType(c) == "skill" && skillMatches(c.card_id, c.awake, word);
    if (word == "all") return masterType(c) == "army";
    return c.getArmyType() == word;
  });
  const auto& relationCap = CardHooks::get().getMaxRelationLevel;
  for (const auto& row : getAllCanViewCardModels()) {
    // A card flagged deleted is not found here, so it shows up again as one the player does not
    // hold.
    if (get(row->id, true)) continue;
    const int type = row->getType();
    if (type != static_cast<int>(tab.skill ? CardType::skill : CardType::army)) continue;
    auto army = getArmyModel(row->id);
    if (tab.skill) {
      // An unowned card has no awake step, so this asks for 0, which setSkillModel also fills from
      // the awakened rows.
      if (!skillMatches(row->id, 0, word)) continue;
    } else if (word != "all") {
      if (!army || army->type != word) continue;
    }
    // A new object that never enters dict. It is shown at the top level of its master grade, with
    // the highest relation level if the hook is there and 1 otherwise.
    auto card = std::make_shared<Card>();
    card->card_id = row->id;
    card->grade = row->grade;
    card->level = getCardMaxLevel(type, row->grade);
    card->relation_level = relationCap ? relationCap(row->grade) : 1;
    if (army) {
      card->trait1 = army->trait;
      card->trait2 = army->trait2;
      card->trait3 = army->trait3;
      card->trait4 = army->trait4;
    }
    // Lets a screen tell these entries from cards the player really owns.
    card->is_exist = false;
    out.push_back(std::move(card));
  }
  return out;
}

// Only the presence of a key in chkMap matters: an id stored with false is left out as well.
CardData::List<Card> CardData::getCardListByGradeChkMap(int grade, const Map<int, bool>& chkMap) {
  return ownedWhere([&](const Card& c) {
    return masterType(c) == "army" && c.grade == grade && !chkMap.contains(c.card_id);
  });
}

// Gives the army cards free for synthesis, leaving out those in a deck or away. Deck use comes
// from the snapshot of chkMakeDeployMap, which must therefore run after decks change. The grade
// compared is that of the master row, not the one the card was raised to.
CardData::List<Card> CardData::getSynthesisCardList(int synGrade, const std::string&) {
  const std::vector<int> away = oldSearchIds();
  List<Card> out = ownedWhere([&](const Card& c) {
    if (getDeployChk(c.card_id)) return false;
    if (std::find(away.begin(), away.end(), c.card_id) != away.end()) return false;
    if (masterType(c) != "army") return false;
    return synGradeFits(synGrade, masterGrade(c));
  });
  if (Game::webMBGA) std::stable_sort(out.begin(), out.end(), compareCardLevel);
  return out;
}

// Returns three groups: free cards, cards in a deck and cards that are away. The deck test comes
// first, so a card that is both lands in group 1. Only the free group is ever sorted.
std::vector<CardData::List<Card>> CardData::getSynthesisCardListAll(int synGrade,
                                                                    const std::string&) {
  std::vector<List<Card>> out(3);
  const auto& slot = CardHooks::get().searchingCardIds;
  const std::vector<int> away = slot ? slot() : std::vector<int> {};
  for (const auto& [id, card] : dict) {
    if (!owned(*card) || masterType(*card) != "army") continue;
    if (!synGradeFits(synGrade, masterGrade(*card))) continue;
    if (getDeployChk(card->card_id))
      out[1].push_back(card);
    else if (std::find(away.begin(), away.end(), card->card_id) != away.end())
      out[2].push_back(card);
    else
      out[0].push_back(card);
  }
  if (Game::webMBGA) std::stable_sort(out[0].begin(), out[0].end(), compareCardLevel);
  return out;
}

// Counts owned cards of all kinds; getTotalCardCount below counts only army cards.
int CardData::getTotalCountCard() {
  return countOwned([](const Card&) { return true; });
}

int CardData::getTotalCardCount() {
  return countOwned([](const Card& c) { return masterType(c) == "army"; });
}

// Prefers the grade of the owned card, then the starting grade of the master row, and gives 0 for
// an unknown id.
int CardData::getCardGrade(int cardID) {
  if (auto card = get(cardID, true)) return card->grade;
  auto m = getModel(cardID);
  return m ? m->grade : 0;
}

// Without a grade row the cap is 1, so a card at level 1 or above counts as finished.
int CardData::getCardMaxLevel(int type, int grade) {
  auto row = GetCardMaxModel(type, grade);
  return row ? row->max_level : 1;
}

// The price is read from the row of the card's current level, so that row must exist even though
// the cap was already checked. The player then needs at least that amount of the cost item.
bool CardData::canLevelupCard(const Card& card) {
  auto m = card.model();
  const int t = m ? m->getType() : 0;
  if (card.level >= getCardMaxLevel(t, card.grade)) return false;
  auto row = getCardLevelModelOne(t, card.grade, card.level);
  if (!row) return false;
  const RewardItem cost = row->getLevelupCostItem();
  return cost.GetPlayerItemCount() >= cost.amount;
}

// True when the deck named by the player record holds at least cardCntMin cards.
bool CardData::isAbleStory(int cardCntMin) {
  if (deployDict.empty()) return false;
  auto deck = currentDeck();
  return deck && deck->getDeployCardCount() >= cardCntMin;
}

// Pieces are added only to a card that is held and not deleted; no new entry is made for others.
void CardData::setCardPiece(const CardPiece& cardPiece) {
  if (auto card = get(cardPiece.card_id, true)) card->piece += cardPiece.amount;
}

namespace {

// Compares strictly in both directions, so ties keep their order whether high or low comes first;
// reversing a sorted list would flip them. The given list is changed and returned.
template <class Key>
CardData::List<Card>& sortBy(CardData::List<Card>& list, bool isHigh, Key key) {
  if (list.size() < 2) return list;
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    return isHigh ? key(*a) > key(*b) : key(*a) < key(*b);
  });
  return list;
}

}  // namespace

// Uses the grade of the master row, so raising a card does not move it in this order.
CardData::List<Card>& CardData::sortCardListByGrade(List<Card>& list, bool isHigh) {
  return sortBy(list, isHigh, [](const Card& c) { return masterGrade(c); });
}
CardData::List<Card>& CardData::sortCardListByLevel(List<Card>& list, bool isHigh) {
  return sortBy(list, isHigh, [](const Card& c) { return c.level; });
}
CardData::List<Card>& CardData::sortCardListByRelLevel(List<Card>& list, bool isHigh) {
  return sortBy(list, isHigh, [](const Card& c) { return c.relation_level; });
}

// --- Episodes ---

void CardData::SetEpisodeList(const List<Episode>& data) {
  episodeDict.clear();
  for (const auto& e : data)
    if (e) episodeDict.set(e->episode_id, e);
}

CardData::Ptr<Episode> CardData::GetEpisode(int episodeId) {
  return lookup(episodeDict, episodeId);
}

void CardData::SetEpisodeOne(Ptr<Episode> model) {
  if (!model) return;
  const int id = model->episode_id;
  episodeDict.set(id, std::move(model));
}

// --- Card tutorial checks ---

bool CardData::CompleteLevelupTutorialCard() {
  auto card = get(Value::getValueInt("ValueTutorialGetCardId"), true);
  return card && card->level > 1;
}

bool CardData::CompleteGradeupTutorialCard() {
  auto card = get(Value::getValueInt("ValueTutorialGetCardId"), true);
  return card && card->grade > 2;
}

// No open quest counts as done; otherwise the current deck must reach the quest's count.
bool CardData::IsDeployTutorialArmy() {
  auto quest = Quest2Data::getDeployCardQuest();
  return !quest || currentDeckCount() >= quest->max_count;
}

bool CardData::IsDeployTutorialSkill() {
  auto quest = Quest2Data::getDeploySkillQuest();
  return !quest || currentDeckCount() >= quest->max_count;
}

// --- Change notice ---

void CardData::update() {
  // With no listeners the collection check is skipped too, not just the notice.
  if (updater.empty()) return;
  chkCollectionCard();
  updater.invoke();
}

// Looks for collections whose members are all held and reports each one to CardLogic.
void CardData::chkCollectionCard() {
  auto models = CollectionData::cardCollectionModelList("card");
  if (!models) return;
  for (const auto& model : *models) {
    auto record = CollectionData::getCollection(model->type, model->idx);
    // A record with chk_reward above 0 has already been reported, so it is not sent a second time.
    if (record && record->chk_reward > 0) continue;
    const std::vector<int>& ids = model->getMemberIds();
    if (ids.empty()) continue;  // a collection without members is never complete
    bool all = true;
    // Once one id fails, the remaining lookups are skipped. Deleted cards count as held, as in the
    // collection row on screen.
    for (int id : ids) all = all && get(id, false) != nullptr;
    if (all) CardLogic::collectionCheck(model->idx);
  }
}

// --- Seen-lists ---

void CardData::saveMainCurCardMap() {
  if (readSeen("new_card", chkNewCard)) return;
  for (const auto& [id, card] : dict)
    if (owned(*card)) chkNewCard.set(card->card_id, 10);
  writeSeen("new_card", chkNewCard);
}

bool CardData::chkCardDeployNew() {
  return countOwned([](const Card& c) { return !chkNewCard.contains(c.card_id); }) > 0;
}

bool CardData::chkCardDeployTypeNew(int type) {
  // A card without master row is treated as army type 0.
  return countOwned([&](const Card& c) {
           auto m = c.model();
           const int armyType = m ? m->getArmyType() : 0;
           return !chkNewCard.contains(c.card_id) && armyType == type;
         }) > 0;
}

// Does not check ownership: an id that is in no list also counts as new.
bool CardData::chkCardOneNew(int cardId) {
  return !chkNewCard.contains(cardId);
}

void CardData::chkCardOneNewSave(int cardId) {
  // Leaving early for a known id avoids a needless write to the store.
  if (chkNewCard.contains(cardId)) return;
  chkNewCard.set(cardId, 10);
  writeSeen("new_card", chkNewCard);
}

// Works like the main list but under its own key and only for relation cards, so seeing a card in
// one place does not mark it in the other.
void CardData::saveRelationCurCardMap() {
  if (readSeen("rnew_card", chkRelationNewCard)) return;
  for (const auto& [id, card] : dict)
    if (owned(*card) && isRelationCard(*card)) chkRelationNewCard.set(card->card_id, 10);
  writeSeen("rnew_card", chkRelationNewCard);
}

bool CardData::chkCardRelationNew() {
  return countOwned([](const Card& c) {
           return isRelationCard(c) && !chkRelationNewCard.contains(c.card_id);
         }) > 0;
}

// Unlike chkCardOneNew, this needs a master row that takes part in relations, so unknown ids are
// not new.
bool CardData::chkCardOneRelationNew(int cardId) {
  auto m = getModel(cardId);
  return m && m->is_relation >= 1 && !chkRelationNewCard.contains(cardId);
}

void CardData::chkCardOneRelationNewSave(int cardId) {
  if (chkRelationNewCard.contains(cardId)) return;
  chkRelationNewCard.set(cardId, 10);
  writeSeen("rnew_card", chkRelationNewCard);
}

// --- Relation and level queries ---

CardData::List<Card> CardData::getRelationCard(int type) {
  // Type 2 keeps only favourites; any other type returns all relation cards.
  return ownedWhere([&](const Card& c) {
    auto m = c.model();
    if (!m || m->is_relation <= 0) return false;
    return type != 2 || c.is_fav > 0;
  });
}

int CardData::getRelationCardCount(int type) {
  return static_cast<int>(getRelationCard(type).size());
}

CardData::List<Card> CardData::getMainRelationCard() {
  List<Card> out = ownedWhere([](const Card& c) {
    auto m = c.model();
    return m && m->is_main > 0;
  });
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // model() can be followed without a check because the filter above kept only cards with a
    // master row.
    return a->model()->is_main < b->model()->is_main;
  });
  return out;
}

int CardData::getMaxRelationLevel() {
  int best = 0;
  for (const auto& c : getCardList()) best = std::max(best, c->relation_level);
  return best;
}

// Counts cards at exactly this level, while getSelectRelationLevel counts those at or above it.
int CardData::getMaxRelationLevelCount(int maxLevel) {
  return countOwned([&](const Card& c) { return c.relation_level == maxLevel; });
}

// True when a single owned card sits at minLevel and no card is lower: levels 1, 2, 2 pass for 1,
// while 1, 1, 2 do not.
bool CardData::getLowRelationLevelChk(int minLevel) {
  int low = 0;
  for (const auto& c : getCardList())
    if (low == 0 || c->relation_level < low) low = c->relation_level;
  return getMaxRelationLevelCount(minLevel) == 1 && minLevel == low;
}

int CardData::getSelectRelationLevel(int chkLevel) {
  return countOwned([&](const Card& c) { return c.relation_level >= chkLevel; });
}

int CardData::getSelectRelationLevelMax() {
  return countOwned([](const Card& c) { return c.relation_next == -1; });
}

// Each relation level above the first counts once, for army cards only: levels 1, 3 and 4 give 0 +
// 2 + 3 = 5.
int CardData::getTotalRelationLevelUp() {
  int sum = 0;
  for (const auto& c : getCardList())
    if (c->relation_level >= 2 && masterType(*c) == "army") sum += c->relation_level - 1;
  return sum;
}

// A chkGrade below 1 means any grade, as in getSelectGradeReinforce.
int CardData::getSelectGradeLevel(int chkGrade, int chkLevel) {
  return countOwned(
      [&](const Card& c) { return (chkGrade < 1 || c.grade == chkGrade) && c.level >= chkLevel; });
}

// Takes the top level from next_exp being -1, not from the grade table.
int CardData::getSelectGradeMaxLevel(int chkGrade) {
  return countOwned([&](const Card& c) { return c.grade == chkGrade && c.next_exp == -1; });
}

int CardData::getMaxCurCardLevel() {
  int best = 0;
  for (const auto& c : getCardList()) best = std::max(best, c->level);
  return best;
}

// --- Decks ---

CardData::Ptr<Deploy> CardData::getDeploy(int idx) {
  return lookup(deployDict, idx);
}

// Calls the listeners directly, without the collection check that update() makes first. It does
// not refresh deployChk.
void CardData::setDeployOne(Ptr<Deploy> deploy) {
  if (!deploy) return;
  const int idx = deploy->idx;
  deployDict.set(idx, std::move(deploy));
  updater.invoke();
}

// Listeners run once per deck, so during the early calls the later decks of the list are not in
// yet.
void CardData::setDeployList(const std::optional<List<Deploy>>& list, bool isFirst) {
  if (isFirst) deployDict.clear();
  if (!list) return;
  for (const auto& d : *list) setDeployOne(d);
}

// Takes a snapshot of which deck uses each card; getDeployChk answers from it until the next call.
// A card in several decks is filed under the first one met, so card 7 in decks 1 and 2 maps to 1
// if deck 1 comes first.
void CardData::chkMakeDeployMap() {
  deployChk.clear();
  for (const auto& [idx, deck] : deployDict)
    for (int id : deck->getDeployCardList())
      if (!deployChk.contains(id)) deployChk.set(id, idx);
}

bool CardData::getDeployChk(int cardId) {
  return deployChk.contains(cardId);
}

// Reads the decks directly instead of the snapshot and returns the numbers of all decks that hold
// the card, in ascending order.
std::vector<int> CardData::chkMakeDeployGetIdx(int cardId) {
  std::vector<int> out;
  for (const auto& [idx, deck] : deployDict)
    for (int id : deck->getDeployCardList())
      if (id == cardId) out.push_back(idx);
  std::sort(out.begin(), out.end());
  return out;
}

int CardData::compareIsDeploy(int idx, int idx2) {
  return idx < idx2 ? -1 : idx > idx2 ? 1 : 0;
}

bool CardData::isAblePVP() {
  return !deployDict.empty();
}

// Deck 3 is the one tested here, and one card in it is enough; isAblePVP only asks whether any
// deck exists.
bool CardData::curChkAblePVP() {
  auto deck = getDeploy(3);
  return deck && deck->getDeployCardCount() > 0;
}

// Counts decks with at least chkCount cards; 0 therefore counts every deck.
int CardData::getDeployByCount(int chkCount) {
  int n = 0;
  for (const auto& [idx, deck] : deployDict)
    if (deck->getDeployCardCount() >= chkCount) ++n;
  return n;
}

int CardData::getDeployByCount() {
  int best = 0;
  for (const auto& [idx, deck] : deployDict) best = std::max(best, deck->getDeployCardCount());
  return best;
}

// An unknown deck number gives 0, the same as an empty deck.
int CardData::getDeployCountByIdx(int idx) {
  auto deck = getDeploy(idx);
  return deck ? deck->getDeployCardCount() : 0;
}
