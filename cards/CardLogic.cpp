/*
 * Sends the deck, collection and puzzle requests and applies what comes back. An action gives
 * Comm::request its parameters and a handler; the handler stops on an error, takes the object it
 * expects out of the answer and passes it to CardData, PlayerData or CollectionData. A placement
 * is worked out on a copy of the stored slots and sent as a whole deck string, so the store gets a
 * new deck only from an answer. The one state kept here is checksOut.
 */
#include "cards/CardLogic.h"

#include <string>

#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/Deploy.h"
#include "engine/core/Console.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "shell/GameView.h"

// Holds an idx from the sending of its collection check until the answer arrives, which limits
// each idx to one open request.
std::set<int> CardLogic::checksOut;

namespace {

// The answer's deck, or none (logged) when the answer lacks it.
std::shared_ptr<Deploy> answerDeck(Response& res, const char* handler) {
  auto deck = res.data ? res.data->get<Deploy>("deploy") : nullptr;
  if (!deck) engine::Console::warning(std::string(handler) + ": the answer has no \"deploy\"");
  return deck;
}

std::shared_ptr<Player> answerPlayer(Response& res, const char* handler) {
  auto player = res.data ? res.data->get<Player>("player") : nullptr;
  if (!player) engine::Console::warning(std::string(handler) + ": the answer has no \"player\"");
  return player;
}

// A deck that isn't stored is read as an empty string. makeDeployString indexes the result up to
// kSlots without a bounds check, so readSlots must return at least that many slots even then.
std::vector<Deploy::Slot> storedSlots(int tab) {
  auto deck = CardData::getDeploy(tab);
  return Deploy::readSlots(deck ? deck->card_list : std::string());
}

void sendDeck(int tab, const std::string& deck) {
  Comm::request("player/doDeploy", makeParam({ "idx", tab, "rest", deck }),
                &CardLogic::deployLoaded);
  GameView::addLoading();
}

}  // namespace

void CardLogic::reset() {
  checksOut.clear();
}

// --- Decks ---

std::string CardLogic::makeDeployString(int tab, int idx, int cardId, int skillCondId) {
  // idx counts from 1. With cards 10, 20, 30 and card 30 placed at idx 1, old keeps 10, slot 1
  // becomes 30 and slot 3 gets 10, giving 30, 20, 10. The old card moves with its condition; if
  // cardId was not in the deck, the old card drops out.
  std::vector<Deploy::Slot> slots = storedSlots(tab);
  Deploy::Slot old;
  // Copied before the loop, which overwrites this slot. For an idx out of range old stays a
  // default Slot, and the loop then puts that wherever cardId stood.
  if (idx >= 1 && idx <= Deploy::kSlots) old = slots[static_cast<std::size_t>(idx - 1)];
  for (int i = 1; i <= Deploy::kSlots; ++i) {
    Deploy::Slot& s = slots[static_cast<std::size_t>(i - 1)];
    if (i == idx)
      s = { cardId, skillCondId };
    else if (s.cardId == cardId)
      s = old;
  }
  return Deploy::writeSlots(slots);
}

std::string CardLogic::makeSkillCondString(int cardId, int skillCondId) {
  // Must be the same deck number that deploySkillCond sends to. If no slot holds cardId, the deck
  // is written back with its conditions unchanged and still sent.
  std::vector<Deploy::Slot> slots = storedSlots(3);
  for (Deploy::Slot& s : slots)
    if (s.cardId == cardId) s.condId = skillCondId;
  return Deploy::writeSlots(slots);
}

void CardLogic::deploy(int tab, int idx, int cardId, int skillCondId) {
  sendDeck(tab, makeDeployString(tab, idx, cardId, skillCondId));
}

void CardLogic::deploySkillCond(int cardId, int skillCondId) {
  sendDeck(3, makeSkillCondString(cardId, skillCondId));
}

void CardLogic::deployAuto(int type) {
  // Shows no loading mark, and deployAutoLoaded removes none; the two have to change together.
  Comm::request("card/doDeployAuto", makeParam({ "type", type }), &CardLogic::deployAutoLoaded);
}

void CardLogic::doReleaseOne(int tab, int idx) {
  Comm::request("card/doReleaseOne", makeParam({ "tab", tab, "idx", idx }),
                &CardLogic::releaseOneLoaded);
  GameView::addLoading();
}

void CardLogic::doReleaseAll(int tab) {
  Comm::request("card/doReleaseAll", makeParam({ "tab", tab }), &CardLogic::releaseAllLoaded);
  GameView::addLoading();
}

void CardLogic::doChangeDeck(int idx) {
  Comm::request("player/ChangeDeck", makeParam({ "idx", idx }), &CardLogic::changeDeckLoaded);
  GameView::addLoading();
}

void CardLogic::deployLoaded(Response& res) {
  // Comes before the error check, so that a refused request doesn't leave the loading mark up.
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  auto player = answerPlayer(res, "player/doDeploy");
  if (!player) return;
  // The player is applied before the deck is looked for, so an answer without a deck still updates
  // the player.
  PlayerData::set(player, false);
  auto deck = answerDeck(res, "player/doDeploy");
  if (!deck) return;
  CardData::setDeployOne(deck);
  // Follows setDeployOne so that the quest check runs with the new deck already handed to the
  // store.
  Quest2Data::checkReachQuest2List();
}

void CardLogic::deployAutoLoaded(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  auto deck = answerDeck(res, "card/doDeployAuto");
  if (!deck) return;
  CardData::setDeployOne(deck);
  Quest2Data::checkReachQuest2List();
}

void CardLogic::releaseOneLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  auto deck = answerDeck(res, "card/doReleaseOne");
  if (!deck) return;
  CardData::setDeployOne(deck);
  Quest2Data::checkReachQuest2List();
}

void CardLogic::releaseAllLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  auto deck = answerDeck(res, "card/doReleaseAll");
  if (!deck) return;
  CardData::setDeployOne(deck);
  Quest2Data::checkReachQuest2List();
  CardData::update();
}

void CardLogic::changeDeckLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  auto player = answerPlayer(res, "player/ChangeDeck");
  if (!player) return;
  // This answer is read for a player only; no deck is taken from it. The update follows once the
  // player is set.
  PlayerData::set(player, true);
  CardData::update();
}

// --- Collections and puzzles ---

void CardLogic::collectionCheck(int idx) {
  // insert reports false when idx is already present: two quick calls with 5 send one request, and
  // a third sends again once the answer is in.
  if (!checksOut.insert(idx).second) return;
  Comm::request("card/CollectionCheck", makeParam({ "idx", idx }),
                [idx](Response& res) { collectionCheckLoaded(idx, res); });
}

void CardLogic::collectionCheckLoaded(int idx, Response& res) {
  // Erased before the error check so that a failed check can be sent again. If no answer arrives,
  // idx stays blocked until clearCollectionChecks or reset.
  checksOut.erase(idx);
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  if (auto c = res.data ? res.data->get<Collection>("collection") : nullptr)
    CollectionData::setCollectionOne(c, false);
}

void CardLogic::doChkCompletePuzzle(int puzzleId) {
  // Unlike collectionCheck, repeated calls are not filtered here: each one sends a request.
  Comm::request("collection/doPuzzleComplete", makeParam({ "id", puzzleId }),
                &CardLogic::chkCompletePuzzle);
  GameView::addLoading();
}

void CardLogic::chkCompletePuzzle(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  if (auto p = res.data ? res.data->get<Puzzle>("puzzle") : nullptr)
    CollectionData::setPuzzleOne(p, false);
}
