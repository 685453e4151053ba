/*
 * Plays one story from its text to the hand-over to SceneControl. start() launches InitData(),
 * which loads and parses the text, then requests portraits and pictures; playScript() waits for
 * those and takes the steps in turn, running a step's actions one after another before its text or
 * wait. Loader callbacks report through processLock, the pending sets and loadCount, which have to
 * be set up before a request goes out. Button handlers and input change flags such as isClickable,
 * autoStart and imgSkip, which the running coroutines read frame by frame.
 */
#include "story/Dialogue.h"

#include <cmath>

#include "campaign/InterDialogue.h"
#include "cards/CardData.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/Numbers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "story/DialogueMain.h"
#include "title/TextureLoader.h"

// While this is true, skip() does nothing, and Escape only sets imgSkip through tapTest().
bool Dialogue::hasImg = false;

namespace {

using Type = DScript::DAction::DActionType;
namespace wait = engine::wait;

// Seconds per character: after 0.25 s of typing, 25 characters show.
constexpr float kTypeStep = 0.01f;
constexpr float kPortraitScale = 0.6f;

// A press that hits one of these objects belongs to the button and must not advance the text. The
// names are compared with those of the hit objects, so they have to match the scene.
const char* const kStopButtons[] = { "숨김버튼", "자동진행버튼", "boost_1", "boost_2",
                                     "boost_off" };
constexpr const char* kSkipButton = "스킵버튼";

// Code points of a UTF-8 text (bytes that start a character).
std::size_t characterCount(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out. "é" is C3 A9: C3 counts, A9
  // does not, which gives one character.
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The byte length of the first `count` characters.
std::size_t prefixBytes(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // This byte starts the character after the wanted ones, so cutting here splits none. For "aéb"
    // (61 C3 A9 62) and count 2 the result is 3. A count at or past the end falls through to the
    // full size.
    if (seen == count) return i;
    ++seen;
  }
  return text.size();
}

float dt() {
  return engine::Time::deltaTime();
}

}  // namespace

// Objects bound with child() are given by path. Those listed with field() are looked up by
// awake(), which accepts that a scene lacks them.
void Dialogue::registerType() {
  engine::ComponentRegistry::add<Dialogue>("Dialogue")
      .child("textName", &Dialogue::textName, "대화메인/공통/공통하단/하단/이름")
      .child("textContents", &Dialogue::textContents, "대화메인/공통/공통하단/하단/내용")
      .child("nextArrow", &Dialogue::nextArrow, "대화메인/공통/공통하단/하단/다음")
      .child("objTextWindow", &Dialogue::objTextWindow, "대화메인/공통/공통하단/하단")
      .child("stageCanvas", &Dialogue::stageCanvas, "대화메인/공통/공통상단")
      .child("stageCanvas2", &Dialogue::stageCanvas2, "대화메인/공통/공통하단")
      .child("portStage", &Dialogue::portStage, "대화메인/공통/포트")
      .child("bgImage", &Dialogue::bgImage, "대화메인/공통/공통상단/배경마스크/배경")
      .child("objSkip", &Dialogue::objSkip, "대화메인/공통/공통하단/스킵버튼")
      .child("objCoverImage", &Dialogue::objCoverImage, "대화메인/공통/공통하단/커버이미지")
      .child("imgCoverImage", &Dialogue::imgCoverImage, "대화메인/공통/공통하단/커버이미지/이미지")
      .child("maskRect1", &Dialogue::maskRect1, "대화메인/암막1")
      .child("coverRect1", &Dialogue::coverRect1, "대화메인/암막1/암막")
      .child("maskRect2", &Dialogue::maskRect2, "대화메인/암막2")
      .field("flameEffect", &Dialogue::flameEffect)
      .field("objFlash", &Dialogue::objFlash)
      .field("objHide", &Dialogue::objHide)
      .field("objAuto", &Dialogue::objAuto)
      .field("objAutoSpeed", &Dialogue::objAutoSpeed)
      .field("objMainCover", &Dialogue::objMainCover)
      .field("objGrayCover", &Dialogue::objGrayCover)
      .field("objWhiteCover", &Dialogue::objWhiteCover);
  engine::UiActions::add<Dialogue>("onHideChat", &Dialogue::onHideChat);
  engine::UiActions::add<Dialogue>("onClickAuto", &Dialogue::onClickAuto);
  engine::UiActions::add<Dialogue>("onClickAutoSpeed10", &Dialogue::onClickAutoSpeed10);
  engine::UiActions::add<Dialogue>("onClickAutoSpeed15", &Dialogue::onClickAutoSpeed15);
  engine::UiActions::add<Dialogue>("onClickAutoSpeed20", &Dialogue::onClickAutoSpeed20);
}

