/*
 * Lists the equipment materials with the amounts the player owns. The popup makes one copy of the
 * template slot per material when it is enabled and destroys the copies when it is disabled; each
 * slot fills itself from its material row. Amounts are read while the list is built, so a change
 * made while the popup is open shows only at the next opening.
 */
#include "modes/infinite/ItemInfoInfinitePopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipPlayerRecords.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void ItemInfoInfinitePopup::registerType() {
  using P = ItemInfoInfinitePopup;
  engine::ComponentRegistry::add<P>("ItemInfoInfinitePopup")
      .field("content", &P::content)
      .field("contentSlot", &P::contentSlot);
  engine::UiActions::add<P>("onClose", &P::onClose);
}

// Adds to contentSlotList without emptying it first, so it relies on onDisable having run since
// the last showing; otherwise the materials would be listed twice.
void ItemInfoInfinitePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  engine::Object* source = contentSlot.get();
  engine::Object* column = content.get();
  if (source && column) {
    for (const auto& row : EquipData::getEquipMaterialModelList()) {
      engine::Object* copy = engine::Object::instantiate(*source, column);
      if (!copy) break;
      copy->setActive(true);
      if (auto* slot = copy->getComponent<ItemInfoInfiniteSlot>()) slot->Build(row, true);
      contentSlotList.emplace_back(copy);
    }
    engine::LayoutPass::forceRebuild(*column);
  }
  // The template itself must not appear as a row. Since it stays off, each copy is switched on
  // explicitly above.
  engine::setActive(contentSlot, false);
  TextureLoader::loadComplete();
}

// The list holds only copies, so the template survives for the next showing.
void ItemInfoInfinitePopup::onDisable() {
  for (const auto& row : contentSlotList)
    if (engine::Object* o = row.get()) {
      // Gone at the end of the frame; out of the list's layout at once.
      o->setActive(false);
      o->setParent(object(), false);
      engine::destroy(o);
    }
  contentSlotList.clear();
}

void ItemInfoInfinitePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void ItemInfoInfiniteSlot::registerType() {
  using S = ItemInfoInfiniteSlot;
  engine::ComponentRegistry::add<S>("ItemInfoInfiniteSlot")
      .child("itemBG", &S::itemBG, "itemBG")
      .child("itemImg", &S::itemImg, "itemImg")
      .child("itemName", &S::itemName, "itemName")
      .child("itemAmount", &S::itemAmount, "itemAmount");
}

// Fills a slot or, for a null material, blanks it. The background follows bgon in both cases.
void ItemInfoInfiniteSlot::Build(const std::shared_ptr<EquipMaterialModel>& model, bool bgon) {
  engine::setEnabled(itemBG, bgon);
  if (!model) {
    engine::setActive(itemImg, false);
    engine::setText(itemName, std::string());
    engine::setText(itemAmount, std::string());
    return;
  }
  if (engine::RawImage* picture = itemImg.get()) {
    // Undoes the hiding done for a null material, so a slot can be built again with a real one.
    picture->object()->setActive(true);
    // Raised once per picture actually requested; a slot without a picture child leaves the count
    // alone.
    TextureLoader::reqCount += 1;
    TextureLoader::request("COMMON", model->image, ImageLoader::procImgMain, LoadTarget(picture),
                           "png");
  }
  engine::setText(itemName, model->GetName());
  // Null when the player has no record of this material, which shows as "x0".
  const auto owned = EquipData::getPlayerEquipMaterial(model->id);
  // Without the server's cap nothing is capped, as for the other read-outs.
  const int amount =
      owned ? purchaseui::capped(owned->count, Value::getValueInt("MaxMaterialAmount")) : 0;
  engine::setText(itemAmount, "x" + Number::commaInt(amount));
}
