/*
 * Runs the duel popup: ticket exchange, a pick among three choices against an opponent, and the
 * claims that follow. The stored record's state decides what build shows: 0 the start phase, 1 the
 * hint, 2 to 4 the result. A click that sends a request takes the button lock and calls
 * FuneventLogic; success unlocks and rebuilds from the newly stored record, failure only unlocks.
 * The opponent's choice, event_result, is drawn here beforehand and must stay the same from the
 * hint to the result, so only enabling, clear and the closing or retrying of a duel redraw it.
 */
#include "lobby/FuneventPopup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "growth/RelationData.h"
#include "lobby/EventMain.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventLogic.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A key without a text comes back as the key itself, so a label is not left blank by a missing
// translation.
std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(std::string(key));
}

// The result indexes sprRSF, which holds three pictures, so choices run from 0 to 2.
int drawChoice() {
  return engine::Random::current().range(0, 3);
}

// Button and cover always change together: the cover shows exactly while the button cannot be
// pressed.
void setOn(const engine::Handle<engine::Button>& button, const engine::ObjectHandle& cover,
           bool on) {
  questui::setInteractable(button, on);
  engine::setActive(cover, !on);
}

// Entry i of a comma-separated reward value into the widget; a missing
// entry hides the widget, so that it shows and opens nothing.
void showRewardEntry(const engine::Handle<QuestRewardItem>& widget, const char* valueKey,
                     std::size_t i) {
  QuestRewardItem* w = widget.get();
  if (!w) return;
  const auto entries = questui::splitRewards(Value::getValueString(valueKey));
  if (i >= entries.size() || entries[i].empty()) {
    Log::w(std::string("fun event: ") + valueKey + " has no entry " + std::to_string(i));
    w->object()->setActive(false);
    return;
  }
  // The widget may have been hidden by an earlier build that found no entry, so it is switched on
  // again before it is filled.
  w->object()->setActive(true);
  w->build(RewardItem(entries[i]));
}

void showChoice(const engine::Handle<engine::Image>& target,
                const std::vector<engine::Handle<engine::Image>>& pictures, int choice) {
  engine::Image* t = target.get();
  // A choice outside the pictures leaves the target as it is, shown or hidden; buildHint therefore
  // hides its images before calling this.
  if (!t || choice < 0 || choice >= static_cast<int>(pictures.size())) return;
  if (const engine::Image* p = pictures[static_cast<std::size_t>(choice)].get())
    t->setSprite(p->sprite());
  t->object()->setActive(true);
}

}  // namespace

