/*
 * Runs the draw screen from the closed box to the result page, and the page around it that swaps
 * cameras and forwards the escape button. Enabling the screen reads the finished draw from
 * GachaInput, fills the result cells and queues one entry per revealed item. The start button then
 * leads through box, flying scrolls and background to the first reveal; each further click takes
 * one more entry until the queues are empty and the result page opens. Routines and tweens hand
 * control along this chain, so skipping has to stop both before it jumps to the end. Leaving or
 * retrying clears the shared draw data.
 */
#include "shop/Gacha.h"

#include <algorithm>

#include "campaign/MapData.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/Page.h"
#include "shell/SoundManager.h"
#include "shop/GachaCardSlot.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "shop/GachaUi.h"
#include "title/TextureLoader.h"

namespace {

// A handle that no longer resolves is passed over without effect, so callers needn't check
// optional scene objects first.
void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

bool shown(const engine::ObjectHandle& o) {
  const engine::Object* p = o.get();
  return p && p->activeSelf();
}

void effect(std::string_view name) { SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3"); }

void setClickable(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* p = b.get()) p->setInteractable(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// Plays the animation once on its skeleton; none when it has no such one.
engine::SkeletonComponent* play(const engine::ObjectHandle& o, const char* animation, bool loop) {
  engine::Object* p = o.get();
  auto* skeleton = p ? p->getComponent<engine::SkeletonComponent>() : nullptr;
  if (!skeleton || !skeleton->hasAnimation(animation)) return nullptr;
  // Track 1 is also the track boxAnimation() reads back to learn when the clip has ended; the two
  // must stay the same.
  skeleton->state().setAnimation(1, animation, loop);
  return skeleton;
}

GachaCardSlot* slotOf(const engine::ObjectHandle& o) {
  engine::Object* p = o.get();
  return p ? p->getComponent<GachaCardSlot>() : nullptr;
}

}  // namespace

void Gacha::registerType() {
  auto type = engine::ComponentRegistry::add<Gacha>("Gacha");
  type.field("gachaCamera", &Gacha::gachaCamera)
      .field("boxObj", &Gacha::boxObj)
      .field("normalEffect", &Gacha::normalEffect)
      .field("specialEffect", &Gacha::specialEffect)
      .field("arrowObj", &Gacha::arrowObj)
      .field("bgResult", &Gacha::bgResult)
      .field("scrollPos", &Gacha::scrollPos)
      .field("scrollObj", &Gacha::scrollObj)
      .field("normalScrollOpenEff", &Gacha::normalScrollOpenEff)
      .field("specialScrollOpenEff", &Gacha::specialScrollOpenEff)
      .field("charSpineObj", &Gacha::charSpineObj)
      .field("sdSpineObj", &Gacha::sdSpineObj)
      .field("textName", &Gacha::textName)
      .field("gradeObj", &Gacha::gradeObj)
      .field("effectObject", &Gacha::effectObject)
      .field("skillUI", &Gacha::skillUI)
      .field("txtSkillName", &Gacha::txtSkillName)
      .field("btnStart", &Gacha::btnStart)
      .field("btnNext", &Gacha::btnNext)
      .field("gacha1reward", &Gacha::gacha1reward)
      .field("gacha1rewardCount", &Gacha::gacha1rewardCount)
      .field("gacha1rewardTitle", &Gacha::gacha1rewardTitle)
      .field("resultItemSlot", &Gacha::resultItemSlot)
      .field("gachaResultObject", &Gacha::gachaResultObject)
      .field("gacha1result", &Gacha::gacha1result)
      .field("gacha10result1", &Gacha::gacha10result1)
      .field("gacha10result2", &Gacha::gacha10result2)
      .field("textPrice", &Gacha::textPrice)
      .field("imgTryCash", &Gacha::imgTryCash)
      .field("imgTryPoint", &Gacha::imgTryPoint)
      .field("imgTryTicket", &Gacha::imgTryTicket)
      .field("btnRetry", &Gacha::btnRetry)
      .field("btnRetryFree", &Gacha::btnRetryFree);
  // Actions are found by these strings, not by the C++ names, so a renamed method should keep its
  // string.
  engine::UiActions::add<Gacha>("gachaPlay", &Gacha::gachaPlay);
  engine::UiActions::add<Gacha>("playNextGachaItem", &Gacha::playNextGachaItem);
  engine::UiActions::add<Gacha>("gachaSkip", &Gacha::gachaSkip);
  engine::UiActions::add<Gacha>("retryGacha", &Gacha::retryGacha);
  engine::UiActions::add<Gacha>("exitGacha", &Gacha::exitGacha);
}

// The id drives playOpenScroll(): 1 opens plainly, 2 uses the special opening, and above 2 adds
// the fanfare. Equipment finds it through its grade row, while a material carries its own. A
// missing row or another reward type falls back to 1, so the reveal still plays.
int Gacha::GetGachaScrollId(const RewardItem& reward) {
  if (reward.type == "Equip") {
    const auto equip = EquipData::getEquipModel(reward.id);
    const auto grade = equip ? EquipData::GetEquipGradeNum(equip->grade) : nullptr;
    return grade ? grade->gacha_scroll_id : 1;
  }
  if (reward.type == "EquipMaterial") {
    const auto material = EquipData::getEquipMaterialModel(reward.id);
    return material ? material->gacha_scroll_id : 1;
  }
  return 1;
}

// Takes the id from the row GetCardMaxModel() gives for the card's type and grade, not from the
// card's own row. An unknown card or grade gives 1, the plain scroll.
int Gacha::cardScrollId(const Card& card) {
  const auto model = CardData::getModel(card.card_id);
  const auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
  return grade ? grade->gacha_scroll_id : 1;
}

// setUp() must come first: it loads the model and the queues that everything after it relies on.
// The zoom and the box animation then run side by side, and it is the end of the zoom, not of the
// box, that makes the start button clickable.
void Gacha::onEnable() {
  if (!setUp()) {
    // Nothing to show for the last draw: back to the page it came from.
    GachaData::setGachaCallback(nullptr, nullptr, nullptr);
    // No music is switched back here, unlike in exitGacha(), because the draw's own track hasn't
    // been started yet.
    GameView::loadPage("gacha", true);
    return;
  }
  hideItemObject();
  setClickable(btnStart, false);
  setClickable(btnNext, false);
  SoundManager::playSound(SoundManager::kBgm, "gacha");
  startRoutine("zoom", initCameraZoom(1.0f));
  startRoutine("box", boxAnimation());
  if (engine::Button* b = btnStart.get()) b->object()->setActive(true);
}

// Returns false when the last draw's id has no model, before any other state is touched. The
// queues are emptied here and one of the two setup methods refills its own, so a draw has either
// cards or rewards waiting, not both.
bool Gacha::setUp() {
  model = GachaData::get(GachaLogic::lastId);
  if (!model) return false;
  // Must be set before the cards or rewards are set up, since buildScroll() reads it to choose the
  // scroll's size.
  isSpecial = model->GetGachaCostType() == GACHA_COST_TYPE::cash_item;
  show(specialEffect, false);
  show(normalEffect, false);
  arrow_anim = isSpecial ? "special_arrow" : "normal_arrow";
  scrollList.clear();
  gcQueue.clear();
  rewardQueue.clear();
  // Cells start hidden and the setup methods show those they fill, so a smaller draw leaves no
  // cells over from a larger one.
  for (const auto& cell : resultItemSlot) show(cell, false);
  isSkill = false;
  if (model->GetGachaPoolType() == POOL_TYPE::reward)
    setUpRewards();
  else
    setUpCards();
  initGachaResultObject();
  show(skillUI, false);
  return true;
}

// Adds one hidden scroll under scrollPos; spreadScroll() later shows and throws them. Without that
// parent the list stays empty and the draw goes on without flying scrolls.
void Gacha::buildScroll() {
  engine::Object* parent = scrollPos.get();
  if (!parent) return;
  engine::Object* scroll = engine::Object::create("scroll", parent);
  scroll->setLocalPosition({ 0, 0, 0 });
  if (!isSpecial) scroll->setLocalScale({ 0.8f, 0.8f, 0.8f });
  scroll->setActive(false);
  scrollList.emplace_back(scroll);
}

// Fills the result page and the reveal queue in one pass. A single card goes to the large slot
// with its name and count below, such as "Name" and 3 giving "Namex3"; several cards go to the
// cell of the same index.
void Gacha::setUpCards() {
  const auto& cards = GachaInput::cardList;
  const bool single = cards.size() == 1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto& c = cards[i];
    // Stopping here also keeps the surplus cards out of gcQueue: with 10 cells, 12 cards would
    // give 10 reveals. A single card needs no cell, hence the exception.
    if (!single && i >= resultItemSlot.size()) break;  // more results than cells
    GachaCard gc(c, c->gacha_count);
    const auto modelRow = CardData::getModel(c->card_id);
    isSkill = modelRow && modelRow->getType() == static_cast<int>(CardType::skill);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) {
        slot->Build(c, c->gacha_count, false);
        setText(slot->textName, "");
      }
      setText(gacha1rewardCount, gc.getName() + "x" + std::to_string(c->gacha_count));
      setText(gacha1rewardTitle, gachaui::text(isSkill ? "ID_PAGE_GACHA_MSG_GET_ONESKILL"
                                                       : "ID_PAGE_GACHA_MSG_GET_ONECARD"));
    } else if (GachaCardSlot* slot = slotOf(resultItemSlot[i])) {
      slot->Build(c, c->gacha_count, false);
      show(resultItemSlot[i], true);
    }
    const auto index = static_cast<std::int32_t>(i);
    // For card draws gachaRewards holds extras keyed by the card's position, and a position
    // without one gives null. The card is queued either way.
    if (const auto* reward = GachaInput::gachaRewards.get(index)) {
      gc.setIndex(index);
      gc.setGachaReward(*reward);
    }
    gcQueue.push_back(std::move(gc));
    buildScroll();
  }
}

