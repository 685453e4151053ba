/*
 * Drives the title's sign-in as a chain of server requests, each answered by a static handler that
 * either starts the next step or ends in a popup. startLoginProcess leads through modelListLoaded
 * and the loadModelList hook to listComplete, whose login answer reaches loginLoaded and then the
 * caller's callback. startUserLogin is the second leg: userDataLoaded checks the whole answer
 * first, then handOut passes its parts to the registered takers. Both legs share one static
 * callback slot, so they have to run one after the other. The account-link requests keep receivers
 * of their own.
 */
#include "title/GameServer.h"

#include <algorithm>
#include <charconv>

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CrashReports.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemBrowser.h"
#include "protocol/Bean.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/ConstMsg.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "title/TitlePopups.h"

GameServer::Hooks GameServer::hooks;
// One slot for both startLoginProcess and startUserLogin: starting either replaces the callback of
// the other.
GameServer::Callback GameServer::callback;
// Filled by loginLoaded before the version check, because newVersionGet later reads the store link
// from it.
Client GameServer::clientInfo;
GameServer::UserLinkCallback GameServer::doGetUserLinkCallback;
GameServer::UserLinkCallback GameServer::doSetUserLinkCallback;
GameServer::Callback GameServer::userLinkFailedCallback;

namespace {

// Lets an unset hook count as a step with nothing to do, so owners may leave hooks empty.
void run(const GameServer::Callback& step) {
  if (step) step();
}

// One part of a dotted version; anything that is not a plain decimal
// number reads as 0.
std::int64_t versionPart(std::string_view version, int index) {
  // Drops one leading part per round. For "1.12.3" and index 1, "1." is removed and the text up to
  // the next dot, "12", is read. Running out of dots means the part is missing, so "2" at index 1
  // gives 0.
  for (int i = 0; i < index; ++i) {
    const auto dot = version.find('.');
    if (dot == std::string_view::npos) return 0;
    version.remove_prefix(dot + 1);
  }
  const std::string_view part = version.substr(0, version.find('.'));
  std::int64_t value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  // The number must fill the whole part: "2b" stops the parser before the end and gives 0, as do
  // an empty part, a negative one and one too large for 64 bits.
  return ec == std::errc() && ptr == end && !part.empty() && part[0] != '-' ? value : 0;
}

// A refused login answer: the error popup every answer handler shows for its
// code, whose close also starts the title over (the title waits for nothing
// else). Codes whose question takes no callback of the caller restart on
// either answer; the shop shortcuts have no shop to open on the title.
bool chkLoginError(Response& res) {
  // Any status other than kServerError returns false, and the handler goes on to read the answer.
  // True means a popup has taken over and the handler must stop.
  if (res.status != Response::kServerError) return false;
  const auto restart = [] { GameView::isReloadFirstTitle = true; };
  if (res.error_code == 3) return GameData::chkErrorMsg(res, std::nullopt, true, restart);
  TitlePopups::showDecision(L::get("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER").value_or(std::string()),
                            L::restoreLineBreaks(res.GetLocaleMessage()), restart, restart);
  return true;
}

}  // namespace

const std::vector<GameServer::UserDataPart>& GameServer::userDataParts() {
  // The row order is the hand-out order. The required rows come first, and handOut uses the
  // "funevent" row, the first optional one, as the point where it sets the name lists; moving that
  // row moves that step too.
  static const std::vector<UserDataPart> parts {
    { "player", true },
    { "card_list", true },
    { "deploy_list", true },
    { "player_gacha", true },
    { "section_list", true },
    { "puzzle_list", true },
    { "research_list", true },
    { "collection_list", true },
    { "present_list", true },
    { "funevent", false },
    { "player_quest2", false },
    { "player_tower", false },
    { "player_tower_boss_list", false },
    { "player_search_new", false },
    { "gift_list", false },
    { "guild", false },
    { "player_guild", false },
    { "banq_list", false },
    { "buf_list", false },
    { "buf_card_list", false },
    { "premium_list", false },
    { "attendance_list", false },
    { "synthesis_list", false },
    { "player_level_list", false },
    { "player_buy_list", false },
    { "player_infinite", false },
    { "infinite_list", false },
    { "equip_list", false },
    { "episode_list", false },
    { "player_gacha_mileage_list", false },
    { "player_costume_list", false },
    { "player_equip_material_list", false },
    { "player_eventStage", false },
    { "player_smith_list", false },
    { "player_produce_count", false },
    { "produce_list", false },
    { "funevent2", false },
    { "funevent3", false },
    { "stage_list", false },
    { "player_tutorial_list", false },
    { "player_lord_list", false },
  };
  return parts;
}

