#pragma once
// The relation room's gift bar on the sliding gift list: fourteen gift-group
// buttons in two tabs of seven (food: 1-7, doll: 8-14), group n on button n,
// each with the group's picture, a new badge while a gift of the group is
// new, a frame for the chosen group, and markers for the groups the
// character likes and dislikes, shown while the list is up. A group id
// outside 1-14 has no button: it is skipped, logged once per build.
//
// Scene children: "go_btn_gifts" with "btnGift1".."btnGift14" (each with
// "img_gift" and "img_select"), "go_img_goods" with "good1".."good14",
// "go_img_bads" with "bad1".."bad14", "img_toggle_food", "img_toggle_doll",
// "txt_toggle"; the field "imgNew" lists the 14 badges. Actions
// "onClickToggle" (bound to the tab switch).

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;
class Page_Relation_New;

class RelationRoomBottom : public engine::Component {
public:
  static constexpr int cnt_btn_gifts = 14;
  // Buttons per tab.
  static constexpr int kTabSize = 7;

  static void registerType();

  void setPage(Page_Relation_New* page);
  void Clear();
  void Build(const std::shared_ptr<Card>& card);
  void BuildGiftList(const std::shared_ptr<Card>& card);
  void showGoodImg(int groupId);
  void showBadImg(int groupId);
  void checkToggle();
  void clearImoImage();
  void setOpenList();
  void onClickToggle();
  void showSelectOne(int groupId);
  void clearSelectsAll();

  // True for a group id that has a button.
  static bool hasButton(int groupId) { return groupId >= 1 && groupId <= cnt_btn_gifts; }

  engine::ObjectHandle go_btn_gifts, go_img_goods, go_img_bads;
  engine::Handle<engine::Image> img_toggle_food, img_toggle_doll;
  engine::Handle<engine::Text> txt_toggle;
  std::vector<engine::ObjectHandle> imgNew;
  std::vector<engine::Handle<engine::RawImage>> img_btn_gifts;
  std::vector<engine::ObjectHandle> img_goods, img_bads;
  bool isFood { false };
  std::vector<engine::ObjectHandle> list_btn_gifts;
  std::shared_ptr<Card> cur_card;
  engine::Handle<Page_Relation_New> PRN;
  std::vector<engine::ObjectHandle> img_selects;
  bool is_open_list { false };

private:
  void findButtons();
  static void show(const std::vector<engine::ObjectHandle>& list, int groupId, bool on);
  bool tabShows(int groupId) const;
};
