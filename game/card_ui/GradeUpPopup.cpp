/*
 * Shows a card's current grade beside the next one and carries out the upgrade. Opening the popup
 * takes the card from the arguments and fills the screen through setCharacter and build. A click
 * on the upgrade button leads through a confirmation, the upgrade request and the lord check to
 * CompleteGradeUp, which lays the reveal cover over a freshly built screen; the request's other
 * callback leads to the shop page. These steps share cur_card, which the upgraded card replaces on
 * the way. GradeUpAnimation handles the stars on the cover, which takes one tap to reveal them and
 * another to close.
 */
#include "card_ui/GradeUpPopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "card_ui/CardInfoParts.h"
#include "card_ui/CardInfoStats.h"
#include "card_ui/TroopUi.h"
#include "campaign/Quest2Data.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "cards/TraitModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/LordLogic.h"
#include "rewards/RewardItem.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "shop/ShopData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using troopui::shown;
using troopui::text;

// A float as plain text: the shortest form that reads back as the value.
std::string plain(float v) {
  // std::to_string writes six decimals: 1.5 becomes "1.500000" and is cut to "1.5". For 100 the
  // trimming stops at the decimal point, so the number's own zeros survive, and the next step
  // removes the bare point.
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void picture(const engine::Handle<engine::RawImage>& img, const std::string& folder,
             const std::string& name) {
  engine::RawImage* raw = img.get();
  if (!raw) return;
  // Counted before the request goes out, and only when there is an image to receive it.
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, name, ImageLoader::procImgMain, LoadTarget(raw), "png");
}

// Plays `clip` from its start on the object's animator, when it has one
// with a controller.
void playClip(engine::Object* o, const char* clip) {
  if (!o) return;
  if (auto* anim = o->getComponent<engine::Animator>(); anim && anim->controller()) {
    // The animator has to be switched on first, because initGradeStarAnimation leaves those of the
    // stars disabled.
    anim->setEnabled(true);
    anim->play(clip, 0);
  }
}

int cardTypeOf(const Card& c) {
  const auto model = c.model();
  // A card without a model counts as type 0, and the grade limits are then looked up for that
  // type.
  return model ? model->getType() : 0;
}

}  // namespace

// --- GradeUpAnimation ---

void GradeUpAnimation::registerType() {
  using A = GradeUpAnimation;
  engine::ComponentRegistry::add<A>("GradeUpAnimation")
      .child("infoArea", &A::infoArea, "infoArea")
      .child("textGradeUp", &A::textGradeUp, "infoArea/textGradeUp")
      .child("objStar", &A::objStar, "infoArea/objStar")
      .child("objStarContainer", &A::objStarContainer, "infoArea/objStarContainer");
}

// Brings the stars to their hidden starting state, creating them on the first run. It also resets
// isEndAnimation, so that after a second upgrade in the same popup the first tap reveals again
// instead of closing the cover.
void GradeUpAnimation::initGradeStarAnimation(int cardType) {
  engine::setActive(infoArea, false);
  const int count = GradeStarMaker::boundedStars(CardData::GetCardMaxGrade(cardType), "grade_up");
  for (int i = 0; i < count; ++i) {
    // Only missing stars are created; later runs reuse the ones already in objStars.
    if (i >= static_cast<int>(objStars.size())) {
      engine::Object* source = objStar.get();
      engine::Object* copy =
          source ? engine::Object::instantiate(*source, objStarContainer.get()) : nullptr;
      if (!copy) {
        Log::w("grade_up: no star template for the reveal");
        // Without a template no further star can be made either, so the loop ends and the reveal
        // goes on with the stars that exist.
        break;
      }
      objStars.emplace_back(copy);
    }
    engine::Object* star = objStars[static_cast<std::size_t>(i)].get();
    if (!star) continue;
    star->setActive(false);
    // Kept off so that a star does not animate by itself; buildGradeStarAnimation turns on only
    // the one for the new grade.
    if (auto* anim = star->getComponent<engine::Animator>()) anim->setEnabled(false);
    if (engine::Object* effect = star->findChild("effect")) effect->setActive(false);
  }
  isEndAnimation = false;
}

