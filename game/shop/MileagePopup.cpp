/*
 * Draws a player's progress along a three-step track and, in a popup, the reward of each step. A
 * track line keeps its mileage model, and a click hands that shared model to the popup as its
 * first argument. On enabling, the popup takes the model back out and has three cells build
 * themselves from one threshold and one reward each. A cell picks its picture source and its count
 * by the reward's type word, keeps the reward, and passes it on to the item info popup when
 * clicked. The claim sends the model's id with the number of the step.
 */
#include "shop/MileagePopup.h"

#include <array>
#include <string>
#include <string_view>

#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardTable.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "shop/GachaLogic.h"
#include "shop/GachaRecords.h"
#include "shop/GachaUi.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

void placeMarker(const engine::ObjectHandle& marker, float x) {
  if (engine::Object* m = marker.get()) {
    // Only x is laid out by the track; the height set in the screen is kept and z is put to 0.
    const engine::Vec3 p = m->localPosition();
    m->setLocalPosition({ x, p.y, 0 });
  }
}

// The types a step cell pictures from the common bundle, by the type's own
// picture (or the one its id or amount picks).
constexpr std::array<std::string_view, 19> kCommonPictured {
  "Cash",        "Silver",      "Scroll",        "MagicPowder",   "InstantTicket",
  "AP",          "Medal",       "TowerMedal",    "Point",         "InfiniteKey",
  "WhetStone",   "EnhanceFull", "EnhanceHalf",   "InfinitePoint", "Vigor",
  "SummonTicket", "EventPoint", "BattlePoint",   "LevelupPiece",
};

// The count a step cell writes: the plain amount, or one for the types that
// are one thing whatever their amount.
std::string countText(const RewardItem& reward) {
  // The type has to be set, which the cell's Build checks before it gets here. An "Equip" reward
  // gives "x1" whatever its amount, 500 "Silver" gives "x500".
  const std::string& w = *reward.type;
  if (w == "Equip" || w == "SummonTicket" || w == "LevelupPieceSelect") return "x1";
  return "x" + std::to_string(reward.amount);
}

}  // namespace

// --- Track line ---

void MileageSlot::registerType() {
  engine::ComponentRegistry::add<MileageSlot>("MileageSlot")
      .child("mileName", &MileageSlot::mileName, "mileName")
      .child("point", &MileageSlot::point, "point")
      .field("gaugePoint", &MileageSlot::gaugePoint)
      .field("mileage1", &MileageSlot::mileage1)
      .field("mileage2", &MileageSlot::mileage2)
      .field("mileage3", &MileageSlot::mileage3);
  engine::UiActions::add<MileageSlot>("onClick", &MileageSlot::onClick);
}

void MileageSlot::Build(std::shared_ptr<GachaMileageModel> model) {
  gmModel = std::move(model);
  // With no model the texts and gauge keep what they showed, and onClick does nothing.
  if (!gmModel) return;
  const auto record = PlayerData::getGachaMileageOne<PlayerGachaMileage>(gmModel->id);
  // A player with no record for this track counts as having 0 points.
  const int points = record ? record->point : 0;
  setText(mileName, gmModel->name);
  setText(point, std::to_string(points));
  // A last threshold of 0 has no scale: full from one point, else empty.
  const float m3 = static_cast<float>(gmModel->mileage3);
  // Maps points to a length on the track, in proportion to the last threshold. With thresholds 50,
  // 100 and 200 and 100 points, the bar is 116 long and the markers stand at 58, 116 and 232.
  auto along = [m3](float value) {
    if (m3 > 0) return value / m3 * kTrackLength;
    return value >= 1 ? kTrackLength : 0.0f;
  };
  if (engine::Object* bar = gaugePoint.get())
    bar->setSizeDelta({ along(static_cast<float>(points)), bar->sizeDelta().y });
  placeMarker(mileage1, along(static_cast<float>(gmModel->mileage1)));
  placeMarker(mileage2, along(static_cast<float>(gmModel->mileage2)));
  // The last threshold is the scale itself, so its marker stands at the end, also when the
  // threshold is 0.
  placeMarker(mileage3, kTrackLength);
}

void MileageSlot::onClick() {
  // The popup reads its first argument as exactly this shared pointer type, so changing the type
  // on one side has to be followed on the other.
  if (gmModel) GameView::loadPopupSimple("mileagereward", GameView::Args { gmModel });
}

// --- Step cell ---

void MileageRewardPopupSlot::registerType() {
  engine::ComponentRegistry::add<MileageRewardPopupSlot>("MileageRewardPopupSlot")
      .child("slotMileage", &MileageRewardPopupSlot::slotMileage, "slotMileage")
      .child("imgMain", &MileageRewardPopupSlot::imgMain, "imgMain")
      .child("itemName", &MileageRewardPopupSlot::itemName, "itemName")
      .child("itemCount", &MileageRewardPopupSlot::itemCount, "itemCount");
  engine::UiActions::add<MileageRewardPopupSlot>("onClick", &MileageRewardPopupSlot::onClick);
}

