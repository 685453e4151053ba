#pragma once
// The home page ("main"): the player panel, the notice line, the menu with
// its tutorial and progress gates, the badges and quest labels, the lobby
// character with its buff bar, the side widgets (presents row, rank and
// card-get read-out, icon drawer, quiz link, community plug-in), the banner
// carousel, and the attendance step after each login. It owns no server
// state: it redraws from the stores whenever they report a change, through
// hooks it sets when shown and clears when hidden (the tutorial overlay's
// character hook stays set).
//
// Every reference is a child the scene may lay out; one it leaves out is
// made headless under the default path named in registerType().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/CopiedTimer.h"

class Card;
class GameEvent;
class Player;
class PresentModel;
class Quest2;
class EventMainSlot;

class Page_Main : public engine::Component {
public:
  static constexpr float kGaugeWidth = 215;
  // The lobby character's frame and its slide-out.
  static constexpr float kCharX = -298;
  static constexpr float kCharY = -21;
  static constexpr float kSlideDistance = 500;
  static constexpr float kSlideSpeed = 750;
  static constexpr const char* kRelationAlarmKey = "show_open_relation_alarm";
  static constexpr const char* kPresentSlot = "present_slot";

  // A card-get news entry as the guild subsystem keeps it, with its
  // formatted line.
  struct CardNews {
    std::int32_t idx { 0 };
    std::int32_t player_id { 0 };
    std::string name;
    std::int32_t type { 0 };
    std::string msg;
    std::string line;
  };

  // What the page asks of subsystems built after it.
  struct Hooks {
    // Shop: the lottery record's `free2` and `next_hero` (none without a
    // record), the hero-mileage claim, and clearing the current lottery.
    std::function<std::optional<int>()> gachaFree2;
    std::function<std::optional<int>()> gachaNextHero;
    std::function<bool()> heroMileageGet;
    std::function<void()> clearCurGachaModel;
    // Equipment page: it returns to "main" when this is false.
    std::function<void(bool)> setEquipFromCardInfo;
    // Social: the web build's guild pre-load (member list, then the guild,
    // stored as the player's); `loaded` runs on the guild's answer.
    std::function<void(int guildId, std::function<void()> loaded)> reqGuildPreload;
    // Social: the card-get news list (none when missing).
    std::function<std::optional<std::vector<CardNews>>()> cardGetNews;
    // Social: the war ranking on tab 7.
    std::function<void()> requestWarRankOpen;
    // Growth: the buff bar with the card's buff (none: no character entry),
    // and its clearing.
    std::function<void(engine::Object* bar, std::shared_ptr<Card> card)> bufMainBuild;
    std::function<void(engine::Object* bar)> bufMainClear;
    // The stamina read-out and its countdown.
    std::function<void(engine::Object* panel)> apPanelBuild;
    std::function<void(engine::Object* panel)> apPanelEnd;
    // A present slot made from "present_slot": cleared, and bound to a
    // present and drawn.
    std::function<void(engine::Object* slot)> presentSlotClear;
    std::function<void(engine::Object* slot, std::shared_ptr<PresentModel> present)>
        presentSlotBuild;
  };
  static Hooks hooks;
  // The page key remembered while the web build's guild pre-load runs.
  static std::string tempKey;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // --- The page (show, hide, draw, menu, buttons, attendance) ---
  void drawPage();
  void clickMenu(const std::string& key);
  void doAttendance();
  void onClear();
  void LoadPrevData();
  void onViewBattle();
  void onClickBattle();
  void onClickNotice();
  void clickDevPopup();
  void clickOption();
  void clickPost();
  void clickQuest();
  void clickPackage();
  void clickMainQuest();
  void clickDailyQuest();
  void clickWeeklyQuest();
  void clickAchievement();
  void clickPackagePopup();
  void clickPackageNew();
  void clickApPremium();
  void clickPremiumNew();
  void clickMainBanner();
  void clickHeroMileage();
  void onClickAttendance();
  void onClickEventAttendance();
  void onClickBlackFriday();
  void onClickFunevent();
  void onClickFunevent2();
  void onClickFunevent3();
  void openEtc();
  void onClickTutorial();
  void onClickRank();
  void onClickEventBtn();

  // --- Tutorial locks and guidance ---
  void BuildTutorial();
  void setMenuLocked(bool locked);
  void ClearTutorial();
  void tutorialLockBtn();
  void mainQuestCallBack();
  void hideMainChar(std::shared_ptr<Quest2> quest, bool type);
  void showMainChar();
  void onClickTutorialBtn();

  // --- Badges and quest counters ---
  void BuildBadges();
  void BuildQuestCount();
  void clearQuestData();
  void BuildPackageStatus();
  void BuildEventStatus();
  void BuildEventBanner();
  int checkNewSearchTime();
  void newSearchCompleteCallback();

  // --- Lobby character and buff bar ---
  void setCardList();
  void BuildCharSlot();
  void clickLeft();
  void clickRight();
  void refreshBufMain();
  void onClickChar();
  void touchCharView(const std::string& state);
  void onDialog(const std::string& textKey);
  void onDialogRandom();
  void onClickFade();
  void spineComplete(const std::string& animation);

