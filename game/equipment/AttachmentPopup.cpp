/*
 * Builds the list of pieces a card can wear and the side-by-side comparison, then sends the
 * player's choice to EquipLogic. A popup reads its arguments by position when enabled, fills cells
 * or columns, and reports that loading is complete. A tap in a cell wears, takes off or opens the
 * comparison, depending on the mode. The list popup stays subscribed to equipment answers while
 * enabled and closes itself on one.
 */
#include "equipment/AttachmentPopup.h"

#include <algorithm>
#include <any>

#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// The result points into the popup's own data, so it must not be kept beyond the call; it is null
// when the popup, its data or its argument list is missing.
const GameView::Args* argsOf(const engine::Handle<Popup>& popup) {
  const Popup* p = popup.get();
  return p && p->getData() && p->getData()->data ? &*p->getData()->data : nullptr;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, and the type
// must match exactly: a long stored where int is asked for yields the fallback.
template <class T>
T arg(const GameView::Args* args, std::size_t i, T fallback = {}) {
  if (!args || i >= args->size()) return fallback;
  if (const T* v = std::any_cast<T>(&(*args)[i])) return *v;
  return fallback;
}

// Accepts both forms a caller may store, since a string literal put into std::any arrives as const
// char*, not std::string. A null pointer or another type gives an empty text.
std::string argText(const GameView::Args* args, std::size_t i) {
  if (!args || i >= args->size()) return {};
  if (const auto* s = std::any_cast<std::string>(&(*args)[i])) return *s;
  if (const auto* c = std::any_cast<const char*>(&(*args)[i])) return *c ? *c : "";
  return {};
}

// Maps the slot word to the card's equipment id; an unknown word gives 0.
int wornIdOf(const Card& card, const std::string& slotType) {
  if (slotType == "weapon") return card.equip1;
  if (slotType == "armor") return card.equip2;
  if (slotType == "other") return card.equip3;
  return 0;
}

// A piece without a model is shown with effect type 0 rather than skipped.
std::string statLine(const Equip& e) {
  auto m = e.model();
  return EquipLines::statName(m ? m->effect_type : 0) + " +" + EquipLines::formatN1(e.add_value);
}

}  // namespace

// --- The attach cell ---

void AttachmentEquipSlot::registerType() {
  using S = AttachmentEquipSlot;
  engine::ComponentRegistry::add<S>("AttachmentEquipSlot")
      .child("slotNewParent", &S::slotNewParent, "slotNewParent")
      .child("equipDataName", &S::equipDataName, "equipDataName")
      .child("equipBaseStatText", &S::equipBaseStatText, "equipBaseStatText")
      .child("equipTrait1NameText", &S::equipTrait1NameText, "trait1/equipTrait1NameText")
      .child("equipTrait2NameText", &S::equipTrait2NameText, "trait2/equipTrait2NameText")
      .child("equipTrait1Cover", &S::equipTrait1Cover, "trait1/equipTrait1Cover")
      .child("equipTrait2Cover", &S::equipTrait2Cover, "trait2/equipTrait2Cover")
      .child("trait1Condition", &S::trait1Condition, "trait1/trait1Condition")
      .child("trait2Condition", &S::trait2Condition, "trait2/trait2Condition")
      .child("Equiped", &S::Equiped, "Equiped");
  engine::UiActions::add<S>("onClick", &S::onClick);
  engine::UiActions::add<S>("onClickTraitInfo", &S::onClickTraitInfo);
}

// The cell connects its own button; a cell without a Button component just gets no listener here.
void AttachmentEquipSlot::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

