#pragma once
// What the lobby's pick popups read from the shop's gacha store, filled by
// the shop when it installs. Empty: the store is not there, and the popups
// list nothing.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/PackageModel.h"
#include "protocol/poolCardModel.h"

struct LobbyShopHooks {
  using PoolRows = std::vector<std::shared_ptr<poolCardModel>>;
  // The candidate rows of a card choice ticket's grade; none when the table
  // files no list under it.
  std::function<std::optional<PoolRows>(int grade)> getCardChoiceTicketModelList;

  using PackageRows = std::vector<std::shared_ptr<PackageModel>>;
  // Files the rows of "packageModel_list" into one list per package id, in
  // table order.
  std::function<void(const PackageRows& rows)> setPackageModel;
  // A package's rewards; none when the table holds no row of it.
  std::function<std::optional<PackageRows>(int id)> getPackageModel;

  static LobbyShopHooks& get();
};
