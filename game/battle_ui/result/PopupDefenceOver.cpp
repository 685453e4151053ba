/*
 * Registers the result popup's button actions and messages, keeps the clock its delayed steps run
 * on, and gets the scene's windows ready before a battle. awake publishes the popup through
 * instance, which later uses to start a resultInvoke routine; that routine waits on time, which
 * update advances only in the Prepare and Result states. prepare sets the clock to 0, then looks
 * up the objects by path, stores them in shared handles and hides most of them for later steps to
 * reveal. reset has to come before prepare, because it sizes lists that the preparation fills by
 * index.
 */
#include "battle_ui/result/PopupDefenceOver.h"

#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/ResultParts.h"
#include "cards/Card.h"
#include "engine/anim/Messages.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "rewards/RewardItem.h"

namespace {

using P = PopupDefenceOver;
using State = DefenceMain::DefenceState;
using namespace resultparts;

}  // namespace

void PopupDefenceOver::registerType() {
  engine::ComponentRegistry::add<PopupDefenceOver>("PopupDefenceOver");
  using A = engine::UiActions;
  // The string is the name the action is registered under, independent of the method: a method can
  // be renamed freely, but a changed string no longer answers to the old name.
  A::add<P>("btnWin1", &P::btnWin1);
  A::add<P>("btnWin2", &P::btnWin2);
  A::add<P>("btnWin3", &P::btnWin3);
  A::add<P>("gotoMain", &P::gotoMain);
  A::add<P>("doRetry", &P::doRetry);
  A::add<P>("doExit", &P::doExit);
  A::add<P>("clickInfiniteBtnWin", &P::clickInfiniteBtnWin);
  A::add<P>("clickInfiniteBtnBack", &P::clickInfiniteBtnBack);
  A::add<P>("clickBtnInifniteLose", &P::clickBtnInifniteLose);
  A::add<P>("clickInfiniteBtnStopLose", &P::clickInfiniteBtnStopLose);
  A::add<P>("clickInfiniteBtnNext", &P::clickInfiniteBtnNext);
  A::add<P>("btnWinAutoRepeatStop", &P::btnWinAutoRepeatStop);
  A::add<P>("btnLoseAutoRepeatStop", &P::btnLoseAutoRepeatStop);
  engine::Messages::add<P>("showLevelUp", &P::showLevelUp);
  engine::Messages::add<P>("showLevelDown", &P::showLevelDown);
  engine::Messages::add<P>("buttonAppear", &P::buttonAppear);
  // The one message here whose registered name differs from its method: "rewardAppear3" leads to
  // rewardAppear3ByName.
  engine::Messages::add<P>("rewardAppear3", &P::rewardAppear3ByName);
}

// Also drops instance, so later does nothing from here until an awake sets it again.
void PopupDefenceOver::reset() {
  instance = nullptr;
  expRatio = 0;
  isFirst = false;
  time = 0;
  cntReward = 0;
  cardRewardsDict.clear();
  towerItemGet.clear();
  // prepareWin and prepareTower write entries 0 to 2 of these two lists without sizing them, so
  // the three empty handles must exist by then. Assigning also drops handles from the previous
  // battle.
  rewardSlots.assign(3, H {});
  towerRewardSlot.assign(3, H {});
  userName.clear();
  userLevel = userOrgLevel = userOrgGrade = userGrade = 0;
  userCurExp = userNeedExp = userGainExp = 0;
}

void PopupDefenceOver::awake() {
  instance = this;
}

// The check matters when a new popup has already run awake before the old one is destroyed: the
// old one must not clear the new one's registration.
void PopupDefenceOver::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// --- Clock and routines ---

void PopupDefenceOver::update() {
  // Outside these two states the clock stands still, and with it each pending resultInvoke; keys
  // are handled in every state.
  if (DefenceMain::checkDefenceState(State::Prepare) ||
      DefenceMain::checkDefenceState(State::Result))
    updateTime(engine::Time::deltaTime());
  handleKeys();
}

void PopupDefenceOver::updateTime(float dt) {
  time += dt;
}

// The wait is measured on time and not on real seconds. Started at 2.0 with a delay of 0.5, the
// action runs in the first frame where time has reached 2.5, so it can come up to a frame late. An
// empty action is skipped.
engine::Routine PopupDefenceOver::resultInvoke(float delay, Action action) {
  const float start = time;
  while (time < start + delay) co_await engine::wait::nextFrame();
  if (action) action();
}

// Has nothing to wait for; the co_return is what makes the function a coroutine, so it can be used
// wherever a Routine is expected.
engine::Routine PopupDefenceOver::checkRouletteEnd() {
  afterRoulette();
  co_return;
}