// Prepares the reveal while infoArea is still hidden; nothing of it shows until
// ShowGradeStarAnimation.
void GradeUpAnimation::buildGradeStarAnimation(int cardType, int grade) {
  curCardType = cardType;
  curCardGrade = grade;
  initGradeStarAnimation(cardType);
  engine::setText(textGradeUp, L::replaceArgs(text("ID_POPUP_GRADE_UP_MSG_GRADE_UP_ANIMATION"),
                                              { std::to_string(grade) }));
  // Runs over all of objStars rather than the maximum of this card type, so extra stars left from
  // a type with more grades are hidden too. Grade 4 shows stars 0 to 3 and enables the animator of
  // star 3 alone.
  for (int i = 0; i < static_cast<int>(objStars.size()); ++i) {
    engine::Object* star = objStars[static_cast<std::size_t>(i)].get();
    if (!star) continue;
    star->setActive(i < grade);
    if (i == grade - 1)
      if (auto* anim = star->getComponent<engine::Animator>()) anim->setEnabled(true);
  }
}

void GradeUpAnimation::ShowGradeStarAnimation() {
  engine::setActive(infoArea, true);
  // Set as soon as the reveal starts, not when the clips finish, so the next tap may close the
  // cover at once.
  isEndAnimation = true;
  for (const auto& star : objStars) playClip(star.get(), kStarEndClip);
}

void GradeUpAnimation::HideGradeStarAnimation() { engine::setActive(infoArea, false); }

// --- GradeUpPopup ---

void GradeUpPopup::registerType() {
  using P = GradeUpPopup;
  // The last string of each child entry is a path below the popup's object, so moving or renaming
  // a scene object needs the same change here.
  engine::ComponentRegistry::add<P>("GradeUpPopup")
      .child("sg", &P::sg, "sg")
      .child("img_army_type", &P::img_army_type, "img_army_type")
      .child("txt_name", &P::txt_name, "txt_name")
      .child("gradeStarMaker", &P::gradeStarMaker, "gradeStarMaker")
      .child("txt_grade", &P::txt_grade, "txt_grade")
      .child("txt_next_grade", &P::txt_next_grade, "txt_next_grade")
      .child("iconAtk", &P::iconAtk, "stats/iconAtk")
      .child("iconDef", &P::iconDef, "stats/iconDef")
      .child("iconHp", &P::iconHp, "stats/iconHp")
      .child("iconCritPower", &P::iconCritPower, "stats/iconCritPower")
      .child("iconCritProb", &P::iconCritProb, "stats/iconCritProb")
      .child("iconTrait", &P::iconTrait, "stats/iconTrait")
      .child("txt_attack", &P::txt_attack, "stats/txt_attack")
      .child("txt_attack_next", &P::txt_attack_next, "stats/txt_attack_next")
      .child("txt_def", &P::txt_def, "stats/txt_def")
      .child("txt_def_next", &P::txt_def_next, "stats/txt_def_next")
      .child("txt_hp", &P::txt_hp, "stats/txt_hp")
      .child("txt_hp_next", &P::txt_hp_next, "stats/txt_hp_next")
      .child("txt_crit_power", &P::txt_crit_power, "stats/txt_crit_power")
      .child("txt_crit_power_next", &P::txt_crit_power_next, "stats/txt_crit_power_next")
      .child("txt_crit_prob", &P::txt_crit_prob, "stats/txt_crit_prob")
      .child("txt_crit_prob_next", &P::txt_crit_prob_next, "stats/txt_crit_prob_next")
      .child("txt_trait", &P::txt_trait, "stats/txt_trait")
      .child("txt_trait_next", &P::txt_trait_next, "stats/txt_trait_next")
      .child("lockTrait", &P::lockTrait, "stats/lockTrait")
      .child("lockTraitNext", &P::lockTraitNext, "stats/lockTraitNext")
      .child("image_item", &P::image_item, "cost/image_item")
      .child("txt_item_name", &P::txt_item_name, "cost/txt_item_name")
      .child("txt_item_count", &P::txt_item_count, "cost/txt_item_count")
      .child("txtGradeUpCostCount", &P::txtGradeUpCostCount, "cost/txtGradeUpCostCount")
      .child("gradeUpEffect", &P::gradeUpEffect, "cost/gradeUpEffect")
      .child("costGaugeBg", &P::costGaugeBg, "cost/costGaugeBg")
      .child("costGauge", &P::costGauge, "cost/costGaugeBg/costGauge")
      .child("btnGradeUp", &P::btnGradeUp, "btnGradeUp")
      .child("textBtnGradeUp", &P::textBtnGradeUp, "btnGradeUp/textBtnGradeUp")
      .child("tutoArrowGradeup", &P::tutoArrowGradeup, "tutoArrowGradeup")
      .child("tutoArrowClose", &P::tutoArrowClose, "tutoArrowClose")
      .child("coverGradeUp", &P::coverGradeUp, "coverGradeUp")
      .child("bgGradeUpImage", &P::bgGradeUpImage, "coverGradeUp/bgGradeUpImage")
      .child("coverGradeUpImage", &P::coverGradeUpImage, "coverGradeUp/coverGradeUpImage")
      .child("gradeUpAnimation", &P::gradeUpAnimation, "coverGradeUp/gradeUpAnimation")
      .field("grade_up_effect_backs", &P::grade_up_effect_backs)
      .field("grade_up_effect_fronts", &P::grade_up_effect_fronts);
  engine::UiActions::add<P>("ClickGradeUp", &P::ClickGradeUp);
  engine::UiActions::add<P>("ClickCoverGradeUpImage", &P::ClickCoverGradeUpImage);
  engine::UiActions::add<P>("onClose", &P::onClose);
}

