/*
 * Runs the campaign screen, which leads from a chapter list to one chapter's stage list and on to
 * a detail window that starts a battle or an instant clear. Its state is mode (1 chapters, 2
 * stages), mode2 (1 normal, 2 hard) and the chosen chapter and stage. Click handlers change that
 * state and Build redraws from it, often only once a slide has ended. Build closes the detail
 * window, so BuildOpenStageDetail has to run after it. MapData's view fields carry the position
 * across page changes: setPrevSet writes them, BuildViewMode reads them and Build clears them.
 */
#include "campaign/Page_Stage.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/StageBonus.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "rewards/RewardTable.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/Page.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A key without a text gives an empty string, so labels and notices built from it lose that part
// instead of failing.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

// Returns null, after logging the path, when the asset is absent or is not a template. The list
// builders accept that null and make no cells.
std::shared_ptr<const engine::Template> rowTemplate(const char* path) {
  auto t = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
  if (!t) Log::e(std::string("stage page: no cell template at ") + path);
  return t;
}

// The entry of a map row that belongs to a chapter, none for a map place
// outside the row (map_id 0 or beyond the scene's places).
template <class T>
T* place(const std::vector<engine::Handle<T>>& row, int mapId) {
  if (mapId < 1 || mapId > static_cast<int>(row.size())) return nullptr;
  // Map ids count from 1 and the row from 0, so map_id 3 reads row[2]. The result can still be
  // null inside the range when the handle is empty, which is why the helpers below test it.
  return row[static_cast<std::size_t>(mapId - 1)].get();
}

void lightUp(const std::vector<engine::Handle<engine::Image>>& row, int mapId) {
  if (engine::Image* img = place(row, mapId)) img->setEnabled(true);
}

void showFlag(const std::vector<engine::Handle<Flag>>& row, int mapId, bool on) {
  if (Flag* f = place(row, mapId)) f->object()->setActive(on);
}

void buildFlag(const std::vector<engine::Handle<Flag>>& row, int mapId, int kind) {
  if (Flag* f = place(row, mapId)) f->Build(kind, "");
}

// A chapter the player has no record for counts as zero stages cleared.
int clearTotal(const std::shared_ptr<Section>& s) {
  return s ? s->getClearTotal() : 0;
}

// Builds a second line for the chapter's progress label, hence the leading line break. It is empty
// for a chapter without a puzzle or with one the collection does not know; a known puzzle of which
// nothing is held shows 0, for example 0/9 when count2 is 9.
std::string puzzleProgress(const SectionModel& chapter) {
  if (chapter.puzzle_id <= 0) return {};
  auto puzzle = CollectionData::getPuzzle(chapter.puzzle_id);
  if (!puzzle) return {};
  auto held = CollectionData::getPlayerPuzzle(chapter.puzzle_id);
  return "\n" + text("ID_PAGE_STAGE_MSG_STAGE_PUZZLE") + " <color=#bbd8ff>" +
         std::to_string(held ? held->getTotal() : 0) + "/" + std::to_string(puzzle->count2) +
         "</color>";
}

// Returns the main quest only while the player's tutorial value is 0 or less, and null otherwise.
// The guide arrows in Build and BuildOpenStageDetail hang on this result, so they stop appearing
// once tutorial is above 0.
std::shared_ptr<Quest2> tutorialMainQuest() {
  auto player = PlayerData::get();
  if (!player || player->tutorial > 0 || Quest2Data::mainQuestQcode <= 0) return nullptr;
  return Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
}

// Limits the attack arrow to a quest in state 1 with one of two conditions. Build uses state 2 of
// the same quest for the close arrow, so the two arrows answer to different quest states.
bool stageGuideQuest(const Quest2& q) {
  return q.state == 1 && (q.cond == "do_dungeon_fix" || q.cond == "reach_player_level");
}

// Walks the graphics below root and gives texts one colour and other graphics the other, so a
// label can keep its own tint while the whole button is dimmed.
void setColourUnder(engine::Object* root, engine::Color picture, engine::Color label) {
  if (!root) return;
  for (engine::Graphic* g : root->getComponentsInChildren<engine::Graphic>(true)) {
    if (dynamic_cast<engine::Text*>(g))
      g->setColor(label);
    else
      g->setColor(picture);
  }
}

}  // namespace

// --- Registration ---

void Page_Stage::registerType() {
  // Ties each member to a name in the component registry. The strings are looked up as data and
  // not checked by the compiler, so renaming a member leaves its string as it is, and changing a
  // string cuts the link to whatever uses that name.
  engine::ComponentRegistry::add<Page_Stage>("Page_Stage")
      .field("objActiveMap", &Page_Stage::objActiveMap)
      .field("objSelectMap", &Page_Stage::objSelectMap)
      .field("objFlagMap", &Page_Stage::objFlagMap)
      .field("objSwordMap", &Page_Stage::objSwordMap)
      .field("objApPanel", &Page_Stage::objApPanel)
      .field("objSilverPanel", &Page_Stage::objSilverPanel)
      .field("objCashPanel", &Page_Stage::objCashPanel)
      .field("chapScroll", &Page_Stage::chapScroll)
      .field("stageScroll", &Page_Stage::stageScroll)
      .field("chapScrollParent", &Page_Stage::chapScrollParent)
      .field("stageScrollParent", &Page_Stage::stageScrollParent)
      .field("scrollContent", &Page_Stage::scrollContent)
      .field("stageContent", &Page_Stage::stageContent)
      .field("scrollRectSection", &Page_Stage::scrollRectSection)
      .field("scrollRectStage", &Page_Stage::scrollRectStage)
      .field("selectTab", &Page_Stage::selectTab)
      .field("imgHardNew", &Page_Stage::imgHardNew)
      .field("objStageDesc", &Page_Stage::objStageDesc)
      .field("textSelectedChapName", &Page_Stage::textSelectedChapName)
      .field("textSelectedChapDesc", &Page_Stage::textSelectedChapDesc)
      .field("textSelectedChapProgress", &Page_Stage::textSelectedChapProgress)
      .field("textSelectedChapProgressInHard", &Page_Stage::textSelectedChapProgressInHard)
      .field("arrowClose", &Page_Stage::arrowClose)
      .field("closeGuide", &Page_Stage::closeGuide)
      .field("arrowAtk", &Page_Stage::arrowAtk)
      .field("atkGuide", &Page_Stage::atkGuide)
      .field("objcurDeck", &Page_Stage::objcurDeck)
      .field("objcurDeckStage", &Page_Stage::objcurDeckStage)
      .field("objCurDeckInDeployArea", &Page_Stage::objCurDeckInDeployArea)
      .field("btn_eventStage", &Page_Stage::btn_eventStage)
      .field("stageWindow", &Page_Stage::stageWindow)
      .field("btnStageAttack", &Page_Stage::btnStageAttack)
      .field("stageTitle", &Page_Stage::stageTitle)
      .field("textStageAp", &Page_Stage::textStageAp)
      .field("spineSlots", &Page_Stage::spineSlots)
      .field("spineChars", &Page_Stage::spineChars)
      .field("textCharLevels", &Page_Stage::textCharLevels)
      .field("imgSmallBg", &Page_Stage::imgSmallBg)
      .field("itemSlotClear", &Page_Stage::itemSlotClear)
      .field("stageWeekItem", &Page_Stage::stageWeekItem)
      .field("textStageWeekItem", &Page_Stage::textStageWeekItem)
      .field("itemSlotPuzzle", &Page_Stage::itemSlotPuzzle)
      .field("rewardScroll", &Page_Stage::rewardScroll)
      .field("textBaseRewardSilver", &Page_Stage::textBaseRewardSilver)
      .field("textBaseRewardExp", &Page_Stage::textBaseRewardExp)
      .field("textBaseRewardPP", &Page_Stage::textBaseRewardPP)
      .field("iconX2Silver", &Page_Stage::iconX2Silver)
      .field("iconX2Exp", &Page_Stage::iconX2Exp)
      .field("iconX2Point", &Page_Stage::iconX2Point)
      .field("objStageInstantCover", &Page_Stage::objStageInstantCover)
      .field("objStageAutoRepeat", &Page_Stage::objStageAutoRepeat)
      .field("img_cover_tuto", &Page_Stage::img_cover_tuto)
      .field("btn_use_instant", &Page_Stage::btn_use_instant)
      .field("objStageDetailNormal", &Page_Stage::objStageDetailNormal)
      .field("objStageDetailWeek", &Page_Stage::objStageDetailWeek)
      .field("objStageButtonNormal", &Page_Stage::objStageButtonNormal)
      .field("objStageButtonWeek", &Page_Stage::objStageButtonWeek)
      .field("textStageButtonWeek", &Page_Stage::textStageButtonWeek)
      .field("tryCount", &Page_Stage::tryCount)
      .field("txtTryCount", &Page_Stage::txtTryCount)
      .field("instantCountAdder", &Page_Stage::instantCountAdder)
      .field("textBtnPlayerInstant", &Page_Stage::textBtnPlayerInstant)
      .field("textCurUseInstantTicket", &Page_Stage::textCurUseInstantTicket);
  using P = Page_Stage;
  // Handlers are registered by name in the same way. A handler that takes an int, such as
  // onClickChap or changeMode, receives the chapter id or tab number from the caller.
  engine::UiActions::add<P>("onClickChap", &P::onClickChap);
  engine::UiActions::add<P>("onClickStage", &P::onClickStage);
  engine::UiActions::add<P>("changeMode", &P::changeMode);
  engine::UiActions::add<P>("onClickDeckNum", &P::onClickDeckNum);
  engine::UiActions::add<P>("close", &P::close);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
  engine::UiActions::add<P>("onClickHome", &P::onClickHome);
  engine::UiActions::add<P>("onClickCard", &P::onClickCard);
  engine::UiActions::add<P>("onClickEventStage", &P::onClickEventStage);
  engine::UiActions::add<P>("ClickRewardInfo", &P::ClickRewardInfo);
  engine::UiActions::add<P>("ClickInstantInfo", &P::ClickInstantInfo);
  engine::UiActions::add<P>("gotoSurvey", &P::gotoSurvey);
  engine::UiActions::add<P>("onClickAttack", &P::onClickAttack);
  engine::UiActions::add<P>("onClickAttackByInstant", &P::onClickAttackByInstant);
  engine::UiActions::add<P>("onClickAttackByInstant5", &P::onClickAttackByInstant5);
  engine::UiActions::add<P>("onClickInstantPopup", &P::onClickInstantPopup);
  engine::UiActions::add<P>("onClickAutoRepeat", &P::onClickAutoRepeat);
  engine::UiActions::add<P>("instantPlus", &P::instantPlus);
  engine::UiActions::add<P>("instantMinus", &P::instantMinus);
  engine::UiActions::add<P>("instantRelease", &P::instantRelease);
}

