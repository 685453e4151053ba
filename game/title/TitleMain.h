#pragma once
// The controller of the title scene "scTitle": it takes the player from the
// first screen to the main scene through a fixed chain of steps, each a
// routine that starts one piece of work and waits on processLock until the
// work's completion clears it through unlock:
//
//   agreement -> (touch) -> sign-in -> login-server list -> master data and
//   "auth/Login" -> version list, bundles, troop textures and text table ->
//   "auth/UserData" -> "scMain"
//
// Any part of the client can ask the title to start over by setting
// GameView::isReloadFirstTitle; the waits of the agreement, master-data,
// bundle, text and user-data steps then restart the title, the login-server
// wait repeats only the list. Every failure of a step's work ends in a popup
// whose close sets that flag, so nothing on the title is left hanging; the
// one exception is a client older than the server's (the store page opens).
//
// The sign-in step itself (the sign-in buttons and platform accounts) plugs
// in through hooks.showLoginButtons.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "title/AssetbundlesVersion.h"

class selectServerButton;

class TitleMain : public engine::Component {
public:
  static void registerType();
  // Registers the title's component types and connects the title's login
  // requests to the master-data loader.
  static void install();

  void awake() override;
  void start() override;

  // --- Operations other components call ---
  void unlock() { processLock = false; }
  // Asks the title to start over (the close of the failure popups).
  void reSetFlag();
  void reStart();
  void restartConnectLoginServer();
  void clickButtonStart();
  void showLoading();
  void hideLoading();
  void Clear();
  void SetTextVersion();
  // Starts the sign-in step unless one is running (the agreement step, the
  // sign-in choice and the change-server button may all ask for it).
  void startSignIn();

  // --- Login-server list ---
  engine::Routine RequestLoingInfoInfo();
  void procLoginInfo(const std::string& info);
  void onClickChangeServer();

  // --- Download question ---
  void assetbudleLoadUnlock();
  void showTouch();
  engine::Routine retouchToStart();
  void showLoadingAfterRetouch();
  void LockRetouch() { retouchLock = true; }
  void UnlockRetouch() { retouchLock = false; }

  // --- The steps ---
  engine::Routine checkAgree();
  engine::Routine platformLogin();
  engine::Routine connectLoginServer();
  engine::Routine getDataModelList();
  engine::Routine downloadAssetbundle();
  engine::Routine preLoadCoroutine(std::function<void()> callback);
  engine::Routine getPlayerData();
  engine::Routine loadScene();

  // What later parts of the client fill in; an empty slot does nothing.
  struct Hooks {
    // The sign-in step's start: shows the sign-in buttons or goes on with
    // the stored kind; sets processLock and clears it once signed in.
    // Empty: the sign-in step waits (logged).
    std::function<void(TitleMain& title)> showLoginButtons;
    // Preloads the troop textures once the bundles are loaded.
    std::function<void()> preLoadTroopInfoTexture;
    // Pauses the title minigame before the download question repeats.
    std::function<void()> pauseMiniGame;
    // True once every master-data table of this login is in its store; the
    // title does not leave for the main scene before. Empty: ready.
    std::function<bool()> masterDataReady;
  };
  static Hooks hooks;

  // --- State ---
  bool processLock { false };
  bool lockStart { true };
  bool retouchLock { true };
  bool viewLoginButtons { false };
  bool isPlatformLogin { false };
  std::shared_ptr<AssetbundlesVersion> ab_version;
  std::int64_t totalFileSize { 0 };
  std::string sizeIndex;
  engine::Vec2 sizeVector { 0, 0 };

  // --- Looked up by path when created ---
  engine::Handle<engine::Image> imgBgJp;
  engine::Handle<engine::Image> imgBgWeb;
  engine::ObjectHandle objTouch;
  engine::ObjectHandle objLoading;
  engine::Handle<engine::Text> textVersion;

  // --- Set in the scene ---
  engine::ObjectHandle LoginButtons;
  engine::Handle<engine::Text> txtLoginButton;
  engine::ObjectHandle iconGooglePlay;
  engine::ObjectHandle iconGameCenter;
  engine::ObjectHandle buttonLogin;
  engine::ObjectHandle buttonGuest;
  engine::ObjectHandle buttonStart;
  engine::ObjectHandle selectLoginButton;
  engine::Handle<engine::Text> selectLoginButtonText;
  engine::ObjectHandle ChangeServerButton;
  engine::Handle<engine::Text> txtChangeServerButton;
  engine::Handle<engine::Text> textLoadingMsg;
  engine::ObjectHandle rectImgGauge;
  engine::Handle<engine::CanvasScaler> go_canvas;
  engine::ObjectHandle uifxTitleKo;
  engine::ObjectHandle uifxTitleJp;
  engine::ObjectHandle titleIdleImage;
  engine::ObjectHandle titleMiniGame;
  engine::Handle<::selectServerButton> selectServerButton;

  // The paths of the objects looked up when the title is created.
  static constexpr const char* kImgBgJpPath = "/메인/타이틀/배경/img_bg_jp";
  static constexpr const char* kImgBgWebPath = "/메인/타이틀/배경/img_bg_web";
  static constexpr const char* kTouchPath = "/메인/타이틀/선택";
  static constexpr const char* kLoadingPath = "/메인/타이틀/하단게이지부분";
  static constexpr const char* kTextVersionPath = "/메인/타이틀/텍스트/text_version";
  static constexpr float kGaugeHeight = 31;
  static constexpr float kGaugeStep = 0.8f;
  static constexpr float kGaugeMax = 1122;
  static constexpr float kBundleGaugeWidth = 814;

  // Back to the defaults (tests).
  static void reset();

private:
  std::function<void()> unlocker();
  // `action` on this title, dropped once the chain that made it has ended.
  std::function<void()> guarded(void (TitleMain::*action)());
  // Ends the running chain: its routines stop and its late answers and
  // callbacks are dropped (they carry an older generation).
  void endChain();
  void growGauge();
  void redrawGauge();
  void setLoadingMsg(const std::string& text);
  void bundleFailure(const std::string& title, const std::string& body, const std::string& error);
  std::string sizeText() const;
  void askDownload(std::function<void()> onYes);
  bool restartWanted();
  int m_signInStarts { 0 };
  std::uint32_t m_generation { 0 };
  bool m_bound { false };
};
