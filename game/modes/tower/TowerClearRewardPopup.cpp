/*
 * Fills in the reward amounts of a tower clear from the popup's arguments and, on closing, asks
 * the server to set the tower back. The close action and Enter both end in onClose, which sends
 * the request, runs the caller's action and closes the popup, in that order. The notice that
 * follows waits for the server's answer.
 */
#include "modes/tower/TowerClearRewardPopup.h"

#include <any>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerLogic.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void TowerClearRewardPopup::registerType() {
  engine::ComponentRegistry::add<TowerClearRewardPopup>("TowerClearRewardPopup")
      .field("txtRewardCounts", &TowerClearRewardPopup::txtRewardCounts);
  engine::UiActions::add<TowerClearRewardPopup>("onClose", &TowerClearRewardPopup::onClose);
  engine::UiActions::add<TowerClearRewardPopup>("onClickEnter",
                                                &TowerClearRewardPopup::onClickEnter);
}

void TowerClearRewardPopup::onEnable() {
  // Done once: basePopup stays set, so later enables do not install the Enter action again.
  if (!basePopup) {
    basePopup = object()->getComponent<Popup>();
    engine::Handle<TowerClearRewardPopup> self(this);
    if (Popup* p = basePopup.get())
      p->callbackEnter = [self] {
        if (TowerClearRewardPopup* popup = self.get()) popup->onClickEnter();
      };
  }
  const Popup* popup = basePopup.get();
  // One branch is nullopt, so the result is a temporary copy; binding it to the reference keeps it
  // alive to the end of the method.
  const auto& args = popup && popup->getData() ? popup->getData()->data : std::nullopt;
  RewardList list;
  if (args && !args->empty())
    if (const auto* given = std::any_cast<RewardList>(&(*args)[0])) list = *given;
  callback = GameView::argAction(args, 1);
  Build(list);
}

void TowerClearRewardPopup::Build(const RewardList& list) {
  BuildList(list);
  TextureLoader::loadComplete();
}

void TowerClearRewardPopup::BuildList(const RewardList& list) {
  for (std::size_t i = 0; i < list.size() && i < 3 && i < txtRewardCounts.size(); ++i)
    if (list[i]) engine::setText(txtRewardCounts[i], "x " + std::to_string(list[i]->amount));
}

void TowerClearRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  onEnd();
  // The action is kept only until the popup closes.
  GameView::Action then = std::move(callback);
  callback = nullptr;
  if (then) then();
  if (Popup* p = basePopup.get()) p->closePopup();
}

void TowerClearRewardPopup::onClickEnter() {
  onClose();
}

void TowerClearRewardPopup::onEnd() {
  // completeOnEnd is static and needs no popup object, which may be closed by the time the answer
  // comes.
  TowerLogic::doTowerInitAtClear(&TowerClearRewardPopup::completeOnEnd);
}

void TowerClearRewardPopup::completeOnEnd() {
  GameView::loadBasePopupSimple("축하합니다", "시련의 탑을 클리어\n 입구로 돌아갑니다.", {});
}