// Drops the chosen chapter and stage and opens the attack lock. The modes and curSectionModel keep
// their values; BuildViewMode and the click handlers set those again.
void Page_Stage::reset() {
  curSectionId = 0;
  curStageIdx = 0;
  curStageModel.reset();
  locked = false;
}

// Prepares the first onEnable: isFirst makes it run initPage, and the cell maps start empty. The
// escape key is routed through onClickEscape so that it respects the attack lock.
void Page_Stage::awake() {
  isFirst = true;
  curChapListItem.clear();
  curStageListItem.clear();
  if (Page* page = object()->getComponent<Page>())
    page->callbackEscape = [this] { onClickEscape(); };
}

// --- Showing and hiding ---

void Page_Stage::initPage() {
  // Runs once, from the first onEnable. The templates loaded here are kept for later showings,
  // while mode and mode2 are only placeholders that onEnable or BuildViewMode replaces before the
  // first Build.
  apPanel = objApPanel;
  silverPanel = objSilverPanel;
  cashPanel = objCashPanel;
  mode = 0;
  mode2 = 0;
  listitem = rowTemplate(kChapRow);
  listitemStage = rowTemplate(kStageRow);
  engine::setActive(stageWindow, false);
}

// Adds or removes the page's five listeners as one set. The early return makes repeated calls with
// the same value harmless, so no listener is added twice and none is removed that was not added.
void Page_Stage::subscribe(bool on) {
  if (on == m_subscribed) return;
  m_subscribed = on;
  using D = engine::Delegate<void()>;
  // The delegates are bound anew on each call, so removal relies on two delegates with the same
  // object and method comparing equal. A listener added in one branch needs its counterpart in the
  // other.
  const D top = D::bind(this, &Page_Stage::BuildTop);
  const D tries = D::bind(this, &Page_Stage::setTryCount);
  const D rewards = D::bind(this, &Page_Stage::setRewardItemsInScroll);
  const D build = D::bind(this, &Page_Stage::Build);
  const D deck = D::bind(this, &Page_Stage::SetDeckNum);
  if (on) {
    PlayerData::onCallBack.add(top);
    PlayerData::onCallBack.add(tries);
    PlayerData::onCallBack.add(rewards);
    MapData::onMapEventCallBack.add(build);
    CardData::updater.add(deck);
  } else {
    PlayerData::onCallBack.remove(top);
    PlayerData::onCallBack.remove(tries);
    PlayerData::onCallBack.remove(rewards);
    MapData::onMapEventCallBack.remove(build);
    CardData::updater.remove(deck);
  }
}

// Order matters here: the chapter cells must exist before Build or BuildViewMode walks them, and
// the detail window's slots are emptied first so that nothing remains from the last showing.
void Page_Stage::onEnable() {
  if (isFirst) {
    initPage();
    isFirst = false;
  }
  // A successful attack leaves the lock closed while the battle starts; showing the page again is
  // what opens it.
  locked = false;
  PreBuildChap();
  // This callback holds a bare pointer to the page, so onDisable has to clear it before the page
  // can go away.
  DefenceLogic::callbackInstant = [this] { callbackInstant(); };
  ClearCharSlots();
  if (ItemSlot* slot = clearSlot()) slot->Clear();
  engine::setEnabled(imgHardNew, false);
  subscribe(true);
  isPopupOpen = false;
  engine::setActive(arrowClose, false);
  engine::setActive(arrowAtk, false);
  // A view mode below 1 means no position was stored, and the page opens on the normal chapter
  // list. Otherwise BuildViewMode brings back the place that setPrevSet recorded.
  if (MapData::viewMode < 1) {
    mode = 1;
    mode2 = 1;
    Build();
  } else {
    BuildViewMode();
  }
  const auto& ended = StageScreenHooks::get().isEndEventStage;
  // The event button is hidden only when the hook is set and reports that the event has ended.
  // Without a hook it stays visible.
  engine::setActive(btn_eventStage, !(ended && ended()));
  SetDeckNum();
  GameView::removeLoading();
}

// Undoes what onEnable set up: the instant callback, the listeners and the chapter cells. Stage
// cells are not destroyed here; they stay in curStageListItem for the next showing.
void Page_Stage::onDisable() {
  DefenceLogic::callbackInstant = nullptr;
  subscribe(false);
  if (const auto& end = StageScreenHooks::get().panelEnd)
    for (const auto* panel : { &apPanel, &silverPanel, &cashPanel })
      if (engine::Object* o = panel->get()) end(o);
  DeleteBuildChap();
  if (ItemSlot* slot = clearSlot()) slot->onEnd();
}

// --- Building ---

