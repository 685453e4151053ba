#pragma once
// What the card reveals of the post box and the presents share: one reveal
// frame's figure, name and army-type icon drawn for a card.

#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CardModel;

namespace cardreveal {

// Resets the figure (no model, no material, "idle" looping) and asks for
// the model `image` from "ArmyBase" into it; writes the card's name and
// asks for its army-type icon. Each request counts one pending load.
void showCard(engine::SkeletonGraphic* figure, engine::Text* name, engine::RawImage* armyType,
              const std::string& image, const CardModel& model);

}  // namespace cardreveal
