#pragma once
// What the card reveals of the post box and the presents share: one reveal
// frame's figure, name and army-type icon drawn for a card.

#include <string>
#include <vector>

#include "engine/core/Handle.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CardModel;

namespace cardreveal {

// The reveal frames prefix + "1", prefix + "2", ... under `layer`, up to
// the first one missing or `most`, with each frame's "sg", "textName" and
// "imgType" (null where the frame lacks them), appended to the lists.
void findFrames(engine::Object* layer, const std::string& prefix, int most,
                std::vector<engine::ObjectHandle>& frames,
                std::vector<engine::Handle<engine::SkeletonGraphic>>& figures,
                std::vector<engine::Handle<engine::Text>>& names,
                std::vector<engine::Handle<engine::RawImage>>& armyTypes);

// Resets the figure (no model, no material, "idle" looping) and asks for
// the model `image` from "ArmyBase" into it; writes the card's name and
// asks for its army-type icon. Each request counts one pending load.
void showCard(engine::SkeletonGraphic* figure, engine::Text* name, engine::RawImage* armyType,
              const std::string& image, const CardModel& model);

}  // namespace cardreveal
