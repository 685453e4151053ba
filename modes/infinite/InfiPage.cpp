/*
 * Keeps the key counter current by listening to PlayerData from enable to disable, and reopens the
 * entry popup from the values kept in EnterInfinitePopup.
 */
#include "modes/infinite/InfiPage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "modes/infinite/EnterInfinitePopup.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"

void InfiPage::registerType() {
  engine::ComponentRegistry::add<InfiPage>("InfiPage")
      .child("infiniteKeyPanel", &InfiPage::infiniteKeyPanel, "top/infiniteKeyPanel");
}

void InfiPage::onEnable() {
  // Redrawn on every enable, because player changes made while the page was disabled did not reach
  // it.
  updateKeys();
  if (!m_subscribed) {
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &InfiPage::updateKeys));
    m_subscribed = true;
  }
}

void InfiPage::onDisable() {
  if (!m_subscribed) return;
  // The delegate is built anew here, so removal relies on the same object and method matching the
  // one added. The flag keeps adds and removes paired.
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &InfiPage::updateKeys));
  m_subscribed = false;
}

void InfiPage::StartDeploy() {
  const int type = EnterInfinitePopup::startType;
  const int seq = EnterInfinitePopup::startSeq;
  // Both values start at 0, which opens nothing; type 2 with seq 5 reopens floor 5 of the level-up
  // dungeon.
  if (type >= 1 && seq >= 1) GameView::loadPopup("enterinfinite", GameView::Args { type, seq });
}

void InfiPage::updateKeys() {
  if (InfiniteKeyPanel* panel = infiniteKeyPanel.get()) panel->Build(PlayerData::get());
}
