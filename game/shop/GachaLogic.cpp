/*
 * Sends the gacha requests and applies their answers to the player, card, quest and reward stores.
 * A draw passes from gacha or reGacha through send to one of two answer handlers, which fill
 * GachaInput and end in finishDraw. isGachaProcNow is taken before a draw is sent and given back
 * by its handler, so one draw runs at a time. Each handler first undoes the loading display, then
 * checks for a server error and for the required elements, and only then changes any store.
 */
#include "shop/GachaLogic.h"

#include <string>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "growth/PlayerLordData.h"
#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaRecords.h"

bool GachaLogic::isGachaProcNow = false;
std::int32_t GachaLogic::lastId = 0;
std::function<void()> GachaLogic::getHeroMileageRewardCallback;

namespace {

constexpr int kForeground = 1;

// A key without a translation is shown as the key itself.
std::string text(const char* key) { return L::get(key).value_or(key); }

// A successful answer lacking one of its action's required elements is a
// broken answer: it is logged and nothing of it is applied.
bool hasRequired(const Response& res, const char* action,
                 std::initializer_list<const char*> names) {
  if (!res.data) {
    Log::e(std::string(action) + " answered without data; nothing applied");
    return false;
  }
  for (const char* name : names) {
    if (!res.data->contains(name)) {
      Log::e(std::string(action) + " answered without \"" + name + "\"; nothing applied");
      return false;
    }
  }
  return true;
}

// The old rewards are cleared before the list is looked for, so an answer without one leaves none
// from the previous draw.
void fillRewards(const ResponseData& data) {
  GachaInput::initGachaRewards();
  if (auto rewards = data.getList<GachaReward>("gacha_reward_list"))
    GachaInput::AddGachaReward(*rewards);
}

// Runs last in both draw handlers, because the page's effect callback may read the cards and
// rewards they have just stored.
void finishDraw() {
  CardData::update();
  if (GachaData::gachaEffectCallback) GachaData::gachaEffectCallback();
}

}  // namespace

// Expects the caller to hold isGachaProcNow already. The row's pool type picks the endpoint and
// the handler together, since the two answers require different elements; an id without a row goes
// the plain doGacha way.
void GachaLogic::send(std::int32_t id) {
  const auto row = GachaData::get(id);
  const bool rewardPool = row && row->GetGachaPoolType() == POOL_TYPE::reward;
  const std::string quest =
      Quest2Data::makeReqQuest2("do_gacha", "none2", "none3", "none4", "none5");
  const std::string param = Comm::makeParam({ "id", id, "quest", quest });
  if (rewardPool)
    Comm::request("gacha/doGachaNew", param, &GachaLogic::GachaNewLoaded, kForeground);
  else
    Comm::request("gacha/doGacha", param, &GachaLogic::gachaLoaded2, kForeground);
  GameView::addLoading();
}

void GachaLogic::gacha(std::int32_t id) {
  if (isGachaProcNow) return;
  if (!GachaData::get(id)) {
    Log::e("gacha: no catalogue row " + std::to_string(id) + "; nothing drawn");
    return;
  }
  // The guard is taken only after the row is found, so an unknown id leaves it free and lastId
  // unchanged.
  isGachaProcNow = true;
  lastId = id;
  send(id);
}

void GachaLogic::reGacha() {
  if (isGachaProcNow) return;
  isGachaProcNow = true;
  const auto row = lastId != 0 ? GachaData::get(lastId) : nullptr;
  if (!row) {
    // The init callback runs only when there is no last draw; an id whose row has since gone from
    // the catalogue merely releases the guard.
    if (lastId == 0 && GachaData::gachaEffectInitCallback) GachaData::gachaEffectInitCallback();
    isGachaProcNow = false;
    return;
  }
  // The guard stays held while the question is open. reGachaSe sends the draw and leaves the
  // release to the answer handler, while reGachaCancel releases it directly.
  if (row->type == 2) {
    const bool asked = GameView::loadPopupSimple(
        "Decision",
        GameView::Args { text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                         text("ID_PAGE_GACHA_MSG_RETRY_ALERT_NOTICE_DETAIL"),
                         GameView::Action(&GachaLogic::reGachaSe),
                         GameView::Action(&GachaLogic::reGachaCancel) });
    // A confirmation that cannot be shown would hold the guard for good.
    if (!asked) isGachaProcNow = false;
    return;
  }
  send(lastId);
}

void GachaLogic::reGachaSe() { send(lastId); }

void GachaLogic::reGachaCancel() { isGachaProcNow = false; }

void GachaLogic::doGachaMileage(std::int32_t mileageID, std::int32_t grade) {
  Comm::request("gacha/doGachaMileage", Comm::makeParam({ "id", mileageID, "grade", grade }),
                &GachaLogic::gachaMileageLoaded, kForeground);
  GameView::addLoading();
}

void GachaLogic::getHeroMileageReward(std::function<void()> callback) {
  // The callback waits in this one static slot until loadedGetHeroMileageReward takes it out after
  // a successful answer.
  getHeroMileageRewardCallback = std::move(callback);
  Comm::request("gacha/GetHeroMileageReward", std::string(),
                &GachaLogic::loadedGetHeroMileageReward, kForeground);
  GameView::addLoading();
}

void GachaLogic::reqPlayerGacha() {}

