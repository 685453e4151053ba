#pragma once
// Drawing a stored PvP deck on a screen's ten figures: the battle room's
// two sides and the top-five deck popup. Each placed card is loaded from
// "ArmyBase" (its costume's picture when the row lists one), plays "idle"
// and is scaled by the screen's standard size times the card's display
// scale at its grade. A card without a skeleton of its own takes the
// default one, as the battle's units do; since skeletons carry no art the
// figure also holds a box of its place with the card's name, at the
// screen's size whatever the figure's scale (child "cardName").

#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class RankPlayer;

namespace DeckFigureView {

using Figure = engine::Handle<engine::SkeletonGraphic>;
// Deck slot to figure.
using Figures = std::map<int, Figure>;

// The ten figures in scene order, by the slot each draws; slots without a
// figure, or beyond the list, are left out.
Figures bySlot(const std::vector<Figure>& figures);
void hide(const Figures& figures);
void show(engine::SkeletonGraphic* figure, int cardId, int grade, const std::string& image,
          engine::Vec3 standardSize);
// Another player's stored deck of a rank row: a card the grade list leaves
// out is drawn at its model's grade. Hides the figures first.
void showRankDeck(const RankPlayer& row, const Figures& figures, engine::Vec3 standardSize);

}  // namespace DeckFigureView
