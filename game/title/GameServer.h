#pragma once
// The title's login requests and the hand-out of their answers: the
// master-data list ("model/List"), "auth/Login" with the client version
// check, and "auth/UserData", whose parts go to the stores that own them
// before the main scene opens. Also the two account-link requests.
//
// The title passes its completion callback; it is called once a request has
// been handled completely and never after an error. Every error ends in a
// popup whose close asks the title to start over (GameView's
// isReloadFirstTitle), except a client older than the server's: that popup
// opens the store page and the title stays where it is.
//
// Stores of later subsystems receive their parts through takers and hooks
// (below) that each owner fills when it lands; a part without a taker is
// skipped with a debug line.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Client.h"
#include "protocol/Response.h"
#include "protocol/SingleStringModel.h"

class V;

class GameServer {
public:
  using Callback = std::function<void()>;
  using UserLinkCallback = std::function<void(const SingleStringModel&)>;
  // Receives one part of "auth/UserData": a record (BeanPtr, null when the
  // element had another type) or a list (BeanList).
  using Taker = std::function<void(const ResponseData::Value& part)>;

  // The tower record the door flags are worked out from.
  struct TowerDoorState {
    std::int32_t status { 0 };
    std::int32_t cur_seq { 0 };
  };
  static constexpr std::int32_t kTowerStatusNone = 0;

  struct Hooks {
    // The master-data load: hands every table key and checksum of
    // "model/List" to the loader, which calls listComplete once every key is
    // dispatched.
    std::function<void(const std::vector<std::shared_ptr<V>>& list)> loadModelList;
    // The purchase subsystem: the receipt key, the offer catalogue and the
    // event packs of the login answer.
    std::function<void(const std::string& publicKey)> setIapPublicKey;
    std::function<void(const BeanList& list)> iapInit;
    std::function<void(const BeanList& list)> iapInitEventPack;
    // Master-data views the stores rely on, prepared before the hand-out
    // in this order.
    Callback procRelation, procScript, towerProcMonster, mapProcMonster, infiniteProcMonster;
    // After the hand-out.
    Callback chkCollectionCard, saveMainCurCardMap, saveRelationCurCardMap, reqEventConnChk;
    // The stored tower record; none when the player has none.
    std::function<std::optional<TowerDoorState>()> towerRecord;
  };
  static Hooks hooks;

  // One row of the "auth/UserData" hand-out, in hand-out order.
  struct UserDataPart {
    std::string_view element;
    bool required;
  };
  static const std::vector<UserDataPart>& userDataParts();
  // Sets the taker of an element of the hand-out; false (logged) for an
  // element the hand-out does not have, or "player", which it takes itself.
  static bool setUserDataTaker(std::string_view element, Taker taker);
  static bool hasUserDataTaker(std::string_view element);

  // --- The title's requests ---
  static void startLoginProcess(Callback cb);
  static void modelListLoaded(Response& res);
  static void listComplete();
  static void loginLoaded(Response& res);
  // True when the client may go on: parts 1 to 3 compared as numbers; a
  // missing or non-numeric part reads as 0; later parts are ignored.
  static bool checkVersion(std::string_view clientVersion, std::string_view serverVersion);
  static void newVersionGet();
  static void startUserLogin(Callback cb);
  static void userDataLoaded(Response& res);
  static const Client& getClientInfo() { return clientInfo; }

  // --- Account link ---
  static void setGetUserLinkCallback(UserLinkCallback cb) { doGetUserLinkCallback = std::move(cb); }
  // Runs instead of the answer's receiver when either account-link request
  // ends in a server error or without its answer record, so the link in
  // progress can be undone.
  static void setUserLinkFailedCallback(Callback cb) { userLinkFailedCallback = std::move(cb); }
  static void doGetUserLink();
  static void doSetUserLink(UserLinkCallback cb);
  static void loadDoGetUserLink(Response& res);
  static void loadDoSetUserLink(Response& res);

  // The login parameters as logged: the identity tokens left out.
  static std::string loggedLoginParam(std::string_view param);

  // --- State ---
  static Callback callback;
  static Client clientInfo;
  static UserLinkCallback doGetUserLinkCallback;
  static UserLinkCallback doSetUserLinkCallback;
  static Callback userLinkFailedCallback;

  // Everything back to the start of a run (tests).
  static void reset();

  // "Base" with the request-error text; its close starts the title over.
  static void showRestartPopup();

private:
  static void askTitleRestart();
  static void handOut(const ResponseData& data);
  static void writeTowerDoorFlags();
  static void runCallback();
  static std::map<std::string, Taker, std::less<>>& takers();
};
