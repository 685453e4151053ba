/*
 * Sends the player's card, talent, relation, synthesis, deck and collection requests and feeds the
 * answers into the stores. A request method packs the parameters and gives Comm a handler; the
 * usual handler takes down the loading overlay, stops on an error, refuses an answer without its
 * main records, stores what came and then tells the screens through CardData::update and a
 * callback. Screens redraw from the stores, so what a redraw needs must be stored before the
 * notice. Between calls the class keeps only the collection checks still out and three callback
 * slots.
 */
#include "cards/CardLogic.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "cards/Deploy.h"
#include "cards/Episode.h"
#include "cards/EpisodeResult.h"
#include "engine/core/Console.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"

// Indexes of collection checks sent and not yet answered: collectionCheck adds one,
// collectionCheckLoaded takes it out.
std::set<int> CardLogic::checksOut;
// Run by sellSkillLoaded after the change notice, when the new player and card are already stored.
engine::CallbackList<> CardLogic::callbackSellSkill;
// Run by giftNewLoaded right after the request's own callback. Running it does not empty it, so it
// serves later gifts too until it is replaced or reset.
CardLogic::Action CardLogic::rel_popup_gift_callback;
// Run once an opened episode is stored, before its story can take the player to another scene.
engine::CallbackList<> CardLogic::episodeStored;

namespace {

// The answer's deck, or none (logged) when the answer lacks it.
std::shared_ptr<Deploy> answerDeck(Response& res, const char* handler) {
  // An answer may come without data, so the pointer is tested before the lookup; both cases end in
  // the same warning.
  auto deck = res.data ? res.data->get<Deploy>("deploy") : nullptr;
  if (!deck) engine::Console::warning(std::string(handler) + ": the answer has no \"deploy\"");
  return deck;
}

std::shared_ptr<Player> answerPlayer(Response& res, const char* handler) {
  auto player = res.data ? res.data->get<Player>("player") : nullptr;
  if (!player) engine::Console::warning(std::string(handler) + ": the answer has no \"player\"");
  return player;
}

// A record the handler cannot go on without; logged when absent.
template <class T>
std::shared_ptr<T> need(Response& res, const char* element, const char* action) {
  auto record = res.data ? res.data->get<T>(element) : nullptr;
  if (!record)
    engine::Console::warning(std::string(action) + ": the answer has no \"" + element + "\"");
  return record;
}

// For records an answer may well leave out: a miss gives null without a warning, and the caller
// skips that part.
template <class T>
std::shared_ptr<T> present(Response& res, const char* element) {
  return res.data ? res.data->get<T>(element) : nullptr;
}

// An answer without a record its action is about is refused whole: the
// action failed, and nothing of the answer is kept.
bool whole(Response& res, const char* action, std::initializer_list<const char*> records) {
  // Looks for the full set of names before the handler stores anything. Otherwise an answer with a
  // player but no card would leave the new player's costs paid beside the old card.
  for (const char* element : records)
    if (!res.data || !res.data->contains(element)) {
      engine::Console::warning(std::string(action) + " failed: the answer has no \"" + element +
                               "\"; nothing of it is kept");
      return false;
    }
  return true;
}

// Gives false when there was no player to store, which tells the handler to stop before the later
// steps.
bool storePlayer(Response& res, const char* action) {
  auto player = need<Player>(res, "player", action);
  if (player) PlayerData::set(player, false);
  return static_cast<bool>(player);
}

// Returns the same object it handed to CardData, so a callback works with the new card and not
// with the one held before.
std::shared_ptr<Card> storeCard(Response& res, const char* action) {
  auto card = need<Card>(res, "card", action);
  if (card) CardData::setOne(card);
  return card;
}

// The quest list is optional. Without it the store is not called at all, so the quests held so far
// stay.
void mergeQuests(Response& res) {
  if (res.data && res.data->contains("quest2_list"))
    Quest2Data::setQuest2List(res.data->getList<Quest2>("quest2_list"), false);
}

// Needs both the record and a filled slot; with either one missing the step is skipped and the
// handler goes on.
void storeGacha(Response& res) {
  const auto& take = RewardHooks::get().takePlayerGacha;
  if (auto gacha = present<Bean>(res, "player_gacha"); gacha && take) take(gacha);
}

void storeFunevent(Response& res) {
  const auto& set = CardHooks::get().setFunevent;
  if (auto f = present<Bean>(res, "funevent"); f && set) set(f);
}

// Calling an empty std::function throws, so a request made without a callback has to be caught
// here.
void run(const CardLogic::CardAction& callback, const std::shared_ptr<Card>& card) {
  if (callback) callback(card);
}

void run(const CardLogic::Action& callback) {
  if (callback) callback();
}

// One foreground request with the loading overlay.
void send(const char* action, std::string param, Response::Callback handler) {
  // The overlay added here is taken down by the first line of the handler. A new handler passed to
  // this function must call removeLoading before any return, or the overlay stays up.
  Comm::request(action, std::move(param), std::move(handler));
  GameView::addLoading();
}

// Packs one to five quest conditions into the request's quest parameter. Unused places keep their
// filler names, so callers list just the conditions that apply.
std::string quests(const char* c1, const char* c2 = "none2", const char* c3 = "none3",
                   const char* c4 = "none4", const char* c5 = "none5") {
  return Quest2Data::makeReqQuest2(c1, c2, c3, c4, c5);
}

// A tab without a stored deck is read from an empty text. makeDeployString indexes the result up
// to Deploy::kSlots, so readSlots must give that many slots even then.
std::vector<Deploy::Slot> storedSlots(int tab) {
  auto deck = CardData::getDeploy(tab);
  return Deploy::readSlots(deck ? deck->card_list : std::string());
}

// Sends the deck text whole, not just the changed slot, so it must be built from the latest stored
// deck.
void sendDeck(int tab, const std::string& deck) {
  Comm::request("player/doDeploy", makeParam({ "idx", tab, "rest", deck }),
                &CardLogic::deployLoaded);
  GameView::addLoading();
}

}  // namespace

