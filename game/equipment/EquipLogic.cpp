/*
 * Turns each equipment action into one server request and spreads the answer over the client's
 * stores. A do-method packs its arguments with makeParam and hands send() the handler for that
 * action; send() puts the loading overlay up, and failed(), the first call in every handler, takes
 * it down. The handler then moves the records it finds into the stores and tells the screens
 * through the callbacks. Those static callbacks are the only state kept here and are shared by all
 * callers, so a one-shot slot holds a single waiting callback at a time.
 */
#include "equipment/EquipLogic.h"

#include <utility>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Console.h"
#include "equipment/EquipData.h"
#include "equipment/EquipHooks.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"

std::function<void(bool)> EquipLogic::callbackEnhance;
EquipLogic::Action EquipLogic::callbackEquipPopup;
EquipLogic::Action EquipLogic::releaseCallback;
engine::CallbackList<> EquipLogic::callbackEquipPopupSe;
engine::CallbackList<std::shared_ptr<Equip>> EquipLogic::callbackEquipEffect;
engine::CallbackList<std::vector<std::shared_ptr<RewardItem>>> EquipLogic::callbackDecomposition;
engine::CallbackList<std::vector<std::shared_ptr<Equip>>> EquipLogic::callbackProduce;
engine::CallbackList<int> EquipLogic::callbackProduceSmith;
engine::CallbackList<int> EquipLogic::callbackProduceOpenSlot;

namespace {

// The overlay added here is matched by the removeLoading in failed(), so a new handler must call
// failed() exactly once or the two get out of step.
void send(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler));
  GameView::addLoading();
}

// Positions a request does not use still go to makeReqQuest2, filled with "none2" to "none5".
std::string quests(const char* c1, const char* c2 = "none2", const char* c3 = "none3",
                   const char* c4 = "none4", const char* c5 = "none5") {
  return Quest2Data::makeReqQuest2(c1, c2, c3, c4, c5);
}

// The error test every handler starts with; true when the answer was an error.
bool failed(Response& res) {
  // The overlay goes first, so it is also gone when the answer turns out to be an error and the
  // handler returns early.
  GameView::removeLoading();
  return GameData::chkErrorMsg(res, std::nullopt, true, {});
}

// A record a successful answer should carry; its absence is logged and the
// handler goes on without it.
template <class T>
std::shared_ptr<T> need(Response& res, const char* element, const char* action) {
  // An answer without any data counts as a missing record too, so callers only have to test the
  // returned pointer.
  auto record = res.data ? res.data->get<T>(element) : nullptr;
  if (!record)
    engine::Console::error(std::string(action) + ": the answer has no \"" + element + "\"");
  return record;
}

// The same lookup as need(), but silent, for elements an answer may leave out.
template <class T>
std::shared_ptr<T> present(Response& res, const char* element) {
  return res.data ? res.data->get<T>(element) : nullptr;
}

// An empty optional means there is nothing to apply. A list that is there but has no entries still
// reaches the caller's store call, so the two cases must not be merged.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> presentList(Response& res, const char* element) {
  if (!res.data) return std::nullopt;
  return res.data->getList<T>(element);
}

void storePlayer(Response& res, const char* action) {
  if (auto player = need<Player>(res, "player", action)) PlayerData::set(player, false);
}

void mergeQuests(Response& res) {
  if (auto list = presentList<Quest2>(res, "quest2_list")) Quest2Data::setQuest2List(list, false);
}

void storeMaterials(Response& res) {
  if (auto list = presentList<PlayerEquipMaterial>(res, "player_equip_material_list"))
    EquipData::setPlayerEquipMaterialList(*list);
}

void storeProduceCount(Response& res) {
  if (auto ppc = present<PlayerProduceCount>(res, "player_produce_count"))
    EquipData::setPlayerProduceCount(ppc);
}

// In the answers that use this, "equip_list" names the pieces that are gone. In equipLoaded and
// ProduceCompleteLoaded the same element carries pieces to store, so this helper must not be used
// there.
void deleteListed(Response& res) {
  if (auto list = presentList<Equip>(res, "equip_list"))
    for (const auto& e : *list) EquipData::delOne(e);
}

void storeCardList(Response& res) {
  if (auto list = presentList<Card>(res, "card_list")) CardData::setList(list, false);
}

// The slot is emptied before the call, so a callback that starts another request and fills the
// slot again does not lose its new callback. The explicit reset is needed because a moved-from
// std::function has no guaranteed content.
void runOnce(EquipLogic::Action& slot) {
  EquipLogic::Action cb = std::move(slot);
  slot = {};
  if (cb) cb();
}

