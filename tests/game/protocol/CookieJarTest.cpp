/*
 * Checks how cookie header text becomes name and value pairs, how a jar merges those pairs per
 * host, and how the host key is taken from an address. The first test runs a table of headers
 * through the static parser. The others go through capture and cookieString, which share the jar's
 * state, so the order of captures is part of what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "protocol/CookieJar.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(CookieJarTest, ParsesCookiesAndLeavesAttributesOut) {
  struct Case {
    const char* header;
    Pairs expected;
  };
  // The Expires date holds a comma, and another case uses a comma between two cookies, so the
  // date's tail must yield no pair of its own. Attribute names match in any letter case. In
  // "T=a=b;;,=v; flag" the name ends at the first equals sign, which leaves "a=b" as the value.
  const std::vector<Case> cases {
    { "A=1; Path=/", { { "A", "1" } } },
    { "A=1; path=/; VERSION=1", { { "A", "1" } } },
    { "S=x; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Max-Age=60; Domain=.g.test; Secure; "
      "HttpOnly; samesite=Lax",
      { { "S", "x" } } },
    { "A=1; Path=/,B=2; Path=/", { { "A", "1" }, { "B", "2" } } },
    { "  A=1", { { " A", "1" } } },  // only one leading blank is dropped
    { "T=a=b;;,=v; flag", { { "T", "a=b" } } },
    { "E=", { { "E", "" } } },
    { "", {} },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(CookieJar::parse(c.header), c.expected);
  }
}

TEST(CookieJarTest, KnownNameKeepsItsPlaceAndTakesTheNewValue) {
  CookieJar jar;
  const std::string host = "game.test";
  EXPECT_EQ(jar.cookieString(host), std::nullopt);
  jar.capture(host, "A=1; Path=/");
  EXPECT_EQ(jar.cookieString(host), "A=1");
  jar.capture(host, "B=2; Path=/");
  EXPECT_EQ(jar.cookieString(host), "A=1; B=2");
  jar.capture(host, "A=3; Path=/");
  EXPECT_EQ(jar.cookieString(host), "A=3; B=2");
  jar.capture(host, "Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT");
  EXPECT_EQ(jar.cookieString(host), "A=3; B=2") << "attributes alone change nothing";
}

TEST(CookieJarTest, HostsAreKeptApart) {
  CookieJar jar;
  jar.capture(CookieJar::hostOf("http://one.test/game/a"), "SID=1");
  jar.capture(CookieJar::hostOf("http://two.test:81/game/a"), "SID=2");
  // Letter case, path and query play no part in the key.
  EXPECT_EQ(jar.cookieString(CookieJar::hostOf("HTTP://One.Test/game/b?x=1")), "SID=1");
  EXPECT_EQ(jar.cookieString(CookieJar::hostOf("http://two.test:81/")), "SID=2");
  EXPECT_EQ(jar.cookieString(CookieJar::hostOf("http://two.test/")), std::nullopt)
      << "another port is another server";
  EXPECT_EQ(CookieJar::hostOf("not an address"), "");
}
