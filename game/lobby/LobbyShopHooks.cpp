/*
 * Keeps the one shared set of slots, built on first use.
 */
#include "lobby/LobbyShopHooks.h"

LobbyShopHooks& LobbyShopHooks::get() {
  static LobbyShopHooks hooks;
  return hooks;
}
