/*
 * Keeps a card list and an index into it, and draws the page from them and from the card store's
 * current records. setCardList() picks the list and Build() draws it; Build() runs again after
 * each move and when CardData::updater fires. A gift takes a longer path: doGift() raises the
 * shell's completion flag, the reply enters DialogGift(), and giftEffect() ends in
 * endGiftEffect(), which draws the new level and lowers the flag. While it is up, update() ignores
 * input and BuildChar() leaves the level as it was. Replies reach the page through an
 * engine::Handle and do nothing once that is empty.
 */
#include "growth/relation/Page_Relation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/ScriptManager.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationData.h"
#include "growth/ScriptModel.h"
#include "growth/relation/GiftSlot.h"
#include "growth/relation/VigorPanel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "purchase/CashPanel.h"
#include "rewards/ItemPicture.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// One flag for the class, not per page object, so it keeps its value when a page goes away. In
// this code update() is what clears it.
bool Page_Relation::openPopup = false;

namespace {

constexpr float kSwipeShare = 0.1f;

// A key without a text gives an empty string, so callers can pass the result straight to a widget
// or notice.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

// Grades count from 1 and the background sprites from 0, so grade 1 asks for index 0.
void gradeBg(const engine::Handle<engine::Image>& img, int grade) {
  if (engine::Image* i = img.get())
    i->setSprite(AtlasMgr::getSpriteGradeBg("card_main", grade - 1));
}

void setInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->setInteractable(on);
}

// Null both for an empty handle and for an object without a skeleton; callers test the one pointer
// for either case.
engine::SkeletonComponent* skeletonOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<engine::SkeletonComponent>() : nullptr;
}

// True only for steps 0 and 1. Step 2, the closing one, and -1, no quest record, both leave the
// page free to use.
bool inTutorial() {
  const int step = Page_Relation::relationStep();
  return step == 0 || step == 1;
}

// Rows are found by the card's army type and level, not by its id. The result can be null, and
// each caller has to test it.
std::shared_ptr<RelationModel> relationRow(const Card& card, int level) {
  return RelationData::getRelationModel(card.getArmyType(), level);
}

// A code below 1 means there is no main quest, so the lookup is skipped and callers get null.
std::shared_ptr<Quest2> mainQuest() {
  if (Quest2Data::mainQuestQcode < 1) return nullptr;
  return Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
}

// Built in one place so that onEnable() and onDisable() bind the same object and method; remove()
// has to name the very pair that add() was given.
engine::Delegate<void()> buildDelegate(Page_Relation* page) {
  return engine::Delegate<void()>::bind(page, &Page_Relation::Build);
}

engine::Delegate<void()> resourceDelegate(Page_Relation* page) {
  return engine::Delegate<void()>::bind(page, &Page_Relation::BuildResource);
}

}  // namespace

