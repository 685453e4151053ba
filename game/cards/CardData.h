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
#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "protocol/WeightModel.h"

class CardPiece;
class Deploy;
class Episode;

class CardData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;
  using deployUpdater = engine::CallbackList<>::Callback;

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
  static List<SkillCondModel> listSkillCondModel;
  static Map<int, Map<int, Ptr<WeightModel>>> weightModelDict;
  static Map<int, Map<int, Map<int, Ptr<CardLevelModel>>>> cardLevelModelDict;
  // The change notice card screens subscribe to while shown.
  static engine::CallbackList<> updater;
  static bool isCardClick;
  static Map<int, int> deployChk;
  static Map<int, Map<int, Ptr<GradeModel>>> cardMaxModelDict;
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
  static List<CardModel> getAllCardModels();
  static List<CardModel> getAllCanViewCardModels();
  static void preLoadTroopInfoTexture();
  static void SetTutorialCardModel(const List<TutorialCardModel>& data);
  // The stored list itself, sorted in place; null when absent.
  static List<TutorialCardModel>* GetTutorialCardModels(int sectionId, int stageIdx, bool isAlly);
  static Ptr<TutorialCardModel> GetTutorialAllyCardModel(int sectionId, int stageIdx, int index);
  static Ptr<TutorialCardModel> GetTutorialEnemyCardModel(int sectionId, int stageIdx, int index);

  // --- Army, level and weight tables ---
  static void setArmyModel(const List<ArmyModel>& list);
  static void setArmyModelUsingCardId(const List<ArmyModel>& list) { setArmyModel(list); }
  static void setArmyGradeModel(const List<ArmyGradeModel>& list);
  static void setCardLevelModel(const List<CardLevelModel>& list);
  static void setWeightModel(const List<WeightModel>& list);
  static Ptr<ArmyModel> getArmyModel(int id);
  static float getArmyScale(int cardId, int grade);
  static std::optional<std::vector<ARMY_STAT>> GetAllArmyStats(int cardId, int grade);
  static std::optional<ARMY_STAT> GetArmyStat(int cardId, int grade, ARMY_STAT_TYPE type);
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
  static const List<SkillCondModel>& getListSkillCondModel() { return listSkillCondModel; }
  static SKILL_TYPE GetSkillType(const std::string& word);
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

  // --- The player's cards ---
  // Owned: stored and not flagged deleted. Lists and counts take owned
  // cards only unless they say otherwise.
  static void setList(const std::optional<List<Card>>& data, bool isFirst);
  // A known id keeps its place and the new object its decoded is_new; a new
  // id gets is_new 10.
  static void setOne(Ptr<Card> card);
  static void delOne(const Card& card);
  static Ptr<Card> get(int cardId, bool checkDeletedFlag);
  static List<Card> getAllCardList(bool checkDeletedFlag);
  static List<Card> getCardList();
  static List<Card> getArmyCardList();
  // Card list page tabs (1 all, 2-7 army types, 8 skill, 9 army).
  static List<Card> getCardListByType(int typeNum);
  // Troop page tabs 0-12: owned cards, then covered placeholders for the
  // viewable cards not owned; any other tab gives every owned card.
  static List<Card> getCardListByTypeForTroop(int typeNum);
  static List<Card> getCardListByGradeChkMap(int grade, const Map<int, bool>& chkMap);
  static List<Card> getSynthesisCardList(int synGrade, const std::string& synType);
  // [0] free, [1] in a deck, [2] away on an expedition.
  static std::vector<List<Card>> getSynthesisCardListAll(int synGrade, const std::string& synType);
  static int getTotalCountCard();
  static int getTotalCardCount();
  static int getCardGrade(int cardID);
  static int getCardMaxLevel(int type, int grade);
  static bool canLevelupCard(const Card& card);
  static bool isAbleStory(int cardCntMin);
  static void setCardPiece(const CardPiece& cardPiece);

  // Stable sorts; a card without master row sorts as grade 0.
  static List<Card>& sortCardListByGrade(List<Card>& list, bool isHigh);
  static List<Card>& sortCardListByLevel(List<Card>& list, bool isHigh);
  static List<Card>& sortCardListByRelLevel(List<Card>& list, bool isHigh);

  // --- Episodes ---
  static void SetEpisodeList(const List<Episode>& data);
  static Ptr<Episode> GetEpisode(int episodeId);
  static void SetEpisodeOne(Ptr<Episode> model);

  // --- Card tutorial checks ---
  static bool CompleteLevelupTutorialCard();
  static bool CompleteGradeupTutorialCard();
  static bool IsDeployTutorialArmy();
  static bool IsDeployTutorialSkill();

  // --- Change notice ---
  // With a subscriber: the collection check, then every subscriber. With
  // none it does nothing at all.
  static void update();
  // Sends the check of every card collection the held cards complete.
  static void chkCollectionCard();

  // --- Seen-lists ("new_card", "rnew_card" on the device) ---
  static void saveMainCurCardMap();
  static bool chkCardDeployNew();
  static bool chkCardDeployTypeNew(int type);
  static bool chkCardOneNew(int cardId);
  static void chkCardOneNewSave(int cardId);
  static void saveRelationCurCardMap();
  static bool chkCardRelationNew();
  static bool chkCardOneRelationNew(int cardId);
  static void chkCardOneRelationNewSave(int cardId);

  // --- Relation and level queries (owned cards) ---
  static List<Card> getRelationCard(int type);
  static int getRelationCardCount(int type);
  static List<Card> getMainRelationCard();
  static int getMaxRelationLevel();
  static int getMaxRelationLevelCount(int maxLevel);
  static bool getLowRelationLevelChk(int minLevel);
  static int getSelectRelationLevel(int chkLevel);
  static int getSelectRelationLevelMax();
  static int getTotalRelationLevelUp();
  static int getSelectGradeLevel(int chkGrade, int chkLevel);
  static int getSelectGradeMaxLevel(int chkGrade);
  static int getMaxCurCardLevel();

  // --- Decks ---
  static Ptr<Deploy> getDeploy(int idx);
  // Stores the deck and runs the subscribers (no collection check).
  static void setDeployOne(Ptr<Deploy> deploy);
  static void setDeployList(const std::optional<List<Deploy>>& list, bool isFirst);
  static void chkMakeDeployMap();
  static bool getDeployChk(int cardId);
  static std::vector<int> chkMakeDeployGetIdx(int cardId);
  static int compareIsDeploy(int idx, int idx2);
  static bool isAblePVP();
  static bool curChkAblePVP();
  // How many decks hold at least chkCount cards.
  static int getDeployByCount(int chkCount);
  // The largest card count of any deck.
  static int getDeployByCount();
  static int getDeployCountByIdx(int idx);
};
