/*
 * Sends the guild requests and turns their answers into changes of GuildData. A request puts the
 * screen's callback in a static slot and passes a handler that captures nothing, so the slot is
 * the link between the two halves. A foreground handler returns on a refusal before it stores
 * records or runs the slot; otherwise it stores the records first, so that the callback finds the
 * new state. Founding and joining store the player after the guild records, while the role, exile,
 * leave and change handlers store it first. The chat and card polls run in the background and set
 * their timers again from the answer.
 */
#include "social/guild/GuildLogic.h"

#include <utility>

#include "campaign/Quest2Data.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "social/guild/GuildAnswer.h"
#include "social/guild/GuildData.h"

using namespace guildanswer;

// One slot serves founding, joining, request messages, guild changes and the master requests, so
// the last of these to be sent decides which callback runs.
GuildLogic::Action GuildLogic::guildMakeCallback;
GuildLogic::ProfileAction GuildLogic::guildProfileCallback;
// Player id of the last role change or exile; the handlers get only the response, so the id has to
// wait here.
std::int32_t GuildLogic::paramTid = 0;
GuildLogic::ProfileAction GuildLogic::privCallback;
GuildLogic::Action GuildLogic::closeCallback;
// Filled through setCheckCanModCallback before reqGuildMod is sent; loadGuildMod runs and empties
// it.
GuildLogic::Action GuildLogic::checkCanModCallback;
GuildLogic::Action GuildLogic::guildInfoCallback;

namespace {

// Given to the chat and card timers once an answer is accepted, so the wait counts from the answer
// and not from the request.
constexpr std::int32_t kPollSeconds = 10;

// An unknown key gives an empty string here, whereas GuildLooks::text gives back the key itself.
std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

// Runs a slot once and empties it first, so a callback that sends the
// same request again keeps its new slot.
template <class F, class... A>
void runOnce(F& slot, A&&... args) {
  // Calling an empty std::function throws std::bad_function_call, so an unset slot is skipped.
  if (!slot) return;
  auto action = std::move(slot);
  // A moved-from std::function has unspecified content, so the move alone does not count as
  // emptying the slot.
  slot = nullptr;
  action(std::forward<A>(args)...);
}

// 0 stands for no guild, whether no membership is stored or the stored one has guild_id 0.
std::int32_t ownGuildId() {
  return GuildData::player_guild ? GuildData::player_guild->guild_id : 0;
}

// An answer without "guild" leaves the stored guild alone. With the key present, the result of
// one() is stored without a further test, unlike in loadNoticeChangeMaster, which ignores a null
// record.
void takeGuild(const Response& res) {
  if (has(res, "guild")) GuildData::setGuild(one<Guild>(res, "guild"));
}

void takePlayerGuild(const Response& res) {
  if (has(res, "player_guild")) GuildData::setPlayerGuild(one<PlayerGuild>(res, "player_guild"));
}

// True when the answer carried a member list (stored, then a redraw).
bool takeMembers(const Response& res) {
  const auto members = list<PlayerGuild>(res, "player_guild_list");
  // The result steers the callers: the role, exile and master handlers run the screen's callback
  // only after true.
  if (!members) return false;
  GuildData::setMemberList(*members, true);
  GuildData::guildListUpdate();
  return true;
}

// Stores before it notifies, since the redraw reads GuildData. The callers ignore the result, so
// the accept and cancel notices appear even when the answer brings no list.
bool takeRequests(const Response& res) {
  const auto requests = list<GuildReq>(res, "guild_req_list");
  if (!requests) return false;
  GuildData::setGuildReqList(requests);
  GuildData::guildListUpdate();
  return true;
}

// The handler must match the overlay flag. A request sent with the overlay needs a handler that
// takes it down, through accepted() or removeLoading(); one sent without it passes false to the
// test, as reqSendMsg and loadAddMsg do.
void fg(std::string_view action, std::string param, Response::Callback handler,
        bool overlay = true) {
  sendForeground(action, std::move(param), std::move(handler), overlay);
}

// The foreground handlers' first steps: the overlay down, the error test
// with its popup, the answer's player stored.
bool acceptedWithPlayer(Response& res, std::string_view action, bool overlay = true) {
  if (!accepted(res, overlay)) return false;
  takePlayer(res, action);
  return true;
}

}  // namespace