// Ties the members to the scene by string. A child() entry also carries a default path below the
// page, while a field() entry has none. Renaming a member is harmless as long as its string stays.
void Page_Relation::registerType() {
  using P = Page_Relation;
  engine::ComponentRegistry::add<P>("Page_Relation")
      .field("objSilver", &P::objSilver)
      .field("silverPanel", &P::silverPanel)
      .field("cashPanel", &P::cashPanel)
      .child("charView", &P::charView, "char/charView")
      .child("imgNum1", &P::imgNum1, "level/imgNum1")
      .child("imgNum2", &P::imgNum2, "level/imgNum2")
      .child("imgNum", &P::imgNum, "level/imgNum")
      .child("textEffect1", &P::textEffect1, "effect/textEffect1")
      .child("textEffect2", &P::textEffect2, "effect/textEffect2")
      .child("textNextEffect1", &P::textNextEffect1, "effect/textNextEffect1")
      .child("textNextEffect2", &P::textNextEffect2, "effect/textNextEffect2")
      .child("btnFav", &P::btnFav, "btnFav")
      .child("btnNoFav", &P::btnNoFav, "btnNoFav")
      .child("btnView", &P::btnView, "btnView")
      .child("textViewMode", &P::textViewMode, "btnView/textViewMode")
      .child("textCount", &P::textCount, "textCount")
      .child("btnLeft", &P::btnLeft, "btnLeft")
      .child("btnRight", &P::btnRight, "btnRight")
      .child("textName", &P::textName, "char/textName")
      .child("textDialog", &P::textDialog, "char/textDialog")
      .child("objLeftChar", &P::objLeftChar, "objLeftChar")
      .child("imgLeftChar", &P::imgLeftChar, "objLeftChar/imgLeftChar")
      .child("imgLeftCharBg", &P::imgLeftCharBg, "objLeftChar/imgLeftCharBg")
      .child("objRightChar", &P::objRightChar, "objRightChar")
      .child("imgRightChar", &P::imgRightChar, "objRightChar/imgRightChar")
      .child("imgRightCharBg", &P::imgRightCharBg, "objRightChar/imgRightCharBg")
      .field("objSlots", &P::objSlots)
      .child("btnGift", &P::btnGift, "gift/btnGift")
      .child("arrowClose", &P::arrowClose, "arrowClose")
      .child("arrowGift", &P::arrowGift, "gift/arrowGift")
      .child("objGiftEffect", &P::objGiftEffect, "objGiftEffect")
      .child("imgComplete", &P::imgComplete, "gift/imgComplete")
      .child("objSmile", &P::objSmile, "objSmile")
      .child("imgGauge", &P::imgGauge, "level/imgGauge")
      .child("imgGiftMain", &P::imgGiftMain, "gift/imgGiftMain")
      .child("imgLock", &P::imgLock, "gift/btnGift/imgLock")
      .child("imgSendCom", &P::imgSendCom, "gift/btnGift/imgSendCom")
      .child("textGiftName", &P::textGiftName, "gift/textGiftName")
      .child("objEffectLoop", &P::objEffectLoop, "gift/objEffectLoop")
      .child("objHeart", &P::objHeart, "objHeart")
      .child("objHeartSe", &P::objHeartSe, "objHeartSe")
      .child("objEpisode", &P::objEpisode, "objEpisode")
      .field("vigorPanel", &P::vigorPanel)
      .child("stripBtn", &P::stripBtn, "stripBtn")
      .child("stripRestrict", &P::stripRestrict, "stripBtn/stripRestrict");
  // Scene buttons reach these methods through the quoted names, so a name changed here has to
  // change in the scene as well.
  engine::UiActions::add<P>("goLeft", &P::goLeft);
  engine::UiActions::add<P>("goRight", &P::goRight);
  engine::UiActions::add<P>("onClickLeftCharBtn", &P::onClickLeftCharBtn);
  engine::UiActions::add<P>("onClickRightCharBtn", &P::onClickRightCharBtn);
  engine::UiActions::add<P>("onBack", &P::onBack);
  engine::UiActions::add<P>("onToggle", &P::onToggle);
  engine::UiActions::add<P>("onFav", &P::onFav);
  engine::UiActions::add<P>("onUnFav", &P::onUnFav);
  engine::UiActions::add<P>("doGift", &P::doGift);
  engine::UiActions::add<P>("onClickSay", &P::onClickSay);
  engine::UiActions::add<P>("onClickMainCard", &P::onClickMainCard);
  engine::UiActions::add<P>("onClickStrip", &P::onClickStrip);
  engine::UiActions::add<P>("onClickEpisode", &P::onClickEpisode);
  engine::UiActions::add<P>("onGiftEffect", &P::onGiftEffect);
  engine::UiActions::add<P>("onClickCollectionGift", &P::onClickCollectionGift);
  engine::UiActions::add<P>("onClickSayNo", &P::onClickSayNo);
}

int Page_Relation::relationStep() {
  return Quest2Data::playerQuest2 ? Quest2Data::playerQuest2->do_relation : -1;
}

// Level 12 gives { 1, 2 } and level 7 gives { -1, 7 }. The -1 tells drawLevel() to use the single
// centre digit. From 100 on the first entry would itself have two digits.
std::array<int, 2> Page_Relation::levelDigits(int level) {
  if (level > 9) return { level / 10, level % 10 };
  return { -1, level % 10 };
}

// Fills by the share of the current step, not of the total experience. With prev 100, next 300 and
// exp 150 the share is 50 / 200 = 0.25, and 173 * 0.25 is cut to 43. A next of -1 marks the last
// level and gives the full bar; exp at or below prev gives 0, and exp past next is held at the
// full width.
int Page_Relation::gaugeWidth(const Card& card) {
  if (card.relation_next == -1) return static_cast<int>(kGaugeWidth);
  float f = 0;
  const int gained = card.relation_exp - card.relation_prev;
  const int span = card.relation_next - card.relation_prev;
  // A step of no width (or a broken one) has nothing to fill toward.
  if (gained >= 1) f = span > 0 ? static_cast<float>(gained) / static_cast<float>(span) : 1.0f;
  return static_cast<int>(kGaugeWidth * std::min(f, 1.0f));
}