// --- Creation ---

void Dialogue::awake() {
  engine::Object* root = object();
  // Finds an object the scene may lack and hides it. A missing one gives an empty handle, so later
  // code has to check it before use.
  const auto optional = [root](const char* path) -> engine::ObjectHandle {
    engine::Object* o = root->tryFind(path);
    if (o) o->setActive(false);
    return o;
  };
  go_canvas = root;
  if (auto* scaler = root->getComponent<engine::CanvasScaler>())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
  flameEffect = optional("대화메인/공통/공통상단/불꽃");
  objFlash = optional("대화메인/공통/공통하단/섬광");
  objHide = optional("대화메인/공통/공통하단/숨김버튼");
  objAuto = optional("대화메인/공통/공통하단/자동진행버튼");
  objAutoSpeed = optional("대화메인/공통/공통하단/boost_button");
  // Only one of these three is shown at a time, see SetAutoSpeed().
  if (engine::Object* speed = objAutoSpeed.get()) {
    objAutoSpeed10 = speed->tryFind("boost_1");
    objAutoSpeed15 = speed->tryFind("boost_2");
    objAutoSpeed20 = speed->tryFind("boost_off");
  }
  objMainCover = optional("대화메인/img_last_cover");
  // optional() has just hidden the cover like the others. It has to be up from the start and stays
  // until InitData() has the parsed story.
  engine::setActive(objMainCover, true);
  objGrayCover = optional("대화메인/img_gray_cover");
  objWhiteCover = optional("대화메인/img_white_cover");
  if (engine::Object* white = objWhiteCover.get()) {
    cvWhiteCover = white->getComponent<engine::CanvasGroup>();
    // white_out fades through this group, so one is added where the scene object has none.
    if (!cvWhiteCover) cvWhiteCover = white->addComponent<engine::CanvasGroup>();
  }
  // Returns the object's CanvasGroup, adding it when absent, so that setStageAlpha() can fade both
  // stage parts. An empty handle gives an empty group.
  const auto group = [](const engine::ObjectHandle& o) -> engine::Handle<engine::CanvasGroup> {
    engine::Object* obj = o.get();
    if (!obj) return {};
    auto* g = obj->getComponent<engine::CanvasGroup>();
    return g ? g : obj->addComponent<engine::CanvasGroup>();
  };
  stageGroup = group(stageCanvas);
  stageGroup2 = group(stageCanvas2);
  // Zero width keeps both curtains out of sight until a wipe widens them.
  for (const engine::ObjectHandle& mask : { maskRect1, maskRect2 })
    if (engine::Object* m = mask.get()) m->setSize(0, static_cast<float>(Setting::canvasHeight));
  engine::setActive(objSkip, false);
  engine::setActive(objCoverImage, false);
  engine::setActive(nextArrow, false);
  // Taken before a font_size action can change it; font_init restores this value.
  if (engine::Text* t = textContents.get()) fontSize = t->fontSize();
}

void Dialogue::start() {
  if (!InterDialogue::textName) {
    // Played on its own, without a hand-off: the scene's sample story.
    InterDialogue::textName = "Test";
    InterDialogue::textName2.reset();
    InterDialogue::playerName = kTestPlayerName;
    // Each service is started only when none is running yet, so an existing one is kept.
    if (!TextureLoader::host) TextureLoader::init(this);
    if (!SoundManager::isAlive()) SoundManager::init(this);
  }
  startRoutine(InitData());
}

// --- Loading ---

engine::Routine Dialogue::InitData() {
  isClickable = true;
  // Raised before the request goes out, because procDialogueText() ignores an answer that finds
  // the lock down.
  processLock = true;
  const std::string name = InterDialogue::textName.value_or(std::string());
  if (name.empty() || !TextureLoader::isAssetKey(name)) {
    engine::Console::error("story scene: no story to play under \"" + name + "\"");
    endStory();
    co_return;
  }
  // Counts this request; procDialogueText() takes it off again on either outcome.
  ++TextureLoader::reqCount;
  // The answer may come after this component is gone. The handle then yields null and the callback
  // does nothing, where a captured `this` would dangle.
  engine::Handle<Dialogue> self(this);
  TextureLoader::requestText(
      Setting::locale_image, name,
      [self](std::shared_ptr<const engine::TextAsset> text) {
        if (Dialogue* d = self.get()) d->procDialogueText(std::move(text));
      },
      "txt",
      [self] {
        Dialogue* d = self.get();
        if (!d) return;
        // The loader has taken the request off the count itself.
        ++TextureLoader::reqCount;
        d->procDialogueText(nullptr);
      });
  while (processLock) co_await wait::nextFrame();
  // A failed load lowers the lock and ends the story in one call, so `ended` is already set when
  // this coroutine resumes.
  if (ended) co_return;
  engine::setActive(objMainCover, false);
  // With the cover gone, the stage stays transparent while portraits and pictures load;
  // playScript() brings it back to 1.
  setStageAlpha(0);
  imageNameDict.clear();
  makePortraits();
  requestPictures();
  engine::setActive(flameEffect, false);
  engine::setActive(objFlash, false);
  playHandle = startRoutine(playScript());
}

