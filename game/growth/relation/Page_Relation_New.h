#pragma once
// The relation scene's page ("scRelation"): the list of the player's
// relation characters (sorted by one of six orders, with the currency bar
// and the leader's portrait), and the room of one character: header,
// figure, furniture by relation level (a first room for levels 1-8, a
// second from 9), the gift bar on a sliding gift list and the gift panel.
// A gift goes out as "card/doGiftNew"; its answer redraws the header, plays
// the figure's reaction, unlocks the new level's furniture and, when the
// level changed, opens "relationLevelup" once the reaction is over. Opening
// a room waits for its pictures (a picture that cannot be had counts as
// arrived; the wait ends at 41 s, logged). The relation tutorial starts in
// the first room opened while it is not done. The one live page is
// `instance`; the shell's back key reaches it there.
//
// Scene children, by path below the page: "page1" (the list view) with
// "page1/scroll/mask/content" (the entries' parent), "page1/main_sg",
// "page1/popupSort"; "templates/imgRelationCard" (an entry); "silverPanel",
// "cashPanel"; "room" with "room/room1", "room/room2", "room/top",
// "room/stage/spine", "room/listWindow/listGift", "room/listWindow/bottom",
// "room/listWindow/listGift/popupGift", "room/btnShowTutorial",
// "room/tutorialLayer". The furniture objects and their arrays are fields
// the scene sets. Actions "onClickSort", "onClickBack", "onClickHome",
// "onClickGift", "onClickGiftOne" (the group 1-14), "showTutorialLayer",
// "closeTutorialLayer".

#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Card;
class CashPanel;
class SilverPanel;
class RelationRoomTop;
class RelationRoomBottom;
class RelationRoomSpine;
class RelationPopupGift;

class Page_Relation_New : public engine::Component {
public:
  enum SORT_TYPE {
    GRADE_HIGH = 0,
    GRADE_LOW = 1,
    LEVEL_HIGH = 2,
    LEVEL_LOW = 3,
    REL_LEVEL_HIGH = 4,
    REL_LEVEL_LOW = 5,
  };
  // The first relation level of the second room.
  static constexpr int kSecondRoomLevel = 9;
  // The longest wait for a room's pictures, in seconds.
  static constexpr double kRoomWaitLimit = 41;
  static constexpr float kGiftListSeconds = 1.5f;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void start() override;

  // --- The page and the list ---
  void Clear();
  void Build();
  void BuildTop();
  std::vector<std::shared_ptr<Card>>& sortList(std::vector<std::shared_ptr<Card>>& list);
  void setSortType(int type);
  void onClickSort();
  void onClickBack();
  void onClickHome();

  // --- The room ---
  void OpenRoom(const std::shared_ptr<Card>& card);
  engine::Routine loadOpenRoom();
  void clearRoom();
  void setRoom(const std::shared_ptr<Card>& card);
  void activeObj(const std::shared_ptr<Card>& card);
  void onClickGift();
  void onClickGiftOne(int groupId);
  void hidePopupGift();
  void doGift(int giftId, int cnt);
  void completeDoGift();
  void showLevelupPopup();
  void endTuto();
  void showTutorialLayer();
  void closeTutorialLayer();

  // The room view is up (its pictures are in).
  bool roomShown() const;

  static Page_Relation_New* instance;

  // --- Set in the scene ---
  engine::ObjectHandle scroll_img_relation_card_mask, go_img_relation_card, go_popup_sort;
  engine::ObjectHandle go_page1, go_room;
  engine::ObjectHandle go_room_top, go_room_spine, go_list_gift, go_room_bottom, go_popup_gift;
  engine::Handle<SilverPanel> silver_panel;
  engine::Handle<CashPanel> cash_panel;
  engine::Handle<engine::SkeletonGraphic> main_sg;
  engine::ObjectHandle bg_room1, chair1, table1, console1, cabinet1, bed1;
  std::vector<engine::ObjectHandle> vase1, lamp1;
  engine::ObjectHandle bg_room2, chair2, table2, console2, cabinet2, bed2;
  std::vector<engine::ObjectHandle> vase2, lamp2;
  engine::ObjectHandle go_room1, go_room2;
  engine::ObjectHandle go_tutorial_layer, button_show_tutorial_layer;
  engine::ObjectHandle go_canvas;

  // --- State ---
  bool set_main_sg { false };
  std::vector<engine::ObjectHandle> list_go_img_rel_card;
  bool lock_open_room { false };
  int cur_sort_type { GRADE_HIGH };
  engine::Handle<RelationRoomTop> relation_room_top;
  bool isOpenGiftList { false };
  engine::Handle<RelationRoomBottom> relation_room_bottom;
  std::shared_ptr<Card> cur_select_card;
  int orgRLevel { 0 };
  int afterRLevel { 0 };
  int giftType { 0 };

private:
  // One furniture row: its pieces, picture and the level that shows it.
  struct Furniture {
    std::vector<engine::Object*> pieces;
    const char* picture;
    int level;
    bool background;
  };
  std::vector<Furniture> furniture();
  RelationRoomSpine* spine() const;
  RelationPopupGift* popupGift() const;
};
