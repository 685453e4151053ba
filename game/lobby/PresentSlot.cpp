/*
 * Draws the row of timed presents and runs each slot through waiting, ready and claiming.
 * buildRow() copies the template and gives each copy its model; setPresent() settles the status
 * and the countdown, and Build() draws from both, so it has to come second. update() turns a
 * finished wait into a ready slot. A claim's answer comes back through callback(), which redraws
 * the slot or removes it after the last claim.
 */
#include "lobby/PresentSlot.h"

#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/PresentData.h"
#include "lobby/PresentLogic.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/PrefabLoader.h"

void PresentSlot::registerType() {
  engine::ComponentRegistry::add<PresentSlot>("PresentSlot")
      .child("imgIconOn", &PresentSlot::imgIconOn, "imgIconOn")
      .child("imgIconOff", &PresentSlot::imgIconOff, "imgIconOff")
      .child("Remaning", &PresentSlot::Remaning, "Remaning")
      .child("Time", &PresentSlot::Time, "Time")
      .child("txtBtn", &PresentSlot::txtBtn, "txtBtn")
      .child("txtRemaining", &PresentSlot::txtRemaining, "Remaning/txtRemaining")
      .child("txtTime", &PresentSlot::txtTime, "Time/txtTime");
  engine::UiActions::add<PresentSlot>("onClickReward", &PresentSlot::onClickReward);
}

PresentSlot* PresentSlot::bind(engine::Object* copy) {
  if (!copy) return nullptr;
  PresentSlot* slot = copy->getComponent<PresentSlot>();
  if (!slot) {
    slot = copy->addComponent<PresentSlot>();
    // The children are resolved before Clear() runs, since Clear() writes through the handles to
    // them.
    engine::SceneLoader::createExpected(*copy);
    slot->Clear();
  }
  return slot;
}

int PresentSlot::buildRow(engine::Object* row) {
  if (!row) return 0;
  // The old slots are gathered first because detaching one changes the child list this loop walks.
  std::vector<engine::Object*> old;
  for (engine::Object* child : row->children())
    if (child->getComponent<PresentSlot>()) old.push_back(child);
  for (engine::Object* child : old) {
    // Detached before destruction, so the row stops listing the old slot at once and new copies do
    // not stand beside it.
    child->detachToRoot(false);
    engine::destroy(child);
  }
  int made = 0;
  for (const auto& model : PresentData::getAvailablePresentList()) {
    PresentSlot* slot = bind(PrefabLoader::getPrefabUi(kTemplate, row, -1));
    // Without a usable copy the filling stops, and the result counts the slots made until then.
    if (!slot) break;
    slot->setPresent(model);
    slot->Build();
    ++made;
  }
  return made;
}

std::string PresentSlot::waitText(std::int32_t seconds) {
  return seconds > 59 ? ClientTime::getPresentTimeToStr(seconds)
                      : ClientTime::getPresentTimeSecToStr(seconds);
}

void PresentSlot::awake() {
  // A slot built while its row was hidden wakes only when the row shows:
  // what it drew then stays.
  if (!ownModel) Clear();
}

void PresentSlot::onDestroy() {
  stopTimer();
}

void PresentSlot::Clear() {
  engine::setText(txtBtn, "");
  engine::setText(txtRemaining, "");
  engine::setText(txtTime, "");
  engine::setActive(imgIconOn, false);
  engine::setActive(imgIconOff, false);
  engine::setActive(Remaning, false);
  engine::setActive(Time, false);
  stopTimer();
}

// The count is zeroed along with the ticking, because update() takes a waiting slot whose count is
// below 1 as ready.
void PresentSlot::stopTimer() {
  timer.tickOff();
  timer.count = 0;
}

