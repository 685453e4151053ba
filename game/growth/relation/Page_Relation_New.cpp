/*
 * Fills the scene's list of relation cards and turns the same page into one card's room and back.
 * Build resets everything through Clear, then refills the list. OpenRoom prepares header, figure
 * and furniture while the list is still up, and the routine loadOpenRoom swaps the views once the
 * count of pending pictures has dropped. doGift records the level before the gift, and
 * completeDoGift and showLevelupPopup compare the new level with it. cur_select_card ties these
 * steps together: OpenRoom sets it, Clear drops it, and the gift steps do nothing without it.
 */
#include "growth/relation/Page_Relation_New.h"

#include <string>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiActions.h"
#include "growth/Gift.h"
#include "growth/RelationData.h"
#include "growth/relation/ImgRelationCard.h"
#include "growth/relation/PopupRelationSort.h"
#include "growth/relation/RelationPopupGift.h"
#include "growth/relation/RelationRequests.h"
#include "growth/relation/RelationRoomBottom.h"
#include "growth/relation/RelationRoomSpine.h"
#include "growth/relation/RelationRoomTop.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

Page_Relation_New* Page_Relation_New::instance = nullptr;

namespace {

constexpr int kRelationPopupLayer = 5;

template <class T>
T* componentOn(const engine::ObjectHandle& o) {
  engine::Object* object = o.get();
  return object ? object->getComponent<T>() : nullptr;
}

// No value means there is no player quest data. Comparing an empty optional with 0 gives false, so
// loadOpenRoom starts the tutorial only on a real step 0.
std::optional<int> relationTutorialStep() {
  if (!Quest2Data::playerQuest2) return std::nullopt;
  return Quest2Data::playerQuest2->do_relation;
}

// A furniture piece's parts: the picture with its unlock animation, the
// same picture again above it, and its light.
struct PieceParts {
  engine::Object* img { nullptr };
  engine::Object* add { nullptr };
  engine::Object* light { nullptr };
};

// A part is null when the piece has no child at that path. ImageAdd sits below Img, so it can show
// only while Img is active.
PieceParts partsOf(engine::Object& piece) {
  return { piece.tryFind("Img"), piece.tryFind("Img/ImageAdd"), piece.tryFind("Light") };
}

void setAnimator(engine::Object* img, bool on) {
  if (!img) return;
  if (auto* animator = img->getComponent<engine::Animator>()) animator->setEnabled(on);
}

engine::RawImage* rawOf(engine::Object* o) {
  return o ? o->getComponent<engine::RawImage>() : nullptr;
}

}  // namespace

