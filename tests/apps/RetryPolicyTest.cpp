// The scripted player's retry policy, on requests completed by hand and a
// clock the test moves.

#include "apps/client/RetryPolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Http.h"

namespace {

// Builds a request that is already over, without sending anything: complete() hands it the result
// that a transport would have delivered.
std::shared_ptr<engine::HttpRequest> finished(const std::string& url, int status,
                                              const std::string& error) {
  engine::HttpRequestSpec ask;
  ask.url = url;
  auto request = std::make_shared<engine::HttpRequest>(ask);
  engine::HttpResult result;
  // Status 0 stands for a failure before any response, so the headers count as received only with
  // a real status.
  result.headersReceived = status > 0;
  result.statusCode = status;
  result.error = error;
  request->complete(result);
  return request;
}

TEST(RetryPolicyTest, TheErrorIsNamedAsAUserReadsIt) {
  struct Case {
    int status;
    const char* error;
    const char* name;
  };
  // Two different timeout texts share one name, and a text that fits no known kind, such as the
  // certificate problem, comes back unchanged.
  const std::vector<Case> cases {
    { 0, "Failed to connect to 127.0.0.1 port 9 after 0 ms: Couldn't connect to server",
      "refused" },
    { 0, "Could not resolve host: no-such-host.invalid", "not resolved" },
    { 0, "Operation timed out after 60001 milliseconds with 0 bytes received", "time-out" },
    { 0, "no byte moved for 400 ms", "time-out" },
    { 404, "HTTP/1.1 404 Not Found", "HTTP 404" },
    { 0, "SSL certificate problem", "SSL certificate problem" },
  };
  for (const Case& c : cases)
    EXPECT_EQ(RetryPolicy::errorName(*finished("http://h/game/a", c.status, c.error)), c.name)
        << c.error;
}

TEST(RetryPolicyTest, ARoadIsRetriedThreeTimesOneTwoAndFourSecondsApartThenGivenUp) {
  double now = 0;
  // The policy reads the clock through a reference to now, so adding to now passes the time
  // without sleeping.
  RetryPolicy policy([&now] { return now; });
  EXPECT_TRUE(policy.mayAnswer()) << "no failure: any popup is answered";
  // The loop appends a different number to the query for each failure, yet the waits still grow: a
  // road is counted by its address without the query.
  const std::string url = "http://host:8080/game/dl/Top?locale=ko&seq=";
  for (double wait : { 1.0, 2.0, 4.0 }) {
    policy.finished(*finished(url + std::to_string(wait), 0, "Couldn't connect to server"));
    EXPECT_FALSE(policy.mayAnswer());
    EXPECT_DOUBLE_EQ(policy.waitLeft(), wait);
    // Stops a quarter second short, then completes the wait: for 2.0 the answer is refused at 1.75
    // and given at 2.0. These steps are exact in binary, so no rounding blurs the limit.
    now += wait - 0.25;
    EXPECT_FALSE(policy.mayAnswer());
    now += 0.25;
    EXPECT_TRUE(policy.mayAnswer()) << wait;
    // Answered once: the same failure's popup is not held again.
    EXPECT_TRUE(policy.mayAnswer());
  }
  EXPECT_EQ(policy.retries(), 3);
  // The first try and three retries make the four tries named in the line below, so this failure
  // earns no further wait.
  policy.finished(*finished(url, 0, "Couldn't connect to server"));
  EXPECT_FALSE(policy.mayAnswer());
  EXPECT_TRUE(policy.gaveUp());
  EXPECT_EQ(policy.gaveUpLine(),
            "the server http://host:8080 failed: GET /game/dl/Top refused after 4 tries");
  now += 100;
  EXPECT_FALSE(policy.mayAnswer()) << "given up for good";
}

TEST(RetryPolicyTest, ARoadThatAnswersAgainStartsItsCountAfresh) {
  double now = 0;
  RetryPolicy policy([&now] { return now; });
  const std::string url = "http://host/game/model/Detail?key=";
  // Each round fails once and then succeeds on the same path with another key. If the success did
  // not clear the count, the second round would have to wait two seconds and the check after one
  // would fail.
  for (int round = 0; round < 3; ++round) {
    policy.finished(*finished(url + "buf", 503, "HTTP/1.1 503"));
    EXPECT_FALSE(policy.mayAnswer());
    now += 1;
    EXPECT_TRUE(policy.mayAnswer()) << "one second each time: " << round;
    policy.finished(*finished(url + "card", 200, ""));
  }
  // Another road's failures are counted apart.
  policy.finished(*finished("http://host/game/auth/Login?seq=1", 0, "no byte moved for 400 ms"));
  // A first failure on the login road waits one second, whatever the rounds above did on the other
  // road.
  EXPECT_FALSE(policy.mayAnswer());
  EXPECT_DOUBLE_EQ(policy.waitLeft(), 1.0);
  EXPECT_FALSE(policy.gaveUp());
}

}  // namespace
