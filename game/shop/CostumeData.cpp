/*
 * Keeps the costume table, the shop's sale lines and the player's costumes, each in a dictionary
 * by id, and sends the buy and equip requests. The two tables are replaced as a whole, while
 * player rows are merged. A good answer updates the stores it carries data for, and then
 * callbackCostume tells the listeners. A loading indicator is added with each request and removed
 * when its answer is handled.
 */
#include "shop/CostumeData.h"

#include <algorithm>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/Log.h"

CostumeData::Dict<CostumeModel> CostumeData::costumeDict;
CostumeData::Dict<CostumeShopModel> CostumeData::costumeShopDict;
CostumeData::Dict<PlayerCostume> CostumeData::playerCostumeDict;
engine::CallbackList<> CostumeLogic::callbackCostume;

void CostumeModel::init() {
  using F = CostumeModel;
  Bean::setBeanFieldData<F>(
      "costumeModel",
      { Bean::field("cos_id", &F::cos_id), Bean::field("cos_char_id", &F::cos_char_id),
        Bean::field("cos_name", &F::cos_name), Bean::field("cos_image", &F::cos_image),
        Bean::field("cos_action_type", &F::cos_action_type),
        Bean::field("cos_grade", &F::cos_grade), Bean::field("cos_bonus1", &F::cos_bonus1),
        Bean::field("value1", &F::value1), Bean::field("cos_bonus2", &F::cos_bonus2),
        Bean::field("value2", &F::value2), Bean::field("cos_bonus3", &F::cos_bonus3),
        Bean::field("value3", &F::value3) });
}

void CostumeShopModel::init() {
  using F = CostumeShopModel;
  Bean::setBeanFieldData<F>(
      "costumeShopModel",
      { Bean::field("id", &F::id), Bean::field("cos_reward", &F::cos_reward),
        Bean::field("cos_tag", &F::cos_tag), Bean::field("cos_price", &F::cos_price),
        Bean::field("cos_shop_start", &F::cos_shop_start),
        Bean::field("cos_shop_end", &F::cos_shop_end), Bean::field("shopbg", &F::shopbg) });
}

void PlayerCostume::init() {
  using F = PlayerCostume;
  Bean::setBeanFieldData<F>("player_costume",
                            { Bean::field("player_id", &F::player_id),
                              Bean::field("cos_id", &F::cos_id), Bean::field("count", &F::count) });
}

namespace {

// Adds to the dictionary without clearing it. Null rows are skipped, and of two rows with the same
// key the later one stays. key is a pointer to the member that holds the id.
template <class T, class Key>
void fill(CostumeData::Dict<T>& dict, const std::vector<std::shared_ptr<T>>& rows, Key key) {
  for (const auto& row : rows)
    if (row) dict[row.get()->*key] = row;
}

// Returns a copy of the stored pointer, so the row outlives a later clear of the dictionary; null
// when the key is absent.
template <class T>
std::shared_ptr<T> find(const CostumeData::Dict<T>& dict, std::int32_t key) {
  const auto* row = dict.get(key);
  return row ? *row : nullptr;
}

constexpr int kForeground = 1;
// The ordinary presentation of the rewards service.
constexpr int kNormalEffect = 1;

}  // namespace

void CostumeData::setCostumeModelList(const std::vector<std::shared_ptr<CostumeModel>>& rows) {
  costumeDict.clear();
  fill(costumeDict, rows, &CostumeModel::cos_id);
}

void CostumeData::setCostumeShopModelList(
    const std::vector<std::shared_ptr<CostumeShopModel>>& rows) {
  costumeShopDict.clear();
  fill(costumeShopDict, rows, &CostumeShopModel::id);
}

// No clear here, unlike the two tables: rows for costumes missing from the list stay, and listed
// ones are overwritten.
void CostumeData::setPlayerCostumeList(const std::vector<std::shared_ptr<PlayerCostume>>& rows) {
  fill(playerCostumeDict, rows, &PlayerCostume::cos_id);
}

void CostumeData::setPlayerCostumeOne(std::shared_ptr<PlayerCostume> row) {
  // std::move is only a cast; row is emptied inside the assignment, after its cos_id has served as
  // the key.
  if (row) playerCostumeDict[row->cos_id] = std::move(row);
}

std::shared_ptr<CostumeModel> CostumeData::getCostumeModel(std::int32_t cosId) {
  return find(costumeDict, cosId);
}

std::shared_ptr<CostumeShopModel> CostumeData::getCostumeShopModel(std::int32_t id) {
  return find(costumeShopDict, id);
}

std::shared_ptr<PlayerCostume> CostumeData::getPlayerCostume(std::int32_t cosId) {
  return find(playerCostumeDict, cosId);
}

CostumeData::Grouping CostumeData::getCostumeShopCardID() {
  Grouping out;
  for (const auto& [id, line] : costumeShopDict) {
    if (!line) continue;
    const auto costume = getCostumeModel(RewardItem(line->cos_reward).id);
    if (!costume) {
      Log::e("costume sale line " + std::to_string(id) + " sells costume \"" + line->cos_reward +
             "\", which the costume table lacks; left out");
      continue;
    }
    // Reached only once the costume is found, so a character whose lines were all left out gets no
    // empty group.
    auto& ids = out[costume->cos_char_id];
    if (std::find(ids.begin(), ids.end(), line->id) == ids.end()) ids.push_back(line->id);
  }
  return out;
}

void CostumeData::reset() {
  costumeDict.clear();
  costumeShopDict.clear();
  playerCostumeDict.clear();
  // Listeners go too and have to register again after a reset.
  CostumeLogic::callbackCostume.clear();
}

void CostumeLogic::costumeBuy(std::int32_t shopEntryId) {
  const std::string quest =
      Quest2Data::makeReqQuest2("do_use_silver", "none2", "none3", "none4", "none5");
  Comm::request("player/doCostumeBuy", Comm::makeParam({ "idx", shopEntryId, "quest", quest }),
                &CostumeLogic::costumeBuyLoaded, kForeground);
  GameView::addLoading();
}

void CostumeLogic::costumeEquip(std::int32_t cardId, std::int32_t costumeId) {
  Comm::request("player/doCostumeEquip",
                Comm::makeParam({ "card", cardId, "costume", costumeId }),
                &CostumeLogic::costumeEquipLoaded, kForeground);
  GameView::addLoading();
}

void CostumeLogic::costumeBuyLoaded(Response& res) {
  // Removed before the checks, so an error answer does not leave the indicator up.
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  const ResponseData& data = *res.data;
  if (auto player = data.get<Player>("player")) PlayerData::set(std::move(player), false);
  RewardManager::procRewardManager(res.data, kNormalEffect);
  // Without the key the quest store is left untouched here.
  if (data.contains("quest2_list"))
    Quest2Data::setQuest2List(data.getList<Quest2>("quest2_list"), false);
  if (auto funevent = data.get<Funevent>("funevent")) FuneventData::setFunevent(funevent);
  if (auto stage = data.get<Bean>("player_eventStage")) PlayerData::setPlayerEventStage(stage);
  // Last, so listeners read stores that already hold the new values. An error or an answer without
  // data does not get here.
  callbackCostume.invoke();
}

void CostumeLogic::costumeEquipLoaded(Response& res) {
  GameView::removeLoading();
  // On an error the player and card set below keep their state, and listeners are not called.
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  const ResponseData& data = *res.data;
  if (auto player = data.get<Player>("player")) PlayerData::set(std::move(player), false);
  if (auto card = data.get<Card>("card")) CardData::setOne(std::move(card));
  callbackCostume.invoke();
}