// Without a living popup the action is dropped, not kept for the next one.
void PopupDefenceOver::later(float delay, Action action) {
  if (PopupDefenceOver* popup = instance.get())
    popup->startRoutine(popup->resultInvoke(delay, std::move(action)));
}

// --- Preparation ---

void PopupDefenceOver::prepare() {
  // Each battle's banner and result steps count from 0: float sums of the
  // same frame times round differently on a clock carried over from the
  // last battle, and the banner would hand over to play a frame early or
  // late. No step of the last battle outlives its scene.
  time = 0;
  loadingBlack = at("캔버스/로딩암막");
  prepareStart();
  prepareWin();
  prepareLose();
  prepareWarStart();
  prepareWar();
  prepareTower();
  prepareInfinite();
  prepareLevelUp();
  // Has to follow prepareWin, which looks up the Roulette handle passed here.
  roulettePrepare(Roulette);
}

void PopupDefenceOver::prepareStart() {
  startBg = at("캔버스/시작창/암막");
  startText = at("캔버스/시작창/제목");
  startTextBg = at("캔버스/시작창/백판");
  for (const H* h : { &startBg, &startText, &startTextBg }) show(*h, false);
  startIcon = at("캔버스/시작창/장식");
  // The icon gets alpha 0 instead of being switched off like the three parts above, so whatever
  // reveals it has to raise its alpha.
  alphaNow(startIcon, 0);
}

void PopupDefenceOver::prepareWin() {
  const std::string win = "캔버스/결과창/승리창/";
  PopupWin = at("캔버스/결과창/승리창");
  WinBlackBG = at(win + "암막");
  WinExp = at(win + "경험치 창");
  TextName = at(win + "경험치 창/플레이어 이름");
  TextLevel = at(win + "경험치 창/레벨 백판/레벨 텍스트");
  TextNotice = at(win + "경험치 창/경험치 알림/획득 경험치");
  ExpNotice = at(win + "경험치 창/경험치 알림/경험치 획득량");
  hottime_exp = at(win + "경험치 창/경험치 알림/img_hottime");
  hottimePoint = at(win + "경험치 창/플레이포인트/img_hottime");
  ImageExp = at(win + "경험치 창/경험치 백판/경험치 게이지");
  textExp = at(win + "경험치 창/경험치 백판/경험치 텍스트");
  pointObj = at(win + "경험치 창/플레이포인트");
  show(pointObj, false);
  pointBg = at(win + "경험치 창/플레이포인트/백판");
  pointText = at(win + "경험치 창/플레이포인트/텍스트");
  pointIcon = at(win + "경험치 창/플레이포인트/아이콘");
  WinReward = at(win + "보상 창");
  Roulette = at(win + "보상 창/룰렛");
  winButtons = at(win + "보상 창/승리창 버튼");
  tutorialWinButtons = at(win + "보상 창/튜토리얼 승리창 버튼");
  // This object lies under the lose window but is looked up and hidden here, together with its
  // counterpart for a win.
  tutorialLoseButtons = at("캔버스/결과창/패배창/튜토리얼 패배창 버튼");
  autoRepeatWin = at(win + "보상 창/자동전투배경");
  show(autoRepeatWin, false);
  txtAutoRepeatWin = at(win + "보상 창/자동전투배경/자동전투문구배경/자동전투문구");
  txtAutoRepeatWinCount = at(win + "보상 창/자동전투배경/자동전투문구배경/자동전투문구회차");

  show(PopupWin, false);
  alphaNow(WinBlackBG, 0);
  show(WinExp, false);
  alphaNow(TextName, 0);
  alphaNow(TextLevel, 0);
  for (const H* h : { &TextNotice, &ExpNotice, &hottime_exp, &hottimePoint, &textExp, &WinReward,
                      &Roulette, &winButtons, &tutorialWinButtons, &tutorialLoseButtons })
    show(*h, false);
  // Scene names count from 1 and the list from 0, so the object ending in "보상1" goes to entry 0.
  for (int k = 1; k <= 3; ++k) {
    rewardSlots[k - 1] = at(win + "보상 창/보상" + std::to_string(k));
    slotHide(rewardSlots[k - 1]);
  }
  startStageExpFill();
}

