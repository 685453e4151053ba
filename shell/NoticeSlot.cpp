/*
 * Fills one row of a notice list from a NoticeModel and answers its clicks. Build() starts from
 * Clear(), then sets the title, the new mark and the date; onClick() stores that the notice was
 * opened and hands it to NoticeData's view call. Both use the key from NoticeData::newKey(), so
 * what a click stores is what the next Build() reads for the new mark.
 */
#include "shell/NoticeSlot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "shell/ClientTime.h"
#include "shell/NoticeData.h"
#include "shell/SoundManager.h"

namespace {

void show(const engine::Handle<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) i->object()->setActive(on);
}

void setText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

}  // namespace

void NoticeSlot::registerType() {
  engine::ComponentRegistry::add<NoticeSlot>("NoticeSlot")
      .child("textTitle", &NoticeSlot::textTitle, "textTitle")
      .child("textDate", &NoticeSlot::textDate, "textDate")
      .child("imgNew", &NoticeSlot::imgNew, "imgNew")
      .child("imgArrowUnread", &NoticeSlot::imgArrowUnread, "imgArrowUnread")
      .child("imgArrowRead", &NoticeSlot::imgArrowRead, "imgArrowRead");
}

void NoticeSlot::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

void NoticeSlot::Clear() {
  setText(textTitle, "");
  setText(textDate, "");
  show(imgNew, false);
  // Every slot shows the unread arrow: nothing sets the read one.
  show(imgArrowUnread, true);
  show(imgArrowRead, false);
}

void NoticeSlot::Build(std::shared_ptr<NoticeModel> notice) {
  Clear();
  // Set even when null, so a click on an emptied row finds no notice and does nothing.
  model = std::move(notice);
  if (!model) return;
  setText(textTitle, model->title);
  const bool recent = ClientTime::getRemainTimeAddSec(model->write_at, kNewSeconds) > 0;
  const bool unread = engine::KeyValueStore::current().getInt(NoticeData::newKey(model->id)) < 1;
  // Both conditions must hold, so a notice whose window has run out stays unmarked even if it was
  // never opened.
  show(imgNew, recent && unread);
  setText(textDate, ClientTime::getTimeToStr(model->write_at));
}

void NoticeSlot::onClick() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  const std::string key = NoticeData::newKey(model->id);
  if (store.getInt(key) < 1) {
    store.setInt(key, NoticeData::kOpened);
    store.save();
  }
  // Keep the notice alive: the popup's view may rebuild this slot.
  const std::shared_ptr<NoticeModel> notice = model;
  NoticeData::callViewNotice(notice);
}
