/*
 * Feeds raw header lines one by one to a collector and compares its completeness flag, status code
 * and header map with a table of expected outcomes. Each row gets a new collector, so nothing
 * carries over between rows. A second table drives the function that reads a code out of a single
 * status line, with no collector involved.
 */
#include "engine/io/HttpHeaderCollector.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::HttpHeaderCollector;

namespace {

TEST(HttpHeaderCollectorTest, CollectsLastAnswerOfTheTransfer) {
  using Headers = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool complete;
    // Expected even when complete is false: the interim-only row wants 100 and the cut block wants
    // 200, so a non-zero code alone does not prove a finished answer.
    int status;
    Headers headers;
  };
  // In the last row the tab line is joined to the value before it with one blank, giving "a b",
  // and the field "Status: 200" must not overwrite the STATUS entry, which holds the whole status
  // line.
  const std::vector<Case> cases {
    { "plain answer",
      { "HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n", "\r\n" },
      true,
      200,
      { { "STATUS", "HTTP/1.1 200 OK" }, { "CONTENT-LENGTH", "5" } } },
    { "names upper-cased, values trimmed, repeats joined with a comma",
      { "HTTP/1.1 200 OK\r\n", "set-cookie:  A=1; Path=/ \r\n", "Set-Cookie: B=2\r\n",
        "X-Mixed_Case: v\r\n", "\r\n" },
      true,
      200,
      { { "STATUS", "HTTP/1.1 200 OK" },
        { "SET-COOKIE", "A=1; Path=/,B=2" },
        { "X-MIXED_CASE", "v" } } },
    { "interim 100 Continue is replaced by the final answer",
      { "HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 503 Service Unavailable\r\n",
        "Retry-After: 3\r\n", "\r\n" },
      true,
      503,
      { { "STATUS", "HTTP/1.1 503 Service Unavailable" }, { "RETRY-AFTER", "3" } } },
    { "a followed redirect leaves only the last answer's headers",
      { "HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "Set-Cookie: R=1\r\n", "\r\n",
        "HTTP/1.1 200 OK\r\n", "\r\n" },
      true,
      200,
      { { "STATUS", "HTTP/1.1 200 OK" } } },
    { "only an interim answer is not complete",
      { "HTTP/1.1 100 Continue\r\n", "\r\n" },
      false,
      100,
      { { "STATUS", "HTTP/1.1 100 Continue" } } },
    { "a block cut before its blank line is not complete",
      { "HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n" },
      false,
      200,
      { { "STATUS", "HTTP/1.1 200 OK" }, { "CONTENT-LENGTH", "5" } } },
    { "folded continuation, lines without a colon, a Status field and stray text",
      { "garbage before\r\n", "HTTP/1.0 404 Not Found  \r\n", "X-Long: a\r\n", "\tb\r\n",
        "no colon here\r\n", ": nameless\r\n", "Status: 200\r\n", "\n" },
      true,
      404,
      { { "STATUS", "HTTP/1.0 404 Not Found" }, { "X-LONG", "a b" } } },
  };
  for (const auto& c : cases) {
    HttpHeaderCollector collector;
    for (const auto& line : c.lines) collector.addLine(line);
    // Names the row in a failure message, since the expectations below are shared by the whole
    // table.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collector.complete(), c.complete);
    EXPECT_EQ(collector.statusCode(), c.status);
    EXPECT_EQ(collector.headers(), c.headers);
  }
}

TEST(HttpHeaderCollectorTest, StatusCodeIsTheSecondWordWhenItIsThreeDigits) {
  struct Case {
    const char* line;
    int code;
  };
  // 0 stands for "no code". Two blanks before 404 are skipped, while "20x" and the four digits of
  // "2000" both give 0 and not a shortened number.
  const std::vector<Case> cases {
    { "HTTP/1.1 503 Service Unavailable", 503 },
    { "HTTP/2 200", 200 },
    { "HTTP/1.1  404", 404 },
    { "HTTP/1.1", 0 },
    { "HTTP/1.1 20x OK", 0 },
    { "HTTP/1.1 2000 OK", 0 },
    { "", 0 },
  };
  for (const auto& c : cases) EXPECT_EQ(engine::statusCodeOfLine(c.line), c.code) << c.line;
}

}  // namespace
