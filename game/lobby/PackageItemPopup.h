#pragma once
// "package_item": the pick of a mail's package item. Arguments: the mail
// id, the package id and how many rewards to pick (below 1 counts as 1);
// an argument left out keeps the last value. The package's rewards stand
// in one row that scrolls once it outgrows the widest popup; the claim
// opens once exactly that many are picked and sends them in picking order.
//
// Scene children: "txt_popup_title", "txt_popup_info" (Text),
// "bg_popup" (the background whose width follows the row), "sr_pack_item"
// (ScrollRect) with the row content "sr_pack_item/tr_scroll_content"
// (GridLayoutGroup, ContentSizeFitter), "btn_ok" (Button),
// "btn_cover". The cell template "go_pack_item_slot" (a PackageItemSlot),
// else the resource "UI/Slot/PackageItemSlot". Actions "onClickReward",
// "onClose".

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/PackageItemSlot.h"
#include "shell/Popup.h"

class PackageItemPopup : public engine::Component {
public:
  static constexpr const char* kSlotTemplate = "UI/Slot/PackageItemSlot";
  static constexpr float DEFAULT_TITLE_WIDTH = 468;
  static constexpr float DEFAULT_INFO_WIDTH = 572;
  static constexpr float DEFAULT_POPUP_WIDTH = 670;
  static constexpr float MIN_POPUP_WIDTH = 450;
  static constexpr float MAX_POPUP_WIDTH = 1120;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void clear();
  void build();
  void setScalePopup(int cntSlot);
  void chkAddReward(PackageItemSlot* slot);
  void enableClickReward();
  void onClickReward();
  void onClose();
  // The picked rewards' short forms joined by ",", in picking order.
  std::string selectedText() const;

  engine::Handle<engine::Text> txt_popup_title;
  engine::Handle<engine::Text> txt_popup_info;
  engine::ObjectHandle go_pack_item_slot;
  std::shared_ptr<const engine::Template> slotResource;
  engine::ObjectHandle tr_scroll_content;
  engine::Handle<engine::GridLayoutGroup> GLGroup;
  engine::ObjectHandle bg_popup;
  engine::Handle<engine::ScrollRect> sr_pack_item;
  engine::ObjectHandle btn_cover;
  engine::Handle<engine::Button> btn_ok;

  std::int32_t popup_type { 0 };
  std::map<int, engine::Handle<PackageItemSlot>> dic_reward_slot;
  int cnt_reward_slot { 0 };
  std::int32_t mailId { 0 };
  bool is_btn_lock { false };
  std::int32_t REWARD_AMOUNT { 1 };
  int temp_amount { 0 };
  std::vector<engine::Handle<PackageItemSlot>> list_selected_slot;
  engine::Handle<Popup> basePopup;

private:
  void setRowFit(bool scrolls);
  void unpick(PackageItemSlot* slot);
  void pick(PackageItemSlot* slot);
};
