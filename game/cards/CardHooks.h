#pragma once
// What the card rules read from subsystems that land later (battle inputs,
// infinite dungeons, research, costumes, equipment). Their owners fill the
// slots; an empty slot, or one that answers none, reads as "nothing there".
// The list slots hand back a pointer to a list the owner keeps, so the
// battle's per-card asks allocate nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Response.h"

class Card;

struct InfiniteBuf {
  std::string buf_idx1;
  std::string buf_idx2;
  std::string buf_idx3;
  float value { 0 };
  int pool_id { 0 };
};

// One research row the player holds, in the order of the research list.
struct ResearchRow {
  std::string value1;
  std::string value2;
  float effect { 0 };
};

struct EquipPiece {
  int effect_type { 0 };
  float add_value { 0 };
};

struct CostumeInfo {
  std::string cos_image;
  std::optional<std::string> cos_bonus1, cos_bonus2, cos_bonus3;
  float value1 { 0 }, value2 { 0 }, value3 { 0 };
};

struct CardHooks {
  // The cost buffs of the current infinite-dungeon battle.
  std::function<const std::vector<InfiniteBuf>*()> infiniteBufModelList;
  // The card ids of a buff pool's character list, in order.
  std::function<const std::vector<int>*(int poolId)> infBufCharList;
  // The grade of the opponent's first card of that id in a PvP battle.
  std::function<std::optional<int>(int cardId)> oppoCardGrade;
  // The research rows the player holds, in research-list order.
  std::function<const std::vector<ResearchRow>*()> playerResearchRows;
  // A worn piece of equipment: the opponent's when isPvp, else the player's;
  // none when not found or without master row.
  std::function<std::optional<EquipPiece>(int equipId, bool isPvp)> findEquip;
  // A costume's master row.
  std::function<std::optional<CostumeInfo>(int costumeId)> getCostumeModel;
  // The highest relation level of a grade (troop placeholders); empty: 1.
  std::function<int(int grade)> getMaxRelationLevel;
  // The older expedition's army_data (comma-separated card ids) while its
  // status is above 0; none when no card is away on it.
  std::function<std::optional<std::string>()> searchArmyData;
  // The card ids away on the current expeditions.
  std::function<std::vector<int>()> searchingCardIds;

  // --- Stores the card actions' answers reach (the equipment and lottery
  // parts go through RewardHooks). Empty, the element is skipped.
  // FuneventData::setFunevent, Funevent2Data::setFunevent2.
  std::function<void(const BeanPtr&)> setFunevent;
  std::function<void(const BeanPtr&)> setFunevent2;
  // RelationData::setGiftList (merge, no updater) and setGiftOne.
  std::function<void(const BeanList&)> setGiftList;
  std::function<void(const BeanPtr&)> setGiftOne;
  // PlayerData::setBufCardOne with the buff record's own type.
  std::function<void(const BeanPtr&)> setBufCardOne;
  // SynthesisData::setOne; callCompleteSynthesis with the synthesis record
  // (null when the answer had none) and the result cards; then
  // callSynthesisResultCallbackToPage.
  std::function<void(const BeanPtr&)> setSynthesisOne;
  std::function<void(const BeanPtr& synthesis, const std::vector<std::shared_ptr<Card>>& result)>
      callCompleteSynthesis;
  std::function<void()> callSynthesisResultCallbackToPage;
  // A synthesis answer that was an error or stopped early (no "player" or
  // "card_list"): the screen that sent it may send again.
  std::function<void()> synthesisFailed;

  static CardHooks& get();
};