std::map<std::string, GameServer::Taker, std::less<>>& GameServer::takers() {
  // Created on first use, so an owner can register a taker even during static initialisation. The
  // transparent comparator allows look-ups by string_view without building a string.
  static std::map<std::string, Taker, std::less<>> table;
  return table;
}

bool GameServer::setUserDataTaker(std::string_view element, Taker taker) {
  bool known = false;
  for (const UserDataPart& part : userDataParts()) known = known || part.element == element;
  if (!known || element == "player") {
    Log::w("[GameServer] no user-data part to take: " + std::string(element));
    return false;
  }
  // A later taker for the same element replaces the earlier one. An empty function is stored as
  // well but counts as no taker, since both hasUserDataTaker and handOut test the function itself.
  takers()[std::string(element)] = std::move(taker);
  return true;
}

bool GameServer::hasUserDataTaker(std::string_view element) {
  auto it = takers().find(element);
  return it != takers().end() && it->second;
}

// --- "model/List" and "auth/Login" ---

void GameServer::startLoginProcess(Callback cb) {
  callback = std::move(cb);
  Comm::request("model/List", std::string(), modelListLoaded, 1, true);
}

// Does not call the title's callback. The loader hook has to call listComplete when it is done,
// otherwise the login stops here; that is why a missing hook ends in the restart popup instead of
// a silent wait.
void GameServer::modelListLoaded(Response& res) {
  if (chkLoginError(res)) return;
  auto list = res.data ? res.data->getList<V>("v_list") : std::nullopt;
  if (!list) {
    Log::e("[GameServer] the master-data list has no \"v_list\"");
    showRestartPopup();
    return;
  }
  if (!hooks.loadModelList) {
    Log::e("[GameServer] no master-data loader installed; the login cannot go on");
    showRestartPopup();
    return;
  }
  hooks.loadModelList(*list);
}

// Walks the parameters pair by pair and cuts the two token values after their "=", keeping the
// names so the log shows that a token was sent. "a=1&google_id_token=xyz&b=2" becomes
// "a=1&google_id_token=&b=2". A pair without a following "&" is the last one and ends the loop.
std::string GameServer::loggedLoginParam(std::string_view param) {
  std::string out;
  while (true) {
    const auto amp = param.find('&');
    std::string_view pair = param.substr(0, amp);
    if (pair.starts_with("google_id_token=") || pair.starts_with("apple_id_token="))
      pair = pair.substr(0, pair.find('=') + 1);
    out.append(pair);
    if (amp == std::string_view::npos) break;
    out.push_back('&');
    param.remove_prefix(amp + 1);
  }
  return out;
}

void GameServer::listComplete() {
  const std::string param = Setting::getLoginParam() + Setting::getUserInfoParam();
  Log::d("## loginParam=" + loggedLoginParam(param));
  // The sequence restarts before the login request goes out, so that request is the first to be
  // numbered from 0 again.
  Comm::req_seq = 0;
  Comm::request("auth/Login", param, loginLoaded, 1, false);
}