void PopupDefenceOver::prepareLose() {
  const std::string lose = "캔버스/결과창/패배창/";
  PopupLose = at("캔버스/결과창/패배창");
  show(PopupLose, false);
  LoseBlackBG = at(lose + "암막");
  alphaNow(LoseBlackBG, 0);
  TextBgAdvice = at(lose + "UIFX_defeat/TextBg");
  TextAdvice = at(lose + "UIFX_defeat/TextBg/팁 텍스트");
  autoRepeatLose = at(lose + "자동전투배경");
  for (const H* h : { &TextBgAdvice, &TextAdvice, &autoRepeatLose }) show(*h, false);
  txtAutoRepeatLose = at(lose + "자동전투배경/자동전투문구배경/자동전투문구");
  txtAutoRepeatLoseCount = at(lose + "자동전투배경/자동전투문구배경/자동전투문구회차");
  LoseButtons = at(lose + "패배창 버튼");
  show(LoseButtons, false);
}

void PopupDefenceOver::prepareWarStart() {
  PopupWarStart = at("캔버스/전쟁시작창");
  warStartBg = at("캔버스/전쟁시작창/암막");
  warStartPlayer1 = at("캔버스/전쟁시작창/플레이어1");
  warStartPlayer2 = at("캔버스/전쟁시작창/플레이어2");
  // Sized here from the constant, so unlike the reward slots these lists do not depend on reset.
  warPlayer1Char.assign(PVP_START_UNIT_NUM, H {});
  warPlayer2Char.assign(PVP_START_UNIT_NUM, H {});
  for (int k = 1; k <= PVP_START_UNIT_NUM; ++k) {
    // The fixed "0" in the name suits one-digit numbers: 1 gives "Unit_01", but 10 would give
    // "Unit_010". The name is relative to each player's object, so both sides share it.
    const std::string name = "유닛레이어/Unit_0" + std::to_string(k);
    warPlayer1Char[k - 1] = below(warStartPlayer1, name);
    warPlayer2Char[k - 1] = below(warStartPlayer2, name);
    alphaNow(warPlayer1Char[k - 1], 0);
    alphaNow(warPlayer2Char[k - 1], 0);
  }
  show(PopupWarStart, false);
}

void PopupDefenceOver::prepareWar() {
  const std::string end = "캔버스/결과창/승리창/전쟁 승리창/";
  const std::string tip = "캔버스/결과창/패배창/warLoseTipBox/";
  PopupWarEnd = at("캔버스/결과창/승리창/전쟁 승리창");
  warGradeImage = at(end + "승리장식");
  warExpObj = at(end + "경험치 백판");
  warImageExp = at(end + "경험치 백판/경험치 게이지");
  warTextExp = at(end + "경험치 백판/경험치 텍스트");
  warRewardSlot = at(end + "전쟁 보상");
  warTextNotice = at(end + "경험치 알림/획득 경험치");
  warExpNotice = at(end + "경험치 알림/경험치 획득량");
  warWinButton = at(end + "승리창 버튼");
  warLoseRewardSlot = at(tip + "전쟁 보상");
  warLoseButtonNew = at("/캔버스/결과창/패배창/warLoseBtn");
  show(warLoseButtonNew, false);
  warLoseBg = at(tip + "bg");
  warLoseExpObj = at(tip + "경험치 백판");
  warLoseTextNotice = at(tip + "경험치 알림/획득 경험치");
  warLoseExpNotice = at(tip + "경험치 알림/경험치 획득량");
  warLoseImageExp = at(tip + "경험치 백판/경험치 게이지");
  warLoseTextExp = at(tip + "경험치 백판/경험치 텍스트");
  warLoseGradeImage = at(tip + "승리장식");
  // This is the same path that prepareLose stores in TextBgAdvice, so showing or hiding through
  // one handle also affects the other.
  warLoseBgTip = at("캔버스/결과창/패배창/UIFX_defeat/TextBg");
  show(warLoseBgTip, false);
  warLoseButton = at("캔버스/결과창/패배창/전쟁 패배 버튼");
  show(warLoseButton, false);
  for (const H* h :
       { &warExpObj, &warTextNotice, &warExpNotice, &warTextExp, &warImageExp, &warWinButton })
    show(*h, false);
  // Both reward slots are hidden by slotHide, but the losing side's slot is also switched off in
  // the loop below and needs switching on again before its reward can be seen.
  slotHide(warRewardSlot);
  slotHide(warLoseRewardSlot);
  for (const H* h : { &warLoseBg, &warLoseExpObj, &warLoseTextNotice, &warLoseExpNotice,
                      &warLoseImageExp, &warLoseRewardSlot, &warLoseTextExp, &warLoseGradeImage })
    show(*h, false);
  honorObj = at(end + "명예점수");
  honorIcon = at(end + "명예점수/아이콘");
  honorText = at(end + "명예점수/텍스트");
  honorLoseObj = at(tip + "명예점수");
  honorLoseIcon = at(tip + "명예점수/아이콘");
  honorLoseText = at(tip + "명예점수/텍스트");
  show(honorObj, false);
  show(honorLoseObj, false);
  startWarValues();
  show(PopupWarEnd, false);
}