// Members added with child are found by a path below the page, so moving or renaming such an
// object in the scene needs the same change here. Those added with field carry only a name.
void Page_Relation_New::registerType() {
  using P = Page_Relation_New;
  engine::ComponentRegistry::add<P>("Page_Relation_New")
      .child("scroll_img_relation_card_mask", &P::scroll_img_relation_card_mask,
             "page1/scroll/mask/content")
      .child("go_img_relation_card", &P::go_img_relation_card, "templates/imgRelationCard")
      .child("go_popup_sort", &P::go_popup_sort, "page1/popupSort")
      .child("go_page1", &P::go_page1, "page1")
      .child("go_room", &P::go_room, "room")
      .child("go_room_top", &P::go_room_top, "room/top")
      .child("go_room_spine", &P::go_room_spine, "room/stage/spine")
      .child("go_list_gift", &P::go_list_gift, "room/listWindow/listGift")
      .child("go_room_bottom", &P::go_room_bottom, "room/listWindow/bottom")
      .child("go_popup_gift", &P::go_popup_gift, "room/listWindow/listGift/popupGift")
      .child("silver_panel", &P::silver_panel, "silverPanel")
      .child("cash_panel", &P::cash_panel, "cashPanel")
      .child("main_sg", &P::main_sg, "page1/main_sg")
      .child("bg_room1", &P::bg_room1, "room/room1/bg_room1")
      .child("chair1", &P::chair1, "room/room1/chair1")
      .child("table1", &P::table1, "room/room1/table1")
      .child("console1", &P::console1, "room/room1/console1")
      .child("cabinet1", &P::cabinet1, "room/room1/cabinet1")
      .child("bed1", &P::bed1, "room/room1/bed1")
      .field("vase1", &P::vase1)
      .field("lamp1", &P::lamp1)
      .child("bg_room2", &P::bg_room2, "room/room2/bg_room2")
      .child("chair2", &P::chair2, "room/room2/chair2")
      .child("table2", &P::table2, "room/room2/table2")
      .child("console2", &P::console2, "room/room2/console2")
      .child("cabinet2", &P::cabinet2, "room/room2/cabinet2")
      .child("bed2", &P::bed2, "room/room2/bed2")
      .field("vase2", &P::vase2)
      .field("lamp2", &P::lamp2)
      .child("go_room1", &P::go_room1, "room/room1")
      .child("go_room2", &P::go_room2, "room/room2")
      .child("go_tutorial_layer", &P::go_tutorial_layer, "room/tutorialLayer")
      .child("button_show_tutorial_layer", &P::button_show_tutorial_layer, "room/btnShowTutorial")
      .field("go_canvas", &P::go_canvas);
  engine::UiActions::add<P>("onClickSort", &P::onClickSort);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
  engine::UiActions::add<P>("onClickHome", &P::onClickHome);
  engine::UiActions::add<P>("onClickGift", &P::onClickGift);
  engine::UiActions::add<P>("onClickGiftOne", &P::onClickGiftOne);
  engine::UiActions::add<P>("showTutorialLayer", &P::showTutorialLayer);
  engine::UiActions::add<P>("closeTutorialLayer", &P::closeTutorialLayer);
}

// --- Life ---

void Page_Relation_New::awake() {
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  if (auto* scaler = componentOn<engine::CanvasScaler>(go_canvas))
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
  instance = this;
}

// Both flags start afresh with each enabling: the next Build requests the leader's portrait again,
// and a lock left by an opening that did not finish cannot keep the rooms shut.
void Page_Relation_New::onEnable() {
  set_main_sg = false;
  lock_open_room = false;
}

void Page_Relation_New::onDestroy() {
  // A newer page may already have put itself here in its own awake; clearing without the test
  // would lose it.
  if (instance == this) instance = nullptr;
}

void Page_Relation_New::start() {
  GameView::onClosePopup(kRelationPopupLayer);
  Clear();
  Build();
}

// --- The list ---

void Page_Relation_New::Clear() {
  if (auto* sort = componentOn<PopupRelationSort>(go_popup_sort)) {
    sort->Clear(this);
    sort->object()->setActive(false);
  }
  engine::setActive(go_page1, true);
  if (go_room.get()) {
    engine::setActive(go_room, false);
    if (!relation_room_top.get()) relation_room_top = componentOn<RelationRoomTop>(go_room_top);
  }
  if (auto* bottom = componentOn<RelationRoomBottom>(go_room_bottom)) {
    relation_room_bottom = bottom;
    bottom->setPage(this);
  }
  if (RelationPopupGift* panel = popupGift()) {
    panel->init(this);
    panel->object()->setActive(false);
  }
  // Only the flag is reset; the gift list object stays where it is. onClickBack does the sliding.
  isOpenGiftList = false;
  cur_select_card = nullptr;
  engine::setActive(button_show_tutorial_layer, false);
  closeTutorialLayer();
}

