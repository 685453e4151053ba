#pragma once
// What the animation tests share: a fresh engine per test, frame stepping,
// a colourable component and a component that answers messages.

#include <gtest/gtest.h>

#include <cstdint>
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

// What the tests share that play one run of traffic twice, members passed
// over while their steps would only count time and every member stepped
// every frame: a log, the frame counted from the run's start, a fixed
// sequence of choices, and how many member-frames were passed over.
class Traffic : public engine::Component {
public:
  std::vector<std::string>* log { nullptr };
  std::int64_t firstFrame { 0 };
  std::uint32_t seed { 0 };
  int putOffSeen { 0 };

  std::uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  std::string frame() const {
    return std::to_string(engine::Time::frameCount() - firstFrame);
  }
};

// Frames of uneven length, the same sequence for the same start.
inline float unevenFrame(std::uint32_t& s) {
  static const float kFrames[] = { 1.0f / 60, 1.0f / 30, 0.0123f, 0.1f, 1.0f / 60, 1.0f / 60 };
  s = s * 1664525u + 1013904223u;
  return kFrames[(s >> 12) % 6];
}

// The two runs' logs agree line by line.
inline void expectSameLog(const std::vector<std::string>& everyFrame,
                          const std::vector<std::string>& passedOver) {
  ASSERT_GT(everyFrame.size(), 500u);
  ASSERT_EQ(passedOver.size(), everyFrame.size());
  for (std::size_t i = 0; i < everyFrame.size(); ++i)
    ASSERT_EQ(passedOver[i], everyFrame[i]) << "line " << i;
}

}  // namespace animtest