void FuneventPopup::registerType() {
  auto type = engine::ComponentRegistry::add<FuneventPopup>("FuneventPopup");
  // The last argument is the child's path below the popup's object, so moving or renaming a scene
  // child means changing it here as well.
  type.child("go_phase1", &FuneventPopup::go_phase1, "go_phase1")
      .child("go_phase2", &FuneventPopup::go_phase2, "go_phase2")
      .child("go_phase3", &FuneventPopup::go_phase3, "go_phase3")
      .child("btn_exchange1", &FuneventPopup::btn_exchange1, "go_phase1/btn_exchange1")
      .child("btn_exchange2", &FuneventPopup::btn_exchange2, "go_phase1/btn_exchange2")
      .child("btn_exchange3", &FuneventPopup::btn_exchange3, "go_phase1/btn_exchange3")
      .child("cover_exchange1", &FuneventPopup::cover_exchange1, "go_phase1/cover_exchange1")
      .child("cover_exchange2", &FuneventPopup::cover_exchange2, "go_phase1/cover_exchange2")
      .child("cover_exchange3", &FuneventPopup::cover_exchange3, "go_phase1/cover_exchange3")
      .child("txt_count_ap", &FuneventPopup::txt_count_ap, "go_phase1/txt_count_ap")
      .child("txt_count_dia", &FuneventPopup::txt_count_dia, "go_phase1/txt_count_dia")
      .child("txt_count_silver", &FuneventPopup::txt_count_silver, "go_phase1/txt_count_silver")
      .child("btn_start", &FuneventPopup::btn_start, "go_phase1/btn_start")
      .child("cover_start", &FuneventPopup::cover_start, "go_phase1/cover_start")
      .child("txt_start_count", &FuneventPopup::txt_start_count, "go_phase1/txt_start_count")
      .child("txt_speech1", &FuneventPopup::txt_speech1, "go_phase1/txt_speech1")
      .child("qri_daily_reward", &FuneventPopup::qri_daily_reward, "go_phase1/qri_daily_reward")
      .child("txt_speech2", &FuneventPopup::txt_speech2, "go_phase2/txt_speech2")
      .child("img_mine", &FuneventPopup::img_mine, "go_phase3/img_mine")
      .child("img_oppo", &FuneventPopup::img_oppo, "go_phase3/img_oppo")
      .child("btn_win", &FuneventPopup::btn_win, "go_phase3/btn_win")
      .child("btn_lose", &FuneventPopup::btn_lose, "go_phase3/btn_lose")
      .child("btn_draw", &FuneventPopup::btn_draw, "go_phase3/btn_draw")
      .child("btn_lose_end", &FuneventPopup::btn_lose_end, "go_phase3/btn_lose_end")
      .child("txt_player_name", &FuneventPopup::txt_player_name, "go_phase3/txt_player_name")
      .child("txt_oppo_name", &FuneventPopup::txt_oppo_name, "go_phase3/txt_oppo_name")
      .child("txt_remain_retry", &FuneventPopup::txt_remain_retry, "go_phase3/txt_remain_retry")
      .child("txt_speech3", &FuneventPopup::txt_speech3, "go_phase3/txt_speech3")
      .child("txt_remain_ticket", &FuneventPopup::txt_remain_ticket, "txt_remain_ticket")
      .child("btn_last_reward", &FuneventPopup::btn_last_reward, "btn_last_reward")
      .child("cover_last_reward", &FuneventPopup::cover_last_reward, "cover_last_reward")
      .child("txt_cnt_win", &FuneventPopup::txt_cnt_win, "txt_cnt_win")
      .child("qri_last_reward", &FuneventPopup::qri_last_reward, "qri_last_reward")
      .child("txt_event_remain", &FuneventPopup::txt_event_remain, "txt_event_remain");
  engine::UiActions::add<FuneventPopup>("onClickExchange", &FuneventPopup::onClickExchange);
  engine::UiActions::add<FuneventPopup>("onClickStart", &FuneventPopup::onClickStart);
  engine::UiActions::add<FuneventPopup>("onClickResult", &FuneventPopup::onClickResult);
  engine::UiActions::add<FuneventPopup>("onClickWin", &FuneventPopup::onClickWin);
  engine::UiActions::add<FuneventPopup>("onClickDraw", &FuneventPopup::onClickDraw);
  engine::UiActions::add<FuneventPopup>("onClickLose", &FuneventPopup::onClickLose);
  engine::UiActions::add<FuneventPopup>("onClickLoseEnd", &FuneventPopup::onClickLoseEnd);
  engine::UiActions::add<FuneventPopup>("onClickLastReward", &FuneventPopup::onClickLastReward);
  engine::UiActions::add<FuneventPopup>("onClickLastRewardInfo",
                                        &FuneventPopup::onClickLastRewardInfo);
  engine::UiActions::add<FuneventPopup>("onClose", &FuneventPopup::onClose);
}

void FuneventPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  engine::Object& self = *object();
  if (sprRSF.empty()) sprRSF = questui::numberedWith<engine::Image>(self, "sprRSF", 3);
  if (arr_sg.empty()) arr_sg = questui::numberedWith<engine::SkeletonGraphic>(self, "sg", 3);
  // The result and hint images are searched for inside their phase objects. go_phase2 and
  // go_phase3 must already be bound at this point, or these lists stay empty.
  if (engine::Object* phase3 = go_phase3.get(); phase3 && go_img_result.empty())
    go_img_result = questui::numbered(*phase3, "go_img_result", 3);
  if (engine::Object* phase2 = go_phase2.get(); phase2 && img_hint.empty())
    img_hint = questui::numberedWith<engine::Image>(*phase2, "img_hint", 2);
}

