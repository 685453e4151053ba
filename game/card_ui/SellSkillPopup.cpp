/*
 * Lets the player choose how many units of a card's experience to sell and sends that choice as a
 * part or a full sale. setCard derives the limits from the card; steps and drags then change
 * curExp within them, and the gauge and counters are redrawn from it. Dragging is polled in update
 * and runs from a press on the gauge until the pointer is released or another popup comes on top.
 * Confirming does not close the popup: the sale callback, registered while the component is
 * enabled, does that.
 */
#include "card_ui/SellSkillPopup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiActions.h"
#include "engine/core/Input.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kKey = "sellskill";

void refuse(const char* key) {
  GameView::loadBasePopupSimple(troopui::text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                troopui::text(key), nullptr);
}

}  // namespace

void SellSkillPopup::registerType() {
  engine::ComponentRegistry::add<SellSkillPopup>("SellSkillPopup")
      .child("skillImage", &SellSkillPopup::skillImage, "skillImage")
      .child("skillName", &SellSkillPopup::skillName, "skillName")
      .child("skillAmount", &SellSkillPopup::skillAmount, "skillAmount")
      .child("skillValue", &SellSkillPopup::skillValue, "skillValue")
      .child("skillExpGauge", &SellSkillPopup::skillExpGauge, "게이지배경/skillExpGauge")
      .child("skillExpButton", &SellSkillPopup::skillExpButton, "게이지배경/skillExpButton")
      .child("skillLVExp", &SellSkillPopup::skillLVExp, "게이지배경/skillLVExp")
      .child("txtSkillExp", &SellSkillPopup::txtSkillExp, "txtSkillExp")
      .child("txtSkillTotalValue", &SellSkillPopup::txtSkillTotalValue, "txtSkillTotalValue");
  engine::UiActions::add<SellSkillPopup>("onClickOk", &SellSkillPopup::onClickOk);
  engine::UiActions::add<SellSkillPopup>("onClose", &SellSkillPopup::onClose);
  engine::UiActions::add<SellSkillPopup>("stepUp", &SellSkillPopup::stepUp);
  engine::UiActions::add<SellSkillPopup>("stepDown", &SellSkillPopup::stepDown);
}

void SellSkillPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  clicked = false;
  // The listener is bound to this object, so onDisable has to remove the same callback; it is kept
  // in m_saleListener for that.
  m_saleListener = CardLogic::callbackSellSkill.add(
      engine::CallbackList<>::Callback::bind(this, &SellSkillPopup::closeBySale));
  std::shared_ptr<Card> card;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) card = *c;
  }
  setCard(std::move(card));
  TextureLoader::loadComplete();
}

void SellSkillPopup::onDisable() {
  CardLogic::callbackSellSkill.remove(m_saleListener);
  m_saleListener = {};
  clicked = false;
}

// Without a card the counts stay at their resets (nothing to sell, total 1), which keeps the
// gauge's division valid.
void SellSkillPopup::setCard(std::shared_ptr<Card> card) {
  curCard = std::move(card);
  exp = lvExp = value = curExp = 0;
  total = 1;
  if (curCard) {
    const Card& c = *curCard;
    // A bad answer (exp below the level's start, or negative) leaves no part
    // sale and at least one unit, so the geometry never divides by zero.
    exp = std::max(0, c.exp - c.prev_exp);
    // For sound data exp + lvExp equals total. With experience 130 and a level start of 100, exp
    // is 30, lvExp 101 and total 131: 0 to 30 units can be sold in part, and 131 is the full sale.
    lvExp = c.prev_exp + 1;
    total = std::max(1, c.exp + 1);
    const auto model = c.model();
    // The price of one unit comes from the row for the card's type and grade; without a row it
    // stays 0 and the total shown is 0.
    if (const auto row = CardData::GetCardMaxModel(model ? model->getType() : 0, c.grade))
      value = row->towermedal;
    if (GradeFrameImage* frame = skillImage.get()) frame->Build(c);
    engine::setText(skillName, "LV " + std::to_string(c.level) + " " +
                                   (model ? model->GetName1() : std::string()));
  }
  engine::setText(skillAmount, std::to_string(total));
  engine::setText(skillValue, std::to_string(value));
  // The mark shows the share that a part sale cannot touch: 101 of 131 units is about 298 pixels.
  // With no experience gained in the level it would span the whole 386, so it is cut at 380.
  if (engine::Object* mark = skillLVExp.get())
    mark->setWidth(std::min(pixels(lvExp), kMarkMax));
  BuildGauge(0);
  refreshCounters();
}