void Page_Stage::PreBuildChap() {
  auto player = PlayerData::get();
  // Without player data the week is 0, so a type 3 chapter with an idx of 0 or more keeps its
  // normal place in the list.
  const int week = player ? player->cur_week : 0;
  engine::Object* content = scrollContent.get();
  std::vector<ChapListItem*> pastDays;
  for (const auto& chapter : MapData::sectionModelList) {
    engine::Object* o = listitem ? listitem->instantiate(nullptr) : nullptr;
    ChapListItem* cell = o ? o->getComponent<ChapListItem>() : nullptr;
    // An instance without the expected component is destroyed at once, since nothing would refer
    // to it afterwards. The chapter then has no row, and the others go on.
    if (!cell) {
      if (o) engine::destroy(o);
      continue;
    }
    curChapListItem[chapter->id] = cell;
    cell->setCallback([this](int id) { onClickChap(id); });
    cell->Clear();
    cell->Build(chapter, chapter->type);
    // Type 3 chapters whose idx lies before the current week value are held back and attached
    // last, which puts them at the end of the list. With cur_week 3, idx 1 and 2 move to the end
    // while idx 3 and above stay in list order.
    if (chapter->type == 3 && chapter->idx < week)
      pastDays.push_back(cell);
    else
      o->setParent(content, false);
  }
  for (ChapListItem* cell : pastDays) cell->object()->setParent(content, false);
}

void Page_Stage::BuildViewMode() {
  // A restored view appears in place without sliding in. The tab comes from stageMode, which
  // setPrevSet saved together with the position.
  secAni = false;
  mode2 = MapData::stageMode;
  switch (MapData::viewMode) {
    case 1:
      mode = 1;
      Build();
      break;
    case 2:
    case 3:
      // View modes 2 and 3 both restore the chapter and its stage list; 3 also restores a stage
      // and opens its detail window. A stored 3 with section 4 and stage 6 ends with the detail of
      // stage 6 over chapter 4.
      curSectionId = MapData::viewSection;
      curSectionModel = MapData::getSectionModel(MapData::viewSection);
      mode = 2;
      if (MapData::viewMode == 3) {
        curStageIdx = MapData::viewStage;
        curStageModel = MapData::getStageModel(1, MapData::viewSection, MapData::viewStage);
      }
      {
        // The test is kept in a local because Build sets viewMode back to 0. Build also hides the
        // window, so the detail can only be opened after it.
        const bool detail = MapData::viewMode == 3;
        Build();
        if (detail) BuildOpenStageDetail();
      }
      break;
    default:
      break;
  }
}

// Redraws the page for the current mode and tab. The map pieces are switched off first because the
// list builders only turn on those they need; without this, marks from the former view would stay
// lit.
void Page_Stage::Build() {
  ClearActivePiece();
  ClearSelectPiece();
  ClearFlagPiece();
  ClearSwordPiece();
  // Tabs count from 1, so index 0 is lit for mode2 1 and index 1 for mode2 2.
  for (std::size_t i = 0; i < selectTab.size(); ++i)
    engine::setActive(selectTab[i], static_cast<int>(i) + 1 == mode2);
  engine::setActive(arrowClose, false);
  engine::setActive(arrowAtk, false);
  BuildTop();
  BuildSlot();
  scrollUpdate();
  isPopupOpen = false;
  // The stored position is used up here, so the next showing starts from the chapter list unless
  // setPrevSet writes a new one first.
  MapData::prev_page_key.reset();
  MapData::viewMode = 0;
  MapData::viewSection = 0;
  MapData::viewStage = 0;
  // During the tutorial, a main quest in state 2 sends the player back out of the page, so the
  // close arrow is shown. The extra guide beside it appears only for quests with idx below 2.
  if (auto quest = tutorialMainQuest(); quest && quest->state == 2) {
    engine::setActive(arrowClose, true);
    engine::setActive(arrowAtk, false);
    engine::setActive(closeGuide, quest->idx < 2);
  }
  TextureLoader::loadComplete();
}

// Also runs on each player data update, so it must work with no stage open. The panel hooks are
// optional, and a panel without its hook is left as it is.
void Page_Stage::BuildTop() {
  auto player = PlayerData::get();
  if (!player) return;
  const StageScreenHooks& h = StageScreenHooks::get();
  if (h.apPanelBuild && apPanel) h.apPanelBuild(apPanel.get());
  if (h.silverPanelBuild && silverPanel) h.silverPanelBuild(silverPanel.get(), player->silver);
  if (h.cashPanelBuild && cashPanel) h.cashPanelBuild(cashPanel.get(), player->cash);
  if (curStageModel) setInstantTicketText();
}

// Puts a list at its rest position, which is read from the parent object each time, so repeated
// slides cannot make it drift. With secAni set, the list starts kSlide to the side and glides in.
// The flag is then cleared, so only the build right after a slide is animated.
void Page_Stage::placeList(const engine::ObjectHandle& list, const engine::ObjectHandle& parent) {
  engine::Object* o = list.get();
  engine::Object* rest = parent.get();
  if (!o || !rest) return;
  const engine::Vec3 home = rest->localPosition();
  if (secAni) {
    o->setLocalPosition({ home.x + kSlide, home.y, home.z });
    engine::TweenOptions move;
    move.duration = kSlideSeconds;
    move.ease = engine::Ease::InOutExpo;
    move.space = engine::Space::Local;
    engine::Tween::moveTo(o, home, move);
    secAni = false;
  } else {
    o->setLocalPosition(home);
  }
}

// Hides the detail window whatever the mode, which is why close and onClickBack can leave it
// simply by calling Build.
void Page_Stage::BuildSlot() {
  engine::setActive(stageWindow, false);
  engine::setEnabled(imgHardNew, MapData::chkNewHardSection());
  if (mode == 1)
    buildChapList();
  else if (mode == 2)
    buildStageList();
}

void Page_Stage::buildChapList() {
  engine::setActive(objStageDesc, false);
  // In the chapter list no stage is chosen. Clearing the model also makes the player update
  // listeners setTryCount and setRewardItemsInScroll return early.
  curStageModel.reset();
  curStageIdx = 0;
  placeList(chapScroll, chapScrollParent);
  engine::setActive(chapScroll, true);
  engine::setActive(stageScroll, false);
  chapSlotCount = 0;
  for (auto& [id, handle] : curChapListItem) {
    ChapListItem* cell = handle.get();
    if (!cell || !cell->model) continue;
    cell->updateProgess();
    cell->showType(mode2);
    const SectionModel& chapter = *cell->model;
    if (cell->chkEnable) {
      const int m = chapter.map_id;
      // An unfinished chapter gets the sword, a finished one the flag and the lit map piece.
      // Chapter 7 keeps the sword even when finished, and a finished chapter 8 also changes the
      // flag one place before its own.
      if (!cell->isComplete || chapter.id == 7) {
        showFlag(objSwordMap, m, true);
        buildFlag(objSwordMap, m, Flag::kSwordPicture);
      } else {
        buildFlag(objFlagMap, m, 1);
        showFlag(objFlagMap, m, true);
        if (chapter.id == 8)
          if (Flag* before = place(objFlagMap, m - 1)) before->ChangeFlag(1);
        lightUp(objActiveMap, m);
      }
      // Chapters of type 3 and 4 carry no sword on the map. This has to come after the block
      // above, which may just have shown one.
      if (chapter.type == 3 || chapter.type == 4) {
        showFlag(objSwordMap, m, false);
        buildFlag(objSwordMap, m, Flag::kSwordPicture);
      }
    }
    // Counted after showType, so cells that are inactive for the current tab are left out.
    if (cell->object()->activeSelf()) ++chapSlotCount;
  }
}