void GradeUpPopup::onEnable() {
  // loadPageShop sets this flag when the player leaves for the shop from here; opening the popup
  // again withdraws it.
  ShopData::fromCardInfoPopup = false;
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Both are dropped before the arguments are read, so a reopened popup cannot act on the card or
  // callback of its last opening.
  cur_card = nullptr;
  cardInfoPopupCloseCallback = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) cur_card = *c;
    if (args.size() > 1)
      if (const auto* a = std::any_cast<GameView::Action>(&args[1])) cardInfoPopupCloseCallback = *a;
  }
  // Done before the card check, so the cover of an earlier upgrade is gone even when no card was
  // passed.
  clearGradeUpEffect();
  shown(coverGradeUp, false);
  if (!cur_card) {
    Log::w("grade_up: opened without a card");
    return;
  }
  setCharacter();
  build();
}

void GradeUpPopup::setCharacter() {
  if (!cur_card) return;
  const auto model = cur_card->model();
  if (engine::SkeletonGraphic* view = sg.get()) {
    // The old figure is removed first, since the new one arrives through a request and the
    // previous card would otherwise stay in view until then.
    view->clearSkeletonData();
    view->setStartingAnimation("idle");
    view->setStartingLoop(true);
    ++TextureLoader::reqCount;
    TextureLoader::requestDSpineObject("ArmyBase", cur_card->getImage(),
                                       &ImageLoader::procArmySpineUI, LoadTarget(view));
  }
  engine::setText(txt_name, model ? model->GetName1() : std::string());
  // Without a model the picture asked for is "icon_job_0".
  picture(img_army_type, "CardGradeBG",
          "icon_job_" + std::to_string(model ? model->getArmyType() : 0));
  SetStar();
}

void GradeUpPopup::SetStar() {
  if (!cur_card) return;
  if (GradeStarMaker* stars = gradeStarMaker.get())
    stars->Build(static_cast<CardType>(cardTypeOf(*cur_card)), cur_card->grade, true);
  const std::string notice = text("ID_COMMON_GRADE_MSG_GRADE_DESC_NOTICE");
  engine::setText(txt_grade, L::replaceArgs(notice, { std::to_string(cur_card->grade) }));
  engine::setText(txt_next_grade, L::replaceArgs(notice, { std::to_string(cur_card->grade + 1) }));
}

