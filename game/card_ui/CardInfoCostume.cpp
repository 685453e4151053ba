// The army card popup's costume section: the card's own look and every
// costume the boutique sells for this character, in the boutique's entries.

#include "card_ui/CardInfoPopup.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shop/Page_Boutique.h"

// False also while the costume table is not set, so the tab stays hidden then.
bool CardInfoPopup::hasCostumes() const {
  return selectCard && costumeShopCardID && costumeShopCardID->get(selectCard->card_id);
}

// Entries are cached by costume shop id, with key 0 for the card's own look. Looking up a new key
// puts an empty handle in the map, which reads as null and leads to a copy of the template;
// without a template the result is null and the next call tries again.
engine::Object* CardInfoPopup::costumeEntry(int key) {
  if (engine::Object* entry = shopSlotDict[key].get()) return entry;
  engine::Object* source = shopSlotItem.get();
  engine::Object* entry = source ? engine::Object::instantiate(*source, shopSlotScroll.get()) : nullptr;
  if (entry) shopSlotDict[key] = entry;
  return entry;
}

void CardInfoPopup::buildCostumeSection() {
  engine::setActive(objCostumeInfo, true);
  for (auto* o : { &objTalentInfo, &objDescInfo, &objEquipInfo }) engine::setActive(*o, false);
  // Cached entries may belong to the card shown before, so all are hidden first and the ones this
  // card needs are switched on again below.
  for (const auto& [key, entry] : shopSlotDict) engine::setActive(entry, false);
  if (!selectCard || selectCard->card_id < 1) return;
  const int cardId = selectCard->card_id;
  const auto card = CardData::get(cardId, true);
  if (engine::Object* own = costumeEntry(0)) {
    own->setActive(true);
    if (auto* slot = own->getComponent<BoutiqueShopSlot>())
      slot->BuildOriginal(CardData::getModel(cardId), card);
  }
  const auto* lines = costumeShopCardID ? costumeShopCardID->get(cardId) : nullptr;
  if (!lines) return;
  for (const int id : *lines) {
    engine::Object* entry = costumeEntry(id);
    if (!entry) continue;
    entry->setActive(true);
    if (auto* slot = entry->getComponent<BoutiqueShopSlot>())
      slot->Build(CostumeData::getCostumeShopModel(id), card);
  }
}
