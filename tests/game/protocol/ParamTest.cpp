/*
 * Checks how parameter lists become query strings: names and values alternate, values are escaped
 * unless marked raw, and a name without a value yields an empty one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "protocol/Comm.h"
#include "protocol/Param.h"

TEST(ParamTest, EscapesValuesByDefaultAndPassesRawOnes) {
  const std::string stored = "%7B%22id%22%3A%221%22%7D";
  EXPECT_EQ(makeParam({ "id", 12, "name", "가 b&c=d", "user_data", ParamValue::raw(stored) }),
            "id=12&name=%EA%B0%80+b%26c%3Dd&user_data=" + stored);
}

TEST(ParamTest, ValueTexts) {
  EXPECT_EQ(makeParam({ "a", std::int64_t { 1735689600123 }, "b", -3, "c", 123.5f, "d", 3.0f, "e",
                        true, "f", false, "g", std::string() }),
            "a=1735689600123&b=-3&c=123.5&d=3&e=True&f=False&g=");
  EXPECT_EQ(makeParam({}), "");
  EXPECT_EQ(makeParam({ "solo" }), "solo=");
  EXPECT_EQ(Comm::makeParam({ "x", 1 }), "x=1");
}

// An empty piece adds no separator, so id=5 is followed by one "&"; the first piece gets none in
// front.
TEST(ParamTest, BuilderJoinsPiecesAndReadyTexts) {
  ParamBuilder p;
  p.add("id", 5).append("").addRaw("quest", "1,2").append("mat=a%20b");
  EXPECT_EQ(p.str(), "id=5&quest=1,2&mat=a%20b");
  ParamBuilder empty;
  EXPECT_EQ(empty.append("x=1").str(), "x=1");
}
