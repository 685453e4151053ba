#pragma once
// A sample world's test on a data folder of its own: the folder made afresh
// for each test and removed after it with what the world kept beside it, and
// an action asked of the world over HTTP as a client asks it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/io/CurlTransport.h"
#include "testing/SampleWorld.h"

class SampleWorldFolderTest : public ::testing::Test {
protected:
  explicit SampleWorldFolderTest(std::string prefix) : m_prefix(std::move(prefix)) {}

  void SetUp() override {
    const auto* unit = ::testing::UnitTest::GetInstance();
    root = std::filesystem::temp_directory_path() /
           (m_prefix + "-" + std::to_string(unit->random_seed()) + "-" +
            unit->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "client-data");
  }
  void TearDown() override {
    std::filesystem::remove_all(root);
    std::filesystem::remove(testkit::SampleWorld::memoryFileFor(root / "client-data"));
  }

  // The world's answer to "/game/<action>".
  std::string answerOf(testkit::SampleWorld& world, const std::string& action) {
    engine::HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/" + action;
    auto request = client.send(ask);
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request->text();
  }
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  static bool refused(const std::string& text) { return has(text, "<message type=\"3\">"); }

  std::filesystem::path root;
  engine::CurlTransport client;

private:
  std::string m_prefix;
};
