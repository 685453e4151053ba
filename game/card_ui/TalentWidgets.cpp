/*
 * Draws talents and passes taps on to callbacks held in CardData; the code itself neither unlocks
 * nor rolls a talent. A Build call takes a model and fills in the icon, the texts and the marks.
 * The two widgets that react to taps keep a pointer to the model they were built with, and a tap
 * hands that same pointer to the callback, if one is set. Rows are made to be reused: Clear takes
 * a row back, and building over a locked row does not undo everything the lock drawing switched
 * on.
 */
#include "card_ui/TalentWidgets.h"

#include <string>

#include "card_ui/CardInfoParts.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/TroopUi.h"
#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

namespace {

using troopui::shown;

// percentKey is a text id for troopui::text. costKey names a constant read through
// Value::getValueInt, so the price comes from data and not from this table.
struct LockRow {
  const char* percentKey;
  const char* costKey;
};

// Chance text and cost constant of locked rows 1..3; null for any other.
const LockRow* lockRow(int lockIdx) {
  static const LockRow rows[] = {
    { "ID_POPUP_CARD_INFO_MSG_TALENT_PERSENTUP1", "ValueTraitUnLock" },
    { "ID_POPUP_CARD_INFO_MSG_TALENT_PERSENTUP2", "ValueTraitUnLock2" },
    { "ID_POPUP_CARD_INFO_MSG_TALENT_PERSENTUP3", "ValueTraitUnLock3" },
  };
  // Rows count from 1, the array from 0: lockIdx 2 gives rows[1]. For 0 or 4 the null makes
  // buildLocked leave the chance text as it was and show its fallback cost.
  return lockIdx >= 1 && lockIdx <= 3 ? &rows[lockIdx - 1] : nullptr;
}

// The null material takes the grey off again, which matters because the same row may be drawn
// disabled first and usable later.
void setMaterialOf(engine::Graphic* g, bool grey) {
  if (g) g->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

}  // namespace

// --- TalentSlot ---

void TalentSlot::registerType() {
  // textName sits under objTextName and the cost parts under btnLock, so hiding the parent object
  // hides them too.
  engine::ComponentRegistry::add<TalentSlot>("TalentSlot")
      .child("talentImage", &TalentSlot::talentImage, "talentImage")
      .child("objTextName", &TalentSlot::objTextName, "objTextName")
      .child("textName", &TalentSlot::textName, "objTextName/textName")
      .child("btnLock", &TalentSlot::btnLock, "btnLock")
      .child("btnLockDia", &TalentSlot::btnLockDia, "btnLock/btnLockDia")
      .child("btnLockDiaValue", &TalentSlot::btnLockDiaValue, "btnLock/btnLockDiaValue")
      .child("textCost", &TalentSlot::textCost, "btnLock/textCost")
      .child("lockTalent", &TalentSlot::lockTalent, "lockTalent")
      .child("textPercent", &TalentSlot::textPercent, "textPercent")
      .field("status", &TalentSlot::status)
      .field("lockIdx", &TalentSlot::lockIdx);
  engine::UiActions::add<TalentSlot>("onClickThis", &TalentSlot::onClickThis);
  engine::UiActions::add<TalentSlot>("onClickUnLock", &TalentSlot::onClickUnLock);
}

void TalentSlot::awake() {
  // Rows are copies of a template: each copy taps for itself.
  troopui::bindClick(object(), [this] { onClickThis(); });
  if (engine::Button* b = btnLock.get()) troopui::bindClick(b->object(), [this] { onClickUnLock(); });
}

// Of the drawing methods of this class, this is the one that hides btnLock and lockTalent, so a
// row that was locked has to pass through here before it shows a talent. Dropping traitModel makes
// later taps on the row do nothing.
void TalentSlot::Clear() {
  if (ImgTalent* icon = talentImage.get()) icon->Build(nullptr, false);
  shown(objTextName, false);
  shown(btnLock, false);
  shown(lockTalent, false);
  traitModel = nullptr;
  isCurView = false;
}

// A null model draws a blank row, and status and lockIdx then keep their earlier values. With a
// model lockIdx becomes 0, which matches none of the locked rows 1..3.
void TalentSlot::Build(const std::shared_ptr<TraitModel>& model) {
  if (ImgTalent* icon = talentImage.get()) icon->Build(model, false);
  if (model) {
    traitModel = model;
    lockIdx = 0;
    shown(objTextName, true);
    engine::setText(textName, model->GetName());
    status = 10;
  } else {
    traitModel = nullptr;
    shown(objTextName, false);
    engine::setText(textName, "");
  }
  // The chance text belongs to locked rows but hangs outside btnLock, so hiding the button would
  // not remove it; it is emptied for talents and blanks alike.
  engine::setText(textPercent, "");
}

void TalentSlot::BuildBlank() { Build(nullptr); }

void TalentSlot::buildLocked(int idx, bool usable) {
  if (ImgTalent* icon = talentImage.get()) icon->Build(nullptr, false);
  shown(objTextName, false);
  shown(lockTalent, true);
  shown(btnLock, true);
  const bool grey = !usable;
  if (engine::Button* b = btnLock.get()) {
    setMaterialOf(b->object()->getComponent<engine::Graphic>(), grey);
    // The grey material changes the look; this call is what stops the button from reacting.
    b->setInteractable(usable);
  }
  setMaterialOf(btnLockDia.get(), grey);
  setMaterialOf(btnLockDiaValue.get(), grey);
  // The fallback shows when idx has no row in the table. With idx 2 and a constant of 30 both
  // variants show 30; with a constant of 0 the usable row shows 0 and the disabled one 10.
  int cost = usable ? 0 : 10;
  if (const LockRow* row = lockRow(idx)) {
    engine::setText(textPercent, troopui::text(row->percentKey));
    cost = Value::getValueInt(row->costKey);
    // A row that cannot be unlocked yet never shows a cost below 1.
    if (!usable && cost < 1) cost = 10;
  }
  engine::setText(textCost, std::to_string(cost));
}

void TalentSlot::BuildLock(int idx) { buildLocked(idx, true); }

void TalentSlot::BuildLockDisable(int idx) { buildLocked(idx, false); }

void TalentSlot::onClickThis() {
  if (CardData::viewTraitCallback && traitModel) CardData::viewTraitCallback(traitModel);
}

void TalentSlot::onClickUnLock() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (CardData::onUnLockCallback) CardData::onUnLockCallback(lockIdx);
}