// Forgetting the checks that are out lets the same collections be checked again after a reset,
// even if their old answers never arrive.
void CardLogic::reset() {
  checksOut.clear();
  callbackSellSkill.clear();
  rel_popup_gift_callback = {};
  episodeStored.clear();
}

// --- Card growth ---

void CardLogic::levelup(int cardId, CardAction callback) {
  // The callback is moved into the handler and lives there until the answer comes, so whatever it
  // captures must still be valid at that later time.
  send("card/doLevelup",
       makeParam(
           { "id", cardId, "quest",
             quests("do_card_levelup", "do_army_levelup", "do_skill_levelup", "do_use_silver") }),
       [cb = std::move(callback)](Response& res) { levelupLoaded(res, cb); });
}

void CardLogic::doExpUp(int cardId, CardAction callback) {
  send("card/doExpup", makeParam({ "id", cardId }),
       [cb = std::move(callback)](Response& res) { ExpUpLoaded(res, cb); });
}

void CardLogic::reinforceup(int cardId, CardAction callback) {
  send("card/doReinforce", makeParam({ "id", cardId, "quest", quests("do_card_reinforceup") }),
       [cb = std::move(callback)](Response& res) { reinforceupLoaded(res, cb); });
}

void CardLogic::awake(int cardId, CardAction callback) {
  send("card/doAwake", makeParam({ "id", cardId }),
       [cb = std::move(callback)](Response& res) { awakeLoaded(res, cb); });
}

// The two callbacks have different jobs: the first runs after a stored grade-up, the second goes
// to the error check for an answer that failed.
void CardLogic::doGradeUp(int cardId, CardAction callback, Action loadShopCallback) {
  send("card/doGradeUp", makeParam({ "id", cardId, "quest", quests("do_synthesis_make_card") }),
       [cb = std::move(callback), shop = std::move(loadShopCallback)](Response& res) {
         GradeUpLoaded(res, cb, shop);
       });
}

// Takes no callback; a screen that wants the result subscribes to callbackSellSkill instead.
void CardLogic::doSellSkill(int cardId, int mode, int exp) {
  send("card/doSellSkill", makeParam({ "cardid", cardId, "mode", mode, "exp", exp }),
       &CardLogic::sellSkillLoaded);
}

void CardLogic::doGetCard(int cardId, Action callback) {
  send("card/DoGetCard", makeParam({ "card_id", cardId }),
       [cb = std::move(callback)](Response& res) { loadDoGetCard(res, cb); });
}

