/*
 * Runs the end of an older expedition as a chain of steps, from enabling the popup to closing it.
 * onEnable() unpacks the arguments into Build(), which resets the view and waits for the opening
 * move to end; then a timer or a tap leads to one request, whose reply fills the reward places and
 * starts the reveal. Two named routines carry the waiting, and isRewardAsked keeps the timer and
 * the tap from both asking. The close button stays grey from Build() until the reveal is over,
 * unless there is no reward to ask for.
 */
#include "modes/expedition/SearchRewardPopup.h"

#include <any>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/expedition/SearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"

namespace {

constexpr float kGreyShade = 0.5f;

// Reads one argument without throwing: a short list or a value of another type gives an empty T.
// The pointer form of any_cast matches the exact type only, so the opener has to store the very
// same shared_ptr or action type.
template <class T>
T argument(const GameView::Args& args, std::size_t at) {
  if (args.size() <= at) return T {};
  if (const auto* v = std::any_cast<T>(&args[at])) return *v;
  return T {};
}

}  // namespace

void SearchRewardPopup::registerType() {
  // The fading groups and reward places are not bound here, since findParts() looks them up by
  // their numbered names.
  engine::ComponentRegistry::add<SearchRewardPopup>("SearchRewardPopup")
      .child("txtName", &SearchRewardPopup::txtName, "txtName")
      .child("txtTime", &SearchRewardPopup::txtTime, "txtTime")
      .child("txtStar", &SearchRewardPopup::txtStar, "txtStar")
      .child("txtSuccess", &SearchRewardPopup::txtSuccess, "txtSuccess")
      .child("txtFail", &SearchRewardPopup::txtFail, "txtFail")
      .child("objBox", &SearchRewardPopup::objBox, "objBox")
      .child("btnBox", &SearchRewardPopup::btnBox, "btnBox")
      .child("objOpen", &SearchRewardPopup::objOpen, "objOpen")
      .child("btnClose", &SearchRewardPopup::btnClose, "btnClose");
  engine::UiActions::add<SearchRewardPopup>("onClickBox", &SearchRewardPopup::onClickBox);
  engine::UiActions::add<SearchRewardPopup>("onClose", &SearchRewardPopup::onClose);
}

// Fills each list once and keeps it for later openings. The fades have to come first, because the
// search for reward places looks inside them.
void SearchRewardPopup::findParts() {
  if (fades.empty())
    for (int i = 1; i <= kFades; ++i)
      if (engine::Object* o = object()->tryFind("fade" + std::to_string(i)))
        fades.emplace_back(o->getComponent<engine::CanvasGroup>());
  if (!places.empty()) return;
  // A reward place stands in the popup itself or in one of its fading groups.
  const auto placeObject = [this](const std::string& name) -> engine::Object* {
    if (engine::Object* o = object()->tryFind(name)) return o;
    for (const auto& fade : fades)
      if (engine::CanvasGroup* g = fade.get())
        if (engine::Object* o = g->object()->tryFind(name)) return o;
    return nullptr;
  };
  // Numbering must have no gap: with "reward1", "reward2" and "reward4" in the scene, the loop
  // ends at the missing third and two places are used.
  for (int i = 1;; ++i) {
    engine::Object* o = placeObject("reward" + std::to_string(i));
    if (!o) break;
    Place p;
    p.root = o;
    if (engine::Object* s = o->tryFind("itemSlot")) p.slot = s->getComponent<ItemSlot>();
    if (engine::Object* t = o->tryFind("txtAmount")) p.amount = t->getComponent<engine::Text>();
    places.push_back(std::move(p));
  }
}

void SearchRewardPopup::onEnable() {
  basePopup = object()->getComponent<Popup>();
  GameView::Args args;
  if (const Popup* popup = basePopup.get(); popup && popup->getData() && popup->getData()->data)
    args = *popup->getData()->data;
  Build(argument<std::shared_ptr<SearchModel>>(args, 0), argument<GameView::Action>(args, 1));
}

// Puts the popup back to its starting state, so that it can be shown again. Routines of an earlier
// showing are stopped first; otherwise an old timer or reveal could act on the new contents.
void SearchRewardPopup::Build(std::shared_ptr<SearchModel> area, std::function<void()> onClosed) {
  findParts();
  stopRoutine("askLater");
  stopRoutine("revealSteps");
  model = std::move(area);
  closeAction = std::move(onClosed);
  isRewardAsked = false;
  // The outcome is copied now, and revealSteps() picks its text from this copy, whatever the
  // store's record says by then.
  status = SearchData::playerSearch ? SearchData::playerSearch->status : 0;
  engine::setText(txtName, model ? model->name : std::string());
  engine::setText(txtTime, model ? model->timeText() : std::string());
  engine::setText(txtStar, model ? model->starText() : std::string());
  engine::setActive(txtSuccess, false);
  engine::setActive(txtFail, false);
  for (const Place& p : places) {
    engine::setActive(p.root, false);
    engine::setActive(p.amount, false);
  }
  // revealSteps() raises alpha from its current value, so each group has to start at 0 to fade in.
  for (const auto& fade : fades)
    if (engine::CanvasGroup* g = fade.get()) g->setAlpha(0);
  engine::setActive(objBox, true);
  engine::setActive(btnBox, true);
  engine::setActive(objOpen, false);
  setCloseUsable(false);
  GameView::popupLoadLastCallback = [this] { onOpened(); };
}

