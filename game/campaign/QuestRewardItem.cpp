/*
 * Fills one reward cell, either from a RewardItem or from one day of an attendance track, and
 * turns clicks on it into claims, popups or a selection. Both day builders go through takeEntry,
 * which stores the entry and type that the day click handlers read later, so those clicks do
 * nothing until a build has found its day. Attendance data comes through the static hooks during
 * each build and is not watched afterwards. A claim sent from here therefore changes the cell only
 * once it is built again.
 */
#include "campaign/QuestRewardItem.h"

#include <array>
#include <memory>
#include <string_view>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "rewards/ItemPicture.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

QuestRewardItem::Hooks QuestRewardItem::hooks;

namespace {

// Matched exactly and with case by isSmallType; a type left out of this list, such as "Card", gets
// the large icon.
constexpr std::array<std::string_view, 13> kSmallTypes = {
  "AP",         "Silver",        "TowerMedal",   "Cash",          "Scroll",
  "Medal",      "InstantTicket", "GachaPoint",   "InfinitePoint", "Point",
  "EventPoint", "Talent",        "EquipMaterial"
};

void setInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->setInteractable(on);
}

std::string dayText(const char* key, int day) {
  return L::get(key, { std::to_string(day) }).value_or(std::string());
}

// An empty slot and a player without a record both come out as nullopt. The slot is tested first
// because calling an empty std::function throws.
std::optional<AttendanceState> attendance() {
  const auto& read = QuestRewardItem::hooks.playerAttendance;
  return read ? read() : std::nullopt;
}

bool claimed(int aid, int idx) {
  const auto& read = QuestRewardItem::hooks.dayClaimed;
  return read && read(aid, idx);
}

}  // namespace

// An item without a type counts as not small, so build gives it the large icon.
bool QuestRewardItem::isSmallType(const std::optional<std::string>& type) {
  if (!type) return false;
  for (std::string_view t : kSmallTypes)
    if (*type == t) return true;
  return false;
}

void QuestRewardItem::registerType() {
  engine::ComponentRegistry::add<QuestRewardItem>("QuestRewardItem")
      .child("img_bg_reward", &QuestRewardItem::img_bg_reward, "img_bg_reward")
      .child("img_reward", &QuestRewardItem::img_reward, "img_reward")
      .child("txt_reward", &QuestRewardItem::txt_reward, "txt_reward")
      .child("go_small_reward", &QuestRewardItem::go_small_reward, "go_small_reward")
      .child("txt_small_count", &QuestRewardItem::txt_small_count,
             "go_small_reward/txt_small_count")
      .child("small_reward_image", &QuestRewardItem::small_reward_image,
             "go_small_reward/small_reward_image")
      .child("txt_day", &QuestRewardItem::txt_day, "txt_day")
      .child("go_cover", &QuestRewardItem::go_cover, "go_cover")
      .child("btn_reward", &QuestRewardItem::btn_reward, "btn_reward")
      .child("eff", &QuestRewardItem::eff, "eff")
      .child("go_cover_select", &QuestRewardItem::go_cover_select, "go_cover_select");
  engine::UiActions::add<QuestRewardItem>("onClickRewardInfo", &QuestRewardItem::onClickRewardInfo);
  engine::UiActions::add<QuestRewardItem>("onClickReward", &QuestRewardItem::onClickReward);
  engine::UiActions::add<QuestRewardItem>("onClickRewardEvent",
                                          &QuestRewardItem::onClickRewardEvent);
}

void QuestRewardItem::clearRewardImg() {
  engine::setActive(img_bg_reward, false);
  engine::setActive(img_reward, false);
  engine::setActive(go_small_reward, false);
}

// Hides both layouts before choosing one, since a cell can be built repeatedly: a cell going from
// "Silver" to "Card" would otherwise show both icons. The copy in reward is what onClickRewardInfo
// opens later.
void QuestRewardItem::build(const RewardItem& item) {
  clearRewardImg();
  reward = item;
  if (isSmallType(item.type)) {
    // clearRewardImg hides only the parent go_small_reward, so the image inside needs its own flag
    // set as well as the parent's.
    engine::setActive(small_reward_image, true);
    item.setRewardImageNew(small_reward_image.get(), true, txt_small_count.get());
    engine::setActive(go_small_reward, true);
    return;
  }
  engine::setActive(img_reward, true);
  engine::setActive(img_bg_reward, true);
  item.setRewardImage(item, img_reward.get(), txt_reward.get());
  // Comes after setRewardImage, which is handed txt_reward, so text written there during that call
  // does not stay beside the large icon.
  engine::setText(txt_reward, "");
  // A card the table does not hold keeps background 1.
  const int grade = item.type == std::optional<std::string>("Card")
                        ? ItemPicture::cardGrade(item.id).value_or(1)
                        : 1;
  // Stores the grade just asked for: a card of grade 4 requests "CardGradeBG" with "4", while an
  // item that is not a card requests "1".
  bgGrade = grade;
  TextureLoader::reqCount += 1;
  TextureLoader::request("CardGradeBG", std::to_string(grade), ImageLoader::procImgMain,
                         LoadTarget(img_bg_reward.get()), "jpg");
}

