#pragma once
// "connect": links this device's guest game account to a platform account.
// The player signs in to the platform, the server is asked whether that
// account already belongs to a game account ("auth/doGetUserLink"), and if
// it does not, and the player agrees, the link is made
// ("auth/doSetUserLink") and the client restarts from the title signed in.
// Argument [0]: 1 Google Play Games, anything else Apple Game Center.
//
// Whatever does not end in a made link (a refusal, an account already
// linked, a server error on either request) undoes the sign-in values, so
// the client stays a guest and the options never show a link that was not
// made.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class Popup;
class SingleStringModel;

class ConnectPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  void onClickConnect();
  void HandleGooglegamesLogin(bool success);
  void GameCenterAuth();
  void GameCenterAuthOnSucceeded(const std::string& publicKeyUrl, std::int64_t timestamp,
                                 const std::string& signature, const std::string& salt,
                                 const std::string& playerID, const std::string& alias,
                                 const std::string& bundleID);
  void GameCenterAuthOnFailed(const std::string& reason);
  // Static: the answers and the question may outlive the popup.
  static void getUserLink(const SingleStringModel& answer);
  static void setUserLink();
  static void completeSetUserLink(const SingleStringModel& answer);
  static void cancelSetUserLink();
  void onClose();
  void lockConnectButton(bool isLock) { lockConnect = isLock; }

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Button> btnConnect;
  engine::ObjectHandle imgGoogle;
  engine::ObjectHandle imgIos;

  int type { 0 };
  bool lockConnect { false };
  std::function<void()> callback;

private:
  void generateSignature();
};
