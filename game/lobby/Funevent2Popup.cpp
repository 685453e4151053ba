/*
 * Draws the board popup from the stored record and walks a claim through it: a tap locks and
 * sends, the answer's callback calls build with the response, and build either starts the reveal
 * routine or finishes at once. Both paths end in finishClaim, which pays and unlocks, so a new
 * exit from build has to call it too. The response is carried along only for its rewards; the
 * numbers drawn come from Funevent2Data, which is filled before the callback runs.
 */
#include "lobby/Funevent2Popup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/Funevent2Logic.h"
#include "lobby/FuneventData.h"
#include "rewards/RewardManager.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key, const std::vector<std::string>& args) {
  return L::get(key, args).value_or(std::string(key));
}

// The child `name` of `entry` with its T, both made when missing.
template <class T>
T* part(engine::Object& entry, const char* name) {
  engine::Object* o = entry.findChild(name);
  if (!o) o = engine::Object::create(name, &entry);
  T* c = o->getComponent<T>();
  return c ? c : o->addComponent<T>();
}

std::string counter(int value, const char* goal) {
  return "<color=#862919>" + std::to_string(value) + "</color><color=#3f2515>/" + goal + "</color>";
}

}  // namespace

void Funevent2Popup::funevent2Info::setEnable(bool on) {
  questui::setInteractable(button, on);
  engine::setActive(cover, !on);
}

void Funevent2Popup::registerType() {
  engine::ComponentRegistry::add<Funevent2Popup>("Funevent2Popup")
      .child("funevent2Block", &Funevent2Popup::funevent2Block, "funevent2Block")
      .child("bg_last", &Funevent2Popup::bg_last, "bg_last")
      .child("uifx_pop", &Funevent2Popup::uifx_pop, "uifx_pop")
      .child("txtQuantity1", &Funevent2Popup::txtQuantity1, "txtQuantity1")
      .child("txtQuantity2", &Funevent2Popup::txtQuantity2, "txtQuantity2")
      .child("txtQuantity3", &Funevent2Popup::txtQuantity3, "txtQuantity3")
      .child("funevent2Infos", &Funevent2Popup::funevent2Infos, "funevent2Infos");
  engine::UiActions::add<Funevent2Popup>("onClickReward", &Funevent2Popup::onClickReward);
  engine::UiActions::add<Funevent2Popup>("onClose", &Funevent2Popup::onClose);
}

std::array<Funevent2Popup::funevent2Info*, Funevent2Popup::kMissions> Funevent2Popup::infos() {
  return { &searchInfo, &enemyInfo, &giftInfo, &kingLuckyBagInfo, &creatKingLuckyBagInfo };
}

void Funevent2Popup::awake() {
  basePopup = object()->getComponent<Popup>();
  engine::Object* list = funevent2Infos.get();
  if (!list) return;
  const auto entries = questui::numbered(*list, "info", kMissions);
  const auto slots = infos();
  // Pairs by position, in the order infos() gives. Reordering infos() alone would put one
  // mission's count and button state on another mission's entry. Slots beyond the entries found
  // keep empty handles.
  for (std::size_t i = 0; i < slots.size() && i < entries.size(); ++i) {
    engine::Object& entry = *entries[i];
    slots[i]->button = part<engine::Button>(entry, "button");
    slots[i]->txtCount = part<engine::Text>(entry, "txtCount");
    engine::Object* cover = entry.findChild("cover");
    slots[i]->cover = cover ? cover : engine::Object::create("cover", &entry);
  }
}

void Funevent2Popup::onEnable() {
  for (funevent2Info* info : infos()) info->setEnable(false);
  // Cleared before build, not after it, because build may set the lock again for a reveal.
  lock_btn = false;
  build(std::nullopt);
  TextureLoader::loadComplete();
}

// Compares sums, not single groups: with group totals of 10, 5 and 1 the board is finished at 16
// rewards taken.
bool Funevent2Popup::allTaken(const Funevent2& f) {
  return f.group1_total_quantity + f.group2_total_quantity + f.group3_total_quantity ==
         Funevent2RewardData::getAllTotalQuantity();
}