void CardLogic::levelupLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doLevelup";
  if (!whole(res, action, { "player", "card" })) return;
  // The typed lookup is tested again although the name was found, so nothing below works with a
  // null record.
  if (!storePlayer(res, action)) return;
  storeGacha(res);
  storeFunevent(res);
  auto card = storeCard(res, action);
  if (!card) return;
  // Merged before the reach check, so the check already works on the quests this answer brought.
  mergeQuests(res);
  Quest2Data::checkReachQuest2List();
  CardData::update();
  run(callback, card);
}

// The same path as levelupLoaded without the quest, gacha and event steps; its request sends no
// quest conditions either.
void CardLogic::ExpUpLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doExpup";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action)) return;
  auto card = storeCard(res, action);
  if (!card) return;
  CardData::update();
  run(callback, card);
}

// The answer carries no player record.
void CardLogic::reinforceupLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!whole(res, "card/doReinforce", { "card" })) return;
  auto card = storeCard(res, "card/doReinforce");
  if (!card) return;
  mergeQuests(res);
  Quest2Data::checkReachQuest2List();
  CardData::update();
  run(callback, card);
}

// Player first, then card, then the notice: a screen redrawing on it finds the new card and the
// new player together.
void CardLogic::awakeLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doAwake";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action)) return;
  auto card = storeCard(res, action);
  if (!card) return;
  CardData::update();
  run(callback, card);
}

// The quests come after the change notice, so screens redrawing on it still
// see the old ones.
void CardLogic::GradeUpLoaded(Response& res, const CardAction& callback,
                              const Action& loadShopCallback) {
  GameView::removeLoading();
  // The shop callback is handed to the error check, which decides whether to run it. When the
  // check reports an error, the handler ends with player and card unchanged.
  if (GameData::chkErrorMsg(res, std::nullopt, true, loadShopCallback)) return;
  const char* action = "card/doGradeUp";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action)) return;
  auto card = storeCard(res, action);
  if (!card) return;
  CardData::update();
  mergeQuests(res);
  run(callback, card);
}

// Needs both the old and the new player, so it stores the player by hand instead of through
// storePlayer.
void CardLogic::sellSkillLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doSellSkill";
  if (!whole(res, action, { "player", "card" })) return;
  auto player = need<Player>(res, "player", action);
  if (!player) return;
  // The answer carries the new total, not the gain, so the held total is read before the set below
  // replaces it. Holding 120 medals and receiving a player with 150 shows a gain of 30; with no
  // held player the count starts from 0.
  const auto held = PlayerData::get();
  const int gain = player->tower_medal - (held ? held->tower_medal : 0);
  PlayerData::set(player, false);
  // L::get may find no text, and the message is then empty.
  GameView::showVolatile(
      L::get("ID_COMMON_CONST_MSG_SELL_SKILL", { std::to_string(gain) }).value_or(std::string()));
  if (!storeCard(res, action)) return;
  CardData::update();
  // Last, so subscribers find the stores up to date and the change notice already given.
  callbackSellSkill.invoke();
}

// Stores no card itself: the whole answer goes to the reward handling. It also sends no change
// notice of its own, so the caller's callback is the step to hang a redraw on.
void CardLogic::loadDoGetCard(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!whole(res, "card/DoGetCard", { "player" })) return;
  storePlayer(res, "card/DoGetCard");
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  run(callback);
}

// --- Talents ---

void CardLogic::doTraitNormal(int cardId, int category, int idx) {
  send("trait/doTraitNormal",
       makeParam({ "card_id", cardId, "cat", category, "idx", idx, "quest",
                   quests("do_use_scroll", "do_use_silver") }),
       &CardLogic::loadTraitNormal);
}

// The page hears of the result through CardData::onLastTalentSelect, which loadTraitSet runs after
// the notice.
void CardLogic::doTraitSet(int cardId, int idx, int traidId) {
  send("trait/doSetTrait",
       makeParam({ "card_id", cardId, "idx", idx, "tid", traidId, "quest",
                   quests("do_trait_set_count") }),
       &CardLogic::loadTraitSet);
}

void CardLogic::doTraitUnLock(int cardId, int idx) {
  send("trait/doTraitRelease", makeParam({ "card_id", cardId, "idx", idx }),
       &CardLogic::loadTraitUnlock);
}

// A caller that wants the selection reopened must set CardData::onRefreshTalentRestartCallback
// before the answer arrives, because loadTraitInit takes it at that moment.
void CardLogic::doTraitInit(int cardId) {
  send("trait/doTraitInit", makeParam({ "card_id", cardId }), &CardLogic::loadTraitInit);
}

