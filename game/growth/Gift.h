#pragma once
// The gift records: a gift the player owns (with its count), a gift's
// master row and a gift group's master row. Reward widgets show a "Gift"
// by the master row's name, description and picture (folder "Gift") and
// the owned count of the player's record.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Gift : public Bean {
public:
  std::int32_t gift_id { 0 };
  std::int32_t count { 0 };
  // Owned before the change the answer reports.
  std::int32_t org_count { 0 };

  static void init();
};

class GiftModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t grade { 0 };
  std::string name;
  std::string desc;
  std::string image;
  std::int32_t group_id { 0 };
  std::int32_t exp { 0 };

  static void init();

  // The text of the key, or the field itself when the table has none.
  std::string GetName() const;
  std::string GetDesc() const;
};

class GiftGroupModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string image;

  static void init();

  std::string GetName() const;
};
