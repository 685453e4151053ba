/*
 * Draws one position of a deck and handles taps on it. Build decides what stands in the slot, a
 * figure for an army card or a picture for a skill card, and setDeckIdx then fills the bubble for
 * the deck in view; Build leaves the bubbles alone and hides the combination marks, so setDeckIdx
 * has to follow it. Pictures and figures are requested through loaders and drawn by their
 * handlers. Taps work on the selection shared through Page_Troop: the first tap remembers a slot,
 * a second one moves or exchanges cards through CardLogic::deploy.
 */
#include "card_ui/TroopDeploySlot.h"

#include <algorithm>
#include <string>

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopPlacement.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CombinationData.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

const engine::Vec3 TroopDeploySlot::normalSize { 0.32f, 0.32f, 0 };
const engine::Vec3 TroopDeploySlot::carSize { 0.24f, 0.24f, 0 };

namespace {

// A card whose model cannot be found shows a cost of 0 instead of failing.
std::string costOf(const Card& card) {
  const auto m = card.model();
  return std::to_string(m ? m->cost : 0);
}

int armyTypeNumber(const Card& card) {
  const auto m = card.model();
  return m ? m->getArmyType() : 0;
}

void picture(const std::string& folder, const std::string& name,
             const TextureLoader::TextureCallback& handler, LoadTarget target) {
  ItemPicture::request(folder, name, handler, std::move(target), "png");
}

}  // namespace

void TroopDeploySlot::registerType() {
  engine::ComponentRegistry::add<TroopDeploySlot>("TroopDeploySlot")
      .field("type", &TroopDeploySlot::type)
      .field("index", &TroopDeploySlot::index)
      .child("armyData", &TroopDeploySlot::armyData, "armyData")
      .child("spineChar", &TroopDeploySlot::spineChar, "armyData/spineChar")
      .child("shadow", &TroopDeploySlot::shadow, "armyData/shadow")
      .child("skillData", &TroopDeploySlot::skillData, "skillData")
      .child("cardImage", &TroopDeploySlot::cardImage, "skillData/cardImage")
      .child("bubbleNormal", &TroopDeploySlot::bubbleNormal, "bubbleNormal")
      .child("normalCost", &TroopDeploySlot::normalCost, "bubbleNormal/cost")
      .child("normalLevel", &TroopDeploySlot::normalLevel, "bubbleNormal/level")
      .child("normalImgArmy", &TroopDeploySlot::normalImgArmy, "bubbleNormal/imgArmy")
      .child("bubblePVP", &TroopDeploySlot::bubblePVP, "bubblePVP")
      .child("skillPVPCost", &TroopDeploySlot::skillPVPCost, "bubblePVP/cost")
      .child("skillPVPLevel", &TroopDeploySlot::skillPVPLevel, "bubblePVP/level")
      .child("skillPVPImgArmy", &TroopDeploySlot::skillPVPImgArmy, "bubblePVP/imgArmy")
      .child("skillPVPCond", &TroopDeploySlot::skillPVPCond, "bubblePVP/cond")
      .child("go_eff_slot_bottom", &TroopDeploySlot::go_eff_slot_bottom, "slotBottom")
      .child("img_combination_front", &TroopDeploySlot::img_combination_front,
             "combinationFront")
      .child("img_combination_back", &TroopDeploySlot::img_combination_back, "combinationBack")
      .child("gradeStarMaker", &TroopDeploySlot::gradeStarMaker, "gradeStarMaker");
  engine::UiActions::add<TroopDeploySlot>("onClick", &TroopDeploySlot::onClick);
  engine::UiActions::add<TroopDeploySlot>("onClickSkillCond", &TroopDeploySlot::onClickSkillCond);
}

void TroopDeploySlot::awake() {
  prepare();
}

