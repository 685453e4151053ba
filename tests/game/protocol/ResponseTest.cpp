/*
 * Runs literal tables through two text functions: Response::procHttpError, which takes the code
 * out of a status line, and Comm::maskUri, which stars out credential values in an address.
 * Neither needs an engine or a transport, so these are plain tests without a fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/Comm.h"
#include "protocol/Response.h"

TEST(ResponseTest, HttpErrorCodeIsTheStatusLinesSecondWord) {
  struct Case {
    const char* line;
    int code;
  };
  // A missing or non-numeric second word gives 0, and a run of spaces counts as one separator, so
  // "HTTP/2  404 Not Found" still gives 404.
  for (const Case& c : { Case { "HTTP/1.1 503 Service Unavailable", 503 },
                         Case { "HTTP/1.1 500", 500 }, Case { "HTTP/1.1", 0 }, Case { "", 0 },
                         Case { "HTTP/1.1 abc", 0 }, Case { "HTTP/2  404 Not Found", 404 } }) {
    SCOPED_TRACE(c.line);
    Response res(1, "u", nullptr, 1, false, std::nullopt);
    // True even for an empty line, so the return value does not tell whether a code was found.
    EXPECT_TRUE(res.procHttpError(c.line));
    EXPECT_EQ(res.http_error_code, c.code);
  }
}

TEST(ResponseTest, MaskHidesOnlyCredentialValues) {
  struct Case {
    const char* uri;
    const char* masked;
  };
  // A value is masked up to the next & or the end, and only when the whole parameter name matches:
  // my_auth_code stays readable, as does auth_code in the path. Repeated parameters are masked one
  // by one, and an empty value stays empty.
  for (const Case& c : {
           Case { "http://h/game/a?seq=1&google_id_token=abc&x=2",
                  "http://h/game/a?seq=1&google_id_token=****&x=2" },
           Case { "http://h/game/a?apple_id_token=x.y.z", "http://h/game/a?apple_id_token=****" },
           Case { "http://h/game/a?seq=1&auth_code=1&auth_code=2",
                  "http://h/game/a?seq=1&auth_code=****&auth_code=****" },
           Case { "http://h/game/a?seq=1&google_id_token=&x=1",
                  "http://h/game/a?seq=1&google_id_token=&x=1" },
           Case { "http://h/game/a?seq=1&my_auth_code=5", "http://h/game/a?seq=1&my_auth_code=5" },
           Case { "http://h/auth_code=5", "http://h/auth_code=5" },
           Case { "http://h/game/defence/doDefenceEnd?seq=3&result=1&last_key=k1&kill_unit=2",
                  "http://h/game/defence/doDefenceEnd?seq=3&result=1&last_key=****&kill_unit=2" },
           Case { "http://h/game/war/doWarEnd?seq=4&target_id=7&war_key=wk%2077&type=1",
                  "http://h/game/war/doWarEnd?seq=4&target_id=7&war_key=****&type=1" },
           Case { "http://h/game/login/Login?seq=0&uid1=3f9a&uid2=3f9a&version=1.0.0",
                  "http://h/game/login/Login?seq=0&uid1=****&uid2=****&version=1.0.0" },
       }) {
    EXPECT_EQ(Comm::maskUri(c.uri), c.masked);
  }
}
