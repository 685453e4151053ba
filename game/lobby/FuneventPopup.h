#pragma once
// "funevent": the duel fun event. Phase 1 exchanges earned tickets and
// starts a duel, phase 2 shows the opponent's hint and takes the pick,
// phase 3 shows both picks and the result with its closing button; the
// cumulative reward and the event's time left show throughout. Everything
// is drawn from the player's duel record; a request in flight locks the
// request buttons until its answer (an error answer unlocks too). Without
// a record or an opponent row the popup stays empty with its request
// buttons off.
//
// Scene children: "go_phase1" with "btn_exchange1".."3", "cover_exchange1"
// .."3", "txt_count_ap", "txt_count_dia", "txt_count_silver", "btn_start",
// "cover_start", "txt_start_count", "txt_speech1", "qri_daily_reward";
// "go_phase2" with "txt_speech2", "img_hint1", "img_hint2"; "go_phase3"
// with "img_mine", "img_oppo", "go_img_result1".."3" (by result code),
// "btn_win", "btn_lose", "btn_draw", "btn_lose_end", "txt_player_name",
// "txt_oppo_name", "txt_remain_retry", "txt_speech3"; and
// "txt_remain_ticket", "btn_last_reward", "cover_last_reward",
// "txt_cnt_win", "qri_last_reward", "txt_event_remain", the choice
// pictures "sprRSF1".."3" (by choice) and the opponent's views "sg1".."3".
// Actions "onClickExchange" (1 stamina, 2 dia, 3 silver), "onClickStart",
// "onClickResult" (the choice 0..2), "onClickWin", "onClickDraw",
// "onClickLose", "onClickLoseEnd", "onClickLastReward",
// "onClickLastRewardInfo", "onClose".

#include <memory>
#include <vector>

#include "campaign/QuestRewardItem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "growth/FuneventCharModel.h"
#include "shell/Popup.h"

class FuneventPopup : public engine::Component {
public:
  static constexpr int kLastRewards = 6;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void build();
  void onClickExchange(int type);
  void onClickStart();
  void onClickResult(int idx);
  void onClickWin();
  void onClickDraw();
  void onClickLose();
  void onClickLoseEnd();
  void onClickLastReward();
  void onClickLastRewardInfo();
  void onClose();
  void close();
  void completeReq();
  void completeAndSetResult();
  void completeExchange();
  void clear();
  void setResult();
  void lockBtn() { lock_btn = true; }
  void unlockBtn() { lock_btn = false; }
  void setEventTime();
  void showPhase(int phase);

  // --- The duel's rules ---
  static int nextChoice(int x) { return (x + 1) % 3; }
  static int prevChoice(int x) { return (x + 2) % 3; }
  // 1 when `mine` beats `theirs`, 2 for equal choices, else 0.
  static int decide(int mine, int theirs);
  // Whether the cumulative reward `idx` may be taken with `win` wins.
  static bool lastRewardOpen(int idx, int win);
  // The event's time left as the countdown shows it: days, hours and
  // minutes, the minutes 1 when all three are 0.
  static std::vector<int> remainParts(int seconds);

  engine::ObjectHandle go_phase1, go_phase2, go_phase3;
  engine::Handle<engine::Button> btn_exchange1, btn_exchange2, btn_exchange3;
  engine::ObjectHandle cover_exchange1, cover_exchange2, cover_exchange3;
  engine::Handle<engine::Text> txt_count_ap, txt_count_dia, txt_count_silver;
  engine::Handle<engine::Text> txt_remain_ticket;
  engine::Handle<engine::Button> btn_start;
  engine::ObjectHandle cover_start;
  engine::Handle<engine::Text> txt_start_count;
  std::vector<engine::Handle<engine::Image>> sprRSF;
  engine::Handle<engine::Image> img_mine, img_oppo;
  std::vector<engine::ObjectHandle> go_img_result;
  engine::ObjectHandle btn_win, btn_lose, btn_draw, btn_lose_end;
  engine::Handle<engine::Text> txt_player_name, txt_oppo_name, txt_remain_retry;
  engine::Handle<engine::Button> btn_last_reward;
  engine::ObjectHandle cover_last_reward;
  engine::Handle<engine::Text> txt_cnt_win;
  engine::Handle<QuestRewardItem> qri_last_reward, qri_daily_reward;
  std::vector<engine::Handle<engine::SkeletonGraphic>> arr_sg;
  engine::Handle<engine::Text> txt_speech1, txt_speech2, txt_speech3;
  std::vector<engine::Handle<engine::Image>> img_hint;
  engine::Handle<engine::Text> txt_event_remain;

  bool lock_btn { false };
  int event_result { 0 };
  int my_result { 0 };
  int idx_win { 0 };
  std::shared_ptr<FuneventCharModel> cur_fcm;
  engine::Handle<Popup> basePopup;

private:
  // Ignored while locked; else locks, plays "click" and sends.
  bool startRequest();
  void buildOpponent(int cardId);
  void buildExchanges();
  void buildLastReward();
  void buildHint();
  void buildResult();
  void setRequestButtons(bool on);
  void playResultAnimation();
};