// Bands of four levels: 1 to 4 give 5, 5 to 8 give 6, 9 to 12 give 7, and anything above gives 8.
int Page_Relation::levelLineIdx(int relationLevel) {
  if (relationLevel <= 4) return 5;
  if (relationLevel <= 8) return 6;
  if (relationLevel <= 12) return 7;
  return 8;
}

int Page_Relation::giftLineIdx(int relationLevel, int roll) {
  if (relationLevel <= 4) return 1;
  if (relationLevel <= 8) return roll > 50 ? 1 : 2;
  if (relationLevel <= 12) return roll > 50 ? 2 : 3;
  return roll > 50 ? 3 : 4;
}

// --- Lifecycle ---

void Page_Relation::onEnable() {
  // Component lookups are done once per page object and kept over later enables. They have to come
  // before resetWidgets(), which clears the slots through these handles.
  if (!m_slotsTaken) {
    // A panel set in the scene wins; objSilver is only the fallback for finding it.
    if (!silverPanel)
      if (engine::Object* o = objSilver.get()) silverPanel = o->getComponent<SilverPanel>();
    for (std::size_t i = 0; i < slots.size() && i < objSlots.size(); ++i)
      if (engine::Object* o = objSlots[i].get()) slots[i] = o->getComponent<GiftSlot>();
    if (objSlots.size() > slots.size())
      Log::e("relation page: " + std::to_string(objSlots.size()) + " gift slot objects, " +
             std::to_string(slots.size()) + " used; the rest stay hidden");
    // Objects past the fourth have no GiftSlot handle here, so no later build could fill or clear
    // them.
    for (std::size_t i = slots.size(); i < objSlots.size(); ++i)
      engine::setActive(objSlots[i], false);
    m_slotsTaken = true;
  }
  resetWidgets();
  isPlaySmile = false;
  // The flag pairs with onDisable(), so enabling twice in a row cannot register the callbacks
  // twice and make each change build the page twice.
  if (!m_subscribed) {
    CardData::updater.add(buildDelegate(this));
    PlayerData::onCallBack.add(resourceDelegate(this));
    m_subscribed = true;
  }
  MapData::prev_page_key.reset();
  if (relationStep() == 0) {
    // The tutorial calls back when it is done, by which time the page may be gone; the handle then
    // gives null, where a captured this would dangle.
    engine::Handle<Page_Relation> self(this);
    GameView::runTuto(
        [self] {
          if (Page_Relation* page = self.get()) page->getTutoGift();
        },
        "relation", 0);
  }
  // The list has to exist before Build(), which reads both it and the index. Each enable starts
  // again at the first card of the full list.
  setCardList(1);
  Build();
  GameView::setChkComplete(false);
  InterDialogue::IS_EPISODE_BACK = false;
  TextureLoader::loadComplete();
  engine::setActive(objEpisode, Game::webR18);
  if (VigorPanel* panel = vigorPanel.get()) panel->object()->setActive(Game::webR18);
}

// Without this the stores would go on calling into a page that is disabled or destroyed. The early
// return covers a disable that had no matching enable.
void Page_Relation::onDisable() {
  if (!m_subscribed) return;
  CardData::updater.remove(buildDelegate(this));
  PlayerData::onCallBack.remove(resourceDelegate(this));
  m_subscribed = false;
}

// Brings the page to an empty state before the first Build(), so nothing of the last visit shows
// while pictures and the skeleton load. Build() and its helpers turn on what the current card
// needs.
void Page_Relation::resetWidgets() {
  for (auto& slot : slots)
    if (GiftSlot* s = slot.get()) s->Clear();
  for (const auto* o : { &objLeftChar, &objRightChar, &btnView, &charView, &objGiftEffect,
                         &objEffectLoop, &objHeart, &objHeartSe })
    engine::setActive(*o, false);
  engine::setActive(imgNum1, false);
  engine::setActive(imgNum2, false);
  engine::setActive(imgNum, false);
  engine::setActive(imgComplete, false);
  engine::setActive(imgGiftMain, false);
  engine::setActive(imgLock, false);
  engine::setActive(imgSendCom, false);
  for (const auto* t : { &textViewMode, &textCount, &textDialog, &textGiftName })
    engine::setText(*t, "");
}

// --- Lists and building ---

void Page_Relation::setCardList(int type) {
  curCardIdx = 0;
  curMode = type;
  viewCardList = CardData::getRelationCard(type);
  if (!inTutorial()) return;
  const auto first = std::find_if(viewCardList.begin(), viewCardList.end(),
                                  [](const auto& c) { return c && c->card_id == kTutorialCard; });
  // Moves the one card to the front and keeps the order of the others: A, B, 1080, C becomes 1080,
  // A, B, C. Only the page's own copy of the list changes.
  if (first != viewCardList.end()) std::rotate(viewCardList.begin(), first, first + 1);
}

