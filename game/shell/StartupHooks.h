#pragma once
// Where the services that the root object starts, but that other parts of
// the client own, plug in. Each slot is filled by its owner when that part
// is built (the record registry fills gameDataInit, the popup manager fills
// showBasePopup, ...); an empty slot is skipped, except where its comment
// says what stands in for it. Tests fill slots with doubles.
//
// The service initialisers run in this order, between the ones the shell
// owns itself (shown in brackets):
//   commInit, modelLoaderInit, [TickGenerator::init], imageLoaderInit,
//   sceneControlInit, textureLoaderInit, gameViewInit, gameDataInit,
//   [TimerManager::init], soundManagerInit, prefabLoaderInit,
//   [DataDic::init], atlasMgrInit
// then tickerBandSetup.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}
class Game;
class RemainTimer;

struct StartupHooks {
  // --- Service initialisers, in start-up order ---
  std::function<void(Game& host)> commInit;
  std::function<void(Game& host)> modelLoaderInit;
  std::function<void()> imageLoaderInit;
  // Given the loading overlay object ("/캔버스/로딩"; null when missing).
  std::function<void(Game& host, engine::Object* loadingOverlay)> sceneControlInit;
  std::function<void(Game& host)> textureLoaderInit;
  std::function<void()> gameViewInit;
  // Registers every record type.
  std::function<void()> gameDataInit;
  std::function<void(Game& host)> soundManagerInit;
  std::function<void()> prefabLoaderInit;
  std::function<void()> atlasMgrInit;
  // Looks up the ticker band's objects, hides them, attaches the ticker
  // timers and starts the wait for the main scene.
  std::function<void(Game& host)> tickerBandSetup;

  // --- The first run ---
  // Loads the text fonts for the locale and calls onReady. Empty: onReady
  // runs at once, so start-up goes on with the built-in texts.
  std::function<void(const std::string& locale, Game& host, std::function<void()> onReady)>
      localeInit;
  // Hides every popup layer's dim cover.
  std::function<void()> gameViewStart;
  // Loads "scTitle".
  std::function<void()> loadTitle;

  // --- Keys, routed by the root object once a frame ---
  std::function<void()> clickBackBtn;
  std::function<void()> clickEnterBtn;

  // --- Shared popups and texts ---
  // The "Base" message popup; onClose runs when the player confirms it.
  // Empty: the failure is logged and start-up waits.
  std::function<void(const std::string& title, const std::string& text,
                     std::function<void()> onClose)>
      showBasePopup;
  // A built-in text by key. Empty: the key itself.
  std::function<std::string(std::string_view key)> constLocale;

  // --- Platform services ---
  std::function<void(bool registerPush, bool changed, bool showLoading)> registerPushWithLoading;

  // --- Countdowns wired by TimerManager::init ---
  std::function<RemainTimer*()> shopTimer;
  std::function<void()> reqShopList;

  // --- For the exception report ---
  // The address of the request in flight; empty between requests.
  std::function<std::string()> requestInFlightUri;

  static StartupHooks& get();
  // Empties every slot (tests).
  static void reset();

  std::string builtInText(std::string_view key) const {
    return constLocale ? constLocale(key) : std::string(key);
  }
};
