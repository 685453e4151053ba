#pragma once
// The scripted player's purchase errand, after the battle errand: it reads
// the stage page's dia and silver panels (opening the page when the battle
// left for another), opens "main_banner" (as the home
// page's banner will), presses the starter pack's buy button, says yes to
// the confirmation, waits for the store purchase to be verified and
// consumed, reads the done button, closes the popup and goes back to the
// page it found. It runs only in the runner's own sample world: a scripted
// player spends no real money. Each step is traced; a step that waits too long ends the errand,
// traced.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ErrandSteps.h"

namespace engine {
class Object;
}

// The popup `key` when it tops its layer and shows; none else.
engine::Object* popupObject(const std::string& key);

class PurchaseErrand {
public:
  explicit PurchaseErrand(std::function<void(const std::string&)> note)
      : m_steps("purchase", std::move(note), Step::Panels) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  // Once done: whether the pack was bought, and what became of the errand.
  bool bought() const { return m_bought; }
  // Found bought on an earlier run: nothing to buy, the errand done.
  bool boughtBefore() const { return m_boughtBefore; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Panels, Banner, Pay, Confirm, Verified, Close, Home, HomeShown, Done };
  void finish(std::int64_t frame);

  ErrandSteps<Step> m_steps;
  bool m_stageAsked { false };
  std::optional<std::string> m_startPage;
  bool m_bought { false };
  bool m_boughtBefore { false };
};