// Null for an empty list, an index outside it, an empty entry, or whatever the store fails to
// find; callers check before use.
std::shared_ptr<Card> Page_Relation::getCurCard() const {
  if (curCardIdx < 0 || curCardIdx >= static_cast<int>(viewCardList.size())) return nullptr;
  const auto& shown = viewCardList[static_cast<std::size_t>(curCardIdx)];
  // The store's current record: the list keeps the one it was made with.
  return shown ? CardData::get(shown->card_id, true) : nullptr;
}

// Redraws everything for the current index without changing list or index, which lets it serve as
// the card store's callback too. questArrowCheck() has to stay last, since it may turn on the gift
// arrow that the first lines set by the tutorial step alone.
void Page_Relation::Build() {
  engine::setActive(arrowClose, false);
  engine::setActive(arrowGift, relationStep() == 1);
  BuildResource();
  BuildNeighbours();
  // Hidden only in the full list when there are no favourites to switch to. In the favourites list
  // it stays, even with none left, so the player can get back.
  engine::setActive(btnView, !(curMode == 1 && CardData::getRelationCardCount(2) < 1));
  engine::setText(textViewMode, text(curMode == 1 ? "ID_COMMON_CONST_MSG_RELATION_ALL_VIEW"
                                                  : "ID_COMMON_CONST_MSG_RELATION_FAV_VIEW"));
  // The index counts from 0 and the text from 1, so index 2 of five cards reads "3/5". The empty
  // list needs its own case, or it would read "1/0".
  const int count = static_cast<int>(viewCardList.size());
  engine::setText(textCount, count == 0
                                 ? std::string("0/0")
                                 : std::to_string(curCardIdx + 1) + "/" + std::to_string(count));
  BuildChar();
  BuildGiftSlots();
  questArrowCheck();
}

// Also runs alone when the player data changes, so a new balance does not rebuild the card or load
// its skeleton again.
void Page_Relation::BuildResource() {
  const auto player = PlayerData::get();
  if (!player) return;
  if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
  if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  if (VigorPanel* p = vigorPanel.get()) p->Build(player->vigor, true);
}

void Page_Relation::BuildNeighbours() {
  // Signed on purpose: with no cards, count - 1 is -1 and the right side is hidden, where an
  // unsigned size would wrap to a huge number and index an empty list.
  const int count = static_cast<int>(viewCardList.size());
  const auto neighbour =
      [this](int idx, const engine::ObjectHandle& obj, const engine::ObjectHandle& btn,
             const engine::Handle<engine::RawImage>& img, const engine::Handle<engine::Image>& bg) {
        // Works from the list's own record and not the store's, unlike getCurCard(). An empty
        // entry hides picture and button together.
        const auto& card = viewCardList[static_cast<std::size_t>(idx)];
        engine::setActive(obj, card != nullptr);
        engine::setActive(btn, card != nullptr);
        if (!card) return;
        ItemPicture::show(img.get(), "CardBase", card->getImage(), "png");
        gradeBg(bg, card->getGrade());
      };
  if (count > 0 && curCardIdx >= 1) {
    neighbour(curCardIdx - 1, objLeftChar, btnLeft, imgLeftChar, imgLeftCharBg);
  } else {
    engine::setActive(objLeftChar, false);
    engine::setActive(btnLeft, false);
  }
  if (curCardIdx < count - 1) {
    neighbour(curCardIdx + 1, objRightChar, btnRight, imgRightChar, imgRightCharBg);
  } else {
    engine::setActive(objRightChar, false);
    engine::setActive(btnRight, false);
  }
}

