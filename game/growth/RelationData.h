#pragma once
// The relation store: gift, gift-group, relation-step, relation-level,
// episode, character-line and fun-event character tables; the player's
// gifts with their "new" marks (in the local key-value store under
// "gift_<id>"); and the gift change notice. Reward widgets read a "Gift"
// here: getGift(id) for its name, description and picture (folder "Gift"),
// getGiftOne(id) for the owned count. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardModel.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "growth/FuneventCharModel.h"
#include "growth/Gift.h"
#include "growth/RelationModel.h"
#include "growth/ScriptModel.h"

class RelationData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;

  static Map<std::int32_t, Ptr<GiftModel>> giftModelDict;
  static List<GiftModel> giftModelList;
  static Map<std::int32_t, Ptr<GiftGroupModel>> giftGroupModelDict;
  static List<GiftGroupModel> giftGroupModelList;
  static Map<std::string, Map<std::int32_t, Ptr<RelationModel>>> relationModelDict;
  static std::optional<List<RelationModel>> relationList;
  static std::optional<List<ScriptModel>> scriptList;
  static Map<std::int32_t, Ptr<Gift>> giftDict;
  static Map<std::string, Ptr<RelationModel>> relationLastModelDict;
  static engine::CallbackList<> giftUpdater;
  static Map<std::int32_t, Ptr<EpisodeModel>> episodeDict;
  static Map<std::int32_t, Map<std::int32_t, Ptr<RelationLevelModelNew>>> relationLevelModelNewDict;
  static Map<std::int32_t, Ptr<FuneventCharModel>> funeventCharDict;

  // --- Tables (a repeated key replaces the earlier row in place; of two
  // fun-event characters with one id the first stays) ---
  static void setGiftModel(const List<GiftModel>& list);
  static void setGiftGroupModel(const List<GiftGroupModel>& list);
  static void setRelationModel(const List<RelationModel>& list);
  static void setRelationLevelModel(const List<RelationLevelModelNew>& list);
  static void setScriptModel(const List<ScriptModel>& list);
  static void setEpisodeModel(const List<EpisodeModel>& list);
  static void setFuneventCharModel(const List<FuneventCharModel>& list);

  // --- Login preparation ---
  static void procRelation();
  // Hands each line to its card's line book through the story subsystem.
  static void procScript();

  // --- Gift rows ---
  static Ptr<GiftModel> getGift(std::int32_t id);
  static List<GiftModel> getGiftListByGroupId(std::int32_t groupId);
  static Ptr<GiftGroupModel> getGiftGroupModel(std::int32_t groupId);
  static const List<GiftGroupModel>& getGiftGroupModelList() { return giftGroupModelList; }

  // --- Relation rows ---
  static Ptr<RelationModel> getRelationModel(const std::string& type, std::int32_t level);
  static Ptr<RelationModel> getRelationModelLast(const std::string& type);
  static float getRelationLevelIncRateData(std::int32_t level, std::int32_t grade);
  // At least 1.
  static std::int32_t getMaxRelationLevel(std::int32_t grade);

  // --- Episodes and fun-event characters ---
  static List<EpisodeModel> getEpisodeList();
  static Ptr<EpisodeModel> getEpisode(std::int32_t id);
  static Ptr<FuneventCharModel> getFuneventCharModel(std::int32_t id);
  static Ptr<FuneventCharModel> getFuneventCharModelByCardId(std::int32_t cardId);
  static std::int32_t getFuneventCharCount();

  // --- The player's gifts ---
  static void setGiftList(const List<Gift>& list, bool isFirst);
  static void setGiftOne(Ptr<Gift> gift, bool isFirst);
  static Ptr<Gift> getGiftOne(std::int32_t giftId);
  static void setGiftNew(std::int32_t id, std::int32_t count);
  static bool getGiftNew(std::int32_t id);
  static void deleteGiftNew(std::int32_t id);
  static bool getGiftNewGroup(std::int32_t groupId);
  static void deleteGiftNewGroup(std::int32_t groupId);
  static void runGiftUpdater() { giftUpdater.invoke(); }

  // What the story subsystem fills: ScriptManager::addScript on the card's
  // line book (created on first use). Empty, the lines stay in scriptList.
  struct Hooks {
    std::function<void(CardModel& card, const Ptr<ScriptModel>& line)> addScript;
  };
  static Hooks hooks;

  static void reset();
};