// Must take effect once: it records the resting positions of the figure and the condition text,
// which charMove and skillCondMove later shift. A second run in the middle of a move would record
// the shifted place as the resting one.
void TroopDeploySlot::prepare() {
  if (m_prepared) return;
  m_prepared = true;
  // Collects numbered children such as typeBG0 to typeBG2, creating an empty object for a missing
  // one. The lists therefore have their full length and later code can index them; the parts start
  // hidden.
  auto list = [](std::vector<engine::ObjectHandle>& out, const std::string& prefix,
                 int first, int count, engine::Object* under) {
    out.clear();
    for (int i = first; i < first + count; ++i) {
      const std::string name = prefix + std::to_string(i);
      engine::Object* o = under->tryFind(name);
      if (!o) o = engine::Object::create(name, under);
      o->setActive(false);
      out.emplace_back(o);
    }
  };
  // The grade frames are searched under skillData, or under the slot itself when the scene has no
  // skillData.
  engine::Object* skill = skillData.get() ? skillData.get() : object();
  list(skillGradeFrame, "gradeFrame", 1, 3, skill);
  list(typeBG, "typeBG", 0, 3, object());
  list(go_eff_can_select_slot, "canSelect", 0, 3, object());
  list(go_eff_set_slot, "setSlot", 0, 2, object());
  if (engine::SkeletonGraphic* sg = spineChar.get()) {
    spineCharEnd = sg->object()->localPosition();
    // The run begins 800 units to the left of the resting place.
    spineCharStart = spineCharEnd + engine::Vec3 { -800, 0, 0 };
  }
  if (engine::Text* cond = skillPVPCond.get()) skillCondStart = cond->object()->localPosition();
  troopui::shown(armyData, false);
  troopui::shown(skillData, false);
  troopui::shown(shadow, false);
  troopui::shown(bubbleNormal, false);
  troopui::shown(bubblePVP, false);
  troopui::shown(go_eff_slot_bottom, false);
  troopui::shown(img_combination_front, false);
  troopui::shown(img_combination_back, false);
  troopui::bindClick(object(), [this] { onClick(); });
  troopui::bindClick(object()->tryFind("bubblePVP/condButton"), [this] { onClickSkillCond(); });
}

void TroopDeploySlot::requestFigure(const Card& card) {
  engine::SkeletonGraphic* sg = spineChar.get();
  if (!sg) return;
  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject("ArmyBase", card.getImage(), &ImageLoader::procArmySpineUI,
                                     LoadTarget(sg));
}

// Draws the card with id cardId; q is the id of its firing condition and is stored even when the
// slot turns out empty. An id below 1 empties the slot. The effects and combination marks are
// cleared first, so this happens on the early returns too.
void TroopDeploySlot::Build(int cardId, int q) {
  clearEffSlot();
  for (std::size_t i = 0; i < typeBG.size(); ++i)
    troopui::shown(typeBG[i], static_cast<int>(i) == type);
  troopui::shown(img_combination_front, false);
  troopui::shown(img_combination_back, false);
  skillCondIndex = q;
  // Read before m_built is set, so the placing effect further down can be held back on the first
  // drawing.
  const bool firstDrawing = !m_built;
  m_built = true;
  if (cardId < 1) {
    curCard = nullptr;
    troopui::shown(armyData, false);
    troopui::shown(skillData, false);
    troopui::shown(shadow, false);
    troopui::shown(gradeStarMaker, false);
    return;
  }
  // A deck entry naming a card the store lacks leaves the slot as drawn.
  auto card = CardData::get(cardId, true);
  if (!card) return;
  // The same card is still in place, so the picture is kept and no effect plays. A new figure is
  // requested only for an army card whose costume differs. The pointer is still replaced, so that
  // level and grade are read from the current card.
  if (curCard && curCard->card_id == cardId) {
    if (curCard->costume != card->costume && TroopPlacement::isArmy(*card)) requestFigure(*card);
    curCard = card;
    return;
  }
  troopui::shown(armyData, false);
  troopui::shown(skillData, false);
  troopui::shown(shadow, false);
  const bool army = TroopPlacement::isArmy(*card);
  // Plays when one card replaces a different one. An empty slot has a null curCard, so filling it
  // shows no effect. This must run before curCard takes the new card.
  if (curCard && !firstDrawing) startRoutine(showSetSlotEffHero(army ? 1 : 2));
  curCard = card;
  troopui::shown(shadow, true);
  // Slot type 0 takes both sorts of card, type 1 army cards and type 2 skill cards. A card of the
  // other sort leaves both armyData and skillData hidden.
  if (army && (type == 0 || type == 1)) {
    troopui::shown(armyData, true);
    if (engine::SkeletonGraphic* sg = spineChar.get()) {
      sg->object()->setActive(false);
      // The reused graphic still holds the previous figure, so its data, material, animation and
      // place are reset before the new figure is requested.
      sg->clearSkeletonData();
      sg->setMaterial(nullptr);
      sg->setStartingAnimation("idle");
      sg->object()->setLocalPosition(spineCharEnd);
      sg->object()->setLocalScale(card->getArmyType() == "car" ? carSize : normalSize);
    }
    requestFigure(*card);
  } else if (!army && (type == 0 || type == 2)) {
    troopui::shown(skillData, true);
    if (engine::RawImage* img = cardImage.get())
      picture("CardBase", card->getImage(), &ImageLoader::procImgMain, LoadTarget(img));
    // Grades above 1000 count from there again: 1002 becomes 2 and shows entry 1, which is
    // gradeFrame2. Grades over 3 share the last frame, and a grade below 1 gives -1, which matches
    // no frame.
    int g = card->grade > 1000 ? card->grade - 1000 : card->grade;
    const int frame = g < 1 ? -1 : std::min(g, 3) - 1;
    for (std::size_t i = 0; i < skillGradeFrame.size(); ++i)
      troopui::shown(skillGradeFrame[i], static_cast<int>(i) == frame);
  }
  if (GradeStarMaker* stars = gradeStarMaker.get()) {
    stars->object()->setActive(army);
    const auto m = card->model();
    stars->Build(static_cast<CardType>(m ? m->getType() : 0), card->grade, false);
  }
}