// Maps units to bar pixels, so total must be at least 1, which setCard ensures. 30 of 131 units
// gives about 88 pixels.
float SellSkillPopup::pixels(int units) const {
  return static_cast<float>(units) * kBarWidth / static_cast<float>(total);
}

void SellSkillPopup::BuildGauge(int selectExp) {
  const float x = pixels(selectExp);
  const engine::Object* mark = skillLVExp.get();
  if (engine::Object* fill = skillExpGauge.get())
    fill->setSize(x, mark ? mark->height() : fill->height());
  if (engine::Object* handle = skillExpButton.get()) handle->setAnchoredPosition({ x, 0 });
}

// The sign of the step decides which side of the gap is taken. With exp 30 and total 131, a step
// up from 30 gives 31 and jumps to 131; a step down from 131 gives 130 and falls back to 30. Below
// 0 it stays at 0.
void SellSkillPopup::changeCurExp(int v) {
  const int s = curExp + v;
  curExp = s;
  if (s < 0)
    curExp = 0;
  else if (s > exp)
    curExp = v > 0 ? total : exp;
  BuildGauge(curExp);
  refreshCounters();
}

void SellSkillPopup::dragTo(float x) {
  engine::Object* handle = skillExpButton.get();
  float shown = x;
  if (x < 0) {
    curExp = 0;
    shown = 0;
  } else if (x > kBarWidth) {
    curExp = total;
    shown = kBarWidth;
  } else {
    // Truncation counts a unit only once the handle has fully reached it. With exp 30 and total
    // 131, x = 88 gives 29.9 and so 29 units; x = 100 gives 33, which is past 30 and becomes the
    // full 131.
    const int d = static_cast<int>(std::trunc(x * static_cast<float>(total) / kBarWidth));
    curExp = d > exp ? total : d;
  }
  if (handle) handle->setAnchoredPosition({ shown, handle->anchoredPosition().y });
  const engine::Object* mark = skillLVExp.get();
  if (engine::Object* fill = skillExpGauge.get())
    fill->setSize(shown, mark ? mark->height() : fill->height());
  refreshCounters();
}

void SellSkillPopup::update() {
  // While another popup lies on top, the pointer belongs to that one, so a running drag is
  // dropped.
  if (GameView::isTopPopup(0, kKey)) {
    const engine::Input& in = engine::Input::current();
    if (in.pointerWentDown())
      for (const engine::UiHit& hit : engine::HitTest::raycastAll(in.pointerPosition()))
        if (hit.name.find(kDragArea) != std::string::npos) clicked = true;
    if (in.pointerWentUp()) {
      clicked = false;
      // dragTo leaves the handle under the pointer; the release moves it to the place of the
      // chosen amount, for example from x = 100 to the bar's end when the choice became the full
      // sale.
      BuildGauge(curExp);
    }
    if (clicked)
      if (engine::Object* handle = skillExpButton.get())
        if (const auto local = engine::HitTest::screenToLocal(*handle, in.pointerPosition()))
          dragTo(handle->anchoredPosition().x + local->x);
  } else {
    clicked = false;
  }
  refreshCounters();
}

void SellSkillPopup::refreshCounters() {
  engine::setText(txtSkillExp, std::to_string(curExp) + "/" + std::to_string(total));
  engine::setText(txtSkillTotalValue, std::to_string(curExp * value));
}

// The slider's rule makes the cases distinct: 0 is refused, anything else short of total is a part
// sale (kind 1), and total is the full sale (kind 2), which first needs the card to be out of
// every deck that getDeployChk looks at.
void SellSkillPopup::onClickOk() {
  if (!curCard) return;
  if (curExp == 0) {
    refuse("ID_POPUP_SELLSKILL_MSG_SELECT_ZERO");
  } else if (curExp != total) {
    CardLogic::doSellSkill(curCard->card_id, 1, curExp);
  } else if (!CardData::getDeployChk(curCard->card_id)) {
    CardLogic::doSellSkill(curCard->card_id, 2, curExp);
  } else {
    refuse("ID_POPUP_SELLSKILL_MSG_NOTSELL_DEPLOY");
  }
}

void SellSkillPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void SellSkillPopup::closeBySale() {
  if (Popup* p = basePopup.get()) p->closePopup();
}