void GameServer::loginLoaded(Response& res) {
  if (chkLoginError(res)) return;
  const ResponseData& data = *res.data;
  auto client = data.get<Client>("client");
  if (!client) {
    // The version check has nothing to compare with: a broken answer.
    Log::e("[GameServer] the login answer has no \"client\"");
    showRestartPopup();
    return;
  }
  // Everything from here to the version check is applied even when the client turns out to be too
  // old.
  clientInfo = *client;
  ClientTime::setServerTime(clientInfo.time);
  // These flags are only switched on here; another provider name leaves them as they were.
  if (clientInfo.provider_name == "hangame") Game::webNHN = true;
  if (clientInfo.provider_name == "mbga") Game::webMBGA = true;
  Game::first_login = clientInfo.first_login >= 1;
  if (hooks.setIapPublicKey) hooks.setIapPublicKey(clientInfo.public_key);
  if (auto constants = data.getList<V>("v_list")) Value::setValueModel(*constants);
  // Both lists are optional: an absent list or an unset hook skips the step without an error.
  if (const BeanList* iap = data.list("iap_list"); iap && hooks.iapInit) hooks.iapInit(*iap);
  if (const BeanList* packs = data.list("event_pack_list"); packs && hooks.iapInitEventPack)
    hooks.iapInitEventPack(*packs);

  // On success the title continues through the callback; otherwise the popup's close runs
  // newVersionGet and the callback is not called.
  if (checkVersion(Setting::version, clientInfo.version)) {
    runCallback();
    return;
  }
  TitlePopups::showBase(ConstMsg::getConstLocale("infoPopupTitle"),
                        ConstMsg::getConstLocale("newVersionPopupDesc"), newVersionGet);
}

// The first differing part decides, from left to right. "1.10.0" passes against "1.9.9" because 10
// is greater than 9 as a number, and "2.0" fails against "2.0.1" because its missing third part
// reads as 0. Equal versions pass.
bool GameServer::checkVersion(std::string_view clientVersion, std::string_view serverVersion) {
  for (int i = 0; i < 3; ++i) {
    const std::int64_t client = versionPart(clientVersion, i);
    const std::int64_t server = versionPart(serverVersion, i);
    if (client > server) return true;
    if (server > client) return false;
  }
  return true;
}

void GameServer::newVersionGet() {
  if (clientInfo.link.empty()) {
    Log::w("[GameServer] no store page to open");
    return;
  }
  engine::Platform::instance().browser().openUrl(clientInfo.link);
}

// --- "auth/UserData" ---

void GameServer::startUserLogin(Callback cb) {
  callback = std::move(cb);
  Comm::request("auth/UserData", std::string(), userDataLoaded, 1, false);
}

void GameServer::userDataLoaded(Response& res) {
  if (chkLoginError(res)) return;
  const ResponseData& data = *res.data;
  // All required parts are checked before anything is handed out, so a broken answer changes no
  // store.
  for (const UserDataPart& part : userDataParts()) {
    // By the answer's element names, as the table dispatch checks its lists:
    // a part is there whether or not its record type is registered yet.
    if (part.required && std::find(res.elementNames.begin(), res.elementNames.end(),
                                   part.element) == res.elementNames.end()) {
      // Handing out the rest would leave the stores half filled.
      Log::e("[GameServer] the user data has no \"" + std::string(part.element) + "\"");
      showRestartPopup();
      return;
    }
  }
  // The name check above does not prove the record's type. handOut dereferences this record
  // without a test and relies on this one.
  if (!data.get<Player>("player")) {
    Log::e("[GameServer] the user data's \"player\" is not a player record");
    showRestartPopup();
    return;
  }

  for (const Callback* step : { &hooks.procRelation, &hooks.procScript, &hooks.towerProcMonster,
                                &hooks.mapProcMonster, &hooks.infiniteProcMonster })
    run(*step);
  handOut(data);
  run(hooks.chkCollectionCard);
  // The title's callback runs after the stores are filled but before the door flags and the saving
  // hooks, so it must not count on their results.
  runCallback();
  writeTowerDoorFlags();
  run(hooks.saveMainCurCardMap);
  run(hooks.saveRelationCurCardMap);
  run(hooks.reqEventConnChk);
  // A second source for first_login: a negative tutorial value sets it even when the login answer
  // did not.
  if (auto player = PlayerData::get(); player && player->tutorial < 0) Game::first_login = true;
}

