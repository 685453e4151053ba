/*
 * Holds the price rows by tier, rebuilt whole from each list it is given.
 */
#include "purchase/IapData.h"

#include "shell/Log.h"

std::map<std::int32_t, std::shared_ptr<IapMoney>> IapData::iapMoneyDict;

void IapData::setIapMoney(const std::vector<std::shared_ptr<IapMoney>>& list) {
  iapMoneyDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    if (iapMoneyDict.count(row->tier)) Log::w("[IapData] price tier repeated:", row->tier);
    iapMoneyDict[row->tier] = row;
  }
}

std::shared_ptr<IapMoney> IapData::getIapMoney(std::int32_t tier) {
  auto it = iapMoneyDict.find(tier);
  // A tier without a row gives null, so the caller has to check the result.
  return it == iapMoneyDict.end() ? nullptr : it->second;
}
