/*
 * Shows what awakening a card requires, sends the request and plays the reveal. onEnable binds the
 * tiles, takes the card from the popup's arguments and calls build, which compares levels and
 * owned cards with the master row and sets isAwake. onClickAwake sends the request only when
 * isAwake is true, and the answer reaches startEffect, which starts the timed reveal routine.
 * isPlay is true from startEffect to the end of that routine and makes onClose do nothing.
 */
#include "card_ui/AwakePopup.h"

#include <string>
#include <string_view>

#include "card_ui/CardPages.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/anim/CurveAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

using cardpages::show;
using cardpages::tr;

void replay(const engine::ObjectHandle& h) {
  if (engine::Object* o = h.get())
    if (auto* a = o->getComponent<engine::CurveAnimation>()) a->play();
}

// std::to_string writes six decimals; the trailing zeros go first, then a bare point. 1.5 goes
// from "1.500000" to "1.5", and 100 from "100.000000" through "100." to "100". The point stops the
// trimming, so zeros of the whole part are kept.
std::string number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void AwakePopup::registerType() {
  // The last argument of child is the path below the popup, which can differ from the field's
  // name: prePanel is found at "preGradePanel".
  engine::ComponentRegistry::add<AwakePopup>("AwakePopup")
      .field("basePopup", &AwakePopup::basePopup)
      .field("charSlotList", &AwakePopup::charSlotList)
      .field("textSlotReqLevel", &AwakePopup::textSlotReqLevel)
      .child("imgChar", &AwakePopup::imgChar, "imgChar")
      .child("textReqLevelNum", &AwakePopup::textReqLevelNum, "textReqLevelNum")
      .child("textReqLevelDesc", &AwakePopup::textReqLevelDesc, "textReqLevelDesc")
      .child("imgReqLevelOk", &AwakePopup::imgReqLevelOk, "imgReqLevelOk")
      .child("imgReqLevelLess", &AwakePopup::imgReqLevelLess, "imgReqLevelLess")
      .child("prePanel", &AwakePopup::prePanel, "preGradePanel")
      .child("afterPanel", &AwakePopup::afterPanel, "afterGradePanel")
      .child("textAtk", &AwakePopup::textAtk, "stats/textAtk")
      .child("textAtkBonus", &AwakePopup::textAtkBonus, "stats/textAtkBonus")
      .child("textHp", &AwakePopup::textHp, "stats/textHp")
      .child("textHpBonus", &AwakePopup::textHpBonus, "stats/textHpBonus")
      .child("textDef", &AwakePopup::textDef, "stats/textDef")
      .child("textDefBonus", &AwakePopup::textDefBonus, "stats/textDefBonus")
      .child("textSpd", &AwakePopup::textSpd, "stats/textSpd")
      .child("textMove", &AwakePopup::textMove, "stats/textMove")
      .child("textRange", &AwakePopup::textRange, "stats/textRange")
      .child("textDesc1", &AwakePopup::textDesc1, "textDesc1")
      .child("textDesc2", &AwakePopup::textDesc2, "textDesc2")
      .child("objEffect", &AwakePopup::objEffect, "effect")
      .child("objBg", &AwakePopup::objBg, "effect/bg")
      .child("objChar", &AwakePopup::objChar, "effect/char")
      .child("imgEffectChar", &AwakePopup::imgEffectChar, "effect/char/img")
      .child("objAni", &AwakePopup::objAni, "effect/ani")
      .child("aniEffect", &AwakePopup::aniEffect, "effect/ani/effect")
      .child("objLight", &AwakePopup::objLight, "effect/light")
      .child("aniLight", &AwakePopup::aniLight, "effect/light/ani")
      .child("objDesc", &AwakePopup::objDesc, "effect/desc")
      .child("textGrade", &AwakePopup::textGrade, "effect/desc/textGrade");
  engine::UiActions::add<AwakePopup>("onClickAwake", &AwakePopup::onClickAwake);
  engine::UiActions::add<AwakePopup>("onClose", &AwakePopup::onClose);
  engine::UiActions::add<AwakePopup>("onEnd", &AwakePopup::onEnd);
}