void GameServer::handOut(const ResponseData& data) {
  for (const UserDataPart& part : userDataParts()) {
    // Being the first row, the player is stored before any taker runs, so takers can read
    // PlayerData.
    if (part.element == "player") {
      auto player = data.get<Player>("player");
      PlayerData::set(player, false);
      const std::string id = std::to_string(player->id);
      engine::Platform& platform = engine::Platform::instance();
      platform.crashReports().setUserId(id);
      platform.analytics().setUserId(id);
      platform.analytics().setUserProperty("level", std::to_string(player->level));
      continue;
    }
    if (part.element == "funevent") {
      // The built-in name lists come right after the required parts.
      ConstMsg::setConstStrArray();
      ConstMsg::setTutoConstMsg();
    }
    const ResponseData::Value* value = data.entries().get(std::string(part.element));
    // An optional part the answer lacks is passed over silently, and its taker is not called with
    // an empty value.
    if (!value) continue;
    const auto taker = takers().find(part.element);
    if (taker == takers().end() || !taker->second) {
      Log::d("[GameServer] no store takes \"" + std::string(part.element) + "\" yet");
      continue;
    }
    taker->second(*value);
  }
}

// Stores 10 for an open door and 0 for a closed one. With cur_seq 4, doors 1 to 5 get 10 and doors
// 6 to 20 get 0; with status kTowerStatusNone all twenty get 10. Earlier values are overwritten on
// each run.
void GameServer::writeTowerDoorFlags() {
  const std::optional<TowerDoorState> tower =
      hooks.towerRecord ? hooks.towerRecord() : std::nullopt;
  if (!tower) {
    Log::d("[GameServer] no tower record: the door flags are left as they are");
    return;
  }
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  for (int n = 1; n <= 20; ++n) {
    const bool opened = tower->status == kTowerStatusNone || n <= tower->cur_seq + 1;
    store.setInt("tower_new_" + std::to_string(n), opened ? 10 : 0);
  }
  store.save();
}

// --- Account link ---

void GameServer::doGetUserLink() {
  if (ProtocolHooks::get().addLoading) ProtocolHooks::get().addLoading();
  Comm::request("auth/doGetUserLink", Setting::getUserLinkParam(), loadDoGetUserLink, 1, false);
}

// The receiver is kept in a static slot, so a second call before the answer arrives replaces it
// for both answers.
void GameServer::doSetUserLink(UserLinkCallback cb) {
  doSetUserLinkCallback = std::move(cb);
  if (ProtocolHooks::get().addLoading) ProtocolHooks::get().addLoading();
  Comm::request("auth/doSetUserLink", Setting::getUserLinkParam(), loadDoSetUserLink, 1, false);
}

namespace {

// Common end of both link requests. The loading display goes first, so it is gone on success and
// failure alike. res.data is read only when chkErrorMsg reports no error, and exactly one path
// follows: the failure callback or the receiver.
void userLinkLoaded(Response& res, const GameServer::UserLinkCallback& cb) {
  if (ProtocolHooks::get().removeLoading) ProtocolHooks::get().removeLoading();
  const bool failed = GameData::chkErrorMsg(res);
  auto single = failed ? nullptr : res.data->get<SingleStringModel>("single_string");
  if (!single) {
    if (GameServer::userLinkFailedCallback) GameServer::userLinkFailedCallback();
    return;
  }
  if (cb) cb(*single);
}

}  // namespace

void GameServer::loadDoGetUserLink(Response& res) {
  userLinkLoaded(res, doGetUserLinkCallback);
}

void GameServer::loadDoSetUserLink(Response& res) {
  userLinkLoaded(res, doSetUserLinkCallback);
}

// --- Helpers ---

void GameServer::askTitleRestart() {
  GameView::isReloadFirstTitle = true;
}

void GameServer::showRestartPopup() {
  TitlePopups::showBase(ConstMsg::getConstLocale("noticePopupTitle"),
                        ConstMsg::getConstLocale("serverRequestError"), askTitleRestart);
}

void GameServer::runCallback() {
  if (!callback) return;
  // Runs a copy, because the callback may itself start the next request and so overwrite the
  // static slot while it is still executing.
  const Callback cb = callback;
  cb();
}

void GameServer::reset() {
  hooks = Hooks {};
  takers().clear();
  callback = nullptr;
  clientInfo = Client {};
  doGetUserLinkCallback = nullptr;
  doSetUserLinkCallback = nullptr;
  userLinkFailedCallback = nullptr;
}
