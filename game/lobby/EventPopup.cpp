/*
 * Fills the event popup: a column of tabs on one side and, for the tab at curIdx, its heading,
 * text and quest rows on the other. onEnable takes the event to select from the popup's arguments,
 * buildTabs numbers the valid events from 1 into tabDict, and Build draws the selected one through
 * buildSide and, for a quest event, buildQuests. Build also runs on a tab click and whenever
 * EventMain::eventUpdater fires, so it starts from a clean state each time. The reposition flag
 * tells a fresh selection, which scrolls the quests to the top, from a mere refresh.
 */
#include "lobby/EventPopup.h"

#include <algorithm>
#include <any>

#include "campaign/Quest2Data.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEvent.h"
#include "lobby/EventMain.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kContent = "scrollQuest/view/content";

// Adding and removing both build their delegate here, so the one handed to remove() names the same
// popup and method as the one that was added.
engine::Delegate<void()> buildDelegate(EventPopup* popup) {
  return engine::Delegate<void()>::bind(popup, &EventPopup::Build);
}

// The result is null when the resource is missing or is not a Template, as the dynamic cast then
// fails.
std::shared_ptr<const engine::Template> loadTemplate(const char* path) {
  return std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

// Text that does not parse counts as 0, so an empty or malformed event value falls back to the
// plain case.
int intOr0(const std::string& text) {
  return engine::numbers::parseInt(text).value_or(0);
}

// Canvas units per screen pixel, from the canvas this popup sits in.
float canvasPerScreen(const engine::Object* o) {
  // The walk goes on to the root and overwrites the find each time, so the outermost canvas wins
  // over nested ones.
  const engine::Object* canvas = nullptr;
  for (; o; o = o->parent())
    if (o->getComponent<engine::Canvas>()) canvas = o;
  const float screen = engine::Screen::height();
  // Without a canvas or a usable height the factor is 1, which also keeps the division below from
  // meeting a zero. Otherwise a canvas 1280 high on a screen of 2560 pixels gives 0.5.
  if (!canvas || screen <= 0 || canvas->height() <= 0) return 1;
  return canvas->height() / screen;
}

}  // namespace

void EventPopup::registerType() {
  engine::ComponentRegistry::add<EventPopup>("EventPopup")
      .child("scrollRectTab", &EventPopup::scrollRectTab, "scrollTab")
      .child("trContentTab", &EventPopup::trContentTab, "scrollTab/view/content")
      .child("scrollRectQuest", &EventPopup::scrollRectQuest, "scrollQuest")
      .child("trContentQuest", &EventPopup::trContentQuest, kContent)
      .child("trContentNest", &EventPopup::trContentNest, std::string(kContent) + "/nest")
      .child("objBanner", &EventPopup::objBanner, std::string(kContent) + "/objBanner")
      .child("imgBanner", &EventPopup::imgBanner, std::string(kContent) + "/objBanner/imgBanner")
      .child("objTopTitle", &EventPopup::objTopTitle, std::string(kContent) + "/objTopTitle")
      .child("textTitle", &EventPopup::textTitle, std::string(kContent) + "/objTopTitle/textTitle")
      .child("textDate", &EventPopup::textDate, std::string(kContent) + "/objTopTitle/textDate")
      .child("textDetail", &EventPopup::textDetail,
             std::string(kContent) + "/objTopTitle/textDetail")
      .child("objMidTitle", &EventPopup::objMidTitle, std::string(kContent) + "/objMidTitle")
      .child("textTitleSe", &EventPopup::textTitleSe,
             std::string(kContent) + "/objMidTitle/textTitleSe")
      .child("textDateSe", &EventPopup::textDateSe,
             std::string(kContent) + "/objMidTitle/textDateSe")
      .child("textDetailSe", &EventPopup::textDetailSe,
             std::string(kContent) + "/objMidTitle/textDetailSe");
  engine::UiActions::add<EventPopup>("onClose", &EventPopup::onClose);
}

void EventPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void EventPopup::onEnable() {
  // The flag keeps a repeated enable from adding the delegate twice; onDisable clears it, so each
  // subscription is matched by one removal.
  if (!m_subscribed) {
    EventMain::eventUpdater.add(buildDelegate(this));
    m_subscribed = true;
  }
  // The handle to the popup comes from awake, which must have run first. The pointer form of
  // any_cast yields null for an argument of another type, so selectEvent then stays empty instead
  // of an exception being thrown.
  selectEvent.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* e = std::any_cast<std::shared_ptr<GameEvent>>(&args[0])) selectEvent = *e;
  }
  if (!objTabButton) objTabButton = loadTemplate(kTabTemplate);
  if (!objQuestSlot) objQuestSlot = loadTemplate(kQuestTemplate);
  // The side is drawn here only when there are tabs and an event was handed in; with reposition
  // set, its quest list opens at the top.
  if (buildTabs() && selectEvent) {
    reposition = true;
    Build();
  }
}

void EventPopup::onDisable() {
  if (!m_subscribed) return;
  EventMain::eventUpdater.remove(buildDelegate(this));
  m_subscribed = false;
}

// Returns false when there are no valid events, with tabDict emptied and the tab rows untouched.
// Otherwise tab keys run from 1 in list order, and curIdx falls back to 1 if the selected event's
// id is not found.
bool EventPopup::buildTabs() {
  const EventMain::List& events = EventMain::getValidEvents();
  tabDict.clear();
  if (events.empty()) return false;
  curIdx = 1;
  int key = 1;
  for (const auto& event : events) {
    tabDict[key] = event;
    if (selectEvent && event && event->id == selectEvent->id) curIdx = key;
    ++key;
  }
  questui::detachRows(curTabButtonItemList, object());
  tabCount = 0;
  for (const auto& [k, event] : tabDict) {
    TabButton* tab =
        questui::placeRow(curTabButtonItemList, k, objTabButton, trContentTab.get());
    // A tab that cannot be placed ends the loop, so tabCount holds the number actually built.
    if (!tab) break;
    tab->Clear();
    // The callback keeps a handle, not a raw pointer, so a click that arrives after the popup is
    // gone does nothing.
    tab->Build(k, event, [self = engine::Handle<EventPopup>(this)](int clicked) {
      if (EventPopup* p = self.get()) p->onClickTab(clicked);
    });
    ++tabCount;
  }
  if (engine::ScrollRect* scroll = scrollRectTab.get()) scroll->setVerticalNormalizedPosition(1);
  return true;
}

void EventPopup::onClickTab(int key) {
  curIdx = key;
  reposition = true;
  Build();
}

void EventPopup::Build() {
  // All three headings are hidden first because buildSide only switches on those it needs; a
  // heading from the previous tab would otherwise stay visible.
  engine::setActive(objBanner, false);
  engine::setActive(objTopTitle, false);
  engine::setActive(objMidTitle, false);
  auto selected = tabDict.find(curIdx);
  GameEvent* event = selected != tabDict.end() ? selected->second.get() : nullptr;
  if (event) {
    engine::KeyValueStore& store = engine::KeyValueStore::current();
    // The first look finds a value below 1 and stores 10, so later looks skip this block. It comes
    // before the tabs are refreshed below, so that they are redrawn with the event already marked.
    if (store.getInt(newKey(event->id)) < 1) {
      event->isNew = 0;
      store.setInt(newKey(event->id), 10);
    }
  }
  // Every tab is turned off before the selected one is turned on, which leaves no earlier
  // selection lit.
  for (auto& [key, tab] : curTabButtonItemList)
    if (TabButton* t = tab.get()) {
      t->turnOff();
      t->procinfoEvent();
    }
  if (auto tab = curTabButtonItemList.find(curIdx); tab != curTabButtonItemList.end())
    if (TabButton* t = tab->second.get()) t->turnOn();
  if (event) buildSide(*event);
  TextureLoader::loadComplete();
}

