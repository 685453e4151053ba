#include "title/AppleTokenModel.h"

#include <nlohmann/json.hpp>
#include <utility>

AppleTokenModel::AppleTokenModel(std::string playerId_, std::string publicKeyUrl_,
                                 std::string bundleId_, std::int64_t timestamp_, std::string salt_,
                                 std::string sign_)
    : playerId(std::move(playerId_)),
      publicKeyUrl(std::move(publicKeyUrl_)),
      bundleId(std::move(bundleId_)),
      timestamp(timestamp_),
      salt(std::move(salt_)),
      sign(std::move(sign_)) {}

std::string AppleTokenModel::toJson() const {
  // ordered_json keeps the members in the order the server reads them.
  nlohmann::ordered_json j;
  j["playerId"] = playerId;
  j["publicKeyUrl"] = publicKeyUrl;
  j["bundleId"] = bundleId;
  j["timestamp"] = timestamp;
  j["salt"] = salt;
  j["sign"] = sign;
  // Text from the service that is not UTF-8 is replaced, never thrown on.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