// --- TalentInfoSlot ---

void TalentInfoSlot::registerType() {
  engine::ComponentRegistry::add<TalentInfoSlot>("TalentInfoSlot")
      .child("imageTalent", &TalentInfoSlot::imageTalent, "imageTalent")
      .child("selectedImg", &TalentInfoSlot::selectedImg, "selectedImg")
      .field("ableList", &TalentInfoSlot::ableList)
      .field("talentName", &TalentInfoSlot::talentName);
}

void TalentInfoSlot::Build(const std::shared_ptr<TraitModel>& model,
                           const std::vector<std::shared_ptr<TraitMainModel>>* ableTraitList,
                           bool isLock) {
  // The list is a scene field and may arrive short or with empty entries. It is padded to three
  // and the gaps are looked up by path, because the marks below index entries 0 to 2. Once it has
  // three entries this step is skipped.
  if (ableList.size() < 3) {
    ableList.resize(3);
    for (std::size_t i = 0; i < 3; ++i)
      if (!ableList[i].get())
        ableList[i] = engine::ObjectHandle(cardinfo::childOf(object(), "ableList/able" + std::to_string(i)));
  }
  curModel = model;
  if (ImgTalent* icon = imageTalent.get()) icon->Build(model, isLock);
  engine::setText(talentName,
                  model ? model->GetName() : troopui::text("ID_POPUP_CARD_INFO_MSG_TALENT_EMPTY"));
  // The marks are gathered over the whole list. One choice needing 2 attack scrolls and another
  // needing 1 defence and 3 support light attack and defence, but not support. A null list hides
  // the three marks.
  bool attack = false, defence = false, support = false;
  if (ableTraitList)
    for (const auto& m : *ableTraitList) {
      if (!m) continue;
      // A choice counts for the first scroll kind it needs.
      if (m->atk_scroll >= 1)
        attack = true;
      else if (m->def_scroll >= 1)
        defence = true;
      else if (m->support_scroll >= 1)
        support = true;
    }
  shown(ableList[0], attack);
  shown(ableList[1], defence);
  shown(ableList[2], support);
}

// The shorter overload draws the icon without a level, so the icon must be built again afterwards
// for the level to take effect.
void TalentInfoSlot::Build(const std::shared_ptr<TraitModel>& model,
                           const std::vector<std::shared_ptr<TraitMainModel>>* ableTraitList,
                           bool isLock, int level) {
  Build(model, ableTraitList, isLock);
  if (ImgTalent* icon = imageTalent.get()) icon->Build(model, isLock, level);
}

