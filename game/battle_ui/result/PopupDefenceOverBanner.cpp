// The start banner of every battle mode, the versus screen of a war
// battle, and the hand-over to play once the banner has run.

#include <string>
#include <utility>

#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/units/DUnit.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "campaign/MapData.h"
#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/SoundManager.h"
#include "social/WarOppo.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

using namespace resultparts;

namespace {

// Gives the slide distance for the banner: an offset of one full canvas width puts a piece
// completely off the side.
float canvasWidth() {
  return static_cast<float>(Setting::canvasWidth);
}

// Null both when the figure's object is gone and when it carries no skeleton graphic, so callers
// need a single check.
engine::SkeletonGraphic* skeletonOf(const H& figure) {
  engine::Object* o = figure.get();
  return o ? o->getComponent<engine::SkeletonGraphic>() : nullptr;
}

// The speed-up and auto buttons of a stage battle: only on a stage the
// player has cleared before, in chapters of types 1, 2 and 4.
void stageButtons() {
  if (!mode(Mode::DEFENCE) || InterDefence::isTutorial) return;
  // A test battle gets the speed-up button without any progress check, and the auto button is left
  // as it was.
  if (InterDefence::isTestMode) {
    DefenceUI::setBoostBtn(true);
    return;
  }
  // Stays false when the stage, its chapter or the player's progress is missing, and both buttons
  // are then switched off explicitly.
  bool flag = false;
  if (const auto& stage = InterDefence::stageModel) {
    const auto chapter = MapData::getSectionModel(stage->section_id);
    const auto progress = MapData::getSection(stage->section_id);
    // The stage's idx counts from 1 and the progress entries from 0, so stage 3 reads entry 2.
    // Only the value 1 counts as cleared.
    if (chapter && progress && (chapter->type == 1 || chapter->type == 2 || chapter->type == 4))
      flag = progress->getSatgeInfo(stage->idx - 1) == 1;
  }
  DefenceUI::setBoostBtn(flag);
  DefenceUI::setAutoBtn(flag);
}

// Tower and infinite battles pass true and refresh the upgrade level text; the other banner modes
// show the bottom button text instead. Costs and levels are skipped while there is no player base.
void refreshInterface(bool upgradeLevelText) {
  if (const DMBase* side = DefenceMain::base1.get()) {
    DefenceUI::updateUpgradeCost(*side);
    DefenceUI::updateLevelText(*side);
  }
  if (upgradeLevelText)
    DefenceUI::refreshUpgradeLevelText();
  else
    DefenceUI::showBottomBtnText();
  DefenceUI::showStageText();
}

// Fills one place of the versus screen. The chosen card is taken out of cards, so the next slot
// cannot show it again. The slot indexes kSlotClass and must stay below 4, which
// PVP_START_UNIT_NUM guarantees; raising that constant needs more entries here.
void setFigure(const H& figure, std::vector<std::shared_ptr<Card>>& cards, int slot) {
  static constexpr DUnit::UnitClass kSlotClass[] = { DUnit::UnitClass::Sword,
                                                     DUnit::UnitClass::Shield,
                                                     DUnit::UnitClass::Bow, DUnit::UnitClass::Car };
  // Hidden first, so a slot that finds no card stays empty instead of keeping an earlier figure.
  show(figure, false);
  if (cards.empty()) return;
  const auto card = PopupDefenceOver::findUnitCard(cards, static_cast<int>(kSlotClass[slot]));
  if (!card) return;
  PopupDefenceOver::setWarStartUnit(figure, card->getImage());
  if (auto* skeleton = skeletonOf(figure)) skeleton->setAlpha(1);
  show(figure, true);
}

// Builds fresh cards because the versus screen sorts and empties its lists, which must not touch
// the battle's own card lists. Null entries, card id 0 and skill cards are dropped; a card without
// a model row is kept.
std::vector<std::shared_ptr<Card>> versusCards(const std::vector<std::shared_ptr<Card>>& list) {
  std::vector<std::shared_ptr<Card>> cards;
  for (const auto& source : list) {
    if (!source) continue;
    auto card = std::make_shared<Card>();
    card->level = source->level;
    card->card_id = source->card_id;
    card->costume = source->costume;
    // The grade decides the figures' order, so the copy keeps it.
    card->grade = source->grade;
    const auto row = card->model();
    if (card->card_id != 0 && !(row && row->type == "skill")) cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace

void PopupDefenceOver::showDefenceStart() {
  // Without the popup nothing would run the banner's steps, and the battle
  // waits for their end: it starts at once instead.
  if (!instance.get()) {
    DefenceMain::start();
    return;
  }
  show(loadingBlack, false);
  SoundManager::stopBgm();
  effect("war_start");
  const float w = canvasWidth();
  switch (InterDefence::type) {
    case Mode::TUTORIAL:
    case Mode::DEFENCE:
    case Mode::TOWER:
    case Mode::INFINITE:
      show(startText, true);
      show(startBg, true);
      show(startTextBg, true);
      slideIn(startText, { -w, 0, 0 }, 1.5f);
      slideIn(startTextBg, { w, 0, 0 }, 1.5f);
      // These delays overlap the 1.5-second slides: the icon fades in at 0.5, the background
      // starts to fade at 1.3, and at 1.6, just after the slides, the banner leaves. gameStart
      // follows another 1.6 later, so play begins about 3.2 seconds after the banner opened.
      later(0.5f, &PopupDefenceOver::showStartIcon);
      later(1.3f, &PopupDefenceOver::hideStartBg);
      later(1.6f, &PopupDefenceOver::startAnimation);
      break;
    case Mode::PVP:
      setWarStart();
      show(PopupWarStart, true);
      slideIn(warStartPlayer1, { -1920, 0, 0 }, 1.5f);
      slideIn(warStartPlayer2, { 1920, 0, 0 }, 1.5f);
      later(1.6f, &PopupDefenceOver::warVsPlay);
      break;
    case Mode::RAID:
      break;
  }
  setAdviceText();
}

void PopupDefenceOver::showStartIcon() {
  fade(startIcon, 1, 1.0f, false);
}

void PopupDefenceOver::hideStartBg() {
  fade(startBg, 0, 1.5f, true);
}

// A delay of 0 runs the action inside the routine's start, so the versus screen leaves at once and
// keeps the same 3.2-second total as the other banner.
void PopupDefenceOver::warVsPlay() {
  later(0, &PopupDefenceOver::startAnimation);
}

// Sends the banner away and brings the battle interface in. The text leaves on the side opposite
// to its entry, so it seems to cross the screen, while the two war players go back to the sides
// they came from.
void PopupDefenceOver::startAnimation() {
  const float w = canvasWidth();
  switch (InterDefence::type) {
    case Mode::TUTORIAL:
    case Mode::DEFENCE:
    case Mode::TOWER:
    case Mode::INFINITE: {
      slideOut(startText, { w, 0, 0 }, 1.5f);
      slideOut(startTextBg, { -w, 0, 0 }, 1.5f);
      fade(startIcon, 0, 0.1f, true);
      const bool towerLike = mode(Mode::TOWER) || mode(Mode::INFINITE);
      refreshInterface(towerLike);
      stageButtons();
      break;
    }
    case Mode::PVP:
      fade(warStartBg, 0, 1.5f, true);
      DefenceUI::showStageText();
      slideOut(warStartPlayer1, { -w, 0, 0 }, 1.0f, engine::Ease::InExpo);
      slideOut(warStartPlayer2, { w, 0, 0 }, 1.0f, engine::Ease::InExpo);
      break;
    case Mode::RAID:
      break;
  }
  music("");
  appearUI();
  // Longer than the 1.5-second moves started above, so they have ended before play begins.
  later(1.6f, &PopupDefenceOver::gameStart);
}

void PopupDefenceOver::appearUI() {
  // The moves are in world units; s carries the canvas's units into them:
  // the canvas object's own world scale. The scaler sizes the canvas's
  // rectangle instead of scaling its object, so a unit of the canvas is a
  // unit of the world whatever its scale factor (a 19.5:9 screen's 0.82
  // would leave the top bar 65 units high and the skill row half below
  // the screen).
  float s = 1;
  if (engine::Object* root = at("캔버스").get()) s = root->lossyScale().y;
  const engine::Object* down = DefenceUI::downUI.get();
  const engine::Object* parent = down ? down->parent() : nullptr;
  const float h = parent ? parent->height() : 0;
  const engine::TweenOptions move { .duration = 1.5f };
  // This move and the one of pvpBottom are relative to the current position, so a second call
  // would shift both again. The call belongs once in each battle's start.
  if (engine::Object* upper = DefenceUI::upperUI.get())
    engine::Tween::moveTo(upper, upper->position() + engine::Vec3 { 0, -360 * s, 0 }, move);
  // Goes to an absolute height measured from the parent, so repeating it ends in the same place.
  // With a parent 1080 high and s = 1 the bar stops 526 below the parent's position (540 - 14).
  if (down && parent)
    engine::Tween::moveTo(DefenceUI::downUI.get(),
                          { down->position().x, parent->position().y - (h * 0.5f - 14) * s, 0 },
                          move);
  if (engine::Object* bottom = DefenceUI::pvpBottom.get())
    engine::Tween::moveTo(bottom, bottom->position() + engine::Vec3 { 0, (h * 0.5f + 14) * s, 0 },
                          move);
  DefenceUI::showSubmissionText();
}

// Last step of the banner. The objects are hidden before DefenceMain::start because the popup
// clock stops while the battle is played, so no later step could clear them.
void PopupDefenceOver::gameStart() {
  music("bgm_battle1");
  if (mode(Mode::DEFENCE) || mode(Mode::TOWER) || mode(Mode::INFINITE))
    for (const H* h : { &startText, &startBg, &startTextBg, &startIcon }) show(*h, false);
  else if (mode(Mode::PVP))
    show(PopupWarStart, false);
  DefenceMain::start();
}

// --- The versus screen ---

void PopupDefenceOver::setWarStart() {
  // Sorting comes before the slots are filled: findUnitCard takes the first match, which is then
  // the highest grade of that class.
  auto mine = versusCards(InterDefence::playerCardList);
  auto theirs = versusCards(InterDefence::oppoCardList);
  cardSortByGrade(mine);
  cardSortByGrade(theirs);
  for (int k = 0; k < PVP_START_UNIT_NUM; ++k) {
    if (k < static_cast<int>(warPlayer1Char.size())) setFigure(warPlayer1Char[k], mine, k);
    if (k < static_cast<int>(warPlayer2Char.size())) setFigure(warPlayer2Char[k], theirs, k);
  }
  // The placeholder names remain only on a test map. Otherwise a missing player or opponent gives
  // an empty name.
  std::string left = "PLAYER1";
  std::string right = "PLAYER2";
  if (!(InterDefence::map && InterDefence::map->isTest)) {
    const auto player = PlayerData::get();
    left = player ? "[Lv." + std::to_string(player->level) + "]" + player->name : std::string();
    const auto& oppo = InterDefence::oppoInfo;
    right = oppo ? "[Lv " + std::to_string(oppo->level) + "]" + oppo->name : std::string();
  }
  setText(below(warStartPlayer1, "플레이어1"), left);
  setText(below(warStartPlayer2, "플레이어2"), right);
}

// Bubble sort, highest grade first: 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2 in the first pass.
// Only a strictly lower grade is swapped, so cards of equal grade keep their order.
void PopupDefenceOver::cardSortByGrade(std::vector<std::shared_ptr<Card>>& cards) {
  // Written as pass + 1 because size() - 1 would wrap around to a huge number on an empty list.
  for (std::size_t pass = 0; pass + 1 < cards.size(); ++pass)
    for (std::size_t i = 0; i + 1 < cards.size() - pass; ++i)
      if (cards[i]->getGrade() < cards[i + 1]->getGrade()) std::swap(cards[i], cards[i + 1]);
}

// Takes the first card of the class, or the first card of all when none matches, and removes it
// from the list. With Bow and Shield left, the Sword slot takes the Bow, the Shield slot the
// Shield, and the later slots find nothing. Entries must not be null.
std::shared_ptr<Card> PopupDefenceOver::findUnitCard(std::vector<std::shared_ptr<Card>>& cards,
                                                     int unitClass) {
  if (cards.empty()) return nullptr;
  auto it = cards.begin();
  for (auto c = cards.begin(); c != cards.end(); ++c)
    if (static_cast<int>(DUnit::getClassByString((*c)->getArmyType())) == unitClass) {
      it = c;
      break;
    }
  // The pointer is copied before the erase, which invalidates the iterator.
  auto card = *it;
  cards.erase(it);
  return card;
}

void PopupDefenceOver::setWarStartUnit(const H& figure, const std::string& image) {
  engine::SkeletonGraphic* skeleton = skeletonOf(figure);
  if (!skeleton) return;
  // Counted only once the skeleton is known to exist, so a missing figure adds no request to the
  // count.
  ++TextureLoader::reqCount;
  TextureLoader::requestObjectDialoge("ArmyBase", image, &ImageLoader::procCharSpineLeader,
                                      LoadTarget(skeleton), false);
}