// Runs again on each change of order and each return from a room, so entries already made are
// reused and only missing ones are instantiated. With 5 cards after a list of 8, entries 0 to 4
// are refilled and 5 to 7 are hidden.
void Page_Relation_New::Build() {
  Clear();
  BuildTop();
  if (engine::Object* tpl = go_img_relation_card.get()) {
    auto cards = CardData::getRelationCard(1);
    sortList(cards);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // An entry whose object is gone gives null here, and its place in the list is then filled
      // again instead of a new one being appended.
      engine::Object* entry =
          i < list_go_img_rel_card.size() ? list_go_img_rel_card[i].get() : nullptr;
      if (!entry) {
        entry = engine::Object::instantiate(*tpl, scroll_img_relation_card_mask.get(),
                                            engine::CopyPlacement::keepLocal());
        if (!entry) continue;
        if (i < list_go_img_rel_card.size())
          list_go_img_rel_card[i] = entry;
        else
          list_go_img_rel_card.emplace_back(entry);
      }
      entry->setActive(true);
      if (auto* slot = entry->getComponent<ImgRelationCard>()) {
        slot->Clear(this);
        slot->setIamge(cards[i]);
      }
    }
    // Rows a longer list left are hidden, so no row shows a card twice.
    for (std::size_t i = cards.size(); i < list_go_img_rel_card.size(); ++i)
      engine::setActive(list_go_img_rel_card[i], false);
  }
  // The portrait is asked for once per enabling, not on each new sort order. reqCount is raised
  // before the request goes out, so the load is counted from the start.
  if (!set_main_sg) {
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge(
        "CharLeader", "s0_jwajwa", &ImageLoader::procCharSpineLeader, LoadTarget(main_sg.get()));
    set_main_sg = true;
  }
  TextureLoader::loadComplete();
}

void Page_Relation_New::BuildTop() {
  auto player = PlayerData::get();
  if (!player) return;
  if (SilverPanel* s = silver_panel.get()) s->Build(static_cast<int>(player->silver), true);
  if (CashPanel* c = cash_panel.get()) c->Build(static_cast<int>(player->cash), true);
}

std::vector<std::shared_ptr<Card>>& Page_Relation_New::sortList(
    std::vector<std::shared_ptr<Card>>& list) {
  if (list.size() < 2) return list;
  switch (cur_sort_type) {
    case GRADE_HIGH:
      return CardData::sortCardListByGrade(list, true);
    case GRADE_LOW:
      return CardData::sortCardListByGrade(list, false);
    case LEVEL_HIGH:
      return CardData::sortCardListByLevel(list, true);
    case LEVEL_LOW:
      return CardData::sortCardListByLevel(list, false);
    case REL_LEVEL_HIGH:
      return CardData::sortCardListByRelLevel(list, true);
    case REL_LEVEL_LOW:
      return CardData::sortCardListByRelLevel(list, false);
    default:
      return list;
  }
}

// The type must be stored before Build, which reads it through sortList. It stays set, so later
// rebuilds, such as the one on leaving a room, keep the chosen order.
void Page_Relation_New::setSortType(int type) {
  cur_sort_type = type;
  Build();
}

void Page_Relation_New::onClickSort() {
  SoundManager::playSound(2, "click");
  if (engine::Object* panel = go_popup_sort.get()) panel->setActive(!panel->activeSelf());
}

void Page_Relation_New::onClickBack() {
  SoundManager::playSound(2, "click_back");
  const engine::Object* room = go_room.get();
  if (!room || !room->activeSelf()) {
    SceneControl::unLoadRelationScene();
    return;
  }
  Build();
  // Clear, run by Build, has just set this flag to false without moving the list. Setting it to
  // true makes onClickGift take its closing branch, which slides the list down and leaves the flag
  // false for the next room.
  isOpenGiftList = true;
  onClickGift();
}

void Page_Relation_New::onClickHome() {
  SoundManager::playSound(2, "click_back");
  SceneControl::unLoadRelationScene();
}

bool Page_Relation_New::roomShown() const {
  const engine::Object* room = go_room.get();
  return room && room->activeInHierarchy();
}

// --- The room ---

