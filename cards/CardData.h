/*
 * Holds the program's card data as static members, so all callers share one set of tables. Setters
 * take whole lists of models, while lookups take ids, types, grades or levels and return shared
 * pointers, numbers or lists; a table must therefore be filled before its lookups have rows to
 * find. Beside the tables sit callback slots and a list of updaters for other code to fill. The
 * data members are public, so outside code can also reach a table directly, without its setter or
 * lookup.
 */
#pragma once
// The class-level store of everything about cards: the master tables of
// cards, armies, skills, talents, grades, levels and weights with their
// lookups, the tutorial hands, and the player's cards. Never instantiated.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "cards/CardType.h"
#include "cards/GradeModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/core/OrderedMap.h"
#include "protocol/WeightModel.h"

// Declared by name alone, because the tables here hold no more than shared pointers to them. Code
// that looks inside a Deploy or an Episode needs the full type.
class Deploy;
class Episode;

class CardData {
public:
  // Ownership is shared: a caller that keeps a model it was given keeps that object alive even
  // after the table drops it.
  template <class T>
  using Ptr = std::shared_ptr<T>;
  // Copying a List copies the pointers, not the models, so a change made through one copy shows in
  // the other.
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;
  using deployUpdater = std::function<void()>;

  static Map<int, Ptr<CardModel>> modelDict;
  static Map<std::string, Ptr<CardModel>> imageCardDic;
  static Map<int, Ptr<Card>> dict;
  static Map<int, Ptr<Deploy>> deployDict;
  static Map<int, Ptr<ArmyModel>> armyModelDict;
  static Map<int, Ptr<TraitModel>> traitModelDict;
  static Map<int, Ptr<TraitMainModel>> traitCategoryModelDict;
  static Map<int, Ptr<TraitMainModel>> traitMainModelDict;
  static Map<int, Map<int, Ptr<SkillModel>>> skillModelDict;
  static Map<int, Ptr<SkillCondModel>> skillCondModelDict;
  // Holds the conditions as a plain sequence for getListSkillCondModel, beside the keyed
  // skillCondModelDict. A change to the set of conditions has to reach both to keep them in step.
  static List<SkillCondModel> listSkillCondModel;
  static Map<int, Map<int, Ptr<WeightModel>>> weightModelDict;
  static Map<int, Map<int, Map<int, Ptr<CardLevelModel>>>> cardLevelModelDict;
  // Two std::function objects can't be compared, so an entry can't be found again by its value;
  // taking one out needs its position.
  static std::vector<deployUpdater> updater;
  static bool isCardClick;
  static Map<int, int> deployChk;
  static Map<int, Map<int, Ptr<GradeModel>>> cardMaxModelDict;
  // Each slot from here to onLastTalentSelect holds one callable, so assigning a new one replaces
  // the earlier one. Calling an unset slot throws std::bad_function_call; test it first.
  static std::function<void(Ptr<TraitModel>)> viewTraitCallback;
  static std::function<void(Ptr<TraitMainModel>, bool)> onSelectMainModelCallback;
  static std::function<void()> onRefreshTalentViewCallback;
  static std::function<void()> onRefreshTalentCloseCallback;
  static std::function<void()> onRefreshTalentRestartCallback;
  static std::function<void(int)> onUnLockCallback;
  static std::function<void()> onLastTalentSelect;
  static Map<int, Ptr<CardModel>> modelGradeDict;
  static Map<int, Ptr<Episode>> episodeDict;
  static Map<int, Ptr<TraitEnhanceModel>> traitEnhanceModelDict;
  static Map<int, Map<int, List<TutorialCardModel>>> tutorialAllyCardModels;
  static Map<int, Map<int, List<TutorialCardModel>>> tutorialEnemyCardModels;
  static Map<int, Map<int, Ptr<ArmyGradeModel>>> armyGradeModels;
  static Map<int, int> chkNewCard;
  static Map<int, int> chkRelationNewCard;

  // --- Wiring ---
  // Registers the card records, the table setters and the title's preload.
  static void install();
  // Empties every table and slot (tests, a fresh login).
  static void reset();

  // --- Card master table ---
  static void setModel(const List<CardModel>& data);
  static Ptr<CardModel> getModel(int id);
  static Ptr<CardModel> getGradeCardModel(int idx);
  static Ptr<CardModel> getImageCardModel(const std::string& imageName);
  // Returned by value: the caller may sort or trim the vector without disturbing the store. Its
  // elements are still shared pointers, so editing a model is not private to the caller.
  static List<CardModel> getAllCardModels();
  static List<CardModel> getAllCanViewCardModels();
  static void preLoadTroopInfoTexture();
  // As in the other setters, const covers the vector only. The models behind its pointers stay
  // writable and shared with whoever built the list.
  static void SetTutorialCardModel(const List<TutorialCardModel>& data);
  // The stored list itself, sorted in place; null when absent.
  static List<TutorialCardModel>* GetTutorialCardModels(int sectionId, int stageIdx, bool isAlly);
  static Ptr<TutorialCardModel> GetTutorialAllyCardModel(int sectionId, int stageIdx, int index);
  static Ptr<TutorialCardModel> GetTutorialEnemyCardModel(int sectionId, int stageIdx, int index);

