/*
 * Finds the art and grade of the master row behind a reward, and sends picture requests to the
 * texture loader with the pending count kept in step. The lookups come in two kinds: cards are
 * read straight from CardData, while gifts, materials and equipment go through hooks in
 * RewardHooks that may be unset. Either way a missing row ends as none, which callers test before
 * they call request.
 */
#include "rewards/ItemPicture.h"

#include "cards/CardData.h"
#include "rewards/RewardHooks.h"
#include "title/ImageLoader.h"

void ItemPicture::request(const std::string& folder, const std::string& name,
                          const TextureLoader::TextureCallback& handler, LoadTarget target,
                          const std::string& extension) {
  // Raised before the call, so a request that finishes inside it finds its own count already
  // added.
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, name, handler, std::move(target), extension);
}

void ItemPicture::show(engine::RawImage* target, const std::string& folder, const std::string& name,
                       const std::string& extension) {
  // The test comes before request, so a null target leaves the pending count untouched.
  if (target) request(folder, name, ImageLoader::procImgMain, LoadTarget(target), extension);
}

std::optional<std::string> ItemPicture::cardArt(int cardId) {
  auto model = CardData::getModel(cardId);
  if (!model) return std::nullopt;
  std::string image = model->getImage(false);
  // An army card without its army row has no art.
  if (image.empty()) return std::nullopt;
  return image;
}

std::optional<int> ItemPicture::cardGrade(int cardId) {
  auto model = CardData::getModel(cardId);
  if (!model) return std::nullopt;
  return model->grade;
}

std::optional<std::string> ItemPicture::giftArt(int giftId) {
  const auto& slot = RewardHooks::get().giftModel;
  // An unset hook gives the same none as an id without a row, so callers need one test for both.
  auto row = slot ? slot(giftId) : std::nullopt;
  if (!row) return std::nullopt;
  return row->image;
}

std::optional<int> ItemPicture::giftGrade(int giftId) {
  const auto& slot = RewardHooks::get().giftModel;
  auto row = slot ? slot(giftId) : std::nullopt;
  if (!row) return std::nullopt;
  return row->grade;
}

std::optional<std::string> ItemPicture::materialArt(int materialId) {
  const auto& slot = RewardHooks::get().equipMaterialModel;
  auto row = slot ? slot(materialId) : std::nullopt;
  if (!row) return std::nullopt;
  return row->image;
}

std::optional<std::string> ItemPicture::equipArt(int equipId) {
  const auto& slot = RewardHooks::get().equipModel;
  auto row = slot ? slot(equipId) : std::nullopt;
  if (!row) return std::nullopt;
  return row->image;
}

const char* ItemPicture::gachaPointKey(int id) {
  // Id 2 gives "GachaPointSkill", while id 1 falls into the gap and gives null.
  switch (id) {
    case 0:
      return "gacha_point";
    case 2:
      return "GachaPointSkill";
    case 3:
      return "GachaPointReward";
    default:
      return nullptr;
  }
}

const char* ItemPicture::scrollKey(int id) {
  switch (id) {
    case 1:
      return "atk_scroll";
    case 2:
      return "def_scroll";
    case 3:
      return "support_scroll";
    default:
      return nullptr;
  }
}
