#pragma once
// Applies what a server answer granted: every granted record goes to its
// store, what was granted is gathered as reward values, and then, outside
// battles and unless the caller's screen shows the result itself, the
// rewards are shown by the caller's effect type (popups, the player
// level-up panel, toasts). Never sends a request. Static, main thread only.
//
//   if (GameData::chkErrorMsg(res)) return;
//   RewardManager::procRewardManager(res.data, 1);

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/Response.h"

class Card;
class RewardItem;

class RewardManager {
public:
  using RewardList = std::vector<std::shared_ptr<RewardItem>>;

  // Effect types: 1 ordinary grants, 2 the caller's screen shows the result
  // (stores only), 3 tower floors, 10 all mail, 12 item shop, 13 stage
  // instant clear, 14 infinite-dungeon instant clear; others as 1.
  static constexpr int kNormal = 1;
  static constexpr int kStoreOnly = 2;
  static constexpr int kTowerFloor = 3;
  static constexpr int kAllMail = 10;
  static constexpr int kItemShop = 12;
  static constexpr int kInstantClear = 13;
  static constexpr int kInfiniteInstantClear = 14;

  // Nothing at all for an answer without data.
  static void procRewardManager(const std::optional<ResponseData>& data, int effectType);
  // The level-up panel's close: the lists held back while it showed.
  static void onAfterItemEffect();

  // The cards of the last answer's "card_list", in answer order.
  static std::vector<std::shared_ptr<Card>> cardGetList;
  // Held while the level-up panel shows; none otherwise.
  static std::optional<RewardList> rewardChkList;
  static std::optional<RewardList> rewardChkSubList;
  static std::function<void()> levelupEffectCallback;
  static int effectType;

  static void reset();

private:
  struct Grant;
  static void takeCards(const ResponseData& data, Grant& g);
  static void takePlayer(const ResponseData& data, Grant& g);
  static void takeOtherStores(const ResponseData& data, Grant& g);
  static void showCostumes(const ResponseData& data);
  static void takeMaterialsAndPieces(const ResponseData& data, Grant& g);
  static void openPopups(Grant& g);
  static void showRewardToasts(const ResponseData& data);
};
