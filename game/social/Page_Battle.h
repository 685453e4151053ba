#pragma once
// The PvP season page of the main scene (page "battle"): the player's war
// summary and grade progress, the season phase with its dates and two
// opponent cards, BP and its refill countdown, the free-refresh countdown
// with the paid refresh cost, the war rank line, the season countdown, and
// the buttons of the rankings, the reward list, the battle log, the PvP deck
// and the refresh. It draws from the war store on its change notice.
//
// Children (paths from the page): "objMedal" (with a MedalPanel),
// "textBpCount", "imgBgRemain", "textBpRemain", "objMyInfo" with
// "textMyName", "textMyGuildName", "textMyBattleGradeName", "objGradeIcon"
// (carrying a BattleGradeIcon), "textExp", "imgGauge", "textMaxGrade",
// "textMaxGradePeriod"; "textBattleGroundName", "textBattlePeriod",
// "objSlot1" and "objSlot2" (each a BattleTargetSlot), "textBattlePeriodSe",
// "textUseSearch", "textDeckName", "objblank" with "textMsg", "textRank",
// "textRefresh", "imgRefreshBtn", "textBtnRefreshTotal", "textBtnRefreshIns".

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/MedalPanel.h"
#include "shell/RemainTimer.h"
#include "social/BattleGradeIcon.h"
#include "social/BattleTargetSlot.h"

class Page_Battle : public engine::Component {
public:
  // A countdown of the page's own: a copy of the page starts with a fresh,
  // idle one (the timer itself is held by identity and never copied).
  class OwnTimer {
  public:
    OwnTimer() : m_timer(std::make_unique<RemainTimer>()) {}
    OwnTimer(const OwnTimer&) : OwnTimer() {}
    OwnTimer& operator=(const OwnTimer&) { return *this; }
    RemainTimer* operator->() const { return m_timer.get(); }
    RemainTimer& operator*() const { return *m_timer; }

  private:
    std::unique_ptr<RemainTimer> m_timer;
  };

  // The full width and the height of the grade bar.
  static constexpr float kGaugeWidth = 238;
  static constexpr float kGaugeHeight = 21;
  // Seconds between two redraws of the rank line.
  static constexpr int kRankSeconds = 10;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void onClickRank();
  void onClickReward();
  void onClickLog();
  void onClickCard();
  void onClickSearch();
  void onClickClose();
  void onClickHelp() {}

  void Build();
  void BuildPlayerBp();
  void BuildLeft();
  void BuildRight();
  void BuildDeck();
  void refreshCounter();
  void setTimerRank();
  void refreshTickCall();
  void onBpRemainTimer();

  // The refresh countdown as shown: the hour is always "00".
  static std::string refreshText(int seconds);
  // The season countdown line of war state `state`, or the closed text.
  static std::string seasonText(int state, int seconds);
  // The rank line of war rank `rank`.
  static std::string rankText(int rank);
  // The bar's width for q points of a grade span of `span` (-1: the top).
  static float gaugeWidth(int q, int span);

  OwnTimer refreshTimer;
  OwnTimer rankTimer;
  int curGrade { 1 };

  engine::ObjectHandle objMedal;
  engine::Handle<MedalPanel> medalPanel;
  engine::Handle<engine::Text> textBpCount;
  engine::ObjectHandle imgBgRemain;
  engine::Handle<engine::Text> textBpRemain;
  engine::ObjectHandle objMyInfo;
  engine::Handle<engine::Text> textMyName;
  engine::Handle<engine::Text> textMyGuildName;
  engine::Handle<engine::Text> textMyBattleGradeName;
  engine::ObjectHandle objGradeIcon;
  engine::Handle<BattleGradeIcon> gradeIcon;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Image> imgGauge;
  engine::Handle<engine::Text> textMaxGrade;
  engine::Handle<engine::Text> textMaxGradePeriod;
  engine::Handle<engine::Text> textBattleGroundName;
  engine::Handle<engine::Text> textBattlePeriod;
  engine::ObjectHandle objSlot1;
  engine::Handle<BattleTargetSlot> targetSlot1;
  engine::ObjectHandle objSlot2;
  engine::Handle<BattleTargetSlot> targetSlot2;
  engine::Handle<engine::Text> textBattlePeriodSe;
  engine::Handle<engine::Text> textUseSearch;
  engine::Handle<engine::Text> textDeckName;
  engine::ObjectHandle objblank;
  engine::Handle<engine::Text> textMsg;
  engine::Handle<engine::Text> textRank;
  engine::Handle<engine::Text> textRefresh;
  engine::ObjectHandle imgRefreshBtn;
  engine::ObjectHandle textBtnRefreshTotal;
  engine::ObjectHandle textBtnRefreshIns;

private:
  void bindParts();
  void subscribe(bool on);
  bool m_subscribed { false };
};
