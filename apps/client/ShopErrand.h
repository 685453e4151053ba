#pragma once
// The scripted player's item shop errand, after the purchase errand: it
// opens "shop" by the home page's shop button, waits for the shop list,
// buys the first goods of the shown shop it can pay with silver (the cell's buy
// button, then the buy popup's), taps through "cardget" and the shop's
// level-up notice, presses the boutique button (a new player meets the
// tutorial notice, which the player's message answer closes) and goes back
// to "main". Each step is traced; a step that waits too long ends the
// errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

class ShopErrand {
public:
  explicit ShopErrand(std::function<void(const std::string&)> note)
      : m_steps("shop", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  // Once done: whether goods were bought, and what became of the errand.
  bool bought() const { return m_bought; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, List, Pick, Confirm, Granted, Boutique, Home, HomeShown, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  bool m_bought { false };
  std::string m_goods;
};