RelationRoomSpine* Page_Relation_New::spine() const {
  return componentOn<RelationRoomSpine>(go_room_spine);
}

RelationPopupGift* Page_Relation_New::popupGift() const {
  return componentOn<RelationPopupGift>(go_popup_gift);
}

// The lock is taken here and released at the end of loadOpenRoom, so further calls during the
// loading are ignored. A null card returns before the lock is taken.
void Page_Relation_New::OpenRoom(const std::shared_ptr<Card>& card) {
  if (lock_open_room || !card) return;
  lock_open_room = true;
  CardData::chkCardOneRelationNewSave(card->card_id);
  BuildTop();
  cur_select_card = card;
  if (RelationRoomTop* top = relation_room_top.get()) top->Build(card);
  if (RelationRoomSpine* figure = spine()) {
    figure->Clear();
    figure->setSkeletonGraphic(card);
  }
  if (RelationRoomBottom* bottom = relation_room_bottom.get()) bottom->Build(card);
  clearRoom();
  setRoom(card);
  GameView::addLoading();
  startRoutine("loadOpenRoom", loadOpenRoom());
}

engine::Routine Page_Relation_New::loadOpenRoom() {
  const double begun = engine::Time::unscaledTime();
  while (TextureLoader::reqCountInRelation >= 1) {
    if (engine::Time::unscaledTime() - begun >= kRoomWaitLimit) {
      Log::e("relation room: pictures still pending after 41 s, reqCountInRelation=" +
             std::to_string(TextureLoader::reqCountInRelation) + "; the room opens without them");
      // The count is static and outlives this room, so leftovers would otherwise hold up the next
      // opening too.
      TextureLoader::reqCountInRelation = 0;
      break;
    }
    co_await engine::wait::nextFrame();
  }
  engine::setActive(go_page1, false);
  engine::setActive(go_room, true);
  co_await engine::wait::nextFrame();
  engine::setActive(button_show_tutorial_layer, true);
  if (relationTutorialStep() == 0) {
    // After Clear the flag is false, so this call opens the list; showTutorialLayer, reached
    // through endTuto, then has no need to toggle it.
    onClickGift();
    engine::Handle<Page_Relation_New> self(this);
    GameView::runTuto(
        [self] {
          if (Page_Relation_New* page = self.get()) page->endTuto();
        },
        "relation", 0);
  }
  lock_open_room = false;
  GameView::removeLoading();
}

// Builds the table anew on each call from the scene's handles and leaves out empty ones, so a row
// may have no pieces. The raw pointers are meant for the loop at hand and must not be kept across
// frames. Each level from 1 to 16 adds one row, with 1 to 8 in the first room.
std::vector<Page_Relation_New::Furniture> Page_Relation_New::furniture() {
  const auto one = [](const engine::ObjectHandle& h) {
    std::vector<engine::Object*> out;
    if (engine::Object* o = h.get()) out.push_back(o);
    return out;
  };
  const auto many = [](const std::vector<engine::ObjectHandle>& list) {
    std::vector<engine::Object*> out;
    for (const auto& h : list)
      if (engine::Object* o = h.get()) out.push_back(o);
    return out;
  };
  return {
    { one(bg_room1), "bg_room_01", 1, true },       { one(chair1), "obj_chair_01", 2, false },
    { one(table1), "obj_table_01", 3, false },      { one(console1), "obj_console_01", 4, false },
    { one(cabinet1), "obj_cabinet_01", 5, false },  { one(bed1), "obj_bed_01", 6, false },
    { many(vase1), "obj_vase_01", 7, false },       { many(lamp1), "obj_lamp_01", 8, false },
    { one(bg_room2), "bg_room_02", 9, true },       { one(chair2), "obj_chair_02", 10, false },
    { one(table2), "obj_table_02", 11, false },     { one(console2), "obj_console_02", 12, false },
    { one(cabinet2), "obj_cabinet_02", 13, false }, { one(bed2), "obj_bed_02", 14, false },
    { many(vase2), "obj_vase_02", 15, false },      { many(lamp2), "obj_lamp_02", 16, false },
  };
}