// Fills the texts first and then the picture by type. The count is blanked at the start and
// written at the very end, so a reward with no type, or one of a type the cell does not draw,
// shows its name and threshold without a count.
void MileageRewardPopupSlot::Build(int threshold, const RewardItem& reward) {
  rewardItem = reward;
  const std::string value = std::to_string(threshold);
  setText(slotMileage, L::get("ID_POPUP_GACHAMILEAGE_MSG_SLOT_MILEAGE", { value }).value_or(value));
  setText(itemName, reward.getName());
  setText(itemCount, "");
  if (!reward.type) return;
  const std::string& w = *reward.type;
  engine::RawImage* image = imgMain.get();

  std::optional<RewardPicture> picture;
  // Set for the types whose old texture stays on the disabled image until the new one comes; for
  // the others it is cleared.
  bool keepTexture = false;
  if (w == "Puzzle") {
    // The amount of a puzzle reward names the piece and is no count: image "a" with amount 3 asks
    // for "a_3". This is why the count text stays empty for puzzles.
    if (const auto puzzle = CollectionData::getPuzzle(reward.id))
      picture = RewardPicture { "Puzzle", puzzle->image + "_" + std::to_string(reward.amount), "png" };
  } else if (w == "Card") {
    if (const auto art = ItemPicture::cardArt(reward.id)) picture = RewardPicture { "CardBase", *art, "png" };
  } else if (w == "Gift") {
    keepTexture = true;
    if (const auto art = ItemPicture::giftArt(reward.id)) picture = RewardPicture { "Gift", *art, "png" };
  } else if (w == "Equip") {
    keepTexture = true;
    if (const auto art = ItemPicture::equipArt(reward.id)) picture = RewardPicture { "equip", *art, "png" };
  } else if (w == "GachaPoint" || w == "LevelupPieceSelect") {
    // Lottery points show the plain picture whatever the pool.
    picture = RewardTable::picture(w);
  } else {
    bool known = false;
    for (std::string_view word : kCommonPictured) known = known || word == w;
    // A type this cell does not draw keeps the picture as it was.
    if (!known) return;
    // Takes the whole reward, because for some of these types the id or the amount decides the
    // picture.
    picture = RewardTable::pictureOf(reward);
  }

  if (image) {
    // Has to come before the request: done afterwards, it would wipe a picture that the loader
    // delivers at once.
    image->setEnabled(false);
    if (!keepTexture) image->setTexture(nullptr);
    // Puzzle pictures are shown with a strip of 0.065 cut off one edge, 0.065 and 0.935 making up
    // the full height. The other types get the full area back, since the same cell may have shown
    // a puzzle before.
    image->setUvRect(w == "Puzzle" ? engine::Rect { 0, 0.065f, 1, 0.935f } : engine::Rect { 0, 0, 1, 1 });
  }
  if (picture) ItemPicture::request(picture->folder, picture->name, &ImageLoader::procImgMain,
                                    LoadTarget(image), picture->ext);
  if (w != "Puzzle") setText(itemCount, countText(reward));
}

void MileageRewardPopupSlot::onClick() {
  GameView::loadPopupSimple("item_info", GameView::Args { rewardItem });
}

// --- Popup ---

void MileageRewardPopup::registerType() {
  engine::ComponentRegistry::add<MileageRewardPopup>("MileageRewardPopup")
      .child("popupName", &MileageRewardPopup::popupName, "popupName")
      .child("popupDetail", &MileageRewardPopup::popupDetail, "popupDetail")
      .child("rewardSlot1", &MileageRewardPopup::rewardSlot1, "rewardSlot1")
      .child("rewardSlot2", &MileageRewardPopup::rewardSlot2, "rewardSlot2")
      .child("rewardSlot3", &MileageRewardPopup::rewardSlot3, "rewardSlot3");
  engine::UiActions::add<MileageRewardPopup>("onClose", &MileageRewardPopup::onClose);
  engine::UiActions::add<MileageRewardPopup>("onClickReward", &MileageRewardPopup::onClickReward);
}

void MileageRewardPopup::onStart() { basePopup = object()->getComponent<Popup>(); }

// Runs the Popup lookup itself and does not rely on onStart having been called. The old model is
// dropped first, so opening the popup without a usable argument cannot show or claim an earlier
// track.
void MileageRewardPopup::onEnable() {
  onStart();
  gmModel.reset();
  if (Popup* p = basePopup.get())
    if (const auto& entry = p->getData(); entry && entry->data && !entry->data->empty())
      if (const auto* m = std::any_cast<std::shared_ptr<GachaMileageModel>>(&entry->data->front()))
        gmModel = *m;
  if (gmModel) {
    setText(popupName, L::get("ID_POPUP_GACHAMILEAGE_MSG_TITLE_NAME", { gmModel->name })
                           .value_or(gmModel->name));
    setText(popupDetail, gmModel->detail);
    // Each reward text of the model is parsed into a RewardItem here, and the cell keeps its own
    // copy.
    if (MileageRewardPopupSlot* s = rewardSlot1.get()) s->Build(gmModel->mileage1, RewardItem(gmModel->reward1));
    if (MileageRewardPopupSlot* s = rewardSlot2.get()) s->Build(gmModel->mileage2, RewardItem(gmModel->reward2));
    if (MileageRewardPopupSlot* s = rewardSlot3.get()) s->Build(gmModel->mileage3, RewardItem(gmModel->reward3));
  }
  TextureLoader::loadComplete();
}

void MileageRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void MileageRewardPopup::onClickReward(int grade) {
  // Without a model from onEnable there is no id to claim for, so the click is ignored.
  if (gmModel) GachaLogic::doGachaMileage(gmModel->id, grade);
}