// --- Lists ---

void GuildLogic::reqGuildList(std::int32_t) {
  // No overlay goes up for the default list, hence the handler goes straight to loadGuildList
  // without removeLoading.
  fg(
      "guild/GuildList", Comm::makeParam({ "type", 1 }), [](Response& res) { loadGuildList(res); },
      false);
}

void GuildLogic::reqGuildListSearch(std::int32_t type, const std::string& searchName) {
  fg(
      "guild/GuildList", Comm::makeParam({ "type", type, "search", searchName }),
      [](Response& res) {
        // loadGuildList makes its test with overlay false because the default list shares it. The
        // overlay raised by this request is therefore taken down here, before that test can return
        // early.
        GameView::removeLoading();
        loadGuildList(res);
      },
      true);
}

void GuildLogic::reqGuildListOther(std::int32_t type) {
  fg("guild/GuildListRec", Comm::makeParam({ "type", type }), [](Response& res) {
    GameView::removeLoading();
    loadGuildList(res);
  });
}

void GuildLogic::loadGuildList(Response& res) {
  if (!acceptedWithPlayer(res, "guild/GuildList", false)) return;
  // An answer without "guild_list" keeps the list shown so far and fires no redraw.
  if (const auto guilds = list<Guild>(res, "guild_list")) {
    GuildData::setGuildList(guilds);
    GuildData::guildListUpdate();
  }
}

// --- Founding and joining ---

void GuildLogic::reqGuildMake(std::int32_t type, std::int32_t isPublic, const std::string& title,
                              const std::string& intro, Action callback) {
  guildMakeCallback = std::move(callback);
  const std::string quest =
      Quest2Data::makeReqQuest2("do_use_silver", "none2", "none3", "none4", "none5");
  fg("guild/doGuildMake",
     Comm::makeParam(
         { "type", type, "public", isPublic, "name", title, "intro", intro, "quest", quest }),
     &GuildLogic::loadGuildMake);
}

// The guild and the membership are stored before the player, so that the
// player's change notice (the guild page's redraw) finds them and asks for
// the new guild's timeline, members and banquets.
void GuildLogic::loadGuildMake(Response& res) {
  if (!accepted(res, true)) return;
  takeGuild(res);
  takePlayerGuild(res);
  takePlayer(res, "guild/doGuildMake");
  GuildData::guildListUpdate();
  takeFunevent(res);
  // GuildMakePopup passes its onClose here, so the founding popup closes before the quests are
  // taken and checked.
  runOnce(guildMakeCallback);
  takeQuests(res);
  Quest2Data::checkReachQuest2List();
}

void GuildLogic::reqGuildJoin(std::int32_t guildId, Action callback) {
  guildMakeCallback = std::move(callback);
  fg("guild/doGuildJoin", Comm::makeParam({ "guild_id", guildId }), &GuildLogic::loadGuildJoin);
}

// Keeps the founding order, guild and membership before the player, for the same redraw. It takes
// no funevent and no quests from the answer but still runs the quest check.
void GuildLogic::loadGuildJoin(Response& res) {
  if (!accepted(res, true)) return;
  takeGuild(res);
  takePlayerGuild(res);
  takePlayer(res, "guild/doGuildJoin");
  GuildData::guildListUpdate();
  runOnce(guildMakeCallback);
  Quest2Data::checkReachQuest2List();
}

void GuildLogic::reqGuildReqMsg(std::int32_t guildId, Action callback) {
  guildMakeCallback = std::move(callback);
  fg("guild/doGuildReqMsg", Comm::makeParam({ "guild_id", guildId }), &GuildLogic::loadGuildReqMsg);
}

void GuildLogic::loadGuildReqMsg(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildReqMsg")) return;
  // The callback leaves the slot now but runs only when the popup closes. By then another request
  // may have filled the shared slot, so the popup holds its own copy.
  Action closed = std::move(guildMakeCallback);
  guildMakeCallback = nullptr;
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                text("ID_COMMON_CONST_MSG_GUILD_SEND_REQ_MSG"), [closed] {
                                  if (closed) closed();
                                });
}