void Funevent2Popup::build(const std::optional<ResponseData>& res) {
  engine::setActive(uifx_pop, false);
  const std::shared_ptr<Funevent2> record = Funevent2Data::getFunevent2();
  if (!record) {
    Log::w("lucky-bag board: no board record");
    for (funevent2Info* info : infos()) info->setEnable(false);
    // Rewards in the response are still paid and the lock is released, though there is no board to
    // draw.
    finishClaim(res);
    return;
  }
  const Funevent2& f = *record;
  const int t1 = Funevent2RewardData::getGroupTotalQuantity(1);
  const int t2 = Funevent2RewardData::getGroupTotalQuantity(2);
  const int t3 = Funevent2RewardData::getGroupTotalQuantity(3);
  engine::setText(txtQuantity1,
                  text("ID_POPUP_FUN_EVENT2_MSG_MISSION_TITLE1",
                       { std::to_string(f.group1_total_quantity), std::to_string(t1) }));
  engine::setText(txtQuantity2,
                  text("ID_POPUP_FUN_EVENT2_MSG_MISSION_TITLE2",
                       { std::to_string(f.group2_total_quantity), std::to_string(t2) }));
  engine::setText(txtQuantity3,
                  text("ID_POPUP_FUN_EVENT2_MSG_MISSION_TITLE3",
                       { std::to_string(f.group3_total_quantity), std::to_string(t3) }));

  struct Mission {
    funevent2Info& info;
    int count;
    const char* goalText;
    bool open;
  };
  // The first three missions draw on the same group 1 stock, so taking its last reward closes all
  // three at once.
  const bool group1Left = f.group1_total_quantity < t1;
  // Each goal stands twice in its row, as shown text and as tested number, and the two must agree.
  // With use_search 5, search_state 0 and 9 of 10 group 1 rewards taken, search is open; at 10 of
  // 10 it is closed. The two pocket missions have no state flag.
  const Mission missions[] = {
    { searchInfo, f.use_search, "5", f.use_search >= 5 && f.search_state == 0 && group1Left },
    { enemyInfo, f.use_enemy, "500", f.use_enemy >= 500 && f.enemy_state == 0 && group1Left },
    { giftInfo, f.use_gift, "5", f.use_gift >= 5 && f.gift_state == 0 && group1Left },
    { kingLuckyBagInfo, f.small_pocket, "5", f.small_pocket >= 5 && f.group2_total_quantity < t2 },
    { creatKingLuckyBagInfo, f.big_pocket, "7", f.big_pocket >= 7 },
  };
  for (const Mission& m : missions) {
    engine::setText(m.info.txtCount, counter(m.count, m.goalText));
    m.info.setEnable(m.open);
  }

  // Drawing and change detection happen in this one call, so a second call with the same record
  // would find no change and lose the reveal.
  const std::optional<Funevent2Block::Reveal> reveal =
      funevent2Block.get() ? funevent2Block->build(f) : std::nullopt;
  // The routine sets bg_last itself, so the finished background waits for the end of the reveal.
  // If the routine does not start, control falls through and the claim is finished at once.
  if (reveal && startRoutine("reveal", effectPlay(reveal->block, reveal->group3, res))) {
    // Held through any reveal, so that no claim's reveal overlaps another.
    lock_btn = true;
    return;
  }
  engine::setActive(bg_last, allTaken(f));
  finishClaim(res);
}

// The response comes in by value because the routine outlives the call to build that started it; a
// reference could dangle during the wait.
engine::Routine Funevent2Popup::effectPlay(engine::Handle<Funevent2BlockItem> block, bool group3,
                                           std::optional<ResponseData> res) {
  if (engine::Object* fx = uifx_pop.get()) {
    if (Funevent2BlockItem* b = block.get()) fx->setPosition(b->object()->position());
    const float scale = group3 ? 3.0f : 1.0f;
    fx->setLocalScale({ scale, scale, scale });
    fx->setActive(true);
  }
  co_await engine::wait::seconds(kRevealSeconds);
  engine::setActive(uifx_pop, false);
  if (const auto f = Funevent2Data::getFunevent2()) engine::setActive(bg_last, allTaken(*f));
  finishClaim(res);
}

void Funevent2Popup::finishClaim(const std::optional<ResponseData>& res) {
  // No response means a plain drawing, not a claim: nothing is paid and only the lock is released.
  if (res) RewardManager::procRewardManager(res, RewardManager::kNormal);
  lock_btn = false;
}

void Funevent2Popup::onClickReward(int rewardId) {
  if (lock_btn) return;
  lock_btn = true;
  // The callbacks hold a handle, not a bare pointer, as the popup may be gone when the answer
  // comes. Failure redraws nothing.
  Funevent2Logic::doReward(
      rewardId,
      [self = engine::Handle<Funevent2Popup>(this)](const std::optional<ResponseData>& res) {
        if (Funevent2Popup* p = self.get()) p->completeReq(res);
      },
      [self = engine::Handle<Funevent2Popup>(this)] {
        if (Funevent2Popup* p = self.get()) p->lock_btn = false;
      });
}

void Funevent2Popup::completeReq(const std::optional<ResponseData>& res) {
  build(res);
}

void Funevent2Popup::onClose() {
  if (lock_btn) return;
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
