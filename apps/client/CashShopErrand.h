#pragma once
// The scripted player's cash shop errand, before the battle errand: it
// opens "pay_new" on its dia tab (as the home page's dia read-out will),
// reads the dia read-out, presses the first dia pack's buy button, says yes
// to the confirmation, waits for the store purchase to be verified, traces
// the dia and the toast, and closes the shop; then it opens "pay_package"
// on tab 1 (as the home page's package button will), traces the tab shown
// and the tab buttons offered, and closes it. It runs only in the runner's
// own sample world: a scripted player spends no real money. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <utility>
#include "ErrandSteps.h"

class CashShopErrand {
public:
  explicit CashShopErrand(std::function<void(const std::string&)> note)
      : m_steps("cash shop", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool bought() const { return m_bought; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step {
    Open,
    Shown,
    Confirm,
    Verified,
    Close,
    Closed,
    PackageShown,
    PackageClosed,
    Done
  };

  ErrandSteps<Step> m_steps;
  bool m_bought { false };
};
