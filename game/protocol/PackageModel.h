#pragma once
// A row of the master table "packageModel_list": one reward of the package
// `id`, in the reward's short text form. Every row of a package carries the
// same id; a mail's package item lets the player pick from them.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class PackageModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string reward;

  static void init();
};
