/*
 * Builds rows of grade stars by cloning a template star under a container and switching each clone
 * on or off, and fills the label of one extra reward. Build reads the card's model for the row
 * length and the lit count, then runs setStars once for each of the two rows. Clones stay in the
 * handle lists between calls, so a later Build mostly just toggles them. Both classes fetch their
 * pictures through requestSprite.
 */
#include "shop/GachaGradeImages.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardItem.h"
#include "shop/GachaRecords.h"
#include "title/ImageLoader.h"

namespace {

// A null target is skipped, so callers can pass the result of a handle or component lookup
// unchecked.
void requestSprite(const std::string& folder, const std::string& name,
                   engine::SpriteRenderer* target) {
  if (target)
    ItemPicture::request(folder, name, &ImageLoader::procTexture2Sprite, LoadTarget(target), "png");
}

}  // namespace

void GachaGradeImages::registerType() {
  engine::ComponentRegistry::add<GachaGradeImages>("GachaGradeImages")
      .field("empty", &GachaGradeImages::empty)
      .field("fill", &GachaGradeImages::fill)
      .field("gradeStar", &GachaGradeImages::gradeStar)
      .field("distStar", &GachaGradeImages::distStar);
}

void GachaGradeImages::Build(const Card& card) {
  const auto model = CardData::getModel(card.card_id);
  // Without a model the cap is 0 and setStars returns at once, so both rows keep whatever an
  // earlier Build left.
  maxGrade = model ? GradeStarMaker::boundedStars(CardData::GetCardMaxGrade(model->getType()),
                                                  "gacha grade stars")
                   : 0;
  // Grade and row length are equal here, which lights the whole empty row as the background for
  // the filled one.
  setStars(emptyStars, empty.get(), "icon_star_middle_EMPTY", maxGrade, maxGrade);
  setStars(fillStars, fill.get(), "icon_star_middle", model ? model->grade : 0, maxGrade);
}

void GachaGradeImages::setStars(std::vector<engine::ObjectHandle>& objList,
                                engine::Object* container, const std::string& imageName,
                                int grade, int rowMax) {
  const engine::Object* star = gradeStar.get();
  if (rowMax < 1 || !container) return;
  for (int i = 0; i < rowMax; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A slot is refilled in place when its handle has gone empty, so list index and row position
    // stay the same number.
    if (at >= objList.size() || !objList[at]) {
      if (!star) return;
      engine::Object* copy = engine::Object::instantiate(*star, container);
      const engine::Vec3 p = star->localPosition();
      // The row is spread evenly around x = 0: with rowMax 5 and distStar 1 the stars stand at -2,
      // -1, 0, 1 and 2.
      const float x = float(i) * distStar - float(rowMax - 1) * distStar * 0.5f;
      copy->setLocalPosition({ x, p.y, p.z });
      if (at < objList.size())
        objList[at] = copy;
      else
        objList.emplace_back(copy);
    }
    engine::Object* o = objList[at].get();
    auto* sprite = o->getComponent<engine::SpriteRenderer>();
    // The texture is requested only while the sprite is still empty, so a reused star is not
    // loaded again.
    if (sprite && !sprite->sprite()) requestSprite("CardGradeBG", imageName, sprite);
    o->setActive(i < grade);
  }
}

void RewardGradeUpItemInGacha::registerType() {
  engine::ComponentRegistry::add<RewardGradeUpItemInGacha>("RewardGradeUpItemInGacha")
      .child("textRewardName", &RewardGradeUpItemInGacha::textRewardName, "textRewardName")
      .child("rewardImage", &RewardGradeUpItemInGacha::rewardImage, "rewardImage");
}

void RewardGradeUpItemInGacha::Build(int index, const std::shared_ptr<GachaReward>& gachaReward) {
  // checkIndex also fails until setTotalCountByIndex has run on the reward, as
  // GachaInput::AddGachaReward does.
  if (!gachaReward || !gachaReward->checkIndex(index)) {
    Hide();
    return;
  }
  const int amount = gachaReward->getTotalAmount(index);
  const RewardItem item(gachaReward->type, gachaReward->id, amount);
  if (engine::TextMesh* t = textRewardName.get())
    t->setText(item.getName() + "x" + std::to_string(amount));
  requestSprite("ResourcesSmall", gachaReward->type, rewardImage.get());
  Show();
}