void QuestRewardItem::onClickRewardInfo() {
  if (reward) questui::showRewardInfo(*reward);
}

// Shared first half of both day builders. The cover and the glow are switched off here, so the
// callers only switch them on. The cur_ fields take the new numbers even when no entry is found,
// but cur_atten_item is then empty, and that is what blocks the click handlers.
bool QuestRewardItem::takeEntry(int aid, int idx, int type, const char* dayKey) {
  cur_aid = aid;
  cur_idx = idx;
  cur_type = type;
  cur_atten_item.reset();
  // The loop runs to the end, so of several entries with the same idx the last one wins. The entry
  // is copied because the returned list is gone after the loop.
  if (hooks.attendanceItems)
    for (const AttendanceDay& entry : hooks.attendanceItems(aid))
      if (entry.idx == idx) cur_atten_item = entry;
  engine::setActive(go_cover, false);
  engine::setActive(eff, false);
  if (!cur_atten_item) {
    clearRewardImg();
    reward.reset();
    engine::setText(txt_day, "");
    setInteractable(btn_reward, false);
    return false;
  }
  build(RewardItem(std::optional<std::string_view>(cur_atten_item->reward)));
  engine::setText(txt_day, dayText(dayKey, idx));
  return true;
}

// Type 1 follows the atype counters and type 2 the btype ones; with another type no day can be
// claimed. With type 1, atype_idx 3 and atype_able 1, next is 4, so only day 4 gets the glow and
// an enabled button. With atype_able 0 no day does.
void QuestRewardItem::attendBuild(int aid, int idx, int type) {
  if (!takeEntry(aid, idx, type, "ID_POPUP_ATTENDANCE_MSG_SLOT_DAY")) return;
  const std::optional<AttendanceState> state = attendance();
  bool able = false;
  int next = 0;
  if (state && (type == 1 || type == 2)) {
    const int last = type == 2 ? state->btype_idx : state->atype_idx;
    able = (type == 2 ? state->btype_able : state->atype_able) > 0;
    next = able ? last + 1 : last;
  }
  // Tested before the counters, so a claimed day is covered and disabled even when next names it.
  if (claimed(cur_aid, idx)) {
    setInteractable(btn_reward, false);
    engine::setActive(go_cover, true);
  } else if (able && next == idx) {
    setInteractable(btn_reward, true);
    engine::setActive(eff, true);
  } else {
    setInteractable(btn_reward, false);
  }
}

// Type 0, the field's initial value, sends nothing. The cell itself is left unchanged by the
// click.
void QuestRewardItem::onClickReward() {
  if (!cur_atten_item || cur_type == 0) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (hooks.doAttendanceGetReward) hooks.doAttendanceGetReward(cur_type, cur_atten_item->aid);
}

// The first non-empty handler stays for the life of the cell; later calls are ignored.
void QuestRewardItem::setBigRewardCallback(std::function<void(int)> handler) {
  if (!bigRewardCallback) bigRewardCallback = std::move(handler);
}

// Unlike attendBuild, it reads the btype counters whatever the type is. can_reward is reset before
// the lookup, so a cell whose new day is not found does not keep the previous day's claim.
void QuestRewardItem::eventAttendBuild(int aid, int idx, int type) {
  can_reward = false;
  if (!takeEntry(aid, idx, type, "ID_POPUP_EVENT_ATTENDANCE_MSG_REWARD_DAY")) {
    engine::setActive(go_cover_select, false);
    return;
  }
  // A missing record reads as all zeros, which makes next 1 and puts the selection frame on day 1
  // with nothing to claim.
  const AttendanceState state = attendance().value_or(AttendanceState {});
  // With btype_idx 4, next is 5 while a claim is open and 4 once it is used up; btype_idx 0 with
  // no open claim gives 1.
  const int next =
      state.btype_able >= 1 ? state.btype_idx + 1 : (state.btype_idx == 0 ? 1 : state.btype_idx);
  if (claimed(cur_aid, idx)) {
    engine::setActive(go_cover, true);
  } else if (state.btype_able > 0 && next == idx) {
    can_reward = true;
    engine::setActive(eff, true);
  }
  // The frame follows next alone, so a claimed day can carry both cover and frame.
  engine::setActive(go_cover_select, next == idx);
}

// A claimable day only sends its claim. Any other day is passed by idx to the large reward handler
// and gets the frame. Frames on other cells are not touched here; they go away through hideSelect
// or a rebuild.
void QuestRewardItem::onClickRewardEvent() {
  if (!cur_atten_item || cur_type == 0) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (can_reward) {
    if (hooks.doAttendanceGetReward) hooks.doAttendanceGetReward(cur_type, cur_atten_item->aid);
    return;
  }
  if (bigRewardCallback) bigRewardCallback(cur_atten_item->idx);
  engine::setActive(go_cover_select, true);
}

void QuestRewardItem::hideSelect() {
  engine::setActive(go_cover_select, false);
}
