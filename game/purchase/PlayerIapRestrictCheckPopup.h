#pragma once
// The question "may this player pay?" asked before a store purchase when
// the server wants the player's answer first ("playerIapRestrictCheck"). It
// is a plain yes/no box with the title, text and two actions it is opened
// with, so it is the shared message box registered under its own type:
// the Enter key answers yes, the back key no, an action runs once, and an
// opening without a "no" action leaves none (a stale one never runs).

#include "shell/DecisionPopup.h"

class PlayerIapRestrictCheckPopup : public DecisionPopup {
public:
  static void registerType();
};
