// The experience bar of a won stage and the war-grade bars: a target whose
// whole part counts the level (grade) steps still to show and whose
// fraction is where the bar stops; each step plays its effect and calls the
// bar again with the rest. The gain notices, bonus marks, play points and
// honour slide in at the bar's last step.

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "protocol/GameEvent.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/LevelupEffectNew.h"

using namespace resultparts;

namespace {

using P = PopupDefenceOver;

// fmod keeps the sign: 2.3 gives 0.3, but -1.25 gives -0.25.
float frac(float v) {
  return std::fmod(v, 1.0f);
}

// A division that shows no progress for a level or grade of size 0.
float part(float num, float den) {
  return den == 0 ? 0.0f : num / den;
}

// A next_exp of -1 marks the top level. Without player data the answer is false.
bool topLevel() {
  const auto player = PlayerData::get();
  return player && player->next_exp == -1;
}

// Without the hook the answer is 0, which differs from the -1 that marks the top grade, so no
// grade then counts as the top.
int warNextExp(int grade) {
  const auto& next = BattleHooks::get().warNextExp;
  return next ? next(grade) : 0;
}

// Animates only the bar's x scale. When then is given, the popup's object receives that message
// with arg once the bar arrives; this is what links one level step to the next. The method is
// named by a string, so renaming showLevelUp or showLevelDown means changing the callers' strings
// too.
void fillTo(const H& bar, float aim, float seconds, const char* then = nullptr, float arg = 0) {
  engine::Object* o = bar.get();
  if (!o) return;
  const engine::Vec3 s = o->localScale();
  engine::TweenOptions options { .duration = seconds, .ease = engine::Ease::Linear };
  if (then) {
    if (P* popup = P::instance.get()) {
      options.completeMessage = then;
      options.completeTarget = engine::ObjectHandle(popup->object());
      options.completeArg = arg;
    }
  }
  engine::Tween::scaleTo(o, { aim, s.y, s.z }, options);
}

void riseIn(const H& o, float seconds) {
  slideIn(o, { 0, -10, 0 }, seconds);
}

// The war ratio: nothing when the grade before was the top, full when the
// battle reached the top, else the grade steps and the fill.
float warRatio() {
  if (warNextExp(P::userOrgGrade) == -1) return 0;
  if (warNextExp(P::userGrade) == -1) return 1;
  // With 30 of 100 experience, going from grade 3 to 5 gives 2.3: two steps, then a stop at 0.3.
  // Falling from grade 3 to 2 gives -0.7, which the lose bar reads as one step down and a stop at
  // 0.3.
  return frac(part(P::userCurExp, P::userNeedExp)) +
         static_cast<float>(P::userGrade - P::userOrgGrade);
}

std::vector<std::shared_ptr<GameEvent>> events(
    const std::function<std::vector<std::shared_ptr<GameEvent>>()>& list) {
  return list ? list() : std::vector<std::shared_ptr<GameEvent>> {};
}

// Experience events are judged together by the latest end time, while each point event is checked
// by itself and must also have value1 equal to "1".
void bonusMarks() {
  const BattleHooks& hooks = BattleHooks::get();
  const auto exp = events(hooks.dungeonExpList);
  std::int64_t latest = 0;
  bool any = false;
  for (const auto& e : exp)
    if (e) {
      // The any flag lets the first event set the value whatever its end time, instead of
      // comparing it with the initial 0.
      latest = any ? std::max(latest, e->end_at) : e->end_at;
      any = true;
    }
  if (any && ClientTime::getRemainTime(latest) >= 1) show(P::hottime_exp, true);
  for (const auto& e : events(hooks.dungeonPointList))
    if (e && ClientTime::getRemainTime(e->end_at) >= 1 && e->value1 == "1")
      show(P::hottimePoint, true);
}

}  // namespace

float PopupDefenceOver::fillOf(const H& bar) {
  const engine::Object* o = bar.get();
  return o ? o->localScale().x : 0.0f;
}

void PopupDefenceOver::setFill(const H& bar, float fill) {
  if (engine::Object* o = bar.get()) {
    engine::Vec3 s = o->localScale();
    s.x = fill;
    o->setLocalScale(s);
  }
}

