#pragma once
// "present_card_get" [card]: the reveal of a card a present granted, in the
// frame of its grade (grades up to 3 light their stars in the first
// frame). A skill card, or one without its master row, shows in
// "rewardget" instead.
//
// Scene children: "obj_eff_getHero" (the reveal layer) holding the frames
// "frame1", "frame2", "frame3" (grades up to 3, grade 4, grade 5), each
// with "sg" (SkeletonGraphic), "textName" (Text), "imgType" (RawImage);
// the first frame's stars "frame1/Star1", "Star2", ... (Image). The field
// "arr_spr_star" names the three star pictures (grade 1, grade 2, higher).
// Action "onClose".

#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;

class PresentCardGetPopup : public engine::Component {
public:
  static constexpr int kFrames = 3;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build(const std::shared_ptr<Card>& card);
  void onClose();

  // The frame a grade is revealed in: 1 for grade 4, 2 for grade 5, else 0.
  static std::size_t frameOf(int grade);

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle obj_eff_getHero;
  std::vector<engine::ObjectHandle> arr_eff_getHero;
  std::vector<engine::Handle<engine::SkeletonGraphic>> arr_eff_sg;
  std::vector<engine::Handle<engine::Text>> arr_eff_text_name;
  std::vector<engine::Handle<engine::RawImage>> arr_eff_img_type;
  std::vector<engine::Handle<engine::Image>> arr_star_grade3;
  std::vector<engine::AssetRef<engine::Sprite>> arr_spr_star;

private:
  void findFrames();
  void lightStars(int grade);
};