void FuneventPopup::onEnable() {
  EventMain::funeventRemainTimer.setTickCallback(
      TickGenerator::callback::bind(this, &FuneventPopup::setEventTime));
  // Phase 1 is the starting view because build returns early without a record or an opponent row
  // and then leaves the phase alone. setResult has to precede build, whose hint reads
  // event_result.
  showPhase(1);
  setResult();
  unlockBtn();
  build();
  TextureLoader::loadComplete();
}

void FuneventPopup::onDisable() {
  // The timer is a static of EventMain and outlives this popup's time on screen, so the tick is
  // taken off here and put back by onEnable.
  EventMain::funeventRemainTimer.setTickCallback({});
}

// Result codes are seen from the player's side: 0 won, 1 lost, 2 drawn. The player loses when the
// opponent holds nextChoice of the player's pick. These codes are sent to the server and also
// index the result images and animations, so their order must not change.
int FuneventPopup::decide(int mine, int theirs) {
  if (mine == theirs) return 2;
  return theirs == nextChoice(mine) ? 1 : 0;
}

// One reward opens per 5 wins, by whole division: 12 wins give 12 / 5 = 2, so indexes 0 and 1 are
// open and index 2 waits for win 15. The -1 of getLastRewardIdx is refused by the first test.
bool FuneventPopup::lastRewardOpen(int idx, int win) {
  return idx >= 0 && idx < win / 5;
}

// Returns days, hours and minutes in that order, with the seconds cut off: 90061 gives 1, 1 and 1.
std::vector<int> FuneventPopup::remainParts(int seconds) {
  const int days = seconds / 86400;
  const int hours = (seconds % 86400) / 3600;
  int minutes = (seconds % 3600) / 60;
  // The last minute would read as zero in all three parts, so 30 seconds is shown as 1 minute.
  if (days == 0 && hours == 0 && minutes == 0) minutes = 1;
  return { days, hours, minutes };
}

void FuneventPopup::showPhase(int phase) {
  engine::setActive(go_phase1, phase == 1);
  engine::setActive(go_phase2, phase == 2);
  engine::setActive(go_phase3, phase == 3);
}

void FuneventPopup::setRequestButtons(bool on) {
  setOn(btn_exchange1, cover_exchange1, on);
  setOn(btn_exchange2, cover_exchange2, on);
  setOn(btn_exchange3, cover_exchange3, on);
  setOn(btn_start, cover_start, on);
  setOn(btn_last_reward, cover_last_reward, on);
}

// Redraws the whole popup from the stored record and can be repeated after any answer. The helpers
// called below read the record and cur_fcm without checking them, so they may only run once the
// test here has passed.
void FuneventPopup::build() {
  const std::shared_ptr<Funevent> f = FuneventData::getFunevent();
  cur_fcm = f ? RelationData::getFuneventCharModelByCardId(f->last_char) : nullptr;
  if (!f || !cur_fcm) {
    Log::w(f ? "fun event: no opponent row for card " + std::to_string(f->last_char)
             : std::string("fun event: no duel record"));
    // Without a record or an opponent row, the exchange, start and cumulative reward buttons are
    // all closed, and the texts keep what they last showed.
    setRequestButtons(false);
    return;
  }
  buildOpponent(cur_fcm->card_id);
  buildExchanges();
  engine::setText(
      txt_remain_ticket,
      text("ID_POPUP_FUN_EVENT_MSG_RIGHT_TOP_TITLE",
           { std::to_string(f->get_ap_ticket + f->get_dia_ticket + f->get_silver_ticket), "3" }));
  buildLastReward();
  switch (f->state) {
    case 0: {
      showPhase(1);
      engine::setText(txt_speech1, cur_fcm->start);
      // Starting costs one ticket; with none left the button closes and the count turns red.
      setOn(btn_start, cover_start, f->ticket >= 1);
      std::string count = std::to_string(f->ticket);
      if (f->ticket < 1) count = "<color=#9b2013>" + count + "</color>";
      engine::setText(txt_start_count, text("ID_POPUP_FUN_EVENT_MSG_JOIN_TICKET", { count, "1" }));
      // The daily reward entry follows today's wins and stops at the third: 0 wins show entry 0, 1
      // win entry 1, 2 or more entry 2.
      showRewardEntry(qri_daily_reward, "ValueFuneventDailyReward",
                      f->daily_win < 1    ? 0
                      : f->daily_win == 1 ? 1
                                          : 2);
      break;
    }
    case 1:
      showPhase(2);
      buildHint();
      break;
    case 2:
    case 3:
    case 4:
      showPhase(3);
      buildResult();
      break;
    default:
      break;
  }
  // The closing buttons belong to phase 3 only. All four are hidden first, so one left over from
  // an earlier duel cannot stay beside the one that fits now.
  if (f->state < 2) return;
  for (const auto* b : { &btn_win, &btn_lose, &btn_draw, &btn_lose_end })
    engine::setActive(*b, false);
  if (f->state == 2) {
    engine::setActive(btn_win, true);
  } else if (f->state == 3) {
    // A lost duel offers the retry button while retries remain, with their number, and the end
    // button once they are used up.
    engine::setActive(btn_draw, true);
  } else if (f->remain_retry > 0) {
    engine::setActive(btn_lose, true);
    engine::setText(txt_remain_retry,
                    text("ID_POPUP_FUN_EVENT_MSG_LOSE_COUNT", { std::to_string(f->remain_retry) }));
  } else {
    engine::setActive(btn_lose_end, true);
  }
}