// Here the rewards are the draw itself, not extras. Whether it is a single draw comes from the
// model's type being 0, not from the number of rewards.
void Gacha::setUpRewards() {
  const auto& rewards = GachaInput::gachaRewards;
  const bool single = model->type == 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(rewards.size()); ++i) {
    // Looked up by key, so a gap in the positions gives null and is passed over.
    const auto* r = rewards.get(i);
    if (!r) continue;
    const auto item = (*r)->GetRewardItem();
    rewardQueue.push_back(*r);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) {
        slot->Build(*item);
        setText(slot->textName, "");
      }
      setText(gacha1rewardCount, item->getName() + "x" + std::to_string(item->amount));
      setText(gacha1rewardTitle, gachaui::text("ID_PAGE_GACHA_MSG_GET_ONE_EQUIP"));
      buildScroll();
      isSkill = true;
      break;
    }
    if (static_cast<std::size_t>(i) >= resultItemSlot.size()) break;
    if (GachaCardSlot* slot = slotOf(resultItemSlot[static_cast<std::size_t>(i)])) slot->Build(*item);
    show(resultItemSlot[static_cast<std::size_t>(i)], true);
    buildScroll();
    isSkill = true;
  }
}

// Clears the stage of everything a reveal may have shown. It runs before the box appears and again
// before the result page, and leaves gachaResultObject alone because initGachaResultObject() and
// showGachaResult() control that one.
void Gacha::hideItemObject() {
  for (const auto* o : { &normalScrollOpenEff, &specialScrollOpenEff, &normalEffect, &specialEffect,
                         &arrowObj, &charSpineObj, &sdSpineObj, &effectObject, &bgResult,
                         &scrollObj, &gradeObj, &skillUI })
    show(*o, false);
  if (engine::Text* t = textName.get()) t->object()->setActive(false);
}