// Takes both the loaded text and, as null, a failed load. The lock lets one answer through; a
// second would lower reqCount twice.
void Dialogue::procDialogueText(std::shared_ptr<const engine::TextAsset> text) {
  if (!processLock) return;
  --TextureLoader::reqCount;
  if (!text) {
    engine::Console::error("story scene: the story \"" + InterDialogue::textName.value_or("") +
                           "\" could not be loaded");
    processLock = false;
    endStory();
    return;
  }
  DialogueMain::dialogueText = text->text();
  DialogueMain::init();
  // Lowered after init(), since InitData() goes on to read the cast and picture names from
  // DialogueMain.
  processLock = false;
}

// Creates one portrait object per cast entry and asks for its skeleton. Without a stage there are
// no portraits, and actions that need one are skipped with a warning.
void Dialogue::makePortraits() {
  engine::Object* stage = portStage.get();
  if (!stage) return;
  engine::Handle<Dialogue> self(this);
  for (const auto& [id, image] : DialogueMain::charImageDict) {
    engine::Object* port = engine::Object::create("port", stage);
    port->makeRect();
    port->setAnchorMin({ 0.5f, 0.5f });
    port->setAnchorMax({ 0.5f, 0.5f });
    port->setPivot({ 0.5f, 1.0f });
    auto card = CardData::getImageCardModel(image);
    // A card scale of 1.5 gives 0.6 * 1.5 = 0.9; an image without a card stays at 0.6.
    const float s = kPortraitScale * (card ? card->dialogue_scale : 1.0f);
    port->setLocalScale({ s, s, s });
    // Portraits are kept off stage by position: a loaded one is active but waits at hidePos until
    // an action moves it to a slot.
    port->setLocalPosition(hidePos);
    auto* graphic = port->addComponent<engine::SkeletonGraphic>();
    port->setActive(false);
    // The count and the pending id are entered before the request, so that even an immediate
    // answer is matched by procCharSpine().
    ++loadCount;
    pendingPortraits.insert(id);
    imageNameDict[id] = image;
    portObject[id] = graphic;
    // Before C++20 a lambda cannot capture a structured binding, so the id gets a variable of its
    // own.
    const std::string castId = id;
    TextureLoader::requestObjectDialoge(
        "CharMain", image,
        [self, castId](std::shared_ptr<const engine::SkeletonData> data,
                       std::shared_ptr<const engine::Material> material, const LoadTarget&) {
          if (Dialogue* d = self.get())
            d->procCharSpine(castId, std::move(data), std::move(material));
        },
        LoadTarget(graphic), true,
        [self, castId](const LoadTarget&) {
          if (Dialogue* d = self.get()) d->procCharSpine(castId, nullptr, nullptr);
        });
  }
}

void Dialogue::procCharSpine(const std::string& id,
                             std::shared_ptr<const engine::SkeletonData> data,
                             std::shared_ptr<const engine::Material> material) {
  // The pending entry admits one answer per portrait. A repeated one, or one that arrives after
  // giveUpLoads(), finds no entry and leaves loadCount alone.
  if (!pendingPortraits.erase(id)) return;
  --loadCount;
  engine::SkeletonGraphic* graphic = portrait(id);
  if (!graphic || !data) {
    engine::Console::warning("story scene: no portrait for \"" + id + "\"");
    // Dropping the object and its entry makes portrait() return null from now on, which the
    // actions check for.
    if (graphic) engine::destroy(graphic->object());
    portObject.erase(id);
    return;
  }
  graphic->setSkeletonData(std::move(data));
  if (material) graphic->setMaterial(std::move(material));
  // "basic" loops until a show, hide or state action sets another animation on track 0.
  graphic->setStartingAnimation("basic");
  graphic->setStartingLoop(true);
  graphic->initialize();
  graphic->object()->setActive(true);
}

