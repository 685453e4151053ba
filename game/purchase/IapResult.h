#pragma once
// The server's verdict on one store purchase: the product codes to finish at
// the store (several joined by ","), and the purchase text a OneStore build
// consumes.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class IapResult : public Bean {
public:
  std::string order_id;
  std::string code;
  std::string data;
  std::int32_t is_test { 0 };

  static void init();
};