// Works out the target and starts the bar. It must run before any level step, since showLevelUp
// counts userOrgLevel and userOrgGrade upwards and the difference would shrink.
void PopupDefenceOver::NoticeAppear() {
  float r = 0;
  H bar;
  if (mode(Mode::DEFENCE)) {
    show(ImageExp, true);
    const auto player = PlayerData::get();
    const float gained = player ? static_cast<float>(player->exp - player->prev_exp) : 0.0f;
    // Only the fraction of the gain is used because the whole levels come from the level
    // difference. A gain of 150 out of 500 with levels 7 to 9 gives 2.3.
    r = frac(part(gained, userNeedExp)) + static_cast<float>(userLevel - userOrgLevel);
    bar = ImageExp;
  } else if (mode(Mode::PVP)) {
    show(warExpObj, true);
    show(warImageExp, true);
    r = warRatio();
    bar = warImageExp;
  } else {
    return;
  }
  // No gain, or a level (grade) of size 0: the bar stays where it is.
  if (userGainExp == 0 || userNeedExp == 0) r = fillOf(bar);
  expRatio = r;
  expBarPlay(expRatio);
}

// Plays one stage of the bar. A target of 2.3 fills to 1 and hands 1.3 to showLevelUp, then fills
// again and hands on 0.3, and the third call stops at 0.3 and shows the notices. Only that last
// call schedules the next part of the result.
void PopupDefenceOver::expBarPlay(float endRatio) {
  if (mode(Mode::DEFENCE)) {
    // A bar left full by the previous step restarts from empty; at the top level it stays full.
    if (fillOf(ImageExp) >= 1 && !topLevel()) setFill(ImageExp, frac(fillOf(ImageExp)));
    if (endRatio >= 1) {
      fillTo(ImageExp, 1, 1.0f, "showLevelUp", endRatio - 1);
      return;
    }
    fillTo(ImageExp, endRatio, frac(endRatio));
    riseIn(TextNotice, 1.0f);
    riseIn(ExpNotice, 1.0f);
    show(TextNotice, true);
    show(ExpNotice, true);
    bonusMarks();
    show(textExp, true);
    showPlayPoint();
    later(2.0f, &P::playWinNext);
  } else if (mode(Mode::PVP)) {
    if (endRatio >= 1) {
      fillTo(warImageExp, 1, 1.0f, "showLevelUp", endRatio - 1);
      return;
    }
    // Reaching the top grade arrives here after a single step, since warRatio returns exactly 1
    // for it. The bar is then pinned full rather than moved to the remaining 0.
    if (warNextExp(userGrade) == -1) {
      setFill(warImageExp, 1);
      setText(warTextExp, "MAX");
    } else {
      fillTo(warImageExp, endRatio, frac(endRatio));
      riseIn(warTextNotice, 1.0f);
      riseIn(warExpNotice, 1.0f);
    }
    for (const H* h : { &warTextNotice, &warExpNotice, &warTextExp }) show(*h, true);
    showHonor();
    later(2.0f, &P::playWarWinNext);
  }
}

void PopupDefenceOver::showLevelUp(float curRatio) {
  effect("player_levelup");
  if (mode(Mode::DEFENCE)) {
    // Counts the shown level up by one for each step, so the texts below name the level just
    // reached, not the final one.
    ++userOrgLevel;
    setText(TextLevel, "LV. " + std::to_string(userOrgLevel));
    // Kept in the shared field because hideLevelUp is called without arguments and takes the rest
    // from there.
    expRatio = curRatio;
    setText(txt_levelup,
            uiparts::tr("ID_POPUP_QUEST_MSG_EFF_LEVELUP_TEXT", { std::to_string(userOrgLevel) }));
    show(levelupObj, true);
    // Without a level-up panel nothing would call back: go on after a
    // short beat instead, so the rewards and buttons still come.
    if (GameView::levelEffectMainNew.get())
      GameView::runLevelupEffectNew(&P::hideLevelUp);
    else
      later(0.5f, &P::hideLevelUp);
  } else if (mode(Mode::PVP)) {
    ++userOrgGrade;
    gradePicture(userOrgGrade, warGradeImage);
    if (engine::Object* o = warGradeImage.get())
      engine::Tween::scaleFrom(o, { 3, 3, 3 }, { .duration = 1.0f });
    // The war bar is emptied here, whereas the stage bar is reset at the start of expBarPlay.
    setFill(warImageExp, 0);
    expRatio = curRatio;
    later(0.5f, &P::hideLevelUp);
    GameView::showItemEffectGrade(userGrade);
  }
}

