/*
 * Runs the collection page: totals, gauge, tab marks and the two lists. onEnable prepares the
 * lists and templates, subscribes to player and loading callbacks, and calls Build, which
 * refreshes the money panels and passes on to procTab. procTab draws whatever curTab names, and a
 * tab click enters there directly. List rows are kept in maps by position and reused: each pass
 * detaches them all, fills and reattaches those it needs, and scrollUpdate sizes the content from
 * their count. onDisable takes the subscriptions back.
 */
#include "cards/Page_Collection.h"

#include <algorithm>
#include <string>

#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/CollectionScreenHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// These are object paths in the scene, used both for the registration check and for the lookup in
// bindLists, so they must match the scene's names exactly.
constexpr const char* kPuzzleContent = "스크롤-퍼즐/마스크-퍼즐/퍼즐내용";
constexpr const char* kCardContent = "스크롤-카드/마스크-카드/카드내용";

// Gives null, with a log entry, when nothing is loaded or the asset is not a template. rowAt then
// makes no new rows and the page carries on.
std::shared_ptr<const engine::Template> rowTemplate(const char* path) {
  auto t = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
  if (!t) Log::e(std::string("collection page: no row template at ") + path);
  return t;
}

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

void setShown(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

// The row kept under n, or a new copy of the template kept under n.
template <class Row>
Row* rowAt(std::map<int, engine::Handle<Row>>& rows, int n,
           const std::shared_ptr<const engine::Template>& tpl, engine::Object* content) {
  // Indexing adds an empty handle for a new n. get() is null both for that and for a row that has
  // been destroyed, so either way a new copy is made.
  if (Row* row = rows[n].get()) return row;
  engine::Object* o = tpl ? tpl->instantiate(content) : nullptr;
  Row* row = o ? o->getComponent<Row>() : nullptr;
  if (!row) {
    // A copy lacking the row component is of no use and would otherwise stay behind in the list's
    // content.
    if (o) engine::destroy(o);
    return nullptr;
  }
  rows[n] = row;
  return row;
}

}  // namespace

void Page_Collection::registerType() {
  engine::ComponentRegistry::add<Page_Collection>("Page_Collection")
      .field("btnClickTab", &Page_Collection::btnClickTab)
      .field("btnSelectTab", &Page_Collection::btnSelectTab)
      .field("imgCardAlarmIcon", &Page_Collection::imgCardAlarmIcon)
      .field("objSilverPanel", &Page_Collection::objSilverPanel)
      .field("cashPanel", &Page_Collection::cashPanel)
      .field("curStatus", &Page_Collection::curStatus)
      .field("curStatusPercent", &Page_Collection::curStatusPercent)
      .field("objScrollPuzzle", &Page_Collection::objScrollPuzzle)
      .field("objScrollCardCollection", &Page_Collection::objScrollCardCollection)
      .field("gauge", &Page_Collection::gauge)
      .expect(kPuzzleContent)
      .expect(kCardContent);
  engine::UiActions::add<Page_Collection>("onClickTab", &Page_Collection::onClickTab);
  engine::UiActions::add<Page_Collection>("onClickBack", &Page_Collection::onClickBack);
}

// Runs once, on the first showing. It records where the two contents stand before any scrolling,
// so that later showings can start from the same place.
void Page_Collection::bindLists() {
  puzzleScrollContent = object()->tryFind(kPuzzleContent);
  cardCollectionScrollContent = object()->tryFind(kCardContent);
  scrollRectPuzzle = puzzleScrollContent;
  scrollRectCardCollection = cardCollectionScrollContent;
  if (engine::Object* p = puzzleScrollContent.get()) posPuzzle = p->localPosition();
  if (engine::Object* c = cardCollectionScrollContent.get()) posCardCollection = c->localPosition();
  silverPanel = objSilverPanel;
  isFirst = false;
}

