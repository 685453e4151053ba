#pragma once
// Push messages: the registration token, received messages, topic subscription
// and the permission to notify, and the local stand-in. Subscriptions and the
// permission request are tasks; the stand-in ends each on a later poll of the
// main-thread queue, the way its script says. The token is a secret: never logged.
// The stand-in may be called from any thread (the start-up check subscribes
// from a worker thread); its handlers and continuations run on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/PlatformTask.h"

namespace engine {

struct PushMessage {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;
};

class CloudMessaging {
public:
  virtual ~CloudMessaging() = default;

  // The token arrives later, once a handler is set.
  virtual void setOnTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual void setOnMessageReceived(std::function<void(const PushMessage&)> handler) = 0;

  virtual PlatformTask<> subscribe(std::string_view topic) = 0;
  virtual PlatformTask<> unsubscribe(std::string_view topic) = 0;
  virtual PlatformTask<> requestPermission() = 0;
};

// How a scripted task ends. A faulted end carries `errors` (or a generic one);
// Running leaves the task unanswered for good.
struct TaskScript {
  TaskState end { TaskState::Completed };
  std::vector<TaskError> errors;
};

struct MessagingSettings {
  std::string token { "local-registration-token" };
  TaskScript subscribe;
  TaskScript unsubscribe;
  TaskScript permission;
};

// Topic names are 1 or more of letters, digits and "-_.~%"; another name
// faults the task with the error code "InvalidArgument".
class LocalCloudMessaging : public CloudMessaging {
public:
  LocalCloudMessaging(MessagingSettings settings, CompletionQueue& mainThread);

  void setOnTokenReceived(std::function<void(const std::string& token)> handler) override;
  void setOnMessageReceived(std::function<void(const PushMessage&)> handler) override;
  PlatformTask<> subscribe(std::string_view topic) override;
  PlatformTask<> unsubscribe(std::string_view topic) override;
  PlatformTask<> requestPermission() override;

  // Scripting: a message from the push service, delivered on a later poll.
  void deliverMessage(PushMessage message);
  MessagingSettings& settings() { return m_settings; }

  std::set<std::string, std::less<>> topics() const;
  bool permissionGranted() const;

private:
  PlatformTask<> run(const char* operation, const TaskScript& script, std::string topic,
                     std::function<void()> onCompleted);

  MessagingSettings m_settings;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  mutable std::mutex m_mutex;
  std::function<void(const std::string&)> m_onTokenReceived;
  std::function<void(const PushMessage&)> m_onMessageReceived;
  std::set<std::string, std::less<>> m_topics;
  bool m_permissionGranted { false };
};

}  // namespace engine