// The bg, img and white_out actions all take their pictures from bgDict, which these requests fill
// under the requested name.
void Dialogue::requestPictures() {
  engine::Handle<Dialogue> self(this);
  for (const std::string& name : DialogueMain::bgSet) {
    pendingPictures.insert(name);
    ++loadCount;
    TextureLoader::request(
        "bg", name,
        [self, name](std::shared_ptr<const engine::Texture> texture, const LoadTarget&) {
          if (Dialogue* d = self.get()) d->bgTextureLoaded(std::move(texture), name);
        },
        LoadTarget(), "jpg",
        [self, name](const LoadTarget&) {
          if (Dialogue* d = self.get()) d->bgTextureLoaded(nullptr, name);
        });
  }
}

void Dialogue::bgTextureLoaded(std::shared_ptr<const engine::Texture> texture,
                               const std::string& name) {
  // Same gate as for portraits: an answer that is no longer pending must not lower loadCount
  // again.
  if (!pendingPictures.erase(name)) return;
  --loadCount;
  // A failed picture stays out of bgDict, so the story goes on and the actions that name it find
  // nothing.
  if (!texture) {
    engine::Console::warning("story scene: no picture \"" + name + "\"");
    return;
  }
  bgDict[name] = std::move(texture);
}

// Lets the story start without the loads still open. Clearing the pending sets matters as much as
// the zero count: late answers are then ignored, and loadCount cannot go below zero.
void Dialogue::giveUpLoads() {
  std::string names;
  for (const auto& id : pendingPortraits) {
    names += " portrait:" + id;
    // Destroyed before the erase, because portrait() finds the object through portObject.
    if (engine::SkeletonGraphic* g = portrait(id)) engine::destroy(g->object());
    portObject.erase(id);
  }
  for (const auto& p : pendingPictures) names += " picture:" + p;
  engine::Console::error("story scene: loads given up after 41 s:" + names);
  pendingPortraits.clear();
  pendingPictures.clear();
  loadCount = 0;
}

// --- Playing ---

engine::Routine Dialogue::playScript() {
  // Unscaled time keeps the limit in real seconds, even if game time is slowed or stopped.
  const double begun = engine::Time::unscaledTime();
  while (loadCount > 0) {
    if (engine::Time::unscaledTime() - begun >= kLoadLimit) {
      giveUpLoads();
      break;
    }
    co_await wait::nextFrame();
  }
  setStageAlpha(1);
  engine::setText(textName, std::string());
  engine::setText(textContents, std::string());
  std::optional<DScript> step = DialogueMain::nextScript();
  while (step && !ended) {
    // Each action is awaited, so a slow one such as show delays the next action and the text.
    if (step->actionList)
      for (const DScript::DAction& action : *step->actionList)
        co_await startRoutine(runAction(action));
    // Text takes precedence: a step that has both shows its line and its wait is not used. Without
    // text, a wait of zero or less goes straight on, which also keeps waitPhase() from dividing by
    // zero.
    if (step->text)
      co_await startRoutine(textPhase(*step));
    else if (step->wait > 0)
      co_await startRoutine(waitPhase(*step));
    step = nextStep();
  }
  endStory();
}

// Picks the next step after a skip request. The first request jumps with nextImgScript(); once an
// img action has shown its picture, a request returns nullopt, which ends the loop in
// playScript(). The flag is read between steps, so a request made during a line takes effect when
// that line is left.
std::optional<DScript> Dialogue::nextStep() {
  if (!imgSkip) return DialogueMain::nextScript();
  imgSkip = false;
  if (imgReach) return std::nullopt;
  return DialogueMain::nextImgScript();
}

// Reached from a failed load, the end of the script and skip(). The flag makes sure that
// dialogueEnd() is called once.
void Dialogue::endStory() {
  if (ended) return;
  ended = true;
  SceneControl::dialogueEnd();
}

// Null for an unknown id, for a portrait whose load failed and for one whose object is gone.
engine::SkeletonGraphic* Dialogue::portrait(const std::string& id) const {
  auto it = portObject.find(id);
  return it == portObject.end() ? nullptr : it->second.get();
}

engine::Vec3 Dialogue::slotPosition(const std::string& id, int slot) const {
  // Slots count from 1. Clamping makes 0, the default port of an action, slot 1, and a 5 slot 3.
  engine::Vec3 p = portV[std::clamp(slot, 1, 3) - 1];
  auto image = imageNameDict.find(id);
  if (image != imageNameDict.end())
    if (auto card = CardData::getImageCardModel(image->second)) p.y = card->dialogue_pos;
  return p;
}

void Dialogue::setStageAlpha(float a) {
  if (auto* g = stageGroup.get()) g->setAlpha(a);
  if (auto* g = stageGroup2.get()) g->setAlpha(a);
}

