/*
 * Builds a tab from an event or an offer, records which in type, and reports clicks to the owner's
 * callback with the tab's index. Both build paths end in turnOff, so a new tab starts unselected,
 * and a click does not select it by itself. The marks stay hidden until procinfoEvent or procinfo
 * reads the record.
 */
#include "shell/TabButton.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

namespace {

void showObject(const engine::ObjectHandle& object, bool on) {
  if (engine::Object* o = object.get()) o->setActive(on);
}

}  // namespace

void TabButton::registerType() {
  engine::ComponentRegistry::add<TabButton>("TabButton")
      .child("btnClick", &TabButton::btnClick, "btnClick")
      .child("imgSelect", &TabButton::imgSelect, "imgSelect")
      .child("textClick", &TabButton::textClick, "btnClick/textClick")
      .child("textSelect", &TabButton::textSelect, "imgSelect/textSelect")
      .field("objImgNew", &TabButton::objImgNew)
      .field("objImgCom", &TabButton::objImgCom);
}

void TabButton::awake() {
  // Bound here and not in Build, so rebuilding a tab swaps clickCallback without adding a second
  // listener.
  if (engine::Button* b = btnClick.get()) b->onClick.addListener([this] { onClick(); });
}

void TabButton::Build(int idx_, std::shared_ptr<GameEvent> gameEvent,
                      std::function<void(int)> callback) {
  // Has to run first: it blanks the labels and drops curEvent, both of which are set below.
  Clear();
  setLabels(gameEvent ? L::restoreLineBreaks(gameEvent->name) : std::string());
  idx = idx_;
  curEvent = std::move(gameEvent);
  clickCallback = std::move(callback);
  type = 1;
  turnOff();
}

void TabButton::buildIapView(int idx_, std::optional<IapView> view,
                             std::function<void(int)> callback) {
  Clear();
  setLabels("<size=22>" + (view ? view->sub_title : std::string()) + "</size>");
  type = 2;
  idx = idx_;
  // The view's record member keeps the offer alive for the raw pointers captured by isNew and
  // isGet.
  curIap = std::move(view);
  clickCallback = std::move(callback);
  turnOff();
}

void TabButton::Clear() {
  if (engine::Image* i = imgSelect.get()) i->object()->setActive(false);
  setLabels({});
  curEvent.reset();
  showObject(objImgNew, false);
  showObject(objImgCom, false);
}

void TabButton::turnOn() {
  if (engine::Image* i = imgSelect.get()) i->object()->setActive(true);
}

void TabButton::turnOff() {
  if (engine::Image* i = imgSelect.get()) i->object()->setActive(false);
}

void TabButton::procinfoEvent() {
  if (curEvent)
    setMarks(true, curEvent->isNew, curEvent->isReady);
  else
    setMarks(false, 0, 0);
}

void TabButton::procinfo() {
  if (curIap)
    setMarks(true, curIap->isNew ? curIap->isNew() : 0, curIap->isGet ? curIap->isGet() : 0);
  else
    setMarks(false, 0, 0);
}

void TabButton::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!clickCallback) return;
  // Clear leaves curIap in place, so the type test keeps an earlier offer from making an empty
  // event tab clickable.
  if ((type == 2 && curIap) || (type == 1 && curEvent)) clickCallback(idx);
}

void TabButton::setLabels(const std::string& text) {
  if (engine::Text* t = textClick.get()) t->setText(text);
  if (engine::Text* t = textSelect.get()) t->setText(text);
}

void TabButton::setMarks(bool hasRecord, std::int32_t first, std::int32_t second) {
  const bool isNew = hasRecord && first >= 1;
  // "New" wins over "complete": values 1 and 1 show only the new mark, 0 and 1 only the complete
  // mark.
  const bool isDone = hasRecord && !isNew && second >= 1;
  showObject(objImgNew, isNew);
  showObject(objImgCom, isDone);
}
