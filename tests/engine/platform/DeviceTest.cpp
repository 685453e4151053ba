#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalDevice, SetResolutionChangesWhatTheScreenReports) {
  LocalDevice d({ .screenWidth = 2400, .screenHeight = 1080 });
  EXPECT_EQ(d.screenWidth(), 2400);
  EXPECT_EQ(d.screenHeight(), 1080);
  EXPECT_EQ(d.sleepTimeout(), kSleepSystemSetting);
  ASSERT_TRUE(d.setResolution(1280, 576, true));
  d.setSleepTimeout(kSleepNever);
  EXPECT_EQ(d.screenWidth(), 1280);
  EXPECT_EQ(d.screenHeight(), 576);
  EXPECT_TRUE(d.isFullScreen());
  EXPECT_EQ(d.sleepTimeout(), kSleepNever);

  EXPECT_FALSE(d.setResolution(0, 576, false));
  EXPECT_FALSE(d.setResolution(1280, -1, false));
  EXPECT_EQ(d.screenWidth(), 1280);
  EXPECT_TRUE(d.isFullScreen());
}

TEST(LocalDevice, NamesTheLanguageInEnglishWhateverFormItWasGivenIn) {
  struct Case {
    const char* given;
    const char* name;
  };
  Case cases[] = {
    { "Japanese", "Japanese" },         { "ja", "Japanese" },     { "KOREAN", "Korean" },
    { "zh-Hans", "ChineseSimplified" }, { "Klingon", "Unknown" }, { "", "Unknown" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    DeviceSettings s;
    s.language = c.given;
    EXPECT_EQ(LocalDevice(s).systemLanguage(), c.name);
  }
}

TEST(LocalDevice, ANonPositiveScreenFallsBackToFullHdWithAWarning) {
  Console::clear();
  LocalDevice d({ .screenWidth = 0, .screenHeight = 720 });
  EXPECT_EQ(d.screenWidth(), 1920);
  EXPECT_EQ(d.screenHeight(), 1080);
  EXPECT_TRUE(Console::contains("screen size"));
}
