#pragma once
// One mail of the post box: reward mail (type 1) carries one reward to
// claim and often an expiry; normal mail (type 2) is a message.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Mail : public Bean {
public:
  static constexpr std::int32_t kReward = 1;
  static constexpr std::int32_t kNormal = 2;

  std::int32_t id { 0 };
  std::int32_t type { 0 };
  std::string title;
  std::string sender;
  std::string summary;
  std::string detail;
  // The reward in its short text form; empty when the mail carries none.
  std::string reward;
  // Below 1: unread (reward mail: not yet claimed).
  std::int32_t read_chk { 0 };
  std::int32_t is_reward { 0 };
  std::int32_t reward_chk { 0 };
  std::int64_t mail_at { 0 };
  std::int32_t is_op { 0 };
  // 0 or less: never expires.
  std::int64_t delete_at { 0 };

  static void init();

  // Each field's localised text when it is a text key, else the field.
  std::string GetTitle() const;
  std::string GetSender() const;
  std::string GetSummary() const;
  std::string GetDetail() const;
};
