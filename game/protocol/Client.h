#pragma once
// The client record of the login answer: the store page to open when a
// newer client exists, the server's current client version, the server
// clock, platform and provider names, the first-login mark and the store's
// public key for receipt checks.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Client : public Bean {
public:
  std::string link;
  // Three numbers joined by points.
  std::string version;
  // Server time in Unix seconds.
  std::int64_t time { 0 };
  std::string platform_name;
  // "hangame" or "mbga" switch on the web flavours.
  std::string provider_name;
  // 1 or more on the account's first login.
  std::int32_t first_login { 0 };
  std::string public_key;

  static void init();
};
