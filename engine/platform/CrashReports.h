#pragma once
// The crash-report service (custom keys, user id, exception reports, the
// collection switch) and its local stand-in, which keeps the reports for tests
// and logs the name of each call. Nothing leaves the machine, and neither key
// values nor report texts reach the log. The stand-in may be called from any
// thread: the start-up check sets its first key from a worker thread.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CrashReport {
  std::string type;
  std::string message;
  std::string stackTrace;
};

class CrashReports {
public:
  virtual ~CrashReports() = default;
  virtual void setCollectionEnabled(bool enabled) = 0;
  virtual bool isCollectionEnabled() const = 0;
  virtual void setCustomKey(std::string_view key, std::string_view value) = 0;
  virtual void setUserId(std::string_view id) = 0;
  // Kept only while collection is enabled; otherwise dropped.
  virtual void recordException(const CrashReport& report) = 0;
};

class LocalCrashReports : public CrashReports {
public:
  void setCollectionEnabled(bool enabled) override;
  bool isCollectionEnabled() const override;
  void setCustomKey(std::string_view key, std::string_view value) override;
  void setUserId(std::string_view id) override;
  void recordException(const CrashReport& report) override;

  std::map<std::string, std::string, std::less<>> customKeys() const;
  std::string userId() const;
  std::vector<CrashReport> reports() const;
  int dropped() const;

private:
  mutable std::mutex m_mutex;
  bool m_enabled { true };
  std::map<std::string, std::string, std::less<>> m_keys;
  std::string m_userId;
  std::vector<CrashReport> m_reports;
  int m_dropped { 0 };
};

}  // namespace engine