void Page_Stage::buildStageList() {
  engine::setActive(objStageDesc, true);
  curSection = MapData::getSection(curSectionId);
  const int count = MapData::getStageCount(curSectionId);
  // The hard tab has its own progress label, which adds the tries made and allowed in the chapter
  // to the cleared count. The two labels are swapped so that only one is visible.
  if (mode2 == 2) {
    engine::setActive(textSelectedChapProgress, false);
    engine::setActive(textSelectedChapProgressInHard, true);
    engine::setText(
        textSelectedChapProgressInHard,
        text("ID_PAGE_STAGE_MSG_STAGE_CLEAR") + " <color=#6fe059>" +
            std::to_string(clearTotal(curSection)) + "/" + std::to_string(count) + "</color> " +
            text("ID_PAGE_STAGE_MSG_SELECTED_CHAP_PROGRESS") + " " +
            MapData::GetDailyClearText(PlayerData::GetTotalStageTryCountInSection(curSectionId),
                                       MapData::GetTotalTryCountInSection(curSectionId)));
  } else {
    engine::setActive(textSelectedChapProgress, true);
    engine::setActive(textSelectedChapProgressInHard, false);
  }
  engine::setEnabled(imgHardNew, false);
  ClearActivePiece();
  ClearSelectPiece();
  ClearFlagPiece();
  ClearSwordPiece();
  engine::setActive(chapScroll, false);
  engine::setActive(stageScroll, true);
  placeList(stageScroll, stageScrollParent);

  auto player = PlayerData::get();
  const int tutorial = player ? player->tutorial : 0;
  MapData::List<SectionModel> chapters;
  int reachedChapter = 0;
  // The normal tab treats chapter 1 as reached even without player data. The hard tab falls back
  // to 0, so no ordinary hard chapter with an id above 0 is marked until last_hard_section is at
  // least 1.
  if (mode2 == 1) {
    chapters = MapData::getNormalSectionModellist();
    reachedChapter = player && player->last_section >= 1 ? player->last_section : 1;
  } else if (mode2 == 2) {
    chapters = MapData::getHardSectionModellist();
    reachedChapter = player && player->last_hard_section >= 1 ? player->last_hard_section : 0;
  }
  for (const auto& chapter : chapters) {
    const bool special = chapter->type == 3 || chapter->type == 4;
    // Type 3 and 4 chapters pass regardless of progress. Others must be reached and, while
    // tutorial is below 1, have an id under 2: with last_section 5 and tutorial 0, only chapter 1
    // passes; with tutorial 1, chapters 1 to 5 do.
    if (!special && !(chapter->id <= reachedChapter && (tutorial >= 1 || chapter->id < 2)))
      continue;
    const int m = chapter->map_id;
    if (clearTotal(MapData::getSection(chapter->id)) >= MapData::getStageCount(chapter->id)) {
      buildFlag(objFlagMap, m, 1);
      showFlag(objFlagMap, m, true);
      lightUp(objActiveMap, m);
    }
    // The chapter in view shows the sword in place of its flag. This must follow the check above,
    // which may have turned that same flag on.
    if (chapter->id == curSectionId) {
      lightUp(objSelectMap, m);
      showFlag(objSwordMap, m, true);
      buildFlag(objSwordMap, m, Flag::kSwordPicture);
      showFlag(objFlagMap, m, false);
    }
  }
  const SectionModel* inView = curSectionModel.get();
  // The same rule as in the chapter list: the sword set in the loop is taken away again when the
  // chapter in view is of type 3 or 4.
  if (inView && (inView->type == 3 || inView->type == 4)) {
    showFlag(objSwordMap, inView->map_id, false);
    buildFlag(objSwordMap, inView->map_id, Flag::kSwordPicture);
  }

  stageSlotCount = 0;
  if (inView) {
    // A type 3 chapter shows the count for its weekday entry instead of cleared stages, in red
    // when it is below 1 and in green otherwise. A count of 0 out of 2 thus reads as a red 0/2.
    if (inView->type == 3) {
      const int n = player ? player->getWeekCount(inView->idx) : 0;
      const int most = player ? player->getWeekMaxCount(inView->idx) : 0;
      engine::setText(textSelectedChapProgress,
                      text("ID_PAGE_STAGE_MSG_STAGE_WEEKCOUNT") +
                          (n < 1 ? " <color=#e43c2b>" : " <color=#6fe059>") + std::to_string(n) +
                          "/" + std::to_string(most) + "</color>");
      engine::setText(textSelectedChapName, inView->GetName());
      engine::setText(textSelectedChapDesc, "");
    } else if (inView->type == 4) {
      engine::setText(textSelectedChapProgress,
                      std::to_string(player ? player->event_count : 0) + "/" +
                          std::to_string(player ? player->event_count_max : 0));
      engine::setText(textSelectedChapName, inView->GetName());
      engine::setText(textSelectedChapDesc, "");
    } else {
      // For ordinary chapters the description goes into the name label and the name into the
      // description label, the reverse of what the labels are called.
      engine::setText(textSelectedChapName, inView->GetDesc());
      engine::setText(textSelectedChapDesc, inView->GetName());
      engine::setText(textSelectedChapProgress,
                      text("ID_PAGE_STAGE_MSG_STAGE_CLEAR") + " <color=#6fe059>" +
                          std::to_string(clearTotal(curSection)) + "/" + std::to_string(count) +
                          "</color>" + puzzleProgress(*inView));
    }
  }

  // Detaches the cells of the former list before new ones are attached. After a chapter with ten
  // stages, one with six reuses cells 1 to 6, and cells 7 to 10 stay out of the list.
  initStageList();
  // Section ids below 10000 take their stages by tab; ids from 10000 on use the special list,
  // which ignores mode2.
  const MapData::List<StageModel> stages = curSectionId < 10000
                                               ? MapData::stageNormalList(curSectionId, mode2)
                                               : MapData::stageSpecialList(curSectionId);
  engine::Object* content = stageContent.get();
  for (const auto& stage : stages) {
    // Cells are stored by position from 1, not by stage, so one cell serves different chapters
    // over time. The count rises even if no cell can be made, so scrollUpdate divides by the
    // number of stages.
    const int k = ++stageSlotCount;
    StageListItem* cell = curStageListItem[k].get();
    // A cell is made only when this position has none yet or its handle no longer resolves. The
    // callback is set once, as it takes the stage idx as an argument and so stays right after a
    // rebuild.
    if (!cell) {
      engine::Object* o = listitemStage ? listitemStage->instantiate(nullptr) : nullptr;
      cell = o ? o->getComponent<StageListItem>() : nullptr;
      if (!cell) {
        if (o) engine::destroy(o);
        continue;
      }
      curStageListItem[k] = cell;
      cell->setCallback([this](int idx) { onClickStage(idx); });
    }
    cell->Clear();
    cell->Build(stage, mode2);
    cell->object()->setParent(content, false);
  }
}

void Page_Stage::scrollUpdate() {
  // Works out how far down the list stands, with 1 at the top and 0 at the bottom.
  float position = 1;
  engine::ScrollRect* scroll = nullptr;
  if (mode == 1) {
    scroll = scrollRectSection.get();
  } else {
    scroll = scrollRectStage.get();
    // The cells were attached just before, so the layout is brought up to date first; otherwise
    // the scroll position would apply to the old content height.
    if (engine::Object* content = stageContent.get()) engine::LayoutPass::forceRebuild(*content);
    auto player = PlayerData::get();
    // Without stage cells the list stands at its top.
    if (stageSlotCount > 0) {
      const float slots = static_cast<float>(stageSlotCount);
      // A chosen stage sets the position; without one, the player's last stage does, provided this
      // chapter is the last one reached on the tab. Stage 3 of 10 gives 1 - 3/10 = 0.7, and stage
      // 10 gives 0, the bottom.
      if (curStageIdx != 0) {
        position = 1 - static_cast<float>(curStageIdx) / slots;
      } else if (player && mode2 == 1 && player->last_section == curSectionId) {
        position = 1 - static_cast<float>(player->last_stage) / slots;
      } else if (player && mode2 == 2 && player->last_hard_section == curSectionId) {
        position = 1 - static_cast<float>(player->last_hard_stage) / slots;
      }
      // A position just below the top snaps to the top, but only when no stage was chosen; a
      // restored stage keeps its exact place.
      if (curStageIdx == 0 && position > kScrollTopAbove) position = 1;
    }
  }
  scrollPosition = position;
  if (scroll) scroll->setVerticalNormalizedPosition(position);
}

