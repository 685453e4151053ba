#pragma once
// A generic answer of two texts (the account-link requests answer with it).

#include <string>

#include "protocol/Bean.h"

class SingleStringModel : public Bean {
public:
  std::string value1;
  std::string value2;

  static void init();
};