// kind is 1 for an army card and 2 for a skill card, and picks setSlot0 or setSlot1. Kind 0 would
// wrap to a huge unsigned index, which the range check turns away.
engine::Routine TroopDeploySlot::showSetSlotEffHero(int kind) {
  const std::size_t i = static_cast<std::size_t>(kind - 1);
  if (i >= go_eff_set_slot.size()) co_return;
  troopui::shown(go_eff_set_slot[i], true);
  co_await engine::wait::seconds(1);
  troopui::shown(go_eff_set_slot[i], false);
}

void TroopDeploySlot::setDeckIdx(int d) {
  // Stopped before any early return, so the text of a card that has left does not go on scrolling.
  m_condTween.stop();
  if (!curCard) {
    troopui::shown(bubbleNormal, false);
    troopui::shown(bubblePVP, false);
    return;
  }
  const Card& card = *curCard;
  const std::string grade = std::to_string(card.grade);
  const std::string job = "icon_job_" + std::to_string(armyTypeNumber(card));
  // Deck 3 is the PvP deck, where skill cards carry a firing condition and so get the bubble with
  // the condition text. Its army cards use the normal bubble.
  if (d == 3 && !TroopPlacement::isArmy(card)) {
    troopui::shown(bubbleNormal, false);
    troopui::shown(bubblePVP, true);
    engine::setText(skillPVPCost, costOf(card));
    engine::setText(skillPVPLevel, "LV " + std::to_string(card.level));
    if (engine::RawImage* bg = bubblePVP.get())
      picture("CardGradeBG", "icon_pvp_trick_" + grade, &ImageLoader::procImgMain, LoadTarget(bg));
    if (engine::RawImage* icon = skillPVPImgArmy.get())
      picture("CardGradeBG", job, &ImageLoader::procImgMain, LoadTarget(icon));
    engine::Text* cond = skillPVPCond.get();
    if (!cond) return;
    const auto condModel = CardData::getSkillCondModel(skillCondIndex);
    cond->setText(condModel ? condModel->GetDetail() : std::string());
    // An earlier scroll may have left the text shifted, so it goes back to its start before the
    // width decides whether it scrolls at all.
    cond->object()->setLocalPosition(skillCondStart);
    const float w = cond->preferredWidth();
    if (w <= kCondWindow) {
      cond->setAlignment(engine::TextAnchor::MiddleCenter);
      return;
    }
    cond->setAlignment(engine::TextAnchor::MiddleLeft);
    // The text travels left by just the part that does not fit. If it is 60 wider than the window
    // and starts at x 10, it ends at x -50, with its right end in view.
    skillCondEnd = { skillCondStart.x - (w - kCondWindow), skillCondStart.y, 0 };
    skillCondMove();
    return;
  }
  checkCombinationBuff(card.card_id, d);
  troopui::shown(bubbleNormal, true);
  troopui::shown(bubblePVP, false);
  engine::setText(normalCost, costOf(card));
  engine::setText(normalLevel,
                  ConstMsg::getArymInfoCardGradeNameColor("LV " + std::to_string(card.level),
                                                          card.grade));
  if (engine::RawImage* bg = bubbleNormal.get())
    picture("CardGradeBG", "icon_info_cha_" + grade, &ImageLoader::procImgMain, LoadTarget(bg));
  if (engine::RawImage* icon = normalImgArmy.get())
    picture("CardGradeBG", job, &ImageLoader::procImgMain, LoadTarget(icon));
}