// Refreshes everything that depends on the grade. It runs on opening and again after an upgrade,
// so each part it calls has to overwrite or clear what the previous grade left behind.
void GradeUpPopup::build() {
  if (!cur_card) return;
  SetStar();
  SetIcon();
  SetStat();
  SetItem();
  // SetItem and SetStat make the same comparison; all three have to agree, or the button could
  // offer a grade for which no values are shown.
  const bool below = cur_card->grade < CardData::GetCardMaxGrade(cardTypeOf(*cur_card));
  if (engine::Button* b = btnGradeUp.get()) cardinfo::setGrey(b->object(), !below);
  engine::setText(textBtnGradeUp, below ? text("ID_POPUP_GRADE_UP_MSG_TOP_TITLE") : "MAX");
  // This is the flag ClickGradeUp tests, so a card at its highest grade opens no confirmation.
  lockGradeUp = !below;
  // Both arrows go off first, so at most one shows: the close arrow once the tutorial card has
  // been upgraded, the upgrade arrow before that, and neither outside that quest.
  shown(tutoArrowGradeup, false);
  shown(tutoArrowClose, false);
  if (Quest2Data::IsCardGradeupTutorialQuest()) {
    if (CardData::CompleteGradeupTutorialCard())
      shown(tutoArrowClose, true);
    else
      shown(tutoArrowGradeup, true);
  }
  // Comes last, after the picture requests made by SetIcon and SetItem and by the callers before
  // build().
  TextureLoader::loadComplete();
}

void GradeUpPopup::SetIcon() {
  picture(iconAtk, "GradeStat", "grade_atk");
  picture(iconDef, "GradeStat", "grade_def");
  picture(iconHp, "GradeStat", "grade_hp");
  picture(iconCritPower, "GradeStat", "grade_crit_power");
  picture(iconCritProb, "GradeStat", "grade_crit_prob");
  picture(iconTrait, "GradeStat", "grade_trait");
}

void GradeUpPopup::SetItem() {
  if (!cur_card) return;
  Card& c = *cur_card;
  const int type = cardTypeOf(c);
  // The row of the current grade holds the price of the step to the next one.
  const auto row = CardData::GetCardMaxModel(type, c.grade);
  const bool below = c.grade < CardData::GetCardMaxGrade(type);
  float fill = 0;
  if (!row) {
    // No grade row: nothing to price, nothing to picture.
    Log::w("grade_up: card ", c.card_id, " has no grade row for grade ", c.grade);
    engine::setText(txt_item_name, "");
    engine::setText(txtGradeUpCostCount, "0/0");
    shown(gradeUpEffect, false);
  } else {
    const RewardItem item(row->grade_up_cost_type, c.card_id, row->grade_up_cost_amount);
    item.setRewardImageNoText(item, image_item.get());
    engine::setText(txt_item_name, item.getName());
    if (below) {
      const int cost = row->grade_up_cost_amount;
      engine::setText(txtGradeUpCostCount, std::to_string(c.piece) + "/" + std::to_string(cost));
      // Too few pieces only hide the effect and shorten the gauge; the button stays usable,
      // because lockGradeUp depends on the grade alone.
      shown(gradeUpEffect, c.piece >= cost);
      // A cost of 0 is met by anything held.
      fill = cost > 0 ? std::min(static_cast<float>(c.piece) / static_cast<float>(cost), 1.0f)
                      : (c.piece > 0 ? 1.0f : 0.0f);
    } else {
      engine::setText(txtGradeUpCostCount, "0/0");
      shown(gradeUpEffect, false);
    }
  }
  if (engine::Object* gauge = costGauge.get()) {
    const engine::Object* bg = costGaugeBg.get();
    // 15 pieces of 60 fill 0.25, so a background 200 wide gives a gauge of 50. More pieces than
    // needed stop at the full width, and fill stays 0 at the highest grade, without a grade row or
    // without a background.
    gauge->setWidth((bg ? bg->width() : 0.0f) * fill);
  }
  engine::setText(txt_item_count,
                  L::replaceArgs(text("ID_POPUP_GRADE_UP_MSG_TXT_ITEM_COUNT"),
                                 { std::to_string(c.grade_up_cost), std::to_string(c.piece) }));
}

