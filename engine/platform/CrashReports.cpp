/*
 * Keeps crash-report state in memory behind one mutex, so the setters and getters may be used from
 * different threads. Each setter changes the state under the lock and logs after releasing it; the
 * getters return copies, which stay valid while other threads add more.
 */
#include "engine/platform/CrashReports.h"

#include "engine/core/Console.h"

namespace engine {
namespace {
const char* kTag = "[crash reports] ";
}

void LocalCrashReports::setCollectionEnabled(bool enabled) {
  {
    std::lock_guard lock(m_mutex);
    m_enabled = enabled;
  }
  Console::info(std::string(kTag) + (enabled ? "collection enabled" : "collection disabled"));
}

bool LocalCrashReports::isCollectionEnabled() const {
  std::lock_guard lock(m_mutex);
  return m_enabled;
}

void LocalCrashReports::setCustomKey(std::string_view key, std::string_view value) {
  {
    std::lock_guard lock(m_mutex);
    // Setting a key again replaces its value.
    m_keys.insert_or_assign(std::string(key), std::string(value));
  }
  Console::info(std::string(kTag) + "custom key " + std::string(key) + " set");
}

void LocalCrashReports::setUserId(std::string_view id) {
  {
    std::lock_guard lock(m_mutex);
    m_userId = std::string(id);
  }
  Console::info(std::string(kTag) + "user id set");
}

void LocalCrashReports::recordException(const CrashReport& report) {
  // The fallback name is for the log line only; the stored report keeps its empty type.
  std::string type = report.type.empty() ? std::string("exception") : report.type;
  bool kept = false;
  {
    std::lock_guard lock(m_mutex);
    // The switch is read once, under the same lock as the store, so the log line matches what was
    // done even if another thread flips it right after. Turning collection off keeps the reports
    // already stored.
    kept = m_enabled;
    if (kept) {
      m_reports.push_back(report);
    } else {
      ++m_dropped;
    }
  }
  Console::info(std::string(kTag) + type + (kept ? " recorded" : " dropped: collection disabled"));
}

std::map<std::string, std::string, std::less<>> LocalCrashReports::customKeys() const {
  std::lock_guard lock(m_mutex);
  return m_keys;
}

std::string LocalCrashReports::userId() const {
  std::lock_guard lock(m_mutex);
  return m_userId;
}

std::vector<CrashReport> LocalCrashReports::reports() const {
  std::lock_guard lock(m_mutex);
  return m_reports;
}

int LocalCrashReports::dropped() const {
  std::lock_guard lock(m_mutex);
  return m_dropped;
}

}  // namespace engine