void AwakePopup::bindOnce() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // A requirement tile that could not be bound (its template was missing)
  // is tried again each time the popup opens.
  for (int i = 0; i < kTiles; ++i) {
    // Tiles bound at an earlier opening are kept, so no second prefab is made inside the same
    // slot.
    if (charMainList[static_cast<std::size_t>(i)]) continue;
    // With fewer slots than kTiles the remaining positions get no object; they are logged and stay
    // empty, and build skips them.
    engine::Object* o = i < static_cast<int>(charSlotList.size())
                            ? charSlotList[static_cast<std::size_t>(i)].get()
                            : nullptr;
    CharMain* tile = o ? o->getComponent<CharMain>() : nullptr;
    // A slot without its own tile takes one made from the small template.
    if (o && !tile)
      if (engine::Object* made = PrefabLoader::getPrefabUi("card_main_se", o, -1))
        tile = made->getComponent<CharMain>();
    if (!tile) Log::w("awake: requirement tile ", i + 1, " is missing");
    // The tiles only show what the awakening needs: the popup gives them
    // no choice to report, so the card button takes no tap.
    if (tile)
      if (engine::Button* b = tile->btnCard.get()) b->setEnabled(false);
    charMainList[static_cast<std::size_t>(i)] = tile;
  }
}

// Puts every layer of the reveal back to hidden. It runs at each opening and again before each
// reveal, because reveal leaves its layers showing when it ends.
void AwakePopup::hideReveal() {
  for (const auto* h : { &objEffect, &objBg, &objChar, &objAni, &objLight, &objDesc })
    show(*h, false);
  engine::setText(textGrade, "");
}

void AwakePopup::onEnable() {
  show(imgChar, false);
  isAwake = false;
  // Must come before build, which draws into charMainList.
  bindOnce();
  engine::setText(textDesc1, "");
  engine::setText(textDesc2, "");
  selectCard = nullptr;
  hideReveal();
  // A flag left true from an earlier showing would make onClose ignore the player.
  isPlay = false;
  std::shared_ptr<Card> card;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) card = *c;
  }
  if (!card) Log::w("awake: opened without a card");
  build(card);
  // Its pictures are asked for: the opening need not wait for the loader's time-out.
  TextureLoader::loadComplete();
}

void AwakePopup::build(std::shared_ptr<Card> card) {
  selectCard = std::move(card);
  // Everything is reset before the first early return, so a missing card or master row leaves
  // blank tiles and stats and an awakening that cannot be sent.
  isAwake = false;
  for (const auto& t : charMainList)
    if (CharMain* c = t.get()) {
      c->initCard();
      c->reqAwakeLevel = 0;
    }
  for (const auto& t : textSlotReqLevel) engine::setText(t, "");
  for (const auto* t : { &textAtk, &textHp, &textDef, &textSpd, &textMove, &textRange })
    engine::setText(*t, "");
  if (!selectCard) return;
  const auto row = CardData::getModel(selectCard->card_id);
  if (!row) {
    Log::w("awake: card ", selectCard->card_id, " has no master row");
    return;
  }
  engine::setText(textReqLevelNum, std::to_string(row->reqLevel));

  if (imgChar) {
    ItemPicture::request("CharacterMain", selectCard->getImage() + "_main", ImageLoader::procImgMain,
                         LoadTarget(imgChar.get()), "png");
    show(imgChar, true);
  }

  const bool levelMet = selectCard->level >= row->reqLevel;
  show(imgReqLevelLess, !levelMet);
  show(imgReqLevelOk, levelMet);
  engine::setText(textReqLevelDesc, levelMet ? "OK" : tr("ID_COMMON_CONST_MSG_AWAKE_REQ_LEVEL_LESS"));

  // Every required card counts; the tiles draw the first five.
  bool cardsMet = true;
  int i = 0;
  for (const auto& req : row->reqCardList) {
    // An empty entry makes the awakening impossible but takes no tile, as i is not advanced.
    if (!req) {
      cardsMet = false;
      continue;
    }
    auto owned = CardData::get(req->id, true);
    // A card the player does not own is replaced by a temporary one at level 0, so its tile can
    // still be drawn while the requirement counts as not met.
    if (!owned) {
      owned = std::make_shared<Card>();
      owned->card_id = req->id;
      owned->level = 0;
    }
    const int need = row->getReqLevelByCard(req->id);
    // The second test matters when need is 0: a card not owned has level 0, which passes 0 < 0 but
    // is caught by 0 < 1.
    if (owned->level < need || owned->level < 1) cardsMet = false;
    if (i < kTiles) {
      if (CharMain* t = charMainList[static_cast<std::size_t>(i)].get()) {
        t->reqAwakeLevel = need;
        // Tile positions are passed counting from 1, while charMainList counts from 0.
        t->setCard(i + 1, owned, 1);
        t->updateCard();
        t->setStatusDeploy(0);
        t->procAwake();
        // A requirement tile shows what is needed; its own awakening button
        // would open this popup over itself.
        if (engine::Button* b = t->btnAwake.get()) b->object()->setActive(false);
      }
      if (i < static_cast<int>(textSlotReqLevel.size()))
        engine::setText(textSlotReqLevel[static_cast<std::size_t>(i)],
                        tr("ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME2") + std::to_string(need));
    }
    ++i;
  }

  if (GradePanel* g = prePanel.get()) g->setData(row->grade);
  // Awakening is shown as one grade up: a row of grade 3 shows 3 before and 4 after.
  if (GradePanel* g = afterPanel.get()) g->setData(row->grade + 1);

  // Only a card with an army row has battle stats; for others the texts stay blank from the reset
  // above. Attack, defence and health are worked out at the card's present level, while the other
  // three are read straight from the row.
  if (const auto army = CardData::getArmyModel(selectCard->card_id)) {
    const int level = selectCard->level;
    engine::setText(textAtk, number(army->getAttack(level, 0, false, false, false)));
    engine::setText(textDef, number(army->getDefence(level, 0, false, false, false)));
    engine::setText(textHp, number(army->getHp(level, 0, false, false, false)));
    engine::setText(textSpd, number(army->attack_speed));
    engine::setText(textMove, number(army->speed));
    engine::setText(textRange, number(army->range));
  }
  // A row without a requirement text is a card that cannot be awakened.
  isAwake = row->isAbleAwake && levelMet && cardsMet;
}