void GradeUpPopup::SetStat() {
  if (!cur_card) return;
  Card& c = *cur_card;
  const int type = cardTypeOf(c);
  const bool below = c.grade < CardData::GetCardMaxGrade(type);
  const auto army = CardData::getArmyModel(c.card_id);
  CardInfoStats::Values now;
  // Both columns are computed by the same call with the same level and differ only in the grade,
  // so the gap between them is the effect of the upgrade alone.
  CardInfoStats::compute(c, c.grade, c.level, true, now);
  engine::setText(txt_attack, engine::numbers::formatNumber(now.atk, 1));
  engine::setText(txt_def, engine::numbers::formatNumber(now.def, 1));
  engine::setText(txt_hp, engine::numbers::formatNumber(now.hp, 1));
  // A card without an army row has no critical values; its cells are emptied rather than left with
  // old text.
  engine::setText(txt_crit_power, army ? plain(army->GetCritPower(c.grade)) : std::string());
  engine::setText(txt_crit_prob, army ? plain(army->GetCritProb(c.grade)) : std::string());
  // The talent a grade shows, and whether it is still locked at `grade`.
  auto traitCell = [&](int grade, const engine::Handle<engine::Text>& cell,
                       const engine::ObjectHandle& lock) {
    engine::setText(cell, "");
    // The result is the grade itself when a talent slot opens exactly there, otherwise the next
    // grade that opens one.
    const int t = GetMinGradeForTraitUnlock(type, grade);
    const auto trait = CardData::CheckGradeReleaseTraitSlot(c, t);
    if (trait) engine::setText(cell, trait->GetName());
    // With slots opening at 3 and 5, grade 4 yields 5: the talent of grade 5 is named but shown
    // with the lock. At grade 5 both numbers match and the lock goes away.
    shown(lock, trait && t != grade);
  };
  traitCell(c.grade, txt_trait, lockTrait);
  if (below) {
    CardInfoStats::Values next;
    CardInfoStats::compute(c, c.grade + 1, c.level, true, next);
    engine::setText(txt_attack_next, engine::numbers::formatNumber(next.atk, 1));
    engine::setText(txt_def_next, engine::numbers::formatNumber(next.def, 1));
    engine::setText(txt_hp_next, engine::numbers::formatNumber(next.hp, 1));
    engine::setText(txt_crit_power_next,
                    army ? plain(army->GetCritPower(c.grade + 1)) : std::string());
    engine::setText(txt_crit_prob_next, army ? plain(army->GetCritProb(c.grade + 1)) : std::string());
    traitCell(c.grade + 1, txt_trait_next, lockTraitNext);
  } else {
    // An upgrade to the highest grade rebuilds the same popup, so the next-grade values of the
    // step before have to be wiped.
    for (const auto* t : { &txt_attack_next, &txt_def_next, &txt_hp_next, &txt_crit_power_next,
                           &txt_crit_prob_next, &txt_trait_next })
      engine::setText(*t, "");
    shown(lockTraitNext, false);
  }
}

// Finds the grade whose talent a column should name: curGrade if it opens a slot, else the lowest
// later grade that does, else the highest grade of the card type.
int GradeUpPopup::GetMinGradeForTraitUnlock(int cardType, int curGrade) {
  const int minGrade = CardData::GetCardMinGrade(cardType);
  int result = CardData::GetCardMaxGrade(cardType);
  for (const auto& [slots, g] : CardData::GetAllGradesReleaseTraitSlot(cardType)) {
    // Slots opened at the lowest grade or below are passed over, because no upgrade releases them.
    if (g <= minGrade) continue;
    if (g == curGrade) return curGrade;
    // Each hit lowers the bound for the following ones, so the order of the entries does not
    // matter: for grade 2 with 7, 3 and 5 listed, result goes 7, then 3, and 5 is refused.
    if (curGrade < g && g <= result) result = g;
  }
  return result;
}

void GradeUpPopup::ClickGradeUp() {
  if (lockGradeUp) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The confirmation may be answered after this popup is gone; the handle then gives null and the
  // action does nothing, where a captured this would dangle.
  engine::Handle<GradeUpPopup> self(this);
  GameView::loadPopupSimple("Decision",
                            GameView::Args { text("ID_POPUP_GRADE_UP_MSG_TOP_TITLE"),
                                             text("ID_POPUP_GRADE_UP_MSG_DECISION_DESC"),
                                             GameView::Action([self] {
                                               if (GradeUpPopup* me = self.get()) me->DoGradeUp();
                                             }) });
}

