/*
 * Finds the numbered reveal frames of a scene layer and draws a card into the parts of one frame.
 * findFrames fills four parallel lists, and showCard takes the parts found at one index, any of
 * which may be null.
 */
#include "lobby/CardReveal.h"

#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace cardreveal {

namespace {

template <class T>
T* componentOf(engine::Object* frame, const char* name) {
  engine::Object* child = frame->findChild(name);
  return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void findFrames(engine::Object* layer, const std::string& prefix, int most,
                std::vector<engine::ObjectHandle>& frames,
                std::vector<engine::Handle<engine::SkeletonGraphic>>& figures,
                std::vector<engine::Handle<engine::Text>>& names,
                std::vector<engine::Handle<engine::RawImage>>& armyTypes) {
  if (!layer) return;
  for (int n = 1; n <= most; ++n) {
    engine::Object* frame = layer->findChild(prefix + std::to_string(n));
    if (!frame) break;
    // All four lists grow together even when a part is missing, so one index means the same frame
    // in each. They are not emptied first; a second call on the same lists appends again.
    frames.emplace_back(frame);
    figures.emplace_back(componentOf<engine::SkeletonGraphic>(frame, "sg"));
    names.emplace_back(componentOf<engine::Text>(frame, "textName"));
    armyTypes.emplace_back(componentOf<engine::RawImage>(frame, "imgType"));
  }
}

void showCard(engine::SkeletonGraphic* figure, engine::Text* name, engine::RawImage* armyType,
              const std::string& image, const CardModel& model) {
  if (figure) {
    // The old model is dropped before the request, so a reused frame does not show the previous
    // card's figure while the new one loads.
    figure->clearSkeletonData();
    figure->setMaterial(nullptr);
    figure->setStartingAnimation("idle");
    figure->setStartingLoop(true);
    TextureLoader::reqCount += 1;
    TextureLoader::requestDSpineObject("ArmyBase", image, ImageLoader::procArmySpineUI,
                                       LoadTarget(figure));
  }
  if (name) name->setText(model.GetName1());
  if (armyType) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardGradeBG", "icon_job_" + std::to_string(model.getArmyType()),
                           ImageLoader::procImgMain, LoadTarget(armyType), "png");
  }
}

}  // namespace cardreveal
