/*
 * Links the current game account to a Google Play Games or Game Center identity. A sign-in puts
 * the identity into the shared Setting fields and asks the server whether a link exists;
 * getUserLink then either stops with a message or asks the player to confirm. Confirming leads
 * through setUserLink to completeSetUserLink, which stores the login choice and returns to the
 * title. Refusing or failing at the server steps leads to cancelSetUserLink, which undoes the
 * sign-in. The server steps are static and work on shared state, so they do not need the popup to
 * be alive.
 */
#include "title/ConnectPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "protocol/SingleStringModel.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/AppleTokenModel.h"
#include "title/GameServer.h"
#include "title/SignIn.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kTitleKey = "ID_POPUP_CONNECT_MSG_TITLE_OVERRIDE_USERLINK";

// A missing text becomes an empty string, so a popup still opens when the locale lacks the key.
std::string text(const char* key) {
  return L::get(key).value_or("");
}

// The popup's action is the cancel step, so each message shown this way also ends the attempt and
// drops the sign-in.
void showBase(const char* messageKey) {
  GameView::loadBasePopupSimple(text(kTitleKey), text(messageKey),
                                [] { ConnectPopup::cancelSetUserLink(); });
}

}  // namespace

void ConnectPopup::registerType() {
  engine::ComponentRegistry::add<ConnectPopup>("ConnectPopup")
      .child("btnConnect", &ConnectPopup::btnConnect, "btnConnect")
      .child("imgGoogle", &ConnectPopup::imgGoogle, "imgGoogle")
      .child("imgIos", &ConnectPopup::imgIos, "imgIos");
  // These strings are the names by which scene buttons reach the handlers. awake adds a listener
  // for onClickConnect alone, so the other two rely on their names here staying as the scene has
  // them.
  engine::UiActions::add<ConnectPopup>("onClickConnect", &ConnectPopup::onClickConnect);
  engine::UiActions::add<ConnectPopup>("GameCenterAuth", &ConnectPopup::GameCenterAuth);
  engine::UiActions::add<ConnectPopup>("onClose", &ConnectPopup::onClose);
}

void ConnectPopup::awake() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The listener is a fallback for a button the scene left unwired. Adding it beside an existing
  // one would run onClickConnect twice per press, and the lock would not stop that for a signed-in
  // player, because it is released before the first call returns.
  if (engine::Button* b = btnConnect.get();
      b && b->onClick.listenerCount() == 0 && b->onClick.persistentCalls().empty())
    b->onClick.addListener([this] { onClickConnect(); });
}

void ConnectPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Both callbacks are static functions that capture nothing, so an answer that arrives after the
  // popup is gone still has a valid target.
  GameServer::setGetUserLinkCallback(&ConnectPopup::getUserLink);
  GameServer::setUserLinkFailedCallback([] { cancelSetUserLink(); });
  const Popup* popup = basePopup.get();
  // Without popup data or a number in first place the type is 0, which shows the iOS image.
  type = popup && popup->getData() ? GameView::argInt(popup->getData()->data, 0).value_or(0) : 0;
  Build();
}

void ConnectPopup::Build() {
  engine::setActive(imgGoogle, false);
  engine::setActive(imgIos, false);
  // A lock left over from an earlier showing would make the connect button ignore every press.
  lockConnect = false;
  engine::setActive(type == 1 ? imgGoogle : imgIos, true);
  TextureLoader::loadComplete();
}

void ConnectPopup::onClickConnect() {
  if (lockConnect) return;
  // Held until HandleGooglegamesLogin has the result, so presses during the sign-in are ignored.
  lockConnect = true;
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto& games = engine::Platform::instance().playGames();
  // Both the auth code and the id token are requested because HandleGooglegamesLogin stores them.
  // The configuration has to come before initialize and activate, and those before the sign-in.
  games.configure({ .requestServerAuthCode = true, .forceRefresh = false, .requestIdToken = true });
  games.initialize();
  games.setDebugLog(true);
  games.activate();
  if (games.isSignedIn()) {
    HandleGooglegamesLogin(true);
    return;
  }
  // The sign-in may answer after the popup is destroyed. The handle then gives null and the result
  // is dropped, where a captured this would dangle.
  engine::Handle<ConnectPopup> self(this);
  games.signIn([self](bool success) {
    if (ConnectPopup* popup = self.get()) popup->HandleGooglegamesLogin(success);
  });
}