// Lights the marker of the current deck in three rows that mirror each other. Decks count from 1,
// so without a player the value 0 matches no marker and all are off.
void Page_Stage::SetDeckNum() {
  auto player = PlayerData::get();
  const int deck = player ? player->deck : 0;
  for (const auto* row : { &objcurDeck, &objcurDeckStage, &objCurDeckInDeployArea })
    for (std::size_t i = 0; i < row->size(); ++i)
      engine::setActive((*row)[i], static_cast<int>(i) + 1 == deck);
}

void Page_Stage::ClearActivePiece() {
  for (const auto& p : objActiveMap) engine::setEnabled(p, false);
}

void Page_Stage::ClearSelectPiece() {
  for (const auto& p : objSelectMap) engine::setEnabled(p, false);
}

void Page_Stage::ClearFlagPiece() {
  for (const auto& f : objFlagMap) engine::setActive(f, false);
}

void Page_Stage::ClearSwordPiece() {
  for (const auto& f : objSwordMap) engine::setActive(f, false);
}

void Page_Stage::initStageList() {
  for (auto& [k, cell] : curStageListItem)
    if (StageListItem* c = cell.get()) {
      c->object()->setParent(nullptr, false);
      c->Clear();
    }
}

void Page_Stage::initChapList() {
  for (auto& [id, cell] : curChapListItem)
    if (ChapListItem* c = cell.get()) {
      c->object()->setParent(nullptr, false);
      c->Clear();
    }
}

// Destroys the cell objects before the map is emptied, since the map holds the only way to reach
// them here. PreBuildChap fills it again on the next showing.
void Page_Stage::DeleteBuildChap() {
  for (auto& [id, cell] : curChapListItem)
    if (ChapListItem* c = cell.get()) engine::destroy(c->object());
  curChapListItem.clear();
}

// Loads the reward images for the player's latest normal and hard chapters ahead of use. Without
// player data it does nothing.
void Page_Stage::LoadPrevData() {
  auto player = PlayerData::get();
  if (!player) return;
  for (const auto& reward :
       MapData::getSectionRewardList(player->last_section, player->last_hard_section))
    if (reward) reward->preLoadImage();
}

// --- Opening, sliding, tabs ---

void Page_Stage::onClickChap(int id) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The new chapter and mode are stored at once, but the screen still shows the old list until the
  // slide ends and onCompleteMove calls Build.
  curSectionId = id;
  curSectionModel = MapData::getSectionModel(id);
  mode = 2;
  startRoutine(onStartChap());
}

engine::Routine Page_Stage::onStartChap() {
  slideOut(chapScroll, chapScrollParent);
  co_await engine::wait::nextFrame();
}

// Moves a list out to the side and continues in onCompleteMove. If either object is missing there
// is nothing to animate, so it continues at once; otherwise the page would never be rebuilt for
// the new state.
void Page_Stage::slideOut(const engine::ObjectHandle& list, const engine::ObjectHandle& parent) {
  engine::Object* o = list.get();
  engine::Object* rest = parent.get();
  if (!o || !rest) {
    onCompleteMove();
    return;
  }
  const engine::Vec3 home = rest->localPosition();
  engine::TweenOptions move;
  move.duration = kSlideSeconds;
  move.ease = engine::Ease::InOutExpo;
  move.space = engine::Space::Local;
  // The tween may outlive the page, so its callback holds a handle and does nothing once the page
  // is gone.
  engine::Handle<Page_Stage> self(this);
  move.onComplete = [self] {
    if (Page_Stage* page = self.get()) page->onCompleteMove();
  };
  engine::Tween::moveTo(o, { home.x + kSlide, home.y, home.z }, move);
}

// Second half of each slide: secAni makes placeList bring the next list in from the same side the
// old one left by.
void Page_Stage::onCompleteMove() {
  secAni = true;
  Build();
}

// The idx comes from the stage cell and is valid only together with curSectionId. The detail opens
// over the present page without Build, so the map marks already there stay.
void Page_Stage::onClickStage(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  curStageIdx = idx;
  curStageModel = MapData::getStageModel(1, curSectionId, idx);
  BuildOpenStageDetail();
}

void Page_Stage::startAniBack() {
  slideOut(stageScroll, stageScrollParent);
}

// Both refusals come before any state is changed, so a refused tab leaves the page as it was:
// first for a player still in the tutorial, then for the hard tab when there are no hard chapters.
void Page_Stage::changeMode(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || player->tutorial <= 0) {
    GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
    return;
  }
  if (tab == 2 && MapData::getHardSectionOnlylist().empty()) {
    GameView::loadNotice(text("ID_PAGE_STAGE_MSG_NO_HARD_SECTION_NOTICE"));
    return;
  }
  mode2 = tab;
  // From a stage list, the tab change also returns to the chapter list, as the open chapter
  // belongs to the old tab. In both cases mode2 is already new when the slide ends and Build runs.
  if (mode == 2) {
    mode = 1;
    curSectionId = 0;
    curSectionModel.reset();
    startAniBack();
  } else if (mode == 1) {
    slideOut(chapScroll, chapScrollParent);
  }
}

// --- Going back and other buttons ---

void Page_Stage::close() {
  // Steps back one level at a time: from the detail window to the stage list without a slide, from
  // the stage list to the chapter list with one, and from the chapter list to the main page.
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (isPopupOpen) {
    engine::setActive(stageWindow, false);
    secAni = false;
    curStageModel.reset();
    // Clearing the stage also affects scrolling: scrollUpdate then falls back to the player's last
    // stage or the top, not to the stage just closed.
    curStageIdx = 0;
    Build();
    return;
  }
  curStageIdx = 0;
  curStageModel.reset();
  if (mode == 1) {
    GameView::loadPage("main", true);
    return;
  }
  mode = 1;
  curSectionId = 0;
  curSectionModel.reset();
  startAniBack();
}

// While an attack is being prepared the escape key does nothing, so the page and the chosen stage
// are not changed before loadedClickAttack reads them.
void Page_Stage::onClickEscape() {
  if (!locked) close();
}

// Redraws the current mode without changing it, so from the detail window it leads to the stage
// list and never leaves the page.
void Page_Stage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  secAni = false;
  curStageModel.reset();
  curStageIdx = 0;
  Build();
}

// Drops the chapter as well as the stage, unlike onClickBack, because it leaves the page
// altogether.
void Page_Stage::onClickHome() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  curStageIdx = 0;
  curStageModel.reset();
  curSectionId = 0;
  curSectionModel.reset();
  GameView::loadPage("main", true);
}

void Page_Stage::onClickCard() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || player->tutorial <= 0) {
    GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
    return;
  }
  // The position must be stored before the page changes, so that coming back from the deck page
  // reopens the same list or detail window.
  setPrevSet();
  GameView::loadPage("card_troop", true);
}

void Page_Stage::onClickEventStage() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || player->tutorial <= 0) {
    GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
    return;
  }
  GameView::loadPage("event_stage", true);
}

void Page_Stage::onClickDeckNum(int deck) {
  auto player = PlayerData::get();
  if (!player) return;
  if (player->tutorial <= 0) {
    GameView::loadNotice(text("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  // Choosing the deck already in use sends nothing. The markers are not touched here; SetDeckNum
  // runs as a listener on card data updates.
  if (deck != player->deck) CardLogic::doChangeDeck(deck);
}

void Page_Stage::ClickRewardInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                Value::getValueString("ValueStageRewardInfo"), nullptr);
}

void Page_Stage::ClickInstantInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                Value::getValueString("ValueStageInstantInfo"), nullptr);
}

