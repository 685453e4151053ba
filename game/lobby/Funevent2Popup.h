#pragma once
// "funevent2": the lucky-bag board. Five missions (search, enemy, gift,
// small pockets, big pockets) count up elsewhere in the game; a full
// mission claims one reward, which the board reveals on its block before
// the rewards show. Drawn from the player's board record; a claim, and any
// reveal, locks the popup (its missions and its close) until the reveal
// ends, and a claim that fails, or whose answer reveals no block on the
// board, releases it at once (the latter paying its rewards straight away).
//
// Scene children: "funevent2Block" (the board, Funevent2Block), "bg_last"
// (the finished background), "uifx_pop" (the reveal effect),
// "txtQuantity1".."3", and "funevent2Infos" with the mission entries
// "info1".."info5", each with "button", "txtCount" and "cover". Actions
// "onClickReward" (the entry's reward id: 1 search, 2 enemy, 3 gift,
// 4 small pockets, 5 big pockets), "onClose".

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/Funevent2Block.h"
#include "protocol/Response.h"
#include "shell/Popup.h"

class Funevent2Popup : public engine::Component {
public:
  static constexpr int kMissions = 5;
  static constexpr double kRevealSeconds = 0.5;

  // One mission entry: enabled, its button takes taps and its cover hides.
  struct funevent2Info {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> txtCount;
    engine::ObjectHandle cover;

    void setEnable(bool on);
  };

  static void registerType();

  void awake() override;
  void onEnable() override;

  void build(const std::optional<ResponseData>& res);
  void onClickReward(int rewardId);
  void completeReq(const std::optional<ResponseData>& res);
  void onClose();

  // Whether the board's every reward is taken.
  static bool allTaken(const Funevent2& f);

  engine::Handle<Funevent2Block> funevent2Block;
  engine::ObjectHandle bg_last;
  engine::ObjectHandle uifx_pop;
  engine::Handle<engine::Text> txtQuantity1, txtQuantity2, txtQuantity3;
  engine::ObjectHandle funevent2Infos;
  funevent2Info searchInfo, enemyInfo, giftInfo, kingLuckyBagInfo, creatKingLuckyBagInfo;

  bool lock_btn { false };
  engine::Handle<Popup> basePopup;

private:
  std::array<funevent2Info*, kMissions> infos();
  engine::Routine effectPlay(engine::Handle<Funevent2BlockItem> block, bool group3,
                             std::optional<ResponseData> res);
  // The claim's rewards shown, the popup released.
  void finishClaim(const std::optional<ResponseData>& res);
};
