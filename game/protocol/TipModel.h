#pragma once
// A row of the master table "tip": the tips of the loading screens, kept by
// the notice store, and the random tip picture those screens show.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "protocol/Bean.h"

class TipModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  std::string detail;
  std::int32_t img { 0 };

  static void init();

  // One of the ten tip pictures, each equally likely, drawn from the
  // game's random source; the row's own fields take no part. Null when the
  // atlas is not loaded.
  static std::shared_ptr<const engine::Sprite> getTipSprite();

  // Tip picture number -> atlas name.
  static const std::map<int, std::string> _tip_atlas;
};
