#pragma once
// What the equipment store and actions read from the lobby, which lands
// later: the pending mail reward text (a fodder stack's reward takes its
// amount from it) and the fun-event record of the enhance answer. The lobby
// fills the slots; empty, the text reads as empty and the record is skipped.

#include <functional>
#include <string>

#include "protocol/Response.h"

struct EquipHooks {
  // MailLogic::getTempMailReward / setTempMailReward.
  std::function<std::string()> getTempMailReward;
  std::function<void(const std::string&)> setTempMailReward;
  // FuneventData::setFunevent with the enhance answer's "funevent".
  std::function<void(const BeanPtr&)> setFunevent;
  // Clears the troop page's selected deck slot (the feeding popup's close).
  std::function<void()> clearTroopSelected;

  static EquipHooks& get();
};