// --- Join requests ---

void GuildLogic::reqGuildReqList(std::int32_t guildId) {
  fg("guild/GuildReqList", Comm::makeParam({ "guild_id", guildId }), &GuildLogic::loadGuildReqList);
}

void GuildLogic::loadGuildReqList(Response& res) {
  if (!acceptedWithPlayer(res, "guild/GuildReqList")) return;
  takeRequests(res);
}

void GuildLogic::reqGuildReqOk(std::int32_t guildId, std::int32_t tid, std::int32_t msgId) {
  fg("guild/doGuildReqOk", Comm::makeParam({ "guild_id", guildId, "tid", tid, "msg_id", msgId }),
     &GuildLogic::loadGuildReqOk);
}

void GuildLogic::loadGuildReqOk(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildReqOk")) return;
  takeRequests(res);
  GameView::loadNotice(text("ID_COMMON_CONST_MSG_GUILD_REQ_OK"));
}

void GuildLogic::reqGuildReqCancel(std::int32_t guildId, std::int32_t tid, std::int32_t msgId) {
  fg("guild/doGuildReqCancel",
     Comm::makeParam({ "guild_id", guildId, "tid", tid, "msg_id", msgId }),
     &GuildLogic::loadGuildReqCancel);
}

// Shares loadGuildReqCancel with the single cancel, so both end in the same list update and
// notice.
void GuildLogic::reqGuildReqAllCancel(std::int32_t guildId) {
  fg("guild/doGuildReqAllCancel", Comm::makeParam({ "guild_id", guildId }),
     &GuildLogic::loadGuildReqCancel);
}

void GuildLogic::loadGuildReqCancel(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildReqCancel")) return;
  takeRequests(res);
  GameView::loadNotice(text("ID_COMMON_CONST_MSG_GUILD_REQ_CANCEL"));
}

// --- Members, profiles and roles ---

void GuildLogic::reqGuildMemberList() {
  fg("guild/doGuildMemberList", std::string(), &GuildLogic::loadGuildMemberList);
}

void GuildLogic::loadGuildMemberList(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildMemberList")) return;
  takeMembers(res);
}

void GuildLogic::reqPlayerProfile(std::int32_t playerId, ProfileAction callback) {
  guildProfileCallback = std::move(callback);
  fg("guild/GuildProfile", Comm::makeParam({ "tid", playerId }), &GuildLogic::loadGuildProfile);
}

void GuildLogic::loadGuildProfile(Response& res) {
  // Must stay accepted() and not acceptedWithPlayer(), which would store the target over the
  // player's own record. An accepted answer without a player hands the callback a null pointer, so
  // a ProfileAction has to test what it gets.
  if (!accepted(res, true)) return;
  // The answer's player is the target's profile, not the player's own.
  runOnce(guildProfileCallback, one<Player>(res, "player"));
}

void GuildLogic::reqPrivUp(std::int32_t tid, ProfileAction callback) {
  paramTid = tid;
  privCallback = std::move(callback);
  fg("guild/doPrivUp", Comm::makeParam({ "tid", tid }), &GuildLogic::loadGuildPriv);
}

void GuildLogic::reqPrivDown(std::int32_t tid, ProfileAction callback) {
  paramTid = tid;
  privCallback = std::move(callback);
  fg("guild/doPrivDown", Comm::makeParam({ "tid", tid }), &GuildLogic::loadGuildPriv);
}

void GuildLogic::reqPrivAuth(std::int32_t tid, ProfileAction callback) {
  paramTid = tid;
  privCallback = std::move(callback);
  fg("guild/doAuth", Comm::makeParam({ "tid", tid }), &GuildLogic::loadGuildPrivAuth);
}

