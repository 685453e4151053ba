/*
 * Serves two small popups that read their input from the first popup argument when enabled and
 * close the Popup on their own object. One shows a trait's name and description. The other keeps
 * two tab indexes, marks them as they are tapped and hands them to the opener's callback on OK.
 * Both call TextureLoader::loadComplete at the end of onEnable.
 */
#include "equipment/EquipSmallPopups.h"

#include <any>
#include <memory>

#include "cards/TraitModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// Folds a missing popup, missing data and an empty argument list into null, so callers test one
// pointer. The result points into the popup's own data and is meant for use at once, not for
// keeping.
const std::any* firstArgument(const engine::Handle<Popup>& popup) {
  const Popup* p = popup.get();
  if (!p || !p->getData() || !p->getData()->data || p->getData()->data->empty()) return nullptr;
  return &p->getData()->data->front();
}

void close(const engine::Handle<Popup>& popup) {
  if (Popup* p = popup.get()) p->closePopup();
}

}  // namespace

void EquipTraitInfoPopup::registerType() {
  engine::ComponentRegistry::add<EquipTraitInfoPopup>("EquipTraitInfoPopup")
      .child("text_name", &EquipTraitInfoPopup::text_name, "text_name")
      .child("text_info", &EquipTraitInfoPopup::text_info, "text_info");
  engine::UiActions::add<EquipTraitInfoPopup>("onClose", &EquipTraitInfoPopup::onClose);
}

void EquipTraitInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const std::any* arg = firstArgument(basePopup);
  // The pointer form of any_cast gives null for another type instead of throwing. The test below
  // also covers a null trait.
  const auto* trait = arg ? std::any_cast<std::shared_ptr<TraitModel>>(arg) : nullptr;
  if (trait && *trait) {
    engine::setText(text_name, (*trait)->GetName());
    engine::setText(text_info, (*trait)->GetDesc());
  }
  // No picture to wait for: the popup shows at once.
  TextureLoader::loadComplete();
}

void EquipTraitInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  close(basePopup);
}

void EquipSelectConditionPopup::registerType() {
  engine::ComponentRegistry::add<EquipSelectConditionPopup>("EquipSelectConditionPopup")
      .field("objSelectEquipGradeTab", &EquipSelectConditionPopup::objSelectEquipGradeTab)
      .field("objSelectConditionTabSelect",
             &EquipSelectConditionPopup::objSelectConditionTabSelect);
  using P = EquipSelectConditionPopup;
  engine::UiActions::add<P>("onClickGradeTab", &P::onClickGradeTab);
  engine::UiActions::add<P>("onClickConditionTab", &P::onClickConditionTab);
  engine::UiActions::add<P>("onClickOK", &P::onClickOK);
  engine::UiActions::add<P>("onClickCancel", &P::onClickCancel);
}

// An index outside the list turns every mark off.
void EquipSelectConditionPopup::mark(const std::vector<engine::ObjectHandle>& tabs, int chosen) {
  for (std::size_t i = 0; i < tabs.size(); ++i)
    engine::setActive(tabs[i], static_cast<int>(i) == chosen);
}

void EquipSelectConditionPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const std::any* arg = firstArgument(basePopup);
  const auto* action = arg ? std::any_cast<std::function<void(int, int)>>(arg) : nullptr;
  // Assigned on every opening, even to an empty function, so OK can't call the callback of an
  // earlier opener.
  callback = action ? *action : std::function<void(int, int)> {};
  mark(objSelectEquipGradeTab, curEquipGradeTab);
  mark(objSelectConditionTabSelect, currConditionTab);
  TextureLoader::loadComplete();
}

void EquipSelectConditionPopup::onClickGradeTab(int index) {
  curEquipGradeTab = index;
  mark(objSelectEquipGradeTab, curEquipGradeTab);
}

void EquipSelectConditionPopup::onClickConditionTab(int index) {
  currConditionTab = index;
  mark(objSelectConditionTabSelect, currConditionTab);
}

void EquipSelectConditionPopup::onClickOK() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The indexes count from 0, and the receiver has to shift them to its own values. The callback
  // runs before the popup closes.
  if (callback) callback(curEquipGradeTab, currConditionTab);
  close(basePopup);
}

// Only the callback is skipped: tabs tapped before cancelling stay chosen.
void EquipSelectConditionPopup::onClickCancel() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  close(basePopup);
}