void Page_Stage::gotoSurvey() {
  // The server's link is opened only as a web address; anything else falls
  // back to the built-in form of the settings.
  std::string url = Value::getValueString("ValueLinkSurbey");
  // rfind with position 0 tests only the start of the string. The match is case-sensitive, so an
  // address beginning with HTTPS in capitals also falls back to the setting.
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web) {
    if (!url.empty()) Log::w("stage page: survey link is not a web address; using the setting");
    url = Setting::surveyUrl;
  }
  if (url.empty()) {
    Log::w("stage page: no survey address");
    return;
  }
  engine::Platform::instance().browser().openUrl(url);
}

// --- Keys ---

void Page_Stage::update() {
  // Lets either Enter key act as the attack button, but only when a click could reach it: no
  // popup, item effect or loading cover is in the way, and the window and button are active and
  // usable.
  const engine::Input& input = engine::Input::current();
  if (!input.keyWentDown(engine::Key::Return) && !input.keyWentDown(engine::Key::KeypadEnter))
    return;
  if (GameView::getPopupCount() != 0 || GameView::IS_ITEM_EFFECT_OPEN || !Game::keyPush) return;
  if (LoadingPage* cover = GameView::loadingPageObj.get();
      cover && cover->object()->activeInHierarchy())
    return;
  engine::Object* window = stageWindow.get();
  engine::Button* attack = btnStageAttack.get();
  if (!window || !window->activeInHierarchy() || !attack ||
      !attack->object()->activeInHierarchy() || !attack->interactable())
    return;
  // Goes through the same handler as a click, so the deck, energy and lock checks hold for the
  // keyboard too.
  onClickAttack();
}

// --- Battle start ---

bool Page_Stage::deckRefused() const {
  // Returns true when the battle must not start, having already shown the notice, so callers
  // simply return. Players in the tutorial are let through without the deck check, as is the case
  // with no player data, which the callers test themselves.
  auto player = PlayerData::get();
  if (!player || player->tutorial < 1 || CardData::isAbleStory(4)) return false;
  GameView::loadNotice(text("ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR"));
  return true;
}

void Page_Stage::onClickAttack() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || !curStageModel) return;
  if (deckRefused()) return;
  // Checked before the lock is taken, so this exit leaves the page usable. With 5 ap and a stage
  // that needs 6, the popup offers to go to the payment page; exactly 6 is enough.
  if (player->ap < curStageModel->use_ap) {
    engine::Handle<Page_Stage> self(this);
    GameView::loadPopupSimple(
        "Decision",
        GameView::Args { text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                         text("ID_COMMON_NOTICE_MSG_ENOUGH_AP_GOTO_PAY"), GameView::Action([self] {
                           if (Page_Stage* page = self.get()) page->gotoPay();
                         }),
                         std::any() });
    return;
  }
  // The lock stops a second press from sending another quest request while the first is still
  // under way.
  if (locked) return;
  locked = true;
  engine::Handle<Page_Stage> self(this);
  // A refused refresh releases the lock, so that attack and the back key
  // work again.
  QuestLogic2::doGetQuest2List(
      [self] {
        if (Page_Stage* page = self.get()) page->loadedClickAttack();
      },
      [] { locked = false; });
}

void Page_Stage::loadedClickAttack() {
  const StageModel* stage = curStageModel.get();
  auto player = PlayerData::get();
  // Runs after the quest reply, by which time the stage or player may be gone. This exit has to
  // open the lock itself, as no battle follows that would bring the page back through onEnable.
  if (!stage || !player) {
    locked = false;
    return;
  }
  // The dialogue and battle modules read these shared fields, so all of them are filled before
  // defenceStart. The lock stays closed on this path until the page is shown again.
  InterDialogue::playerName = player->name;
  InterDialogue::textName = stage->story;
  InterDialogue::textName2 = stage->story2;
  InterDefence::onDefence = true;
  setPrevSet();
  InterDefence::sectionId = curSectionId;
  InterDefence::sectionIdx = curSectionModel ? curSectionModel->idx : 0;
  InterDefence::stageType = stage->type;
  InterDefence::defenceType = stage->defence_type;
  InterDefence::stageIdx = curStageIdx;
  DefenceLogic::isRetry = false;
  DefenceLogic::defenceStart(1, 0, 1);
}

// Records where the player is, from the deepest level outward: 3 for an open detail window, 2 for
// a stage list, 1 for the chapter list. BuildViewMode reads these same numbers, so both must
// change together.
void Page_Stage::setPrevSet() {
  if (isPopupOpen) {
    MapData::viewMode = 3;
    MapData::viewSection = curSectionId;
    MapData::viewStage = curStageIdx;
  } else if (curSectionId != 0) {
    MapData::viewMode = 2;
    MapData::viewSection = curSectionId;
    MapData::viewStage = 0;
  } else {
    MapData::viewMode = 1;
    MapData::viewSection = 0;
    MapData::viewStage = 0;
  }
  MapData::stageMode = mode2;
  MapData::prev_page_key = "stage";
}

void Page_Stage::gotoPay() {
  if (const auto& open = StageScreenHooks::get().openPay) open(4);
}

// --- Instant clear ---

void Page_Stage::InitializeInstantCountAdder() {
  // Gives the counter the number of tickets held, or 0 without a player. The labels are then set
  // directly as well, so they are right even if Build does not fire the callback.
  auto player = PlayerData::get();
  if (CountAdder* counter = instantCountAdder.get())
    counter->Build(1, 0, player ? player->instant_ticket : 0, [this] { setInstantTicketText(); });
  setInstantTicketText();
}

void Page_Stage::setInstantTicketText() {
  const CountAdder* counter = instantCountAdder.get();
  if (!counter) return;
  engine::setText(textBtnPlayerInstant, Number::commaInt(counter->GetCurCount()) + "/" +
                                            Number::commaInt(counter->GetMaxCount()));
  engine::setText(textCurUseInstantTicket, Number::commaInt(counter->GetCurCount()));
}

// Asks before spending anything and names the total cost: five runs of a stage with use_ap 6 show
// 30. The answer may come after the page has gone, so both buttons go through a handle, and yes
// picks which instant method runs.
void Page_Stage::askInstant(int runs, int tickets, void (Page_Stage::*yes)()) {
  const StageModel* stage = curStageModel.get();
  if (!stage) return;
  engine::Handle<Page_Stage> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                       L::get("ID_PAGE_STAGE_MSG_ALERT_ISNTANT_RUN_ALERT_NOTICE",
                              { std::to_string(runs * stage->use_ap), std::to_string(tickets) })
                           .value_or(std::string()),
                       GameView::Action([self, yes] {
                         if (Page_Stage* page = self.get()) (page->*yes)();
                       }),
                       GameView::Action([self] {
                         if (Page_Stage* page = self.get()) page->noAct();
                       }) });
}

namespace {

void notEnoughTickets() {
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                                text("ID_PAGE_STAGE_MSG_NOT_ENOUGH_INSTANT_TICKET_MSG"), nullptr);
}

}  // namespace

void Page_Stage::onClickAttackByInstant() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || !curStageModel || deckRefused()) return;
  // The price in tickets is set per stage, so it is compared with what the player holds before the
  // question is asked.
  const int use = curStageModel->use_instant;
  if (player->instant_ticket < use) {
    notEnoughTickets();
    return;
  }
  askInstant(1, use, &Page_Stage::doInstant1);
}

