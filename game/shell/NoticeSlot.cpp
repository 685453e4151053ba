/*
 * Draws one notice as a list row and handles the tap on it. Build clears the row before filling
 * it, so a reused slot shows nothing of its previous notice. A tap records the notice as opened in
 * the key-value store and hands it on through NoticeData; the row's mark is not touched then and
 * changes at the next Build.
 */
#include "shell/NoticeSlot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "shell/ClientTime.h"
#include "shell/NoticeData.h"
#include "shell/SoundManager.h"

void NoticeSlot::registerType() {
  engine::ComponentRegistry::add<NoticeSlot>("NoticeSlot")
      .child("textTitle", &NoticeSlot::textTitle, "textTitle")
      .child("textDate", &NoticeSlot::textDate, "textDate")
      .child("imgNew", &NoticeSlot::imgNew, "imgNew")
      .child("imgArrowUnread", &NoticeSlot::imgArrowUnread, "imgArrowUnread")
      .child("imgArrowRead", &NoticeSlot::imgArrowRead, "imgArrowRead");
}

void NoticeSlot::awake() {
  // Added once in awake because slots are reused; adding it in Build would stack up one more
  // listener at each rebuild.
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

// Resets only what is drawn: model stays until the next Build replaces it.
void NoticeSlot::Clear() {
  engine::setText(textTitle, "");
  engine::setText(textDate, "");
  engine::setActive(imgNew, false);
  // Every slot shows the unread arrow: nothing sets the read one.
  engine::setActive(imgArrowUnread, true);
  engine::setActive(imgArrowRead, false);
}

void NoticeSlot::Build(std::shared_ptr<NoticeModel> notice) {
  Clear();
  model = std::move(notice);
  if (!model) return;
  engine::setText(textTitle, model->title);
  // A notice written 172800 seconds ago has 86400 of the 259200 left and still counts as recent.
  const bool recent = ClientTime::getRemainTimeAddSec(model->write_at, kNewSeconds) > 0;
  const bool unread = engine::KeyValueStore::current().getInt(NoticeData::newKey(model->id)) < 1;
  engine::setActive(imgNew, recent && unread);
  engine::setText(textDate, ClientTime::getTimeToStr(model->write_at));
}

void NoticeSlot::onClick() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  const std::string key = NoticeData::newKey(model->id);
  // Only the first tap writes to the store; the saved 10 fails this test later.
  if (store.getInt(key) < 1) {
    store.setInt(key, NoticeData::kOpened);
    store.save();
  }
  // Keep the notice alive: the popup's view may rebuild this slot.
  const std::shared_ptr<NoticeModel> notice = model;
  NoticeData::callViewNotice(notice);
}