engine::Routine Gacha::initCameraZoom(float duration) {
  if (engine::Camera* camera = gachaCamera.get()) {
    // The whole distance is fixed before the loop, and each frame takes its share by time. From 2
    // units above the target, with a duration of 1 s and a frame of 0.02 s, the size drops by
    // 0.04. Measuring the distance anew each frame would make the zoom slow down instead of
    // running evenly.
    const float step = camera->orthographicSize() - ZOOM_CAMERA_SIZE;
    float elapsed = 0;
    while (elapsed < duration) {
      const float dt = engine::Time::deltaTime();
      elapsed += dt;
      camera->setOrthographicSize(camera->orthographicSize() - step * dt / duration);
      co_await engine::wait::nextFrame();
    }
  } else {
    // Without a camera the same time still passes, so the start button wakes at the usual moment.
    co_await engine::wait::seconds(duration);
  }
  setClickable(btnStart, true);
}

engine::Routine Gacha::boxAnimation() {
  effect("drob_box");
  if (auto* box = play(boxObj, "init", false)) {
    const auto entry = box->state().current(1);
    // A missing track entry counts as finished; otherwise the routine would wait forever and the
    // arrow would never appear. When the box has no "init" clip this wait is skipped altogether.
    co_await engine::wait::until([entry] { return !entry || entry->isComplete(); });
  }
  play(boxObj, "idle", true);
  show(arrowObj, true);
}