namespace {

// After a role change: the member map from the answer, then the target's
// profile again for the member popup. Without a member list nothing
// redraws and the slot stays.
void afterPrivChange(const Response& res) {
  if (!takeMembers(res)) return;
  if (!GuildLogic::privCallback) return;
  const std::int32_t tid = GuildLogic::paramTid;
  // The callback moves on to guildProfileCallback and thus waits for a second answer. For example,
  // reqPrivUp(42, f) stores 42 and f; an accepted answer with members empties both and asks for
  // the profile of 42, and f runs when that profile arrives.
  GuildLogic::ProfileAction again = std::move(GuildLogic::privCallback);
  GuildLogic::privCallback = nullptr;
  GuildLogic::paramTid = 0;
  GuildLogic::reqPlayerProfile(tid, std::move(again));
}

}  // namespace

// Answers both reqPrivUp and reqPrivDown; the direction makes no difference here, because the new
// member list carries the result.
void GuildLogic::loadGuildPriv(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doPrivUp")) return;
  afterPrivChange(res);
}

void GuildLogic::loadGuildPrivAuth(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doAuth")) return;
  // The guild and the own membership are stored before afterPrivChange, whose member list update
  // fires the redraw that may read them.
  takeGuild(res);
  takePlayerGuild(res);
  afterPrivChange(res);
}

void GuildLogic::doExile(std::int32_t tid, Action callback) {
  paramTid = tid;
  closeCallback = std::move(callback);
  fg("guild/doSec", Comm::makeParam({ "tid", tid }), &GuildLogic::loadGuildExile);
}

void GuildLogic::loadGuildExile(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doSec")) return;
  takeGuild(res);
  // The callback depends on a member list: an answer without one stops here and leaves
  // closeCallback and paramTid set.
  if (!takeMembers(res)) return;
  if (closeCallback) {
    runOnce(closeCallback);
    paramTid = 0;
  }
}

void GuildLogic::doExit(Action callback) {
  closeCallback = std::move(callback);
  fg("guild/doExit", std::string(), &GuildLogic::loadGuildExit);
}

void GuildLogic::loadGuildExit(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doExit")) return;
  takeGuild(res);
  takePlayerGuild(res);
  // The new list is only requested here; its answer comes later through loadGuildList and does not
  // hold up the callback.
  reqGuildList();
  runOnce(closeCallback);
}

void GuildLogic::doBreak(Action callback) {
  closeCallback = std::move(callback);
  fg("guild/doGuildBreak", std::string(), &GuildLogic::loadGuildBreak);
}

void GuildLogic::loadGuildBreak(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildBreak")) return;
  // The guild record stays until a later answer replaces it.
  takePlayerGuild(res);
  reqGuildList();
  runOnce(closeCallback);
}

void GuildLogic::reqGuildMod(std::int32_t type, std::int32_t isPublic, const std::string& notice,
                             const std::string& intro, std::int32_t imgIdx, Action callback) {
  guildMakeCallback = std::move(callback);
  fg("guild/doGuildMod",
     Comm::makeParam(
         { "type", type, "public", isPublic, "notice", notice, "intro", intro, "img_idx", imgIdx }),
     &GuildLogic::loadGuildMod);
}

void GuildLogic::loadGuildMod(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doGuildMod")) return;
  takeGuild(res);
  GuildData::guildListUpdate();
  // Two slots run in turn: the screen's redraw, then the callback with which GuildManagePopup
  // starts its click lock on the web build. Both come after the error test, so a refused change
  // starts no lock.
  runOnce(guildMakeCallback);
  runOnce(checkCanModCallback);
}

void GuildLogic::reqAuthMaster(Action callback) {
  guildMakeCallback = std::move(callback);
  fg("guild/doAuthMaster", std::string(), &GuildLogic::loadGuildAuthMaster);
}

void GuildLogic::reqAuthMasterSe(Action callback) {
  guildMakeCallback = std::move(callback);
  fg("guild/doAuthMasterSe", std::string(), &GuildLogic::loadGuildAuthMaster);
}

