#pragma once
// The infinite floor entry popup "enterinfinite": a column of floor tabs
// (EnterInfititeTabSlot) of one dungeon, the chosen floor's rewards and
// key cost, the deck markers and, for the material dungeon, today's buff
// set, the instant-clear and auto-repeat buttons. Arguments: [0] the
// dungeon type (1 the material dungeon, any other the level-up dungeon),
// [1] the floor's seq to select.
//
// startType and startSeq keep the dungeon and floor it showed last (0
// none), so that the scene reopens it when a run or the deck page ends;
// the lobby's back button sets both to 0. Tabs are made once per floor and
// reused while the popup lives.
//
// Fields: "dungeonOption", "content", "contentSlot", "contentSlotScroll",
// "RewardCell", "RewardImage", "RewardName", "RewardAmount", "img_reward_mat",
// "objcurDeck", "objcurDeck_mat", "arr_txt_inf_buf_name",
// "arr_txt_inf_buf_value", "arr_spr_bg_jwajwa", "img_bg_jwajwa",
// "go_bg_list", "go_img_infinite_Key", "go_reward_view_mat",
// "go_btn_view_mat", "go_reward_view_lvup", "go_btn_view_lvup",
// "objInstantCover", "btnInstant", "objStageAutoRepeat", "event_tag", "go_tutorial_layer",
// "button_show_tutorial_layer", "sg_jwajwa"; texts "floorName",
// "txt_inf_buf_group_title", "txt_cash_refresh_buf", "txt_use_key",
// "txt_use_key_mat", "txt_cnt_instant_ticket". Actions "onClose",
// "onClickDeckNum" (deck), "onClickDeploy", "onClickStart",
// "onClickRefreshBuf", "onClick" (reward cell), "onClickAutoRepeat",
// "onClickInstant", "closeTutorialLayer", "showTutorialLayer".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "shell/Popup.h"

namespace engine {
class SkeletonGraphic;
}

class EnterInfititeTabSlot;

class EnterInfinitePopup : public engine::Component {
public:
  static inline int startType = 0;
  static inline int startSeq = 0;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void onStart();
  void BuildTutorial();
  void setTxtBuf();
  void clearTxtBuf();
  void SetDeckNum();
  void hideTab();
  void BuildDungeonData(const std::shared_ptr<InfiniteInfoModel>& model);
  void setCntInstantTicket();
  void onClose();
  void onClickDeckNum(int deck);
  void onClickDeploy();
  void onClickStart();
  void onClickRefreshBuf();
  void loadedRefreshBufGroup();
  void onClick(int idx);
  void onClickAutoRepeat();
  // Opens the instant-clear choice "use_inf_instant_select" for the
  // selected floor; on a floor not yet cleared the cover takes the tap.
  void onClickInstant();
  void closeTutorialLayer();
  void showTutorialLayer();
  void endTuto();