void Gacha::gachaPlay() { startRoutine("play", gachaPlay_01()); }

engine::Routine Gacha::gachaPlay_01() {
  // Switched off at once so a second click can't start the sequence again while it plays.
  setClickable(btnStart, false);
  show(arrowObj, false);
  play(boxObj, "attack", false);
  show(isSpecial ? specialEffect : normalEffect, true);
  co_await engine::wait::seconds(0.7f);
  effect("open_box");
  // Runs beside the camera move rather than before it, so the scrolls rise while the view follows
  // them.
  startRoutine("spread", spreadScroll());
  engine::Camera* camera = gachaCamera.get();
  if (!camera) {
    // Stands in for the 2 s camera move, so the reveal begins at the same time with or without a
    // camera.
    co_await engine::wait::seconds(2.0f);
    firstScrollOpen(true);
    co_return;
  }
  const engine::Vec3 p = camera->position();
  engine::TweenOptions options;
  options.duration = 2.0f;
  // The tween may outlast this component, so the callback holds a handle and does nothing once the
  // component is gone.
  options.onComplete = [self = engine::Handle<Gacha>(this)] {
    if (self) self->firstScrollOpen(true);
  };
  // Kept in a member because a tween isn't one of the routines; gachaSkip() stops it through this
  // handle, or its completion would start a reveal over the result page.
  m_cameraTween = engine::Tween::moveTo(camera->object(), { p.x, MAX_CAMERA_Y, p.z }, options);
}

// Throws the scrolls one after another, 0.1 s apart, so the tenth starts about 0.9 s after the
// first. The loop pauses while it walks scrollList, so the list must not change until this routine
// has ended or been stopped.
engine::Routine Gacha::spreadScroll() {
  for (const auto& handle : scrollList) {
    engine::Object* scroll = handle.get();
    if (!scroll) continue;
    scroll->setActive(true);
    engine::TweenOptions options;
    options.duration = 2.0f;
    engine::Tween::rotateBy(scroll, { 0, 0, float(engine::Random::current().range(180, 360)) }, options);
    // Set between the two calls so that the rotation is given the default space and just the
    // upward move is local to the scroll.
    options.space = engine::Space::Local;
    engine::Tween::moveBy(scroll, { 0, 10, 0 }, options);
    effect("up_scroll");
    co_await engine::wait::seconds(0.1f);
  }
}

// Shared by the normal path and the skip. Both need the camera back at its default place and size
// and the background shown; with showResult true the first reveal follows, with false the caller
// opens the result page itself.
void Gacha::firstScrollOpen(bool showResult) {
  show(normalEffect, false);
  show(specialEffect, false);
  setClickable(btnNext, true);
  if (engine::Camera* camera = gachaCamera.get()) {
    const engine::Vec3 p = camera->position();
    camera->setPosition({ p.x, DEFAULT_CAMERA_Y, p.z });
    camera->setOrthographicSize(DEFAULT_CAMERA_SIZE);
  }
  show(bgResult, true);
  engine::Object* bg = bgResult.get();
  if (!bg) {
    if (showResult) showGachaResultOne();
    return;
  }
  if (!showResult) {
    // A skip can arrive while the background is still shrinking. Its completion would call
    // showGachaResultOne(), so the tween has to go.
    engine::Tween::stopAll(bg);
    return;
  }
  engine::TweenOptions options;
  options.duration = 0.5f;
  options.onComplete = [self = engine::Handle<Gacha>(this)] {
    if (self) self->showGachaResultOne();
  };
  const engine::Vec3 s = bg->localScale();
  // Starts 20 percent larger and settles to the present size: a scale of 1 runs from 1.2 to 1 in
  // half a second, then the first item is revealed.
  engine::Tween::scaleFrom(bg, { s.x * 1.2f, s.y * 1.2f, s.z * 1.2f }, options);
}

