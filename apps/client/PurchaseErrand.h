#pragma once
// The scripted player's purchase errand, after the battle errand: it reads
// the stage page's dia and silver panels (opening the page by the home
// page's story button when the battle left for home) and goes back, opens
// "main_banner" by the home page's banner, taps the starter pack's buy
// button and the confirmation's yes, waits for the store to confirm this
// purchase after the server verified it (a refused one ends the errand,
// not done), reads the done button and closes the popup. It runs only in the runner's own sample
// world: a scripted player spends no real money. Each step is traced; a step that waits too long
// ends the errand, traced.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <cstddef>

#include "ErrandSteps.h"
#include "Hands.h"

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

  // Frames a refused purchase is given to show it was refused.
  static constexpr std::int64_t kRefusalWait = 120;

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  bool m_stageAsked { false };
  std::size_t m_confirmedBefore { 0 };
  bool m_bought { false };
  bool m_boughtBefore { false };
};