// Scrolls the condition text in a loop: 3 seconds of waiting, 3 seconds of moving, then a jump
// back to the start for the next round. Assigning m_condTween on each round lets setDeckIdx stop
// the loop whichever round is running.
void TroopDeploySlot::skillCondMove() {
  engine::Text* cond = skillPVPCond.get();
  if (!cond) return;
  cond->object()->setLocalPosition(skillCondStart);
  m_condTween = engine::Tween::moveTo(
      cond->object(), skillCondEnd,
      { .duration = 3, .delay = 3, .ease = engine::Ease::Linear, .space = engine::Space::Local,
        .onComplete = [h = engine::Handle<TroopDeploySlot>(this)] {
          // The callback holds a handle and not a plain pointer, so a slot destroyed in the
          // meantime ends the loop.
          if (TroopDeploySlot* self = h.get()) self->skillCondMove();
        } });
}

// Slots from index 7 up use the front mark, those below it the back one: 6 is back, 7 is front.
// This only switches a mark on; Build is what hides it again.
void TroopDeploySlot::checkCombinationBuff(int cardId, int d) {
  const auto comb = CombinationData::getActiveCombinationInCard(cardId, d);
  if (!comb) return;
  const engine::Handle<engine::Image>& target =
      index >= 7 ? img_combination_front : img_combination_back;
  if (engine::Image* img = target.get()) {
    picture("Combination", comb->getImageName(), &ImageLoader::procImg, LoadTarget(img));
    img->object()->setActive(true);
  }
}

// Switches the bubbles without refilling them. A skill card in deck 3 keeps its bubble whatever
// visible says, and an empty slot shows none.
void TroopDeploySlot::showBubble(int d, bool visible) {
  if (!curCard) {
    troopui::shown(bubbleNormal, false);
    troopui::shown(bubblePVP, false);
    return;
  }
  if (d == 3 && !TroopPlacement::isArmy(*curCard)) {
    troopui::shown(bubbleNormal, false);
    troopui::shown(bubblePVP, true);
    return;
  }
  troopui::shown(bubbleNormal, visible);
  troopui::shown(bubblePVP, false);
}

// Lights the mark belonging to the slot's own type, not to kind: a slot of type 0 accepts any kind
// and lights canSelect0.
void TroopDeploySlot::SetAbleSlot(int kind) {
  if ((type == 0 || type == kind) && type < static_cast<int>(go_eff_can_select_slot.size()))
    troopui::shown(go_eff_can_select_slot[static_cast<std::size_t>(type)], true);
}

void TroopDeploySlot::SetDisableSlot() {
  for (const auto& o : go_eff_can_select_slot) troopui::shown(o, false);
}

// Also removes the chosen mark set by setChosen, so a Build on a chosen slot takes its mark away
// while the selection in Page_Troop stays.
void TroopDeploySlot::clearEffSlot() {
  troopui::shown(go_eff_slot_bottom, false);
  SetDisableSlot();
  for (const auto& o : go_eff_set_slot) troopui::shown(o, false);
}

void TroopDeploySlot::setChosen(bool on) {
  troopui::shown(go_eff_slot_bottom, on);
}