// Each call uses up one queued entry, or opens the result page when none is left. For ten cards
// the first reveal starts by itself, nine clicks show the others, and the tenth click brings the
// results.
void Gacha::showGachaResultOne() {
  // Blocks playNextGachaItem() until playOpenScroll() reaches its end, so fast clicks can't swap
  // the item in the middle of its animation.
  isResultPlaying = true;
  if (!gcQueue.empty()) {
    setResultItem();
    startRoutine("reveal", playOpenScroll(false));
  } else if (!rewardQueue.empty()) {
    setRewardResultItem();
    startRoutine("reveal", playOpenScroll(true));
  } else {
    showGachaResult();
  }
}

void Gacha::playNextGachaItem() {
  if (isResultPlaying) return;
  effect("click");
  showGachaResultOne();
}

// Needs a non-empty gcQueue, which showGachaResultOne() checks. It takes the card off the queue,
// works out its scroll and hides what the previous reveal left on show; playOpenScroll() brings
// the right parts back.
void Gacha::setResultItem() {
  currentGc = gcQueue.front();
  gcQueue.pop_front();
  isSpecialScroll = false;
  currentScroll = currentGc.card ? cardScrollId(*currentGc.card) : 1;
  const auto cardModel = currentGc.card ? currentGc.card->model() : nullptr;
  if (cardModel && cardModel->getType() == static_cast<int>(CardType::skill))
    setText(txtSkillName, currentGc.getName());
  if (engine::Text* t = textName.get()) {
    t->setText(currentGc.getName());
    t->object()->setActive(false);
  }
  for (const auto* o : { &charSpineObj, &sdSpineObj, &gradeObj, &skillUI, &effectObject })
    show(*o, false);
}

// The counterpart for rewards, with rewardQueue non-empty. The name goes into the skill text
// because playOpenScroll() shows the skill panel for every reward and leaves textName hidden.
void Gacha::setRewardResultItem() {
  currentRewardItem = rewardQueue.front()->GetRewardItem();
  rewardQueue.pop_front();
  isSpecialScroll = false;
  currentScroll = GetGachaScrollId(*currentRewardItem);
  setText(txtSkillName, currentRewardItem->getName() + " x" + std::to_string(currentRewardItem->amount));
  for (const auto* o : { &charSpineObj, &sdSpineObj, &gradeObj, &skillUI, &effectObject })
    show(*o, false);
}

engine::Routine Gacha::playOpenScroll(bool reward) {
  // A grade above 2 is a special scroll (its fanfare); from 2 up the
  // special opening and its longer waits.
  isSpecialScroll = currentScroll > 2;
  // An id of 2 therefore gets the special effect and the long waits but the ordinary opening
  // sound. The waits add up to 3.5 s for a special opening and 2 s for a plain one.
  const bool specialOpen = currentScroll >= 2;
  show(scrollObj, true);
  show(specialOpen ? specialScrollOpenEff : normalScrollOpenEff, true);
  play(scrollObj, "init", false);
  co_await engine::wait::seconds(specialOpen ? 2.0f : 1.0f);
  effect(isSpecialScroll ? "fanfare" : "open_scroll");
  co_await engine::wait::seconds(specialOpen ? 1.0f : 0.5f);
  show(gradeObj, true);
  show(effectObject, true);
  co_await engine::wait::seconds(0.5f);
  show(normalScrollOpenEff, false);
  show(specialScrollOpenEff, false);
  effect("stamp");
  // Rewards and skill cards have no character to show, so they share the skill panel; other cards
  // show both spine objects and the name.
  if (reward || isSkill) {
    show(skillUI, true);
  } else {
    show(charSpineObj, true);
    show(sdSpineObj, true);
    if (engine::Text* t = textName.get()) t->object()->setActive(true);
    show(skillUI, false);
  }
  // Must stay last: from here on a click may take the next entry.
  isResultPlaying = false;
}

