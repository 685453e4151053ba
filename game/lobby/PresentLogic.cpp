/*
 * Sends a present claim and applies its answer. Both public claims build their parameters and
 * share one request, whose closure owns the two listeners until the answer arrives. The answer
 * first updates the stores and then calls the listeners, so these read the new state.
 */
#include "lobby/PresentLogic.h"

#include "cards/Card.h"
#include "lobby/PresentData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"

namespace {
constexpr int kForeground = 1;
}  // namespace

void PresentLogic::send(std::string param, Callback callback_name,
                        CardCallback getCardCallback_name) {
  Comm::request(
      "present/doGetPresent", std::move(param),
      [done = std::move(callback_name), card = std::move(getCardCallback_name)](Response& res) {
        getPresentLoaded(res, done, card);
      },
      kForeground);
  // Pairs with the removeLoading() that getPresentLoaded() runs before its error check, so a
  // refused claim also takes the loading display down.
  GameView::addLoading();
}

void PresentLogic::doGetPresent(std::int32_t id, Callback callback_name,
                                CardCallback getCardCallback_name) {
  send(Comm::makeParam({ "id", id }), std::move(callback_name), std::move(getCardCallback_name));
}

void PresentLogic::doGetPresentLevelupPiece(std::int32_t id, int select, Callback callback_name,
                                            CardCallback getCardCallback_name) {
  send(Comm::makeParam({ "id", id, "select", select }), std::move(callback_name),
       std::move(getCardCallback_name));
}

void PresentLogic::getPresentLoaded(Response& res, const Callback& callback_name,
                                    const CardCallback& getCardCallback_name) {
  GameView::removeLoading();
  // On an error or an answer without data, neither listener runs.
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  const ResponseData& data = *res.data;
  if (auto present = data.get<Present>("present")) PresentData::setOne(present, false);
  if (auto cards = data.getList<Card>("card_list")) {
    // Every grant is stored; only the card reveal shows.
    RewardManager::procRewardManager(res.data, RewardManager::kStoreOnly);
    // The card listener goes before the general one: the slot's callback() may destroy the slot,
    // and its card listener does nothing once the slot is gone.
    if (!cards->empty() && getCardCallback_name) getCardCallback_name(cards->front());
  } else {
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  }
  if (callback_name) callback_name();
}