void AwakePopup::onClickAwake() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Unmet conditions are answered with a notice and nothing is sent.
  if (!isAwake || !selectCard) {
    GameView::loadNotice(tr("ID_COMMON_CONST_MSG_AWAKE_REQ_NO_COND"));
    return;
  }
  // The answer can come after the popup is gone; the handle then gives null and no reveal is
  // started.
  engine::Handle<AwakePopup> self(this);
  CardLogic::awake(selectCard->card_id, [self](std::shared_ptr<Card> card) {
    if (AwakePopup* p = self.get()) p->startEffect(std::move(card));
  });
}

void AwakePopup::onClose() {
  // Checked before the sound, so a tap during the reveal is ignored silently.
  if (isPlay) return;
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void AwakePopup::startEffect(std::shared_ptr<Card> card) {
  // Without a card nothing is shown and isPlay stays false, so the popup can still be closed.
  if (!card) return;
  // Earlier layers are cleared first, then only the background and the character are shown; the
  // animation, light and text layers wait for reveal to bring them in.
  hideReveal();
  show(objEffect, true);
  show(objBg, true);
  show(objChar, true);
  isPlay = true;
  if (imgEffectChar) {
    ItemPicture::request("Character", card->getImage() + "_full", ImageLoader::procImgMain,
                         LoadTarget(imgEffectChar.get()), "png");
    show(imgEffectChar, true);
  }
  const int g = card->getGrade();
  std::string name;
  // Grades count from 1 and the table from 0, so grade 1 takes entry 0. A grade outside the table
  // leaves the name empty, and getCardNameByGrade still gets the grade itself.
  if (g >= 1 && g <= static_cast<int>(ConstMsg::txtGrade.size()))
    name = ConstMsg::txtGrade[static_cast<std::size_t>(g - 1)].value_or("");
  engine::setText(textGrade, ConstMsg::getCardNameByGrade(name, g));
  startRoutine("reveal", reveal());
}

// Brings the layers in one after another: the animation at once, the light after 1.0 s, the text
// at 1.8 s. isPlay is cleared at 3.3 s, and only then does onClose work again, so any new step
// belongs before that last line.
engine::Routine AwakePopup::reveal() {
  // Each layer is shown before its animation is started, as the animated object sits inside that
  // layer or is the layer itself.
  show(objAni, true);
  replay(aniEffect);
  co_await engine::wait::seconds(kEffectSeconds);
  show(objLight, true);
  replay(aniLight);
  co_await engine::wait::seconds(kLightSeconds);
  show(objDesc, true);
  replay(objDesc);
  co_await engine::wait::seconds(kDescSeconds);
  isPlay = false;
}