void Page_Collection::onEnable() {
  if (isFirst) bindLists();
  // The row templates are loaded at every showing.
  puzzleListitem = rowTemplate(kPuzzleRow);
  cardCollectionListitem = rowTemplate(kCardRow);
  if (!btnClickTab.empty()) setShown(btnClickTab[0], !Game::webMBGA);
  // Arms the completed-puzzle popup for this showing; onLoadCompleteAfter disarms it.
  isEffect = true;
  CardData::chkCollectionCard();
  // Keeps a repeated onEnable from adding the callbacks twice, which would make every player
  // change redraw the page twice.
  if (!m_subscribed) {
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &Page_Collection::Build));
    GameView::loadingCallBack.add(
        engine::Delegate<void()>::bind(this, &Page_Collection::onLoadCompleteAfter));
    m_subscribed = true;
  }
  // Must come before Build, which draws the tab held in curTab.
  curTab = 3;
  Build();
  // The page may have been left scrolled, so both lists return to the positions saved in
  // bindLists.
  if (engine::Object* p = puzzleScrollContent.get()) p->setLocalPosition(posPuzzle);
  if (engine::Object* c = cardCollectionScrollContent.get()) c->setLocalPosition(posCardCollection);
}

// remove is given delegates bound to the same object and methods as in onEnable; the two lists of
// callbacks must be kept in step.
void Page_Collection::onDisable() {
  if (!m_subscribed) return;
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &Page_Collection::Build));
  GameView::loadingCallBack.remove(
      engine::Delegate<void()>::bind(this, &Page_Collection::onLoadCompleteAfter));
  m_subscribed = false;
}

// Called by onEnable and again on each player change while subscribed. Without player data the
// money panels keep their last values, but the tab is still redrawn.
void Page_Collection::Build() {
  GameView::removeLoading();
  if (auto player = PlayerData::get()) {
    const CollectionScreenHooks& h = CollectionScreenHooks::get();
    // The panels are drawn through hooks that may be unset; an unset hook or a missing panel is
    // skipped.
    if (h.silverPanelBuild && silverPanel) h.silverPanelBuild(silverPanel.get(), player->silver);
    if (h.cashPanelBuild && cashPanel) h.cashPanelBuild(cashPanel.get(), player->cash);
  }
  procTab();
}

void Page_Collection::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (tab == 1 || tab == 3 || tab == 6) {
    curTab = tab;
    // Matched by the loadComplete at the end of procTab.
    TextureLoader::startLoading(0);
    procTab();
    return;
  }
  // curTab is left alone, so the page behind the popup still shows the tab it had.
  GameView::loadBasePopupDev();
}

void Page_Collection::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

void Page_Collection::onLoadCompleteAfter() {
  if (!isEffect) return;
  // Cleared before anything else, so later loads in the same showing, such as those of a tab
  // click, do not bring the popup up again.
  isEffect = false;
  // Opened from inside the cover's close, the popup would wait for the
  // next cover; a frame later it opens on its own.
  if (object()->activeInHierarchy()) startRoutine(openCompletePuzzle());
}

engine::Routine Page_Collection::openCompletePuzzle() {
  co_await engine::wait::nextFrame();
  // Nothing opens unless there is a completed puzzle and its model can be found.
  if (auto puzzle = CollectionData::getCompletePuzzle())
    if (auto model = puzzle->getModel())
      GameView::loadPopup("puzzle_full", GameView::Args { model });
}

// Gives -1, 0 or 1 by comparing; a subtraction could overflow for extreme chapter values.
int Page_Collection::compareChapter(const PuzzleModel& a, const PuzzleModel& b) {
  return a.chapter < b.chapter ? -1 : a.chapter > b.chapter ? 1 : 0;
}