// Takes the player's record from the store again at each call, so a claim just applied is seen. A
// present with no record has no last claim to wait for and gets -1, which means ready. If 200
// seconds are left until reward_at plus use_time, the status is UNAVAILABLE and the timer starts
// at 200.
void PresentSlot::setPresent(std::shared_ptr<PresentModel> model) {
  ownModel = std::move(model);
  ownPresent = ownModel ? PresentData::getPresent(ownModel->id) : nullptr;
  const std::int32_t wait =
      ownPresent && ownModel ? ClientTime::getRemainTime(ownPresent->reward_at + ownModel->use_time)
                             : -1;
  status = wait >= 0 ? PresentStatus::UNAVAILABLE : PresentStatus::AVAILABLE;
  stopTimer();
  // A wait of 0 turns ready on the next frame.
  if (wait > 0) timer.setCount(wait);
}

void PresentSlot::Build() {
  BuildIcon();
  BuildName();
  BuildRemaining();
  BuildTime();
}

void PresentSlot::BuildIcon() {
  const bool ready = status == PresentStatus::AVAILABLE;
  engine::setActive(imgIconOn, ready);
  engine::setActive(imgIconOff, !ready);
}

void PresentSlot::BuildName() {
  engine::setText(txtBtn, ownModel ? ownModel->name : std::string());
}

void PresentSlot::BuildRemaining() {
  const bool ready = status == PresentStatus::AVAILABLE;
  engine::setActive(Remaning, ready);
  if (!ready || !ownModel) return;
  // Without a record nothing has been claimed: a present with a count of 5 shows "5/5", and one
  // whose record has 2 left shows "2/5".
  const std::int32_t left = ownPresent ? ownPresent->remaining_count : ownModel->count;
  engine::setText(txtRemaining, std::to_string(left) + "/" + std::to_string(ownModel->count));
}

void PresentSlot::BuildTime() {
  const bool waiting = status == PresentStatus::UNAVAILABLE;
  engine::setActive(Time, waiting);
  if (waiting) engine::setText(txtTime, waitText(timer.count));
}

void PresentSlot::update() {
  if (status != PresentStatus::UNAVAILABLE) return;
  // The whole slot is rebuilt here because the icon, the claims left and the time all switch
  // together; while the wait lasts, the time text alone is rewritten.
  if (timer.count < 1) {
    status = PresentStatus::AVAILABLE;
    Build();
    return;
  }
  engine::setText(txtTime, waitText(timer.count));
}

void PresentSlot::onClickReward() {
  if (status == PresentStatus::UNAVAILABLE || !ownModel) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  ownModel->procDetailData();
  // The reward due is looked up before anything is sent, since its type decides between a direct
  // claim and a choice. An index without an entry ends the tap with no request.
  const std::optional<RewardItem> entry =
      ownModel->getDetailData(PresentData::nextClaimIndex(*ownModel));
  if (!entry) return;
  // The answer can come after the row was rebuilt and this slot destroyed. The listeners therefore
  // hold a handle and do nothing when it no longer resolves.
  const engine::Handle<PresentSlot> self(this);
  PresentLogic::Callback done = [self] {
    if (PresentSlot* s = self.get()) s->callback();
  };
  PresentLogic::CardCallback card = [self](std::shared_ptr<Card> c) {
    if (PresentSlot* s = self.get()) s->getCardCallback(std::move(c));
  };
  // This reward needs the player's choice first, so no claim is sent here; the popup receives the
  // present's id, the amount and both listeners.
  if (entry->type == std::optional<std::string>("LevelupPieceSelect")) {
    GameView::loadPopupSimple("pieceselect",
                              GameView::Args { std::string("present"), ownModel->id, entry->amount,
                                               std::move(done), std::move(card) });
    return;
  }
  PresentLogic::doGetPresent(ownModel->id, std::move(done), std::move(card));
}

void PresentSlot::callback() {
  if (!ownModel) return;
  const auto record = PresentData::getPresent(ownModel->id);
  // Only a record with exactly 0 claims left removes the slot. Otherwise setPresent() reads the
  // new record and starts the next wait.
  if (!record || record->remaining_count != 0) {
    setPresent(ownModel);
    Build();
    return;
  }
  // The last claim: out of the row until the home page builds it again.
  object()->detachToRoot(false);
  Clear();
  engine::destroy(object());
}

void PresentSlot::getCardCallback(std::shared_ptr<Card> card) {
  if (card) GameView::loadPopupSimple("present_card_get", GameView::Args { std::move(card) });
}
