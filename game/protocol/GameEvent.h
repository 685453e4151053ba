#pragma once
// One server event of the event list, with the names of its two banner
// pictures and the client-side state of the event screens.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "protocol/Bean.h"

class GameEvent : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string title;
  std::string detail;
  std::string type;
  std::string repeat;
  std::string value1;
  std::string value2;
  std::string banner1;
  std::string banner2;
  // Unix seconds.
  std::int64_t start_at { 0 };
  std::int64_t end_at { 0 };

  // Client side; the decoder never fills these.
  std::shared_ptr<const engine::Texture> imgBanner1;
  std::shared_ptr<const engine::Texture> imgBanner2;
  // Seconds left until end_at.
  std::int64_t update_remain { 0 };
  std::int32_t isNew { 0 };
  std::int32_t isReady { 0 };

  static void init();

  // update_remain = 0 without an end time, else the seconds until end_at.
  void makeRemainTime();
};
