/*
 * Fills a popup with one card's stats and price, sends the mix request and plays the reveal of the
 * card that comes back. onEnable resets the state, reads the arguments and calls Build; onClickMix
 * sends modelId, and its answer enters startEffect, which runs startAni as the "door" routine and
 * ends in the inherited startChar. FadeOut covers the light stage and calls viewCard halfway
 * through. m_opening, raised on each enable, ties an answer to the opening that asked for it.
 * clearEffect puts the show back to rest and runs on enable, disable and close.
 */
#include "synthesis/MixPopup.h"

#include <any>
#include <charconv>

#include "cards/ArmyIcon.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/GradePanel.h"
#include "cards/GradeStarMaker.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shop/GachaCardSlot.h"
#include "synthesis/CardSlot.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void shown(const engine::ObjectHandle& o, bool on) { engine::setActive(o, on); }

// Its animation from the start, when it has one.
void restartAnimation(const engine::ObjectHandle& o) {
  if (engine::Object* go = o.get())
    if (auto* animator = go->getComponent<engine::Animator>()) animator->restart();
}

// The shortest text that reads back as the value ("1.5", "10").
std::string decimalText(float v) {
  // 32 chars hold the shortest form of any float, so the error code of to_chars is not looked at.
  // No terminator is written; the string is cut at the returned end.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

// Cuts toward zero and does not round: 12.9 gives 12.
int whole(float v) { return static_cast<int>(v); }

}  // namespace

void MixPopup::registerType() {
  auto r = engine::ComponentRegistry::add<MixPopup>("MixPopup")
               .field("mainSlot", &MixPopup::mainSlot)
               .field("atkPoint", &MixPopup::atkPoint)
               .field("hpPoint", &MixPopup::hpPoint)
               .field("defPoint", &MixPopup::defPoint)
               .field("spdPoint", &MixPopup::spdPoint)
               .field("movePoint", &MixPopup::movePoint)
               .field("rangePoint", &MixPopup::rangePoint)
               .field("textTalent1", &MixPopup::textTalent1)
               .field("textTalent2", &MixPopup::textTalent2)
               .field("gradePanel", &MixPopup::gradePanel)
               .field("armyIcon", &MixPopup::armyIcon);
  r.field("txtArmyName", &MixPopup::txtArmyName)
      .field("imgArmyBg", &MixPopup::imgArmyBg)
      .field("textName", &MixPopup::textName)
      .field("textBtnPrice", &MixPopup::textBtnPrice)
      .field("objBg", &MixPopup::objBg)
      .field("aniBg", &MixPopup::aniBg)
      .field("objDoorLight", &MixPopup::objDoorLight)
      .field("gachaCardSlot", &MixPopup::gachaCardSlot);
  // The inherited show adds its own fields to the same registration.
  registerShow(r);
  engine::UiActions::add<MixPopup>("onClickMix", &MixPopup::onClickMix);
  engine::UiActions::add<MixPopup>("onClose", &MixPopup::onClose);
}

void MixPopup::awake() { basePopup = object()->getComponent<Popup>(); }

void MixPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Raised before anything else, so an answer still under way from an earlier opening no longer
  // matches: asked at 1, reopened at 2, dropped.
  ++m_opening;
  clearEffect();
  // Zeroed first, because an argument that is missing or of another type is skipped below and
  // would otherwise keep the last opening's value.
  ownId = cost = modelId = 0;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    int* into[] = { &ownId, &cost, &modelId };
    // The pointer form of any_cast gives null for a type other than int instead of throwing. The
    // order of the into array is the order of the arguments.
    for (std::size_t i = 0; i < args.size() && i < 3; ++i)
      if (const auto* v = std::any_cast<int>(&args[i])) *into[i] = *v;
  }
  Build();
}

// Stops the tween and the routine as well as hiding the objects; a door routine left running would
// switch the light on again and go on to startChar. It must do no harm when nothing is playing, as
// onEnable calls it before each show.
void MixPopup::clearEffect() {
  clearShow();
  shown(objBg, false);
  shown(objDoorLight, false);
  m_doorTween.stop();
  stopRoutine("door");
}