// Callers pass 235 while the auto button is shown as well and 315 once it is switched off.
void Dialogue::placeSkip(float y) {
  if (engine::Object* skipButton = objSkip.get())
    skipButton->setLocalPosition({ 550, y, skipButton->localPosition().z });
}

// The action is taken by value, so the coroutine owns it across its waits. `port` is null when `c`
// is not a cast id, as for music or pictures, and it is not used after a wait: a handle takes over
// and is checked again.
engine::Routine Dialogue::runAction(DScript::DAction a) {
  engine::SkeletonGraphic* port = portrait(a.c);
  const auto needsPortrait = [&] {
    if (port) return true;
    engine::Console::warning("story scene: \"" + a.c + "\" has no portrait; action skipped");
    return false;
  };
  switch (a.type) {
    case Type::show: {
      if (!needsPortrait()) co_return;
      port->state().setAnimation(0, "basic_in", false);
      engine::Handle<engine::SkeletonGraphic> h(port);
      float t = 0;
      // Runs for 1/8 s, so the entry animation has begun before the portrait is moved from hidePos
      // to its slot.
      while (t < 1) {
        co_await wait::nextFrame();
        t += dt() * 8;
      }
      if (!h) co_return;
      h->object()->setLocalPosition(slotPosition(a.c, a.port));
      t = 0;
      // Holds the next action back for one more second.
      while (t < 1) {
        co_await wait::nextFrame();
        t += dt();
      }
      co_return;
    }
    case Type::hide: {
      if (!needsPortrait()) co_return;
      port->state().setAnimation(0, "basic_out", false);
      engine::Handle<engine::SkeletonGraphic> h(port);
      // Gives the exit animation 0.6 s on stage before the portrait is parked. The text is cleared
      // even if the portrait has gone by then.
      co_await wait::seconds(0.6);
      engine::setText(textContents, std::string());
      engine::setText(textName, std::string());
      if (!h) co_return;
      h->object()->setLocalPosition(hidePos);
      // Resets a darkened portrait, so that its next show starts lit.
      h->setColor(kLit);
      co_return;
    }
    case Type::dark:
      if (needsPortrait()) port->setColor(kDark);
      co_return;
    case Type::light:
      if (needsPortrait()) port->setColor(kLit);
      co_return;
    case Type::dark_all:
      // Ids without a portrait are passed over silently here, unlike in dark and light. Missing
      // data counts as an empty list.
      for (const auto& id : a.data.value_or(std::vector<std::string> {}))
        if (auto* p = portrait(id)) p->setColor(kDark);
      co_return;
    case Type::light_all:
      for (const auto& id : a.data.value_or(std::vector<std::string> {}))
        if (auto* p = portrait(id); p && p->color().r < 1) p->setColor(kLit);
      co_return;
    case Type::bg: {
      auto found = bgDict.find(a.c);
      // The current background stays when the picture is missing.
      if (found == bgDict.end()) {
        engine::Console::warning("story scene: no picture \"" + a.c + "\"; action skipped");
        co_return;
      }
      if (auto* image = bgImage.get()) {
        image->setTexture(found->second);
        image->object()->setActive(true);
      }
      co_return;
    }
    case Type::bg_off:
      engine::setActive(bgImage, false);
      co_return;
    case Type::clear_text:
      engine::setText(textContents, std::string());
      engine::setText(textName, std::string());
      co_return;
    case Type::bgm_on:
      SoundManager::playSound(SoundManager::kBgm, a.c);
      co_return;
    case Type::bgm_off:
      SoundManager::stopBgm();
      co_return;
    case Type::effect:
      SoundManager::playSound(SoundManager::kEffect, a.c);
      co_return;
    // Brings two portraits in from both sides to slots 1 and 3, darkened. With fewer than two ids
    // nothing happens.
    case Type::side_in: {
      const std::vector<std::string> ids = a.data.value_or(std::vector<std::string> {});
      if (ids.size() < 2) co_return;
      engine::Handle<engine::SkeletonGraphic> left(portrait(ids[0]));
      engine::Handle<engine::SkeletonGraphic> right(portrait(ids[1]));
      engine::Vec3 l = slotPosition(ids[0], 1);
      engine::Vec3 r = slotPosition(ids[1], 3);
      for (auto* p : { left.get(), right.get() })
        if (p) p->setColor(kDark);
      float offset = 600;
      for (int k = 1;; ++k) {
        // The step grows by 1.2 each frame: the offset goes 598.8, 596.4, 592.8 and passes zero on
        // the 32nd pass (0.6 * 32 * 33 = 633.6). The speed follows the frame rate, not the time.
        offset -= 1.2f * static_cast<float>(k);
        // Clamped so that the last pass lands exactly on the slot. Each side has its own check, so
        // one missing portrait does not stop the other.
        const float o = std::max(offset, 0.0f);
        if (left) left->object()->setLocalPosition({ l.x - o, l.y, l.z });
        if (right) right->object()->setLocalPosition({ r.x + o, r.y, r.z });
        if (offset <= 0) break;
        co_await wait::nextFrame();
      }
      co_return;
    }
    case Type::mid_in: {
      if (!needsPortrait()) co_return;
      engine::Handle<engine::SkeletonGraphic> h(port);
      const engine::Vec3 at = slotPosition(a.c, 2);
      port->setColor(kDark);
      float offset = 800;
      for (int k = 1;; ++k) {
        // Same growing step from the right, by 1, 2, 3 and so on: 800 is used up on the 40th pass
        // (40 * 41 / 2 = 820).
        offset -= static_cast<float>(k);
        if (!h) co_return;
        h->object()->setLocalPosition({ at.x + std::max(offset, 0.0f), at.y, at.z });
        if (offset <= 0) break;
        co_await wait::nextFrame();
      }
      co_return;
    }
    case Type::flame_on:
    case Type::flame_off:
      engine::setActive(flameEffect, a.type == Type::flame_on);
      co_return;
    case Type::state:
      if (needsPortrait() && a.data && !a.data->empty()) {
        // Checked first, so a misspelt animation name in the story costs a warning and the
        // portrait keeps its current animation.
        if (!port->state().hasAnimation((*a.data)[0]))
          engine::Console::warning("story scene: \"" + a.c + "\" has no animation \"" +
                                   (*a.data)[0] + "\"; action skipped");
        else
          port->state().setAnimation(0, (*a.data)[0], false);
      }
      co_return;
    case Type::flash:
      engine::setActive(objFlash, true);
      co_await wait::seconds(0.7);
      engine::setActive(objFlash, false);
      co_return;
    case Type::font_size:
      if (auto* t = textContents.get()) t->setFontSize(engine::numbers::toInt(a.c));
      co_return;
    case Type::font_init:
      if (auto* t = textContents.get()) t->setFontSize(fontSize);
      co_return;
    case Type::skip_on:
      engine::setActive(objSkip, true);
      // Makes room for the auto button; auto_on does the same when the buttons appear in the other
      // order.
      if (objAuto && objAuto->activeSelf()) placeSkip(235);
      co_return;
    case Type::skip_off:
      engine::setActive(objSkip, false);
      co_return;
    case Type::text_on:
    case Type::text_off:
      engine::setActive(objTextWindow, a.type == Type::text_on);
      co_return;
    case Type::img: {
      auto found = bgDict.find(a.c);
      if (found == bgDict.end()) {
        engine::Console::warning("story scene: no picture \"" + a.c + "\"; action skipped");
        co_return;
      }
      if (auto* image = imgCoverImage.get()) image->setTexture(found->second);
      engine::setActive(objCoverImage, true);
      // From here on a skip request ends the story, see nextStep(). A missing picture returns
      // earlier and leaves this unset.
      imgReach = true;
      co_return;
    }
    case Type::img_off:
      engine::setActive(objCoverImage, false);
      co_return;
    case Type::gray_cover_on:
    case Type::gray_cover_off:
      engine::setActive(objGrayCover, a.type == Type::gray_cover_on);
      co_return;
    case Type::white_out: {
      engine::setActive(objWhiteCover, true);
      engine::Handle<engine::CanvasGroup> veil = cvWhiteCover;
      float alpha = 0;
      if (veil) veil->setAlpha(0);
      // At 0.75 per second each fade takes about 1.33 s. Without a canvas group the loop still
      // runs its time, so the pacing stays the same.
      while (alpha < 1) {
        co_await wait::nextFrame();
        alpha = std::min(1.0f, alpha + 0.75f * dt());
        if (veil) veil->setAlpha(alpha);
      }
      // The picture is changed while the cover is fully white, so the switch is not seen. An
      // unknown name is passed over and the fade back still runs.
      if (!a.c.empty()) {
        auto found = bgDict.find(a.c);
        if (found != bgDict.end()) {
          if (auto* image = imgCoverImage.get()) image->setTexture(found->second);
          engine::setActive(objCoverImage, true);
        }
      }
      while (alpha > 0) {
        co_await wait::nextFrame();
        alpha = std::max(0.0f, alpha - 0.75f * dt());
        if (veil) veil->setAlpha(alpha);
      }
      engine::setActive(objWhiteCover, false);
      co_return;
    }
    case Type::hide_on:
    case Type::hide_off:
      engine::setActive(objHide, a.type == Type::hide_on);
      co_return;
    case Type::auto_on:
      engine::setActive(objAuto, true);
      if (objSkip && objSkip->activeSelf()) placeSkip(235);
      co_return;
    case Type::auto_off:
      engine::setActive(objAuto, false);
      if (objSkip && objSkip->activeSelf()) placeSkip(315);
      co_return;
  }
}

