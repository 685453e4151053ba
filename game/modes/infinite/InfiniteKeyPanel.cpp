/*
 * Shows a player's infinite keys as held over maximum, such as "3/5", and keeps the refill widgets
 * switched off whenever it is built or cleared.
 */
#include "modes/infinite/InfiniteKeyPanel.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"

void InfiniteKeyPanel::registerType() {
  using P = InfiniteKeyPanel;
  engine::ComponentRegistry::add<P>("InfiniteKeyPanel")
      .child("imgBgRemain", &P::imgBgRemain, "imgBgRemain")
      .child("textInfKeyRemain", &P::textInfKeyRemain, "textInfKeyRemain")
      .child("textInfKey", &P::textInfKey, "textInfKey")
      .child("imgBg", &P::imgBg, "imgBg");
}

void InfiniteKeyPanel::Build(std::shared_ptr<Player> shown) {
  player = std::move(shown);
  // Runs before the null check, so the refill widgets are hidden even without a player; textInfKey
  // then keeps its last text.
  Clear();
  if (!player) return;
  engine::setText(textInfKey,
                  std::to_string(player->infinite_key) + "/" + std::to_string(player->max_inf_key));
}

void InfiniteKeyPanel::Clear() {
  engine::setActive(imgBgRemain, false);
  engine::setActive(textInfKeyRemain, false);
}