// Lets an army figure run in from the left, 800 units in 1 second. The shadow stays at the resting
// place and is therefore hidden until charStop brings it back.
void TroopDeploySlot::charMove() {
  if (!curCard || !TroopPlacement::isArmy(*curCard)) return;
  engine::SkeletonGraphic* sg = spineChar.get();
  if (!sg) return;
  troopui::shown(shadow, false);
  sg->setStartingAnimation("run");
  sg->initialize();
  sg->object()->setLocalPosition(spineCharStart);
  m_charTween = engine::Tween::moveTo(
      sg->object(), spineCharEnd,
      { .duration = 1, .ease = engine::Ease::Linear, .space = engine::Space::Local,
        .onComplete = [h = engine::Handle<TroopDeploySlot>(this)] {
          if (TroopDeploySlot* self = h.get()) self->charStop();
        } });
}

// Cuts the run short. This code restores the shadow but does not itself put the figure at its
// resting place or change its animation.
void TroopDeploySlot::charMoveBreak() {
  m_charTween.stop();
  troopui::shown(shadow, curCard != nullptr);
}

void TroopDeploySlot::charStop() {
  troopui::shown(shadow, curCard != nullptr);
  if (engine::SkeletonGraphic* sg = spineChar.get()) {
    sg->setStartingAnimation("idle");
    sg->initialize();
  }
}

// A null refusal means the card may go here. Asking has a visible effect, as a refusal is shown to
// the player, so this does not suit silent checks.
bool TroopDeploySlot::DeployEnable(const Card& card) const {
  const char* refusal = TroopPlacement::refusal(type, card);
  if (refusal) troopui::notice(refusal);
  return refusal == nullptr;
}

// Judges both directions at once, since an exchange may put this slot's card into the first slot.
// The notice is shown whenever the verdict carries one, separately from ok.
bool TroopDeploySlot::DeployEnable(const TroopDeploySlot& first) const {
  const TroopPlacement::Verdict v =
      TroopPlacement::exchange(type, curCard.get(), first.type, first.curCard.get());
  if (v.notice) troopui::notice(v.notice);
  return v.ok;
}

void TroopDeploySlot::onClick() {
  // In release mode a tap goes to callbackClick2 and leaves the selection alone.
  if (Page_Troop::isReleaseOne) {
    if (callbackClick2) callbackClick2(this);
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Page_Troop::refuseSlotTap(index)) return;
  TroopDeploySlot* first = Page_Troop::selectedDeploySlot.get();
  const auto& chosen = Page_Troop::selectCard;
  const int deck = Page_Troop::GetCurDeck();
  // Nothing is chosen yet, so this slot becomes the first half of a placement. An empty slot can
  // be chosen too, but reports no card.
  if (!first && !chosen) {
    Page_Troop::selectedDeploySlot = this;
    setChosen(true);
    if (curCard && callbackClick) callbackClick(curCard);
    return;
  }
  // A card from the strip is waiting. An occupied slot asks through the comparison popup; an empty
  // one takes the card at once. When both a slot and a strip card are chosen, the slot wins and
  // this branch is passed over.
  if (!first) {
    if (!DeployEnable(*chosen)) return;
    if (curCard) {
      GameView::loadPopup("comparechar",
                          GameView::Args { chosen, curCard, index, skillCondIndex });
      return;
    }
    CardLogic::deploy(deck, index, chosen->card_id,
                      TroopPlacement::placementCond(*chosen, skillCondIndex,
                                                    Page_Troop::skillCondIndexNext));
    return;
  }
  // A refusal leaves the first slot chosen and marked, so the player can try another slot.
  if (!DeployEnable(*first)) return;
  first->clearEffSlot();
  // One deploy call is made for the pair. The first slot's card goes here if it has one; otherwise
  // this slot's card goes to the first slot. With both empty there is nothing to move and the
  // selection is dropped.
  if (first->curCard) {
    CardLogic::deploy(deck, index, first->curCard->card_id, skillCondIndex);
  } else if (curCard) {
    CardLogic::deploy(deck, first->index, curCard->card_id, skillCondIndex);
  } else {
    Page_Troop::selectedDeploySlot = nullptr;
  }
}

void TroopDeploySlot::onClickSkillCond() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curCard) return;
  // The popup reads its arguments by place: the card, the condition id, then the deck position.
  // The order must stay in step with it.
  GameView::loadPopup("pvp_skill_cond", GameView::Args { curCard, skillCondIndex, index });
}