void GuildLogic::loadGuildAuthMaster(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doAuthMaster")) return;
  takeGuild(res);
  takePlayerGuild(res);
  // GuildManagePopup::Build looks the master up among the members, so its callback runs only when
  // a new list has been stored.
  if (takeMembers(res)) runOnce(guildMakeCallback);
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                text("ID_POPUP_GUILD_MSG_GRADECHANGE_AUTHMASTER"), [] {});
}

// --- Timeline and news ---

void GuildLogic::reqSendMsg(const std::string& msg) {
  fg("guild/doAddChat", Comm::makeParam({ "msg", msg }), &GuildLogic::loadAddMsg, false);
}

void GuildLogic::loadAddMsg(Response& res) {
  if (!acceptedWithPlayer(res, "guild/doAddChat", false)) return;
  if (const auto lines = list<Chat>(res, "chat_list")) {
    GuildData::setChatList(*lines);
    GuildData::updateChat();
  }
  // The wait starts afresh, since this answer can carry the timeline just as a poll does.
  // pollsWanted is read when the answer arrives, so a late answer does not set the timer after the
  // polls were switched off.
  if (GuildData::pollsWanted) GuildData::chatTimer.setCount(kPollSeconds);
}

void GuildLogic::reqSendList() {
  const std::int32_t guildId = ownGuildId();
  // Sending nothing also means that no answer comes to set chatTimer again.
  if (guildId < 1) return;
  sendBackground("guild/ChatList", Comm::makeParam({ "id", guildId }), &GuildLogic::loadChatList);
}

void GuildLogic::loadChatList(Response& res) {
  if (!accepted(res, false, false)) return;
  if (const auto lines = list<Chat>(res, "chat_list")) {
    GuildData::setChatList(*lines);
    GuildData::updateChat();
  }
  // Set outside the list test, so an accepted answer without lines still keeps the poll going.
  if (GuildData::pollsWanted) GuildData::chatTimer.setCount(kPollSeconds);
}

void GuildLogic::reqCardGetList() {
  // The card news use the same action as the timeline, with id -1 in place of a guild id, so no
  // membership is needed.
  sendBackground("guild/ChatList", Comm::makeParam({ "id", -1 }), &GuildLogic::loadCardGetList);
}

void GuildLogic::loadCardGetList(Response& res) {
  if (!accepted(res, false, false)) return;
  if (const auto lines = list<Chat>(res, "chat_list")) {
    GuildData::setCardGetList(*lines);
    GuildData::updateChat();
  }
  // pollsWanted has no say here: the card timer is set after each accepted answer.
  GuildData::mainCardTimer.setCount(kPollSeconds);
}

void GuildLogic::reqNoticeChangeGrade() {
  sendBackground("guild/doGuildGradeChange", std::string(), &GuildLogic::loadNoticeChangeMaster);
}

void GuildLogic::loadNoticeChangeMaster(Response& res) {
  // A failed acknowledgement keeps the membership (the notice shows again
  // on a later visit instead of the player losing the guild).
  // An answer without the record keeps it likewise.
  if (!accepted(res, false, false)) return;
  if (auto own = one<PlayerGuild>(res, "player_guild")) GuildData::setPlayerGuild(std::move(own));
}

void GuildLogic::reqGuildOne(std::int32_t guildId, Action callback) {
  guildInfoCallback = std::move(callback);
  sendBackground("guild/GetGuildOne", Comm::makeParam({ "guildId", guildId }),
                 &GuildLogic::loadGuildOne);
}

void GuildLogic::loadGuildOne(Response& res) {
  // A failed lookup keeps the previous guildOne and the callback still runs, so a callback must
  // not take the stored guild for the one it asked for without checking.
  if (res.status == Response::kAnswered)
    if (auto found = one<Guild>(res, "guild")) GuildData::setGuildOne(std::move(found));
  runOnce(guildInfoCallback);
}

// Empties the callback slots and the target id. It withdraws no request itself; an answer that
// still arrives finds an empty slot, which is skipped.
void GuildLogic::reset() {
  guildMakeCallback = nullptr;
  guildProfileCallback = nullptr;
  paramTid = 0;
  privCallback = nullptr;
  closeCallback = nullptr;
  checkCanModCallback = nullptr;
  guildInfoCallback = nullptr;
}