void Page_Relation_New::clearRoom() {
  for (const Furniture& row : furniture())
    for (engine::Object* piece : row.pieces) piece->setActive(false);
  engine::setActive(go_room1, false);
  engine::setActive(go_room2, false);
}

// Shows the furniture of a level in its resting state, with light, animator and second picture
// off. At level 10, rows 1 to 10 are set active, but go_room1 is off, so the second room shows
// with its background (9) and chair (10). A null card counts as level 0: the first room is
// switched on, but no row is.
void Page_Relation_New::setRoom(const std::shared_ptr<Card>& card) {
  const int level = card ? card->relation_level : 0;
  for (const Furniture& row : furniture()) {
    for (engine::Object* piece : row.pieces) {
      if (row.background) {
        // Pictures are requested for rows above the card's level too, so activeObj can show a
        // later unlock without asking for anything.
        relation::requestRoomPicture("RelationRoom", row.picture, LoadTarget(rawOf(piece)), "png");
      } else {
        const PieceParts parts = partsOf(*piece);
        if (parts.light) parts.light->setActive(false);
        setAnimator(parts.img, false);
        if (parts.add) parts.add->setActive(false);
        relation::requestRoomPicture("RelationRoom", row.picture, LoadTarget(rawOf(parts.img)),
                                     "png");
        relation::requestRoomPicture("RelationRoom", row.picture, LoadTarget(rawOf(parts.add)),
                                     "png");
      }
      piece->setActive(level >= row.level);
    }
  }
  engine::setActive(go_room1, level < kSecondRoomLevel);
  engine::setActive(go_room2, level >= kSecondRoomLevel);
}

// Brings the open room up to the level after a gift. Furniture already on is left alone, so only
// newly reached rows get their light and animation. Going from 8 to 10, for example, switches to
// the second room, shows bg_room2 at once and animates chair2.
void Page_Relation_New::activeObj(const std::shared_ptr<Card>& card) {
  const int level = card ? card->relation_level : 0;
  engine::setActive(go_room1, level < kSecondRoomLevel);
  engine::setActive(go_room2, level >= kSecondRoomLevel);
  for (const Furniture& row : furniture()) {
    if (row.pieces.empty() || level < row.level) continue;
    if (row.background) {
      // Both backgrounds show at once, without animation.
      for (engine::Object* piece : row.pieces) piece->setActive(true);
      continue;
    }
    // The first piece stands for the whole row. activeSelf stays true for first-room pieces while
    // go_room1 is hidden; activeInHierarchy would take them for new ones.
    if (row.pieces.front()->activeSelf()) continue;
    for (engine::Object* piece : row.pieces) {
      const PieceParts parts = partsOf(*piece);
      if (parts.light) parts.light->setActive(true);
      setAnimator(parts.img, true);
      piece->setActive(true);
    }
  }
}

void Page_Relation_New::onClickGift() {
  SoundManager::playSound(2, "click");
  engine::Object* list = go_list_gift.get();
  const engine::Object* bottom = go_room_bottom.get();
  if (list && bottom) {
    const engine::Vec3 at = list->position();
    float y = bottom->position().y;
    // The flag still holds the state before the click, so true means the list slides away. Its
    // height is multiplied by the canvas scale to match the world units of position(). With a
    // height of 400 and a scale of 0.5, the closed list rests 200 below the bar's y; opened, it
    // rests at the bar's y itself.
    if (isOpenGiftList) {
      const engine::Object* canvas = go_canvas.get();
      const float scale = canvas ? canvas->lossyScale().y : 1.0f;
      y -= list->height() * scale;
    }
    engine::Tween::moveTo(list, { at.x, y, 0 },
                          { .duration = kGiftListSeconds, .space = engine::Space::World });
  }
  RelationRoomBottom* bar = relation_room_bottom.get();
  if (isOpenGiftList) {
    isOpenGiftList = false;
    if (bar) bar->clearImoImage();
  } else {
    isOpenGiftList = true;
    if (bar) bar->setOpenList();
  }
  hidePopupGift();
  if (bar) bar->clearSelectsAll();
}