// Only the card's id is read, and at once, so the reference need not outlive this call.
void CardLogic::TraitLevelup(const Card& card, int traitIndex, CardAction callback) {
  send("card/doTraitLevelup", makeParam({ "cardId", card.card_id, "traitIndex", traitIndex }),
       [cb = std::move(callback)](Response& res) { TraitLevelupLoaded(res, cb); });
}

void CardLogic::loadTraitNormal(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "trait/doTraitNormal";
  if (!whole(res, action, { "player", "card" })) return;
  // The test stops at the first failure, so the card is not stored when the player was not.
  if (!storePlayer(res, action) || !storeCard(res, action)) return;
  CardData::update();
  run(CardData::onRefreshTalentViewCallback);
  // Stored after the view hook, so a redraw made by that hook still sees the old event record and
  // quests.
  storeFunevent(res);
  mergeQuests(res);
}

// The quests come after the popup's set hook.
void CardLogic::loadTraitSet(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  // The card is the one record needed here and storing it is the first step, so this test does the
  // work of whole.
  if (!storeCard(res, "trait/doSetTrait")) return;
  CardData::update();
  run(CardData::onLastTalentSelect);
  mergeQuests(res);
}

void CardLogic::loadTraitUnlock(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "trait/doTraitRelease";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action)) return;
  // Unlike in loadTraitNormal, the event record is stored before the notice and the view hook, so
  // both already see it.
  storeFunevent(res);
  if (!storeCard(res, action)) return;
  CardData::update();
  run(CardData::onRefreshTalentViewCallback);
}

// A reset the talent change button started reopens the selection after the
// close hook; the restart hook serves one reset only.
void CardLogic::loadTraitInit(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "trait/doTraitInit";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action) || !storeCard(res, action)) return;
  CardData::update();
  run(CardData::onRefreshTalentCloseCallback);
  // The slot is emptied before the hook runs. A hook that sets the slot again therefore keeps its
  // new value, which clearing afterwards would wipe out.
  if (auto restart = std::exchange(CardData::onRefreshTalentRestartCallback, {})) restart();
}

// Runs none of the talent hooks in CardData; besides the notice's subscribers, just the caller's
// callback hears of the new level.
void CardLogic::TraitLevelupLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doTraitLevelup";
  if (!whole(res, action, { "player", "card" })) return;
  if (!storePlayer(res, action)) return;
  auto card = storeCard(res, action);
  if (!card) return;
  CardData::update();
  run(callback, card);
}

// --- Relations ---

namespace {

// The older relation page holds back its redraw while the gift effect
// plays; an error answer lets it redraw.
bool giftError(Response& res) {
  // Returns true when the handler must stop.
  if (!GameData::chkErrorMsg(res)) return false;
  GameView::setChkComplete(false);
  return true;
}

// Skipped when the answer has no gift list or no owner has filled the slot; the gifts held so far
// then stay.
void mergeGifts(Response& res) {
  const auto& set = CardHooks::get().setGiftList;
  if (const BeanList* gifts = res.data ? res.data->list("gift_list") : nullptr; gifts && set)
    set(*gifts);
}

// Stores one optional record through a hook slot; element is its name in the answer. A missing
// record or an empty slot changes nothing.
void storeOne(Response& res, const char* element, const std::function<void(const BeanPtr&)>& set) {
  if (auto record = present<Bean>(res, element); record && set) set(record);
}

void playEpisodeStory(const EpisodeResult& result) {
  // The story reaches the dialogue scene through these static fields, so they are filled before
  // the scene is loaded.
  InterDialogue::textName = result.episode;
  // Clears the second name, so one left by an earlier dialogue does not carry over into this
  // episode.
  InterDialogue::textName2.reset();
  InterDialogue::IS_EPISODE_BACK = true;
  auto player = PlayerData::get();
  // Without a held player the name is set to none rather than left as an earlier dialogue had it.
  InterDialogue::playerName = player ? std::optional<std::string>(player->name) : std::nullopt;
  // The main scene reopens the relation page afterwards.
  MapData::prev_page_key = "relation";
  SceneControl::loadDialogueAndBack();
}

}  // namespace

void CardLogic::doGift(int cardId, Action callback) {
  send("card/doGift", makeParam({ "id", cardId }),
       [cb = std::move(callback)](Response& res) { giftLoaded(res, cb); });
}

