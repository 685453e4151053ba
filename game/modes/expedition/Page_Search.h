#pragma once
// The older, single expedition's page "search": a sideways carousel of the
// offered areas (ready), the four card places the server picks for the
// focused area (select), and the running or finished expedition with its
// ten progress marks, runner and countdown (progress). It reads the older
// store SearchData, whose records it registers before its first show, and
// sends every action through SearchLogic's older operations; a finished
// expedition opens "search_reward", whose close brings the carousel back.
//
// Children: "mainCanvas" (CanvasGroup) holding "imgMainBg" and
// "imgMainBgSe" (RawImage); "textTitle", "textRemain"; "silverPanel"
// (SilverPanel), "cashPanel" (CashPanel); the mode panels "objReadyTop",
// "objReadyDown", "objSelectTop", "objSelectDown", "objProgressTop",
// "objProgressDown"; the carousel "objScrollMid" with the five SearchSlots
// "objMainSlotPrevSe" .. "objMainSlotNextSe" and the swipe area
// "slide_mask"; the card places "objSelectTop/char1".."char4"
// (SearchCharSlot); the select texts "textUseTimeSelect",
// "textDifficultSelect", "textPerSelect", "itemSlotSelect" (ItemSlot),
// "btnStart"; the progress part's "smallChar1".."smallChar4"
// (SearchSmallChar), "objProgresSlots/mark0".."mark9"
// (SearchProgressSlot), "objSpinePos" with "charProgressView"
// (SkeletonGraphic), "textUseTimePro", "textDifficultPro", "itemSlotPro",
// "textPerPro", "textCashCost", "btnCancel", "btnComplete".

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "modes/expedition/SearchModel.h"
#include "modes/expedition/SearchWidgets.h"
#include "rewards/ItemSlot.h"

class Page_Search : public engine::Component {
public:
  static constexpr int kMarks = 10;
  static constexpr int kPlaces = 4;
  static constexpr float kSlotStep = 544;
  static constexpr float kMoveSeconds = 0.8f;
  // The carousel container's rest position.
  static constexpr engine::Vec3 kRestPos { -74, -31, 0 };

  enum Mode { kReady = 1, kSelect = 2, kProgress = 3, kDone = 4 };

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Build();
  void BuildSelect();
  void onClickSelectMode();
  void onClickSelectArmy();
  void onClickStart();
  void onClickCancel();
  void onClickCashComplete();
  void onClickRefresh();
  void onClickBack();
  void doTestCom();
  void reloadIn();
  void onCompleteMove();
  void goLeft();
  void goRight();
  void updateRemainTime();
  void startFadeIn();
  void startFadeOut();

  // The marks done with `secsLeft` of `useTime` minutes to go (all of them
  // once the time is up or the expedition ended); the last done one.
  static int reachedMarks(int secsLeft, int useTime, int status, std::array<bool, kMarks>* done);
  // The cards of a four-place card text, empty places skipped.
  static std::vector<std::int32_t> cardsOf(const std::string& armyData);

  // --- State ---
  int mode { kReady };
  bool firstChk { true };
  std::vector<std::shared_ptr<SearchModel>> modelList;
  std::map<int, std::shared_ptr<SearchModel>> dict;
  int totalCount { 0 };
  int curSearchIdx { 1 };
  std::shared_ptr<SearchModel> curModel;
  bool clickEnable { true };
  int selectCountArmy { 0 };
  std::int32_t lastCardId { 0 };
  int lastIdx { 0 };
  bool is_progress { false };
  engine::Vec3 startPos {};
  engine::Vec3 blankVecter {};
  bool chkFadeOut { true };
  // 1 fading in, -1 fading out, 0 still.
  int fading { 0 };

  // --- Scene ---
  engine::Handle<engine::CanvasGroup> mainCanvas;
  engine::Handle<engine::RawImage> imgMainBg;
  engine::Handle<engine::RawImage> imgMainBgSe;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textRemain;
  engine::ObjectHandle silverPanel;
  engine::ObjectHandle cashPanel;
  engine::ObjectHandle objReadyTop, objReadyDown, objSelectTop, objSelectDown, objProgressTop,
      objProgressDown;
  engine::ObjectHandle objScrollMid;
  std::array<engine::Handle<SearchSlot>, 5> slots;
  std::array<engine::Handle<SearchCharSlot>, kPlaces> searchCharSlots;
  engine::Handle<engine::Text> textUseTimeSelect, textDifficultSelect, textPerSelect;
  engine::Handle<ItemSlot> itemSlotSelect;
  engine::ObjectHandle btnStart;
  std::array<engine::Handle<SearchSmallChar>, kPlaces> searchSmallChars;
  std::array<engine::Handle<SearchProgressSlot>, kMarks> searchProgresSlots;
  engine::ObjectHandle objSpinePos;
  engine::Handle<engine::SkeletonGraphic> charProgressView;
  engine::Handle<engine::Text> textUseTimePro, textDifficultPro, textPerPro, textCashCost;
  engine::Handle<ItemSlot> itemSlotPro;
  engine::ObjectHandle btnCancel, btnComplete;

private:
  void findParts();
  void reset();
  void buildReady();
  void buildCarousel();
  void buildProgress();
  void buildMarks();
  void buildRunner();
  void showBottom(engine::Handle<engine::Text>& time, engine::Handle<engine::Text>& stars,
                  engine::Handle<engine::Text>& bonus);
  void move(float direction);

  bool m_found { false };
  bool m_subscribed { false };
};