void Page_Relation::BuildChar() {
  const auto card = getCurCard();
  engine::SkeletonComponent* view = skeletonOf(charView);
  if (!card) {
    // The old skeleton is dropped as well as hidden, so hasSkeletonData() is false and
    // onPlayDialoge() will not animate a card that is no longer shown.
    if (view) view->clearSkeletonData();
    engine::setActive(charView, false);
    engine::setActive(btnFav, false);
    engine::setActive(btnNoFav, false);
    for (const auto* t :
         { &textEffect1, &textEffect2, &textNextEffect1, &textNextEffect2, &textName })
      engine::setText(*t, "");
    engine::setActive(stripBtn, false);
    return;
  }
  const auto model = card->model();
  if (engine::Object* o = charView.get()) {
    o->setLocalScale({ kCharScale, kCharScale, 1 });
    o->setActive(true);
  }
  if (model) {
    // Raised before the request and lowered first thing in the reply, ahead of the early return,
    // so the count balances even if the load fails or the page is gone.
    ++TextureLoader::reqCount;
    engine::Handle<Page_Relation> self(this);
    TextureLoader::requestObjectDialoge(
        "CharMain", model->image,
        [self](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr material,
               const LoadTarget& target) {
          --TextureLoader::reqCount;
          auto* target_view = target.get<engine::SkeletonComponent>();
          Page_Relation* page = self.get();
          if (!target_view || !page || !skeleton) return;
          target_view->setSkeletonData(skeleton);
          if (material) target_view->setMaterial(material);
          target_view->setStartingAnimation("basic");
          target_view->setStartingLoop(true);
          target_view->initialize();
          target_view->object()->setActive(true);
          if (auto line = page->giftLine(0)) {
            page->onPlayDialoge(std::string(), line);
            // Remembered so that the first tap does not repeat the greeting.
            page->rememberLine(*line);
          }
        },
        LoadTarget(view));
  }
  engine::setActive(btnFav, card->is_fav >= 1);
  engine::setActive(btnNoFav, card->is_fav < 1);
  // During a gift effect the store may already hold the new level and call Build(). Skipping the
  // draw keeps the old digits and gauge until endGiftEffect() shows the new ones.
  if (!GameView::getChkComplete()) drawLevel(*card);
  const auto row = relationRow(*card, card->relation_level);
  engine::setText(textEffect1, row ? row->effectStr1.value_or("") : "");
  engine::setText(textEffect2, row ? row->effectStr2.value_or("") : "");
  // A relation_next of -1 is the last level: no row is looked up and both next-effect texts are
  // emptied.
  const auto next =
      card->relation_next != -1 ? relationRow(*card, card->relation_level + 1) : nullptr;
  engine::setText(textNextEffect1, next ? next->effectNextStr1.value_or("") : "");
  engine::setText(textNextEffect2, next ? next->effectNextStr2.value_or("") : "");
  engine::setText(textName, model ? model->GetName1() : std::string());
  clickCount = 0;
  CardData::chkCardOneRelationNewSave(card->card_id);

  engine::Object* strip = stripBtn.get();
  auto* stripImage = strip ? strip->getComponent<engine::Image>() : nullptr;
  auto* stripButton = strip ? strip->getComponent<engine::Button>() : nullptr;
  // Not every card has a strip picture. Without one the button object stays on, but its image and
  // its taps are switched off.
  const auto sprite = AtlasMgr::getAtlasSprite("strip", card->getImage());
  if (strip) strip->setActive(true);
  if (stripImage) {
    stripImage->setEnabled(sprite != nullptr);
    if (sprite) stripImage->setSprite(sprite);
  }
  if (stripButton) stripButton->setInteractable(sprite != nullptr);
  // The mark needs both a picture and a level below 3, the same limit onClickStrip() tests; change
  // the two together.
  engine::setActive(stripRestrict, sprite && card->relation_level < 3);
}

// Uses either the pair of digits or the single one and hides the other, so going from a level 12
// card to a level 7 card leaves no digit behind.
void Page_Relation::drawLevel(const Card& card) {
  const auto digits = levelDigits(card.relation_level);
  const bool two = digits[0] >= 0;
  engine::setActive(imgNum1, two);
  engine::setActive(imgNum2, two);
  engine::setActive(imgNum, !two);
  if (two) {
    ItemPicture::show(imgNum1.get(), "LevelNum", std::to_string(digits[0]), "png");
    ItemPicture::show(imgNum2.get(), "LevelNum", std::to_string(digits[1]), "png");
  } else {
    ItemPicture::show(imgNum.get(), "LevelNum", std::to_string(digits[1]), "png");
  }
  if (engine::RawImage* gauge = imgGauge.get())
    gauge->object()->setSize(static_cast<float>(gaugeWidth(card)), kGaugeHeight);
}