// Stores the piece, the mode and the card for later taps. The assignments come before the null
// check, so a cell built with no piece drops its old one and onClick then does nothing.
void AttachmentEquipSlot::Build(std::shared_ptr<Equip> equip, int mode, int cardId,
                                const std::string& type) {
  curEquip = std::move(equip);
  attachType = mode;
  cardID = cardId;
  slotType = type;
  if (!curEquip) return;
  // The icon is made once and reused on later builds; without a dedicated parent it hangs on the
  // cell itself.
  if (!slotNew)
    slotNew = equipSlotNew::create(slotNewParent.get() ? slotNewParent.get() : object());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(curEquip, 0);
  auto m = curEquip->model();
  engine::setText(equipDataName, m ? m->GetName() : std::string());
  engine::setText(equipBaseStatText, statLine(*curEquip));
  EquipLines::buildTraits(*curEquip, curEquip->enhance,
                          { equipTrait1NameText, equipTrait1Cover, trait1Condition },
                          { equipTrait2NameText, equipTrait2Cover, trait2Condition });
  // Marks only the piece worn by the card this popup was opened for, not one worn by another card.
  engine::setActive(Equiped, curEquip->card_id == cardID);
}

void AttachmentEquipSlot::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curEquip) return;
  // Mode 1 wears the piece at once. Mode 2 takes it off if this card wears it, and otherwise opens
  // the comparison, so the order of the two mode 2 branches matters.
  if (attachType == 1) {
    EquipLogic::doEquip(cardID, curEquip->id);
  } else if (attachType == 2 && curEquip->card_id == cardID) {
    EquipLogic::doRelease(cardID, curEquip->id);
  } else if (attachType == 2) {
    auto card = CardData::get(cardID, true);
    // The worn piece is found through the card's slot id; with no card it is null, and the
    // comparison is opened all the same.
    auto worn = card ? EquipData::getEquip(wornIdOf(*card, slotType)) : nullptr;
    // CompareEquipPopup::onEnable reads these by position and exact type: candidate, worn piece,
    // card id.
    GameView::loadPopupSimple("compareequip", GameView::Args { curEquip, worn, cardID });
  }
}

void AttachmentEquipSlot::onClickTraitInfo(int index) {
  EquipLines::openTraitInfo(curEquip.get(), index);
}

// --- The attach popup ---

void AttachmentPopup::registerType() {
  using P = AttachmentPopup;
  engine::ComponentRegistry::add<P>("AttachmentPopup")
      .child("popupTitle", &P::popupTitle, "popupTitle")
      .child("listEquip", &P::listEquip, "scroll/listEquip")
      .field("EquipSlot", &P::EquipSlot)
      .child("go_img_empty", &P::go_img_empty, "go_img_empty")
      .child("txt_cnt_equip", &P::txt_cnt_equip, "txt_cnt_equip")
      .child("txtTargetEquipCount", &P::txtTargetEquipCount, "txtTargetEquipCount");
  engine::UiActions::add<P>("onClose", &P::onClose);
}

// Runs from the EquipLogic callback list; the handle is checked because the popup may be gone by
// then.
void AttachmentPopup::closeOnAnswer() {
  if (Popup* p = basePopup.get()) p->closePopup();
}