// The shared callback holds a bare this, so it is dropped here along with the routines; left in
// place, it could call into a popup that is no longer shown.
void SearchRewardPopup::onDisable() {
  stopRoutine("askLater");
  stopRoutine("revealSteps");
  GameView::popupLoadLastCallback = nullptr;
}

void SearchRewardPopup::setCloseUsable(bool usable) {
  engine::Button* button = btnClose.get();
  if (!button) return;
  button->setInteractable(usable);
  if (auto* look = button->object()->getComponent<engine::Image>()) {
    const float shade = usable ? 1.0f : kGreyShade;
    look->setColor({ shade, shade, shade, 1 });
  }
}

void SearchRewardPopup::onOpened() {
  // Only an ended expedition has a reward to ask for; anything else would
  // leave the popup without a way out.
  if (!rewardDue()) {
    setCloseUsable(true);
    return;
  }
  stopRoutine("askLater");
  startRoutine("askLater", askLater());
}

// Waits, then asks, unless a tap has already done so.
engine::Routine SearchRewardPopup::askLater() {
  co_await engine::wait::seconds(kAskAfter);
  if (!isRewardAsked) ask();
}

// Reads the store's record at the time of the call, not the copy in status.
bool SearchRewardPopup::rewardDue() {
  const auto& record = SearchData::playerSearch;
  return record && (record->status == 2 || record->status == 3);
}

void SearchRewardPopup::onClickBox() {
  if (isRewardAsked || !rewardDue()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  ask();
}

void SearchRewardPopup::ask() {
  // Set before the request goes out, so that another tap while the reply is pending is turned away
  // in onClickBox().
  isRewardAsked = true;
  stopRoutine("askLater");
  // The reply may come after the popup is gone. The lambda therefore holds a Handle and does
  // nothing when it gives null.
  engine::Handle<SearchRewardPopup> self(this);
  SearchLogic::getSearchReward([self](const SearchLogic::RewardList& items) {
    if (SearchRewardPopup* popup = self.get()) popup->showReward(items);
  });
}

void SearchRewardPopup::showReward(const std::vector<std::shared_ptr<RewardItem>>& items) {
  engine::setActive(objBox, false);
  engine::setActive(btnBox, false);
  engine::setActive(objOpen, true);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    // Item i belongs to place i. Three items in five places hide the last two; a null item hides
    // its own place without moving the others up, and items beyond the last place are not shown.
    const bool shown = i < items.size() && items[i];
    engine::setActive(p.root, shown);
    if (!shown) continue;
    if (ItemSlot* slot = p.slot.get()) slot->onBuild(*items[i], false);
    engine::setText(p.amount, "x" + std::to_string(items[i]->amount));
    engine::setActive(p.amount, true);
  }
  stopRoutine("revealSteps");
  startRoutine("revealSteps", revealSteps());
}

// Spreads the reveal over frames. With the default times it takes about 1.3 + 3 × 0.8 = 3.7 s
// until the close button becomes usable.
engine::Routine SearchRewardPopup::revealSteps() {
  co_await engine::wait::seconds(kOpenFor);
  engine::setActive(objOpen, false);
  for (const auto& fade : fades) {
    for (;;) {
      // The group is looked up again after each wait, since it may have gone in the meantime; a
      // missing group is skipped and the next one starts.
      engine::CanvasGroup* g = fade.get();
      if (!g || g->alpha() >= 1) break;
      // The step follows the frame time: a frame of 0.1 s adds 0.1 / 0.8 = 0.125, so eight such
      // steps fill the group. Leaving the loop at 1 without waiting lets the next group begin in
      // the same frame.
      g->setAlpha(g->alpha() + engine::Time::deltaTime() / kFadeFor);
      if (g->alpha() >= 1) break;
      co_await engine::wait::nextFrame();
    }
  }
  engine::setActive(txtSuccess, status == 2);
  engine::setActive(txtFail, status == 3);
  setCloseUsable(true);
}

void SearchRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // The action is taken out of the member before it runs, so a second close does not run it again.
  if (closeAction) std::exchange(closeAction, nullptr)();
}
