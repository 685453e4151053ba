#pragma once
// The scripted player's forge errand, after the item shop errand: it opens
// the forge page "equip" by the home page's forge button, decomposes the first
// two free pieces of the decomposition tab (saying yes to the question and
// closing each result page by the back key), produces one step in weapon
// slot 1 with the first material it holds enough of, finishes it at once,
// collects it, closes the result and leaves by the page's back handler for
// the home page. Each step is traced; a step that waits too long ends the
// errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <set>

#include "ErrandSteps.h"
#include "Hands.h"

class Page_Equip;

class ForgeErrand {
public:
  explicit ForgeErrand(std::function<void(const std::string&)> note)
      : m_steps("forge", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step {
    Open, Shown, Choose, Confirm, Results, ProduceOpen, ProduceChoose, Producing, FinishConfirm,
    Finished, Collected, Leave, Left, Done
  };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  // The pieces tapped for the decomposition; the material stepped up.
  std::set<int> m_picked;
  bool m_stepped { false };
  bool m_succeeded { false };
  int m_decomposed { 0 };
};