  // --- Side widgets ---
  void BuildPresent();
  void initPresentSlot();
  void updateCardGet();
  void onClickCardGetPopup();
  void midOpen(bool animated);
  void midClose(bool animated);
  void onClickMidOpen();
  void onClickMidClose();
  void onClickQuiz();
  // The quiz page's address for the player; none without a usable key.
  std::optional<std::string> quizUrl() const;

  // --- State ---
  std::shared_ptr<Player> player;
  bool chkFirst { false };
  bool callAttendance { false };
  std::string show_open_relation_alarm_key { kRelationAlarmKey };
  std::shared_ptr<GameEvent> readyEvent;
  CopiedTimer remainSearchTimer;
  std::vector<std::shared_ptr<Card>> viewCardList;
  int curCardIdx { 0 };
  std::vector<engine::ObjectHandle> objPointList;
  bool can_click_charView { true };
  std::string curCharViewState;
  std::map<int, engine::ObjectHandle> curPresentItemList;
  int chkRank { 1 };
  std::optional<CardNews> lastCharOne;
  engine::Vec3 objMidIconsOpen { -560, -15, 0 };
  engine::Vec3 objMidIconsClose { -765, -15, 0 };
  // The news ticker's step runs every this many scaled seconds while shown.
  float cardGetPeriod { 3 };

  // --- References (children of the page) ---
  engine::ObjectHandle silverPanel, cashPanel, apPanel;
  engine::Handle<engine::Text> textName, textGuild, textLevel, textExp, textNotice, textRank,
      textCardGet, textLock, textDialog;
  engine::ObjectHandle imgGauge;
  engine::ObjectHandle btnBattle, btnStory, btnCard, btnGift, btnResearch, btnQuest,
      btnCollection, btnGuild, btnShop, btnGacha, btnAdjutant, btnEquipForge;
  engine::ObjectHandle imgbtnCard, imgbtnGift, imgbtnResearch, imgbtnQuest, imgbtnCollection,
      imgbtnGuild, imgbtnShop, imgbtnGacha, imgbtnAdjutant, imgbtnEquipForge;
  engine::ObjectHandle arrowCard, arrowGift, arrowResearch, arrowGacha, arrowStory,
      arrowSynthesis, arrowBattle, storyGuide, mainCharRect;
  engine::ObjectHandle btn_quiz, btn_blackFriday, btn_funevent, btn_funevent2, btn_funevent3,
      btnPackageKo, btnPackageJp, btn_hero_mileage, btn_event_attendance;
  engine::ObjectHandle go_main_day, eff_main_day, go_main_night, eff_main_night;
  engine::ObjectHandle objDialog, objOverChar, charView, btnLeft, btnRight, trPointList, bufMain,
      pCharSDStory, pCharSDWar;
  engine::Handle<EventMainSlot> eventMain;
  // Badges.
  engine::ObjectHandle imgNewCard, imgNewRelation, imgNewCg, imgNewQuest, imgNewAttendanceMonth,
      imgNewAttendanceWeek, imgNewFolder, img_alarm_package, imgNewLevelPackage, imgNewPremium,
      imgNewApPremium, imgNewHeroMileage, imgNewProduce, iconAlarmLord, imgNewResearch,
      imgNewFunevent, imgNewFunevent2, img_new_funevent3, imgNewSyn, imgGachaFree,
      objNewChapter, imgNewQuestDaily, imgNewQuestWeekly, imgNewQuestMain, objRemainMail,
      objNewSearch1;
  engine::ObjectHandle cover_daily_quest, img_complete_daily_quest, cover_weekly_quest,
      img_complete_weekly_quest;
  engine::Handle<engine::Text> txt_main_quest, txt_daily_quest, txt_weekly_quest;
  // Side widgets.
  engine::ObjectHandle transPresent, cvGroupCardGet, objMidIcons, btnMidIconsOpen,
      btnMidIconsClose;
  std::shared_ptr<const engine::Template> charPointTemplate;

private:
  struct Slide;
  void setHooks();
  void clearHooks();
  void subscribe(bool on);
  void setLook(const engine::ObjectHandle& button, const engine::ObjectHandle& icon, bool locked);
  void setUnlocked(const engine::ObjectHandle& button, const engine::ObjectHandle& icon) {
    setLook(button, icon, false);
  }
  void BuildPlayerPanel();
  void BuildEventButtons();
  void BuildNotice();
  void BuildDayNight();
  void startCommunity();
  bool tutorialRefused();
  void popupUnlessTutorial(const std::string& key, std::optional<std::vector<int>> args);
  bool gatePassed(const char* sectionKey, const char* stageKey, bool stageMustBePassed) const;
  void loadSmallChars();
  engine::Routine BuildMainChar();
  engine::Routine hideStartAni(std::shared_ptr<Quest2> quest, bool type);
  engine::Routine onStartTutoBtn();
  engine::Routine slideIn();
  engine::Routine hideEffectCardGet();
  engine::Routine cardGetTicker();
  void startBuildMainChar();
  void placeChar(float x);
  void restartChar(const std::string& animation);

  bool m_subscribed { false };
  bool m_sliding { false };
  bool m_smallCharsLoaded { false };
  int m_rank { 0 };
  float m_cardGetAlpha { 1 };
  engine::RoutineHandle m_mainChar;
  engine::RoutineHandle m_cardGet;
  engine::RoutineHandle m_fadeCardGet;
  engine::RoutineHandle m_slideChar;
  engine::TweenHandle m_midTween;
};