// --- TalentSimple ---

void TalentSimple::registerType() {
  engine::ComponentRegistry::add<TalentSimple>("TalentSimple")
      .child("talentImage", &TalentSimple::talentImage, "talentImage")
      .child("textTalentName", &TalentSimple::textTalentName, "textTalentName")
      .child("textTalentDesc", &TalentSimple::textTalentDesc, "textTalentDesc");
}

// The icon stays as it is until the next Build, which redraws it even for a null model.
void TalentSimple::Clear() {
  engine::setText(textTalentName, "");
  engine::setText(textTalentDesc, "");
}

void TalentSimple::Build(const std::shared_ptr<TraitModel>& model) {
  if (ImgTalent* icon = talentImage.get()) icon->Build(model, false);
  engine::setText(textTalentName, model ? model->GetName() : std::string());
  engine::setText(textTalentDesc, model ? model->GetDesc() : std::string());
}

// --- TalentBtnSlot ---

void TalentBtnSlot::registerType() {
  engine::ComponentRegistry::add<TalentBtnSlot>("TalentBtnSlot")
      .child("btnThis", &TalentBtnSlot::btnThis, "btnThis")
      .child("btnImage", &TalentBtnSlot::btnImage, "btnThis/btnImage")
      .child("textName", &TalentBtnSlot::textName, "textName")
      .child("textUseScroll", &TalentBtnSlot::textUseScroll, "textUseScroll")
      .child("textUseSilver", &TalentBtnSlot::textUseSilver, "textUseSilver")
      .field("imgScroll", &TalentBtnSlot::imgScroll);
  engine::UiActions::add<TalentBtnSlot>("onClickThis", &TalentBtnSlot::onClickThis);
}

void TalentBtnSlot::awake() {
  if (engine::Button* b = btnThis.get()) troopui::bindClick(b->object(), [this] { onClickThis(); });
}

void TalentBtnSlot::Clear() {
  engine::setText(textName, "");
  engine::setText(textUseScroll, "");
  engine::setText(textUseSilver, "");
  isRetry = false;
  model = nullptr;
}

// A null choice leaves the button and its stored model alone, so a tap still reports the earlier
// choice. Clear is what drops it.
void TalentBtnSlot::Build(const std::shared_ptr<TraitMainModel>& m) {
  if (!m) return;
  if (imgScroll.size() < 3) {
    imgScroll.resize(3);
    for (std::size_t i = 0; i < 3; ++i)
      if (!imgScroll[i].get()) {
        engine::Object* o = cardinfo::childOf(object(), "imgScroll/scroll" + std::to_string(i));
        engine::RawImage* r = o->getComponent<engine::RawImage>();
        imgScroll[i] = r ? r : o->addComponent<engine::RawImage>();
      }
  }
  model = m;
  const auto player = PlayerData::get();
  int picture = -1, need = 0, have = 0;
  // The category picks the scroll kind, not the amounts. Category 2 with def_scroll 3 and a player
  // holding 5 gives picture 1, need 3, have 5. Any other category leaves the pictures as last
  // drawn and both numbers 0. Too few scrolls do not disable the button; the listener has to
  // check.
  switch (m->category) {
  case 1:
    picture = 0;
    need = m->atk_scroll;
    have = player ? player->atk_scroll : 0;
    break;
  case 2:
    picture = 1;
    need = m->def_scroll;
    have = player ? player->def_scroll : 0;
    break;
  case 3:
    picture = 2;
    need = m->support_scroll;
    have = player ? player->support_scroll : 0;
    break;
  default: break;
  }
  if (picture >= 0)
    for (int i = 0; i < 3; ++i) shown(imgScroll[static_cast<std::size_t>(i)], i == picture);
  engine::setText(textName, m->GetTitle());
  engine::setText(textUseScroll, std::to_string(need) + "/" + Number::commaInt(have));
  engine::setText(textUseSilver, std::to_string(m->silver));
}

// isRetry travels with the model to the listener. Nothing in this class sets it to true and Clear
// resets it, so a caller must set it after Clear.
void TalentBtnSlot::onClickThis() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (CardData::onSelectMainModelCallback && model)
    CardData::onSelectMainModelCallback(model, isRetry);
}