// Fills the slots and works out in the same pass whether the gifts suffice, then sets button, lock
// and effect from that. It reads the store anew, so DialogGift() and showArrow() can call it alone
// after gift counts change.
void Page_Relation::BuildGiftSlots() {
  const auto card = getCurCard();
  const auto clearSlots = [this] {
    for (auto& slot : slots)
      if (GiftSlot* s = slot.get()) s->Clear();
  };
  if (!card) {
    clearSlots();
    return;
  }
  const auto row = relationRow(*card, card->relation_level);
  // Keeps the card id last reported, so rebuilding the same card logs once; a different card
  // without a row logs again.
  if (!row) {
    // Nothing to ask for and nothing to send.
    if (m_loggedNoRow != card->card_id)
      Log::e("relation page: card " + std::to_string(card->card_id) + " (" + card->getArmyType() +
             ") has no relation row for level " + std::to_string(card->relation_level));
    m_loggedNoRow = card->card_id;
    clearSlots();
    engine::setActive(imgGiftMain, false);
    engine::setText(textGiftName, "");
    isComplete = false;
    setInteractable(btnGift, false);
    engine::setActive(imgLock, true);
    engine::setActive(imgSendCom, false);
    engine::setActive(objEffectLoop, false);
    return;
  }
  engine::setActive(imgGiftMain, true);
  ItemPicture::show(imgGiftMain.get(), "Gift", row->gift, "png");
  engine::setText(textGiftName, row->gift_name);
  // Starts true and is only ever cleared below, so a row that asks for nothing counts as complete.
  // One gift with 2 owned of 3 required is enough to clear it.
  isComplete = true;
  std::size_t i = 0;
  if (row->reqGiftList) {
    const auto& list = *row->reqGiftList;
    if (list.size() > slots.size() && !m_loggedSlotOverflow) {
      Log::e("relation page: relation row " + row->type + " level " + std::to_string(row->level) +
             " asks for " + std::to_string(list.size()) + " gifts; the page shows " +
             std::to_string(slots.size()));
      m_loggedSlotOverflow = true;
    }
    for (const auto& gift : list) {
      const std::int32_t id = gift ? gift->id : 0;
      const std::int32_t required = row->getReqCount(id);
      const auto owned = RelationData::getGiftOne(id);
      if (!owned || owned->count < required) isComplete = false;
      // Comes after the count check on purpose: a fifth gift has no slot to show it but still
      // decides whether the gifts suffice.
      if (i >= slots.size()) continue;
      if (GiftSlot* s = slots[i].get()) {
        s->Build(gift, required, owned);
        s->object()->setActive(true);
      }
      ++i;
    }
  }
  // Slots past a shorter list would keep the last card's gifts.
  for (; i < slots.size(); ++i)
    if (GiftSlot* s = slots[i].get()) s->Clear();
  setInteractable(btnGift, isComplete);
  engine::setActive(imgLock, !isComplete);
  engine::setActive(imgSendCom, isComplete);
  engine::setActive(objEffectLoop, isComplete);
}

// Adds the arrow for the main quest, and only while the player's tutorial value is not above 0.
// State 1 points at the gift button; state 2 is handled in endGiftEffect().
void Page_Relation::questArrowCheck() {
  const auto player = PlayerData::get();
  if (!player || player->tutorial > 0) return;
  const auto quest = mainQuest();
  if (quest && quest->cond == "reach_card_relation" && quest->state == 1) {
    engine::setActive(arrowClose, false);
    engine::setActive(arrowGift, true);
  }
}

// Changes only the text; the character keeps its current animation. A card without a model or
// script leaves the old text standing.
void Page_Relation::BuildSay() {
  questArrowCheck();
  const auto card = getCurCard();
  const auto model = card ? card->model() : nullptr;
  if (!model || !model->scriptMan) return;
  if (const auto line = model->scriptMan->getInspireMsg(card->card_id))
    engine::setText(textDialog, line->dialog);
}

// --- Lines ---

std::shared_ptr<ScriptModel> Page_Relation::giftLine(int idx) const {
  const auto card = getCurCard();
  const auto model = card ? card->model() : nullptr;
  return model && model->scriptMan ? model->scriptMan->getGiftDialog(idx) : nullptr;
}

// Card id, type and index together identify a line. The index starts at -1, so before the first
// call there is no line to match unless one carries that index.
void Page_Relation::rememberLine(const ScriptModel& line) {
  prevScriptId = line.card_id;
  prevScriptType = line.type;
  prevScriptIdx = line.idx;
}

bool Page_Relation::isPreviousLine(const ScriptModel& line) const {
  return line.card_id == prevScriptId && line.type == prevScriptType && line.idx == prevScriptIdx;
}

// The animation needs loaded skeleton data, the text does not. While a card's skeleton is still
// loading the line therefore already reads, and the load reply plays it again with movement. The
// first argument is not used.
void Page_Relation::onPlayDialoge(const std::string&, const std::shared_ptr<ScriptModel>& model) {
  if (!model) return;
  if (engine::SkeletonComponent* view = skeletonOf(charView); view && view->hasSkeletonData()) {
    view->setStartingAnimation(model->state);
    view->setStartingLoop(false);
    view->initialize();
  }
  engine::setText(textDialog, model->dialog);
}

void Page_Relation::DialogNormal() {
  if (auto line = giftLine(0)) onPlayDialoge(std::string(), line);
}

