/*
 * Checks how a URL's host is extracted and whether it is plain HTTP to another machine.
 */
#include "engine/io/UrlHost.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlHost, PlainHttpIsRemoteUnlessItsHostIsThisMachine) {
  struct Case {
    const char* url;
    const char* host;
    bool plainRemote;
  };
  for (const Case& c : {
           Case { "http://example.com", "example.com", true },
           Case { "HTTP://Example.com:8080/game/", "Example.com", true },
           Case { "http://192.0.2.1:9", "192.0.2.1", true },
           Case { "http://127.0.0.1.example.com/", "127.0.0.1.example.com", true },
           Case { "http://128.0.0.1", "128.0.0.1", true },
           Case { "http://127.0.0.256", "127.0.0.256", true },
           Case { "http://127.1", "127.1", true },
           Case { "http://[::2]:80", "::2", true },
           Case { "http://localhost.evil.test", "localhost.evil.test", true },
           Case { "http://127.0.0.1:8080/x", "127.0.0.1", false },
           Case { "http://127.255.3.4", "127.255.3.4", false },
           Case { "http://LocalHost./a", "LocalHost.", false },
           Case { "http://[::1]:9", "::1", false },
           Case { "https://example.com", "example.com", false },
       }) {
    EXPECT_EQ(engine::urlHost(c.url), c.host) << c.url;
    EXPECT_EQ(engine::isPlainRemoteHttp(c.url), c.plainRemote) << c.url;
  }
  EXPECT_EQ(engine::urlHost("no scheme"), "");
}

}  // namespace
