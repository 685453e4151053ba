#pragma once
// The Game Center identity record the server checks, sent as JSON (members in
// the order declared) in the login's "apple_id_token".

#include <cstdint>
#include <string>

class AppleTokenModel {
public:
  AppleTokenModel(std::string playerId, std::string publicKeyUrl, std::string bundleId,
                  std::int64_t timestamp, std::string salt, std::string sign);

  // {"playerId":..,"publicKeyUrl":..,"bundleId":..,"timestamp":..,"salt":..,"sign":..}
  std::string toJson() const;

  std::string playerId;
  std::string publicKeyUrl;
  std::string bundleId;
  std::int64_t timestamp { 0 };
  std::string salt;
  std::string sign;
};
