/*
 * Runs requests through the real Comm queue against a fake transport, with frames advanced by
 * hand. freshRoad clears the static state and rebuilds it in a fixed order, ending with the
 * records and the doubles. A test prepares answers in fake, sends through Comm, and moves time on
 * with step, stepUntil or settle. It then reads what happened from popups, logLines and the
 * counters, which the hooks write through a captured this. TearDown therefore has to detach both
 * the fake and the hooks before the fixture goes away.
 */
#pragma once
// What the request-road tests share: a fresh engine with a host component,
// the fake transport installed, the queue pointed at a test server, small
// test records, and recording doubles in every popup and overlay slot.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "protocol/Bean.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "shell/Counter.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"
#include "testing/FrameStepper.h"

namespace prototest {

// Adds nothing of its own; it exists so that Comm::init has a component to be given.
struct Host : engine::Component {};

class TestCard : public Bean {
public:
  // Five value types with one member each, so one small record exercises the decoding of 32-bit,
  // text, 64-bit, float and bool fields.
  std::int32_t card_id { 0 };
  // The default is not empty, so a test can tell an absent element from an empty one.
  std::string name { "none" };
  std::int64_t reg_date { 0 };
  float rate { 0 };
  bool is_new { false };
  static void init() {
    Bean::setBeanFieldData<TestCard>(
        "card", { Bean::field("card_id", &TestCard::card_id), Bean::field("name", &TestCard::name),
                  Bean::field("reg_date", &TestCard::reg_date),
                  Bean::field("rate", &TestCard::rate), Bean::field("is_new", &TestCard::is_new) });
  }
};

class TestPlayer : public Bean {
public:
  std::int32_t level { 0 };
  std::string name;
  static void init() {
    Bean::setBeanFieldData<TestPlayer>("player", { Bean::field("level", &TestPlayer::level),
                                                   Bean::field("name", &TestPlayer::name) });
  }
};

inline void registerTestRecords() {
  // The registration is added before init is called, so that init finds it.
  GameData::addRegistration("test", [] {
    TestCard::init();
    TestPlayer::init();
  });
  GameData::init();
}

struct Popup {
  std::string kind;  // "Base", "Decision", "retry"
  std::string title;
  std::string text;
  // Set for "Base" and "Decision" popups, empty for "retry".
  std::function<void()> onConfirm;
  // Set for "retry" only; a test passes it on to the popup to resend the lost request.
  std::shared_ptr<Response> res;
};

class ProtocolTest : public ::testing::Test {
protected:
  static constexpr const char* kBase = "http://game.test/game/";

  void SetUp() override { freshRoad(); }
  void TearDown() override {
    // Web and the engine hold plain pointers to the fake, so both are detached here before the
    // fixture destroys it.
    Web::setTransport(nullptr);
    if (fake) engine::Engine::get().removePoller(fake.get());
    Comm::reset();
    GameData::reset();
    ProtocolHooks::reset();
    StartupHooks::reset();
    L::reset();
    Log::setLogOutput(0);
    // The callback captures this fixture, and googletest makes a new fixture for each test, so a
    // callback left in place would write to a dead object.
    Log::callback = nullptr;
    engine::Engine::reset();
  }

  // Everything back to a new run; used between the cases of a table.
  void freshRoad() {
    Web::setTransport(nullptr);
    // fake is null on the first call. On later calls the old one must leave the engine before
    // make_unique below destroys it.
    if (fake) engine::Engine::get().removePoller(fake.get());
    engine::Engine::reset();
    Comm::reset();
    GameData::reset();
    ProtocolHooks::reset();
    StartupHooks::reset();
    L::reset();
    Counter::instance.reset();
    Setting::server_mode = "live";
    fake = std::make_unique<testkit::FakeTransport>();
    Web::setTransport(fake.get());
    engine::Engine::get().addPoller(fake.get());
    host = engine::Object::create("host")->addComponent<Host>();
    Comm::init(*host);
    Comm::initUrl(kBase);
    popups.clear();
    logLines.clear();
    overlay = 0;
    resets = 0;
    titleReturns = 0;
    Log::setLogOutput(1);
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
    registerTestRecords();
    // Has to follow the hook resets above, which would wipe the doubles. A derived fixture
    // likewise sets its own hooks after calling this SetUp.
    installDoubles();
  }

  void installDoubles() {
    StartupHooks::get().showBasePopup = [this](const std::string& title, const std::string& text,
                                               std::function<void()> cb) {
      popups.push_back({ "Base", title, text, std::move(cb), nullptr });
    };
    ProtocolHooks& h = ProtocolHooks::get();
    h.showDecisionPopup = [this](const std::string& title, const std::string& text,
                                 std::function<void()> cb) {
      popups.push_back({ "Decision", title, text, std::move(cb), nullptr });
    };
    h.showRetryPopup = [this](std::shared_ptr<Response> res) {
      popups.push_back({ "retry", "", "", nullptr, std::move(res) });
    };
    h.addLoading = [this] { ++overlay; };
    // Stops at 0, so one removal too many does not cancel a later add.
    h.removeLoading = [this] { overlay = overlay > 0 ? overlay - 1 : 0; };
    // Counted apart from overlay, so a test can tell a reset from ordinary removals that also end
    // at 0.
    h.resetLoading = [this] {
      overlay = 0;
      ++resets;
    };
    h.closeCurLoadTitle = [this] { ++titleReturns; };
  }

  void step(int frames = 1) { stepper.step(frames); }
  // Gives up after maxFrames, so a condition that never holds ends the wait instead of hanging the
  // test.
  bool stepUntil(const std::function<bool()>& condition, int maxFrames = 120) {
    return stepper.stepUntil(condition, maxFrames);
  }
  // Steps until nothing is pending in the fake and a few frames more.
  void settle() {
    stepUntil([this] { return fake->pending() == 0; });
    // The extra frames give the code behind the transport time to handle the last answer and run
    // its callbacks.
    step(3);
  }

  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& r : fake->requests()) out.push_back(r.url);
    return out;
  }
  std::string headerOf(std::size_t request, const std::string& name) const {
    for (const auto& [n, v] : fake->requests().at(request).headers)
      if (n == name) return v;
    return "<none>";
  }

  std::unique_ptr<testkit::FakeTransport> fake;
  // Not owned here; freshRoad sets it again after each engine reset.
  Host* host { nullptr };
  testkit::FrameStepper stepper;
  std::vector<Popup> popups;
  std::vector<std::string> logLines;
  int overlay { 0 };
  int resets { 0 };
  int titleReturns { 0 };
};

}  // namespace prototest
