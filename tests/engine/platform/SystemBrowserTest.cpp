#include "engine/platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalSystemBrowser, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  Case cases[] = {
    { "https://cafe.example.com/home", true },
    { "HTTP://EXAMPLE.COM", true },
    { "http://127.0.0.1:8080/quiz?key=a%2Bb", true },
    { "ftp://files.example.com", false },
    { "javascript:alert(1)", false },
    { "market://details?id=app", false },
    { "https:", false },
    { "https://", false },
    { "https:///path", false },
    { "example.com/no-scheme", false },
    { "", false },
    { "https://bad host/", false },
  };
  LocalSystemBrowser browser;
  std::size_t opened = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(browser.openUrl(c.url), c.opens);
    opened += c.opens;
  }
  EXPECT_EQ(browser.opened().size(), opened);
  // Each address lands in exactly one list: of the 12 cases 3 open and 9 are refused.
  EXPECT_EQ(browser.refused().size(), std::size(cases) - opened);
  EXPECT_EQ(browser.opened()[0], "https://cafe.example.com/home");
}

TEST(LocalSystemBrowser, LogsNeitherPathNorQuery) {
  Console::clear();
  LocalSystemBrowser browser;
  browser.openUrl("https://quiz.example.com/play?token=QUERY-SECRET");
  // Here the secret stands where a host would, so for a refused address the log may name the
  // scheme but nothing after it.
  browser.openUrl("intent://QUERY-SECRET");
  EXPECT_TRUE(Console::contains("https://quiz.example.com"));
  EXPECT_TRUE(Console::contains("scheme 'intent'"));
  EXPECT_FALSE(Console::contains("QUERY-SECRET"));
}
