// The result screen's buttons and the keys that stand for them. Leaving
// buttons refresh the quest list first; a refresh that fails still runs
// the way out, so a set scene-change guard never leaves the screen stuck.

#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/QuestLogic2.h"
#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

using namespace resultparts;

namespace {

void click() {
  effect("click_button1");
}

// The quest list again, then the way on, whether the refresh worked or not.
void refreshThen(std::function<void()> next) {
  QuestLogic2::doGetQuest2List(next, next);
}

// Evaluated afresh on each call, and it is what makes backToCampaign and btnWin3 switch from the
// stage page to the event page.
bool eventChapter() {
  return InterDefence::sectionId == Value::getValueInt("ValueEventSectionId");
}

// Falls back to 0 when no stage model is loaded, the same value the event branches store to clear
// the view.
int stageSection() {
  return InterDefence::stageModel ? InterDefence::stageModel->section_id : 0;
}

bool active(const H& o) {
  return shown(o);
}

// A missing parent or child counts as inactive, so a key whose button is absent does nothing. Only
// the child's own flag is read, because handleKeys has already tested that a panel is showing. The
// names are scene object names that buttonAppear also looks up, so renaming one means changing
// both places.
bool childActive(const H& parent, std::string_view name) {
  engine::Object* p = parent.get();
  engine::Object* c = p ? p->tryFind(name) : nullptr;
  return c && c->activeSelf();
}

}  // namespace

// Raising the count to its maximum also makes the count test in showRepeatCountdown fail, so the
// run stays ended by either condition.
void PopupDefenceOver::endAutoRepeat() {
  DefenceStage::isAutoRepeat = false;
  DefenceStage::autoRepeatCount = DefenceStage::autoRepeatMaxCount;
}

// The story text is passed on only after a win on a stage that has one. Any other outcome clears
// it, so a text left from an earlier battle is not played on the next page.
void PopupDefenceOver::storyHandOff() {
  const auto& stage = InterDefence::stageModel;
  if (DefenceMain::result == DefenceMain::DefenceResult::Win && stage && !stage->story_end.empty())
    InterDialogue::textName = stage->story_end;
  else
    InterDialogue::textName.reset();
  InterDialogue::textName2.reset();
}

void PopupDefenceOver::backToCampaign() {
  MapData::viewMode = 2;
  MapData::viewSection = stageSection();
  MapData::viewStage = 0;
  storyHandOff();
  MapData::prev_page_key = "stage";
  // Has to follow the plain assignments because it overwrites them: section 4 leaves viewMode 2
  // and viewSection 4, while the event section ends with all three fields at 0.
  if (eventChapter()) {
    MapData::prev_page_key = "event_stage";
    MapData::viewMode = MapData::viewSection = MapData::viewStage = 0;
  }
}

void PopupDefenceOver::btnWin2() {
  if (SceneControl::unloadChk) return;
  // Raised before the refresh is asked for, so a second click or key press that comes before the
  // scene changes returns at the first line.
  SceneControl::unloadChk = true;
  if (mode(Mode::DEFENCE)) backToCampaign();
  click();
  endAutoRepeat();
  // The mode is read when the refresh has finished, not at the click, so InterDefence must still
  // describe this battle by then.
  refreshThen([] {
    if (mode(Mode::PVP))
      SceneControl::defenceToBattle();
    else if (mode(Mode::TOWER))
      SceneControl::defenceToTower();
    else
      SceneControl::defenceToMain();
  });
}

void PopupDefenceOver::gotoMain() {
  if (SceneControl::unloadChk) return;
  SceneControl::unloadChk = true;
  // Only the story texts are handed over; unlike btnWin2, the map's view fields and page key stay
  // as they were.
  storyHandOff();
  endAutoRepeat();
  click();
  refreshThen(&SceneControl::defenceToMain);
}

// The automatic repeat is deliberately left running, since AutoRepeatWinCoroutine goes on through
// this same method; ending the run here would stop it after one battle. The start itself waits in
// loadedBtnWin1 until the refresh is done.
void PopupDefenceOver::btnWin1() {
  if (SceneControl::unloadChk) return;
  SceneControl::unloadChk = true;
  Game::openCamera();
  click();
  DefenceLogic::isRetry = true;
  refreshThen(&PopupDefenceOver::loadedBtnWin1);
}

void PopupDefenceOver::btnWin3() {
  if (SceneControl::unloadChk) return;
  SceneControl::unloadChk = true;
  // A PVP battle has no campaign stage to go on from, so it skips the whole map hand-over and only
  // leaves.
  if (!mode(Mode::PVP)) {
    const auto& stage = InterDefence::stageModel;
    MapData::viewMode = 3;
    MapData::viewSection = stageSection();
    MapData::viewStage = stage ? stage->idx : 0;
    MapData::setNextState();
    storyHandOff();
    MapData::prev_page_key = "stage";
    if (eventChapter()) {
      MapData::open_next_eventStage = true;
      const int count = MapData::getStageCount(InterDefence::sectionId);
      // Holds the index at the stage count: with 10 stages, stageIdx 8 gives 9, while 9 and 10
      // both give 10.
      MapData::view_event_stage_idx =
          InterDefence::stageIdx + 1 >= count ? count : InterDefence::stageIdx + 1;
      MapData::prev_page_key = "event_stage";
      MapData::viewMode = MapData::viewSection = MapData::viewStage = 0;
    }
  }
  endAutoRepeat();
  click();
  refreshThen(&SceneControl::defenceToMain);
}

