#pragma once
// The scripted player's errand on the deck pages, before the card pages
// errand: the road a player has to them. The home page's season button
// opens the PvP season page "battle" (a popup over it, as the season's
// result, is read and closed by its own button); its "PVP 덱" button opens
// the deck page "card_deploy", whose card list button opens "card_info";
// that page's close leads back to the season page, and the errand ends
// there (the player then walks home). Each step is traced; a step that
// waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ErrandSteps.h"
#include "Hands.h"

enum class CardDeployErrandStep { Open, Season, Deploy, Info, Back, Done };

class CardDeployErrand : public SteppedErrand<CardDeployErrandStep> {
public:
  using Step = CardDeployErrandStep;

  explicit CardDeployErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("card deploy", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  std::string m_deck;
};