void CardLogic::doGiftNew(int cardId, int giftId, int needCnt, Action callback) {
  send(
      "card/doGiftNew",
      makeParam({ "cardId", cardId, "giftId", giftId, "cnt", needCnt, "quest", quests("do_gift") }),
      [cb = std::move(callback)](Response& res) { giftNewLoaded(res, cb); });
}

// The tutorial's own gift request: state goes out as the caller gave it, and tutoGiftLoaded
// handles the answer.
void CardLogic::doGiftForTuto(Action callback, int state, int cardId) {
  send("card/doGiftTuto", makeParam({ "state", state, "id", cardId }),
       [cb = std::move(callback)](Response& res) { tutoGiftLoaded(res, cb); });
}

void CardLogic::doSay(int cardId, Action callback) {
  send("card/doSay", makeParam({ "id", cardId }),
       [cb = std::move(callback)](Response& res) { sayLoaded(res, cb); });
}

// The page learns of the result through episodeStored, since no callback is taken.
void CardLogic::doOpenEpisode(int id) {
  send("card/doOpenEpisode", makeParam({ "eid", id }), &CardLogic::loadEpisode);
}

void CardLogic::doFav(int cardId) {
  send("card/doFavCard", makeParam({ "id", cardId }), &CardLogic::favLoaded);
}

void CardLogic::doUnFav(int cardId) {
  send("card/doUnFavCard", makeParam({ "id", cardId }), &CardLogic::unfavLoaded);
}

void CardLogic::giftLoaded(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (giftError(res)) return;
  const char* action = "card/doGift";
  if (!whole(res, action, { "player", "card" })) {
    // giftError releases the page's redraw for error answers only, so a refused answer has to
    // release it here. Without this the page would go on holding its redraw for a gift that
    // failed.
    GameView::setChkComplete(false);
    return;
  }
  if (!storePlayer(res, action) || !storeCard(res, action)) return;
  mergeGifts(res);
  // This answer's quests are not merged, so the check runs on those already held.
  Quest2Data::checkReachQuest2List();
  CardData::update();
  run(callback);
}

// The answer carries no player record.
void CardLogic::giftNewLoaded(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (giftError(res)) return;
  if (!whole(res, "card/doGiftNew", { "card" })) {
    GameView::setChkComplete(false);
    return;
  }
  // Runs before the card is stored, so the gacha record is kept even if the card cannot be read.
  storeGacha(res);
  if (!storeCard(res, "card/doGiftNew")) return;
  // Stored before the notice, so a relation page redrawing on it shows the gift as it now stands.
  storeOne(res, "gift", CardHooks::get().setGiftOne);
  Quest2Data::checkReachQuest2List();
  CardData::update();
  run(callback);
  run(rel_popup_gift_callback);
  // The quests and the event record come after both callbacks, which therefore still see the old
  // ones.
  mergeQuests(res);
  storeOne(res, "funevent2", CardHooks::get().setFunevent2);
}

void CardLogic::tutoGiftLoaded(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (giftError(res)) return;
  if (!storePlayer(res, "card/doGiftTuto")) return;
  // The card is optional in this answer. The change notice goes out only when one came, while the
  // steps below run either way.
  if (auto card = present<Card>(res, "card")) {
    CardData::setOne(card);
    CardData::update();
  }
  if (auto quest = present<PlayerQuest2>(res, "player_quest2")) Quest2Data::setPlayerQuest2(quest);
  mergeGifts(res);
  // Reads the tutorial record after the step above may have replaced it, so the new state decides.
  // At do_relation 1 the answer also goes through the reward handling; at any other value, or with
  // no record, it does not.
  if (Quest2Data::playerQuest2 && Quest2Data::playerQuest2->do_relation == 1)
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  Quest2Data::checkReachQuest2List();
  run(callback);
}

// The answer carries no card record.
void CardLogic::sayLoaded(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const auto& set = CardHooks::get().setBufCardOne;
  // The buffs are updated only after the slot has taken the record, and not at all when there is
  // no record or no slot. The notice and the callback below follow in either case.
  if (auto buf = present<Bean>(res, "buf_card"); buf && set) {
    set(buf);
    PlayerData::updateCardBuf();
  }
  CardData::update();
  run(callback);
}