// After onHideChat() the next pointer press brings the controls back. True means the press is used
// up: callers wait a frame, so it does not also advance the text.
bool Dialogue::reshowOnPress() {
  if (isClickable || !engine::Input::current().pointerWentDown()) return false;
  engine::setActive(objHide, true);
  engine::setActive(objTextWindow, true);
  engine::setActive(objSkip, true);
  engine::setActive(objAuto, true);
  isClickable = true;
  return true;
}

Dialogue::Tap Dialogue::tapTest() {
  const engine::Input& in = engine::Input::current();
  if (in.pointerWentDown()) {
    const auto hits = engine::HitTest::raycastAll(in.pointerPosition());
    // A press that hits no UI object does not count as a tap.
    if (hits.empty()) return Tap::none;
    for (const engine::UiHit& hit : hits) {
      for (const char* stop : kStopButtons)
        if (hit.name == stop) return Tap::none;
      // The press still counts as a tap, so it completes or leaves the current line as well as
      // asking for the jump.
      if (hit.name == kSkipButton) imgSkip = true;
    }
    return Tap::tap;
  }
  if (in.keyWentDown(engine::Key::Escape)) {
    // Escape records the jump without being a tap, so the line on screen still waits for one.
    imgSkip = true;
    return Tap::none;
  }
  if (in.keyWentDown(engine::Key::Return) || in.keyWentDown(engine::Key::KeypadEnter))
    return Tap::tap;
  return Tap::none;
}

