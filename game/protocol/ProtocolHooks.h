#pragma once
// Where the request road reaches services that other parts of the client
// own: the page and popup manager (the "Decision" popup, the request
// overlay, the retry popup), scene control, the player store, the event
// list, the purchase popups and the battle. Each owner fills its slots when
// it lands; tests fill them with doubles. An empty slot is skipped (a popup
// that cannot open is logged). The "Base" popup and the built-in texts are
// StartupHooks::showBasePopup and StartupHooks::constLocale.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Response;
class RetryAlet;

struct ProtocolHooks {
  // --- Page and popup manager ---
  // GameView::loadPopupSimple(key, args); used for "pay_new" (args: the
  // int tab).
  std::function<void(const std::string& key, std::vector<std::any> args)> loadPopupSimple;
  // "Decision": title, question, yes-callback (may be empty).
  std::function<void(const std::string& title, const std::string& text,
                     std::function<void()> onYes)>
      showDecisionPopup;
  // GameView::addLoading / removeLoading: the request overlay's count.
  std::function<void()> addLoading;
  std::function<void()> removeLoading;
  // Sets the request overlay's count to 0 and hides it.
  std::function<void()> resetLoading;
  // GameView::registerRetryPopup: the first registration wins.
  std::function<void(RetryAlet& popup)> registerRetryPopup;
  // GameView::showRetryPopup(res).
  std::function<void(std::shared_ptr<Response> res)> showRetryPopup;

  // --- Scene control ---
  // SceneControl::closeCurLoadTitle: back to the title.
  std::function<void()> closeCurLoadTitle;

  // --- Player store, event list ---
  // True once the player store holds a player record.
  std::function<bool()> isPlayerLoaded;
  // EventMain::chkEvent(marker).
  std::function<void(const std::string& marker)> chkEvent;

  // --- Purchases ---
  // IapLogic: the open purchase popup's tab switch (callbackTab) while
  // isPayPopup is set; empty otherwise.
  std::function<std::function<void(int tab)>()> openPayPopupTab;
  // The web shop's purchase page of the webNHN flavour.
  std::function<void()> openWebShop;

  // --- Battle ---
  // The part of goStageBack that depends on the battle inputs and the
  // campaign store, then SceneControl::defenceToMain.
  std::function<void()> goStageBack;

  static ProtocolHooks& get();
  // Empties every slot (tests).
  static void reset();
};
