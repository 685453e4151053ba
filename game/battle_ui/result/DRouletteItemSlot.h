#pragma once
// One slot of the reward roulette: a background, a frame and either a fixed
// icon with the amount or a loaded picture, ordinary or special (a reward
// the stage advertises), and grey when asked.
//
// Scene children (made when the scene leaves them out): "imgBg",
// "imgSpecialBg" (Image), "imgItem" (RawImage), "imgIconGold",
// "imgIconSilver", "imgIconPOint" (Image), "textAmount" (Text), "imgFrame",
// "imgSpecialFrame", "imgCardBg", "puzzleMark" (RawImage). Optional, used
// only where the scene binds them: imgBgOnly, imgSpecialBgOnly, imgIconAp,
// imgIconTowerMedal, imgIconMoney, imgIconEventPoint (Image), imgComplete
// (RawImage).

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class DRouletteItemSlot : public engine::Component {
public:
  static void registerType();

  // Hides every part, back to the default material, and forgets the reward.
  void Clear();
  // Shows the reward (none: stays cleared).
  void onBuild(std::optional<RewardItem> reward, bool isSpecial, bool gray);
  // Marks a reward already taken, where the slot has the mark.
  void onComplete();
  void onStart() { Clear(); }
  void onEnd() {}

  engine::Handle<engine::Image> imgBgOnly;
  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::Image> imgSpecialBg;
  engine::Handle<engine::Image> imgSpecialBgOnly;
  engine::Handle<engine::Image> curBg;
  engine::Handle<engine::RawImage> curFrame;
  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Image> imgIconGold;
  engine::Handle<engine::Image> imgIconSilver;
  engine::Handle<engine::Image> imgIconPOint;
  engine::Handle<engine::Image> imgIconAp;
  engine::Handle<engine::Image> imgIconTowerMedal;
  engine::Handle<engine::Image> imgIconMoney;
  engine::Handle<engine::Image> imgIconEventPoint;
  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgSpecialFrame;
  engine::Handle<engine::RawImage> imgCardBg;
  engine::Handle<engine::RawImage> puzzleMark;
  engine::Handle<engine::RawImage> imgComplete;
  std::optional<RewardItem> ownItem;

private:
  void buildIcon(const engine::Handle<engine::Image>& icon, int amount, bool nativeSize);
  // The plain background, the picture and the frame; the picture arrives
  // later from folder/key (none: no request).
  void buildPicture(const std::string& folder, const std::optional<std::string>& key,
                    const std::string& ext);
  template <class C>
  void showPart(const engine::Handle<C>& part);

  std::shared_ptr<const engine::Material> material;
};
