/*
 * Sends plain GET requests through an installed transport and checks the form of web addresses.
 */
#include "shell/Web.h"

#include "engine/core/Ascii.h"

namespace {
engine::HttpTransport* g_transport = nullptr;
}

void Web::setTransport(engine::HttpTransport* transport) {
  g_transport = transport;
}

engine::HttpTransport* Web::transport() {
  return g_transport;
}

std::shared_ptr<engine::HttpRequest> Web::get(std::string url) {
  engine::HttpRequestSpec requestSpec;
  requestSpec.method = engine::HttpMethod::Get;
  requestSpec.url = std::move(url);
  if (g_transport) return g_transport->send(std::move(requestSpec));
  // Completed on the spot with an error, so the caller gets a failed request instead of a null
  // pointer.
  auto request = std::make_shared<engine::HttpRequest>(std::move(requestSpec));
  engine::HttpResult result;
  result.error = "no web transport installed";
  request->complete(std::move(result));
  return request;
}

bool Web::isWebAddress(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  const std::string scheme = engine::toLowerAscii(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = url.substr(colon + 3);
  if (rest.empty()) return false;
  const char first = rest.front();
  // One of these right after the separator means the host is empty.
  if (first == '/' || first == '?' || first == '#' || first == ':') return false;
  // The cast keeps UTF-8 bytes above 0x7F from comparing as negative where char is signed, so only
  // blanks and control characters are refused here.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}