// Ids 3, 7 and 12 give "3_7_12"; an empty list gives an empty text.
std::string joined(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += '_';
    text += std::to_string(id);
  }
  return text;
}

}  // namespace

void EquipLogic::reset() {
  callbackEnhance = {};
  callbackEquipPopup = {};
  releaseCallback = {};
  callbackEquipPopupSe.clear();
  callbackEquipEffect.clear();
  callbackDecomposition.clear();
  callbackProduce.clear();
  callbackProduceSmith.clear();
  callbackProduceOpenSlot.clear();
}

// --- Requests ---

void EquipLogic::doEquip(int cardId, int equipId) {
  send("equip/doEquip", makeParam({ "card_id", cardId, "equip_id", equipId }), &equipLoaded);
}

void EquipLogic::doRelease(int cardId, int equipId) {
  send("equip/doRelease", makeParam({ "equip_id", equipId, "card_id", cardId }), &releaseLoaded);
}

void EquipLogic::doRelease(int cardId, int equipId, Action callback) {
  // The callback is in its slot before the request goes out, so releaseLoaded finds it whenever
  // the answer comes.
  releaseCallback = std::move(callback);
  doRelease(cardId, equipId);
}

void EquipLogic::doSell(const std::string& ids, Action callback) {
  callbackEquipPopup = std::move(callback);
  send("equip/doSell", makeParam({ "ids", ids }), &sellLoaded);
}

void EquipLogic::doEnhance(int equipId, int type, int useEnhanceFull,
                           std::function<void(bool)> callback) {
  callbackEnhance = std::move(callback);
  send("equip/doEnhance",
       makeParam({ "type", type, "equip_id", equipId, "item", useEnhanceFull, "quest",
                   quests("do_use_silver") }),
       &enhanceLoaded);
}

// Each entry becomes id*count, in the map's own order: 2 units of item 5, then 1 of item 9, are
// sent as "5*2_9*1".
void EquipLogic::doLevelUP(int equipID, const engine::OrderedMap<int, int>& eList) {
  std::string feed;
  for (const auto& [id, count] : eList) {
    if (!feed.empty()) feed += '_';
    feed += std::to_string(id) + "*" + std::to_string(count);
  }
  send("equip/doLevelup",
       makeParam({ "id", equipID, "ids", feed, "quest", quests("do_use_silver") }), &levelUPLoaded);
}

// Sends no quest text, unlike the older level-up above, and its handler merges no quest list
// itself.
void EquipLogic::doEquipLevelupNew(int equipID) {
  send("equip/doLevelupNew", makeParam({ "id", equipID }), &equipLevelupNewLoaded);
}

void EquipLogic::doUpgrade(int equipID) {
  send("equip/doUpgrade",
       makeParam({ "id", equipID, "quest",
                   quests("do_use_silver", "do_smith_upgrade", "achieve_smith_upgrade",
                          "do_use_material") }),
       &UpgradeLoaded);
}

void EquipLogic::doDecomposition(const std::vector<int>& eList) {
  send("equip/doDecomposition",
       makeParam(
           { "ids", joined(eList), "quest", quests("do_smith_descomp", "achieve_smith_descomp") }),
       &decompositionLoaded);
}

void EquipLogic::doProduce(int produceID, const std::string& matItem) {
  send("equip/doProduce",
       makeParam({ "id", produceID, "mat", matItem, "quest", quests("do_use_material") }),
       &ProduceLoaded);
}

void EquipLogic::doProduceComplete(int produceID) {
  send("equip/doProduceComplete",
       makeParam({ "id", produceID, "quest", quests("do_smith_craft", "achieve_smith_craft") }),
       &ProduceCompleteLoaded);
}

void EquipLogic::doProduceImmediately(int produceID) {
  send("equip/doProduceImmediately", makeParam({ "id", produceID }), &ProduceImmediatelyLoaded);
}

void EquipLogic::doProduceOpenSlot(int produceID) {
  send("equip/doProduceOpenSlot", makeParam({ "id", produceID }), &ProduceOpenSlotLoaded);
}

void EquipLogic::doSmithLevelup(int smithID) {
  send("equip/doSmithLevelup",
       makeParam({ "id", smithID, "quest", quests("do_use_silver", "do_use_material") }),
       &SmithLevelupLoaded);
}

