#pragma once
// The relation room's gift panel: the gifts of one gift group in three cells
// with their owned counts, and a count to give (1, 10, 100, 1000 or "ALL",
// every one owned). A cell's tap gives that gift to the open room's
// character when the player owns enough of it, else says so. While shown
// it holds the card actions' gift-panel slot, so a gift answer redraws the
// counts; it stands above its group's button (groups 1-7 and 8-14 share the
// seven anchors of `pos`, local positions in the panel's parent).
//
// Scene children: the fields "cells", "img_gifts", "txt_gifts", "img_bg" (one entry
// per cell), "pos" (seven positions); "txt_cnt". Actions
// "onClickBtnCntPlus", "onClickBtnCntMinus", "onClickGift" (the cell 0-2).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Gift;
class Page_Relation_New;

class RelationPopupGift : public engine::Component {
public:
  static constexpr int CNT_GIFT = 3;
  static constexpr int kAnchors = 7;
  static constexpr int kAll = -1;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void init(Page_Relation_New* prn);
  void Build(int groupId);
  void buildCallback();
  void onClickBtnCntPlus();
  void onClickBtnCntMinus();
  void onClickGift(int idx);

  // The count after plus and after minus.
  static int countUp(int count);
  static int countDown(int count);

  // The cells themselves (their buttons): one past the group's gifts is hidden.
  std::vector<engine::ObjectHandle> cellObjects;
  std::vector<engine::Handle<engine::RawImage>> img_gifts;
  std::vector<engine::Handle<engine::Text>> txt_gifts;
  std::vector<engine::Handle<engine::RawImage>> img_bg;
  engine::Handle<engine::Text> txt_cnt;
  std::vector<engine::Vec3> pos;
  int cnt_need { 1 };
  std::vector<std::shared_ptr<Gift>> arr_gift = std::vector<std::shared_ptr<Gift>>(CNT_GIFT);
  engine::Handle<Page_Relation_New> PRN;
  int cur_group_id { 0 };

private:
  void showCount();
  void placeAt(int groupId);
};