void MixPopup::Build() {
  if (ownId == 0) return;
  auto card = CardData::get(ownId, true);
  // Without a card for this id, a bare one carrying just the id stands in, so the code below can
  // read level, reinforce and grade without null checks.
  if (!card) {
    card = std::make_shared<Card>();
    card->card_id = ownId;
  }
  if (CardSlot* slot = mainSlot.get()) slot->Build(card);
  if (const auto army = CardData::getArmyModel(card->card_id)) {
    const int level = card->level, reinforce = card->reinforce;
    engine::setText(atkPoint,
                    std::to_string(whole(army->getAttack(level, reinforce, false, false, true))));
    engine::setText(defPoint,
                    std::to_string(whole(army->getDefence(level, reinforce, false, false, true))));
    engine::setText(hpPoint,
                    std::to_string(whole(army->getHp(level, reinforce, false, false, true))));
    engine::setText(spdPoint, decimalText(army->attack_speed));
    engine::setText(movePoint, decimalText(army->speed));
    engine::setText(rangePoint, decimalText(army->range));
  }
  engine::setText(textTalent1, "");
  engine::setText(textTalent2, "");
  if (GradePanel* panel = gradePanel.get()) panel->setData(card->getGrade());
  const auto model = CardData::getModel(card->card_id);
  // A card without a model counts as type 0 and takes the branch that empties the army icon and
  // name.
  const int armyType = model ? model->getArmyType() : 0;
  if (armyType < 1) {
    if (ArmyIcon* icon = armyIcon.get()) icon->clear();
    engine::setText(txtArmyName, "");
    shown(imgArmyBg, false);
  } else {
    if (ArmyIcon* icon = armyIcon.get()) icon->setData(std::to_string(armyType));
    const auto& names = ConstMsg::txtArmyName;
    // Types count from 1 and the names from 0, so type 3 reads names[2]. A type past the end of
    // the list gives an empty text.
    engine::setText(txtArmyName, armyType <= static_cast<int>(names.size())
                                     ? names[static_cast<std::size_t>(armyType - 1)].value_or("")
                                     : std::string());
    shown(imgArmyBg, true);
  }
  engine::setText(textName, model ? model->GetName1() : std::string());
  engine::setText(textBtnPrice, Number::commaInt(cost));
  TextureLoader::loadComplete();
}

void MixPopup::onClickMix() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  CardLogic::doMix(
      modelId,
      [self = engine::Handle<MixPopup>(this), opening = m_opening](std::shared_ptr<Card> card) {
        MixPopup* popup = self.get();
        // Closed, or opened again since: not this opening's reveal.
        if (!popup || popup->m_opening != opening || !popup->object()->activeInHierarchy())
          return;
        popup->startEffect(card);
      },
      "");
}

// A null card still opens the door; targetCard is then null and viewCard stops before the reveal.
void MixPopup::startEffect(const std::shared_ptr<Card>& card) {
  targetCard = card ? std::make_shared<GachaCard>(card, 0) : nullptr;
  shown(objBg, true);
  // The scale goes on the door skeleton's object, or on objBg when there is no skeleton. startAni
  // picks its target the same way, so both work on one object.
  if (engine::Object* door = aniBg.get() ? aniBg->object() : objBg.get())
    door->setLocalScale({ kDoorStartX, kDoorStartY, 1 });
  SoundManager::playSound(SoundManager::kEffect, "door");
  if (engine::SkeletonGraphic* door = aniBg.get()) door->initialize();
  // Ends a door routine that is still running, so that two timelines do not overlap.
  stopRoutine("door");
  startRoutine("door", startAni());
}

engine::Routine MixPopup::startAni() {
  // The tween runs on beside the waits below: the light comes at 2 s while the door is still
  // growing until 3.3 s. The handle is kept for clearEffect to stop it.
  if (engine::Object* door = aniBg.get() ? aniBg->object() : objBg.get())
    m_doorTween = engine::Tween::scaleTo(door, { 1, 1, 1 }, { .duration = 3.3f });
  co_await engine::wait::seconds(2);
  shown(objDoorLight, true);
  restartAnimation(objDoorLight);
  co_await engine::wait::seconds(2);
  startChar();
}

engine::Routine MixPopup::FadeOut() {
  isPlay = true;
  shown(aniLight, true);
  if (engine::Object* light = aniLight.get())
    if (auto* animator = light->getComponent<engine::Animator>()) {
      // The animator is switched on before the restart, which restartAnimation does not do.
      animator->setEnabled(true);
      animator->restart();
    }
  co_await engine::wait::seconds(0.5);
  viewCard();
  co_await engine::wait::seconds(0.5);
  isPlay = false;
}

void MixPopup::viewCard() {
  shown(objDoorLight, false);
  openCardView();
  // Checked after the card view is open, so an answer without a card still leaves the door light
  // off and the view open.
  if (!targetCard || !targetCard->card) return;
  const auto model = CardData::getModel(targetCard->card->card_id);
  revealCard(targetCard->card->getImage(), targetCard->card->getGrade(),
             model ? model->GetName1() : std::string());
  if (GachaCardSlot* cell = gachaCardSlot.get()) cell->Build(targetCard->card, 0, false);
}

void MixPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // The show is stopped before the popup is asked to close, so no step of it fires during the
  // closing.
  clearEffect();
  if (Popup* p = basePopup.get()) p->closePopup();
}