engine::Routine Dialogue::textPhase(DScript step) {
  engine::setText(textName, step.textName);
  engine::setText(textContents, std::string());
  engine::setActive(nextArrow, false);
  // Refers into the coroutine's own copy of the step, so it stays valid across the waits below.
  const std::string& full = *step.text;
  const std::size_t total = characterCount(full);
  double elapsed = 0;
  bool tapped = false;
  // Typing: characters follow the time elapsed, so every frame rate shows
  // the same text at the same moment.
  while (true) {
    if (reshowOnPress()) {
      co_await wait::nextFrame();
      continue;
    }
    const Tap tap = tapTest();
    // With the controls hidden, Return and Enter still report a tap; isClickable keeps them from
    // acting on the text.
    if (tap == Tap::tap && isClickable) {
      SoundManager::playSound(SoundManager::kEffect, "click");
      engine::setText(textContents, full);
      engine::setActive(nextArrow, true);
      tapped = true;
      break;
    }
    elapsed += dt();
    // The 1e-4 makes up for rounding: a quotient of 2.99999 counts as 3 characters, not 2. An
    // empty line has total 0 and is complete on the first pass.
    const auto typed = std::min<std::size_t>(
        total, static_cast<std::size_t>(std::floor(elapsed / kTypeStep + 1e-4)));
    // `typed` counts characters, while substr() needs bytes; a cut inside a Korean character would
    // give invalid UTF-8.
    engine::setText(textContents, full.substr(0, prefixBytes(full, typed)));
    if (typed >= total) {
      engine::setActive(nextArrow, true);
      break;
    }
    co_await wait::nextFrame();
  }
  // Waiting for the tap that advances; the tap that completed the line
  // never advances it as well.
  while (true) {
    if (tapped) {
      tapped = false;
      // The press still reads as down during this frame, so the next test has to wait for a new
      // one.
      co_await wait::nextFrame();
      continue;
    }
    if (reshowOnPress()) {
      co_await wait::nextFrame();
      continue;
    }
    const Tap tap = tapTest();
    bool autoTap = false;
    if (autoStart) {
      // Runs only in this loop, so the time spent typing does not count towards the automatic
      // advance.
      autoTime += dt();
      if (autoTime > autoSpeed) {
        autoTap = true;
        autoTime = 0;
      }
    }
    if ((tap == Tap::tap || autoTap) && isClickable) {
      // The automatic advance makes no click sound.
      if (tap == Tap::tap) SoundManager::playSound(SoundManager::kEffect, "click");
      // The arrow marks a whole line that waits; it goes with the line.
      engine::setActive(nextArrow, false);
      co_return;
    }
    co_await wait::nextFrame();
  }
}

