#pragma once
// One offer of the cash shop as the server lists it, with the client's own
// banner picture and the "new" and "complete" marks of the package tabs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/Bean.h"

namespace engine {
class Texture;
}

class Iap : public Bean {
public:
  std::int32_t seq { 0 };
  std::string code;
  std::int32_t type { 0 };
  std::string key;
  std::int32_t order { 0 };
  std::string title;
  std::string image;
  std::string sub_title;
  std::string desc;
  std::string warning;
  std::string ccode;
  std::int32_t money { 0 };
  std::int32_t tier { 0 };
  std::int32_t cash { 0 };
  std::string reward;
  std::int32_t premium_day_count { 0 };
  std::int32_t cond_type { 0 };
  std::int32_t cond_level { 0 };
  std::int32_t cond_buy { 0 };
  std::string provider;
  // The banner once loaded; none while loading, on failure or without an image.
  std::shared_ptr<const engine::Texture> imgSlot;
  std::int32_t isNew { 0 };
  std::int32_t isGet { 0 };

  static void init();

  // Asks for the banner "/payment/" + image; none at once without one. The
  // record is held weakly while the picture is on its way.
  static void procImageLoad(const std::shared_ptr<Iap>& iap);
  void procImage(std::shared_ptr<const engine::Texture> picture) { imgSlot = std::move(picture); }
  // The localised title, with value in place of "$0" when given; a title
  // that is no text key stands as it is (followed by a blank and the value).
  std::string getTitle(const std::optional<std::string>& value = std::nullopt) const;
  bool isCash() const { return ccode == "CASH"; }
};

using IapPtr = std::shared_ptr<Iap>;