void GradeUpPopup::DoGradeUp() {
  if (!cur_card) return;
  engine::Handle<GradeUpPopup> self(this);
  // The first callback receives the card after the upgrade and continues towards the reveal; the
  // second takes the player to the shop page. Each looks the popup up again through the handle, as
  // it may have closed meanwhile.
  CardLogic::doGradeUp(
      cur_card->card_id,
      [self](std::shared_ptr<Card> card) {
        if (GradeUpPopup* me = self.get()) me->checkOpenLord(std::move(card));
      },
      [self] {
        if (GradeUpPopup* me = self.get()) me->loadPageShop();
      });
}

void GradeUpPopup::checkOpenLord(std::shared_ptr<Card> gradeUpCard) {
  // From here on cur_card is the upgraded card, and what follows reads the new grade from it. A
  // null card keeps the current one.
  if (gradeUpCard) cur_card = std::move(gradeUpCard);
  engine::Handle<GradeUpPopup> self(this);
  // The reveal waits until the lord check calls back, so the two do not run over each other.
  LordLogic::DoCheckOpenLord([self] {
    if (GradeUpPopup* me = self.get()) me->CompleteGradeUp();
  });
}

// Needs cur_card to be the upgraded card already: a rise from 3 to 4 gives g = 4, which selects
// four stars, "gradeback_4" and the effects at index 2.
void GradeUpPopup::CompleteGradeUp() {
  if (!cur_card) return;
  const int g = cur_card->grade;
  if (GradeUpAnimation* a = gradeUpAnimation.get())
    a->buildGradeStarAnimation(cardTypeOf(*cur_card), g);
  picture(bgGradeUpImage, "CardBaseGradeUp", "gradeback_" + std::to_string(g));
  if (const auto model = cur_card->model()) picture(coverGradeUpImage, "CardBaseGradeUp", model->image);
  // A previous upgrade in the same opening may have left its effects on, so these go off before
  // the new grade's are switched on.
  clearGradeUpEffect();
  setGradeEffectOn(g);
  shown(coverGradeUp, true);
  // The screen under the cover is brought to the new grade now, so it is up to date when the cover
  // is tapped away.
  build();
}

void GradeUpPopup::loadPageShop() {
  if (Popup* p = basePopup.get()) p->closePopup();
  // Empty when the popup was opened with the card alone, hence the test.
  if (cardInfoPopupCloseCallback) cardInfoPopupCloseCallback();
  // Set directly before the page load, because enabling this popup clears it.
  ShopData::fromCardInfoPopup = true;
  GameView::loadPage("shop", true);
}

void GradeUpPopup::ClickCoverGradeUpImage() {
  GradeUpAnimation* a = gradeUpAnimation.get();
  // Second tap: the reveal has already been started, so cover and stars are hidden.
  if (a && a->CheckEndAnimation()) {
    shown(coverGradeUp, false);
    a->HideGradeStarAnimation();
    return;
  }
  // Without the animation part there is nothing to reveal, and the first tap has to close the
  // cover or the player would be stuck on it.
  if (!a) {
    shown(coverGradeUp, false);
    return;
  }
  // First tap: plays the cover's end clip and starts the stars, which also marks the reveal as
  // started for the next tap.
  playClip(a->object(), kCoverEndClip);
  a->ShowGradeStarAnimation();
}

void GradeUpPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Closing here does not run cardInfoPopupCloseCallback; only the way to the shop does.
  if (Popup* p = basePopup.get()) p->closePopup();
}

void GradeUpPopup::setGradeEffectOn(int grade) {
  // The lists start at grade 2, the first grade an upgrade from 1 reaches: grade 2 uses entry 0
  // and grade 5 entry 3.
  const int i = grade - 2;
  // Has to come before the cast, since -1 for grade 1 would turn into a huge index.
  if (i < 0) return;
  const auto at = static_cast<std::size_t>(i);
  // Each list is checked against its own size, as the two are filled separately and may differ in
  // length.
  if (at < grade_up_effect_backs.size()) engine::setActive(grade_up_effect_backs[at], true);
  if (at < grade_up_effect_fronts.size()) engine::setActive(grade_up_effect_fronts[at], true);
}

void GradeUpPopup::clearGradeUpEffect() {
  for (const auto& e : grade_up_effect_backs) engine::setActive(e, false);
  for (const auto& e : grade_up_effect_fronts) engine::setActive(e, false);
}