  // --- Army, level and weight tables ---
  static void setArmyModel(const List<ArmyModel>& list);
  // Forwards to setArmyModel unchanged, so the choice of name makes no difference to how the rows
  // are stored.
  static void setArmyModelUsingCardId(const List<ArmyModel>& list) { setArmyModel(list); }
  static void setArmyGradeModel(const List<ArmyGradeModel>& list);
  static void setCardLevelModel(const List<CardLevelModel>& list);
  static void setWeightModel(const List<WeightModel>& list);
  static Ptr<ArmyModel> getArmyModel(int id);
  static float getArmyScale(int cardId, int grade);
  // An empty optional and an empty vector are different results. Check the optional before reading
  // the stats, since dereferencing an empty one is undefined behaviour.
  static std::optional<std::vector<ARMY_STAT>> GetAllArmyStats(int cardId, int grade);
  static std::optional<ARMY_STAT> GetArmyStat(int cardId, int grade, ARMY_STAT_TYPE type);
  // A bare number leaves no separate result for a missing row; getCardLevelModelOne takes the same
  // three arguments and returns a pointer, which can be null.
  static float getCardLevelData(int type, int grade, int level);
  static Ptr<CardLevelModel> getCardLevelModelOne(int type, int grade, int level);
  static float getWeightValue(int tid, int level);
  // Unknown words read as none.
  static ArmyType getArmyType(const std::string& word);
  static std::vector<ArmyType> getAllArmyType();

  // --- Grades ---
  static void setCardMaxModel(const List<GradeModel>& list);
  static Ptr<GradeModel> GetCardMaxModel(int type, int grade);
  static int GetCardMaxGrade(int type);
  static int GetCardMinGrade(int type);
  static int getCardPieceForGrade(int cardType, int grade);
  static int getCardPieceForGradeUpMax(const Card& card);
  static int getTotalCardPieceForGradeUpMax(int cardType);
  static int getSelectGradeReinforce(int chkGrade, int chkLevel);
  static int getSelectGradeMaxReinforce(int chkGrade);

  // --- Skills ---
  static void setSkillModel(const List<SkillModel>& list);
  static void setSkillModelUsingCardId(const List<SkillModel>& list) { setSkillModel(list); }
  static void setSkillCondModel(const List<SkillCondModel>& list);
  static Ptr<SkillModel> getSkillModel(int id, int awake);
  static Ptr<SkillCondModel> getSkillCondModel(int id);
  // Hands out the member itself, not a copy. Iterators into it do not survive a refill or a reset,
  // so copy the list to keep a snapshot.
  static const List<SkillCondModel>& getListSkillCondModel() { return listSkillCondModel; }
  static SKILL_TYPE GetSkillType(const std::string& word);
  // The number is the enumerator's own value, so reordering SKILL_TYPE changes what callers get
  // for the same word.
  static int GetSkillIntType(const std::string& word) {
    return static_cast<int>(GetSkillType(word));
  }
  static std::vector<SKILL_TYPE> getAllSkillType();

  // --- Talents ---
  static void setTraitModel(const List<TraitModel>& list);
  static void setTraitMainModel(const List<TraitMainModel>& list);
  static void setTraitMainModelUsingExcel(const List<TraitMainModel>& list);
  static void SetTraitEnhanceModel(const List<TraitEnhanceModel>& list);
  static Ptr<TraitModel> getTraitModel(int id);
  static Ptr<TraitMainModel> getTraitMainById(int id);
  static Ptr<TraitMainModel> getTraitMainByCategory(int category);
  static Ptr<TraitEnhanceModel> GetTraitEnhanceModel(int id);
  static int GetTraitSlot(int type, int grade);
  static int GetGradeRelaseTraitSlot(int type, int slotCount);
  static Map<int, int> GetAllGradesReleaseTraitSlot(int type);
  static Ptr<TraitModel> CheckGradeReleaseTraitSlot(const Card& card, int targetGrade);

  // --- The player's cards (read side) ---
  static Ptr<Card> get(int cardId, bool checkDeletedFlag);
  static List<Card> getCardList();
  static int getCardGrade(int cardID);
  static int getCardMaxLevel(int type, int grade);
};
