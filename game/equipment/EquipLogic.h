#pragma once
// The equipment actions of the game server: wearing and taking off, selling,
// the older enhance, levelling by feeding and by materials, upgrading,
// decomposing, production in the forge's slots and the smith's level-up.
// Each sends one foreground request with the loading overlay and applies its
// answer to the stores. One-shot callbacks belong to their request and run
// once on its successful answer; the shared lists are what the shown screens
// subscribe to. An error answer applies nothing and raises nothing (the
// enhance answer only turns the older enhance popup's buttons back on).
// Never instantiated.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"

class Equip;
class Response;
class RewardItem;

class EquipLogic {
public:
  using Action = std::function<void()>;

  static std::function<void(bool)> callbackEnhance;
  static Action callbackEquipPopup;
  static Action releaseCallback;
  static engine::CallbackList<> callbackEquipPopupSe;
  static engine::CallbackList<std::shared_ptr<Equip>> callbackEquipEffect;
  static engine::CallbackList<std::vector<std::shared_ptr<RewardItem>>> callbackDecomposition;
  static engine::CallbackList<std::vector<std::shared_ptr<Equip>>> callbackProduce;
  static engine::CallbackList<int> callbackProduceSmith;
  static engine::CallbackList<int> callbackProduceOpenSlot;

  static void doEquip(int cardId, int equipId);
  static void doRelease(int cardId, int equipId);
  static void doRelease(int cardId, int equipId, Action callback);
  // ids: item ids joined by "_".
  static void doSell(const std::string& ids, Action callback);
  // type 1 silver, 2 premium currency; useEnhanceFull 0 or 1.
  static void doEnhance(int equipId, int type, int useEnhanceFull,
                        std::function<void(bool)> callback);
  // eList: material item id -> units fed, in feeding order.
  static void doLevelUP(int equipID, const engine::OrderedMap<int, int>& eList);
  static void doEquipLevelupNew(int equipID);
  static void doUpgrade(int equipID);
  static void doDecomposition(const std::vector<int>& eList);
  // matItem: the chosen materials' reward texts joined by "_".
  static void doProduce(int produceID, const std::string& matItem);
  static void doProduceComplete(int produceID);
  static void doProduceImmediately(int produceID);
  static void doProduceOpenSlot(int produceID);
  static void doSmithLevelup(int smithID);

  static void equipLoaded(Response& res);
  static void releaseLoaded(Response& res);
  static void sellLoaded(Response& res);
  static void enhanceLoaded(Response& res);
  static void levelUPLoaded(Response& res);
  static void equipLevelupNewLoaded(Response& res);
  static void UpgradeLoaded(Response& res);
  static void decompositionLoaded(Response& res);
  static void ProduceLoaded(Response& res);
  static void ProduceCompleteLoaded(Response& res);
  static void ProduceImmediatelyLoaded(Response& res);
  static void ProduceOpenSlotLoaded(Response& res);
  static void SmithLevelupLoaded(Response& res);

  // Forgets every callback (tests).
  static void reset();
};