// An event with a banner uses the banner and the middle heading, one without uses the top heading.
// The heights worked out here place the quest block for both forms.
void EventPopup::buildSide(GameEvent& event) {
  const bool banner = !event.banner1.empty();
  const std::string period = L::get("ID_POPUP_EVENT_MSG_DATE_NOTICE_PREFIX").value_or("") + " " +
                             ClientTime::getTimeToStrNoSec(event.start_at) + " - " +
                             ClientTime::getTimeToStrNoSec(event.end_at);
  if (banner) {
    engine::setActive(objBanner, true);
    // The request is counted before the load starts, and both come ahead of the loadComplete()
    // call that ends Build.
    ++TextureLoader::reqCount;
    ImageLoader::LoadTextureWeb(event.banner1, imgBanner.get());
    engine::setActive(objMidTitle, true);
  } else {
    engine::setActive(objTopTitle, true);
  }
  engine::setText(banner ? textTitleSe : textTitle, event.title);
  engine::setText(banner ? textDetailSe : textDetail, event.detail);
  engine::setText(banner ? textDateSe : textDate, period);
  // The block below the texts starts lower by the body's own height,
  // measured as the plain heading's body would lay it out.
  float bodyHeight = 0;
  // The plain body serves as the ruler even when the banner heading is the one shown, so its own
  // text is put back after measuring.
  if (engine::Text* body = textDetail.get()) {
    const std::string shown = body->text();
    body->setText(event.detail);
    bodyHeight = body->preferredHeight();
    body->setText(shown);
  }
  // The value is negative because the block hangs below the top edge. A body height of 80 at a
  // factor of 0.5 with a banner gives -(40 + 350) = -390.
  const float blockTop =
      -(bodyHeight * canvasPerScreen(object()) + (banner ? kBannerTop : kPlainTop));
  if (engine::Object* nest = trContentNest.get()) {
    engine::Vec3 at = nest->localPosition();
    at.y = blockTop;
    nest->setLocalPosition(at);
  }
  // The old rows are detached for every event type, so a plain event does not keep the quests of
  // the tab before it.
  questui::detachRows(curQuestItemList, object());
  if (event.type == "quest_event") {
    buildQuests(event, blockTop);
    return;
  }
  // A plain event goes to the top on each build, whatever reposition says. Its value2 is extra
  // content height: "300" gives 800, and unreadable text gives 500.
  scrollQuestToTop();
  if (engine::Object* content = trContentQuest.get())
    content->setHeight(static_cast<float>(intOr0(event.value2)) + 500);
}

EventQuestSlot* EventPopup::rowAt(int key) {
  return questui::placeRow(curQuestItemList, key, objQuestSlot, trContentNest.get());
}

void EventPopup::scrollQuestToTop() {
  if (engine::ScrollRect* scroll = scrollRectQuest.get()) scroll->setVerticalNormalizedPosition(1);
}

// For a quest event value1 is the quest group and value2 is an order switch, where 1 keeps plain
// idx order. An empty group returns before any row is placed.
void EventPopup::buildQuests(GameEvent& event, float blockTop) {
  const int group = intOr0(event.value1);
  const bool keepOrder = intOr0(event.value2) == 1;
  auto quests = Quest2Data::getEventQuestList(group);
  if (quests.empty()) return;
  std::stable_sort(quests.begin(), quests.end(),
                   [](const auto& a, const auto& b) { return a->idx < b->idx; });
  // Quests in state 3 sink to the end while both parts keep their idx order: idx 1, 2, 3, 4 in
  // states 3, 1, 3, 2 come out as 2, 4, 1, 3.
  if (!keepOrder)
    std::stable_partition(quests.begin(), quests.end(),
                          [](const auto& q) { return q->state != 3; });
  int rows = 0;
  for (const auto& quest : quests) {
    EventQuestSlot* row = rowAt(rows);
    if (!row) break;
    row->Build(quest);
    ++rows;
  }
  // Quest rows use keys 0 to n-1, so the group's reward row takes key n and cannot replace one of
  // them.
  if (!quests.front()->group_reward.empty())
    if (EventQuestSlot* row = rowAt(static_cast<int>(quests.size()))) {
      row->Build(group, event.title);
      ++rows;
    }
  // Clearing the flag lets a later refresh, such as the one after a claim, leave the player's
  // scroll position alone.
  if (reposition) {
    scrollQuestToTop();
    reposition = false;
  }
  // blockTop is negative, so subtracting it adds the space above the rows: 5 rows with -390 give
  // 625 + 390 = 1015.
  if (engine::Object* content = trContentQuest.get())
    content->setHeight(static_cast<float>(rows) * kRowHeight - blockTop);
}

void EventPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // The status callback is optional and runs after the popup has been asked to close.
  if (GameView::onCallbackEventStatus) GameView::onCallbackEventStatus();
}