void Page_Relation::onNewDialogeMsg() {
  const auto card = getCurCard();
  if (!card) return;
  std::vector<std::shared_ptr<ScriptModel>> candidates;
  for (int idx : { 0, levelLineIdx(card->relation_level) })
    if (auto line = giftLine(idx); line && !isPreviousLine(*line)) candidates.push_back(line);
  if (candidates.empty()) return;
  const auto& chosen = candidates[static_cast<std::size_t>(
      engine::Random::current().range(0, static_cast<int>(candidates.size())))];
  onPlayDialoge(std::string(), chosen);
  rememberLine(*chosen);
}

// Entered from the gift's reply, so level and gift counts are read after the send. The digits and
// gauge are left to the end of the effect.
void Page_Relation::DialogGift() {
  SoundManager::playSound(SoundManager::kEffect, "relationship");
  // An earlier run has to end first, or its later steps would hide the objects the new run has
  // just shown.
  stopRoutine(m_effect);
  m_effect = startRoutine(giftEffect());
  if (const auto card = getCurCard()) {
    const int roll = engine::Random::current().range(0, 100);
    if (auto line = giftLine(giftLineIdx(card->relation_level, roll)))
      onPlayDialoge(std::string(), line);
  }
  BuildGiftSlots();
  // Read after the reply, when the step may have moved on from the 1 that doGift() saw.
  if (relationStep() == 2) {
    engine::setActive(arrowGift, false);
    engine::Handle<Page_Relation> self(this);
    GameView::runTuto(
        [self] {
          if (Page_Relation* page = self.get()) page->endTuto();
        },
        "relation", 2);
  }
}

void Page_Relation::DialogInspire() {
  BuildSay();
}

// --- Moving ---

bool Page_Relation::tutorialRefused() {
  if (!inTutorial()) return false;
  GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
  return true;
}

void Page_Relation::goLeft() {
  click();
  if (tutorialRefused()) return;
  curCardIdx = std::max(0, curCardIdx - 1);
  Build();
  DialogNormal();
}

// The outer max keeps the last index at 0 for an empty list, where size - 1 would be -1. At the
// last card the index stays, but page and line are still rebuilt.
void Page_Relation::goRight() {
  click();
  if (tutorialRefused()) return;
  const int last = std::max(0, static_cast<int>(viewCardList.size()) - 1);
  curCardIdx = std::min(last, curCardIdx + 1);
  Build();
  DialogNormal();
}

void Page_Relation::update() {
  // Returning here also skips the pointer-down branch, so startPos keeps its old value while input
  // is held back.
  if (GameView::getPopupCount() > 0 || GameView::getChkComplete() || inTutorial()) return;
  const engine::Input& input = engine::Input::current();
  if (input.pointerWentDown()) {
    startPos = input.pointerPosition();
    ++clickCount;
  }
  if (input.pointerWentUp()) {
    if (openPopup) {
      openPopup = false;
    } else {
      const engine::Vec2 end = input.pointerPosition();
      const float dx = end.x - startPos.x;
      const float dy = end.y - startPos.y;
      // Distance counts both axes, direction only the horizontal one. At a width of 1280 the limit
      // is 128: a move of -90 by 100 is about 134 long and goes right. Dragging right brings in
      // the left neighbour, and a purely vertical swipe does nothing.
      if (std::sqrt(dx * dx + dy * dy) >= kSwipeShare * engine::Screen::width()) {
        if (dx > 0)
          goLeft();
        else if (dx < 0)
          goRight();
      } else {
        onNewDialogeMsg();
      }
    }
  }
  if (input.keyWentUp(engine::Key::LeftArrow)) goLeft();
  if (input.keyWentUp(engine::Key::RightArrow)) goRight();
}

// --- Buttons ---

void Page_Relation::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (tutorialRefused()) return;
  GameView::loadPage("main", true);
}

// The new list starts at its first card; the place in the other list is not kept.
void Page_Relation::onToggle() {
  click();
  setCardList(curMode == 1 ? 2 : 1);
  Build();
  DialogNormal();
}

// Nothing is redrawn here. The buttons change when CardData::updater calls Build() with the new
// mark.
void Page_Relation::onFav() {
  click();
  if (const auto card = getCurCard()) CardLogic::doFav(card->card_id);
}

void Page_Relation::onUnFav() {
  click();
  if (const auto card = getCurCard()) CardLogic::doUnFav(card->card_id);
}