// Prepares every opponent view, also those of hidden phases, and requests the card's model for
// each. It puts all views back to the idle animation, so the result animation has to be set after
// it.
void FuneventPopup::buildOpponent(int cardId) {
  const std::shared_ptr<CardModel> card = CardData::getModel(cardId);
  for (const auto& sg : arr_sg) {
    engine::SkeletonGraphic* view = sg.get();
    if (!view) continue;
    view->setStartingAnimation("rel_idle");
    view->setStartingLoop(true);
    // A view that already has a skeleton is initialized again to take up the animation just set;
    // one without is emptied, material included, so it draws nothing old.
    if (view->hasSkeletonData()) {
      view->initialize();
    } else {
      view->clearSkeletonData();
      view->setMaterial(nullptr);
    }
    if (!card) continue;
    TextureLoader::reqCount += 1;
    TextureLoader::requestDSpineObject("RelationSD", card->image, ImageLoader::procArmySpineUI,
                                       LoadTarget(view));
  }
}

// Each currency gives at most one ticket, once enough of it has been spent. With use_ap at 45 the
// label reads 45/60 and the button is closed; at 75 it opens, and it closes again when
// get_ap_ticket becomes 1.
void FuneventPopup::buildExchanges() {
  const Funevent& f = *FuneventData::getFunevent();
  struct Exchange {
    int counter, threshold, taken;
    const engine::Handle<engine::Button>& button;
    const engine::ObjectHandle& cover;
    const engine::Handle<engine::Text>& label;
  };
  const Exchange rows[] = {
    { f.use_ap, 60, f.get_ap_ticket, btn_exchange1, cover_exchange1, txt_count_ap },
    { f.use_dia, 100, f.get_dia_ticket, btn_exchange2, cover_exchange2, txt_count_dia },
    { f.use_silver, 10000, f.get_silver_ticket, btn_exchange3, cover_exchange3, txt_count_silver },
  };
  for (const Exchange& e : rows) {
    setOn(e.button, e.cover, e.taken < 1 && e.counter >= e.threshold);
    engine::setText(e.label, "<color=#862919>" + std::to_string(e.counter) + "</color>/" +
                                 std::to_string(e.threshold));
  }
}

void FuneventPopup::buildLastReward() {
  const Funevent& f = *FuneventData::getFunevent();
  const int a = FuneventData::getLastRewardIdx();
  // a is the next reward to claim and b the one to display. When all are taken a is -1, and b
  // falls back to the last reward so that the widget and the win goal still have something to
  // show.
  const int b = a < 0 ? kLastRewards - 1 : a;
  showRewardEntry(qri_last_reward, "ValueFuneventLastReward", static_cast<std::size_t>(b));
  // This takes a, not b, so the button stays closed after the last claim. With a = 2 and 12 wins
  // it is closed and the text gets 12 and 15; at 15 wins it opens.
  setOn(btn_last_reward, cover_last_reward, lastRewardOpen(a, f.win));
  engine::setText(txt_cnt_win, text("ID_POPUP_FUN_EVENT_MSG_WIN_COUNT",
                                    { std::to_string(f.win), std::to_string(5 * b + 5) }));
}

