#pragma once
// One reward line of the battle result screen: a background with an
// outline, a picture (a fixed icon, a loaded picture or an equipment
// picture) and a name with its amount. The result screen fills it when the
// result arrives, hides it while it prepares its panels and slides it in at
// its moment; a card won twice shows the item it turned into, with a short
// grade-up animation once that picture is fully visible.
//
// Scene children (made when the scene leaves them out): "normalBg",
// "specialBg", "normalOutline", "specialOutline", "rewardImg" (Image),
// "itemImg" (RawImage), "equipImg" (Image), "rewardTxt" (Text),
// "puzzleMark" (RawImage), "obj_hottime", "imgGradeUpArmy" (RawImage with
// an Animator whose controller has the state "GachaSlotGradeUpRewardClip").
// The scene sets the icons `imgList` (by index, see Icon) and
// `imgEventPoint`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class DefenceRewardSlot : public engine::Component {
public:
  // Indices of imgList; a level-up piece of id n uses LevelupPieceBase + n.
  enum Icon : int {
    Silver = 0,
    Cash = 1,
    Ap = 2,
    Medal = 3,
    TowerMedal = 4,
    InfinitePoint = 6,
    LevelupPieceBase = 6,
    TowerMoney = 14,
    Point = 15,
  };
  static constexpr const char* kGradeUpClip = "GachaSlotGradeUpRewardClip";
  // The built-in controller used when the scene's animator has none.
  static constexpr const char* kGradeUpController = "Defence/Animation/GachaSlotGradeUpReward";
  static constexpr float kShowSeconds = 0.5f;

  static void registerType();

  void start() override;

  // Fills the slot for the reward. `isSpecial` picks the special background
  // and outline; `firstSlot` allows the silver hot-time mark.
  void initRewardSlot(RewardItem reward, bool isSpecial, bool firstSlot);
  // Every part transparent at once; the grade-up animation off.
  void hideRewardSlot();
  // Slides and fades the slot in over 0.5 s.
  void showRewardSlot();
  // Waits until the grade-up picture is fully visible, then plays its clip.
  engine::Routine startGradeUpRewardAnim();

  std::optional<RewardItem> item;
  std::vector<engine::AssetRef<engine::Sprite>> imgList;
  engine::Handle<engine::Image> currentOutline;
  engine::Handle<engine::Image> currentBg;
  engine::Handle<engine::Image> normalOutline;
  engine::Handle<engine::Image> normalBg;
  engine::Handle<engine::Image> specialBg;
  engine::Handle<engine::Image> rewardImg;
  engine::Handle<engine::RawImage> itemImg;
  engine::Handle<engine::Image> equipImg;
  engine::Handle<engine::Text> rewardTxt;
  engine::Handle<engine::Image> specialOutline;
  engine::Handle<engine::RawImage> puzzleMark;
  engine::AssetRef<engine::Sprite> imgEventPoint;
  engine::ObjectHandle obj_hottime;
  engine::Handle<engine::RawImage> imgGradeUpArmy;

private:
  static std::shared_ptr<const engine::Sprite> sprite(engine::AssetRef<engine::Sprite>& ref);
  void fillByType(const RewardItem& reward, bool firstSlot);
  void fillCard(const RewardItem& reward);
  // rewardImg with the sprite (none: an empty picture) at its native size.
  void showIcon(std::shared_ptr<const engine::Sprite> sprite);
  void showIconAt(int index);
  // itemImg shows the picture folder/key once it arrives; no key: an empty
  // picture.
  void showPicture(const std::string& folder, const std::optional<std::string>& key,
                   const std::string& ext);
  void setText(const std::string& text);
  // The silver mark for a stage battle's first slot outside day-of-week
  // chapters; the medal mark always. The filling only ever shows the mark.
  void checkHotTime(bool silver, bool firstSlot);
};
