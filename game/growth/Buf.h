#pragma once
// The timed buffs: the buff master row, a banquet buff of the player and a
// card buff. Each held buff carries its own countdown to its end; when it
// runs out the client reloads that kind's list from the server.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"
#include "shell/RemainTimer.h"

class BufModel : public Bean {
public:
  std::int32_t id { 0 };
  // 1 attack, 2 experience.
  std::int32_t type { 0 };
  std::string name;
  std::string effect;
  float value { 0 };
  std::int32_t time { 0 };
  std::int32_t count { 0 };
  std::int32_t use_point { 0 };
  std::int32_t req_level { 0 };
  std::int32_t silver { 0 };

  static void init();

  std::string GetName() const;
  // The effect text with the value in percent and the duration in hours.
  std::string getEffect(std::int32_t value, std::int32_t time) const;
};

class Buf : public Bean {
public:
  std::int32_t player_id { 0 };
  // 0 marks an entry the lobby makes for display.
  std::int32_t buf_id { 0 };
  std::int32_t banq_id { 0 };
  // Server Unix seconds.
  std::int64_t end_at { 0 };
  // Entries the lobby makes (buf_id 0).
  std::string buf_name;
  std::int32_t buf_type { 0 };
  float value { 0 };
  RemainTimer timer;

  static void init();

  // Runs the countdown to end_at: each beat fires the banquet buff notice,
  // the end asks for "player/BufList". An end_at of 0 or one already
  // passed leaves it idle.
  void initTimer();
  void tick();
  void Clear();
};

class BufCard : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t buf_id { 0 };
  std::int32_t card_id { 0 };
  std::int64_t end_at { 0 };
  RemainTimer timer;

  static void init();

  // As Buf, with the card buff notice and "player/BufCardList".
  void initTimer();
  void tick();
  void Clear();
};