// Jumps to the result page from any stage. Routines and the camera tween are stopped first so that
// nothing pending can start a reveal afterwards; firstScrollOpen(false) then restores the camera,
// and showGachaResult() hides the half-played stage.
void Gacha::gachaSkip() {
  stopAllRoutines();
  m_cameraTween.stop();
  firstScrollOpen(false);
  showGachaResult();
}

// The first press skips to the results and the next one leaves. Nothing happens while a popup is
// open or key input is switched off.
void Gacha::onClickBackButton() {
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  if (resultShown())
    exitGacha();
  else
    gachaSkip();
}

bool Gacha::resultShown() const { return shown(gachaResultObject); }

// True when at least one retry button is both visible and interactable. It holds the G key to the
// same condition as the buttons, which may be hidden or disabled.
bool Gacha::canRetry() const {
  for (const auto* b : { &btnRetry, &btnRetryFree })
    if (const engine::Button* p = b->get(); p && p->object()->activeSelf() && p->interactable())
      return true;
  return false;
}

void Gacha::update() {
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  const engine::Input& input = engine::Input::current();
  if (resultShown()) {
    if (input.keyWentDown(engine::Key::G) && canRetry()) retryGacha();
    if (input.keyWentDown(engine::Key::Return) || input.keyWentDown(engine::Key::KeypadEnter) ||
        input.keyWentDown(engine::Key::Escape))
      exitGacha();
  } else if (input.keyWentDown(engine::Key::Escape)) {
    gachaSkip();
  }
}

// --- Result screen ---

void Gacha::initGachaResultObject() {
  // Comes before the model check, so the result page is hidden even when there is no model.
  show(gachaResultObject, false);
  if (!model) return;
  setText(textPrice, Number::commaInt(model->value));
  show(imgTryCash, false);
  show(imgTryPoint, false);
  show(imgTryTicket, false);
  const POOL_TYPE pool = model->GetGachaPoolType();
  if (model->GetGachaCostType() == GACHA_COST_TYPE::point) {
    show(imgTryPoint, true);
  } else if (model->type != 0 || GachaData::getGachaPoint(pool) < 1 || model->gacha_point == 0) {
    show(imgTryCash, true);
  } else {
    show(imgTryTicket, true);
    const char* icon = pool == POOL_TYPE::card    ? "GachaPoint"
                       : pool == POOL_TYPE::skill ? "GachaPointSkill"
                       : pool == POOL_TYPE::reward ? "GachaPointReward"
                                                   : nullptr;
    if (engine::Object* ticket = imgTryTicket.get(); ticket && icon)
      gachaui::requestPicture("ResourcesSmall", icon, ticket->getComponent<engine::Image>());
    setText(textPrice, std::to_string(model->gacha_point));
  }
  const auto player = PlayerData::get();
  const auto g = GachaData::getPlayerGacha();
  // free_type chooses which counter matters: 1 looks at free1, 2 at free2, and any other value
  // means no free draw.
  const bool freeLeft = g && ((model->free_type == 1 && g->free1 > 0) ||
                              (model->free_type == 2 && g->free2 > 0));
  auto showButton = [](const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* p = b.get()) p->object()->setActive(on);
  };
  // A player who hasn't passed the first tutorial step, or missing player data, gets a gray retry
  // button, no free button and the free text in place of the price set above.
  if (!player || player->tutorial < 1) {
    gachaui::setButtonGray(btnRetry.get(), true);
    showButton(btnRetryFree, false);
    setText(textPrice, gachaui::text("ID_PAGE_GACHA_MSG_BUTTON_FREE"));
  } else if (freeLeft) {
    showButton(btnRetryFree, true);
    gachaui::setButtonGray(btnRetry.get(), true);
  } else {
    showButton(btnRetryFree, false);
    gachaui::setButtonGray(btnRetry.get(), false);
  }
  // Counts the list that holds this pool's results, so GachaInput must be filled before setUp()
  // runs. Exactly one result picks the single layout; any other count, zero included, picks the
  // two-part one.
  const std::size_t results = pool == POOL_TYPE::reward ? GachaInput::gachaRewards.size()
                                                        : GachaInput::cardList.size();
  show(gacha1result, results == 1);
  show(gacha10result1, results != 1);
  show(gacha10result2, results != 1);
}

