#pragma once
// The analytics service (user id, user properties, events) and its local
// stand-in, which keeps what it was given for tests to read and writes a log
// line naming each call. Nothing leaves the machine, and no value is logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class Analytics {
public:
  virtual ~Analytics() = default;
  virtual void setCollectionEnabled(bool enabled) = 0;
  virtual void setUserId(std::string_view id) = 0;
  virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) = 0;
};

// Refuses, with a warning, what the real service would drop: event and
// parameter names that are not 1 to 40 letters, digits and underscores starting
// with a letter, property names over 24 characters, property values over 36.
class LocalAnalytics : public Analytics {
public:
  void setCollectionEnabled(bool enabled) override;
  void setUserId(std::string_view id) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
  void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) override;

  bool collectionEnabled() const { return m_enabled; }
  const std::string& userId() const { return m_userId; }
  std::optional<std::string> userProperty(std::string_view name) const;
  // Every accepted property call, in order (a name set twice appears twice).
  const std::vector<std::pair<std::string, std::string>>& propertyCalls() const {
    return m_propertyCalls;
  }
  const std::vector<AnalyticsEvent>& events() const { return m_events; }
  int refused() const { return m_refused; }

private:
  bool accept(const char* what);

  bool m_enabled { true };
  std::string m_userId;
  std::vector<std::pair<std::string, std::string>> m_propertyCalls;
  std::vector<AnalyticsEvent> m_events;
  int m_refused { 0 };
};

}  // namespace engine
