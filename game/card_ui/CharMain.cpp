/*
 * Draws one card tile and turns its button presses into callbacks or popups. An owner resets the
 * tile with initCard, hands it a card and deck number with setCard, and draws it with updateCard;
 * marks such as the relation, the awakening state or the change button go on afterwards, since a
 * redraw hides or resets several of them. Presses pass through two gates: CardData::isCardClick,
 * shared by all tiles, and the tile's own isLock. What a press then reports depends on
 * statusDeploy, which tells a tile standing in a deck place from one in the list.
 */
#include "card_ui/CharMain.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "card_ui/CardPages.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CharListMain.h"
#include "cards/Deploy.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

namespace {

using cardpages::show;
using cardpages::tr;

// Serves both Image and RawImage parts; a null material puts the default look back, and an empty
// handle is skipped.
template <class G>
void material(const engine::Handle<G>& h, bool grey) {
  if (G* g = h.get()) g->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

}  // namespace

// Binds members to names and child paths; the mask is looked up inside the gauge and the relation
// texts inside objRelation, so moving those objects in a template means changing the paths here.
// The arrows are registered as fields without a path.
void CharMain::registerType() {
  engine::ComponentRegistry::add<CharMain>("CharMain")
      .field("gradeImages", &CharMain::gradeImages)
      .field("frameImages", &CharMain::frameImages)
      .field("armyImages", &CharMain::armyImages)
      .field("gaugeImages", &CharMain::gaugeImages)
      .field("outlineImages", &CharMain::outlineImages)
      .field("reqAwakeLevel", &CharMain::reqAwakeLevel)
      .child("imgBgCard", &CharMain::imgBgCard, "imgBgCard")
      .child("imgChar", &CharMain::imgChar, "imgChar")
      .child("imgGrade", &CharMain::imgGrade, "imgGrade")
      .child("imgFrame", &CharMain::imgFrame, "imgFrame")
      .child("imgArmy", &CharMain::imgArmy, "imgArmy")
      .child("imgSelect", &CharMain::imgSelect, "imgSelect")
      .child("imgOutline", &CharMain::imgOutline, "imgOutline")
      .child("gauge", &CharMain::gauge, "gauge")
      .child("mask", &CharMain::mask, "gauge/mask")
      .child("aniGauge", &CharMain::aniGauge, "aniGauge")
      .child("aniFrame", &CharMain::aniFrame, "aniFrame")
      .child("txtCost", &CharMain::txtCost, "txtCost")
      .child("textExp", &CharMain::textExp, "textExp")
      .child("textName", &CharMain::textName, "textName")
      .child("imgAwakeOk", &CharMain::imgAwakeOk, "imgAwakeOk")
      .child("imgAwakeNo", &CharMain::imgAwakeNo, "imgAwakeNo")
      .child("textAwake", &CharMain::textAwake, "textAwake")
      .child("objRelation", &CharMain::objRelation, "objRelation")
      .child("textRelationOne", &CharMain::textRelationOne, "objRelation/textRelationOne")
      .child("textRelationTwo", &CharMain::textRelationTwo, "objRelation/textRelationTwo")
      .child("imgCover", &CharMain::imgCover, "imgCover")
      .child("imgLock", &CharMain::imgLock, "imgLock")
      .child("imgNew", &CharMain::imgNew, "imgNew")
      .child("textEmpty", &CharMain::textEmpty, "textEmpty")
      .child("btnCard", &CharMain::btnCard, "btnCard")
      .child("btnLevel", &CharMain::btnLevel, "btnLevel")
      .child("btnInfo", &CharMain::btnInfo, "btnInfo")
      .child("btnDeploy", &CharMain::btnDeploy, "btnDeploy")
      .child("btnChange", &CharMain::btnChange, "btnChange")
      .child("btnAwake", &CharMain::btnAwake, "btnAwake")
      .field("arrowLevel", &CharMain::arrowLevel)
      .field("arrowSelect", &CharMain::arrowSelect)
      .field("arrowDeploy", &CharMain::arrowDeploy)
      .field("arrowTarget", &CharMain::arrowTarget)
      .field("arrowLevelSel", &CharMain::arrowLevelSel);
  engine::UiActions::add<CharMain>("onClickCard", &CharMain::onClickCard);
  engine::UiActions::add<CharMain>("onClickLevel", &CharMain::onClickLevel);
  engine::UiActions::add<CharMain>("onClickInfo", &CharMain::onClickInfo);
  engine::UiActions::add<CharMain>("onClickDeploy", &CharMain::onClickDeploy);
  engine::UiActions::add<CharMain>("onClickChange", &CharMain::onClickChange);
  engine::UiActions::add<CharMain>("onClickAwake", &CharMain::onClickAwake);
  engine::UiActions::add<CharMain>("onCompleteMove", &CharMain::onCompleteMove);
}

// The list widget has one initCard hook, so this assignment replaces whatever was set before. A
// null entry and an entry without a tile are both logged and skipped.
void CharMain::installListHook() {
  CharListMain::hooks.initCard = [](engine::Object* entry) {
    if (CharMain* tile = entry ? entry->getComponent<CharMain>() : nullptr) tile->initCard();
    else Log::d("CharListMain: entry without a card tile");
  };
}

// A next_exp of -1 marks a card with no further level, so it fails the first test. With next_exp
// 200, an exp of 199 is not ready and 200 is.
bool CharMain::levelUpReady(const Card& c) {
  return c.next_exp > 0 && c.exp > 0 && c.exp >= c.next_exp;
}

// Checks the index before use, because grades and army types come from data and may exceed the
// set. A miss is logged and clears the sprite, so a reused tile does not keep the last card's
// picture.
void CharMain::pick(const engine::Handle<engine::Image>& img, const Sprites& set, int idx,
                    const char* setName) {
  engine::Image* i = img.get();
  if (!i) return;
  if (idx < 0 || idx >= static_cast<int>(set.size()) || !set[static_cast<std::size_t>(idx)]) {
    Log::w("CharMain: no entry ", idx, " in ", setName);
    i->setSprite(nullptr);
    return;
  }
  i->setSprite(set[static_cast<std::size_t>(idx)].asset);
}

// Returns the tile to an empty, unlocked place with only its background and card button showing.
// The position, the callbacks and the deploy status survive, so an owner that reuses the tile for
// another purpose has to set them again.
void CharMain::initCard() {
  ownCard = nullptr;
  isLock = false;
  show(imgBgCard, true);
  show(btnCard, true);
  for (const auto* h : { &imgSelect, &imgGrade, &imgFrame, &imgArmy, &imgOutline, &gauge,
                         &imgAwakeOk, &imgAwakeNo, &imgCover, &imgLock, &imgNew })
    show(*h, false);
  show(imgChar, false);
  for (const auto* h : { &txtCost, &textExp, &textName, &textAwake, &textRelationOne,
                         &textRelationTwo, &textEmpty })
    show(*h, false);
  for (const auto* h : { &btnLevel, &btnDeploy, &btnInfo, &btnChange, &btnAwake }) show(*h, false);
  for (const auto* h : { &aniGauge, &aniFrame, &objRelation }) show(*h, false);
  hidetArrow();
}

// Only stores the values; nothing changes on screen until updateCard runs. The deck number is used
// there to find out whether the card is already deployed.
void CharMain::setCard(int d, std::shared_ptr<Card> card, int deck) {
  dir = d;
  ownCard = std::move(card);
  deployIdx = deck;
}

void CharMain::setCallback(Callback onCard, Action onUnselect) {
  callback = std::move(onCard);
  callback_unselect = std::move(onUnselect);
}

// Redraws the tile from ownCard. Without a card it returns at once and leaves the look initCard
// gave it, which is how empty places are drawn.
void CharMain::updateCard() {
  if (!ownCard) return;
  hidetArrow();
  // Art arrives later through a request, so the old texture is dropped and the image hidden first;
  // otherwise a reused tile would show the previous card until the load ends.
  if (engine::RawImage* r = imgChar.get()) r->setTexture(nullptr);
  for (const auto* h : { &objRelation }) show(*h, false);
  show(textRelationOne, false);
  show(textRelationTwo, false);
  show(imgArmy, false);
  show(imgChar, false);
  show(imgFrame, false);
  show(imgCover, false);
  show(btnChange, false);
  show(imgLock, false);
  show(textEmpty, false);

  // A card without a master row (the castle's own card in the user data)
  // shows nothing more.
  const auto model = CardData::getModel(ownCard->card_id);
  if (!model) {
    Log::i("CharMain: card ", ownCard->card_id, " has no master row");
    return;
  }
  const Card& c = *ownCard;

  bool deployed = false;
  // The deck's card_list holds entries split by commas, each starting with a card id that may be
  // followed by '|' and more. For card 7 and "12|0,7|1", the first pass compares "12" and the
  // second finds "7". Whole ids are compared, so card 1 does not match 12.
  if (const auto deck = CardData::getDeploy(deployIdx)) {
    std::string_view rest = deck->card_list;
    const std::string mine = std::to_string(c.card_id);
    while (!deployed) {
      const std::size_t comma = rest.find(',');
      std::string_view entry = rest.substr(0, comma);
      entry = entry.substr(0, entry.find('|'));
      if (entry == mine) deployed = true;
      // The last entry has no comma after it; leaving here also ends the loop for an empty list.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }

  show(imgSelect, false);
  // A skill card's grade counts from 1001; its badge and frame are those of
  // the grade less 1000, as every other skill frame takes them.
  const int grade = c.getGrade() > 1000 ? c.getGrade() - 1000 : c.getGrade();
  // Grades count from 1 and the sprite sets from 0: a skill grade of 1003 becomes 3 and takes
  // entry 2.
  pick(imgGrade, gradeImages, grade - 1, "gradeImages");
  show(imgGrade, true);

  if (imgChar) {
    // The image is switched on only in the load callback, after the texture is processed, and only
    // if the target still exists.
    ItemPicture::request("CardBase", c.getImage(),
                         [](ImageLoader::TexturePtr texture, const LoadTarget& target) {
                           ImageLoader::procImgMain(texture, target);
                           if (auto* r = target.get<engine::RawImage>()) r->object()->setActive(true);
                         },
                         LoadTarget(imgChar.get()), "png");
  }

  pick(imgFrame, frameImages, grade - 1, "frameImages");
  show(imgFrame, true);
  // A negative army type is raised to 0 so it draws the first icon and not a missing entry.
  pick(imgArmy, armyImages, std::max(model->getArmyType(), 0), "armyImages");
  show(imgArmy, true);

  const bool ready = levelUpReady(c);
  if (c.next_exp == -1) {
    show(imgOutline, false);
    pick(gauge, gaugeImages, 0, "gaugeImages");
    show(aniGauge, false);
  } else {
    if (ready) pick(imgOutline, outlineImages, 1, "outlineImages");
    show(imgOutline, false);
    if (ready) {
      show(aniGauge, true);
    } else {
      pick(gauge, gaugeImages, 0, "gaugeImages");
      show(aniGauge, false);
    }
  }
  show(gauge, true);
  show(btnCard, true);
  show(btnAwake, true);

  const int cost = model->getCost(false);
  engine::setText(txtCost, "<color=#643e07>" + std::to_string(cost) + "</color>");
  // Costs of two digits get the smaller font so they fit the same badge.
  if (engine::Text* t = txtCost.get()) t->setFontSize(cost >= 10 ? 22 : 36);
  show(txtCost, true);

  // Experience is stored as a running total, so the text shows progress within the current level.
  // With exp 150, prev_exp 100 and next_exp 300 it reads "50/200"; at the last level only the
  // gained amount is shown.
  const int gained = c.exp - c.prev_exp;
  const int span = c.next_exp - c.prev_exp;
  engine::setText(textExp, c.next_exp == -1 ? std::to_string(gained)
                                            : std::to_string(gained) + "/" + std::to_string(span));
  show(textExp, true);

  std::string name = model->GetName1();
  // Only army cards that have a level carry the "LV" prefix. The full grade goes to
  // getCardNameByGrade, not the one reduced by 1000 for the sprites.
  if (c.level > 0 && model->type == "army") name = "LV " + std::to_string(c.level) + " " + name;
  engine::setText(textName, ConstMsg::getCardNameByGrade(name, c.getGrade()));
  show(textName, true);

  if (engine::Object* m = mask.get()) {
    // The fill starts at full width, which is what a card at its last level keeps. Otherwise 50 of
    // 200 gives a ratio of 0.25 and a width of 35. The ratio is capped at 1, because exp may run
    // past next_exp before the level-up, and a span of zero gives an empty bar without dividing.
    float width = kGaugeWidth;
    if (c.next_exp != -1) {
      const float ratio = gained >= 1 && span > 0 ? static_cast<float>(gained) / span : 0.f;
      width = static_cast<float>(static_cast<int>(kGaugeWidth * std::min(ratio, 1.f)));
    }
    m->setSizeDelta({ width, m->sizeDelta().y });
  }

  // Kept for onClickDeploy, which refuses a deployed card itself as well as relying on the
  // disabled button.
  deployedStatus = deployed;
  if (engine::Button* b = btnDeploy.get()) {
    if (auto* img = b->object()->getComponent<engine::Image>())
      img->setMaterial(deployed ? ImageLoader::grayMaterial : nullptr);
    b->setInteractable(!deployed);
  }
}

// Shows the level button when the card can level up, or the info button when it cannot, and the
// deploy button in both cases. These three are hidden again by initCard, not by updateCard.
void CharMain::setSelected() {
  if (!ownCard) return;
  show(imgSelect, true);
  if (levelUpReady(*ownCard)) {
    show(btnLevel, true);
    if (engine::Button* b = btnLevel.get())
      if (auto* img = b->object()->getComponent<engine::Image>()) img->setMaterial(nullptr);
  } else {
    show(btnInfo, true);
  }
  show(btnDeploy, true);
}

void CharMain::setOutLine(int idx) {
  if (idx < 0 || isLock) {
    show(imgOutline, false);
    return;
  }
  pick(imgOutline, outlineImages, idx, "outlineImages");
  show(aniGauge, ownCard && levelUpReady(*ownCard));
  show(imgOutline, false);
  show(aniFrame, idx == 0);
}

// Call it after updateCard, which hides these texts. Levels of 10 and up use the second text and
// lower ones the first, so level 9 shows textRelationOne and level 10 textRelationTwo.
void CharMain::viewRelation() {
  if (!ownCard) return;
  const auto model = CardData::getModel(ownCard->card_id);
  if (!model || model->is_relation <= 0) return;
  show(objRelation, true);
  const bool two = ownCard->relation_level >= 10;
  engine::setText(two ? textRelationTwo : textRelationOne, std::to_string(ownCard->relation_level));
  show(textRelationOne, !two);
  show(textRelationTwo, two);
}

void CharMain::greyParts(bool grey) {
  material(gauge, grey);
  material(imgFrame, grey);
  material(imgChar, grey);
  material(imgArmy, grey);
}

// Does something only on tiles with a reqAwakeLevel above zero. A missing card or one below level
// 1 is greyed without a mark. With a requirement of 10, a level 7 card gets the "no" mark and a
// message, and a level 10 card gets "OK".
void CharMain::procAwake() {
  if (reqAwakeLevel <= 0) return;
  show(textAwake, false);
  show(imgAwakeOk, false);
  show(imgAwakeNo, false);
  show(imgOutline, false);
  show(aniFrame, false);
  if (!ownCard || ownCard->level < 1) {
    greyParts(true);
    return;
  }
  if (ownCard->level < reqAwakeLevel) {
    show(imgAwakeNo, true);
    engine::setText(textAwake, tr("ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME2") + " " +
                                   tr("ID_COMMON_CONST_MSG_AWAKE_REQ_LEVEL_LESS"));
  } else {
    show(imgAwakeOk, true);
    engine::setText(textAwake, "OK");
    pick(imgOutline, outlineImages, 2, "outlineImages");
  }
  show(textAwake, true);
  greyParts(false);
}

void CharMain::hideAni() {
  show(aniGauge, false);
  show(aniFrame, false);
}

// Call it after updateCard, which shows the experience text again.
void CharMain::offGauge() {
  pick(gauge, gaugeImages, 0, "gaugeImages");
  show(aniGauge, false);
  show(aniFrame, false);
  show(textExp, false);
}

void CharMain::viewLickOrEmpty(int type) {
  if (type == 1) {
    show(imgLock, true);
    show(imgCover, true);
    isLock = true;
  } else {
    show(imgCover, false);
    isLock = false;
  }
}

// Borrows isLock to block ordinary presses while the change button is up; onClickChange leaves
// that flag out of its test for this reason. hideAbleChange must follow to open the tile again.
void CharMain::viewAbleChange() {
  isLock = true;
  show(imgCover, true);
  show(btnChange, true);
}

void CharMain::hideAbleChange() {
  isLock = false;
  show(imgCover, false);
  show(btnChange, false);
}

// True for an empty place that is not locked, meaning one that can take a card.
bool CharMain::chkSelected() const {
  return !ownCard && !isLock;
}

bool CharMain::chkLevelAble() const {
  return ownCard && levelUpReady(*ownCard);
}

// The arrow is recognised by its address, so pass one of the five members themselves; a copy of
// the handle would match none and hide them all.
void CharMain::showArrow(const engine::ObjectHandle& arrow) {
  for (const auto* a : { &arrowLevel, &arrowSelect, &arrowDeploy, &arrowTarget, &arrowLevelSel })
    show(*a, a == &arrow);
}

void CharMain::viewLevelArrow() { showArrow(arrowLevel); }
void CharMain::viewSelectArrow() { showArrow(arrowSelect); }
void CharMain::viewDeployArrow() { showArrow(arrowDeploy); }
void CharMain::viewTargetArrow() { showArrow(arrowTarget); }
void CharMain::viewSelectLevelArrow() { showArrow(arrowLevelSel); }

void CharMain::hidetArrow() {
  for (const auto* a : { &arrowLevel, &arrowSelect, &arrowDeploy, &arrowTarget, &arrowLevelSel })
    show(*a, false);
}

void CharMain::hideSelectLevelArrow() {
  show(arrowLevelSel, false);
}

bool CharMain::clickOpen() const {
  return CardData::isCardClick && !isLock;
}

// Holds a filled deck place still during the first tutorial stage, while the main quest waits for
// "reach_deploy", so a press cannot disturb the card just placed. A missing player or quest holds
// nothing.
bool CharMain::heldByTutorial() const {
  const auto player = PlayerData::get();
  if (!player || player->tutorial >= 1 || Quest2Data::mainQuestQcode <= 0) return false;
  const auto quest = Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
  return quest && quest->cond == "reach_deploy" && statusDeploy && ownCard;
}

void CharMain::onClickCard() {
  if (!clickOpen() || heldByTutorial()) return;
  click();
  // A deck place reports even when empty, so the owner can put a card there. The tile is used
  // again after the callback, so the owner must not destroy it inside the call.
  if (statusDeploy) {
    hidetArrow();
    if (callback) callback(kPlaceClicked, this);
    show(imgNew, false);
    return;
  }
  // The old selection is dropped before the new one is reported; in the other order the unselect
  // would undo the new choice. Arrows are hidden before the callback, so one the owner shows from
  // it stays visible.
  if (callback_unselect) callback_unselect();
  if (callback && ownCard) {
    hidetArrow();
    show(imgNew, false);
    callback(dir, this);
  }
}

// Opens a popup and changes no level itself: army cards go to "CardInfo", other cards, and those
// without a model, to "artifice_info".
void CharMain::onClickLevel() {
  if (!clickOpen()) return;
  click();
  if (!ownCard) return;
  const auto model = CardData::getModel(ownCard->card_id);
  if (model && model->type == "army") {
    GameView::loadPopup("CardInfo", GameView::Args { ownCard });
    show(imgNew, false);
  } else {
    GameView::loadPopup("artifice_info", GameView::Args { ownCard });
  }
}

void CharMain::onClickInfo() {
  onClickLevel();
}

void CharMain::onClickDeploy() {
  if (!clickOpen() || deployedStatus) return;
  click();
  if (callback_unselect) callback_unselect();
  if (callback && ownCard) {
    // Set before the callback so the owner already sees the deploy status when it reads the tile.
    statusDeploy = true;
    callback(kDeployOrder, this);
  }
  object()->setActive(false);
}

void CharMain::onClickChange() {
  // Tests the shared gate directly, not through clickOpen, because viewAbleChange has set isLock
  // and clickOpen would refuse the press.
  if (!CardData::isCardClick || !statusDeploy) return;
  click();
  if (callback) callback(kChangeConfirm, this);
}

void CharMain::onClickAwake() {
  if (!clickOpen() || !ownCard) return;
  click();
  GameView::loadPopup("awake", GameView::Args { ownCard });
}

void CharMain::onCompleteMove() {
  CardData::isCardClick = true;
}

// A tile switched off during a move might not get onCompleteMove, which would leave the shared
// gate shut for the other tiles; opening it here prevents that.
void CharMain::onDisable() {
  CardData::isCardClick = true;
}
