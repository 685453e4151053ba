/*
 * Counts and logs each quit request, then calls the runner's handler if one is set.
 */
#include "engine/platform/AppControl.h"

#include "engine/core/Console.h"

namespace engine {

void LocalAppControl::quit() {
  ++m_quitRequests;
  Console::info("[app] quit requested");
  if (onQuitRequested) onQuitRequested();
}

}  // namespace engine
