#include "engine/platform/NotificationScheduler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;
const char* kTag = "[notifications] ";

template <class T>
T member(const Json& j, const char* name, T fallback) {
  auto it = j.find(name);
  if (it == j.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : fallback;
  } else if constexpr (std::is_same_v<T, int>) {
    return it->is_number_integer() ? it->get<int>() : fallback;
  } else {
    return it->is_string() ? it->get<std::string>() : fallback;
  }
}

}  // namespace

LocalNotificationScheduler::LocalNotificationScheduler(std::optional<std::filesystem::path> file)
    : m_file(std::move(file)) {
  load();
}

bool LocalNotificationScheduler::schedule(const LocalNotification& n) {
  if (n.id < 0 || n.delaySeconds < 0) {
    Console::warning(std::string(kTag) + "refused notification " + std::to_string(n.id) +
                     " with delay " + std::to_string(n.delaySeconds));
    return false;
  }
  auto same = [&](const LocalNotification& p) { return p.id == n.id; };
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), same), m_pending.end());
  m_pending.push_back(n);
  Console::info(std::string(kTag) + "notification " + std::to_string(n.id) + " scheduled in " +
                std::to_string(n.delaySeconds) + " s");
  save();
  return true;
}

void LocalNotificationScheduler::cancelAll() {
  ++m_cancelAllCalls;
  Console::info(std::string(kTag) + "cancelled " + std::to_string(m_pending.size()) +
                " pending notifications");
  m_pending.clear();
  save();
}

void LocalNotificationScheduler::load() {
  if (!m_file || !files::exists(*m_file)) return;
  auto text = files::readText(*m_file);
  Json root = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  if (!root.is_array()) {
    Console::warning(std::string(kTag) + "pending list unreadable; starting empty");
    return;
  }
  for (const auto& j : root) {
    if (!j.is_object()) continue;
    LocalNotification n;
    n.id = member(j, "id", -1);
    n.delaySeconds = member(j, "delaySeconds", 0);
    n.title = member(j, "title", std::string());
    n.message = member(j, "message", std::string());
    n.sound = member(j, "sound", true);
    n.vibration = member(j, "vibration", true);
    n.lights = member(j, "lights", true);
    n.tickerText = member(j, "tickerText", std::string());
    n.largeIcon = member(j, "largeIcon", std::string());
    if (n.id >= 0) m_pending.push_back(std::move(n));
  }
}

void LocalNotificationScheduler::save() const {
  if (!m_file) return;
  Json root = Json::array();
  for (const auto& n : m_pending)
    root.push_back({ { "id", n.id },
                     { "delaySeconds", n.delaySeconds },
                     { "title", n.title },
                     { "message", n.message },
                     { "sound", n.sound },
                     { "vibration", n.vibration },
                     { "lights", n.lights },
                     { "tickerText", n.tickerText },
                     { "largeIcon", n.largeIcon } });
  const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
  // Start-up cancels every pending notification: when the file already holds
  // this very list, rewriting it (a synced write and a rename) is waste. The
  // file itself is asked, not a memory of it, since another scheduler may
  // have written it since.
  if (files::readText(*m_file) == text) return;
  if (!files::writeAtomic(*m_file, text))
    Console::error(std::string(kTag) + "could not write the pending list");
}

}  // namespace engine