// Relies on playScript() starting it only with a wait above zero, since the fades divide by it.
engine::Routine Dialogue::waitPhase(DScript step) {
  using W = DScript::DWaitType;
  switch (step.waitType) {
    case W::none:
      co_await wait::seconds(step.wait);
      co_return;
    case W::fin:
    case W::fout: {
      const bool in = step.waitType == W::fin;
      float a = in ? 0.0f : 1.0f;
      setStageAlpha(a);
      while (in ? a < 1 : a > 0) {
        co_await wait::nextFrame();
        // With a wait of 2 s and a frame of 0.5 s, alpha moves by 0.25, so the fade takes four
        // frames. The clamp makes it end exactly on 0 or 1.
        a = std::clamp(a + (in ? 1.0f : -1.0f) * dt() / step.wait, 0.0f, 1.0f);
        setStageAlpha(a);
      }
      co_return;
    }
    case W::wipe_in: {
      engine::ObjectHandle curtain = maskRect2;
      float width = static_cast<float>(Setting::canvasWidth);
      const auto h = static_cast<float>(Setting::canvasHeight);
      // Set to full width here too, so a wipe-in also works without a wipe-out before it.
      if (curtain) curtain->setSize(width, h);
      for (int k = 1;; k += 5) {
        // Here `wait` is a speed factor, not seconds. With a factor of 1 and a width of 1000, the
        // steps 1, 6, 11 leave 999, 993, 982, one step per frame.
        width -= step.wait * static_cast<float>(k);
        if (!curtain) co_return;
        curtain->setSize(std::max(width, 0.0f), h);
        if (width <= 0) break;
        co_await wait::nextFrame();
      }
      co_return;
    }
    case W::wipe_out: {
      const auto w = static_cast<float>(Setting::canvasWidth);
      const auto h = static_cast<float>(Setting::canvasHeight);
      engine::Handle<engine::Image> black = coverRect1;
      const auto setOpacity = [&black](float a) {
        if (!black) return;
        engine::Color c = black->color();
        c.a = a;
        black->setColor(c);
      };
      // Made transparent before the mask is widened, so the black does not flash up at full
      // strength.
      setOpacity(0);
      if (maskRect1) maskRect1->setSize(w, h);
      float a = 0;
      while (a < 1) {
        co_await wait::nextFrame();
        a = std::min(1.0f, a + dt() / step.wait);
        setOpacity(a);
      }
      // Swaps the curtains with no wait in between, so the screen stays black: the first is folded
      // and made opaque again, the second covers the stage until a wipe-in opens it.
      if (maskRect1) maskRect1->setSize(0, h);
      setOpacity(1);
      if (maskRect2) maskRect2->setSize(w, h);
      co_return;
    }
  }
}

// --- Controls ---

void Dialogue::update() {
  if (ended) return;
  if (engine::Input::current().keyWentDown(engine::Key::Escape)) skip();
}

void Dialogue::skip() {
  if (ended || hasImg) return;
  // The coroutines are stopped first, so no step goes on playing while SceneControl takes over.
  stopAllRoutines();
  endStory();
}

void Dialogue::onHideChat() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  for (const engine::ObjectHandle& o : { objHide, objTextWindow, objAutoSpeed, objSkip, objAuto })
    engine::setActive(o, false);
  // Taps are refused from now on and reshowOnPress() waits for a press. Auto mode goes off too, so
  // lines do not advance while their window is hidden.
  isClickable = false;
  autoStart = false;
}

void Dialogue::onClickAuto() {
  if (autoStart) {
    autoStart = false;
    engine::setActive(objAutoSpeed, false);
    return;
  }
  autoStart = true;
  engine::setActive(objAutoSpeed, true);
  // Starting from zero gives the line on screen a full interval before the first automatic
  // advance.
  autoTime = 0;
  SetAutoSpeed(1);
}

// Types 1, 2 and 3 wait 6, 4.5 and 3 seconds on a finished line; other values change nothing. The
// one button shown stands for the current speed.
void Dialogue::SetAutoSpeed(int type) {
  static constexpr float kSeconds[] = { 6.0f, 4.5f, 3.0f };
  if (type < 1 || type > 3) return;
  autoSpeed = kSeconds[type - 1];
  engine::setActive(objAutoSpeed10, type == 1);
  engine::setActive(objAutoSpeed15, type == 2);
  engine::setActive(objAutoSpeed20, type == 3);
}

// Pressing the button of the current speed moves on to the next, so the three handlers form a
// cycle: 6 s, 4.5 s, 3 s and back to 6 s.
void Dialogue::onClickAutoSpeed10() {
  SetAutoSpeed(2);
}
void Dialogue::onClickAutoSpeed15() {
  SetAutoSpeed(3);
}
void Dialogue::onClickAutoSpeed20() {
  SetAutoSpeed(1);
}