// Files every token of every card in a map keyed by position, then reads the map out in key order.
// With card A holding "2_1 3" and card B holding "1", A goes to 2 with count 1 and to 0 with count
// 3, and B goes to 1, giving A×3, B×1, A×1.
std::vector<GachaLogic::Placed> GachaLogic::revealOrder(
    const std::vector<std::shared_ptr<Card>>& cards) {
  std::map<std::int32_t, Placed> filed;
  // One counter serves all the cards, so plain counts continue from card to card instead of
  // restarting at 0.
  std::int32_t counter = 0;
  for (const auto& card : cards) {
    if (!card) continue;
    for (const RevealToken& t : parseRevealTokens(card->gacha, "card_list")) {
      // Tested before the position is chosen, so an empty count uses up no number of the counter.
      if (t.count <= 0) continue;
      const std::int32_t at = t.position ? *t.position : counter++;
      // emplace does not overwrite, so its false result marks a position already taken.
      if (at < 0 || !filed.emplace(at, Placed { card, t.count }).second)
        Log::e("card_list: reveal position " + std::to_string(at) + " of card " +
               std::to_string(card->card_id) + " is taken or negative; skipped");
    }
  }
  std::vector<Placed> out;
  out.reserve(filed.size());
  // Only the order survives: cards filed at 0, 2 and 5 leave as elements 0, 1 and 2.
  for (auto& [at, placed] : filed) out.push_back(std::move(placed));
  return out;
}

void GachaLogic::gachaLoaded2(Response& res) {
  GameView::removeLoading();
  // Released before the checks below, so that a refused or broken answer does not block the next
  // draw.
  isGachaProcNow = false;
  if (GameData::chkErrorMsg(res, std::nullopt, true)) return;
  if (!hasRequired(res, "gacha/doGacha", { "player", "player_gacha", "card_list" })) return;
  const ResponseData& data = *res.data;
  if (auto player = data.get<Player>("player")) PlayerData::set(std::move(player), false);
  GachaData::setPlayerGacha(data.get<PlayerGacha>("player_gacha"));
  if (auto mileage = data.get<PlayerGachaMileage>("player_gacha_mileage"))
    PlayerData::setGachaMileageOne(std::move(mileage));
  if (auto funevent = data.get<Funevent>("funevent")) FuneventData::setFunevent(funevent);
  const auto cards = data.getList<Card>("card_list");
  // Must come before the loop below: addGachaCard finds each card in this store and drops those it
  // lacks.
  CardData::setList(cards, false);
  GachaInput::initCardList();
  for (const Placed& p : revealOrder(cards.value_or(std::vector<std::shared_ptr<Card>> {})))
    GachaInput::addGachaCard(p.card, p.count);
  fillRewards(data);
  // Tested by presence, so an answer without quests does not touch the quest store.
  if (data.contains("quest2_list"))
    Quest2Data::setQuest2List(data.getList<Quest2>("quest2_list"), false);
  if (auto lords = data.getList<PlayerLord>("player_lord_list")) PlayerLordData::setData(*lords);
  finishDraw();
}

void GachaLogic::GachaNewLoaded(Response& res) {
  GameView::removeLoading();
  isGachaProcNow = false;
  if (GameData::chkErrorMsg(res, std::nullopt, true)) return;
  if (!hasRequired(res, "gacha/doGachaNew", { "player_gacha" })) return;
  GachaData::setPlayerGacha(res.data->get<PlayerGacha>("player_gacha"));
  // The rewards go to their stores before finishDraw updates the cards and starts the effect.
  RewardManager::procRewardManager(res.data, RewardManager::kStoreOnly);
  fillRewards(*res.data);
  finishDraw();
}

void GachaLogic::gachaMileageLoaded(Response& res) {
  GameView::removeLoading();
  isGachaProcNow = false;
  if (GameData::chkErrorMsg(res, std::nullopt, true)) return;
  if (!hasRequired(res, "gacha/doGachaMileage", { "player", "player_gacha_mileage" })) return;
  if (auto player = res.data->get<Player>("player")) PlayerData::set(std::move(player), false);
  if (auto mileage = res.data->get<PlayerGachaMileage>("player_gacha_mileage"))
    PlayerData::setGachaMileageOne(std::move(mileage));
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  // Invoked last, once the player, the mileage and the rewards have been applied.
  GachaData::gachaMileageCallback.invoke();
}

// Leaves isGachaProcNow alone, since getHeroMileageReward does not take it and a draw may be
// pending meanwhile.
void GachaLogic::loadedGetHeroMileageReward(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true)) return;
  if (!hasRequired(res, "gacha/GetHeroMileageReward", { "player", "player_gacha" })) return;
  if (auto player = res.data->get<Player>("player")) PlayerData::set(std::move(player), false);
  GachaData::setPlayerGacha(res.data->get<PlayerGacha>("player_gacha"));
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  // The slot is emptied before the call, so a callback that starts another claim can store its own
  // callback without having it wiped afterwards.
  auto callback = std::move(getHeroMileageRewardCallback);
  getHeroMileageRewardCallback = nullptr;
  if (callback) callback();
}

void GachaLogic::reset() {
  isGachaProcNow = false;
  lastId = 0;
  getHeroMileageRewardCallback = nullptr;
}
