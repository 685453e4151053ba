#pragma once
// What an episode opening answers (record "episode_result"): status 1 means
// the episode's story plays now; episode names its story script.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class EpisodeResult : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t status { 0 };
  std::string episode;

  static void init();
};
