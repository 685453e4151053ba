#pragma once
// What the core tests share: a fixture that gives each test a fresh engine,
// and a component that writes each hook it receives to one event list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace coretest {

inline std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

inline void note(std::string e) {
  events().push_back(std::move(e));
}

// Records "<label>.<hook>" for each hook; optional actions run inside hooks.
class Recorder : public engine::Component {
public:
  explicit Recorder(std::string label = "r") : label(std::move(label)) {}

  void awake() override { hook("awake", onAwake); }
  void onEnable() override { hook("onEnable", onEnabled); }
  void start() override { hook("start", onStart); }
  void update() override { hook("update", onUpdate); }
  void lateUpdate() override { hook("lateUpdate", nullptr); }
  void onDisable() override { hook("onDisable", nullptr); }
  void onDestroy() override { hook("onDestroy", nullptr); }

  std::string label;
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onEnabled;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;

private:
  void hook(const char* name, const std::function<void(Recorder&)>& action) {
    note(label + "." + name);
    if (action) action(*this);
  }
};

class CoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Input::current().reset();
    engine::Console::clear();
    events().clear();
  }
  void TearDown() override { engine::Engine::reset(); }

  static engine::Engine& eng() { return engine::Engine::get(); }
  static void step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) eng().step(dt);
  }
  // The events recorded since the last call.
  static std::vector<std::string> take() {
    auto out = events();
    events().clear();
    return out;
  }
};

using Events = std::vector<std::string>;

}  // namespace coretest
