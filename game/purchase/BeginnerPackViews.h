#pragma once
// The beginner package tabs of the package popup: the first beginner pack
// on its own, and the second and third side by side, level packages whose
// rewards are claimed one player level at a time once bought (and can be
// read before). An offer missing from the catalogue leaves its side empty:
// no picture, no price, a button that takes no presses.

#include <array>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"

class BeginnerPack1View : public PackView {
public:
  static void registerType();
  void build() override;
  void onClickPay();
  void completeCheckPlayerRestrictOnce();

  engine::Handle<engine::Button> btn_pay;
  engine::Handle<engine::RawImage> img_banner;
  engine::Handle<engine::Text> txt_btn_pay;
  IapPtr select_iap;
  bool isBuy { true };
};

class BeginnerPack23View : public PackView {
public:
  static void registerType();
  void clear();
  void build() override;
  // 1 the second pack, 2 the third.
  void onClickPay(int idx);
  void onClickInfo(int index);
  void onClickBack(int index);

  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  engine::Handle<engine::RawImage> banner_img3;
  engine::Handle<engine::RawImage> banner_img4;
  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Object> go_levelup1;
  engine::Handle<engine::Object> go_levelup2;
  engine::Handle<engine::Object> go_list_levelup1;
  engine::Handle<engine::Object> go_list_levelup2;
  engine::Handle<engine::Object> go_level_reward_slot;
  engine::Handle<engine::Object> tr_scroll_content1;
  engine::Handle<engine::Object> tr_scroll_content2;
  engine::Handle<engine::Text> txt_pay1;
  engine::Handle<engine::Text> txt_pay2;
  engine::Handle<engine::Button> btnListBack1;
  engine::Handle<engine::Button> btnListBack2;
  IapPtr select_iap1;
  IapPtr select_iap2;
  packview::RowMap dic_level_reward_slot1;
  packview::RowMap dic_level_reward_slot2;

protected:
  bool holdsRedrawSlot() const override { return true; }
  bool rebuildsOnPlayerChange() const override;

private:
  // Side 1 or 2's reward rows, claimable or (info) for reading only.
  void drawRewards(int side, bool info);
};

namespace packview {
void registerBeginnerViews();
}  // namespace packview
