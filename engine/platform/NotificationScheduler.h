#pragma once
// Local notifications (the reminders shown after the player leaves the app) and
// the recording stand-in. The device keeps scheduled notifications while the
// app is closed, so the stand-in may keep its list in a file: a notification
// scheduled just before quitting is still pending at the next start.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
  int id { 0 };
  int delaySeconds { 0 };
  std::string title;
  std::string message;
  bool sound { true };
  bool vibration { true };
  bool lights { true };
  std::string tickerText;
  std::string largeIcon;
};

class NotificationScheduler {
public:
  virtual ~NotificationScheduler() = default;
  // A notification with the id of a pending one replaces it. Refuses (false) a
  // negative id or delay.
  virtual bool schedule(const LocalNotification& notification) = 0;
  virtual void cancelAll() = 0;
};

class LocalNotificationScheduler : public NotificationScheduler {
public:
  // With a file, the pending list is read from it and rewritten on each change.
  explicit LocalNotificationScheduler(std::optional<std::filesystem::path> file = std::nullopt);

  bool schedule(const LocalNotification& notification) override;
  void cancelAll() override;

  const std::vector<LocalNotification>& pending() const { return m_pending; }
  int cancelAllCalls() const { return m_cancelAllCalls; }

private:
  void load();
  void save() const;

  std::optional<std::filesystem::path> m_file;
  std::vector<LocalNotification> m_pending;
  int m_cancelAllCalls { 0 };
};

}  // namespace engine