void CardLogic::loadEpisode(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doOpenEpisode";
  if (!whole(res, action, { "player", "episode" })) return;
  if (!storePlayer(res, action)) return;
  auto episode = need<Episode>(res, "episode", action);
  if (!episode) return;
  CardData::SetEpisodeOne(episode);
  // Told before the story check, because playing the story leaves the current scene.
  episodeStored.invoke();
  // An episode without a result, or with a status other than 1, is stored and nothing is played.
  if (auto result = present<EpisodeResult>(res, "episode_result"); result && result->status == 1)
    playEpisodeStory(*result);
}

// The mark is not flipped on the device: the new state comes with the card record, so a failed
// request leaves the old one showing.
void CardLogic::favLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!storeCard(res, "card/doFavCard")) return;
  CardData::update();
}

void CardLogic::unfavLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!storeCard(res, "card/doUnFavCard")) return;
  CardData::update();
}

// --- Synthesis and mixes ---

namespace {

// Shared by the normal and the tutorial request, so both report the same conditions.
std::string synthesisQuests() {
  return quests("do_card_synthesis", "do_card_synthesis_all", "do_synthesis_make_card");
}

// Returns none only for a missing list. An empty list is stored and counts as success, so callers
// test the optional and not the size.
std::optional<CardData::List<Card>> storeCardList(Response& res, const char* action) {
  auto cards = res.data ? res.data->getList<Card>("card_list") : std::nullopt;
  if (!cards)
    engine::Console::warning(std::string(action) + ": the answer has no \"card_list\"");
  else
    CardData::setList(cards, false);
  return cards;
}

void storePlayerQuest(Response& res) {
  if (auto quest = present<PlayerQuest2>(res, "player_quest2")) Quest2Data::setPlayerQuest2(quest);
}

}  // namespace

void CardLogic::doSynthesis(int synthesisId, const std::string& code) {
  // At do_synthesis 1 the tutorial request is sent instead, with that state added to the same id,
  // code and quests. Both requests end in synthesisLoaded, so the result screen need not know
  // which was sent.
  const auto& tutorial = Quest2Data::playerQuest2;
  if (tutorial && tutorial->do_synthesis == 1) {
    send("card/doSynthesisTuto",
         makeParam({ "state", tutorial->do_synthesis, "id", synthesisId, "code", code, "quest",
                     synthesisQuests() }),
         &CardLogic::synthesisLoaded);
    return;
  }
  send("card/doSynthesis",
       makeParam({ "id", synthesisId, "code", code, "quest", synthesisQuests() }),
       &CardLogic::synthesisLoaded);
}

// Uses the same action name as the tutorial branch of doSynthesis, but sends the state alone and
// has its own handler.
void CardLogic::doSynthesisForTuto(Action callback, int state) {
  send("card/doSynthesisTuto", makeParam({ "state", state }),
       [cb = std::move(callback)](Response& res) { tutoSynthesisLoaded(res, cb); });
}

// paramStr goes out unchanged as the cids parameter, so the caller must have built it in the form
// the server reads.
void CardLogic::doMix(int mixId, CardAction callback, const std::string& paramStr) {
  send("card/doMix", makeParam({ "id", mixId, "cids", paramStr, "quest", quests("do_use_silver") }),
       [cb = std::move(callback)](Response& res) { mixLoaded(res, cb); });
}

void CardLogic::doMixScroll(int mixId) {
  send("card/doMixScroll", makeParam({ "id", mixId }), &CardLogic::mixScrollLoaded);
}

// Picks the cards made by a synthesis, in the answer's order. A card with synthesis 0 and
// syn_reward 5 is kept; one with synthesis 1 or 2, or with syn_reward 0, is left out, and null
// entries are skipped. The result shares the card objects and copies none.
std::vector<std::shared_ptr<Card>> CardLogic::synthesisResult(
    const std::vector<std::shared_ptr<Card>>& cards) {
  std::vector<std::shared_ptr<Card>> made;
  for (const auto& c : cards)
    if (c && c->synthesis != 1 && c->synthesis != 2 && c->syn_reward > 0) made.push_back(c);
  return made;
}

