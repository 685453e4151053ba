#pragma once
// The head the cash-shop popup tests share: a popup opened by its key and
// waited on until it shows with no request overlay left, closed and waited
// on until it is gone, and the catalogue with extra offers added.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "purchase/IapLogic.h"
#include "shell/GameView.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"

class PurchasePopupTest : public PurchaseLoopbackTest {
protected:
  template <class P>
  P* openPopup(const std::string& key, GameView::Args args) {
    GameView::loadPopupSimple(key, std::move(args));
    frameUntil([&] { return isOpen(key) && overlayCount() <= 0; });
    settle();
    engine::Object* o = popupObject(key);
    return o ? o->getComponent<P>() : nullptr;
  }
  // After the popup's own close handler ran.
  void waitClosed(const std::string& key) {
    frameUntil([&] { return !isOpen(key); });
    settle();
  }
  static bool isOpen(const std::string& key) {
    engine::Object* o = popupObject(key);
    return o && o->activeInHierarchy();
  }
  // The catalogue with `extra` offers added.
  void addOffers(const std::vector<BeanPtr>& extra) {
    BeanList list;
    for (const auto& [seq, iap] : IapLogic::iapDict) list.push_back(iap);
    list.insert(list.end(), extra.begin(), extra.end());
    IapLogic::init(list);
    ASSERT_TRUE(
        frameUntil([] { return engine::Platform::instance().playStore().isInitialized(); }));
  }
};
