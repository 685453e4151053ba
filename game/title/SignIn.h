#pragma once
// The title's sign-in step: the Google Play Games and guest buttons, the
// remembered sign-in kind (local key "loginProc": "", "guest" or "login"),
// the sign-in choice button and its sign-out, and the Game Center paths for
// builds that offer them. The outcome is the sign-in record in `Setting`
// (platform, userData, googleIdToken, appleToken, accessToken) that the
// login request sends.
//
// TitleMain owns one SignIn and lends it its lock and its scene objects:
// the step sets the title's lock when it shows the buttons and clears it
// when a sign-in completes. The services answer on later frames through the
// platform's main-thread queue. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/GameCenterSignIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SignIn {
public:
  // The title's objects the step shows, hides or labels.
  struct SceneObjects {
    engine::ObjectHandle LoginButtons;
    engine::Handle<engine::Button> buttonLogin;
    engine::Handle<engine::Button> buttonGuest;
    engine::Handle<engine::Text> txtLoginButton;
    engine::ObjectHandle iconGooglePlay;
    engine::ObjectHandle iconGameCenter;
    engine::ObjectHandle selectLoginButton;
    engine::ObjectHandle ChangeServerButton;
    engine::ObjectHandle buttonStart;
    engine::ObjectHandle objTouch;
  };

  // --- Filled by the title ---
  SceneObjects scene;
  // The title's step lock (set: the step waits; cleared: it goes on).
  std::function<void(bool locked)> onProcessLock;
  // The sign-in choice button and the sign-out start the sign-in step anew.
  std::function<void()> onStartSignInStep;
  // They hide the server list as well.
  std::function<void()> onHideServerList;
  // The sign-in choice button presses the start button when it is shown.
  std::function<void()> onClickButtonStart;

  SignIn() = default;
  SignIn(const SignIn&) = delete;
  SignIn& operator=(const SignIn&) = delete;

  // --- State ---
  // viewLoginButtons: show the buttons even when a sign-in kind is stored;
  // isPlatformLogin: signed in with a platform account. Both belong to the
  // title (its Clear resets them); a SignIn not bound keeps its own.
  void bindFlags(bool& viewLoginButtons, bool& isPlatformLogin);
  bool viewLoginButtons() const { return *m_view; }
  bool isPlatformLogin() const { return *m_platform; }
  void Clear();

  // --- The step ---
  void showLoginButtons();
  void clickLoginButton();
  void HandleGooglegamesLogin(bool success);
  void clickGuestButton();
  void confirmGuest();
  void confirmLogin();
  void enableLoginButtons(bool enable);
  void enableLoginButtons() { enableLoginButtons(true); }
  void clickSelectLogin();
  void googlePlaySignout();
  // A routine that signs in to Google Play Games again on its first frame;
  // start it on the title's component.
  engine::Routine reAuth();
  void IdTokenCallback(const std::string& idToken);

  // --- Game Center ---
  void GameCenterAuth();
  void GameCenterOnLocalAuthenticateResult(bool success);
  void GameCenterAuthOnSucceeded(const std::string& publicKeyUrl, std::int64_t timestamp,
                                 const std::string& signature, const std::string& salt,
                                 const std::string& playerID, const std::string& alias,
                                 const std::string& bundleID);
  void GameCenterAuthOnFailed(const std::string& reason);
  void HandelGamecenterLogin();

  // The user-data text of the record: {"id":"<id>", "name":"<name>"}, both
  // values JSON-escaped, then URL-escaped. Plain names give the same bytes
  // as placing them between the quotes unchanged.
  static std::string makeUserData(const std::string& id, const std::string& name);

private:
  void setLock(bool locked);
  void show(const engine::ObjectHandle& object, bool on);
  void forgetSignIn();
  void signInPlayGames();
  void generateSignature();

  // Answers of the services arrive later; a step that was replaced (the
  // title gone) must not be reached through them.
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  bool m_ownView { false };
  bool m_ownPlatform { false };
  bool* m_view { &m_ownView };
  bool* m_platform { &m_ownPlatform };
};