void Page_Stage::onClickAttackByInstant5() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || !curStageModel || deckRefused()) return;
  const int use = curStageModel->use_instant;
  // The five runs must be affordable together. With use_instant 2 that takes 10 tickets; a player
  // with 9 is refused, not offered four runs.
  if (player->instant_ticket < 5 * use) {
    notEnoughTickets();
    return;
  }
  askInstant(5, 5 * use, &Page_Stage::doInstant5);
}

void Page_Stage::onClickInstantPopup() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!PlayerData::get() || !curStageModel || deckRefused()) return;
  const CountAdder* counter = instantCountAdder.get();
  // A missing counter counts as 0 and ends in the same notice as having no tickets selected.
  const int count = counter ? counter->GetCurCount() : 0;
  if (count < 1) {
    notEnoughTickets();
    return;
  }
  PlayerData::tryInstantCount = count;
  askInstant(count, count, &Page_Stage::doInstant);
}

// Reads the counter again on confirmation, and tests the stage again, because the popup stood open
// in between.
void Page_Stage::doInstant() {
  const CountAdder* counter = instantCountAdder.get();
  if (!curStageModel || !counter) return;
  DefenceLogic::doInstant(curSectionId, curStageModel->type, curStageIdx, counter->GetCurCount());
}

void Page_Stage::doInstant1() {
  if (!curStageModel) return;
  DefenceLogic::doInstant(curSectionId, curStageModel->type, curStageIdx, 1);
}

void Page_Stage::doInstant5() {
  if (!curStageModel) return;
  DefenceLogic::doInstant(curSectionId, curStageModel->type, curStageIdx, 5);
}

void Page_Stage::noAct() {
  Log::d("noaaa");
}

// Called once an instant clear is done. Tickets and puzzle pieces may have changed, so the counter
// gets its new limit and the puzzle slot is checked again.
void Page_Stage::callbackInstant() {
  InitializeInstantCountAdder();
  setPuzzleSlot();
}

void Page_Stage::onClickAutoRepeat() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Saves the tab before the popup opens, as only the stage model is handed over and not mode2.
  MapData::stageMode = mode2;
  GameView::loadPopup("autorepeat", GameView::Args { 1, curStageModel });
}

void Page_Stage::instantPlus() {
  if (CountAdder* c = instantCountAdder.get()) c->onPressPlus();
}

void Page_Stage::instantMinus() {
  if (CountAdder* c = instantCountAdder.get()) c->onPressMinus();
}

void Page_Stage::instantRelease() {
  if (CountAdder* c = instantCountAdder.get()) c->onRelease();
}

// --- The stage detail window ---

ItemSlot* Page_Stage::clearSlot() const {
  // The clear slot is wired as a plain object, so its component is looked up on each call and may
  // be null.
  engine::Object* o = itemSlotClear.get();
  return o ? o->getComponent<ItemSlot>() : nullptr;
}

// Uses the chapter named by the stage itself, not the one in view. Stage idx counts from 1 and the
// record from 0, so stage 3 reads entry 2; a missing record means not cleared.
bool Page_Stage::stageCleared() const {
  if (!curStageModel) return false;
  auto record = MapData::getSection(curStageModel->section_id);
  return record && record->getSatgeInfo(curStageModel->idx - 1) >= 1;
}

void Page_Stage::ClearCharSlots() {
  for (const auto& slot : spineSlots) engine::setActive(slot, false);
}

void Page_Stage::setPuzzleSlot() {
  ItemSlot* slot = itemSlotPuzzle.get();
  if (!slot) return;
  if (!curStageModel || curStageModel->puzzle.empty()) {
    slot->Clear();
    return;
  }
  // The puzzle text is read as a reward, with id naming the puzzle and amount the piece number,
  // not a quantity. Piece 3 is therefore looked up at index 2.
  const RewardItem piece { std::string_view(curStageModel->puzzle) };
  slot->onBuild(piece, false);
  // A puzzle the card store does not know shows the piece not taken.
  if (auto puzzle = CollectionData::getPuzzle(piece.id))
    if (auto held = CollectionData::getPlayerPuzzle(puzzle->id);
        held && held->getPuzzleInfo(piece.amount - 1) > 0)
      slot->onComplete();
}