// The tower window lies under the win window's path, so it can be seen only while PopupWin is
// shown as well.
void PopupDefenceOver::prepareTower() {
  PopupTowerEnd = at("캔버스/결과창/승리창/타워 승리창");
  towerWinButton = at("캔버스/결과창/승리창/타워 승리창/승리창 버튼");
  for (int k = 1; k <= 3; ++k) {
    towerRewardSlot[k - 1] = at("캔버스/결과창/승리창/타워 승리창/보상" + std::to_string(k));
    slotHide(towerRewardSlot[k - 1]);
  }
  show(PopupTowerEnd, false);
  show(towerWinButton, false);
}

// The two windows sit at different depths: the victory one lies under the win window, the defeat
// one directly under the result window. Showing or hiding PopupLose therefore does not affect the
// defeat one.
void PopupDefenceOver::prepareInfinite() {
  const std::string win = "캔버스/결과창/승리창/UIFX_Infinite_Victory/content/";
  const std::string lose = "캔버스/결과창/UIFX_Infinite_Defeat/content/";
  go_result_victory_canvas = at("캔버스/결과창/승리창/result_victory_Canvas");
  uifx_infinite_victory = at("캔버스/결과창/승리창/UIFX_Infinite_Victory");
  infinite_reward_item_win.assign(3, H {});
  infinite_reward_item_lose.assign(3, H {});
  for (int k = 1; k <= 3; ++k) {
    infinite_reward_item_win[k - 1] = at(win + "Reward/Item_grid/Item" + std::to_string(k));
    infinite_reward_item_lose[k - 1] = at(lose + "Reward/Item_grid/Item" + std::to_string(k));
  }
  infinite_continue_button = at(win + "btnContinue");
  infinite_stop_button = at(win + "btnStop");
  infinite_end_button = at(win + "btnEnd");
  infinite_victory_area_img = at(win + "Area_Img");
  uifx_infinite_defeat = at("캔버스/결과창/UIFX_Infinite_Defeat");
  infinite_lose_end_button = at(lose + "btnGetReward");
  infinite_lose_stop_button = at(lose + "btnStop");
  infinite_lose_area_img = at(lose + "Area_Img");
  // Paths must match the scene's object names letter by letter, so "Area_Tite" has to stay as it
  // is unless the scene changes too.
  txt_area_title_win = at(win + "Area_Tite");
  txt_area_title_lose = at(lose + "Area_Tite");
  list_area_on_win.assign(5, H {});
  list_area_on_lose.assign(5, H {});
  for (int k = 1; k <= 5; ++k) {
    // The part after "content/" is the same in both windows, so one string serves both lists; slot
    // 5 goes to entry 4.
    const std::string mark = "Area_Img/Area_Slot" + std::to_string(k) + "/Area_On";
    list_area_on_win[k - 1] = at(win + mark);
    list_area_on_lose[k - 1] = at(lose + mark);
  }
  go_advice_text_win = at(win + "advice_Text");
  go_advice_text_win_lvup = at(win + "advice_Text_lvup");
  go_advice_text_defeat = at(lose + "advice_Text");
  go_advice_text_defeat_lvup = at(lose + "advice_Text_lvup");
  startInfiniteValues();

  autoRepeatWinInf = at(win + "자동전투배경");
  autoRepeatLoseInf = at(lose + "자동전투배경");
  txtAutoRepeatWinInf = at(win + "자동전투배경/자동전투문구배경/자동전투문구");
  txtAutoRepeatLoseInf = at(lose + "자동전투배경/자동전투문구배경/자동전투문구");
  txtAutoRepeatWinCountInf = at(win + "자동전투배경/자동전투문구배경/자동전투문구회차");
  txtAutoRepeatLoseCountInf = at(lose + "자동전투배경/자동전투문구배경/자동전투문구회차");
  show(autoRepeatWinInf, false);
  show(autoRepeatLoseInf, false);
  for (const H* h : { &uifx_infinite_victory, &infinite_continue_button, &infinite_stop_button,
                      &infinite_end_button, &uifx_infinite_defeat, &infinite_lose_end_button,
                      &infinite_lose_stop_button })
    show(*h, false);
}

void PopupDefenceOver::prepareLevelUp() {
  // The text is looked up relative to levelupObj, so the window has to be found first.
  levelupObj = at("캔버스/결과창/레벨업");
  txt_levelup = below(levelupObj, "UIFX_plyer_levelup/TextBG/Text");
  show(levelupObj, false);
}