void Page_Relation_New::onClickGiftOne(int groupId) {
  SoundManager::playSound(2, "click");
  RelationPopupGift* panel = popupGift();
  if (!panel) return;
  panel->Build(groupId);
  panel->object()->setActive(true);
  if (RelationRoomBottom* bar = relation_room_bottom.get()) bar->showSelectOne(groupId);
}

void Page_Relation_New::hidePopupGift() {
  engine::setActive(go_popup_gift, false);
}

void Page_Relation_New::doGift(int giftId, int cnt) {
  if (!cur_select_card) return;
  const int cardId = cur_select_card->card_id;
  // Both levels start equal, so showLevelupPopup opens nothing until completeDoGift has stored a
  // different new level.
  orgRLevel = afterRLevel = cur_select_card->relation_level;
  const auto model = CardData::getModel(cardId);
  const auto gift = RelationData::getGift(giftId);
  if (!model || !gift) {
    Log::e("relation room: no " + std::string(model ? "gift row " : "card row ") +
           std::to_string(model ? giftId : cardId) + "; nothing is given");
    return;
  }
  // The type is 1 for a group in the good list, 2 for one in the bad list and 0 for neither. A
  // group in both ends as 2, because the bad list is tested last. completeDoGift hands the value
  // to the figure.
  giftType = 0;
  const auto in = [&](const std::vector<int>& groups) {
    for (int g : groups)
      if (g == gift->group_id) return true;
    return false;
  };
  if (in(model->getGoodGiftList())) giftType = 1;
  if (in(model->getBadGiftList())) giftType = 2;
  engine::Handle<Page_Relation_New> self(this);
  CardLogic::doGiftNew(cardId, giftId, cnt, [self] {
    if (Page_Relation_New* page = self.get()) page->completeDoGift();
  });
}

void Page_Relation_New::completeDoGift() {
  // Clear drops the selected card, so an answer that arrives after the return to the list changes
  // nothing here.
  if (!cur_select_card) return;
  auto stored = CardData::get(cur_select_card->card_id, true);
  if (!stored) return;
  cur_select_card = stored;
  if (RelationRoomTop* top = relation_room_top.get()) top->Build(stored);
  engine::Handle<Page_Relation_New> self(this);
  // The popup hangs on the figure's callback, so without a figure none opens. The callback
  // compares afterRLevel, which is assigned below, so it has to run after that assignment.
  if (RelationRoomSpine* figure = spine())
    figure->getGift(
        [self] {
          if (Page_Relation_New* page = self.get()) page->showLevelupPopup();
        },
        giftType);
  afterRLevel = stored->relation_level;
  if (afterRLevel != orgRLevel) hidePopupGift();
  activeObj(stored);
}

// The card goes along as a shared_ptr<Card>, the exact type the popup's any_cast asks for; another
// pointer type would not be recognised there.
void Page_Relation_New::showLevelupPopup() {
  if (afterRLevel == orgRLevel || !cur_select_card) return;
  GameView::loadPopupSimple("relationLevelup", GameView::Args { cur_select_card });
}

void Page_Relation_New::endTuto() {
  CardLogic::doGiftForTuto(nullptr, relationTutorialStep().value_or(0), 0);
  showTutorialLayer();
}

void Page_Relation_New::showTutorialLayer() {
  engine::setActive(go_tutorial_layer, true);
  // onClickGift toggles, so calling it with the list already open would close it.
  if (!isOpenGiftList) onClickGift();
}

void Page_Relation_New::closeTutorialLayer() {
  engine::setActive(go_tutorial_layer, false);
}