// Fills the detail window from curStageModel, which the caller must have set. It runs on top of an
// existing list, and isPopupOpen, set further down, tells close and setPrevSet that the window is
// open.
void Page_Stage::BuildOpenStageDetail() {
  const StageModel* stage = curStageModel.get();
  if (!stage) return;
  InitializeInstantCountAdder();
  ClearCharSlots();
  engine::setActive(chapScroll, false);
  engine::setActive(stageScroll, false);
  engine::setEnabled(imgHardNew, false);
  engine::setActive(stageWindow, true);

  // One enemy stands in the middle (third) slot. Enemies beyond the
  // scene's slots are not shown.
  const auto& enemies = stage->monsterList;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // With three enemies, slots 0, 1 and 2 are filled; a lone enemy goes to index 2. The three
    // rows are checked separately, since they need not have the same length.
    const std::size_t at = enemies.size() == 1 ? 2 : i;
    if (at >= spineSlots.size()) continue;
    engine::setActive(spineSlots[at], true);
    const MonsterInfo& enemy = enemies[i];
    if (at < spineChars.size())
      if (engine::SkeletonGraphic* view = spineChars[at].get()) {
        // The views are reused from stage to stage. Hiding and emptying them first keeps the
        // former enemy out of sight, also when the new one has no card and nothing is requested
        // for it.
        view->object()->setActive(false);
        const CardModel* card = enemy.model.get();
        const float scale = card && card->getArmyTypeStr() == "car" ? 0.25f : 0.2f;
        view->object()->setLocalScale({ scale, scale, scale });
        view->clearSkeletonData();
        view->setMaterial(nullptr);
        view->setStartingAnimation("idle");
        if (card)
          TextureLoader::requestDSpineObject("ArmyBase", card->image, ImageLoader::procArmySpineUI,
                                             LoadTarget(view));
      }
    if (at < textCharLevels.size())
      engine::setText(textCharLevels[at], "LV" + std::to_string(enemy.level));
  }

  if (!stage->img_map.empty()) {
    // The counter is raised by hand before this kind of image request, here and for the reward
    // icon below; a new request of the same kind should keep to that pattern.
    TextureLoader::reqCount += 1;
    TextureLoader::request("Stage", stage->img_map, ImageLoader::procImgMain,
                           LoadTarget(imgSmallBg.get()), "jpg");
  }
  if (curSectionModel) {
    showFlag(objSwordMap, curSectionModel->map_id, true);
    buildFlag(objSwordMap, curSectionModel->map_id, 0);
  }

  // Instant clear and auto repeat are open only for a stage already cleared. Otherwise the cover
  // is shown and the repeat button is disabled and dimmed.
  const bool cleared = stageCleared();
  engine::setActive(objStageInstantCover, !cleared);
  const float dim = cleared ? 1.0f : 0.4f;
  if (engine::Object* repeat = objStageAutoRepeat.get()) {
    if (engine::Button* b = repeat->getComponentInChildren<engine::Button>(true))
      b->setInteractable(cleared);
    // The label keeps its tint when dimmed because its green and blue are scaled by the same
    // factor: at 0.4, green becomes 0.4 * 239 / 255, about 0.375.
    setColourUnder(repeat, { dim, dim, dim, 1 },
                   { dim, dim * 239.0f / 255.0f, dim * 221.0f / 255.0f, 1 });
  }
  setInstantTicketText();
  if (MapData::getSection(stage->section_id)) {
    const bool tutorialCover = stage->section_id == 1 && cleared;
    engine::setEnabled(img_cover_tuto, tutorialCover);
    if (engine::Button* b = btn_use_instant.get()) b->setInteractable(!tutorialCover);
  }
  engine::setText(textStageAp, std::to_string(stage->use_ap));
  const int chapterType = curSectionModel ? curSectionModel->type : 0;
  // Chapters of type 3 and 4 show the bare stage name. Others are prefixed with the chapter's idx,
  // not its id, so stage 5 of the chapter with idx 3 begins with 3-5.
  if (chapterType == 3 || chapterType == 4)
    engine::setText(stageTitle, stage->GetName());
  else
    engine::setText(stageTitle, std::to_string(curSectionModel ? curSectionModel->idx : 0) + "-" +
                                    std::to_string(stage->idx) + " " + stage->GetName());
  setStageBaseReward();
  isPopupOpen = true;

  ItemSlot* first = clearSlot();
  // The stage's own first_reward text wins; the first display reward is used only when that text
  // is empty. With neither, the slot is built empty.
  std::optional<RewardItem> reward;
  if (!stage->first_reward.empty())
    reward = RewardItem(std::string_view(stage->first_reward));
  else if (auto shown = stage->getFirstDisplayReward())
    reward = *shown;
  if (!reward) {
    if (first) first->onBuild(std::nullopt, false);
  } else {
    if (first) first->onBuild(*reward, false);
    std::string label = reward->getName();
    std::optional<RewardPicture> icon;
    const std::string type = reward->type.value_or("");
    // These types get a picture beside the label, and only then is the amount added, as in x100.
    // EquipMaterial takes its picture name from a hook, and without that hook or name the label
    // stays plain.
    if (type == "LevelupPiece" || type == "PackageItem" || type == "Cash" || type == "Silver" ||
        type == "TowerMedal" || type == "Talent")
      icon = RewardTable::pictureOf(*reward);
    if (type == "EquipMaterial")
      if (const auto& image = StageScreenHooks::get().equipMaterialImage)
        if (auto name = image(reward->id)) icon = RewardPicture { "COMMON", *name, "png" };
    if (icon) {
      TextureLoader::reqCount += 1;
      TextureLoader::request(icon->folder, icon->name, ImageLoader::procImgMain,
                             LoadTarget(stageWeekItem.get()), icon->ext);
      label += "x" + std::to_string(reward->amount);
    }
    engine::setText(textStageWeekItem, label);
    // The slot shows the reward as taken once the stage is cleared. This must follow onBuild,
    // which fills the slot.
    if (cleared && first) first->onComplete();
  }

  setPuzzleSlot();
  setRewardItemsInScroll();

  if (auto quest = tutorialMainQuest(); quest && stageGuideQuest(*quest)) {
    const int s = stage->idx;
    const int q = quest->idx;
    // The attack arrow appears only for fixed pairs of stage and quest: stage 1 with quest 1,
    // stage 2 with quest 4, stage 3 with quest 6. The close arrow is turned off so that the two
    // never point at once.
    if ((s == 1 && q == 1) || (s == 2 && q == 4) || (s == 3 && q == 6)) {
      engine::setActive(arrowClose, false);
      engine::setActive(arrowAtk, true);
    }
    if (engine::Object* arrow = arrowAtk.get(); arrow && arrow->activeSelf())
      engine::setActive(atkGuide, q < 2);
  }

  // Type 3 chapters swap in their own detail panel and start button, which carries the remaining
  // and maximum entries.
  const bool week = chapterType == 3;
  engine::setActive(objStageDetailNormal, !week);
  engine::setActive(objStageButtonNormal, !week);
  engine::setActive(objStageDetailWeek, week);
  engine::setActive(objStageButtonWeek, week);
  if (week) {
    auto player = PlayerData::get();
    const int chapterIdx = curSectionModel ? curSectionModel->idx : 0;
    const int n = player ? player->getWeekCount(chapterIdx) : 0;
    const int m = player ? player->getWeekMaxCount(chapterIdx) : 0;
    engine::setText(textStageButtonWeek, text("ID_PAGE_STAGE_MSG_DETAIL_BATTLESTART") + " " +
                                             std::to_string(n) + "/" + std::to_string(m));
    if (engine::Object* button = objStageButtonWeek.get()) {
      // With no entries left, the button is greyed and disabled. Both are set on each opening, so
      // a button greyed for one day's chapter recovers for the next.
      if (engine::Image* picture = button->getComponent<engine::Image>())
        picture->setMaterial(n < 1 ? ImageLoader::grayMaterial : nullptr);
      if (engine::Button* b = button->getComponent<engine::Button>()) b->setInteractable(n >= 1);
    }
  }
  setTryCount();
  SetDeckNum();
}

void Page_Stage::setStageBaseReward() {
  engine::setActive(iconX2Silver, false);
  engine::setActive(iconX2Exp, false);
  engine::setActive(iconX2Point, false);
  const StageModel* stage = curStageModel.get();
  if (!stage) return;
  // Experience starts at a factor of 1 and bonuses are added, not multiplied: a buff of 0.5 and a
  // stage bonus of 0.5 give 2, so 120 becomes 240. Buffs count towards experience only; silver and
  // points take just their stage bonus.
  float e = 1;
  for (const auto& buf : PlayerData::getBufList<Buf>()) {
    // An end time below 1 is treated as having no end. A buff with a real end time is skipped once
    // less than 1 of its remaining time is left.
    if (!buf || (buf->end_at >= 1 && ClientTime::getRemainTime(buf->end_at) < 1)) continue;
    if (auto row = PlayerData::getBufModel<BufModel>(buf->buf_id); row && row->type == 2)
      e += row->value;
  }
  const auto [exp, expDoubled] = StageBonus::of(StageScreenHooks::Bonus::Exp);
  const auto [silver, silverDoubled] = StageBonus::of(StageScreenHooks::Bonus::Silver);
  const auto [point, pointDoubled] = StageBonus::of(StageScreenHooks::Bonus::Point);
  e += exp;
  engine::setActive(iconX2Exp, expDoubled);
  engine::setActive(iconX2Silver, silverDoubled);
  engine::setActive(iconX2Point, pointDoubled);
  const float s = 1 + silver;
  const float p = 1 + point;
  // The fraction is cut off, not rounded: 25 * 1.5 = 37.5 shows as 37. A factor that is infinite
  // or not a number shows 0, since converting such a value to int is undefined.
  auto product = [](int base, float factor) {
    const float v = static_cast<float>(base) * factor;
    return Number::commaInt(std::isfinite(v) ? static_cast<int>(v) : 0);
  };
  engine::setText(textBaseRewardSilver, product(stage->earn_silver, s));
  engine::setText(textBaseRewardExp, product(stage->earn_exp, e));
  engine::setText(textBaseRewardPP, product(stage->point, p));
}

void Page_Stage::setRewardItemsInScroll() {
  const StageModel* stage = curStageModel.get();
  if (!stage) return;
  // The puzzle piece, if the stage has one, goes in front of the other rewards. As a listener on
  // player data, this also rebuilds the list on each update while a stage is chosen.
  std::vector<std::shared_ptr<RewardItem>> list;
  if (!stage->puzzle.empty())
    list.push_back(std::make_shared<RewardItem>(std::string_view(stage->puzzle)));
  for (const auto& r : stage->GetAllRewards()) list.push_back(r);
  if (RewardScroll* scroll = rewardScroll.get()) scroll->Build(list);
}

void Page_Stage::setTryCount() {
  const StageModel* stage = curStageModel.get();
  if (!stage) return;
  // Only stages with a daily limit show the try counter. The other branch has to hide it, because
  // the same object serves whichever stage is opened next.
  if (stage->getCoolTimeType() == CoolTimeType::Daily) {
    engine::setActive(tryCount, true);
    engine::setText(txtTryCount, MapData::GetDailyClearText(
                                     PlayerData::GetStageTryCount(curSectionId, stage->idx),
                                     MapData::GetTryCountInStage(curSectionId, stage->idx)));
  } else {
    engine::setActive(tryCount, false);
  }
}