// Subscribes, reads the four arguments, then sorts the pieces and rebuilds all cells. This is done
// at each enabling, so nothing is carried over from an earlier opening.
void AttachmentPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The callback captures this, so onDisable has to remove it through m_closer.
  m_closer = EquipLogic::callbackEquipPopupSe.add([this] { closeOnAnswer(); });
  const GameView::Args* args = argsOf(basePopup);
  const std::string slotType = argText(args, 0);
  const std::string armyType = argText(args, 1);
  const int mode = arg<int>(args, 2);
  const int cardId = arg<int>(args, 3);

  // Any mode other than 1 or 2 leaves the title empty.
  const char* title = mode == 1   ? "ID_PAGE_ATTACHMENT_MSG_TITLE_EQUIP"
                      : mode == 2 ? "ID_PAGE_ATTACHMENT_MSG_TITLE_SWITCH"
                                  : nullptr;
  engine::setText(popupTitle, title ? L::get(title).value_or("") : std::string());

  auto list = EquipData::getEquipList(slotType, armyType, cardId);
  // Worn pieces come first, whoever wears them, then higher rarity, then higher enhancement; full
  // ties keep the order of the store's list.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    const bool wa = a->card_id > 0, wb = b->card_id > 0;
    if (wa != wb) return wa;
    auto ma = a->model(), mb = b->model();
    // Only the last digit of rarity counts, so 13 ranks as 3, below 5. A piece without a model
    // ranks as 0.
    const int ra = ma ? ma->rarity % 10 : 0, rb = mb ? mb->rarity % 10 : 0;
    if (ra != rb) return ra > rb;
    return a->enhance > b->enhance;
  });
  auto own = std::find_if(list.begin(), list.end(),
                          [cardId](const auto& e) { return e->card_id == cardId; });
  // Moves this card's own piece to the front and shifts the ones before it back by one: A, B, own,
  // C becomes own, A, B, C. This has to follow the sort, which would undo it.
  if (own != list.end()) std::rotate(list.begin(), own, own + 1);

  clearCells();
  engine::Object* tpl = EquipSlot.get();
  for (const auto& e : list) {
    engine::Object* o = tpl ? engine::Object::instantiate(*tpl, listEquip.get()) : nullptr;
    AttachmentEquipSlot* cell = o ? o->getComponent<AttachmentEquipSlot>() : nullptr;
    // A missing template, or one without the cell component, would fail for each piece alike, so
    // the loop stops after destroying the useless copy.
    if (!cell) {
      if (o) engine::destroy(o);
      break;
    }
    // The copy is switched on explicitly, so the template itself may be kept inactive.
    o->setActive(true);
    cell->Build(e, mode, cardId, slotType);
    listObjEquip.emplace_back(cell);
  }
  // Goes by the pieces found, not by the cells that were created.
  engine::setActive(go_img_empty, list.empty());

  auto player = PlayerData::get();
  engine::setText(txt_cnt_equip, L::get("ID_POPUP_ATTACHMENT_MSG_COUNT_EQUIP",
                                        { std::to_string(EquipData::getEquipListAll()),
                                          std::to_string(player ? player->equipcount : 0) })
                                     .value_or(""));
  auto army = CardData::getArmyModel(cardId);
  // Shows the army type, the number of pieces listed for this slot, and the number EquipData gives
  // for the army type without a slot.
  engine::setText(
      txtTargetEquipCount,
      L::get("ID_POPUP_ATTACHMENT_MSG_TARGET_EQUIP_COUNT_TEXT",
             { army ? army->GetArmyTypeText() : std::string(), std::to_string(list.size()),
               std::to_string(EquipData::getEquipListByUseType(armyType, cardId).size()) })
          .value_or(""));
  TextureLoader::loadComplete();
}

// Destroys the cell objects that still exist and then forgets the handles. Called before filling
// and on disabling, so cells never pile up between openings.
void AttachmentPopup::clearCells() {
  for (auto& cell : listObjEquip)
    if (AttachmentEquipSlot* c = cell.get()) engine::destroy(c->object());
  listObjEquip.clear();
}

void AttachmentPopup::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_closer);
  clearCells();
}

void AttachmentPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

// --- The compare column ---

void CompareEquipSlot::registerType() {
  using S = CompareEquipSlot;
  engine::ComponentRegistry::add<S>("CompareEquipSlot")
      .child("slotNewParent", &S::slotNewParent, "slotNewParent")
      .child("equipDataName", &S::equipDataName, "equipDataName")
      .child("equipDataDesc", &S::equipDataDesc, "equipDataDesc")
      .child("equipDataLevel", &S::equipDataLevel, "equipDataLevel")
      .child("equipDataExp", &S::equipDataExp, "equipDataExp")
      .child("equipDataExpGauge", &S::equipDataExpGauge, "gauge/equipDataExpGauge")
      .field("equipDataOption", &S::equipDataOption)
      .field("equipDataOptionValue", &S::equipDataOptionValue)
      .field("equipDataOptionLocked", &S::equipDataOptionLocked);
}

