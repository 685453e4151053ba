#pragma once
// The draw show (on the root object of page "gacha_in", inactive until the
// page opens): a box drops and waits for the start button, opens, spreads a
// scroll per result and reveals the results one by one on "next"; then the
// result screen lists them with retry and exit. Every activation runs a new
// show from the draw answer's lists (GachaInput). Also the page
// "gacha_in" itself, which switches the cameras and hosts the show.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "shop/GachaCard.h"
#include "shop/GachaRecords.h"

class Card;
class GachaCardSlot;
class GachaGradeImages;
class GradeFrameImage;
class RewardGradeUpItemInGacha;
class RewardItem;

class Gacha : public engine::Component {
public:
  static constexpr float DEFAULT_CAMERA_SIZE = 3.55f;
  static constexpr float ZOOM_CAMERA_SIZE = 3.0f;
  static constexpr float DEFAULT_CAMERA_Y = 0;
  static constexpr float MAX_CAMERA_Y = 3.5f;
  static constexpr int TMP_GACHA_LENGTH = 10;
  static constexpr int MAX_GRADE = 5;
  // A scroll grade from here up is special (its fanfare).
  static constexpr int specialScrollMinId = 3;
  // The kind of a reveal: picks the name frames and grade effects.
  enum class GACHA_TYPE { card = 0, skill = 1, reward = 2 };
  // The revealed name's colour by card grade 1 to 5.
  static const std::array<engine::Color, MAX_GRADE> nameColor;
  using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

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

  // Lookups by scroll grade (a grade past the last entry reads the last).
  SkeletonPtr GetGachaScroll(int scrollId);
  SpritePtr GetGachaScrollSprite(int scrollId) const;
  void SetNameFrame(GACHA_TYPE type, int scrollId);
  void SetGachaEffect(GACHA_TYPE type, int scrollId);
  // The name takes its grade's colour; a grade outside 1-5 keeps it.
  void setResultGrade(int grade);
  // Skeleton deliveries: the first per name is kept. One that comes after
  // its card's reveal began goes on at once.
  void addCharToDict(const std::string& name, SkeletonPtr data);
  void addSdToDict(const std::string& name, SkeletonPtr data);

  // --- Set in the scene ---
  engine::Handle<engine::Camera> gachaCamera;
  engine::ObjectHandle boxObj;
  // The box's skeletons: a draw paid in cash items opens the special one.
  engine::AssetRef<engine::SkeletonData> normalBox;
  engine::AssetRef<engine::SkeletonData> specialBox;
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
  // By scroll grade from 1, of equal length. What the scene leaves empty
  // (these and the boxes) comes from the built-in resources (UI/Gacha).
  std::vector<engine::AssetRef<engine::SkeletonData>> skelScrolls;
  std::vector<engine::AssetRef<engine::Sprite>> sprScrolls;
  std::vector<engine::AssetRef<engine::Sprite>> nameFramesSprites;
  // One grade effect per scroll grade, for each kind of reveal.
  std::vector<engine::ObjectHandle> cardGachaEffectList;
  std::vector<engine::ObjectHandle> skillGachaEffectList;
  std::vector<engine::ObjectHandle> rewardGachaEffectList;
  // One picture per army type, type 1 first.
  std::vector<engine::AssetRef<engine::Sprite>> sprArmyType;
  engine::Handle<engine::SpriteRenderer> armyType;
  engine::ObjectHandle starObject;
  engine::Handle<GradeFrameImage> imgSkill;
  engine::Handle<GachaGradeImages> gradeImages;
  engine::Handle<RewardGradeUpItemInGacha> rewardGradeUpItem;
  engine::Handle<RewardGradeUpItemInGacha> skill_gacha_reward_item_text;
  engine::Handle<engine::SpriteRenderer> cardNameFrame;
  engine::Handle<engine::SpriteRenderer> skillNameFrame;
  engine::Handle<engine::SpriteRenderer> rewardNameFrame;
  // Set on the show of the scene "scGacha": its exit goes back through the
  // main scene to the gacha list page instead of opening page "gacha".
  bool returnToMain { false };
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

  // --- Rebuilt at each set-up ---
  std::map<int, SkeletonPtr> gachaScrolls;
  std::map<int, SpritePtr> sprScrollDic;
  std::map<int, SpritePtr> nameFrameDic;
  std::map<GACHA_TYPE, std::map<int, engine::ObjectHandle>> effectListDic;
  std::map<std::string, SkeletonPtr> charSaDict;
  std::map<std::string, SkeletonPtr> sdSaDict;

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
  void buildLookups();
  // Back from the show to the page of its host.
  void leave();
  void buildScroll(int grade);
  void requestSkeletons(const Card& card);
  // Puts the skeleton on the reveal's spine object and starts its loop.
  static void putSkeleton(const engine::ObjectHandle& target, const SkeletonPtr& data,
                          const char* animation);
  // The label the reveal of the current card uses.
  RewardGradeUpItemInGacha* currentLabel() const;
  void hideItemObject();
  void hideRevealParts();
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
