#pragma once
// The expedition page, the one page of "scSearch": the map list of the five
// slots over the world map, the map detail of one slot (cards, duration,
// chances, reward count, start, cancel, finish for cash, collection) and
// the collection's result with its boxes. It sends nothing itself: every
// action goes through SearchLogic, whose answers store the new record in
// NewSearchData, which calls the page's list or detail redraw.
//
// Children below the page object: "goMid1" (the list: "btnRefresh/txtCash",
// "bgTxtSearch/txtSearch", "listMap/map1".."map5" (SearchMapSlot),
// "imgReward/mapFrameK" with "mapK" (RawImage) and "spineK"
// (SkeletonGraphic) for K = 1..14); "goMid2" (the detail: "mapInfo/bgTop"
// with "imgReward", "txtName", "imgStar1".."5", "txtProgressInfo";
// "mapInfo/bgMid/rewardI/txtProb"; "mapInfo/txtInfo"; "btnTime" with
// "Text"; "popupTime" (PopupSearchTime); "btnStart", "btnRecruit",
// "btnCancel", "btnComplete" with "txtCash", "btnReward", "btnRemainTime"
// with "Text"; "popupReward" (SearchRewardInfoPopup); "progressBar" with
// "gaugeProgressBar"; "armySet/bgArmySet/..." and "armySet/armySlot1".."4"
// (SearchArmySlot)); "goMidResult" with "btnOk"; "silver_panel",
// "cash_panel", "go_tutorial_layer", "button_show_tutorial_layer". The
// scene sets "bg_search_in_mid2" (four), "txt_slot_reward",
// "cover_slot_reward" (five each), "go_reward_box" (the box templates by
// box number) and "grid_reward_box", and "go_canvas".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "modes/expedition/PopupSearchTime.h"
#include "modes/expedition/SearchRewardBox.h"
#include "modes/expedition/SearchSlots.h"
#include "rewards/RewardItem.h"

class CashPanel;
class SilverPanel;
class PlayerSearchNew;

class SearchPage : public engine::Component {
public:
  static constexpr float LOCK_TIME = 0.7f;
  static constexpr int kFrameCount = 14;
  static constexpr const char* kHelpSeenKey = "show_search_tutorial_layer";

  static inline SearchPage* instance = nullptr;

  static void registerType();

  // --- The page's rules, apart from the scene ---
  static int refreshPrice(int refreshCount);
  // The five chance labels for a star level and a number of filled places.
  static std::array<std::string, 5> rewardProbTexts(int level, int filled);
  // The base of the stored duration when the slot has one, else the
  // chosen index; one more for three cards, two for four.
  static int rewardCount(int mapTime, int timeIdx, int filled);
  // Seconds left, slot status and star level; "ValueSearchTimeIndex" below
  // 1 counts as 1.
  static int cashPrice(int seconds, int status, int level, int timeIndex);
  // The detail background of a map id; -1 for none.
  static int backgroundIndex(int mapId);
  // The place entries joined by ",", 0 for an empty place.
  static std::string armyData(const SearchArmySlot::TempCard& cards);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void init();
  void build();
  void buildMid2(int numSlot);
  void loadedCallback2() { buildMid2(tempNumSlot); }
  void updateRemainTime();
  void showMid(int idx);
  void hideMid(int idx);
  void clearListReward(int idx, bool flagParent);
  void setImgReward(int idx, const std::string& strImg);
  void setSkelGraphic(int numSlot, const PlayerSearchNew& pSearch, bool isComplete);
  void setTimeIdx(int idx);
  void setTxtCntReward();
  void setRewardProbText();
  void setTimeInSlot(int idx);
  void setCashComplete(int idx);
  void clearTempArmySlot();
  void checkSlotSet();
  void clearSlotRewardTextColor();
  void showRewardInfoPopup(bool flag);
  void buildResult(const std::string& rewardList, const std::string& rewardIdList);
  void runBoxAni();
  void destroyRewardBox();

  // --- Handlers ---
  void onClickSlot(int numSlot);
  void onClickRefresh();
  void onClickArmySlot(int idx);
  void onClickArmySlotAll();
  void onClickTime();
  void onClickStart();
  void onClickCancel();
  void onClickComplete();
  void onClickGetReward();
  void onClickRewardSlot(int slotNum);
  void onClickOk();
  void onClickBack();
  void onClickHome();
  void showTutorialLayer();
  void closeTutorialLayer();
  void endTuto();

  // --- State ---
  int curMapNum { 1 };
  int tempNumSlot { 0 };
  int curTimeIdx { 1 };
  SearchArmySlot::TempCard arrTempArmySlot {};
  bool lock_set_army_all { false };
  float temp_lock_time { LOCK_TIME };
  bool openPopup { false };
  bool lockClick { false };
  std::vector<std::shared_ptr<RewardItem>> listRewardItem;
  std::vector<engine::Handle<SearchRewardBox>> list_reward_box;
  std::size_t cur_reward_box_idx { 0 };
  bool isAllRewardOpen { false };

  // --- Scene objects ---
  engine::ObjectHandle goMid1;
  engine::ObjectHandle goMid2;
  engine::ObjectHandle goMidResult;
  engine::Handle<SilverPanel> silver_panel;
  engine::Handle<CashPanel> cash_panel;
  std::vector<engine::ObjectHandle> bg_search_in_mid2;
  engine::Handle<engine::CanvasScaler> go_canvas;
  engine::ObjectHandle go_tutorial_layer;
  engine::ObjectHandle button_show_tutorial_layer;
  std::vector<engine::ObjectHandle> txt_slot_reward;
  std::vector<engine::ObjectHandle> cover_slot_reward;
  std::vector<engine::ObjectHandle> go_reward_box;
  engine::ObjectHandle grid_reward_box;

  engine::Handle<engine::Text> txtRefreshCash;
  engine::Handle<engine::Text> txtSearch;
  std::vector<engine::Handle<SearchMapSlot>> listMap;
  std::vector<engine::Handle<engine::RawImage>> listImgReward;
  std::vector<engine::Handle<engine::SkeletonGraphic>> listSg;
  engine::Handle<engine::RawImage> infoImgReward;
  engine::Handle<engine::Text> txtInfoName;
  std::vector<engine::ObjectHandle> listInfoStar;
  engine::Handle<engine::Text> txtProgressInfo;
  std::vector<engine::Handle<engine::Text>> listTxtProb;
  engine::Handle<engine::Text> txtCntReward;
  engine::Handle<engine::Button> btnTime;
  engine::Handle<engine::Text> txtTime;
  engine::ObjectHandle trPopupTime;
  engine::Handle<PopupSearchTime> popupSearchTime;
  engine::Handle<engine::Button> btnStart;
  engine::Handle<engine::Button> btnRecruit;
  engine::Handle<engine::Button> btnCancel;
  engine::Handle<engine::Button> btnComplete;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Button> btnRemainTime;
  engine::Handle<SearchRewardInfoPopup> rewardInfoPopup;
  engine::ObjectHandle progressBar;
  engine::ObjectHandle rtGauge;
  engine::Handle<engine::Text> txtResultInfo;
  engine::ObjectHandle coverArmySet;
  engine::Handle<engine::Text> txtSearchingInfo;
  engine::Handle<engine::Text> txtTimeInfo;
  std::vector<engine::Handle<SearchArmySlot>> listArmySlot;
  engine::Handle<engine::Button> btnOk;

private:
  int mapLevel() const;
  int filledCount() const;
  void showMoney();
  void setSearchBgInMid2(int mapId);
  void setInfoLevel(int level);
  bool m_inited { false };
};