void ConnectPopup::HandleGooglegamesLogin(bool success) {
  if (success) {
    auto& games = engine::Platform::instance().playGames();
    // The Setting fields are filled before the request is sent, so the link steps that follow find
    // the new identity in place.
    Setting::userData = SignIn::makeUserData(games.userId(), games.displayName());
    Setting::googleIdToken = games.idToken();
    Setting::accessToken = games.serverAuthCode();
    Setting::platform = "googlegames";
    GameServer::doGetUserLink();
  } else {
    GameView::showVolatile("FAIL GOOGLEPLAY LOGIN");
  }
  // Released on success and failure alike, and without waiting for the server's answer about the
  // link.
  lockConnect = false;
}

void ConnectPopup::GameCenterAuth() {
  auto& center = engine::Platform::instance().gameCenter();
  if (center.isSignedIn()) {
    lockConnect = false;
    generateSignature();
    return;
  }
  engine::Handle<ConnectPopup> self(this);
  center.signIn([self](bool success) {
    ConnectPopup* popup = self.get();
    if (!popup) return;
    popup->lockConnect = false;
    if (!success) {
      GameView::showVolatile("FAIL GAME CENTER LOGIN");
      return;
    }
    popup->generateSignature();
  });
}

// Success and failure each check the handle, since the signature is also delivered through
// callbacks that can outlive the popup.
void ConnectPopup::generateSignature() {
  engine::Handle<ConnectPopup> self(this);
  engine::Platform::instance().gameCenter().generateIdentitySignature(
      [self](const engine::GameCenterIdentity& id) {
        if (ConnectPopup* popup = self.get())
          popup->GameCenterAuthOnSucceeded(id.publicKeyUrl, id.timestamp, id.signature, id.salt,
                                           id.playerId, id.alias, id.bundleId);
      },
      [self](const std::string& reason) {
        if (ConnectPopup* popup = self.get()) popup->GameCenterAuthOnFailed(reason);
      });
}

void ConnectPopup::GameCenterAuthOnSucceeded(const std::string& publicKeyUrl,
                                             std::int64_t timestamp, const std::string& signature,
                                             const std::string& salt, const std::string& playerID,
                                             const std::string&, const std::string& bundleID) {
  Setting::platform = "gamecenter";
  // The constructor takes its values in another order than this method receives them. Five of them
  // are strings, so a swapped pair would still compile and only the record sent would be wrong.
  Setting::appleToken =
      AppleTokenModel(playerID, publicKeyUrl, bundleID, timestamp, salt, signature).toJson();
  GameServer::doGetUserLink();
}

void ConnectPopup::GameCenterAuthOnFailed(const std::string& reason) {
  Log::d("## Failed to authenticate with gamecenter:" + reason);
  GameView::showVolatile("FAIL GAME CENTER AUTH");
}

void ConnectPopup::getUserLink(const SingleStringModel& answer) {
  // The answer is a name and value pair. "userLink" with an empty value2 means nothing is linked
  // yet and leads to the question below; a filled value2 stops with a message, and any other name
  // counts as a bad answer.
  if (answer.value1 != "userLink") {
    showBase("ID_POPUP_CONNECT_MSG_NOT_EXIST_KEY_VALUE");
    return;
  }
  if (!answer.value2.empty()) {
    showBase("ID_POPUP_CONNECT_MSG_INFO_OVERRIDE_USERLINK");
    return;
  }
  // The arguments go by position: title, message, the action that links, then the action that
  // cancels.
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text(kTitleKey), text("ID_POPUP_CONNECT_MSG_INFO_SET_USERLINK"),
                                   GameView::Action(&ConnectPopup::setUserLink),
                                   GameView::Action(&ConnectPopup::cancelSetUserLink) });
}

void ConnectPopup::setUserLink() {
  GameServer::doSetUserLink(&ConnectPopup::completeSetUserLink);
}

void ConnectPopup::completeSetUserLink(const SingleStringModel& answer) {
  if (answer.value1 != "success") {
    showBase("ID_POPUP_CONNECT_MSG_NOT_COMPLETE_SET_USER_LINK");
    return;
  }
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setString(Setting::loginProcKey, "login");
  // Saved before the return to the title, so the stored login choice is in place when the title
  // runs again.
  store.save();
  SceneControl::closeCurLoadTitle();
}

// Also runs when the server reports a failed link, as onEnable registers it for that. Clearing the
// fields keeps the abandoned identity out of later requests.
void ConnectPopup::cancelSetUserLink() {
  Setting::platform = "none";
  Setting::userData.clear();
  Setting::googleIdToken.clear();
  Setting::accessToken.clear();
  engine::Platform::instance().playGames().signOut();
}

void ConnectPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
