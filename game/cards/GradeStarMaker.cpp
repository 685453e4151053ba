/*
 * Draws a card's grade as a row of stars, optionally over a second row of empty ones. Build bounds
 * the kind's maximum grade and runs setStars for each row wanted. The clones stay in emptyStars
 * and fillStars, so a later Build mostly switches existing stars on or off.
 */
#include "cards/GradeStarMaker.h"

#include <string>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "rewards/ItemPicture.h"
#include "shell/Log.h"
#include "title/ImageLoader.h"

void GradeStarMaker::registerType() {
  engine::ComponentRegistry::add<GradeStarMaker>("GradeStarMaker")
      .field("objectStar", &GradeStarMaker::objectStar)
      .field("emptyContainer", &GradeStarMaker::emptyContainer)
      .field("fillContainer", &GradeStarMaker::fillContainer)
      .field("starSize", &GradeStarMaker::starSize);
}

// Examples: -1 gives 0, 7 gives 7, and 14 gives 10 with a warning in the log.
int GradeStarMaker::boundedStars(int count, const char* where) {
  if (count <= kMaxStars) return count < 0 ? 0 : count;
  Log::w(std::string(where) + ": " + std::to_string(count) + " stars asked; " +
         std::to_string(kMaxStars) + " drawn");
  return kMaxStars;
}

void GradeStarMaker::Build(CardType type, int grade, bool showEmpty) {
  // Skill cards get no stars, so the whole object is hidden; the next Build for another kind shows
  // it again.
  if (type == CardType::skill) {
    Hide();
    return;
  }
  maxGrade = boundedStars(CardData::GetCardMaxGrade(static_cast<int>(type)), "grade stars");
  // Indexed by STAR_SIZE, so the order must follow that enum: middle, value 1, gives
  // "icon_star_middle".
  static const char* const kSize[] = { "small", "middle", "large" };
  const std::string base = std::string("icon_star_") + kSize[static_cast<int>(starSize)];
  if (showEmpty) setStars(emptyStars, emptyContainer, base + "_EMPTY", maxGrade, maxGrade);
  // grade needs no bound of its own, since setStars walks only maxGrade stars: grade 12 with a
  // maximum of 6 fills 6.
  setStars(fillStars, fillContainer, base, grade, maxGrade);
  Show();
}

void GradeStarMaker::setStars(std::vector<engine::ObjectHandle>& objList,
                              const engine::ObjectHandle& container, const std::string& imageName,
                              int grade, int maxGradeOfRow) {
  engine::Object* parent = container.get();
  const engine::Object* source = objectStar.get();
  if (!parent || !source) return;
  for (int i = 0; i < maxGradeOfRow; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A handle whose star is gone gets a new clone in the same place, so index and position in the
    // row stay matched.
    if (at >= objList.size() || !objList[at]) {
      engine::Object* copy = engine::Object::instantiate(*source, parent);
      if (at < objList.size())
        objList[at] = copy;
      else
        objList.push_back(copy);
    }
    engine::Object* star = objList[at].get();
    if (auto* image = star->getComponent<engine::Image>(); image && !image->hasSprite())
      ItemPicture::request("CardGradeBG", imageName, &ImageLoader::procImg, image, "png");
    // Stars are made up to the maximum and only switched here: grade 3 of 6 shows indexes 0 to 2
    // and hides 3 to 5.
    star->setActive(i < grade);
  }
}

void GradeStarMaker::Show() {
  object()->setActive(true);
}

void GradeStarMaker::Hide() {
  object()->setActive(false);
}
