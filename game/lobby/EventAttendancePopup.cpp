/*
 * Draws the event attendance track and redraws it whenever the attendance logic reports a change.
 * Enabling the popup subscribes build and runs it once, and disabling it unsubscribes. build fills
 * the day cells and gives each a callback into setBigReward, which redraws the large picture for
 * one day. awake has to come first, because it collects the cells and pictures that build fills.
 */
#include "lobby/EventAttendancePopup.h"

#include <string>

#include "campaign/Quest2Data.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendanceRewardView.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Adding and removing each make a new delegate, so removal relies on two binds of the same popup
// and method comparing equal.
engine::Delegate<void()> buildDelegate(EventAttendancePopup* popup) {
  return engine::Delegate<void()>::bind(popup, &EventAttendancePopup::build);
}

// The T on the children prefix + "1", prefix + "2", ... up to the first
// one missing (or without a T).
template <class T>
std::vector<engine::Handle<T>> numberedInScene(engine::Object& owner, const std::string& prefix) {
  std::vector<engine::Handle<T>> out;
  for (int i = 1;; ++i) {
    engine::Object* child = owner.findChild(prefix + std::to_string(i));
    T* c = child ? child->getComponent<T>() : nullptr;
    if (!c) break;
    out.emplace_back(c);
  }
  return out;
}

}  // namespace

void EventAttendancePopup::registerType() {
  engine::ComponentRegistry::add<EventAttendancePopup>("EventAttendancePopup")
      .child("bg_big_reward", &EventAttendancePopup::bg_big_reward, "bg_big_reward")
      .child("img_big_reward", &EventAttendancePopup::img_big_reward, "img_big_reward")
      .child("txt_day", &EventAttendancePopup::txt_day, "txt_day")
      .child("txt_big_reward", &EventAttendancePopup::txt_big_reward, "txt_big_reward")
      .child("cover_big_reward", &EventAttendancePopup::cover_big_reward, "cover_big_reward")
      .child("txtTitle", &EventAttendancePopup::txtTitle, "txtTitle")
      .child("txtDetail", &EventAttendancePopup::txtDetail, "txtDetail");
  engine::UiActions::add<EventAttendancePopup>("onClose", &EventAttendancePopup::onClose);
}

void EventAttendancePopup::awake() {
  basePopup = object()->getComponent<Popup>();
  // The back key closes as the close button does, so the chain and the home
  // page's continuation still run.
  if (Popup* popup = basePopup.get())
    popup->callbackEscape = [self = engine::Handle<EventAttendancePopup>(this)] {
      if (EventAttendancePopup* p = self.get()) p->onClose();
    };
  if (qri.empty()) qri = numberedInScene<QuestRewardItem>(*object(), "qri");
  if (imgBgs.empty()) imgBgs = numberedInScene<engine::RawImage>(*object(), "imgBg");
}

void EventAttendancePopup::onEnable() {
  AttendanceLogic::onCallBack.add(buildDelegate(this));
  build();
}

void EventAttendancePopup::onDisable() {
  AttendanceLogic::onCallBack.remove(buildDelegate(this));
  // The flag falls on disable and not in onClose, so any way of hiding the popup ends the
  // first-login state.
  if (Game::first_login) Game::first_login = false;
}

// With three days claimed, an able value of 1 gives day 4 and 0 gives day 3. With none claimed,
// both give day 1.
int EventAttendancePopup::currentDay(int btypeIdx, int btypeAble) {
  if (btypeAble >= 1) return btypeIdx + 1;
  return btypeIdx == 0 ? 1 : btypeIdx;
}

void EventAttendancePopup::build() {
  const auto record = AttendanceLogic::getPlayerAttendance();
  // A missing record and an unknown track both leave curModel null, which setBigReward also checks
  // before it reads the track.
  curModel = record ? AttendanceLogic::getModel(record->btype_id) : nullptr;
  if (!curModel) {
    // No event track: the empty block, no days.
    attendview::showLargeReward(std::nullopt, img_big_reward.get(), txt_big_reward.get(),
                                bg_big_reward.get(), "");
    engine::setActive(cover_big_reward, false);
    for (const auto& cell : qri) engine::setActive(cell, false);
    TextureLoader::loadComplete();
    return;
  }
  // A value below 1 picks the current day, so every redraw drops a day the player had tapped to
  // look at.
  setBigReward(-1);
  const AttendanceLogic::ItemList* days = AttendanceLogic::getAttendanceItemList(curModel->id);
  // Counted apart from the days, because an empty day entry is skipped without using a cell: a
  // day, an empty entry and another day fill cells 0 and 1. A cell that no longer exists still
  // uses up its day.
  std::size_t cell = 0;
  if (days)
    for (const auto& day : *days) {
      if (!day) continue;
      // Only the cells the scene gives are filled.
      if (cell >= qri.size()) break;
      QuestRewardItem* c = qri[cell++].get();
      if (!c) continue;
      c->object()->setActive(true);
      // The cell keeps a handle and not a bare pointer, so a tap that comes after the popup is
      // gone does nothing.
      c->setBigRewardCallback([self = engine::Handle<EventAttendancePopup>(this)](int d) {
        if (EventAttendancePopup* p = self.get()) p->setBigReward(d);
      });
      c->eventAttendBuild(curModel->id, day->idx, AttendanceLogic::kEventTrack);
    }
  // Cells beyond the track's days are not shown.
  for (; cell < qri.size(); ++cell) engine::setActive(qri[cell], false);
  if (days) {
    engine::setText(txtTitle, curModel->GetTitle());
    engine::setText(txtDetail, curModel->GetDetail());
    if (!curModel->image_name.empty())
      for (const auto& picture : imgBgs) {
        if (!picture) continue;
        TextureLoader::reqCount += 1;
        ImageLoader::LoadTextureWeb("/attendance/" + curModel->image_name, picture.get());
      }
  }
  // Comes last, once this pass has counted and queued its pictures; the path without a track ends
  // the same way.
  TextureLoader::loadComplete();
}

void EventAttendancePopup::setBigReward(int day) {
  // Clearing every cell first leaves no highlight from an earlier choice, even when there is no
  // track to show.
  for (const auto& cell : qri)
    if (QuestRewardItem* c = cell.get()) c->hideSelect();
  if (!curModel) return;
  const auto record = AttendanceLogic::getPlayerAttendance();
  if (day < 1) day = record ? currentDay(record->btype_idx, record->btype_able) : 1;
  // The cover lies over a day that already has an attendance entry.
  engine::setActive(cover_big_reward, AttendanceLogic::getAttendance(curModel->id, day) != nullptr);
  const std::optional<RewardItem> reward = attendview::dayReward(curModel->id, day);
  std::string label;
  // The label joins name and amount, so a reward named Gold with a shown amount of 100 reads
  // "Goldx100". A day without a reward keeps the label empty.
  if (reward)
    label =
        reward->getName() + "x" +
        std::to_string(attendview::shownAmount(*reward, { "SummonTicket", "LevelupPieceSelect" }));
  attendview::showLargeReward(reward, img_big_reward.get(), txt_big_reward.get(),
                              bg_big_reward.get(), label);
  engine::setText(txt_day,
                  L::get("ID_POPUP_EVENT_ATTENDANCE_MSG_REWARD_TITLE", { std::to_string(day) })
                      .value_or(std::string()));
}

void EventAttendancePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // Runs after the close request, and also when no Popup component was found, so whatever waits on
  // this popup still continues.
  if (Quest2Data::mainPageCallback) Quest2Data::mainPageCallback();
}
