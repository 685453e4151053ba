#include "engine/platform/CloudMessaging.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalCloudMessaging, TasksEndTheWayTheScriptSays) {
  using Op = std::function<PlatformTask<>(LocalCloudMessaging&)>;
  Op subscribe = [](auto& m) { return m.subscribe("%"); };
  Op unsubscribe = [](auto& m) {
    m.settings().subscribe = {};
    m.subscribe("%");
    return m.unsubscribe("%");
  };
  Op permission = [](auto& m) { return m.requestPermission(); };
  TaskError nested { "aggregate",
                     "",
                     { { "no network", "ServiceNotAvailable", {} }, { "io", "", {} } } };
  struct Case {
    const char* name;
    TaskScript MessagingSettings::*script;
    TaskScript outcome;
    Op op;
    TaskState end;
    std::vector<std::string> codes;
    bool subscribed;
    bool permitted;
  };
  Case cases[] = {
    { "subscribe completes",
      &MessagingSettings::subscribe,
      {},
      subscribe,
      TaskState::Completed,
      {},
      true,
      false },
    { "subscribe faults",
      &MessagingSettings::subscribe,
      { TaskState::Faulted, { nested } },
      subscribe,
      TaskState::Faulted,
      { "ServiceNotAvailable", "" },
      false,
      false },
    { "subscribe faults without detail",
      &MessagingSettings::subscribe,
      { TaskState::Faulted, {} },
      subscribe,
      TaskState::Faulted,
      { "Unknown" },
      false,
      false },
    { "unsubscribe completes",
      &MessagingSettings::unsubscribe,
      {},
      unsubscribe,
      TaskState::Completed,
      {},
      false,
      false },
    { "unsubscribe cancelled",
      &MessagingSettings::unsubscribe,
      { TaskState::Cancelled, {} },
      unsubscribe,
      TaskState::Cancelled,
      {},
      true,
      false },
    { "permission granted",
      &MessagingSettings::permission,
      {},
      permission,
      TaskState::Completed,
      {},
      false,
      true },
    { "permission cancelled",
      &MessagingSettings::permission,
      { TaskState::Cancelled, {} },
      permission,
      TaskState::Cancelled,
      {},
      false,
      false },
    { "permission unanswered",
      &MessagingSettings::permission,
      { TaskState::Running, {} },
      permission,
      TaskState::Running,
      {},
      false,
      false },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionQueue queue;
    MessagingSettings settings;
    settings.*c.script = c.outcome;
    LocalCloudMessaging messaging(settings, queue);
    auto task = c.op(messaging);
    EXPECT_FALSE(task.isDone());
    queue.drain();
    EXPECT_EQ(task.state(), c.end);
    std::vector<std::string> codes;
    for (const auto& e : task.errors()) codes.push_back(e.errorCode);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(messaging.topics().count("%"), c.subscribed ? 1u : 0u);
    EXPECT_EQ(messaging.permissionGranted(), c.permitted);
  }
}

TEST(LocalCloudMessaging, RefusesTopicNamesOutsideTheAllowedCharacters) {
  CompletionQueue queue;
  LocalCloudMessaging messaging({}, queue);
  for (const char* topic : { "", "news feed", "a/b", "가" }) {
    SCOPED_TRACE(topic);
    auto task = messaging.subscribe(topic);
    queue.poll();
    ASSERT_TRUE(task.isFaulted());
    EXPECT_EQ(task.errors().at(0).errorCode, "InvalidArgument");
  }
  EXPECT_TRUE(messaging.topics().empty());
  auto ok = messaging.subscribe("A-z_0.9~%");
  queue.poll();
  EXPECT_TRUE(ok.isCompleted());
}

TEST(LocalCloudMessaging, TokenAndMessagesArriveThroughTheHandlersOnLaterPolls) {
  Console::clear();
  CompletionQueue queue;
  MessagingSettings settings;
  settings.token = "TOKEN-SECRET-abc";
  LocalCloudMessaging messaging(settings, queue);
  std::vector<std::string> tokens;
  std::vector<PushMessage> messages;
  // Set from a worker thread, as the start-up check does.
  std::thread([&] {
    messaging.setOnTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    messaging.setOnMessageReceived([&](const PushMessage& m) { messages.push_back(m); });
  }).join();
  messaging.deliverMessage({ "sender-1", "m-1", { { "kind", "event" } } });
  EXPECT_TRUE(tokens.empty());
  EXPECT_TRUE(messages.empty());
  queue.poll();
  EXPECT_EQ(tokens, (std::vector<std::string> { "TOKEN-SECRET-abc" }));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].from, "sender-1");
  EXPECT_EQ(messages[0].data.at("kind"), "event");
  EXPECT_TRUE(Console::contains("sender-1"));
  EXPECT_FALSE(Console::contains("TOKEN-SECRET"));
}
