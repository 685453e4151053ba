#pragma once
// The root object of the client, a component of the first scene
// ("scLoading"), which stays loaded for the whole run. When created it
// checks the platform services, installs the exception hooks outside the
// live server mode, fixes the screen resolution and starts every shared
// service in a fixed order; on its first run it fetches the asset info,
// prepares the texts and opens the title; every frame it routes the back
// and Enter keys. It also holds the run-wide flags many screens read.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/platform/DependencyCheck.h"
#include "engine/platform/PlatformTask.h"
#include "shell/RemainTimer.h"

namespace engine {
class Camera;
class CanvasScaler;
class Text;
}  // namespace engine

class Game : public engine::Component {
public:
  // Screens read keyPush after the root has routed the keys of the frame.
  static constexpr int kExecutionOrder = -10000;
  static void registerType();

  void awake() override;
  void start() override;
  void update() override;

  // --- Set in the scene ---
  engine::Handle<engine::CanvasScaler> go_canvas;
  std::vector<engine::AssetRef<engine::Sprite>> loadingSprite;
  engine::Handle<engine::Text> logMemText;

  // --- Set by code ---
  // True while a start-up step waits for its answer.
  bool processLock { false };
  engine::ObjectHandle consoleGO;
  engine::Handle<engine::Text> consoleText;

  // --- Run-wide state ---
  static engine::Handle<Game> instance;
  // Base address of the asset bundles: the first line of the asset info.
  static std::string AssetBundlePath;
  static engine::Handle<engine::Camera> lodingCamera;
  // The screen is wider than the reference canvas: scene canvases match
  // height (1) instead of width (0).
  static bool matchScreenHeight;
  // The back or Enter key of this frame has not been consumed yet.
  static bool keyPush;
  static bool clear_tutorial;
  static bool first_login;
  static bool stageDistrict;
  static bool webMBGA;
  static bool webNHN;
  static bool webR18;
  static bool open_naver;
  static RemainTimer getTickerTimer;
  static RemainTimer repeatTickerTimer;
  // The platform services' app, once the dependency check found them
  // available. Written by the check's handler, which may run on a worker.
  static std::atomic<engine::DependencyCheck*> firebaseApp;
  static float maxMemory;

  // --- Operations for other screens ---
  static void openCamera();
  static void closeCamera();
  // A random index into loadingSprite (0 when there are none).
  static int GetLoadingIndex();
  // Null when the index is out of range.
  static const engine::Sprite* GetLoadingSprite(int index);
  // Reports a finished platform task to the debug log; true when completed.
  template <class T>
  static bool LogTaskCompletion(const engine::PlatformTask<T>& task, std::string_view operation);

  // --- Focus and pause (GameFocus.cpp) ---
  // Leaving schedules the reminders (and pauses a battle in play);
  // returning cancels them and reloads the timed player state.
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;
  // Schedules the stamina-full and expedition-complete reminders; also run
  // when the application closes.
  static void setLocalPushes();
  // The app lost focus and has not regained it.
  bool chkFocusOut { false };
  // The app was paused and has not resumed.
  bool bPaused { false };

  // --- Bound to controls in the scene ---
  void closeConsole();
  void btnAssetUnload();
  // Newest first; emptied once it holds more than 5000 characters.
  void console(std::string_view msg);

  // --- Start-up steps ---
  engine::Routine LoadProcess();
  engine::Routine RequestAssetInfo();
  // Takes the asset-info answer; false (and logged) when its first line is
  // not an http or https address.
  bool initAssetDict(std::string_view text);
  void reTryConnect();
  void unlock() { processLock = false; }

  // The resolution the reference canvas gives a screen of w by h.
  struct ScreenFit {
    int width { 0 };
    int height { 0 };
    bool matchHeight { false };
  };
  static ScreenFit fitScreen(int screenWidth, int screenHeight, int canvasWidth, int canvasHeight);

  // The handler of the platform services' dependency check.
  static void onDependenciesChecked(const engine::PlatformTask<engine::DependencyStatus>& task,
                                    const std::string& serverMode);
  // The exception hooks installed outside the live server mode.
  static void onEngineException(const std::string& condition);
  [[noreturn]] static void onProcessTerminate();
  static bool exceptionHooksInstalled();

  // Back to the defaults, hooks removed (tests).
  static void reset();

private:
  void fixScreen();
  void initServices();
  void showRetryPopup();
  static void installExceptionHooks();

  static std::thread::id s_mainThread;
};

template <class T>
bool Game::LogTaskCompletion(const engine::PlatformTask<T>& task, std::string_view operation) {
  const std::string op(operation);
  switch (task.state()) {
    case engine::TaskState::Cancelled:
      engine::Console::debug(op + " canceled.");
      return false;
    case engine::TaskState::Faulted:
      engine::Console::debug(op + " encounted an error.");
      for (const auto& error : task.errors()) {
        const std::string prefix = error.errorCode.empty() ? "" : "Error." + error.errorCode + ": ";
        engine::Console::debug(prefix + error.message);
      }
      return false;
    case engine::TaskState::Completed:
      engine::Console::debug(op + " completed");
      return true;
    default:
      return false;
  }
}
