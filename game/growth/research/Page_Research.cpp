/*
 * Shows the researches of one tab in cells that are kept by list position and reused across tabs
 * and rebuilds. onEnable resolves its parts once, starts on tab 1, subscribes Build to research
 * and player changes and draws the page; onDisable takes both subscriptions off. Build first puts
 * the existing cells away, then fills as many as the tab has rows and maps research ids to them,
 * which is how playResearchComplete finds the cell to animate.
 */
#include "growth/research/Page_Research.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/ResearchData.h"
#include "growth/research/ResearchSlot.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void Page_Research::registerType() {
  using P = Page_Research;
  engine::ComponentRegistry::add<P>("Page_Research")
      .field("btnSelectTab", &P::btnSelectTab)
      .field("imgNewTab", &P::imgNewTab)
      .child("charView", &P::charView, "charView")
      .field("objSilverPanel", &P::objSilverPanel)
      .child("cashPanel", &P::cashPanel, "cashPanel")
      .child("researchScroll", &P::researchScroll, "스크롤")
      .child("arrowClose", &P::arrowClose, "arrowClose")
      .child("arrowSelect", &P::arrowSelect, "arrowSelect");
  engine::UiActions::add<P>("clickTab", &P::clickTab);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
  engine::UiActions::add<P>("onDevPopup", &P::onDevPopup);
}

namespace {

// Adding and removing both make their callback here, so that the removal names the same page and
// method as the subscription did.
engine::CallbackList<>::Callback rebuildOf(Page_Research* page) {
  return engine::CallbackList<>::Callback::bind(page, &Page_Research::Build);
}

}  // namespace

void Page_Research::onEnable() {
  // The lookups and the cell template are needed once per page object; later shows reuse them
  // together with the cells already made.
  if (isFirst) {
    if (engine::Object* o = objSilverPanel.get()) silverPanel = o->getComponent<SilverPanel>();
    if (engine::Object* list = object()->tryFind("스크롤/마스크/리스트"))
      researchScrollContent = list;
    researchListitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kListItemPath, engine::AssetKind::Template));
    isFirst = false;
  }
  curTab = 1;
  drawTabMarks();
  ResearchData::researchCompleteCallback =
      engine::Delegate<void(std::int32_t)>::bind(this, &Page_Research::playResearchComplete);
  ResearchData::onResearchUpdater.add(rebuildOf(this));
  PlayerData::onCallBack.add(rebuildOf(this));
  if (engine::SkeletonGraphic* view = charView.get()) {
    view->object()->setActive(true);
    // Counts the portrait as a pending request before asking for it; the completion callback takes
    // the count down again. The two must stay paired, or the count drifts.
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge("CharLeader", "s0_jwajwa",
                                        &ImageLoader::procCharSpineLeader, LoadTarget(view), false,
                                        [](const LoadTarget&) { --TextureLoader::reqCount; });
  }
  Build();
  TextureLoader::loadComplete();
}

void Page_Research::onDisable() {
  ResearchData::onResearchUpdater.remove(rebuildOf(this));
  PlayerData::onCallBack.remove(rebuildOf(this));
}

// Tabs count from 1 and the vector from 0, so tab 1 uses imgNewTab[0].
void Page_Research::drawTabMarks() {
  for (std::size_t t = 1; t <= imgNewTab.size(); ++t)
    engine::setActive(imgNewTab[t - 1], ResearchData::canOpenResearch(static_cast<int>(t)));
}

// Returns the cell kept for this position, or makes one under the list when there is none or its
// object is gone. The result is null when the template is missing or has no ResearchSlot; Build
// then skips that row.
ResearchSlot* Page_Research::cellAt(int position) {
  if (auto at = curResearchListItem.find(position); at != curResearchListItem.end())
    if (ResearchSlot* cell = at->second.get()) return cell;
  engine::Object* made =
      researchListitem ? researchListitem->instantiate(researchScrollContent.get()) : nullptr;
  ResearchSlot* cell = made ? made->getComponent<ResearchSlot>() : nullptr;
  curResearchListItem[position] = engine::Handle<ResearchSlot>(cell);
  return cell;
}

void Page_Research::Build() {
  GameView::removeLoading();
  if (const auto player = PlayerData::get()) {
    if (SilverPanel* s = silverPanel.get()) s->Build(player->silver, true);
    if (CashPanel* c = cashPanel.get()) c->Build(player->cash, true);
  }
  for (const auto& tab : btnSelectTab) engine::setActive(tab, false);
  // A tab outside the range leaves all tab highlights off instead of indexing past the vector.
  if (curTab >= 1 && curTab <= static_cast<int>(btnSelectTab.size()))
    engine::setActive(btnSelectTab[static_cast<std::size_t>(curTab - 1)], true);
  engine::setActive(arrowClose, false);
  engine::setActive(arrowSelect, false);
  // Cells of a longer list stay detached and hidden until a list needs them.
  for (const auto& [position, handle] : curResearchListItem)
    if (ResearchSlot* cell = handle.get()) {
      cell->object()->setParent(object(), false);
      cell->object()->setActive(false);
      cell->Clear();
    }
  // The map describes the current tab alone. Without this, an id from the previous tab would lead
  // to a cell that now shows another research.
  curResearchMap.clear();
  researchCount = 0;
  int position = 1;
  for (const auto& row : ResearchData::researchMainModelListByType(curTab)) {
    ResearchSlot* cell = cellAt(position++);
    if (!cell) continue;
    cell->Clear();
    cell->Build(row);
    cell->object()->setParent(researchScrollContent.get(), false);
    // Cells are attached one by one in row order, and moving each to the end makes the order on
    // screen follow the rows.
    cell->object()->setAsLastSibling();
    cell->object()->setActive(true);
    ++researchCount;
    curResearchMap[row->id] = engine::Handle<ResearchSlot>(cell);
  }
}

void Page_Research::clickTab(int t) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Has to run before curTab changes, since it records the tab being left, not the one being
  // opened.
  ResearchData::addCheckedResearchId(curTab);
  curTab = t;
  Build();
  drawTabMarks();
  if (engine::ScrollRect* s = researchScroll.get()) s->setVerticalNormalizedPosition(1);
}

void Page_Research::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  ResearchData::addCheckedResearchId(curTab);
  GameView::loadPage("main", true);
}

void Page_Research::onDevPopup() {
  GameView::loadBasePopupDev();
}

// An id that is not on the current tab is ignored. Build clears the cells, which stops a running
// effect, so a rebuild after this call cuts the effect short.
void Page_Research::playResearchComplete(std::int32_t id) {
  if (auto at = curResearchMap.find(id); at != curResearchMap.end())
    if (ResearchSlot* cell = at->second.get()) cell->playCompleteEffect();
}