// --- Answers ---

void EquipLogic::equipLoaded(Response& res) {
  if (failed(res)) return;
  std::shared_ptr<Equip> worn;
  if (auto list = presentList<Equip>(res, "equip_list")) {
    for (const auto& e : *list) {
      EquipData::setEquipOne(e);
      // The list can also hold pieces no card wears. With one piece at card_id 0 and another at
      // card_id 7, the second is the worn one; if several are worn, the last in the list wins.
      if (e->card_id >= 1) worn = e;
    }
  }
  if (auto cards = presentList<Card>(res, "card_list"))
    for (const auto& c : *cards) CardData::setOne(c);
  storePlayer(res, "equip/doEquip");
  // All records are stored before the two update calls, and the shared list comes after them, so a
  // screen that rebuilds on it reads the new pieces and cards.
  EquipData::updateEquipChange();
  CardData::update();
  callbackEquipPopupSe.invoke();
  // The effect is raised after the rebuild, and not at all when the answer holds no worn piece.
  if (worn) callbackEquipEffect.invoke(worn);
}

void EquipLogic::releaseLoaded(Response& res) {
  if (failed(res)) return;
  if (auto equip = need<Equip>(res, "equip", "equip/doRelease")) EquipData::setEquipOne(equip);
  if (auto card = need<Card>(res, "card", "equip/doRelease")) CardData::setOne(card);
  EquipData::updateEquipChange();
  CardData::update();
  // The caller's own callback runs before the shared list, so whatever it changes is in place when
  // the subscribed screens react.
  runOnce(releaseCallback);
  callbackEquipPopupSe.invoke();
}

void EquipLogic::sellLoaded(Response& res) {
  if (failed(res)) return;
  deleteListed(res);
  storePlayer(res, "equip/doSell");
  EquipData::updateEquipChange();
  CardData::update();
  runOnce(callbackEquipPopup);
}

void EquipLogic::enhanceLoaded(Response& res) {
  if (failed(res)) {
    // The hook is optional, so it is tested first. The waiting callbackEnhance is not called on
    // this path, since there is no result to report.
    if (EquipData::callbackClickEnable) EquipData::callbackClickEnable();
    return;
  }
  storePlayer(res, "equip/doEnhance");
  bool rose = false;
  if (auto equip = need<Equip>(res, "equip", "equip/doEnhance")) {
    // An item the store does not hold is stored, but counts as no rise.
    auto before = EquipData::getEquip(equip->id);
    // The old level has to be read before setEquipOne replaces the stored piece. Going from 4 to 5
    // reports a rise; an answer still at 5 for a piece held at 5 reports none.
    rose = before && before->enhance < equip->enhance;
    EquipData::setEquipOne(equip);
  }
  EquipData::updateEquipChange();
  CardData::update();
  const auto& setFunevent = EquipHooks::get().setFunevent;
  if (auto funevent = present<Bean>(res, "funevent"); funevent && setFunevent)
    setFunevent(funevent);
  mergeQuests(res);
  // Does by hand what runOnce does, because this callback takes an argument: the slot is free
  // again before the callback runs.
  auto cb = std::move(callbackEnhance);
  callbackEnhance = {};
  if (cb) cb(rose);
}

void EquipLogic::levelUPLoaded(Response& res) {
  if (failed(res)) return;
  // The listed pieces were used up as feed and leave the store; the piece that grew comes
  // separately as "equip" and is stored afterwards.
  deleteListed(res);
  if (auto equip = need<Equip>(res, "equip", "equip/doLevelup")) EquipData::setEquipOne(equip);
  storePlayer(res, "equip/doLevelup");
  EquipData::updateEquipChange();
  storeCardList(res);
  CardData::update();
  callbackEquipPopupSe.invoke();
}

void EquipLogic::equipLevelupNewLoaded(Response& res) {
  if (failed(res)) return;
  // The records go into the stores through RewardManager, not through the helpers above, so
  // nothing is logged here about an absent element. This must come before the callback, since the
  // popup rebuilds from the stores.
  RewardManager::procRewardManager(res.data, RewardManager::kStoreOnly);
  CardData::update();
  callbackEquipPopupSe.invoke();
}

void EquipLogic::UpgradeLoaded(Response& res) {
  if (failed(res)) return;
  RewardManager::procRewardManager(res.data, RewardManager::kStoreOnly);
  CardData::update();
  mergeQuests(res);
  callbackEquipPopupSe.invoke();
}