// Fills one column. A null piece still reaches the icon, but the texts and the gauge are left as
// they are.
void CompareEquipSlot::Build(const std::shared_ptr<Equip>& equip) {
  if (!slotNew)
    slotNew = equipSlotNew::create(slotNewParent.get() ? slotNewParent.get() : object());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(equip, 0);
  if (!equip) return;
  auto m = equip->model();
  engine::setText(equipDataName, m ? m->GetName() : std::string());
  engine::setText(equipDataDesc, m ? m->GetDesc() : std::string());
  engine::setText(equipDataLevel, "LV " + std::to_string(equip->enhance));

  // A negative span stands for the top level: the gauge stays at full width and the text reads
  // MAX. Otherwise the width is the gained share, so 50 of 200 gives 50 * 374 / 200 = 187 / 2 =
  // 93.5.
  const int span = equip->getRealNextExp();
  float width = kGaugeWidth;
  if (span < 0) {
    engine::setText(equipDataExp, "MAX");
  } else {
    const int gained = equip->getRealExp();
    // A span of 0 gives an empty gauge instead of a division by zero.
    width = span > 0 ? static_cast<float>(gained) * kGaugeWidth / static_cast<float>(span) : 0;
    engine::setText(equipDataExp, std::to_string(gained) + "/" + std::to_string(span));
  }
  if (engine::Image* gauge = equipDataExpGauge.get())
    gauge->object()->setSizeDelta({ width, gauge->object()->sizeDelta().y });

  // The first line is never locked; the second opens at enhancement 10 and the third at 20. At 12,
  // only the third is locked.
  const bool locked[3] = { false, equip->enhance < 10, equip->enhance < 20 };
  // The handle lists may hold fewer than three entries, so each is checked against its own size.
  for (std::size_t i = 0; i < equipDataOptionLocked.size() && i < 3; ++i)
    engine::setActive(equipDataOptionLocked[i], locked[i]);
  const std::string names[3] = { EquipLines::statName(m ? m->effect_type : 0),
                                 EquipLines::traitDesc(equip->trait),
                                 EquipLines::traitDesc(equip->trait2) };
  // Only the base stat has a number; the trait lines carry everything in their description, and
  // their value texts are cleared.
  const std::string values[3] = { EquipLines::formatN1(equip->add_value), "", "" };
  for (std::size_t i = 0; i < 3; ++i) {
    if (i < equipDataOption.size()) engine::setText(equipDataOption[i], names[i]);
    if (i < equipDataOptionValue.size()) engine::setText(equipDataOptionValue[i], values[i]);
  }
}

// --- The compare popup ---

void CompareEquipPopup::registerType() {
  using P = CompareEquipPopup;
  engine::ComponentRegistry::add<P>("CompareEquipPopup")
      .child("selected", &P::selected, "selected")
      .child("existing", &P::existing, "existing");
  engine::UiActions::add<P>("onClickOK", &P::onClickOK);
  engine::UiActions::add<P>("onClose", &P::onClose);
}

// Builds both columns first and then colours the candidate's value, because Build writes the plain
// number into the same text.
void CompareEquipPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const GameView::Args* args = argsOf(basePopup);
  selectEquip = arg<std::shared_ptr<Equip>>(args, 0);
  existingEquip = arg<std::shared_ptr<Equip>>(args, 1);
  selectEquipCardID = arg<int>(args, 2);
  if (CompareEquipSlot* s = selected.get()) s->Build(selectEquip);
  if (CompareEquipSlot* e = existing.get()) e->Build(existingEquip);
  CompareEquipSlot* s = selected.get();
  // With no worn piece there is nothing to compare, and the plain value stays.
  if (s && selectEquip && existingEquip && !s->equipDataOptionValue.empty()) {
    const std::string text = EquipLines::formatN1(selectEquip->add_value);
    // Green with an up arrow for a higher value, red with a down arrow for a lower one; equal
    // values keep the plain text. For example, 12 against 10 is shown green.
    if (selectEquip->add_value > existingEquip->add_value)
      engine::setText(s->equipDataOptionValue[0], "<color=#6fe059>▲ " + text + "</color>");
    else if (selectEquip->add_value < existingEquip->add_value)
      engine::setText(s->equipDataOptionValue[0], "<color=#ff3613>▼ " + text + "</color>");
  }
  TextureLoader::loadComplete();
}

// Closes at once without waiting for the answer to doEquip; the list popup closes through its own
// callback.
void CompareEquipPopup::onClickOK() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (selectEquip) EquipLogic::doEquip(selectEquipCardID, selectEquip->id);
  if (Popup* p = basePopup.get()) p->closePopup();
}

void CompareEquipPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
