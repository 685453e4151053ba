/*
 * Plays one speech at a time. Build and BuildAnim fill msgQueue, request the portrait and start a
 * routine that slides it in, opens the dialog and then waits on msgLock; onClick takes lines from
 * the queue and releases the lock when none is left. playing guards the sequence: a request made
 * meanwhile goes to m_pending, and the end of a speech starts the next one. Quest steps finish in
 * onEnd, which also triggers the popup's claim check, while feature speeches finish in
 * featureRoutine with their own callback.
 */
#include "story/TutorialScript.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "story/ScriptQuestModel.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kFeatureGuide = "s0_jwajwa";

// The built-in lines of a feature; false when the index names no list.
bool featureLines(const std::string& type, int idx, std::deque<std::string>& out) {
  // A text without a value becomes an empty line instead of being skipped, so the number of
  // presses matches the list. Lines are appended, so the caller empties the queue first.
  const auto take = [&out](const std::vector<ConstMsg::Text>& lines) {
    for (const auto& l : lines) out.push_back(l.value_or(std::string()));
    return true;
  };
  // Only synthesis and relation have several lists and use idx; the other types ignore it.
  const auto indexed = [&](const std::map<int, std::vector<ConstMsg::Text>>& lists) {
    auto it = lists.find(idx);
    return it != lists.end() && take(it->second);
  };
  if (type == "synthesis") return indexed(ConstMsg::txtSynthesisTuto);
  if (type == "relation") return indexed(ConstMsg::txtRelationTuto);
  if (type == "tower") return take(ConstMsg::txt_tower_tuto);
  if (type == "pvp") return take(ConstMsg::txt_pvp_tuto);
  if (type == "infinite") return take(ConstMsg::txt_infinite_tuto);
  if (type == "search") return take(ConstMsg::txt_search_tuto);
  for (const char* line : { "test1", "test2", "test3" }) out.emplace_back(line);
  return true;
}

}  // namespace

void TutorialScript::registerType() {
  engine::ComponentRegistry::add<TutorialScript>("TutorialScript")
      .child("charView", &TutorialScript::charView, "charView")
      .child("objDialog", &TutorialScript::objDialog, "objDialog")
      .child("textDetail", &TutorialScript::textDetail, "objDialog/textDetail")
      .child("objCover", &TutorialScript::objCover, "objCover")
      .child("btnSkip", &TutorialScript::btnSkip, "objDialog/btnSkip");
  engine::UiActions::add<TutorialScript>("onClick", &TutorialScript::onClick);
}

void TutorialScript::awake() {
  GameView::registerTutorialScript(this);
}

// Resets only what is visible and isPlayTutoAnim. The line queue, playing and the pending requests
// are left to the callers.
void TutorialScript::Clear() {
  if (charView) charView->object()->setActive(false);
  engine::setActive(objDialog, false);
  if (btnSkip) btnSkip->object()->setActive(false);
  engine::setActive(objCover, false);
  engine::setText(textDetail, std::string());
  isPlayTutoAnim = false;
}

void TutorialScript::placePortrait(float x) {
  if (charView) charView->object()->setLocalPosition({ x, kPortraitY, 0 });
}

void TutorialScript::requestPortrait(const std::string& image) {
  // The portrait waits off stage, so it cannot flash at its old place if it loads before the slide
  // starts.
  placePortrait(kOffStage);
  ++TextureLoader::reqCount;
  engine::Handle<TutorialScript> self(this);
  TextureLoader::requestObjectDialoge(
      "CharLeader", image,
      [self](std::shared_ptr<const engine::SkeletonData> data,
             std::shared_ptr<const engine::Material> material, const LoadTarget&) {
        if (TutorialScript* t = self.get())
          t->procCharSpineLeader(std::move(data), std::move(material));
      },
      LoadTarget(charView.get()), false,
      [](const LoadTarget&) {
        // The loader took the request off the count; the speech goes on
        // without a portrait.
      });
  // Set as soon as the request is made, not when the portrait arrives. The routines therefore do
  // not wait for the load, and the portrait may appear in the middle of the slide.
  chkLoadedSpine = true;
}

// The count is lowered before the early return, so it balances the increment in requestPortrait
// even when the view is gone or no data came. A missing material leaves the view's present one in
// place.
void TutorialScript::procCharSpineLeader(std::shared_ptr<const engine::SkeletonData> data,
                                         std::shared_ptr<const engine::Material> material) {
  --TextureLoader::reqCount;
  engine::SkeletonGraphic* view = charView.get();
  if (!view || !data) return;
  view->setSkeletonData(std::move(data));
  if (material) view->setMaterial(std::move(material));
  view->setStartingAnimation("idle");
  view->setStartingLoop(true);
  view->initialize();
  view->object()->setActive(true);
}

// Chooses the script by state: 1 and 2 take script1 and script2 of the step itself, 3 and 4 take
// script1 and script2 of the group's first row. While something plays, the request is queued. A
// null quest returns before any flag is set, so nothing plays and onEnd does not run.
void TutorialScript::Build(std::shared_ptr<Quest2> quest, bool openPopup) {
  if (playing) {
    m_pending.push_back({ std::move(quest), openPopup });
    return;
  }
  openType = openPopup;
  scriptModel = nullptr;
  if (!quest) return;
  Quest2Data::scriptOn = true;
  playing = true;
  std::optional<int> id;
  auto first = [&quest] { return Quest2Data::getModelOne(quest->group_id); };
  switch (quest->state) {
    case 1:
      id = quest->script1;
      break;
    case 2:
      id = quest->script2;
      break;
    case 3:
      if (auto row = first()) id = row->script1;
      break;
    case 4:
      if (auto row = first()) id = row->script2;
      break;
    default:
      break;
  }
  if (id)
    scriptModel = std::dynamic_pointer_cast<ScriptQuestModel>(Quest2Data::getScriptQuestModel(*id));
  if (scriptModel) msgQueue = scriptModel->getMsgQueue();
  // A step without lines still passes through onEnd, so the claim check and the queued requests
  // are not missed. playing stays true during the short wait, so new requests queue up behind it.
  if (!scriptModel || msgQueue.empty()) {
    startRoutine(delayedEnd());
    return;
  }
  chkLoadedSpine = false;
  requestPortrait(scriptModel->image);
  startRoutine(stepRoutine());
}