void Page_Collection::procTab() {
  // All marks go off before one goes on, so the earlier tab's mark does not linger. Tab 3 lights
  // index 2; a list too short for the tab lights none.
  for (const auto& mark : btnSelectTab) setShown(mark, false);
  if (curTab >= 1 && curTab <= static_cast<int>(btnSelectTab.size()))
    setShown(btnSelectTab[static_cast<std::size_t>(curTab - 1)], true);
  const bool alarm = CollectionData::canGetCollectionReward();
  for (const auto& mark : imgCardAlarmIcon) setShown(mark, alarm);

  int p = 0;
  if (curTab == 1) {
    p = CollectionData::getCollectionCardTotalPer();
    engine::setText(curStatus, text("ID_COMMON_CONST_MSG_COLLECTION_STATUS_CARD") + " " +
                                   std::to_string(p) + "%");
  } else {
    // Kind 2 stands for the hard chapters of tab 6, kind 1 for the normal ones. BuildPuzzle makes
    // the same choice, so the totals and the list agree.
    const int kind = curTab == 6 ? 2 : 1;
    engine::setText(curStatus, text("ID_COMMON_CONST_MSG_COLLECTION_STATUS_PUZZLE") + " " +
                                   CollectionData::getPuzzleTotalPer(kind));
    p = CollectionData::getPuzzleTotalPerCent(kind);
  }
  engine::setText(curStatusPercent, std::to_string(p) + "%");
  // The percentage scales the full width of 280: 45 percent gives 126.
  if (engine::Object* g = gauge.get()) g->setWidth(static_cast<float>(p) * kGaugeWidth / 100);
  setShown(objScrollCardCollection, curTab == 1);
  setShown(objScrollPuzzle, curTab != 1);
  if (curTab == 1)
    BuildCard();
  else
    BuildPuzzle();
  TextureLoader::loadComplete();
}

void Page_Collection::BuildPuzzle() {
  // Tabs 3 and 6 share these rows. All are detached first, so when a list shrinks from 12 puzzles
  // to 8, rows 9 to 12 stay out of the content but remain in the map for later use.
  for (auto& [n, row] : curPuzzleItemList)
    if (PuzzleListItem* r = row.get()) {
      r->object()->setParent(nullptr, false);
      r->Clear();
    }
  puzzleCount = 0;
  if (curTab == 3 || curTab == 6) {
    auto models = CollectionData::puzzleModelListType(curTab == 6 ? 2 : 1);
    // The list is a local copy, so sorting does not disturb its source. The stable sort keeps
    // puzzles of one chapter in the order they came.
    std::stable_sort(models.begin(), models.end(),
                     [](const auto& a, const auto& b) { return compareChapter(*a, *b) < 0; });
    int n = 0;
    for (const auto& model : models) {
      // n follows the models while puzzleCount follows the rows really placed; a row that cannot
      // be made is skipped and takes up no height.
      ++n;
      PuzzleListItem* row = rowAt(curPuzzleItemList, n, puzzleListitem, puzzleScrollContent.get());
      if (!row) continue;
      row->Clear();
      row->Build(model);
      row->object()->setParent(puzzleScrollContent.get(), false);
      ++puzzleCount;
    }
  }
  scrollUpdate();
}

void Page_Collection::BuildCard() {
  // Works as in BuildPuzzle, with its own map of rows, and keeps the order in which the models are
  // delivered.
  for (auto& [n, row] : curCardCollectionItemList)
    if (CardCollectionListItem* r = row.get()) {
      r->object()->setParent(nullptr, false);
      r->Clear();
    }
  const auto models = CollectionData::cardCollectionModelList("card");
  if (!models) return;
  cardCollectionCount = 0;
  int n = 0;
  for (const auto& model : *models) {
    ++n;
    CardCollectionListItem* row = rowAt(curCardCollectionItemList, n, cardCollectionListitem,
                                        cardCollectionScrollContent.get());
    if (!row) continue;
    row->Clear();
    row->Build(model);
    row->object()->setParent(cardCollectionScrollContent.get(), false);
    ++cardCollectionCount;
  }
  scrollUpdate();
}

void Page_Collection::scrollUpdate() {
  if (curTab == 1) {
    // One collection per line, 228 high, plus 300 of extra space: three rows give 984.
    if (engine::Object* c = scrollRectCardCollection.get())
      c->setHeight(static_cast<float>(228 * cardCollectionCount + 300));
    return;
  }
  // Puzzles stand four to a line of 188, with 500 of extra space. Integer division rounds down, so
  // 1 to 4 puzzles give 688 and 5 give 876. Zero needs its own case because (0 - 1) / 4 is 0 in
  // C++, which would reserve a line for nothing.
  if (engine::Object* p = scrollRectPuzzle.get())
    p->setHeight(puzzleCount == 0 ? 500.0f
                                  : static_cast<float>((puzzleCount - 1) / 4 * 188 + 188 + 500));
}
