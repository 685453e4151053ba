/*
 * Shows one recipe for confirmation and sends the mix on request. onEnable unpacks the recipe and
 * the material string from the popup arguments, then clears and rebuilds the view. doMixArmy later
 * sends from those stored members, not from what is displayed. A recipe with result_type 1 takes
 * the card path throughout, and the rest take the scroll path.
 */
#include "synthesis/MixInfoPopup.h"

#include <any>

#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/ConstMsg.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "synthesis/MixModel.h"
#include "title/TextureLoader.h"

void MixInfoPopup::registerType() {
  engine::ComponentRegistry::add<MixInfoPopup>("MixInfoPopup")
      .child("armySlot", &MixInfoPopup::armySlot, "armySlot")
      .child("scrollSlot", &MixInfoPopup::scrollSlot, "scrollSlot")
      .child("textArmyName", &MixInfoPopup::textArmyName, "textArmyName")
      .child("textPrice", &MixInfoPopup::textPrice, "textPrice")
      .child("imgSilver", &MixInfoPopup::imgSilver, "imgSilver")
      .child("imgPowder", &MixInfoPopup::imgPowder, "imgPowder");
  engine::UiActions::add<MixInfoPopup>("doMixArmy", &MixInfoPopup::doMixArmy);
  engine::UiActions::add<MixInfoPopup>("onClose", &MixInfoPopup::onClose);
}

void MixInfoPopup::awake() {
  if (MixMatSlot* s = armySlot.get()) s->Init();
  if (MixScrollSlot* s = scrollSlot.get()) s->Init();
  basePopup = object()->getComponent<Popup>();
}

void MixInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Reset first, so that an opening with missing arguments does not keep the recipe or materials
  // of the previous one.
  model = nullptr;
  paramStr.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* m = std::any_cast<std::shared_ptr<MixModel>>(&args[0])) model = *m;
    if (args.size() > 1)
      if (const auto* s = std::any_cast<std::string>(&args[1])) paramStr = *s;
  }
  Clear();
  Build();
  TextureLoader::loadComplete();
}

void MixInfoPopup::Clear() {
  engine::setActive(armySlot, false);
  engine::setActive(scrollSlot, false);
  engine::setText(textArmyName, "");
  engine::setText(textPrice, "");
  engine::setActive(imgSilver, false);
  engine::setActive(imgPowder, false);
}

void MixInfoPopup::Build() {
  // Without a recipe the popup stays in the blank state that Clear left.
  if (!model) return;
  // The price icon starts as powder and is switched to silver for a card recipe; Clear has hidden
  // both, so one shows.
  const engine::Handle<engine::Image>* icon = &imgPowder;
  if (model->result_type == 1) {
    engine::setActive(armySlot, true);
    if (MixMatSlot* s = armySlot.get()) {
      s->Clear();
      s->Build(model->result_card);
      s->setClickable(false);
    }
    if (const auto row = CardData::getModel(model->result_card))
      engine::setText(textArmyName,
                      ConstMsg::getCardNameByGrade("LV1 " + row->GetName1(), row->grade));
    icon = &imgSilver;
  } else {
    engine::setActive(scrollSlot, true);
    if (MixScrollSlot* s = scrollSlot.get()) {
      s->Clear();
      s->Build(model->result_type, model->get_count);
    }
  }
  engine::setActive(*icon, true);
  engine::setText(textPrice, Number::commaInt(model->cost));
}

void MixInfoPopup::doMixArmy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (model) {
    // A card mix sends the material ids along, with an empty string when none were passed; a
    // scroll mix needs the recipe id alone.
    if (model->result_type == 1)
      CardLogic::doMix(model->id, nullptr, paramStr.value_or(""));
    else
      CardLogic::doMixScroll(model->id);
  }
  // Closes even when there was no recipe to send.
  if (Popup* p = basePopup.get()) p->closePopup();
}

void MixInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
