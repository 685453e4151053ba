#include "title/SignIn.h"

#include <nlohmann/json.hpp>

#include "engine/io/KeyValueStore.h"
#include "engine/io/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "title/AppleTokenModel.h"

namespace {

constexpr const char* kGuest = "guest";
constexpr const char* kLogin = "login";

std::string jsonString(const std::string& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void storeText(const std::string& key, const std::string& value) {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setString(key, value);
  store.save();
}

void storeInt(const std::string& key, int value) {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setInt(key, value);
  store.save();
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SignIn::makeUserData(const std::string& id, const std::string& name) {
  return engine::urlEscape("{\"id\":" + jsonString(id) + ", \"name\":" + jsonString(name) + "}");
}

void SignIn::bindFlags(bool& viewLoginButtons_, bool& isPlatformLogin_) {
  m_view = &viewLoginButtons_;
  m_platform = &isPlatformLogin_;
}

void SignIn::Clear() {
  *m_view = false;
  *m_platform = false;
}

void SignIn::setLock(bool locked) {
  if (onProcessLock) onProcessLock(locked);
}

void SignIn::show(const engine::ObjectHandle& object, bool on) {
  if (engine::Object* o = object.get()) o->setActive(on);
}

void SignIn::showLoginButtons() {
  show(scene.objTouch, false);
  enableLoginButtons(true);
  setLock(true);
  show(scene.LoginButtons, true);
  if (!*m_view) {
    const std::string kind = engine::KeyValueStore::current().getString(Setting::loginProcKey);
    if (kind == kGuest) {
      setLock(false);
      show(scene.LoginButtons, false);
      return;
    }
    if (kind == kLogin) {
      clickLoginButton();
      show(scene.LoginButtons, false);
      return;
    }
    if (!kind.empty()) return;
  }
  if (engine::Text* label = scene.txtLoginButton.get()) label->setText("Google");
  show(scene.iconGooglePlay, true);
  show(scene.iconGameCenter, false);
}

void SignIn::clickLoginButton() {
  enableLoginButtons(false);
  engine::PlayGamesSignIn& games = engine::Platform::instance().playGames();
  games.configure({ .requestServerAuthCode = true, .forceRefresh = false, .requestIdToken = true });
  games.initialize();
  games.setDebugLog(true);
  games.activate();
  signInPlayGames();
}

void SignIn::signInPlayGames() {
  engine::PlayGamesSignIn& games = engine::Platform::instance().playGames();
  if (games.isSignedIn()) {
    HandleGooglegamesLogin(true);
    return;
  }
  std::weak_ptr<int> life = m_life;
  games.signIn([this, life](bool success) {
    if (!life.expired()) HandleGooglegamesLogin(success);
  });
}

void SignIn::HandleGooglegamesLogin(bool success) {
  if (!success) {
    std::weak_ptr<int> life = m_life;
    GameView::loadBasePopupSimple(ConstMsg::getConstLocale("noticePopupTitle"),
                                  ConstMsg::getConstLocale("WarningFailLogin"), [this, life] {
                                    if (!life.expired()) enableLoginButtons();
                                  });
    return;
  }
  engine::PlayGamesSignIn& games = engine::Platform::instance().playGames();
  Setting::userData = makeUserData(games.userId(), games.displayName());
  Setting::googleIdToken = games.idToken();
  Setting::accessToken = games.serverAuthCode();
  Setting::platform = "googlegames";
  *m_platform = true;
  storeText(Setting::loginProcKey, kLogin);
  confirmLogin();
}

void SignIn::clickGuestButton() {
  std::weak_ptr<int> life = m_life;
  GameView::Action yes = [this, life] {
    if (!life.expired()) confirmGuest();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { ConstMsg::getConstLocale("noticePopupTitle"),
                       ConstMsg::getConstLocale("guestPopupDesc"), yes, GameView::Action() });
}

void SignIn::forgetSignIn() {
  Setting::platform = "none";
  Setting::userData.clear();
  Setting::googleIdToken.clear();
  Setting::accessToken.clear();
}

void SignIn::confirmGuest() {
  engine::PlayGamesSignIn& games = engine::Platform::instance().playGames();
  if (games.isSignedIn()) games.signOut();
  forgetSignIn();
  storeText(Setting::loginProcKey, kGuest);
  confirmLogin();
}

void SignIn::confirmLogin() {
  show(scene.LoginButtons, false);
  setLock(false);
}

void SignIn::enableLoginButtons(bool enable) {
  show(scene.LoginButtons, true);
  if (engine::Button* b = scene.buttonLogin.get()) b->setInteractable(enable);
  if (engine::Button* b = scene.buttonGuest.get()) b->setInteractable(enable);
}

void SignIn::clickSelectLogin() {
  if (*m_platform) {
    std::weak_ptr<int> life = m_life;
    GameView::Action yes = [this, life] {
      if (!life.expired()) googlePlaySignout();
    };
    GameView::loadPopupSimple(
        "Decision", GameView::Args { ConstMsg::getConstLocale("infoPopupTitle"),
                                     ConstMsg::getConstLocale("WarningGoogleplaySignout"), yes,
                                     GameView::Action() });
    return;
  }
  storeText(Setting::loginProcKey, "");
  storeInt(Setting::savedSelectServerKey, 0);
  if (onHideServerList) onHideServerList();
  show(scene.selectLoginButton, false);
  show(scene.ChangeServerButton, false);
  *m_view = true;
  if (onStartSignInStep) onStartSignInStep();
  const engine::Object* start = scene.buttonStart.get();
  if (start && start->activeSelf() && onClickButtonStart) onClickButtonStart();
}

void SignIn::googlePlaySignout() {
  forgetSignIn();
  engine::Platform::instance().playGames().signOut();
  *m_platform = false;
  storeText(Setting::loginProcKey, "");
  storeInt(Setting::savedSelectServerKey, 0);
  if (onHideServerList) onHideServerList();
  show(scene.selectLoginButton, false);
  show(scene.ChangeServerButton, false);
  *m_view = true;
  if (onStartSignInStep) onStartSignInStep();
}

engine::Routine SignIn::reAuth() {
  std::weak_ptr<int> life = m_life;
  co_await engine::wait::nextFrame();
  if (!life.expired()) signInPlayGames();
}

void SignIn::IdTokenCallback(const std::string& idToken) {
  if (!idToken.empty()) Setting::googleIdToken = idToken;
}

void SignIn::generateSignature() {
  std::weak_ptr<int> life = m_life;
  engine::Platform::instance().gameCenter().generateIdentitySignature(
      [this, life](const engine::GameCenterIdentity& id) {
        if (life.expired()) return;
        GameCenterAuthOnSucceeded(id.publicKeyUrl, id.timestamp, id.signature, id.salt, id.playerId,
                                  id.alias, id.bundleId);
      },
      [this, life](const std::string& reason) {
        if (!life.expired()) GameCenterAuthOnFailed(reason);
      });
}

void SignIn::GameCenterAuth() {
  engine::GameCenterSignIn& center = engine::Platform::instance().gameCenter();
  if (center.isSignedIn()) {
    generateSignature();
    confirmLogin();
    return;
  }
  std::weak_ptr<int> life = m_life;
  center.signIn([this, life](bool success) {
    if (!life.expired()) GameCenterOnLocalAuthenticateResult(success);
  });
}

void SignIn::GameCenterOnLocalAuthenticateResult(bool success) {
  if (!success) {
    GameView::showVolatile("FAIL GAME CENTER LOGIN");
    enableLoginButtons(true);
    return;
  }
  generateSignature();
  *m_platform = true;
  storeText(Setting::loginProcKey, kLogin);
  confirmLogin();
}

void SignIn::GameCenterAuthOnSucceeded(const std::string& publicKeyUrl, std::int64_t timestamp,
                                       const std::string& signature, const std::string& salt,
                                       const std::string& playerID, const std::string& /*alias*/,
                                       const std::string& bundleID) {
  Setting::platform = "gamecenter";
  Setting::appleToken =
      AppleTokenModel(playerID, publicKeyUrl, bundleID, timestamp, salt, signature).toJson();
}

void SignIn::GameCenterAuthOnFailed(const std::string& reason) {
  Log::d("## Failed to authenticate with gamecenter:" + reason);
  GameView::showVolatile("FAIL GAME CENTER AUTH");
}

void SignIn::HandelGamecenterLogin() {
  engine::GameCenterSignIn& center = engine::Platform::instance().gameCenter();
  const std::string id = trim(center.localUserId());
  if (id.size() > 2) {
    Setting::userData = makeUserData(center.localUserId(), center.localUserName());
    Setting::platform = "none";
  } else {
    GameView::showVolatile(ConstMsg::getConstLocale("WarningGamecenterLogin"));
  }
  setLock(false);
}
