/*
 * Runs one list cell whose answer to a tap depends on the flags isInfo, isSell and isClick. Clear
 * returns the cell to info-only with its marks off, Build stores the card and piece and draws
 * them, and setCallback leaves info-only for selling or opening. onChkClick then adds the worn or
 * unusable marks. It reads isSell, so it has to come after setCallback, and Clear has to come
 * before both because it resets the flags.
 */
#include "equipment/EquipSlot.h"

#include "cards/Card.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipModel.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"

void EquipSlot::registerType() {
  engine::ComponentRegistry::add<EquipSlot>("EquipSlot")
      .child("imgMain", &EquipSlot::imgMain, "imgMain")
      .child("textEnhance", &EquipSlot::textEnhance, "textEnhance")
      .child("objStatusEquipIn", &EquipSlot::objStatusEquipIn, "objStatusEquipIn")
      .child("objStatusEquipNo", &EquipSlot::objStatusEquipNo, "objStatusEquipNo")
      .child("objSellSelected", &EquipSlot::objSellSelected, "objSellSelected")
      .child("objSenSelected", &EquipSlot::objSenSelected, "objSenSelected")
      .child("imgStatusBg", &EquipSlot::imgStatusBg, "imgStatusBg")
      .child("objCover", &EquipSlot::objCover, "objCover");
  engine::UiActions::add<EquipSlot>("onClick", &EquipSlot::onClick);
}

void EquipSlot::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

// type and sellCallback keep their old values. The old callback can't be reached, since isInfo
// stops onClick until setCallback replaces it.
void EquipSlot::Clear() {
  isInfo = true;
  isSell = false;
  isClick = true;
  engine::setEnabled(imgMain, false);
  engine::setText(textEnhance, "");
  selectCard.reset();
  ownEquip.reset();
  for (const auto* mark :
       { &objStatusEquipIn, &objStatusEquipNo, &objSellSelected, &objSenSelected })
    engine::setActive(*mark, false);
  engine::setEnabled(imgStatusBg, false);
  engine::setActive(objCover, false);
}

void EquipSlot::Build(std::shared_ptr<Card> card, std::shared_ptr<Equip> piece,
                      const std::string& slotType) {
  selectCard = std::move(card);
  ownEquip = std::move(piece);
  type = slotType;
  auto model = ownEquip ? ownEquip->model() : nullptr;
  // The three arguments are stored before this return, so an empty cell can still open
  // "equip_change" for its card and type. The picture and level are left as they were, so a reused
  // cell needs Clear first.
  if (!model) return;
  if (engine::Image* image = imgMain.get()) {
    image->setSprite(AtlasMgr::getAtlasSprite("equip", model->image));
    image->setEnabled(true);
  }
  engine::setText(textEnhance,
                  model->type == "other" ? std::string() : "+" + std::to_string(ownEquip->enhance));
}

void EquipSlot::onChkClick() {
  engine::setEnabled(imgStatusBg, false);
  auto model = ownEquip ? ownEquip->model() : nullptr;
  if (!model || !selectCard) return;
  if (model->chkUseType(selectCard->getArmyType())) {
    if (ownEquip->card_id >= 1) {
      engine::setActive(objStatusEquipIn, true);
      engine::setEnabled(imgStatusBg, true);
      // A worn piece can't be picked for sale: onClick stops at isClick before it reaches
      // sellCallback. Within this class only Clear turns isClick on again.
      if (isSell) isClick = false;
    }
  } else {
    engine::setActive(objStatusEquipNo, true);
    engine::setEnabled(imgStatusBg, true);
    engine::setActive(objCover, true);
  }
}

void EquipSlot::onClick() {
  // A locked cell stays silent, while an info-only one still plays the click sound before it
  // stops.
  if (!isClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (isInfo) return;
  if (isSell) {
    if (sellCallback) sellCallback(ownEquip);
    return;
  }
  if (ownEquip)
    GameView::loadPopupSimple("enhance", GameView::Args { ownEquip });
  else
    GameView::loadPopupSimple("equip_change",
                              GameView::Args { type, selectCard, std::shared_ptr<Equip>() });
}

void EquipSlot::setCallback(std::function<void(std::shared_ptr<Equip>)> callback, bool selling) {
  sellCallback = std::move(callback);
  isSell = selling;
  isInfo = false;
}

void EquipSlot::sellChk(bool on) {
  engine::setActive(objSellSelected, on);
}

void EquipSlot::senSelectChk(bool on) {
  engine::setActive(objSenSelected, on);
}