  // The scroll view's normalised position for floor s of n: 1 - f with
  // f = (s - 4) / (n - 7) clamped to 0..1; none when s is 4 or below.
  static std::optional<float> scrollPosition(int seq, int floors);

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle dungeonOption;
  engine::ObjectHandle content;
  engine::ObjectHandle contentSlot;
  engine::Handle<engine::ScrollRect> contentSlotScroll;
  engine::Handle<engine::Text> floorName;
  std::vector<engine::Handle<engine::RawImage>> RewardImage;
  std::vector<engine::Handle<engine::Text>> RewardName;
  std::vector<engine::Handle<engine::Text>> RewardAmount;
  std::vector<engine::Handle<engine::RawImage>> img_reward_mat;
  // The reward cells themselves (their buttons); a cell without a reward
  // is hidden.
  std::vector<engine::ObjectHandle> RewardCell;
  std::vector<engine::ObjectHandle> objcurDeck;
  std::vector<engine::ObjectHandle> objcurDeck_mat;
  engine::Handle<engine::Text> txt_inf_buf_group_title;
  std::vector<engine::Handle<engine::Text>> arr_txt_inf_buf_name;
  std::vector<engine::Handle<engine::Text>> arr_txt_inf_buf_value;
  engine::Handle<engine::Text> txt_cash_refresh_buf;
  engine::Handle<engine::Text> txt_use_key;
  engine::Handle<engine::Text> txt_use_key_mat;
  engine::Handle<engine::SkeletonGraphic> sg_jwajwa;
  std::vector<engine::AssetRef<engine::Sprite>> arr_spr_bg_jwajwa;
  std::vector<engine::Handle<engine::Image>> img_bg_jwajwa;
  engine::ObjectHandle go_bg_list;
  engine::ObjectHandle go_img_infinite_Key;
  engine::ObjectHandle go_reward_view_mat;
  engine::ObjectHandle go_btn_view_mat;
  engine::ObjectHandle go_reward_view_lvup;
  engine::ObjectHandle go_btn_view_lvup;
  engine::Handle<engine::Text> txt_cnt_instant_ticket;
  engine::ObjectHandle objInstantCover;
  // The instant-clear button: not pressable while its cover is up.
  engine::Handle<engine::Button> btnInstant;
  engine::ObjectHandle objStageAutoRepeat;
  engine::ObjectHandle event_tag;
  engine::ObjectHandle go_tutorial_layer;
  engine::ObjectHandle button_show_tutorial_layer;

  float scroll_speed { 200 };
  std::map<int, engine::ObjectHandle> contentTabDict;
  std::shared_ptr<InfiniteInfoModel> currModel;

private:
  // A made tab and its slot, in floor order: what an opening and a
  // selection walk, without a lookup per tab.
  struct Tab {
    int seq { 0 };
    engine::ObjectHandle object;
    engine::Handle<EnterInfititeTabSlot> slot;
  };
  void indexTabs();
  const std::vector<Tab>& tabs();
  std::vector<Tab> m_tabs;

  engine::Routine setVerticalsize(float findex);
  void buildRewards(const InfiniteInfoModel& model);
  void setCover(bool covered);
  // hideTab, leaving alone the tabs of the floors listed (ascending).
  void hideTabsBut(const std::vector<std::shared_ptr<InfiniteInfoModel>>& floors);
  bool m_deckSubscribed { false };
};

// One floor tab of the entry popup.
//
// Fields: "imgBGSprite", "imgBGSpriteDisable" (by tier); children "imgBG"
// (Image), "btn" (Button), "floorName", "floorRestrict" (Text),
// "selected". Action "onClickTab".
class EnterInfititeTabSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<InfiniteInfoModel>& model);
  // Build, giving the sprite index the scene's arrays lack (-1 none) to
  // the caller to report, which for a whole column is once.
  int draw(const std::shared_ptr<InfiniteInfoModel>& model);
  void onClickTab();

  // The sprite index of a floor's tab: floor 1 of each dungeon 0; else the
  // tier (n - 1) / 30 (material) or / 3 (level-up), n the floor within its
  // dungeon, itself below 3, else tier / 3.
  static int spriteIndex(int seq);

  engine::Handle<engine::Image> imgBG;
  engine::Handle<engine::Button> btn;
  std::vector<engine::AssetRef<engine::Sprite>> imgBGSprite;
  std::vector<engine::AssetRef<engine::Sprite>> imgBGSpriteDisable;
  engine::Handle<engine::Text> floorName;
  engine::Handle<engine::Text> floorRestrict;
  engine::ObjectHandle selected;
  std::function<void(const std::shared_ptr<InfiniteInfoModel>&)> callback;
  std::shared_ptr<InfiniteInfoModel> currModel;

private:
  void setOpen(bool open);
  // The floor and state the tab was last drawn for (0: never), and the
  // sprite index then missing.
  int m_drawnSeq { 0 };
  bool m_drawnClosed { false };
  int m_drawnMissing { -1 };
};
