#pragma once
// One price tier of the store-sold offers: its price in won, yen and dollars.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class IapMoney : public Bean {
public:
  std::int32_t tier { 0 };
  float KRW { 0 };
  float JPY { 0 };
  float USD { 0 };

  static void init();

  // The price in the client's currency ("JP" yen, "EN" dollars, else won).
  float getMoney() const;
  // That price behind its sign, grouped: "¥ 1,200", "₩ 1,100", "$ 4.5".
  std::string getMoneyToString() const;
};
