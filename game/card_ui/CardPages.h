#pragma once
// What the card pages (the card page, the deck page, the card list page,
// the troop page) and their popups share: the text of a key, showing an
// object, the tutorial and main-quest tests, the currency read-outs, the
// card order of the lists, the way back to a mode scene, and the pair of
// store listeners a page holds while it is shown.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/ui/HandleOps.h"

class Card;
class CashPanel;
class Quest2;
class SilverPanel;

namespace cardpages {

// The localised text of the key; empty when it has none.
std::string tr(std::string_view key);

inline void show(const engine::ObjectHandle& h, bool on) {
  engine::setActive(h, on);
}

template <class C>
void show(const engine::Handle<C>& h, bool on) {
  engine::setActive(h, on);
}

// The first-run tutorial is not over (the player's `tutorial` below 1).
bool inTutorial();
// The main quest in progress; null without one.
std::shared_ptr<Quest2> mainQuest();

// Both read-outs at the player's dia and silver; nothing without a player.
void buildCurrency(CashPanel* cash, SilverPanel* silver);
// The same for the panels on these objects.
void buildCurrency(const engine::ObjectHandle& cash, const engine::ObjectHandle& silver);

// Grade, then level (high first), then the first names in name order;
// stable.
void sortByGradeLevelName(std::vector<std::shared_ptr<Card>>& cards);

// Leaving a card page without a page to go back to: the mode scene whose
// flag sent the player here (infinite, battle room, tower, in that order),
// else home.
void backToModeScene();

// The card store's change notice and the player store's change callbacks,
// added together on the page's show and removed on its hide. Adding again
// while listening, or removing while not, does nothing.
class StoreListeners {
public:
  using Callback = engine::Delegate<void()>;
  void listen(Callback cards, Callback player);
  void stop();
  bool listening() const { return m_on; }

private:
  Callback m_cards;
  Callback m_player;
  bool m_on { false };
};

}  // namespace cardpages
