/*
 * Draws a card tile and serves it in several roles: plain tile, synthesis candidate and chosen
 * material. Build loads the card and sets the name, pictures and experience gauge; the
 * BuildSynthesisExp methods then redraw the gauge from addAll and synPlusExp, which the synthesis
 * code keeps on the tile. onClick picks its action by role. One static handle, focused, names the
 * tile that the Space key presses, and it moves to a tile when BuildSynthesisExpBot runs on it.
 * The gauge and the scale animation run as named routines, so a new one replaces the old.
 */
#include "synthesis/ArmyInfoSlot.h"

#include <algorithm>
#include <cmath>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Caption.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/RollOver.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"

// Shared by the whole class, so at most one tile answers the Space key. It is a handle, so the key
// system can find it empty.
engine::Handle<ArmyInfoSlot> ArmyInfoSlot::focused;

void ArmyInfoSlot::registerType() {
  engine::ComponentRegistry::add<ArmyInfoSlot>("ArmyInfoSlot")
      .child("imgGradeBg", &ArmyInfoSlot::imgGradeBg, "object/data/img_bg")
      .child("imgframe", &ArmyInfoSlot::imgframe, "object/data/img_frame")
      .child("imgChar", &ArmyInfoSlot::imgChar, "object/data/img_char")
      .child("clickAniTr", &ArmyInfoSlot::clickAniTr, "object/data")
      .child("clickCanvasGroup", &ArmyInfoSlot::clickCanvasGroup, "object/data")
      .child("imgArmy", &ArmyInfoSlot::imgArmy, "object/data/img_army")
      .child("textName", &ArmyInfoSlot::textName, "object/data/text_name")
      .child("imgNew", &ArmyInfoSlot::imgNew, "object/data/img_new")
      .child("imgRein1", &ArmyInfoSlot::imgRein1, "object/data/img_reinforce1")
      .child("imgRein2", &ArmyInfoSlot::imgRein2, "object/data/img_reinforce2")
      .child("objSynSelectAll", &ArmyInfoSlot::objSynSelectAll, "object/syn_selected_all")
      .child("imgSynSelected", &ArmyInfoSlot::imgSynSelected, "object/img_syn_selected")
      .child("objSynBlock", &ArmyInfoSlot::objSynBlock, "object/syn_block")
      .child("txtBlock", &ArmyInfoSlot::txtBlock, "object/syn_block/txtBlock")
      .child("btnCard", &ArmyInfoSlot::btnCard, "btn_card")
      .field("mainAtlasKey", &ArmyInfoSlot::mainAtlasKey)
      .field("objGauge", &ArmyInfoSlot::objGauge)
      .field("gauge", &ArmyInfoSlot::gauge)
      .field("txtGauge", &ArmyInfoSlot::txtGauge)
      .field("textCost", &ArmyInfoSlot::textCost)
      .field("transStar", &ArmyInfoSlot::transStar)
      .field("starIcon", &ArmyInfoSlot::starIcon)
      .field("objSynDisableSelect", &ArmyInfoSlot::objSynDisableSelect)
      .field("textDisable", &ArmyInfoSlot::textDisable)
      .field("eff_syn_select", &ArmyInfoSlot::eff_syn_select)
      .field("imgBonus", &ArmyInfoSlot::imgBonus);
  engine::UiActions::add<ArmyInfoSlot>("onClick", &ArmyInfoSlot::onClick);
  installKeySystem();
}

// The system is added once for the program, however often registerType runs; a second copy would
// turn one key release into two clicks.
void ArmyInfoSlot::installKeySystem() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Engine::get().addSystem(engine::Phase::Interface, "ArmyInfoSlot.focused", [] {
    ArmyInfoSlot* tile = focused.get();
    // Reacts to the release of the key, and only while the focused tile is visible and no popup is
    // open.
    if (!tile || !engine::Input::current().keyWentUp(engine::Key::Space)) return;
    if (!tile->object() || !tile->object()->activeInHierarchy()) return;
    if (GameView::getPopupCount() != 0) return;
    tile->onClick();
  });
}

void ArmyInfoSlot::awake() {
  Init();
  if (engine::Button* button = btnCard.get()) {
    button->onClick.addListener([this] { onClick(); });
    // The symbol set up in the scene is kept here, because showEmptyMark overwrites it with an
    // empty string and needs it to bring the mark back.
    if (const auto* mark = button->object()->getComponent<engine::Caption>())
      emptyMark = mark->symbol();
  }
}

