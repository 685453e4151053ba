/*
 * Fills a panel with the player's count and icon for one reward type and answers its button. Both
 * come through hooks that may be empty, so Build tests each one before calling it. The item is
 * fixed by the first Build, and the same item goes to both hooks.
 */
#include "shell/TopPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

TopPanel::Hooks TopPanel::hooks;

void TopPanel::registerType() {
  engine::ComponentRegistry::add<TopPanel>("TopPanel")
      .child("textAmount", &TopPanel::textAmount, "textAmount")
      .child("panelImage", &TopPanel::panelImage, "panelImage")
      .child("panelButton", &TopPanel::panelButton, "panelButton");
  engine::UiActions::add<TopPanel>("ClickButton", &TopPanel::ClickButton);
}

void TopPanel::Build(const std::string& rewardType, bool activeButton) {
  // The first type stays the panel's: later builds only refresh its count.
  if (!curItem) curItem = Item { rewardType, 0, 0 };
  const int count = hooks.GetPlayerItemCount ? hooks.GetPlayerItemCount(*curItem) : 0;
  if (engine::Text* t = textAmount.get()) t->setText(Number::commaInt(count));
  if (hooks.setRewardImageNew) hooks.setRewardImageNew(panelImage.get(), *curItem);
  if (engine::Object* b = panelButton.get()) b->setActive(activeButton);
}

void TopPanel::ClickButton() {
  engine::Object* button = panelButton.get();
  // A press counts only while the button's own active flag is set, the flag Build writes.
  if (!button || !button->activeSelf()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto player = PlayerData::get();
  // With a tutorial value below 1 the press also shows a notice; without a player record it only
  // makes the sound.
  if (player && player->tutorial < 1)
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT").value_or(""));
}
