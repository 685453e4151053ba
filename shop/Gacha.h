#pragma once
// The draw show (on the root object of page "gacha_in", inactive until the
// page opens): a box drops and waits for the start button, opens, spreads a
// scroll per result and reveals the results one by one on "next"; then the
// result screen lists them with retry and exit. Every activation runs a new
// show from the draw answer's lists (GachaInput). Also the page
// "gacha_in" itself, which switches the cameras and hosts the show.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "shop/GachaCard.h"
#include "shop/GachaRecords.h"

class GachaCardSlot;
class RewardItem;

class Gacha : public engine::Component {
public:
  static constexpr float DEFAULT_CAMERA_SIZE = 3.55f;
  static constexpr float ZOOM_CAMERA_SIZE = 3.0f;
  static constexpr float DEFAULT_CAMERA_Y = 0;
  static constexpr float MAX_CAMERA_Y = 3.5f;
  static constexpr int TMP_GACHA_LENGTH = 10;

  static void registerType();

  void onEnable() override;
  void update() override;

  // The scroll of a reward: an equipment piece's grade row, a material's
  // own; any other reward (or one without its rows) 1.
  static int GetGachaScrollId(const RewardItem& reward);
  // The scroll of a card: its grade row's; 1 without one.
  static int cardScrollId(const Card& card);

  void gachaPlay();
  void playNextGachaItem();
  void gachaSkip();
  void onClickBackButton();
  void showGachaResultOne();
  void initGachaResultObject();
  void showGachaResult();
  void ShowGachaReward();
  void retryGacha();
  void exitGacha();
  void clearGachaData();
  void setPlayLock(bool state) { isResultPlaying = state; }

  // --- Set in the scene ---
  engine::Handle<engine::Camera> gachaCamera;
  engine::ObjectHandle boxObj;
  engine::ObjectHandle normalEffect;
  engine::ObjectHandle specialEffect;
  engine::ObjectHandle arrowObj;
  engine::ObjectHandle bgResult;
  engine::ObjectHandle scrollPos;
  engine::ObjectHandle scrollObj;
  engine::ObjectHandle normalScrollOpenEff;
  engine::ObjectHandle specialScrollOpenEff;
  engine::ObjectHandle charSpineObj;
  engine::ObjectHandle sdSpineObj;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle gradeObj;
  engine::ObjectHandle effectObject;
  engine::ObjectHandle skillUI;
  engine::Handle<engine::Text> txtSkillName;
  engine::Handle<engine::Button> btnStart;
  engine::Handle<engine::Button> btnNext;
  engine::Handle<GachaCardSlot> gacha1reward;
  engine::Handle<engine::Text> gacha1rewardCount;
  engine::Handle<engine::Text> gacha1rewardTitle;
  std::vector<engine::ObjectHandle> resultItemSlot;
  // The result screen.
  engine::ObjectHandle gachaResultObject;
  engine::ObjectHandle gacha1result;
  engine::ObjectHandle gacha10result1;
  engine::ObjectHandle gacha10result2;
  engine::Handle<engine::Text> textPrice;
  engine::ObjectHandle imgTryCash;
  engine::ObjectHandle imgTryPoint;
  engine::ObjectHandle imgTryTicket;
  engine::Handle<engine::Button> btnRetry;
  engine::Handle<engine::Button> btnRetryFree;

  // --- Per show ---
  std::shared_ptr<GachaModel> model;
  std::deque<GachaCard> gcQueue;
  std::deque<std::shared_ptr<GachaReward>> rewardQueue;
  std::vector<engine::ObjectHandle> scrollList;
  GachaCard currentGc;
  std::shared_ptr<RewardItem> currentRewardItem;
  bool isSpecial { false };
  bool isSpecialScroll { false };
  bool isSkill { false };
  bool isResultPlaying { false };
  // The scroll grade of the item being revealed.
  int currentScroll { 1 };
  std::string arrow_anim;

private:
  bool setUp();
  void setUpCards();
  void setUpRewards();
  void buildScroll();
  void hideItemObject();
  void firstScrollOpen(bool showResult);
  void setResultItem();
  void setRewardResultItem();
  bool resultShown() const;
  bool canRetry() const;
  engine::Routine initCameraZoom(float duration);
  engine::Routine boxAnimation();
  engine::Routine gachaPlay_01();
  engine::Routine spreadScroll();
  engine::Routine playOpenScroll(bool reward);

  engine::TweenHandle m_cameraTween;
};

class Page_GachaIn : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;
  void onClickEscape();
  void onClickBtnCashView();

  engine::ObjectHandle main_cam;
  engine::ObjectHandle gacha_cam;
  engine::ObjectHandle gacha_in_root;
};
