/*
 * Shows one gift with its owned and required counts, and opens its item popup on a tap. Build and
 * Clear switch the slot between filled and empty, and giftModel records which of the two it is.
 * Page_Relation::openPopup is a static flag shared with the page, raised when the popup opens.
 */
#include "growth/relation/GiftSlot.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/Gift.h"
#include "growth/relation/Page_Relation.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

void GiftSlot::registerType() {
  engine::ComponentRegistry::add<GiftSlot>("GiftSlot")
      .child("imgGift", &GiftSlot::imgGift, "imgGift")
      .child("imgComplete", &GiftSlot::imgComplete, "imgComplete")
      .child("textCount", &GiftSlot::textCount, "textCount");
  engine::UiActions::add<GiftSlot>("onClickThis", &GiftSlot::onClickThis);
  engine::UiActions::add<GiftSlot>("onClickBuy", &GiftSlot::onClickBuy);
}

void GiftSlot::Build(std::shared_ptr<GiftModel> model, std::int32_t reqCount,
                     const std::shared_ptr<Gift>& gift) {
  if (!model) {
    Clear();
    return;
  }
  giftModel = std::move(model);
  engine::setActive(imgComplete, false);
  // Clear may have hidden both, so a refilled slot has to show them again.
  engine::setActive(textCount, true);
  engine::setActive(imgGift, true);
  ItemPicture::show(imgGift.get(), "Gift", giftModel->image, "png");
  const std::string need = std::to_string(reqCount);
  std::string count;
  // With 5 required, 3 owned gives a white "3/5" and 5 owned a green "5/5"; extra gifts are not
  // capped, so 7 reads "7/5".
  if (gift)
    count = std::string(gift->count < reqCount ? "<color=#ffffff>" : "<color=#baff36>") +
            std::to_string(gift->count) + "/" + need + "</color>";
  else
    count = "<color=#ffffff>0/" + need + "</color>";
  engine::setText(textCount, count);
}

void GiftSlot::Clear() {
  engine::setActive(imgGift, false);
  engine::setActive(imgComplete, false);
  engine::setActive(textCount, false);
  // An empty slot ignores taps because onClickThis returns on a null model.
  giftModel.reset();
}

void GiftSlot::onClickThis() {
  if (!giftModel) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("item_info",
                            GameView::Args { std::any(RewardItem("Gift", giftModel->id, 1)) });
  Page_Relation::openPopup = true;
}

void GiftSlot::onClickBuy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