void EquipLogic::decompositionLoaded(Response& res) {
  if (failed(res)) return;
  storePlayer(res, "equip/doDecomposition");
  deleteListed(res);
  // Collects what this decomposition yielded for the result display. The amount is reward_count of
  // each record, while the records themselves go to the material store.
  std::vector<std::shared_ptr<RewardItem>> gained;
  if (auto list = presentList<PlayerEquipMaterial>(res, "player_equip_material_list")) {
    EquipData::setPlayerEquipMaterialList(*list);
    for (const auto& m : *list)
      gained.push_back(
          std::make_shared<RewardItem>("EquipMaterial", m->material_id, m->reward_count));
  }
  if (auto cards = presentList<Card>(res, "card_list")) {
    CardData::setList(cards, false);
    CardData::update();
  }
  mergeQuests(res);
  callbackEquipPopupSe.invoke();
  // The result is shown after the screens have refreshed, and is skipped when no material came
  // back.
  if (!gained.empty()) callbackDecomposition.invoke(gained);
}

void EquipLogic::ProduceLoaded(Response& res) {
  if (failed(res)) return;
  storePlayer(res, "equip/doProduce");
  if (auto p = need<Produce>(res, "produce", "equip/doProduce")) EquipData::setProduceOne(p);
  storeProduceCount(res);
  callbackEquipPopupSe.invoke();
  storeMaterials(res);
  mergeQuests(res);
  // Raised last, once the materials and quests are stored, so its subscribers can read both.
  callbackProduceSmith.invoke(1);
}

void EquipLogic::ProduceCompleteLoaded(Response& res) {
  if (failed(res)) return;
  storePlayer(res, "equip/doProduceComplete");
  if (auto p = need<Produce>(res, "produce", "equip/doProduceComplete"))
    EquipData::setProduceOne(p);
  storeProduceCount(res);
  std::vector<std::shared_ptr<Equip>> collected;
  if (auto list = presentList<Equip>(res, "equip_list")) {
    // A copy is kept because the same pieces are needed again after the refresh, when
    // callbackProduce shows them. An empty list is still handed to the store but raises no
    // callbackProduce.
    collected = *list;
    EquipData::setEquipList(collected, false);
  }
  mergeQuests(res);
  callbackEquipPopupSe.invoke();
  if (!collected.empty()) callbackProduce.invoke(collected);
}

void EquipLogic::ProduceImmediatelyLoaded(Response& res) {
  if (failed(res)) return;
  storePlayer(res, "equip/doProduceImmediately");
  if (auto p = need<Produce>(res, "produce", "equip/doProduceImmediately"))
    EquipData::setProduceOne(p);
  callbackEquipPopupSe.invoke();
}

void EquipLogic::ProduceOpenSlotLoaded(Response& res) {
  if (failed(res)) return;
  storePlayer(res, "equip/doProduceOpenSlot");
  // Tells the subscribers which slot has just opened; it stays 0 when no count rose, and
  // callbackProduceOpenSlot is raised even then.
  int key = 0;
  if (auto now = present<PlayerProduceCount>(res, "player_produce_count")) {
    // Before the login's counts, every kind counts as 0 slots open.
    const PlayerProduceCount before =
        EquipData::playerProduceCount ? *EquipData::playerProduceCount : PlayerProduceCount {};
    // The kind is packed into the number: weapons use the count itself, armor adds 100 and
    // accessories add 200. Armor going from 2 to 3 slots gives 103. The first kind that rose wins,
    // and the ranges stay apart only while each count is below 100.
    if (now->max_weapon > before.max_weapon)
      key = now->max_weapon;
    else if (now->max_armor > before.max_armor)
      key = now->max_armor + 100;
    else if (now->max_accessory > before.max_accessory)
      key = now->max_accessory + 200;
    // The new counts are stored only after the comparison, which needs the old ones.
    EquipData::setPlayerProduceCount(now);
  }
  callbackEquipPopupSe.invoke();
  callbackProduceOpenSlot.invoke(key);
}

// Stores the smith, then the materials left, then the quests, and raises the shared list last, so
// a screen rebuilding on it sees all three.
void EquipLogic::SmithLevelupLoaded(Response& res) {
  if (failed(res)) return;
  if (auto s = need<PlayerSmith>(res, "player_smith", "equip/doSmithLevelup"))
    EquipData::setPlayerSmithOne(s);
  storeMaterials(res);
  mergeQuests(res);
  callbackEquipPopupSe.invoke();
}
