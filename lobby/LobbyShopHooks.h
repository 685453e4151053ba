#pragma once
// What the lobby's pick popups read from the shop's gacha store, filled by
// the shop when it installs. Empty: the store is not there, and the popups
// list nothing.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/poolCardModel.h"

struct LobbyShopHooks {
  using PoolRows = std::vector<std::shared_ptr<poolCardModel>>;
  // The candidate rows of a card choice ticket's grade; none when the table
  // files no list under it.
  std::function<std::optional<PoolRows>(int grade)> getCardChoiceTicketModelList;

  static LobbyShopHooks& get();
};