void Gacha::showGachaResult() {
  hideItemObject();
  show(bgResult, true);
  show(gachaResultObject, true);
  // In a reward pool gachaRewards is the draw itself and already fills the cells; for card pools
  // it holds extras, which are added now.
  if (model && model->GetGachaPoolType() != POOL_TYPE::reward) ShowGachaReward();
}

// Lays each extra over the card it came with. The map key is the card's position, checked against
// both ends of the cell list; for a single card every extra goes to the one large slot.
void Gacha::ShowGachaReward() {
  if (GachaInput::gachaRewards.empty()) return;
  const bool single = GachaInput::cardList.size() == 1;
  for (const auto& [position, reward] : GachaInput::gachaRewards) {
    const int amount = reward->getTotalAmount(position);
    // A total below 1 at this position means there is nothing to show.
    if (amount < 1) continue;
    const RewardItem item(reward->type, reward->id, amount);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) slot->ShowGachaRewardEffect(item, false);
      setText(gacha1rewardCount, item.getName() + "x" + std::to_string(reward->amount));
    } else if (position >= 0 && static_cast<std::size_t>(position) < resultItemSlot.size()) {
      if (GachaCardSlot* slot = slotOf(resultItemSlot[static_cast<std::size_t>(position)]))
        slot->ShowGachaRewardEffect(item, true);
    }
  }
}

// The scroll objects are destroyed before the list is cleared, since the list is what finds them.
// GachaInput is shared with the code that fills it, so this also removes the results of the draw
// just shown.
void Gacha::clearGachaData() {
  for (const auto& scroll : scrollList)
    engine::destroy(scroll.get());
  scrollList.clear();
  GachaInput::cardList.clear();
  gcQueue.clear();
  rewardQueue.clear();
  GachaInput::gachaRewards.clear();
}

void Gacha::retryGacha() {
  // Clears first, so that nothing reGacha() puts into GachaInput is wiped again.
  clearGachaData();
  GachaLogic::reGacha();
}

// Drops the draw data and the callbacks, and puts the main music back in place of the track
// onEnable() started.
void Gacha::exitGacha() {
  clearGachaData();
  MapData::prev_page_key = "gacha";
  GachaData::setGachaCallback(nullptr, nullptr, nullptr);
  SoundManager::playSound(SoundManager::kBgm, "main");
  GameView::loadPage("gacha", true);
}

// --- Page ---

void Page_GachaIn::registerType() {
  engine::ComponentRegistry::add<Page_GachaIn>("Page_GachaIn")
      .field("main_cam", &Page_GachaIn::main_cam)
      .field("gacha_cam", &Page_GachaIn::gacha_cam)
      .field("gacha_in_root", &Page_GachaIn::gacha_in_root);
  engine::UiActions::add<Page_GachaIn>("onClickEscape", &Page_GachaIn::onClickEscape);
  engine::UiActions::add<Page_GachaIn>("onClickBtnCashView", &Page_GachaIn::onClickBtnCashView);
}

// Routes the page's escape callback to this component through a handle, so a late call after its
// destruction does nothing. The main camera goes off as the draw camera and its root come on.
void Page_GachaIn::onEnable() {
  if (auto* page = object()->getComponent<Page>())
    page->callbackEscape = [self = engine::Handle<Page_GachaIn>(this)] {
      if (self) self->onClickEscape();
    };
  show(main_cam, false);
  show(gacha_cam, true);
  show(gacha_in_root, true);
  TextureLoader::loadComplete();
}

// Reverses the camera and root switches of onEnable(); without it the main camera would stay off
// after the page closes.
void Page_GachaIn::onDisable() {
  show(main_cam, true);
  show(gacha_cam, false);
  show(gacha_in_root, false);
}

void Page_GachaIn::onClickEscape() {
  engine::Object* root = gacha_in_root.get();
  // The local variable show hides the helper of the same name inside this statement. A root that
  // is gone or has no Gacha component makes the press do nothing.
  if (auto* show = root ? root->getComponent<Gacha>() : nullptr) show->onClickBackButton();
}

void Page_GachaIn::onClickBtnCashView() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("cash_view", std::nullopt);
}
