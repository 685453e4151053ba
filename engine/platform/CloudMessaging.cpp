/*
 * Plays the push service locally: the token, messages and task endings are all posted to the
 * main-thread queue, so none of them reaches the caller inside the call that asked for it. The
 * three task calls copy their script under the mutex and share run(), which ends the task that way
 * and applies the state change only on completion. The mutex guards the handlers, topics and
 * permission flag, and is released before a handler or the queue is called. Posts carry m_life, so
 * work still queued when this object dies is skipped.
 */
#include "engine/platform/CloudMessaging.h"

#include <cctype>

#include "engine/core/Console.h"

namespace engine {
namespace {

const char* kTag = "[push] ";

// The cast matters because isalnum is undefined for negative char values, which bytes above 127
// can be. One bad character rejects the whole name: "news/kr" fails at the slash.
bool isValidTopic(std::string_view topic) {
  if (topic.empty()) return false;
  for (char c : topic) {
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
              c == '~' || c == '%';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

LocalCloudMessaging::LocalCloudMessaging(MessagingSettings settings, CompletionQueue& mainThread)
    : m_settings(std::move(settings)), m_mainThread(mainThread) {}

void LocalCloudMessaging::setOnTokenReceived(std::function<void(const std::string&)> handler) {
  std::string token;
  {
    std::lock_guard lock(m_mutex);
    m_onTokenReceived = std::move(handler);
    // Setting an empty handler clears the old one and posts nothing.
    if (!m_onTokenReceived) return;
    token = m_settings.token;
  }
  if (token.empty()) return;
  m_mainThread.post(m_life, [this, token] {
    std::function<void(const std::string&)> current;
    {
      std::lock_guard lock(m_mutex);
      // The handler is read again at the poll, so one replaced in the meantime gets the token and
      // a cleared one gets nothing. It is copied out and called without the lock, since a handler
      // that calls back into this object would otherwise deadlock on the mutex.
      current = m_onTokenReceived;
    }
    Console::info(std::string(kTag) + "registration token issued");
    if (current) current(token);
  });
}

void LocalCloudMessaging::setOnMessageReceived(std::function<void(const PushMessage&)> handler) {
  std::lock_guard lock(m_mutex);
  m_onMessageReceived = std::move(handler);
}

void LocalCloudMessaging::deliverMessage(PushMessage message) {
  m_mainThread.post(m_life, [this, message = std::move(message)] {
    std::function<void(const PushMessage&)> handler;
    {
      std::lock_guard lock(m_mutex);
      // Looked up at delivery, not when the message was queued; with no handler set by then, the
      // message is logged and dropped.
      handler = m_onMessageReceived;
    }
    Console::info(std::string(kTag) + "message received from " + message.from);
    if (handler) handler(message);
  });
}

PlatformTask<> LocalCloudMessaging::subscribe(std::string_view topic) {
  std::string name(topic);
  TaskScript script;
  {
    std::lock_guard lock(m_mutex);
    // Copied at the time of the call, so a script changed later affects only later calls.
    script = m_settings.subscribe;
  }
  return run("subscribe", script, name, [this, name] {
    std::lock_guard lock(m_mutex);
    // Runs from run() without the lock held, so it takes the lock itself. Subscribing twice keeps
    // one entry.
    m_topics.insert(name);
  });
}

PlatformTask<> LocalCloudMessaging::unsubscribe(std::string_view topic) {
  std::string name(topic);
  TaskScript script;
  {
    std::lock_guard lock(m_mutex);
    script = m_settings.unsubscribe;
  }
  return run("unsubscribe", script, name, [this, name] {
    std::lock_guard lock(m_mutex);
    // A topic that was never subscribed is no error; the task still completes.
    if (auto it = m_topics.find(name); it != m_topics.end()) m_topics.erase(it);
  });
}

PlatformTask<> LocalCloudMessaging::requestPermission() {
  TaskScript script;
  {
    std::lock_guard lock(m_mutex);
    script = m_settings.permission;
  }
  return run("permission request", script, "", [this] {
    std::lock_guard lock(m_mutex);
    m_permissionGranted = true;
  });
}

std::set<std::string, std::less<>> LocalCloudMessaging::topics() const {
  std::lock_guard lock(m_mutex);
  return m_topics;
}

bool LocalCloudMessaging::permissionGranted() const {
  std::lock_guard lock(m_mutex);
  return m_permissionGranted;
}

PlatformTask<> LocalCloudMessaging::run(const char* operation, const TaskScript& script,
                                        std::string topic, std::function<void()> onCompleted) {
  PlatformTask<> task(&m_mainThread);
  // The label doubles as the switch for topic checks: it must stay equal to the one
  // requestPermission() passes, or its empty topic would be refused as invalid.
  bool hasTopic = std::string_view(operation) != "permission request";
  TaskScript outcome = script;
  // A bad name overrides whatever the script says, even Running: "a b" faults with InvalidArgument
  // on a later poll and the topics stay as they were.
  if (hasTopic && !isValidTopic(topic))
    outcome = { TaskState::Faulted, { { "invalid topic name", "InvalidArgument", {} } } };
  std::string what = std::string(kTag) + operation + (hasTopic ? " " + topic : "");
  m_mainThread.post(m_life, [task, outcome, what, onCompleted = std::move(onCompleted)] {
    switch (outcome.end) {
      case TaskState::Cancelled:
        Console::info(what + " cancelled");
        task.cancel();
        return;
      case TaskState::Faulted: {
        auto errors = outcome.errors;
        if (errors.empty()) errors.push_back({ "the push service failed", "Unknown", {} });
        Console::warning(what + " failed");
        task.fault(std::move(errors));
        return;
      }
      case TaskState::Running:
        Console::info(what + " left unanswered");
        return;
      case TaskState::Completed:
        break;
    }
    // State changes before the task completes, so whoever sees the completed task already finds
    // the topic or permission updated.
    onCompleted();
    Console::info(what + " completed");
    task.complete();
  });
  return task;
}

}  // namespace engine
