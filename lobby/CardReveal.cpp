/*
 * Draws a card into a reveal frame: the name is written at once, while the figure and the
 * army-type icon are requested and arrive through ImageLoader's handlers. A null target is
 * skipped, together with its request and its pending count.
 */
#include "lobby/CardReveal.h"

#include "cards/CardModel.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace cardreveal {

void showCard(engine::SkeletonGraphic* figure, engine::Text* name, engine::RawImage* armyType,
              const std::string& image, const CardModel& model) {
  if (figure) {
    // The old figure is cleared before the request, so the previous card's model does not stand
    // there while the new one loads.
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