// Closes the loop: the stored rest goes back to expBarPlay, which either plays another step or
// finishes.
void PopupDefenceOver::hideLevelUp() {
  if (mode(Mode::DEFENCE)) GameView::showVolatile(uiparts::tr("ID_POPUP_PAYMENT_MSG_AP_LEVEL_UP"));
  show(levelupObj, false);
  expBarPlay(expRatio);
}

void PopupDefenceOver::showPlayPoint() {
  if (InterDefence::cur_playpoint - InterDefence::prev_playpoint < 1) return;
  show(pointObj, true);
  if (engine::Object* bg = pointBg.get()) {
    // The current y and z are kept, so the background only unrolls sideways from zero width.
    const engine::Vec3 s = bg->localScale();
    engine::Tween::scaleFrom(bg, { 0, s.y, s.z }, { .duration = 0.5f });
  }
  riseIn(pointText, 0.5f);
  fadeIn(pointIcon, 0.5f);
}

void PopupDefenceOver::showHonor() {
  if (InterDefence::cur_honor - InterDefence::prev_honor < 1) return;
  show(honorObj, true);
  riseIn(honorText, 0.5f);
  fadeIn(honorIcon, 0.5f);
}

// --- The war lose bar ---

void PopupDefenceOver::playWarLoseReward() {
  for (const H* h : { &warLoseBg, &warLoseExpObj, &warLoseImageExp }) show(*h, true);
  float r = warRatio();
  if (userGainExp == 0 || userNeedExp == 0) r = fillOf(warLoseImageExp);
  expRatio = r;
  expBarPlayWarLose(expRatio);
}

// Mirror of expBarPlay for a loss. A target of -0.7 empties the bar and passes 0.3 to
// showLevelDown, which refills it, and the next call lets it sink to 0.3. Zero or more ends the
// steps.
void PopupDefenceOver::expBarPlayWarLose(float endRatio) {
  if (endRatio < 0) {
    fillTo(warLoseImageExp, 0, 1.0f, "showLevelDown", endRatio + 1);
    return;
  }
  if (warNextExp(userGrade) == -1) {
    setFill(warLoseImageExp, 1);
    setText(warLoseTextExp, "MAX");
  } else {
    fillTo(warLoseImageExp, endRatio, frac(endRatio));
    riseIn(warLoseTextNotice, 1.0f);
    riseIn(warLoseExpNotice, 1.0f);
  }
  for (const H* h : { &warLoseTextNotice, &warLoseExpNotice, &warLoseTextExp }) show(*h, true);
  showHonorLose();
  later(2.0f, &P::playWarLoseNext);
}

void PopupDefenceOver::showLevelDown(float curRatio) {
  if (!mode(Mode::PVP)) return;
  effect("player_levelup");
  --userOrgGrade;
  gradePicture(userOrgGrade, warLoseGradeImage);
  if (engine::Object* o = warLoseGradeImage.get())
    engine::Tween::scaleFrom(o, { 3, 3, 3 }, { .duration = 1.0f });
  // The bar has just run empty, so the lower grade starts full and sinks from there.
  setFill(warLoseImageExp, 1);
  expRatio = curRatio;
  later(0.5f, &P::hideLevelDown);
}

void PopupDefenceOver::hideLevelDown() {
  expBarPlayWarLose(expRatio);
}

void PopupDefenceOver::setHonorLose() {
  // The plus sign is fixed; showHonorLose reveals this text only for a gain of at least 1.
  setText(honorLoseText, "+" + std::to_string(InterDefence::cur_honor - InterDefence::prev_honor));
}

void PopupDefenceOver::showHonorLose() {
  if (InterDefence::cur_honor - InterDefence::prev_honor < 1) return;
  show(warLoseGradeImage, true);
  show(honorLoseObj, true);
  riseIn(honorLoseText, 0.5f);
  fadeIn(honorLoseIcon, 0.5f);
}