void CardLogic::synthesisLoaded(Response& res) {
  GameView::removeLoading();
  const CardHooks& hooks = CardHooks::get();
  // The early returns of this handler go through synthesisFailed. A new one must do so too, or the
  // screen that sent the request is never told it may send again.
  if (GameData::chkErrorMsg(res)) return run(hooks.synthesisFailed);
  const char* action = "card/doSynthesis";
  if (!whole(res, action, { "player", "card_list" })) return run(hooks.synthesisFailed);
  if (!storePlayer(res, action)) return run(hooks.synthesisFailed);
  storeGacha(res);
  // May stay null: the synthesis goes on without it, and callCompleteSynthesis below is then given
  // the null.
  auto synthesis = present<Bean>(res, "synthesis");
  if (synthesis && hooks.setSynthesisOne) hooks.setSynthesisOne(synthesis);
  const auto& takeEquips = RewardHooks::get().takeEquipList;
  // The data pointer needs no test here, since whole has already found records in it.
  if (const BeanList* equips = res.data->list("equip_list"); equips && takeEquips)
    takeEquips(*equips);
  auto cards = storeCardList(res, action);
  if (!cards) return run(hooks.synthesisFailed);
  // Taken from this answer's list and not from the store, so held cards the answer does not
  // mention cannot show up as results.
  const std::vector<std::shared_ptr<Card>> made = synthesisResult(*cards);
  mergeQuests(res);
  storePlayerQuest(res);
  Quest2Data::checkReachQuest2List();
  CardData::update();
  // The result cards are handed over first and the page is called after them. By now cards, quests
  // and tutorial state are stored, so both hooks may read them.
  if (hooks.callCompleteSynthesis) hooks.callCompleteSynthesis(synthesis, made);
  run(hooks.callSynthesisResultCallbackToPage);
}

void CardLogic::tutoSynthesisLoaded(Response& res, const Action& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) {
    // An error lets the page redraw again, as giftError does for gifts.
    GameView::setChkComplete(false);
    return;
  }
  if (!storePlayer(res, "card/doSynthesisTuto")) return;
  storePlayerQuest(res);
  // The cards are left to the reward handling instead of being stored here. The data pointer is
  // known to be set, because storePlayer found the player in it.
  if (res.data->contains("card_list"))
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  Quest2Data::checkReachQuest2List();
  run(callback);
}

// Whatever the answer's card list holds, the effect shows the one card made.
void CardLogic::mixLoaded(Response& res, const CardAction& callback) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doMix";
  if (!whole(res, action, { "player", "card_list", "card" })) return;
  // The list is stored before the single card, so if the made card is in both, the separate record
  // is the one that stays.
  if (!storePlayer(res, action) || !storeCardList(res, action)) return;
  auto card = storeCard(res, action);
  if (!card) return;
  CardData::update();
  // Stored after the notice, so screens redrawing on it still see the old event record.
  storeFunevent(res);
  GameView::showItemEffectList({ std::make_shared<RewardItem>("Card", card->card_id, 1) });
  mergeQuests(res);
  run(callback, card);
}

void CardLogic::mixScrollLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  const char* action = "card/doMixScroll";
  if (!whole(res, action, { "player", "card_list" })) return;
  const auto held = PlayerData::get();
  // Copied out before storePlayer replaces the held player, as the answer gives new totals and not
  // what was gained. With no held player the counts start from 0.
  const int before[] = { held ? held->atk_scroll : 0, held ? held->def_scroll : 0,
                         held ? held->support_scroll : 0 };
  if (!storePlayer(res, action) || !storeCardList(res, action)) return;
  const auto now = PlayerData::get();
  // The order must match the array above, because the loop compares them place by place.
  const int after[] = { now->atk_scroll, now->def_scroll, now->support_scroll };
  std::vector<std::shared_ptr<RewardItem>> gained;
  for (int kind = 1; kind <= 3; ++kind) {
    // Kinds count from 1 and the arrays from 0. With 3, 0, 2 before and 3, 4, 1 after, the
    // differences are 0, 4 and -1, so only kind 2 is shown, with 4 scrolls.
    const int more = after[kind - 1] - before[kind - 1];
    if (more <= 0) continue;
    auto scroll = std::make_shared<RewardItem>();
    scroll->setScroll(kind, more);
    gained.push_back(std::move(scroll));
  }
  // Shown also when empty.
  GameView::showItemEffectList(gained);
  CardData::update();
}

// --- Decks ---

