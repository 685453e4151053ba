#pragma once
// The scripted player's cash shop errand, before the battle errand: it
// opens "pay_new" by the home page's dia read-out (its dia tab a tap away
// when it opens on another), taps the first dia pack's buy button and the
// confirmation's yes, waits for the store to confirm this purchase after
// the server verified it (a refused purchase ends the errand, not done),
// traces the dia and the toast, and closes the shop; then it opens
// "pay_package" by the home page's package button, traces the tab shown and
// the tab buttons offered, and closes it. It runs only in the runner's
// own sample world: a scripted player spends no real money. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <cstddef>
#include <utility>

#include "ErrandSteps.h"
#include "Hands.h"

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

  // Frames a refused purchase is given to show it was refused.
  static constexpr std::int64_t kRefusalWait = 120;

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  std::size_t m_confirmedBefore { 0 };
  bool m_diaTabTapped { false };
  bool m_bought { false };
};
