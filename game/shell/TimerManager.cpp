/*
 * Makes the end of the shop countdown send the shop list request, reaching both through start-up
 * hooks.
 */
#include "shell/TimerManager.h"

#include "shell/RemainTimer.h"
#include "shell/StartupHooks.h"

void TimerManager::init() {
  const StartupHooks& hooks = StartupHooks::get();
  if (!hooks.shopTimer || !hooks.reqShopList) return;
  if (RemainTimer* timer = hooks.shopTimer()) {
    timer->setCompleteCallback(TickGenerator::callback([] {
      // Read again when the countdown ends, so the hook installed then is used.
      if (const auto& request = StartupHooks::get().reqShopList) request();
    }));
  }
}