// The opponent row's type decides how much the hint gives away: type 1 shows the real choice, type
// 2 the real one beside a decoy, and the others only a neighbour of it.
void FuneventPopup::buildHint() {
  const int e = event_result;
  for (const auto& h : img_hint) engine::setActive(h, false);
  auto hint = [this](std::size_t i, int choice) {
    if (i < img_hint.size()) showChoice(img_hint[i], sprRSF, choice);
  };
  switch (cur_fcm->type) {
    case 1:
      engine::setText(txt_speech2, text("ID_POPUP_FUN_EVENT_MSG_HINT_TYPE1"));
      hint(0, e);
      break;
    case 2: {
      engine::setText(txt_speech2, text("ID_POPUP_FUN_EVENT_MSG_HINT_TYPE2"));
      // r is the slot of the real choice and also selects the decoy: r = 0 puts e in slot 0 and
      // prevChoice(e) in slot 1, r = 1 puts nextChoice(e) in slot 0 and e in slot 1.
      const int r = engine::Random::current().range(0, 2);
      hint(static_cast<std::size_t>(r), e);
      hint(static_cast<std::size_t>(1 - r), r == 1 ? nextChoice(e) : prevChoice(e));
      break;
    }
    case 3:
      engine::setText(txt_speech2, text("ID_POPUP_FUN_EVENT_MSG_HINT_TYPE3"));
      hint(0, prevChoice(e));
      break;
    default:
      engine::setText(txt_speech2, text("ID_POPUP_FUN_EVENT_MSG_HINT_TYPE4"));
      hint(0, nextChoice(e));
      break;
  }
}

// Relies on my_result and idx_win, which onClickResult sets before it sends the pick. The record
// carries only the state, not the two choices.
void FuneventPopup::buildResult() {
  // The line is spoken by the opponent, so the player's win (0) takes the lose text and the
  // player's loss (1) the win text.
  engine::setText(txt_speech3, idx_win == 0   ? cur_fcm->lose
                               : idx_win == 1 ? cur_fcm->win
                                              : cur_fcm->draw);
  playResultAnimation();
  showChoice(img_mine, sprRSF, my_result);
  showChoice(img_oppo, sprRSF, event_result);
  for (std::size_t i = 0; i < go_img_result.size(); ++i)
    engine::setActive(go_img_result[i], static_cast<int>(i) == idx_win);
  if (auto player = PlayerData::get())
    PlayerText::show(txt_player_name.get(), player->name, PlayerText::kNameChars);
  const auto card = CardData::getModel(FuneventData::getFunevent()->last_char);
  engine::setText(txt_oppo_name, card ? card->GetName1() : std::string());
}

// Only the third view plays the outcome: a beaten opponent gets rel_bad, a winning one rel_max, a
// draw rel_idle. If its skeleton is not there yet, the animation is just set as the starting one
// and not initialized.
void FuneventPopup::playResultAnimation() {
  if (arr_sg.size() < 3) return;
  engine::SkeletonGraphic* view = arr_sg[2].get();
  const char* names[] = { "rel_bad", "rel_max", "rel_idle" };
  if (!view || idx_win < 0 || idx_win > 2) return;
  view->setStartingAnimation(names[idx_win]);
  view->setStartingLoop(true);
  if (view->hasSkeletonData()) view->initialize();
}

// Gate for every click that sends a request. On true the lock is held, and both the success and
// the failure callback must release it, or the popup would refuse all further requests; on false
// the caller must do nothing.
bool FuneventPopup::startRequest() {
  if (lock_btn) return false;
  lockBtn();
  SoundManager::playSound(SoundManager::kEffect, "click");
  return true;
}

namespace {

// Wraps a method for use as a request callback. It holds a handle rather than the bare pointer, so
// an answer that comes after the popup is gone calls nothing.
template <class F>
FuneventLogic::Callback bound(FuneventPopup* popup, F method) {
  return [self = engine::Handle<FuneventPopup>(popup), method] {
    if (FuneventPopup* p = self.get()) (p->*method)();
  };
}

}  // namespace

