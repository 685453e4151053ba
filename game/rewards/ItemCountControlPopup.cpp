/*
 * Keeps a chosen count on display and passes button presses on to whoever subscribed to the static
 * callbacks. A plus or minus press changes nothing by itself: the handler answers by calling
 * setItemCount, addItemCount or subItemCount, which update the text, and setButtonInfo to lock or
 * unlock buttons. Yes sends out the count and no sends nothing, and both then close the Popup on
 * the same object.
 */
#include "rewards/ItemCountControlPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

engine::CallbackList<int> ItemCountControlPopup::onYesCallback;
engine::CallbackList<> ItemCountControlPopup::onNoCallback;
engine::CallbackList<int> ItemCountControlPopup::onPlusCallback;
engine::CallbackList<int> ItemCountControlPopup::onMinusCallback;

void ItemCountControlPopup::registerType() {
  engine::ComponentRegistry::add<ItemCountControlPopup>("ItemCountControlPopup")
      .field("imageItem", &ItemCountControlPopup::imageItem)
      .field("go_ui_count", &ItemCountControlPopup::go_ui_count)
      .field("txt_cnt_buy", &ItemCountControlPopup::txt_cnt_buy)
      .field("txt_cnt_remain", &ItemCountControlPopup::txt_cnt_remain)
      .field("text_desc", &ItemCountControlPopup::text_desc)
      .field("buttonInfoButton", &ItemCountControlPopup::buttonInfoButton)
      .field("buttonInfoCover", &ItemCountControlPopup::buttonInfoCover)
      .field("buttonInfoType", &ItemCountControlPopup::buttonInfoType);
  engine::UiActions::add<ItemCountControlPopup>("onYes", &ItemCountControlPopup::onYes);
  engine::UiActions::add<ItemCountControlPopup>("onNo", &ItemCountControlPopup::onNo);
  engine::UiActions::add<ItemCountControlPopup>("onClickPlus", &ItemCountControlPopup::onClickPlus);
  engine::UiActions::add<ItemCountControlPopup>("onClickMinus",
                                                &ItemCountControlPopup::onClickMinus);
}

void ItemCountControlPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  // The three scene lists are joined by index up to the shortest: 4 buttons, 4 covers and 3 types
  // give 3 entries. A type number must match a ButtonType value, such as 2 for minus.
  const std::size_t n =
      std::min({ buttonInfoButton.size(), buttonInfoCover.size(), buttonInfoType.size() });
  for (std::size_t i = 0; i < n; ++i)
    buttonInfoList.push_back(
        { buttonInfoButton[i], buttonInfoCover[i], static_cast<ButtonType>(buttonInfoType[i]) });
}

// Only switches the count row on. With isItemCount false the row stays as it was, so a popup
// reused without a count needs clear first. txt_cnt_remain is not enabled here; a derived popup
// that wants it must do so.
void ItemCountControlPopup::build(const std::any& data, bool isItemCount) {
  if (data.has_value())
    if (ImageItem* image = imageItem.get()) image->buildItem(data);
  if (isItemCount) {
    engine::setActive(go_ui_count, true);
    engine::setEnabled(txt_cnt_buy, true);
    engine::setEnabled(text_desc, true);
  }
  TextureLoader::loadComplete();
}

void ItemCountControlPopup::clear() {
  // Rewrites the text from itemCount but does not reset the number; a new start value comes from
  // setItemCount.
  showCount();
  engine::setActive(go_ui_count, false);
  engine::setEnabled(txt_cnt_buy, false);
  engine::setEnabled(txt_cnt_remain, false);
  engine::setEnabled(text_desc, false);
}

void ItemCountControlPopup::setItemCount(int count) {
  itemCount = count;
  showCount();
}

// No limits are applied here or in subItemCount; the caller keeps the count in range before it
// calls.
void ItemCountControlPopup::addItemCount(int count) {
  itemCount += count;
  showCount();
}

void ItemCountControlPopup::subItemCount(int count) {
  itemCount -= count;
  showCount();
}

void ItemCountControlPopup::setButtonInfo(ButtonType type, bool isEnable) {
  for (const ItemCountButtonInfo& info : buttonInfoList) {
    if (info.typeId != type) continue;
    if (engine::Button* b = info.button.get()) b->setInteractable(isEnable);
    // The cover is the reverse of the button: it is enabled exactly while the button cannot be
    // pressed.
    engine::setEnabled(info.cover, !isEnable);
    return;
  }
}

void ItemCountControlPopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Reported before closing, because derived popups drop their handlers when hidden and would
  // otherwise risk missing the answer. onNo keeps the same order.
  onYesCallback(itemCount);
  close();
}

void ItemCountControlPopup::onNo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  onNoCallback();
  close();
}

void ItemCountControlPopup::onClickPlus(int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Passes on the button's own argument, not the count.
  onPlusCallback(index);
}

void ItemCountControlPopup::onClickMinus(int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  onMinusCallback(index);
}

void ItemCountControlPopup::showCount() {
  engine::setText(txt_cnt_buy, std::to_string(itemCount));
}

void ItemCountControlPopup::close() {
  if (Popup* p = basePopup.get()) p->closePopup();
}
