/*
 * Shows one tab's quests as a scrolling list of reused rows and keeps it current while the popup
 * is enabled. Enabling resets the view, builds it, then subscribes to the change notices, each of
 * which runs the whole build again. A build redraws the tabs and badges from the store's counts,
 * puts the old rows aside, sorts a fetched list and fills rows by place. The level-up effect runs
 * beside this as a timed routine that hands control back to the quest logic when it ends.
 */
#include "campaign/QuestPopup.h"

#include <algorithm>

#include "campaign/Quest2Data.h"
#include "campaign/QuestListItem.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// Adding and removing both build the delegate here, from the same popup and method, so that
// onDisable removes what onEnable added.
engine::Delegate<void()> buildDelegate(QuestPopup* popup) {
  return engine::Delegate<void()>::bind(popup, &QuestPopup::Build);
}

}  // namespace

void QuestPopup::registerType() {
  // Two children are bound twice: "scrollContent" as parent of the rows and as the rectangle to
  // resize, "objLevelUpEffect" as the object to switch and as its CanvasGroup to fade.
  engine::ComponentRegistry::add<QuestPopup>("QuestPopup")
      .field("btnSelectTab", &QuestPopup::btnSelectTab)
      .field("remainCount", &QuestPopup::remainCount)
      .field("listitem", &QuestPopup::listitem)
      .child("blankPanel", &QuestPopup::blankPanel, "blankPanel")
      .child("scrollContent", &QuestPopup::scrollContent, "scrollContent")
      .child("scrollRect", &QuestPopup::scrollRect, "scrollContent")
      .child("objLevelUpEffect", &QuestPopup::objLevelUpEffect, "objLevelUpEffect")
      .child("canvasGroupObj", &QuestPopup::canvasGroupObj, "objLevelUpEffect");
  engine::UiActions::add<QuestPopup>("onClickTab", &QuestPopup::onClickTab);
  engine::UiActions::add<QuestPopup>("onClose", &QuestPopup::onClose);
}

void QuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void QuestPopup::onEnable() {
  if (btnSelectTab.empty()) btnSelectTab = questui::numbered(*object(), "btnSelectTab", 3);
  if (remainCount.empty()) remainCount = questui::numbered(*object(), "remainCount", 3);
  // The resource is loaded only when the scene gives no row template, and is kept for later
  // showings.
  if (!listitem && !listitemResource)
    listitemResource = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  curTab = 1;
  onClear();
  Build();
  PlayerData::onCallBack.add(buildDelegate(this));
  Quest2Data::onQuest2Updater.add(buildDelegate(this));
  // The slot holds a handle, not the bare pointer, so a call after the popup is gone does nothing.
  Quest2Data::onLevelupUpdater = [self = engine::Handle<QuestPopup>(this)] {
    if (QuestPopup* p = self.get()) p->onLevelUpEffect();
  };
}

void QuestPopup::onDisable() {
  PlayerData::onCallBack.remove(buildDelegate(this));
  Quest2Data::onQuest2Updater.remove(buildDelegate(this));
  Quest2Data::onLevelupUpdater = nullptr;
}

void QuestPopup::onClear() {
  initTab();
  engine::setActive(blankPanel, false);
  engine::setActive(objLevelUpEffect, false);
  if (engine::CanvasGroup* fade = canvasGroupObj.get()) fade->setAlpha(0);
}

void QuestPopup::initTab() {
  for (const auto& tab : btnSelectTab) engine::setActive(tab, false);
  for (const auto& badge : remainCount) engine::setActive(badge, false);
}

void QuestPopup::Build() {
  procTab();
  BuildList();
  TextureLoader::loadComplete();
}

void QuestPopup::procTab() {
  initTab();
  if (curTab >= 1 && curTab <= static_cast<int>(btnSelectTab.size()))
    engine::setActive(btnSelectTab[static_cast<std::size_t>(curTab - 1)], true);
  // The order must match the tabs: counts[0] belongs to tab 1. initTab has just hidden the badges,
  // so a count of 0 leaves its badge hidden.
  const int counts[] = { Quest2Data::remainDaily, Quest2Data::remainRepeat,
                         Quest2Data::remainNormal };
  for (std::size_t i = 0; i < remainCount.size() && i < 3; ++i) {
    if (counts[i] <= 0) continue;
    engine::Object* badge = remainCount[i].get();
    if (!badge) continue;
    badge->setActive(true);
    if (auto* label = badge->getComponentInChildren<engine::Text>())
      label->setText(std::to_string(counts[i]));
  }
}

// Quests in state 2 come first, the rest by ascending group_id. Two in state 2 compare as equal,
// so the stable sort keeps their fetched order. For example (state 2, group 9), (state 1, group
// 3), (state 3, group 1) sorts to groups 9, 1, 3.
bool QuestPopup::compareQuest(const Quest2& one, const Quest2& two) {
  const bool a = one.state == 2;
  const bool b = two.state == 2;
  if (a != b) return a;
  if (a) return false;
  return one.group_id < two.group_id;
}

void QuestPopup::initQuestSlot() {
  for (auto& [place, row] : curQuestItemList) {
    if (QuestListItem* r = row.get()) {
      // Out of the list, kept (hidden) under the popup for the next build.
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
  }
  engine::setActive(blankPanel, false);
}

void QuestPopup::BuildList() {
  initQuestSlot();
  auto list = Quest2Data::getQuestList(curTab);
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return compareQuest(*a, *b); });
  if (list.empty()) {
    engine::setActive(blankPanel, true);
    return;
  }
  questCount = 0;
  int place = 0;
  for (const auto& quest : list) {
    ++place;
    // Places count from 1. Indexing adds an empty handle for a new place, so a row never made and
    // a row since destroyed both read as null and are made here.
    QuestListItem* row = curQuestItemList[place].get();
    if (!row) {
      row = questui::makeRow<QuestListItem>(listitem.get(), listitemResource, scrollContent.get());
      if (!row) break;
      curQuestItemList[place] = row;
    }
    row->Clear();
    row->Build(quest);
    row->object()->setParent(scrollContent.get(), false);
    // Rows are placed in sorted order, so moving each to the end makes the sibling order match the
    // list.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    // Counts only rows really placed, since a failed makeRow ends the loop early; scrollUpdate
    // sizes the content from it.
    ++questCount;
  }
  scrollUpdate();
}

void QuestPopup::scrollUpdate() {
  if (engine::Object* rect = scrollRect.get())
    rect->setHeight(kRowHeight * static_cast<float>(questCount) + kListMargin);
}

void QuestPopup::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  curTab = tab;
  procTab();
  BuildList();
}

void QuestPopup::onLevelUpEffect() {
  if (engine::CanvasGroup* fade = canvasGroupObj.get()) fade->setAlpha(1);
  engine::setActive(objLevelUpEffect, true);
  SoundManager::playSound(SoundManager::kEffect, "player_levelup");
  // A second level-up during the effect drops the waiting routine and starts the full 1.5 seconds
  // again, so onAfterItemEffect runs once, after the last one.
  stopRoutine("onStartEffect");
  startRoutine("onStartEffect", onStartEffect());
}

engine::Routine QuestPopup::onStartEffect() {
  co_await engine::wait::seconds(kLevelUpSeconds);
  if (engine::CanvasGroup* fade = canvasGroupObj.get()) fade->setAlpha(0);
  engine::setActive(objLevelUpEffect, false);
  QuestLogic2::onAfterItemEffect();
}

void QuestPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
