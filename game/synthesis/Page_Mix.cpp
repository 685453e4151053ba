/*
 * Draws the recipes of the selected tab as rows in a scrolled list. Enabling the page subscribes
 * Build to the card updater, returns to tab 1 and builds; tab taps and card updates then run Build
 * again. Each row also receives onClearCallback, through which one row can have all visible rows
 * rebuilt for a model id.
 */
#include "synthesis/Page_Mix.h"

#include "campaign/QuestWidgets.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "synthesis/MixData.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kScrollContent = "스크롤/마스크/내용";

// Adding and removing each make a delegate of their own, so removal relies on delegates with the
// same page and method comparing equal.
engine::Delegate<void()> buildDelegate(Page_Mix* page) {
  return engine::Delegate<void()>::bind(page, &Page_Mix::Build);
}

}  // namespace

void Page_Mix::registerType() {
  engine::ComponentRegistry::add<Page_Mix>("Page_Mix")
      .field("decBtn", &Page_Mix::decBtn)
      .field("decBtnCheck", &Page_Mix::decBtnCheck)
      .field("cashPanel", &Page_Mix::cashPanel)
      .field("silverPanel", &Page_Mix::silverPanel)
      .field("trScrollContent", &Page_Mix::trScrollContent)
      .field("scrollRect", &Page_Mix::scrollRect)
      .field("objBlank", &Page_Mix::objBlank)
      .expect(kScrollContent);
  engine::UiActions::add<Page_Mix>("clickTab", &Page_Mix::clickTab);
  engine::UiActions::add<Page_Mix>("onClickBack", &Page_Mix::onClickBack);
}

void Page_Mix::onEnable() {
  isSet = true;
  // The flag keeps the page subscribed at most once, so an update does not run Build twice.
  if (!m_subscribed) {
    CardData::updater.add(buildDelegate(this));
    m_subscribed = true;
  }
  // Set before Build, which hands a copy to each row.
  onClearCallback = [this](int modelId) { onReBuildSlot(modelId); };
  // scrollRect is resolved first because trScrollContent falls back to it.
  if (!scrollRect) scrollRect = object()->tryFind(kScrollContent);
  if (!trScrollContent) trScrollContent = scrollRect;
  tabIdx = 1;
  procTab();
  Build();
}

void Page_Mix::onDisable() {
  if (m_subscribed) {
    CardData::updater.remove(buildDelegate(this));
    m_subscribed = false;
  }
  onClearCallback = nullptr;
}

void Page_Mix::unCheckTab() {
  for (const auto& mark : decBtnCheck) engine::setActive(mark, false);
}

void Page_Mix::procTab() {
  unCheckTab();
  // Tabs count from 1, so tab 3 marks decBtnCheck[2]; an index out of range leaves all marks off.
  if (tabIdx >= 1 && tabIdx <= kTabs && tabIdx <= static_cast<int>(decBtnCheck.size()))
    engine::setActive(decBtnCheck[static_cast<std::size_t>(tabIdx - 1)], true);
}

void Page_Mix::initListSlot() {
  for (auto& [place, handle] : curListItem)
    if (MixListItem* row = handle.get()) {
      // Kept hidden under the page for the next build.
      row->object()->setActive(false);
      row->object()->setParent(object(), false);
      row->Clear();
    }
}

void Page_Mix::Build() {
  engine::setActive(objBlank, false);
  if (const auto player = PlayerData::get()) {
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  }
  // Hides all rows first, so going from 5 recipes to 3 leaves rows 4 and 5 hidden.
  initListSlot();
  const auto recipes = MixData::getMixList(tabIdx);
  if (!recipes || recipes->empty()) {
    // Nothing listable on this tab: the empty marker alone.
    engine::setActive(objBlank, true);
    listCount = 0;
  } else {
    listCount = 0;
    const auto tmpl = PrefabLoader::load("mix_slot");
    int place = 1;
    for (const auto& recipe : *recipes) {
      // A new position gets an empty handle, which reads as null just as a destroyed row does, so
      // both cases make a new row.
      MixListItem* row = curListItem[place].get();
      if (!row) {
        row = questui::makeRow<MixListItem>(nullptr, tmpl, trScrollContent.get());
        // listCount counts only rows really placed, so the scroll height still fits when row
        // creation fails.
        if (!row) break;
        curListItem[place] = row;
      }
      row->Init();
      row->Clear();
      row->object()->setParent(trScrollContent.get(), false);
      // Moving each row to the end in turn makes the child order follow the recipe order.
      row->object()->setAsLastSibling();
      row->object()->setActive(true);
      row->Build(recipe);
      row->setReBuildCallbac(onClearCallback);
      ++listCount;
      ++place;
    }
  }
  scrollUpdate();
  TextureLoader::loadComplete();
}

void Page_Mix::clickTab(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Returns before startLoading, since it is Build that later calls loadComplete.
  if (idx == tabIdx) return;
  TextureLoader::startLoading(0);
  tabIdx = idx;
  procTab();
  Build();
}

void Page_Mix::onReBuildSlot(int modelId) {
  for (auto& [place, handle] : curListItem)
    if (MixListItem* row = handle.get(); row && row->object()->activeInHierarchy())
      row->ReBuild(modelId);
}

void Page_Mix::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

void Page_Mix::scrollUpdate() {
  // Four rows give 4 * 600 = 2400; an empty tab gives 0.
  if (engine::Object* rect = scrollRect.get())
    rect->setHeight(static_cast<float>(listCount) * kRowHeight);
}

engine::Routine Page_Mix::onStartChap() {
  // Adds up frame times, so the wait ends on the first frame at or past 5 seconds.
  float waited = 0;
  while (waited < 5.0f) {
    co_await engine::wait::nextFrame();
    waited += engine::Time::deltaTime();
  }
  TextureLoader::loadComplete();
}
