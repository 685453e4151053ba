#pragma once
// The price table of the store-sold offers, by tier.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "purchase/IapMoney.h"

class IapData {
public:
  static std::map<std::int32_t, std::shared_ptr<IapMoney>> iapMoneyDict;

  // Replaces the table; a repeated tier keeps the later row (logged).
  static void setIapMoney(const std::vector<std::shared_ptr<IapMoney>>& list);
  static std::shared_ptr<IapMoney> getIapMoney(std::int32_t tier);

  static void reset() { iapMoneyDict.clear(); }
};
