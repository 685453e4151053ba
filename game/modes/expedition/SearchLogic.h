#pragma once
// The expedition actions: the five-slot generation's start, cancel, finish
// at once, completion checks, new maps and collect, and the older single
// expedition's operations; and the one reader of a reward answer's grants
// both share. Each action keeps one callback slot, filled before sending,
// run once by its answer after the stores took the answer, then emptied.
//
// The parameter "mapId" carries the slot number 1 to 5, not a map id.
// Values go through the one parameter builder (so "1001,0,0,0" travels as
// "1001%2C0%2C0%2C0"); the quest codes are a parameter text of their own.
//
// The two checks and the finish at once are background requests: a failed
// one stops without a popup, a dropped one brings its overlay down (and a
// dropped check empties the renewal slot, as a failed one does). A check
// per slot stays one in flight: the screens ask at every drawing while a
// slot's countdown stands at 0, and the drawing after its answer (or drop)
// may ask again. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/Response.h"
#include "rewards/RewardItem.h"

class SearchLogic {
public:
  using Action = std::function<void()>;
  using RewardList = std::vector<std::shared_ptr<RewardItem>>;
  using RewardTextsCallback =
      std::function<void(const std::string& rewards, const std::string& boxes)>;
  using RewardListCallback = std::function<void(const RewardList&)>;

  // --- The five-slot generation's slots ---
  static Action renewalSearchCallback;
  static Action completeSearchCallback;
  static Action callbackRefresh;
  static Action startSearchCallback;
  static Action cancelSearchCallback;
  static RewardTextsCallback callbackGetRewardNew;
  // Slots whose check is on the wire.
  static std::set<std::int32_t> checksInFlight;

  static void setRenewalSearchCallback(Action a) { renewalSearchCallback = std::move(a); }
  static void setCompleteSearchCallback(Action a) { completeSearchCallback = std::move(a); }
  static void setCallbackRefresh(Action a) { callbackRefresh = std::move(a); }
  static void setCancelSearchCallback(Action a) { cancelSearchCallback = std::move(a); }

  // Sends nothing unless a record is held and the slot is searching (or
  // its check is already on the wire).
  static void checkCompleteSearchNew(std::int32_t slot);
  // The mode hub page's check of every slot.
  static void checkCompleteSearchNew();
  // Sends nothing unless a record is held and the slot is searching.
  static void completeSearchNew(std::int32_t slot);
  static void refreshSearchArea();
  static void doStartSearchNew(std::int32_t slot, const std::string& armyData, std::int32_t timeIdx,
                               Action callback);
  static void cancelSearchNew(std::int32_t slot);
  static void getSearchRewardNew(std::int32_t slot, RewardTextsCallback callback);

  static void loadCheckCompleteSearchNew(Response& res, std::optional<std::int32_t> slot);
  static void loadCompleteSearchNew(Response& res);
  static void loadSearchMap(Response& res);
  static void loadedStartSearchNew(Response& res);
  static void loadCancelSearchNew(Response& res);
  static void loadGetSearchRewardNew(Response& res);

  // Takes each granted part of the answer into its store and gives what was
  // granted: silver, cash, cards, gifts, points, puzzle pieces. None when
  // handed no answer.
  static std::optional<RewardList> procRewardSearch(const ResponseData* data);

  // --- The older generation's slots and operations ---
  static Action callbackSelectIn;
  static Action callbackCompleteIn;
  static RewardListCallback callbackGetRewardIn;

  // Sends nothing unless a record is held and it is searching.
  static void completeSearch();
  static void doReqSelectArmy(std::int32_t areaId, Action callback);
  // armyData under 2 characters: the notice, nothing sent.
  static void doReqStart(std::int32_t areaId, const std::string& armyData);
  static void cancelSearch();
  static void completeCashSearch(Action callback);
  static void getSearchReward(RewardListCallback callback);

  static void reset();
};
