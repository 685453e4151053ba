/*
 * Drives the lobby page from enable to leaving. Enabling fills the read-outs and subscribes
 * updateTop to player changes, and disabling takes that subscription away. The floor popup is
 * reached through StartDeploy or onClickDungeon, and both read the start values held statically by
 * EnterInfinitePopup, which onClickBack resets.
 */
#include "modes/infinite/InfiPage.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/infinite/EnterInfinitePopup.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerTutorialType.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "story/PlayerTutorialData.h"
#include "title/TextureLoader.h"

void InfiPage::registerType() {
  engine::ComponentRegistry::add<InfiPage>("InfiPage")
      .child("panelSilver", &InfiPage::panelSilver, "top/silverPanel")
      .child("panelCash", &InfiPage::panelCash, "top/cashPanel")
      .child("infiniteKeyPanel", &InfiPage::infiniteKeyPanel, "top/infiniteKeyPanel")
      .child("tuto_arrow", &InfiPage::tuto_arrow, "tuto_arrow")
      .child("go_tutorial_layer", &InfiPage::go_tutorial_layer, "go_tutorial_layer");
  engine::UiActions::add<InfiPage>("onClickBack", &InfiPage::onClickBack);
  engine::UiActions::add<InfiPage>("onClickMaterial", &InfiPage::onClickMaterial);
  engine::UiActions::add<InfiPage>("onClickDungeon", &InfiPage::onClickDungeon);
}

void InfiPage::onEnable() {
  engine::setActive(go_tutorial_layer, false);
  // Fills the read-outs at once, since the subscription below only brings later changes.
  updateTop();
  TextureLoader::loadComplete();
  // The flag keeps a single subscription, so one player change does not run updateTop twice.
  if (!m_subscribed) {
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &InfiPage::updateTop));
    m_subscribed = true;
  }
}

void InfiPage::onDisable() {
  if (!m_subscribed) return;
  // The delegate is built from the same object and method as in onEnable, so that it matches the
  // one added there.
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &InfiPage::updateTop));
  m_subscribed = false;
}

void InfiPage::StartDeploy() {
  const int type = EnterInfinitePopup::startType;
  const int seq = EnterInfinitePopup::startSeq;
  // With type 1 and seq 12 the popup opens on floor 12; after onClickBack both are 0 and nothing
  // opens.
  if (type >= 1 && seq >= 1) GameView::loadPopup("enterinfinite", GameView::Args { type, seq });
}

void InfiPage::updateTop() {
  if (const auto player = PlayerData::get()) {
    if (SilverPanel* silver = panelSilver.get()) silver->Build(player->silver, true);
    if (CashPanel* cash = panelCash.get()) cash->Build(player->cash, true);
    if (InfiniteKeyPanel* keys = infiniteKeyPanel.get()) keys->Build(player);
  }
  // Stays outside the player check: without a player the read-outs keep their content, but the
  // arrow is still refreshed.
  BuildTutorial();
}

void InfiPage::BuildTutorial() {
  engine::setActive(tuto_arrow, PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::infinite));
}

void InfiPage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  SceneControl::InfiniteSceneEnterPage = false;
  // Zeroing both values makes the next StartDeploy do nothing, so a fresh visit begins on the
  // plain lobby.
  EnterInfinitePopup::startType = 0;
  EnterInfinitePopup::startSeq = 0;
  SceneControl::unLoadInfinite();
}

void InfiPage::onClickMaterial() {
  GameView::loadPopup("iteminfinite", std::nullopt);
}

void InfiPage::onClickDungeon(int type) {
  // The level-up dungeon waits until the infinite tutorial is done.
  if (type != 1 && PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::infinite)) {
    GameView::loadNotice(L::get("ID_COMMON_TUTORIAL_MSG_ERROR_CONST").value_or(std::string()));
    return;
  }
  // A start floor of 0 becomes 1, while 7 stays 7.
  GameView::loadPopup("enterinfinite",
                      GameView::Args { type, std::max(EnterInfinitePopup::startSeq, 1) });
}
