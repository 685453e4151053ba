/*
 * Records analytics calls in memory and logs them by name only, without their values. Properties
 * and events are first checked for form and counted in m_refused when they fail; whatever remains,
 * like the user id, must then pass accept(), which drops it while collection is off.
 */
#include "engine/platform/Analytics.h"

#include <cctype>

#include "engine/core/Console.h"

namespace engine {
namespace {

const char* kTag = "[analytics] ";

// The casts matter: the character tests are undefined for negative values, which a signed char
// gives for bytes above 127.
bool isValidName(std::string_view name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

void LocalAnalytics::setCollectionEnabled(bool enabled) {
  // Switching off stops new entries only; what was recorded before stays readable.
  m_enabled = enabled;
  Console::info(std::string(kTag) + (enabled ? "collection enabled" : "collection disabled"));
}

void LocalAnalytics::setUserId(std::string_view id) {
  if (!accept("user id")) return;
  m_userId = std::string(id);
  Console::info(std::string(kTag) + "user id set");
}

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
  // Checked before accept(), so a bad call counts as refused even while collection is off. The
  // size is in bytes: 36 pass, 37 do not.
  if (!isValidName(name, 24) || value.size() > 36) {
    ++m_refused;
    Console::warning(std::string(kTag) + "user property refused: " + std::string(name));
    return;
  }
  if (!accept("user property")) return;
  m_propertyCalls.emplace_back(std::string(name), std::string(value));
  Console::info(std::string(kTag) + "user property " + std::string(name) + " set");
}

void LocalAnalytics::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  bool valid = isValidName(name, 40);
  // One bad parameter name refuses the whole event.
  for (const auto& p : parameters) valid = valid && isValidName(p.name, 40);
  if (!valid) {
    ++m_refused;
    Console::warning(std::string(kTag) + "event refused: " + std::string(name));
    return;
  }
  if (!accept("event")) return;
  std::string line = std::string(kTag) + "event " + std::string(name);
  for (std::size_t i = 0; i < parameters.size(); ++i)
    line += (i == 0 ? " (" : ", ") + parameters[i].name;
  if (!parameters.empty()) line += ")";
  Console::info(line);
  // The parameters are moved away here, so the log line has to be built first.
  m_events.push_back({ std::string(name), std::move(parameters) });
}

std::optional<std::string> LocalAnalytics::userProperty(std::string_view name) const {
  // Searched from the newest call back, so the last value set for a name wins.
  for (auto it = m_propertyCalls.rbegin(); it != m_propertyCalls.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

bool LocalAnalytics::accept(const char* what) {
  if (m_enabled) return true;
  Console::debug(std::string(kTag) + what + " dropped: collection disabled");
  return false;
}

}  // namespace engine