void FuneventPopup::onClickExchange(int type) {
  if (!startRequest()) return;
  FuneventLogic::doExchangeTicket(type, bound(this, &FuneventPopup::completeExchange),
                                  bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickStart() {
  if (!startRequest()) return;
  FuneventLogic::doEventStart(bound(this, &FuneventPopup::completeReq),
                              bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickResult(int idx) {
  if (!startRequest()) return;
  // Pick and outcome are fixed before the request goes out, because completeReq rebuilds the
  // result phase from them. If the request fails, the next pick overwrites both.
  my_result = idx;
  idx_win = decide(idx, event_result);
  FuneventLogic::doSelectResult(idx_win, bound(this, &FuneventPopup::completeReq),
                                bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickWin() {
  if (!startRequest()) return;
  FuneventLogic::doEventWin(bound(this, &FuneventPopup::completeAndSetResult),
                            bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickDraw() {
  if (!startRequest()) return;
  FuneventLogic::doEventDraw(bound(this, &FuneventPopup::completeAndSetResult),
                             bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickLose() {
  if (!startRequest()) return;
  FuneventLogic::doEventRetry(bound(this, &FuneventPopup::completeAndSetResult),
                              bound(this, &FuneventPopup::unlockBtn));
}

void FuneventPopup::onClickLoseEnd() {
  if (!startRequest()) return;
  FuneventLogic::doEventLoseEnd(bound(this, &FuneventPopup::completeAndSetResult),
                                bound(this, &FuneventPopup::unlockBtn));
}

// Completes through completeReq, which keeps event_result: a reward claimed in the middle of a
// duel must not change the opponent's choice.
void FuneventPopup::onClickLastReward() {
  if (!startRequest()) return;
  FuneventLogic::doGetLastReward(bound(this, &FuneventPopup::completeReq),
                                 bound(this, &FuneventPopup::unlockBtn));
}

// Opens another popup without a request, so it neither checks nor takes the button lock.
void FuneventPopup::onClickLastRewardInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("funlastrewardinfo", std::nullopt);
}

void FuneventPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  close();
}

void FuneventPopup::close() {
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

// Used after the start, the pick and the cumulative reward. It leaves event_result alone, since
// the hint, the decision and the result picture must all speak of the same choice.
void FuneventPopup::completeReq() {
  unlockBtn();
  build();
}

// Used once a duel is won, drawn, retried or ended. The new choice is drawn before build, so if
// the answer leads straight back to the hint phase, the hint already speaks of the new round.
void FuneventPopup::completeAndSetResult() {
  setResult();
  unlockBtn();
  build();
}

void FuneventPopup::completeExchange() {
  GameView::loadBasePopupSimple(text("ID_POPUP_FUN_EVENT_MSG_EXCHANGE_TICKET_TITLE"),
                                text("ID_POPUP_FUN_EVENT_MSG_EXCHANGE_TICKET"), nullptr);
  unlockBtn();
  build();
}

// Returns to the start phase with a new opponent choice and a free lock. It does not rebuild, so
// texts and buttons keep their last values until build runs.
void FuneventPopup::clear() {
  showPhase(1);
  setResult();
  unlockBtn();
}

void FuneventPopup::setResult() {
  event_result = drawChoice();
}

// Called on each tick of the event timer while the popup is enabled. At zero the remaining time is
// left as it was, and the end notice closes this popup through a handle, since the popup may be
// gone before the notice is answered.
void FuneventPopup::setEventTime() {
  const int n = EventMain::funeventRemainTimer.count;
  if (n < 1) {
    GameView::loadBasePopupSimple(text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                                  text("ID_POPUP_FUN_EVENT_MSG_EVENT_END"),
                                  [self = engine::Handle<FuneventPopup>(this)] {
                                    if (FuneventPopup* p = self.get()) p->close();
                                  });
    return;
  }
  const std::vector<int> parts = remainParts(n);
  engine::setText(txt_event_remain,
                  text("ID_POPUP_FUN_EVENT_MSG_EVENT_REMAIN_TIME",
                       { Number::TwoDigitInt(parts[0]), Number::TwoDigitInt(parts[1]),
                         Number::TwoDigitInt(parts[2]) }));
}
