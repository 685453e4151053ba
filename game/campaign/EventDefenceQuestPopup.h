#pragma once
// "event_defence_quest": the quests of the event group (server constant
// "ValueEventDefenceQuestGroupId"), claimable ones first, one
// EventDefenceQuestSlot row each, rebuilt on every quest store change
// while shown. No arguments. A group without quests leaves the rows.
//
// Scene children: "slotQuest" (the row template), "tr_slot_contents" (the
// rows' parent). Action "onClose".

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/Popup.h"

class EventDefenceQuestPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void build();
  void clearSlot();
  void onClose();

  engine::ObjectHandle slotQuest;
  engine::ObjectHandle tr_slot_contents;
  std::map<int, engine::ObjectHandle> dic_slot;
  engine::Handle<Popup> basePopup;

private:
  bool m_subscribed { false };
};
