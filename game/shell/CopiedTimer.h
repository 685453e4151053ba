#pragma once
// The countdown of a component that scenes copy (a list cell, a slot).

#include "shell/RemainTimer.h"

// A copy, and a recycled copy made like its template again, is an idle
// timer without callbacks: the source's callbacks are bound to the source
// and the beat knows the source alone. The component binds its own on use.
class CopiedTimer : public RemainTimer {
public:
  CopiedTimer() = default;
  CopiedTimer(const CopiedTimer&) : RemainTimer() {}
  CopiedTimer& operator=(const CopiedTimer&) {
    tickOff();
    count = 0;
    tickCall = {};
    completeCall = {};
    return *this;
  }
};