std::string CardLogic::makeDeployString(int tab, int idx, int cardId, int skillCondId) {
  // Puts the card into slot idx and, if it already sat elsewhere in the deck, moves the slot's
  // former card there. With cards 10, 20, 30 in slots 1 to 3, placing card 30 in slot 1 gives 30,
  // 20, 10. A card new to the deck simply replaces the former one.
  std::vector<Deploy::Slot> slots = storedSlots(tab);
  Deploy::Slot old;
  // Copied before the loop overwrites the slot. It keeps the former card together with its own
  // condition, so a swapped card does not lose it. Slots count from 1, the vector from 0.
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

// Changes the condition where the card already stands and moves nothing; a card not in the deck
// leaves the slots as they were.
std::string CardLogic::makeSkillCondString(int cardId, int skillCondId) {
  std::vector<Deploy::Slot> slots = storedSlots(3);
  for (Deploy::Slot& s : slots)
    if (s.cardId == cardId) s.condId = skillCondId;
  return Deploy::writeSlots(slots);
}

void CardLogic::deploy(int tab, int idx, int cardId, int skillCondId) {
  sendDeck(tab, makeDeployString(tab, idx, cardId, skillCondId));
}

void CardLogic::deploySkillCond(int cardId, int skillCondId) {
  // The tab must be the one makeSkillCondString reads, otherwise one deck's slots would be sent as
  // another deck.
  sendDeck(3, makeSkillCondString(cardId, skillCondId));
}

// Goes out without the loading overlay, which is why deployAutoLoaded does not remove one.
void CardLogic::deployAuto(int type) {
  Comm::request("card/doDeployAuto", makeParam({ "type", type }), &CardLogic::deployAutoLoaded);
}

// Sends only the place to empty; the answer brings the resulting deck, which replaces the stored
// one.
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
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!whole(res, "player/doDeploy", { "player", "deploy" })) return;
  // The player goes in before the deck, because setDeployOne already runs the subscribers and they
  // may read both.
  PlayerData::set(answerPlayer(res, "player/doDeploy"), false);
  auto deck = answerDeck(res, "player/doDeploy");
  CardData::setDeployOne(deck);
  Quest2Data::checkReachQuest2List();
}

void CardLogic::deployAutoLoaded(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  auto deck = answerDeck(res, "card/doDeployAuto");
  if (!deck) return;
  // Runs the card subscribers itself, so no separate change notice is needed after it.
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
  // Adds the collection check that setDeployOne leaves out. The subscribers run a second time for
  // the same answer, so they must cope with being called twice.
  CardData::update();
}

void CardLogic::changeDeckLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  // The player record is the whole result of a deck change: no deck is stored, and without the
  // player there is nothing to announce.
  auto player = answerPlayer(res, "player/ChangeDeck");
  if (!player) return;
  PlayerData::set(player, true);
  CardData::update();
}

// --- Collections and puzzles ---

void CardLogic::collectionCheck(int idx) {
  // insert reports false for an index already in the set, so a collection's check is not sent
  // again while the first is still out. Repeated change notices could otherwise ask for it several
  // times.
  if (!checksOut.insert(idx).second) return;
  Comm::request("card/CollectionCheck", makeParam({ "idx", idx }),
                [idx](Response& res) { collectionCheckLoaded(idx, res); });
}

void CardLogic::collectionCheckLoaded(int idx, Response& res) {
  // Taken out before the error test, so a check that failed can be sent again by a later notice.
  // The index comes from the request, so this works even when the answer names no collection.
  checksOut.erase(idx);
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  if (auto c = res.data ? res.data->get<Collection>("collection") : nullptr)
    CollectionData::setCollectionOne(c, false);
}

void CardLogic::doGetCollectionRewardOne(int idx) {
  send("card/getCollectionReward", makeParam({ "idx", idx }), &CardLogic::collectionRewardLoaded);
}

void CardLogic::collectionRewardLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  // The collection is stored before the reward handling runs; an answer without one still has its
  // rewards handled.
  if (auto c = present<Collection>(res, "collection")) CollectionData::setCollectionOne(c, false);
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
}

void CardLogic::doChkCompletePuzzle(int puzzleId) {
  Comm::request("collection/doPuzzleComplete", makeParam({ "id", puzzleId }),
                &CardLogic::chkCompletePuzzle);
  GameView::addLoading();
}

void CardLogic::chkCompletePuzzle(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  // An answer without a puzzle leaves the stored one as it is.
  if (auto p = res.data ? res.data->get<Puzzle>("puzzle") : nullptr)
    CollectionData::setPuzzleOne(p, false);
}
