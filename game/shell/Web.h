#pragma once
// The web transport the game's plain requests go through (the asset info,
// and later the request queue and the downloads). The runner or a test
// installs one and polls it once a frame; the shell never owns it.

#include <memory>
#include <string>

#include "engine/io/Http.h"

class Web {
public:
  // Null uninstalls. The caller keeps the transport alive and polled.
  static void setTransport(engine::HttpTransport* transport);
  static engine::HttpTransport* transport();

  // A plain GET with no headers. Without a transport the request is
  // already done, failed, with no answer headers.
  static std::shared_ptr<engine::HttpRequest> get(std::string url);

  // An absolute http or https address with a host.
  static bool isWebAddress(std::string_view url);
};
