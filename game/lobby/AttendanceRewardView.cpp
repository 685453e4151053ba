/*
 * Turns a track's stored day rows into parsed rewards and draws them into a large reward block;
 * the functions keep no state of their own, and the block's widgets may each be null.
 */
#include "lobby/AttendanceRewardView.h"

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "lobby/AttendanceLogic.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace attendview {

std::optional<RewardItem> dayReward(int aid, int day) {
  const AttendanceLogic::ItemList* items = AttendanceLogic::getAttendanceItemList(aid);
  if (!items) return std::nullopt;
  std::optional<RewardItem> found;
  // The loop runs on after a match, which is what lets a later row for the same day replace an
  // earlier one.
  for (const auto& item : *items)
    if (item && item->idx == day) found = RewardItem(std::optional<std::string_view>(item->reward));
  if (found && !found->type) return std::nullopt;
  return found;
}

int shownAmount(const RewardItem& reward, std::initializer_list<std::string_view> countOne) {
  for (std::string_view type : countOne)
    if (reward.type == std::optional<std::string>(type)) return 1;
  return reward.amount;
}

void showLargeReward(const std::optional<RewardItem>& reward, engine::RawImage* picture,
                     engine::Text* text, engine::RawImage* background, const std::string& label) {
  if (!reward) {
    if (picture) picture->object()->setActive(false);
    if (background) background->object()->setActive(false);
    if (text) text->setText("");
    return;
  }
  if (picture) picture->object()->setActive(true);
  // The text is passed along here too, so the caller's label has to be written after this call to
  // be the one that stays.
  reward->setRewardImage(*reward, picture, text);
  if (text) text->setText(label);
  if (!background) return;
  background->object()->setActive(true);
  // The grade names the picture: a grade 4 card asks for "4", while other reward types ask for
  // "1".
  int grade = 1;
  // A card the table does not hold keeps background 1.
  if (reward->type == std::optional<std::string>("Card"))
    if (auto model = CardData::getModel(reward->id)) grade = model->grade;
  TextureLoader::reqCount += 1;
  TextureLoader::request("CardGradeBG", std::to_string(grade), ImageLoader::procImgMain,
                         LoadTarget(background), "jpg");
}

}  // namespace attendview
