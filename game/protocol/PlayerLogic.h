#pragma once
// The player-level server actions of this subsystem: the three background
// reloads that fetch the player, tower/expedition and event-stage records
// again when a countdown runs out or the app returns to the front, the test
// grant of AP, silver or cash, and the coupon request.

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/PlayerTutorialType.h"
#include "protocol/Response.h"

class PlayerLogic {
public:
  // Background, no overlay; each takes the next sequence number.
  static void reloadPlayerInfo();
  static void reloadPlayerTowerInfo();
  static void reloadPlayerEventStage();
  // Foreground with the loading overlay. type 1 AP, 2 silver, 3 cash;
  // refused with a notice while the opening tutorial runs.
  static void doPlusResource(std::int32_t type);
  // The code goes escaped, as one parameter value.
  static void doCoupon(const std::string& code);
  // Foreground "auth/GameExit" with the login parameters; an answer
  // without error closes the application (defined with the exit sequence,
  // shell/GameExit.cpp).
  static void reqGameExit();
  static void loadExit(Response& res);
  // "auth/doMake" with the name escaped. `callback` runs once the answer is
  // handled, after a refusal too (the name page empties its input).
  static void doMakeName(const std::string& name, std::function<void()> callback);
  // "player/doResearch" with the research id and the quest codes, foreground
  // with the overlay; and the two background buff list reloads (no overlay,
  // no parameters) the buffs' countdowns send when they end. Defined with
  // the research and buff stores (growth/).
  static void doResearch(std::int32_t researchId);
  static void reqBufList();
  static void reqBufCardList();
  // "player/doChangeMain" with "card_id=", foreground without the overlay;
  // the answer's player record is stored without the change notice, so no
  // screen redraws. Defined with the relation screens' stores (growth/).
  static void doChangeMain(std::int32_t cardId);
  // The guild banquets: opening one with a buff row (foreground, overlay;
  // `callback` runs once the opening is stored), the background list poll
  // (nothing sent without a guild) and joining one (foreground, overlay).
  // Defined with the guild store (social/guild/).
  static void reqBanqOpen(std::int32_t bufId, std::function<void()> callback);
  static void reqBanqList();
  static void reqJoinBanq(std::int32_t banqId);
  static void loadOpenBanq(Response& res);
  static void loadBanqList(Response& res);
  static void loadBanqJoin(Response& res);

  // "player/doCompletePlayerTutorial" with "tutorial_type=" and the
  // feature's name, foreground with the loading overlay; the answer's
  // tutorial list and player record are stored. Defined with the story
  // subsystem's tutorial flags (story/).
  static void doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE type);
  static void doCompletePlayerTutorialLoaded(Response& res);

  // Answer handlers.
  static void loadPlayerInfo(Response& res);
  static void loadPlayerTowerInfo(Response& res);
  static void loadPlayerEventStage(Response& res);
  static void loadPlusResourcce(Response& res);
  static void doCouponLoaded(Response& res);
  // An accepted name plays the opening story "OP" in the story scene.
  static void loadMakeLoaded(Response& res);
  static void loadResearch(Response& res);
  static void loadBufList(Response& res);
  static void loadBufCardList(Response& res);
  static void changeMainLoaded(Response& res);

  static std::function<void()> callback_name;
  // The pending action of the request that keeps one (a banquet opening).
  static std::function<void()> callback;

  // The resource kind of the grant in flight; 0 when none.
  static std::int32_t testType;

  // The tower subsystem's stores; their owner fills these. While they are
  // empty the records are not kept.
  struct Hooks {
    // TowerLogic::setPlayerTower(record, noCallback).
    std::function<void(BeanPtr record, bool noCallback)> setPlayerTower;
    // NewSearchData::set(record).
    std::function<void(BeanPtr record)> setPlayerSearchNew;
    // The story subsystem's hand-off: InterDialogue.playerName.
    std::function<void(const std::string& playerName)> setStoryPlayerName;
  };
  static Hooks hooks;

  // Back to the start of a run (tests).
  static void reset();
};
