#include "title/Server.h"

#include <charconv>
#include <vector>

#include "shell/Log.h"
#include "shell/Web.h"

namespace {

std::int32_t decimalOrZero(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const auto cut = line.find('_');
    fields.push_back(line.substr(0, cut));
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut + 1);
  }
  return fields;
}

}  // namespace

std::optional<Server> Server::parseLine(std::string_view line) {
  const std::vector<std::string_view> fields = splitFields(line);
  Server server;
  const std::string_view first = fields[0];
  if (!first.empty() && first[0] >= '0' && first[0] <= '9') {
    server.state = first[0] - '0';
    const std::string rest(first.substr(1));
    if (server.state == 1)
      server.url = rest;
    else
      server.message = rest;
  }
  if (fields.size() > 1) server.id = decimalOrZero(fields[1]);
  if (fields.size() > 2) server.newIdx = decimalOrZero(fields[2]);
  if (fields.size() > 3) server.nameKo = std::string(fields[3]);
  if (fields.size() > 4) server.nameJp = std::string(fields[4]);
  if (server.state == 1 && !Web::isWebAddress(server.url)) {
    Log::w("[Server] open server " + std::to_string(server.id) +
           " skipped: its address is not http or https");
    return std::nullopt;
  }
  return server;
}

std::map<std::int32_t, Server> Server::parseList(std::string_view text) {
  std::map<std::int32_t, Server> servers;
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      if (auto server = parseLine(line)) {
        const std::int32_t id = server->id;
        if (!servers.emplace(id, std::move(*server)).second)
          Log::w("[Server] repeated server id " + std::to_string(id) +
                 ": the later line is dropped");
      }
    }
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return servers;
}
