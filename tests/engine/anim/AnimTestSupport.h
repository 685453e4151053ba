#pragma once
// What the animation tests share: a fresh engine per test, frame stepping,
// a colourable component and a component that answers messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ColorAccess.h"
#include "engine/anim/Messages.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace animtest {

// A stand-in widget colour that tweens reach through Colorable.
class Tint : public engine::Component, public engine::Colorable {
public:
  engine::Color color;
  engine::Color tweenColor() const override { return color; }
  void setTweenColor(engine::Color c) override { color = c; }
};

// Writes each message it answers to one list: "name" or "name:arg".
class Receiver : public engine::Component {
public:
  std::vector<std::string> heard;

  void ping() { heard.push_back("ping"); }
  void showLevelUp(float ratio) { heard.push_back("showLevelUp:" + std::to_string(ratio)); }
  void say(const std::string& text) { heard.push_back("say:" + text); }

  static void registerMessages() {
    engine::Messages::add<Receiver>("ping", &Receiver::ping);
    engine::Messages::add<Receiver>("showLevelUp", &Receiver::showLevelUp);
    engine::Messages::add<Receiver>("say", &Receiver::say);
  }
};

class AnimTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    Receiver::registerMessages();
  }
  void TearDown() override { engine::Engine::reset(); }

  static void step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::get().step(dt);
  }
  static void setTimeScale(float s) { engine::Engine::get().setTimeScale(s); }
};

}  // namespace animtest