void Page_Relation::doGift() {
  click();
  const auto card = getCurCard();
  if (!card) return;
  // Tested before the completion flag goes up: returning after that would leave input blocked, as
  // no effect would follow to lower it.
  if (!relationRow(*card, card->relation_level)) {
    Log::e("relation page: no gift sent for card " + std::to_string(card->card_id) +
           ", which has no relation row");
    return;
  }
  // Raised before the send so that a Build() set off by the store already finds it and keeps the
  // old level on screen. endGiftEffect() lowers it.
  GameView::setChkComplete(true);
  engine::Handle<Page_Relation> self(this);
  auto done = [self] {
    if (Page_Relation* page = self.get()) page->DialogGift();
  };
  // Step 1 sends through the tutorial call with its step number; every other state uses the normal
  // one. Both answer through the same callback.
  if (relationStep() == 1)
    CardLogic::doGiftForTuto(done, 1, card->card_id);
  else
    CardLogic::doGift(card->card_id, done);
}

void Page_Relation::onClickSay() {
  click();
  const auto card = getCurCard();
  if (!card) return;
  engine::Handle<Page_Relation> self(this);
  CardLogic::doSay(card->card_id, [self] {
    if (Page_Relation* page = self.get()) page->DialogInspire();
  });
}

void Page_Relation::onClickMainCard() {
  click();
  if (const auto card = getCurCard()) PlayerLogic::doChangeMain(card->card_id);
}

void Page_Relation::onClickStrip() {
  click();
  const auto card = getCurCard();
  if (!card) return;
  // Set before the level test because the notice, like the popup, is closed by a pointer release
  // that must not count as a tap for a new line.
  openPopup = true;
  if (card->relation_level < 3) {
    GameView::loadNotice(text("ID_POPUP_EPISODE_MSG_STRIP_UNLOCK"));
    return;
  }
  GameView::loadPopupSimple("strip", GameView::Args { card->getImage() });
}

void Page_Relation::onClickEpisode() {
  click();
  openPopup = true;
  GameView::loadPopupSimple("episode", std::nullopt);
}

// Plays the effect alone, with no gift sent. It still runs through endGiftEffect(), so it redraws
// the level and lowers the completion flag.
void Page_Relation::onGiftEffect() {
  stopRoutine(m_effect);
  m_effect = startRoutine(giftEffect());
}

void Page_Relation::onClickCollectionGift() {
  click();
}

// --- Tutorial and the gift effect ---

void Page_Relation::getTutoGift() {
  engine::Handle<Page_Relation> self(this);
  CardLogic::doGiftForTuto(
      [self] {
        if (Page_Relation* page = self.get()) page->firstTuto();
      },
      0, 0);
}

// Reads the step afresh instead of passing a fixed 0, since the call before it may have changed
// it.
void Page_Relation::firstTuto() {
  engine::Handle<Page_Relation> self(this);
  GameView::runTuto(
      [self] {
        if (Page_Relation* page = self.get()) page->showArrow();
      },
      "relation", relationStep());
}

// Slots are rebuilt first, so the arrow points at a button that already reflects the current gift
// counts.
void Page_Relation::showArrow() {
  BuildGiftSlots();
  engine::setActive(arrowGift, true);
}

// Reports the closing step with an empty callback, since nothing on the page has to follow it.
void Page_Relation::endTuto() {
  CardLogic::doGiftForTuto({}, relationStep(), 0);
}

// Runs for 3 + 0.2 + 1 + 1 = 5.2 seconds in all. objHeartSe stays on a second longer than
// objHeart. The closing call has to be reached for the page to take input again after a gift.
engine::Routine Page_Relation::giftEffect() {
  engine::setActive(objGiftEffect, true);
  co_await engine::wait::seconds(3);
  engine::setActive(objGiftEffect, false);
  co_await engine::wait::seconds(0.2f);
  engine::setActive(objHeart, true);
  engine::setActive(objHeartSe, true);
  co_await engine::wait::seconds(1);
  engine::setActive(objHeart, false);
  co_await engine::wait::seconds(1);
  engine::setActive(objHeartSe, false);
  endGiftEffect();
}

// Draws the level directly because BuildChar() skipped it while the flag was up. In quest state 2
// the arrow moves from the gift button to the close button. The flag goes down last, once the page
// is up to date.
void Page_Relation::endGiftEffect() {
  if (const auto card = getCurCard()) drawLevel(*card);
  const auto player = PlayerData::get();
  const auto quest = mainQuest();
  if (player && player->tutorial < 1 && quest && quest->cond == "reach_card_relation" &&
      quest->state == 2) {
    engine::setActive(arrowClose, true);
    engine::setActive(arrowGift, false);
  }
  GameView::setChkComplete(false);
}