void ArmyInfoSlot::showEmptyMark(bool on) {
  if (engine::Button* button = btnCard.get())
    if (auto* mark = button->object()->getComponent<engine::Caption>())
      mark->setSymbol(on ? emptyMark : std::string());
}

// The callbacks are dropped with the tile. focused is cleared only if it still names this tile,
// since another may have taken it over.
void ArmyInfoSlot::onDestroy() {
  callbackSynClick = nullptr;
  callbackReleaseClick = nullptr;
  if (focused.get() == this) focused = {};
}

// Clear does not reset these synthesis counters, so a tile put to a new use needs this call as
// well.
void ArmyInfoSlot::Init() {
  addAll = 0;
  synPlusExp = 0;
  synMinExp = 0;
}

// Empties the picture, texts, marks and card data and brings back the empty mark. Role flags,
// callbacks and synthesis counters stay. With removeHint false the Space hint remains on the tile.
void ArmyInfoSlot::Clear(bool removeHint) {
  for (const auto* image : { &imgGradeBg, &imgframe, &imgChar, &imgArmy })
    engine::setEnabled(*image, false);
  engine::setActive(objGauge, false);
  engine::setEnabled(imgNew, false);
  engine::setText(textCost, "");
  engine::setText(txtGauge, "");
  engine::setText(textName, "");
  curCardId = 0;
  curModel.reset();
  curCard.reset();
  engine::setActive(imgRein1, false);
  engine::setActive(imgRein2, false);
  engine::setActive(imgSynSelected, false);
  engine::setActive(objSynSelectAll, false);
  engine::setActive(objSynBlock, false);
  engine::setActive(eff_syn_select, false);
  engine::setActive(objSynDisableSelect, false);
  showEmptyMark(true);
  if (removeHint) RemoveOver();
}

// The handle is emptied too, so BuildSynthesisExpBot knows that it has to make a new hint. Without
// a hint nothing happens.
void ArmyInfoSlot::RemoveOver() {
  if (engine::Object* hint = overkey.get()) RollOver::SetExitKey(hint);
  overkey = {};
}

// For 30 of 120 the bar is a quarter of the full width, cut to a whole number, and for 150 of 120
// it stays at the full width. Amounts below 1 and a span of 0 give 0, which also avoids a division
// by zero.
float ArmyInfoSlot::widthOf(int amount, int span) {
  if (amount < 1 || span == 0) return 0.f;
  const float ratio = std::min(1.f, static_cast<float>(amount) / static_cast<float>(span));
  return std::trunc(ratio * kGaugeWidth);
}

void ArmyInfoSlot::setGauge(float width) {
  if (engine::Object* bar = gauge.get()) bar->setSizeDelta({ width, bar->sizeDelta().y });
}

float ArmyInfoSlot::gaugeWidth() const {
  engine::Object* bar = gauge.get();
  return bar ? bar->sizeDelta().x : 0.f;
}

void ArmyInfoSlot::setButton(bool on) {
  if (engine::Button* button = btnCard.get()) button->setInteractable(on);
}