void TutorialScript::BuildAnim(std::function<void()> callback, const std::string& type, int idx) {
  if (playing) {
    Pending p;
    p.anim = true;
    p.callback = std::move(callback);
    p.type = type;
    p.idx = idx;
    m_pending.push_back(std::move(p));
    return;
  }
  chkLoadedSpine = false;
  tutoCallback = std::move(callback);
  isPlayTutoAnim = true;
  msgQueue.clear();
  if (!featureLines(type, idx, msgQueue) || msgQueue.empty()) {
    isPlayTutoAnim = false;
    // The member is emptied before the call, so the callback can start another BuildAnim without
    // its new callback being wiped afterwards.
    auto cb = std::move(tutoCallback);
    tutoCallback = nullptr;
    if (cb) cb();
    return;
  }
  playing = true;
  requestPortrait(kFeatureGuide);
  startRoutine(featureRoutine());
}

engine::Routine TutorialScript::delayedEnd() {
  co_await engine::wait::seconds(0.2);
  onEnd();
}

engine::Routine TutorialScript::slide(float to, float speed) {
  float x = kOffStage;
  if (to > kOffStage) {
    while (true) {
      x += speed * engine::Time::deltaTime();
      if (x > to) break;
      placePortrait(x);
      co_await engine::wait::nextFrame();
    }
    placePortrait(to);
    co_return;
  }
  x = kOnStage;
  while (x >= to) {
    co_await engine::wait::nextFrame();
    x -= speed * engine::Time::deltaTime();
    placePortrait(x);
  }
}

void TutorialScript::showDialog() {
  // The back key is hooked up only when the dialog is not open yet, so it is registered once per
  // opening.
  if (!objDialog || !objDialog->activeSelf())
    SceneControl::enableCallbackEscape([this] { onClick(); });
  engine::setActive(objDialog, true);
  onViewMsg();
  // The previous speech left the lock open; closing it here makes the waiting routine hold until
  // the last press.
  msgLock = true;
}

engine::Routine TutorialScript::stepRoutine() {
  while (!chkLoadedSpine) co_await engine::wait::nextFrame();
  engine::setActive(objCover, true);
  co_await startRoutine(slide(kOnStage, 1200));
  showDialog();
  while (msgLock) co_await engine::wait::nextFrame();
  onEnd();
  SceneControl::disableCallbackEscape();
}

// Differs from stepRoutine in that the portrait slides out again and the callback takes the place
// of onEnd, so scriptOn and the claim check are not involved.
engine::Routine TutorialScript::featureRoutine() {
  while (!chkLoadedSpine) co_await engine::wait::nextFrame();
  engine::setActive(objCover, true);
  co_await startRoutine(slide(kOnStage, 500));
  showDialog();
  while (msgLock) co_await engine::wait::nextFrame();
  co_await startRoutine(slide(kOffStage, 600));
  Clear();
  SceneControl::disableCallbackEscape();
  // Lowered before the callback, so a speech the callback asks for starts directly. runPending
  // then finds playing set and leaves the queue for later.
  playing = false;
  auto cb = std::move(tutoCallback);
  tutoCallback = nullptr;
  if (cb) cb();
  runPending();
}

// With three lines, showDialog shows the first, two presses show the others and the third press
// opens the lock.
void TutorialScript::onClick() {
  if (!msgQueue.empty()) {
    onViewMsg();
    return;
  }
  msgLock = false;
}

// A line leaves the queue as it is shown, so an empty queue means the last line is on screen.
void TutorialScript::onViewMsg() {
  if (msgQueue.empty()) return;
  engine::setText(textDetail, msgQueue.front());
  msgQueue.pop_front();
  if (btnSkip) btnSkip->object()->setActive(true);
}

// playing is lowered first, so a speech started by one of these callbacks is not queued. The claim
// check runs only when the main page has set mainPageShowChar.
void TutorialScript::onEnd() {
  Clear();
  playing = false;
  if (Quest2Data::mainPageShowChar) {
    Quest2Data::mainPageShowChar();
    if (Quest2Data::tutoDoChkComplete) Quest2Data::tutoDoChkComplete();
  }
  // Has to come before the Build below, which sets scriptOn again for the next speech.
  Quest2Data::scriptOn = false;
  // The quest from setNextScript goes ahead of the pending requests; once it plays, runPending
  // does nothing.
  if (nextQuest) {
    auto next = std::move(nextQuest);
    nextQuest = nullptr;
    Build(std::move(next), false);
  }
  runPending();
}

// Starts at most one request. It is taken off the queue before it starts, since starting it can
// lead to new entries in the same queue.
void TutorialScript::runPending() {
  if (playing || m_pending.empty()) return;
  Pending p = std::move(m_pending.front());
  m_pending.pop_front();
  if (p.anim)
    BuildAnim(std::move(p.callback), p.type, p.idx);
  else
    Build(std::move(p.quest), p.openPopup);
}
