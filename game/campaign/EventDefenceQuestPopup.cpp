/*
 * Lists the quests of the defence event group and keeps the list current while the popup is
 * enabled. onEnable() subscribes build() to the quest store's notice and runs it once; onDisable()
 * takes the subscription back. build() gathers the group's quests, sorts them and writes them into
 * rows that are kept in dic_slot and reused from one build to the next.
 */
#include "campaign/EventDefenceQuestPopup.h"

#include "campaign/EventDefenceQuestSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void EventDefenceQuestPopup::registerType() {
  engine::ComponentRegistry::add<EventDefenceQuestPopup>("EventDefenceQuestPopup")
      .child("slotQuest", &EventDefenceQuestPopup::slotQuest, "slotQuest")
      .child("tr_slot_contents", &EventDefenceQuestPopup::tr_slot_contents, "tr_slot_contents");
  engine::UiActions::add<EventDefenceQuestPopup>("onClose", &EventDefenceQuestPopup::onClose);
}

void EventDefenceQuestPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The flag keeps build() from being added twice, which would rebuild the list twice per notice.
  if (!m_subscribed) {
    Quest2Data::onQuest2Updater.add(
        engine::Delegate<void()>::bind(this, &EventDefenceQuestPopup::build));
    m_subscribed = true;
  }
  build();
  TextureLoader::loadComplete();
}

void EventDefenceQuestPopup::onDisable() {
  if (!m_subscribed) return;
  Quest2Data::onQuest2Updater.remove(
      engine::Delegate<void()>::bind(this, &EventDefenceQuestPopup::build));
  m_subscribed = false;
}

void EventDefenceQuestPopup::clearSlot() {
  for (auto& [n, row] : dic_slot) engine::setActive(row, false);
}

void EventDefenceQuestPopup::build() {
  const auto models =
      Quest2Data::getQuest2ModelList(Value::getValueInt("ValueEventDefenceQuestGroupId"));
  if (!models || models->empty()) return;
  clearSlot();
  QuestLogic2::QuestList quests;
  // The store key joins group and index: group 3, index 5 gives 5 + 3 * 100 = 305. Models without
  // a stored quest get no row.
  for (const auto& m : *models)
    if (m)
      if (auto q = Quest2Data::getQuest2(m->idx + m->group_id * 100)) quests.push_back(q);
  QuestLogic2::sortQuestView(quests, true);
  int n = 0;
  for (const auto& quest : quests) {
    // dic_slot is keyed by position in the sorted list, not by quest, so a row may show another
    // quest after a rebuild. An unused position yields an empty handle, and the template is then
    // cloned for it. Rows past the new count stay hidden by clearSlot().
    engine::Object* row = dic_slot[n].get();
    if (!row) {
      engine::Object* tpl = slotQuest.get();
      if (!tpl) return;
      row = engine::Object::instantiate(*tpl, tr_slot_contents.get());
      dic_slot[n] = row;
    }
    if (auto* slot = row->getComponent<EventDefenceQuestSlot>()) slot->build(quest);
    row->setActive(true);
    ++n;
  }
}

void EventDefenceQuestPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