void PopupDefenceOver::doRetry() {
  if (SceneControl::unloadChk) return;
  // An infinite floor is started again by its own panels: a start of that
  // mode sends nothing, so a retry here would only leave the cover on.
  if (mode(Mode::INFINITE)) return;
  Game::openCamera();
  click();
  // Starts at once with no quest refresh in between, unlike btnWin1. AutoRepeatLoseCoroutine uses
  // this same path, so the repeat flags must not be reset here.
  DefenceLogic::isRetry = true;
  DefenceLogic::defenceStart(static_cast<int>(Mode::DEFENCE), 0, 1);
}

void PopupDefenceOver::doExit() {
  if (SceneControl::unloadChk) return;
  click();
  // Must run before the scene change below, since it writes the fields that tell the map what to
  // open.
  if (mode(Mode::DEFENCE) || mode(Mode::INFINITE)) backToCampaign();
  if (mode(Mode::PVP)) {
    SceneControl::defenceToBattle();
  } else if (mode(Mode::TOWER)) {
    SceneControl::defenceToTower();
  } else {
    endAutoRepeat();
    SceneControl::defenceToMain();
  }
}

void PopupDefenceOver::clickInfiniteBtnWin() {
  if (SceneControl::unloadChk) return;
  click();
  // Leaves without a question. AutoRepeatWinCoroutine also ends here after the last wave, where a
  // dialogue would hold up the repeat.
  InfiniteBack();
}

void PopupDefenceOver::clickInfiniteBtnBack() {
  if (SceneControl::unloadChk) return;
  click();
  // Both answers need a handler: agreeing leaves the dungeon, and refusing lowers
  // open_inf_stop_popup so that Escape can ask again.
  GameView::loadPopupSimple("Decision",
                            GameView::Args { uiparts::tr("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             uiparts::tr("ID_DEFENCE_INFINITE_MSG_WIN_EXITNOTICE"),
                                             GameView::Action(&PopupDefenceOver::InfiniteBack),
                                             GameView::Action(&PopupDefenceOver::NoInfiniteBack) });
}

void PopupDefenceOver::clickBtnInifniteLose() {
  if (SceneControl::unloadChk) return;
  click();
  // The hook may be unset, in which case the click only makes its sound.
  if (const auto& exit = BattleHooks::get().infiniteExitLose) exit(WaveLogic::getCurWave());
}

void PopupDefenceOver::clickInfiniteBtnStopLose() {
  if (SceneControl::unloadChk) return;
  click();
  // Passes the same 0 and 1 that AutoRepeatLoseCoroutine sends for a defeat on the first wave.
  if (const auto& exit = BattleHooks::get().doInfiniteExit) exit(0, 1);
}

// --- Keys ---

void PopupDefenceOver::handleKeys() {
  // Keys count only on the result screen, with no popup open, with key input enabled and with the
  // item effect overlay hidden; otherwise a press meant for what lies on top would also work a
  // button beneath it.
  if (!DefenceMain::checkDefenceState(DefenceMain::DefenceState::Result)) return;
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  if (const engine::Component* overlay = GameView::itemEffect.get())
    if (overlay->object() && overlay->object()->activeInHierarchy()) return;
  const engine::Input& in = engine::Input::current();
  auto down = [&in](engine::Key k) { return in.keyWentDown(k); };
  const bool escape = down(engine::Key::Escape);
  const bool keypadEnter = down(engine::Key::KeypadEnter);
  const bool enter = down(engine::Key::Return) || keypadEnter;

  // The first visible panel in this chain takes the keys and the rest are not looked at, so the
  // order decides if two are showing at once.
  if (active(towerWinButton)) {
    if (escape || enter) btnWin2();
  } else if (active(infinite_end_button)) {
    if (escape) clickInfiniteBtnWin();
  } else if (active(infinite_stop_button)) {
    // The flag keeps a further Escape from opening a second dialogue; NoInfiniteBack lowers it.
    if (escape && !DefenceMain::open_inf_stop_popup) {
      DefenceMain::open_inf_stop_popup = true;
      clickInfiniteBtnBack();
    }
  } else if (active(warWinButton)) {
    if (escape || enter) btnWin2();
  } else if (active(winButtons)) {
    // These tests are independent, so several keys in one frame can each call their method. The
    // first to run raises unloadChk and the others then return at once.
    if (down(engine::Key::B) && childActive(winButtons, "메인화면")) gotoMain();
    if (down(engine::Key::R)) btnWin1();
    if (escape) btnWin2();
    if (enter && childActive(winButtons, "다음 스테이지")) btnWin3();
  } else if (active(infinite_lose_end_button)) {
    if (escape) clickBtnInifniteLose();
  } else if (active(infinite_lose_stop_button)) {
    if (escape) clickInfiniteBtnStopLose();
  } else if (active(LoseButtons)) {
    if (down(engine::Key::B) && childActive(winButtons, "메인화면")) gotoMain();
    if (down(engine::Key::R)) doRetry();
    if (escape || keypadEnter) {
      doExit();
      // Without this return, Return pressed in the same frame as Escape or keypad Enter would run
      // doExit twice.
      return;
    }
    if (down(engine::Key::Return)) doExit();
  } else if (active(warLoseButtonNew)) {
    if (escape || enter) doExit();
  } else if (active(warLoseButton)) {
    if (mode(Mode::TOWER) && escape) doExit();
  } else if (mode(Mode::DEFENCE) && escape) {
    // Reached with none of the panels above showing. Escape then leaves only from chapter 1, and a
    // section that has no model ignores the key.
    const auto chapter = MapData::getSectionModel(stageSection());
    if (chapter && chapter->id == 1) gotoMain();
  }
}