// An id below 1 changes nothing. The tile becomes opaque and clickable before the model is looked
// up, so an unknown id still leaves it clickable with its former content. When there is a model
// but no card, the grade and picture come from the model and the level counts as 0.
void ArmyInfoSlot::Build(int cardId, int next) {
  if (cardId < 1) return;
  if (engine::CanvasGroup* group = clickCanvasGroup.get()) group->setAlpha(1.f);
  isClick = true;
  auto model = CardData::getModel(cardId);
  if (!model) return;
  curCardId = cardId;
  curModel = model;
  curCard = CardData::get(cardId, true);
  showEmptyMark(false);
  const int grade = curCard ? curCard->getGrade() : model->grade;
  const int level = curCard ? curCard->level : 0;

  // Applies only to tiles with a synthesis callback, so callbackSynClick has to be set before
  // Build. A card of grade 3 at level 9 is blocked, while one at level 10, or one of grade 2 at
  // any level, stays selectable.
  if (Game::webMBGA && callbackSynClick) {
    if (grade >= 3 && level <= 9) {
      engine::setActive(objSynBlock, true);
      engine::setText(txtBlock, L::get("ID_PAGE_SYNTHESIS_MSG_ARMY_SLOT_TEXT_LEVEL").value_or(""));
      setButton(false);
    } else {
      engine::setActive(objSynBlock, false);
      setButton(true);
    }
  }

  // Level 0, which also stands for a missing card, shows the bare name without the level prefix.
  const std::string name =
      level >= 1 ? "LV " + std::to_string(level) + " " + model->GetName1() : model->GetName1();
  engine::setText(textName, ConstMsg::getArymInfoCardGradeNameColor(name, grade));
  engine::setText(textCost, std::to_string(model->getCost(false)));

  auto picture = [](const std::string& folder, const std::string& key, const char* ext,
                    engine::Image* target) {
    if (target) ItemPicture::request(folder, key, &ImageLoader::procImg, target, ext);
  };
  const std::string gradeText = std::to_string(grade);
  picture("CardGradeBG", "frame_info_" + gradeText, "png", imgframe.get());
  picture("CardBase", curCard ? curCard->getImage() : model->image, "png", imgChar.get());
  picture("CardGradeBG", gradeText, "jpg", imgGradeBg.get());
  picture("CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()), "png", imgArmy.get());
  engine::setEnabled(imgArmy, true);
  engine::setEnabled(imgframe, true);

  // Exactly one star object is on, the one at grade - 1: grade 3 shows transStar[2]. A grade
  // outside the list shows none.
  for (std::size_t i = 0; i < transStar.size(); ++i)
    engine::setActive(transStar[i], static_cast<int>(i) == grade - 1);
  engine::setEnabled(imgNew, !CardData::chkCardOneNew(cardId));

  if (!curCard) {
    engine::setActive(objGauge, false);
    engine::setText(txtGauge, "");
  } else {
    const Card& c = *curCard;
    // Experience is stored as a running total, so the start of the level is subtracted. With
    // prev_exp 100, next_exp 250 and exp 180 the gauge reads 80/150. With next at 1 or more it
    // measures the following level: exp 300 and nnext_exp 450 give 50/200.
    const bool following = next >= 1;
    const int amount = following ? c.exp - c.next_exp : c.exp - c.prev_exp;
    const int top = following ? c.nnext_exp : c.next_exp;
    const int span = following ? c.nnext_exp - c.next_exp : c.next_exp - c.prev_exp;
    // An upper bound of -1 means there is no further level to measure against. The span would be
    // negative, so only the amount is written and the bar is not switched on.
    if (top == -1) {
      engine::setText(txtGauge, std::to_string(amount));
    } else {
      engine::setActive(objGauge, true);
      engine::setText(txtGauge, std::to_string(amount) + "/" + std::to_string(span));
      setGauge(widthOf(amount, span));
    }
  }
  engine::setActive(imgRein1, false);
  engine::setActive(imgRein2, false);
}

// A single tile shows a full bar and the number 1, or synPlusExp itself when that is below 1.
// Otherwise, with addAll below 10, it shows the chosen amount in colour over an empty bar, and
// from 10 on the card's own progress within its level.
void ArmyInfoSlot::BuildSynthesisExp(bool single) {
  if (single) {
    engine::setActive(objGauge, true);
    setGauge(kGaugeWidth);
    engine::setText(txtGauge, synPlusExp >= 1 ? std::string("1") : std::to_string(synPlusExp));
    return;
  }
  if (addAll < 10) {
    engine::setText(txtGauge, "<color=#00fbfe> " + std::to_string(synPlusExp) + " </color>");
    setGauge(0.f);
    return;
  }
  if (!curCard) return;
  const Card& c = *curCard;
  const int amount = c.exp - c.prev_exp;
  const int span = c.next_exp - c.prev_exp;
  if (c.next_exp == -1) {
    engine::setText(txtGauge, std::to_string(amount));
    return;
  }
  engine::setActive(objGauge, true);
  engine::setText(txtGauge, std::to_string(amount) + "/" + std::to_string(span));
  setGauge(widthOf(amount, span));
}

// Makes this the focused tile: it gets the Space hint, and the tile focused before loses its own.
// Then it animates the gauge to what is left of the card's units after the chosen amount.
void ArmyInfoSlot::BuildSynthesisExpBot() {
  engine::setActive(eff_syn_select, true);
  // A hint that already exists is kept, so repeated taps on the same tile do not stack hints.
  if (!overkey.get()) {
    engine::Image* mark = imgSynSelected.get();
    overkey = engine::ObjectHandle(
        RollOver::SetEnterKey(mark ? mark->object() : nullptr, "space", { 50, 70, 0 }));
  }
  ArmyInfoSlot* previous = focused.get();
  if (previous && previous != this) previous->RemoveOver();
  focused = engine::Handle<ArmyInfoSlot>(this);
  engine::setActive(objSynSelectAll, addAll >= 10);
  if (!curCard) return;
  const Card& c = *curCard;
  const int units = c.exp - c.prev_exp;
  // The bar starts one unit above its new value, as it stood before the last tap. With 80 units
  // and synPlusExp 5 it goes from 76 to 75. With synPlusExp 0 both values are 80 and nothing
  // moves. With addAll at 10 or more the target is the full 80, so the bar grows from 76.
  const int before = units - synPlusExp + (synPlusExp != 0 ? 1 : 0);
  const int now = addAll >= 10 ? units : units - synPlusExp;
  if (c.next_exp == -1) {
    engine::setText(txtGauge, std::to_string(now));
    return;
  }
  const int span = c.next_exp - c.prev_exp;
  engine::setActive(objGauge, true);
  engine::setText(txtGauge, std::to_string(now) + "/" + std::to_string(span));
  const float from = widthOf(before, span);
  const float to = widthOf(now, span);
  // A stopped routine does not reach the line that lowers gaugeAnimating, so the flag is lowered
  // here.
  stopRoutine("gauge");
  gaugeAnimating = false;
  // widthOf cuts to whole numbers, so a small change can give equal widths. Then, or while the
  // tile is hidden, the bar is set directly without an animation.
  if (from == to || !object()->activeInHierarchy()) {
    setGauge(to);
    return;
  }
  startRoutine("gauge", gaugeAni(from, to));
}

// Runs for about a third of a second, as progress grows by 3 per second. The loop ends before
// drawing a width beyond the target, and the exact target is set afterwards.
engine::Routine ArmyInfoSlot::gaugeAni(float from, float to) {
  gaugeAnimating = true;
  float progress = 0.f;
  float width = from;
  setGauge(width);
  while (true) {
    co_await engine::wait::nextFrame();
    const float dt = engine::Engine::get().deltaTime();
    progress += 3.f * dt;
    width += 3.f * dt * (to - from);
    if (progress >= 1.f) break;
    setGauge(width);
  }
  setGauge(to);
  gaugeAnimating = false;
}

// Two phases, each lasting 1/factor seconds, move the scale by change per second and clamp it at
// the phase's end value. It starts from scale 1, so a cut-off animation leaves no offset. The
// target is fetched again after every wait, because it may be gone by the next frame.
engine::Routine ArmyInfoSlot::scaleAni(float factor1, float change1, float end1, float factor2,
                                       float change2, float end2, bool press) {
  scaleAnimating = true;
  engine::Object* tr = clickAniTr.get();
  if (tr) tr->setLocalScale({ 1, 1, 1 });
  float progress = 0.f;
  float scale = 1.f;
  // First phase: towards end1 (up for the pop, down for the press).
  while (progress < 1.f) {
    co_await engine::wait::nextFrame();
    const float dt = engine::Engine::get().deltaTime();
    progress += factor1 * dt;
    scale = press ? std::max(end1, scale - change1 * dt) : std::min(end1, scale + change1 * dt);
    if ((tr = clickAniTr.get())) tr->setLocalScale({ scale, scale, tr->localScale().z });
  }
  scale = end1;
  if ((tr = clickAniTr.get())) tr->setLocalScale({ scale, scale, scale });
  progress = 0.f;
  while (progress < 1.f) {
    co_await engine::wait::nextFrame();
    const float dt = engine::Engine::get().deltaTime();
    progress += factor2 * dt;
    scale = press ? std::min(end2, scale + change2 * dt) : std::max(end2, scale - change2 * dt);
    if ((tr = clickAniTr.get()))
      tr->setLocalScale(press ? engine::Vec3 { scale, scale, tr->localScale().z }
                              : engine::Vec3 { scale, scale, scale });
  }
  if ((tr = clickAniTr.get())) tr->setLocalScale({ 1, 1, 1 });
  scaleAnimating = false;
}

void ArmyInfoSlot::onStartEffectView() {
  if (!object()->activeInHierarchy()) return;
  stopRoutine("scale");
  // The pop grows for 0.25 s at 0.8 per second, from 1 to 1.2, and shrinks back in a sixth of a
  // second at 1.2 per second.
  startRoutine("scale", scaleAni(4.f, 0.8f, 1.2f, 6.f, 1.2f, 1.0f, false));
}

// Whether the bonus counts is read from the bonus mark itself, so setImgBonus has to run first.
// activeSelf looks at the mark's own switch, so a hidden parent does not change the points.
// Without a card the result is 0.
int ArmyInfoSlot::getSynMakePoint() const {
  if (!curCard) return 0;
  const Card& c = *curCard;
  engine::Object* bonus = imgBonus.get();
  const bool bonusShown = bonus && bonus->activeSelf();
  return synthesis::makePoint(c.getGrade(), bonusShown, material(), c.exp, c.prev_exp, c.level);
}

// Without a card, exp and prevExp keep the defaults of TapInput, and isMain is false when there is
// no model.
synthesis::TapInput ArmyInfoSlot::tapInput() const {
  synthesis::TapInput in;
  in.cardId = curCardId;
  if (curCard) {
    in.exp = curCard->exp;
    in.prevExp = curCard->prev_exp;
  }
  in.isMain = curModel && curModel->is_main > 0;
  in.totalCards = CardData::getTotalCardCount();
  return in;
}

// This decides more than the picture, since getSynMakePoint takes the mark's state as the bonus
// condition.
void ArmyInfoSlot::setImgBonus(const std::string& armyType) {
  engine::setActive(imgBonus, curCard && curCard->getArmyType() == armyType);
}

// Locks a synthesis tile whose card is in a deck and lists the decks, one line each. Decks 1 and 2
// are written as their number and the deck word, deck 3 with PVP in front; other indexes add no
// line. Tiles outside synthesis are left alone.
void ArmyInfoSlot::DisableSynthesisDeploy() {
  if (!isSynthesis) return;
  engine::setActive(objSynDisableSelect, true);
  std::string lines;
  for (int deck : CardData::chkMakeDeployGetIdx(curCardId)) {
    if (deck == 1 || deck == 2)
      lines += std::to_string(deck) + L::get("ID_COMMON_CONST_MSG_DECK_NAME").value_or("") + "\n";
    else if (deck == 3)
      lines += "PVP" + L::get("ID_PAGE_CARD_MSG_DECK_NAME").value_or("") + "\n";
  }
  engine::setText(textDisable, lines);
  setButton(false);
  setGrascale(ImageLoader::grayMaterial);
}

void ArmyInfoSlot::DisableSynthesisSearch() {
  if (!isSynthesis) return;
  engine::setActive(objSynDisableSelect, true);
  engine::setText(textDisable, L::get("ID_PAGE_SYNTHESIS_MSG_CARD_SEARCH").value_or(""));
  setButton(false);
  setGrascale(ImageLoader::grayMaterial);
}

// The new and bonus marks are not tinted. Clear does not reset the material, so a reused tile
// keeps it until another one is set.
void ArmyInfoSlot::setGrascale(const std::shared_ptr<const engine::Material>& material) {
  for (const auto* image : { &imgGradeBg, &imgframe, &imgChar, &imgArmy, &imgRein1, &imgRein2 })
    if (engine::Image* i = image->get()) i->setMaterial(material);
  for (const auto* text : { &textCost, &txtGauge, &textName })
    if (engine::Text* t = text->get()) t->setMaterial(material);
}

void ArmyInfoSlot::unCheck() {
  engine::setEnabled(imgNew, false);
}

// The roles are tested in a fixed order: a material tile releases its place, then a synthesis tile
// reports the tap, and only a tile that is neither opens the info popup. A tile with both flags
// therefore acts as a material.
void ArmyInfoSlot::onClick() {
  if (!isClick) return;
  if (isMaterial) {
    if (callbackReleaseClick) callbackReleaseClick(materialIdx);
    return;
  }
  if (isSynthesis) {
    if (callbackSynClick) {
      engine::Handle<ArmyInfoSlot> self(this);
      // The callback is called through a copy, because destroying the tile during the call would
      // clear the member while it is running. The handle then tells whether the tile still exists
      // before it is used again.
      auto callback = callbackSynClick;
      callback(this);
      if (!self.get()) return;
    }
    if (object()->activeInHierarchy()) {
      stopRoutine("scale");
      // The press shrinks the tile to 0.95 and back to 1, a seventh of a second each way at 0.35
      // per second.
      startRoutine("scale", scaleAni(7.f, 0.35f, 0.95f, 7.f, 0.35f, 1.0f, true));
    }
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curCard && curModel) {
    GameView::loadPopupSimple(curModel->type == "army" ? "CardInfo" : "artifice_info",
                              GameView::Args { curCard });
  }
  // Clicking a plain tile takes off its new mark, even when there was no card to open.
  unCheck();
}
