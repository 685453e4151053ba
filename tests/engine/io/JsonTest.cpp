/*
 * Writes plain structs to JSON text and reads them back through the list of keys and member
 * pointers that each model declares. Reading has two levels of failure: text that cannot be used
 * at all leaves parsed false with an error, while a single unsuitable member is listed as a
 * problem and the rest is still read. The tests compare exact text, exact values and the exact
 * list of problems, so a change in order or wording shows up here.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Declares no jsonFields(), unlike the models below, yet is written and read as an object with the
// keys x, y and z.
struct Point3 {
  float x { 0 }, y { 0 }, z { 0 };
  bool operator==(const Point3&) const = default;
};

struct AppleTokenModel {
  std::string playerId;
  std::string publicKeyUrl;
  std::string bundleId;
  // Needs 64 bits: the 1735689600123 used below is far past the range of a 32-bit int.
  std::int64_t timestamp { 0 };
  std::string salt;
  std::string sign;
  // Pairs each key with a pointer to its member. The order of the tuple is the order of the
  // output, which is compared as text below, so moving an entry changes what is written.
  static auto jsonFields() {
    return std::tuple { jsonField("playerId", &AppleTokenModel::playerId),
                        jsonField("publicKeyUrl", &AppleTokenModel::publicKeyUrl),
                        jsonField("bundleId", &AppleTokenModel::bundleId),
                        jsonField("timestamp", &AppleTokenModel::timestamp),
                        jsonField("salt", &AppleTokenModel::salt),
                        jsonField("sign", &AppleTokenModel::sign) };
  }
};

struct AssetBundleOne {
  std::string key;
  int version { 0 };
  static auto jsonFields() {
    return std::tuple { jsonField("key", &AssetBundleOne::key),
                        jsonField("version", &AssetBundleOne::version) };
  }
};

struct AssetbundlesVersion {
  std::vector<AssetBundleOne> bundles;
  static auto jsonFields() {
    return std::tuple { jsonField("bundles", &AssetbundlesVersion::bundles) };
  }
};

// Brings together the member kinds under test: numbers of several widths, a bool, text, lists, a
// nested model and a list of models.
struct Sample {
  int i { 0 };
  float f { 0 };
  bool b { false };
  Point3 v;
  std::string str;
  std::vector<int> iArray;
  std::vector<int> iList;
  std::int64_t big { 0 };
  double d { 0 };
  AssetBundleOne one;
  std::vector<AssetBundleOne> many;
  static auto jsonFields() {
    return std::tuple { jsonField("i", &Sample::i),         jsonField("f", &Sample::f),
                        jsonField("b", &Sample::b),         jsonField("v", &Sample::v),
                        jsonField("str", &Sample::str),     jsonField("iArray", &Sample::iArray),
                        jsonField("iList", &Sample::iList), jsonField("big", &Sample::big),
                        jsonField("d", &Sample::d),         jsonField("one", &Sample::one),
                        jsonField("many", &Sample::many) };
  }
};

Sample filledSample() {
  Sample s;
  s.i = 10;
  // Has no exact binary form. Widened to double it would print as 99.9000015..., so it shows
  // whether floats are written with their own shortest digits.
  s.f = 99.9f;
  s.b = true;
  s.v = { 39.56f, 21.2f, 6.4f };
  // Holds quotes that need escaping and letters outside ASCII, which must come back byte for byte.
  s.str = "JSON Test String \"quoted\" 한글";
  s.iArray = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
  s.iList = { 0, 2, 4, 6, 8 };
  // This is -(2^53 + 1), the first whole number in that direction a double cannot hold; a detour
  // through double would end in 992.
  s.big = -9007199254740993;
  s.d = 0.1;
  s.one = { "armybase", 3 };
  s.many = { { "a", 1 }, { "b", 2 } };
  return s;
}

}  // namespace

TEST(Json, WritesMembersInDeclaredOrder) {
  AppleTokenModel token { "G:1", "https://k/pub.cer", "com.x", 1735689600123, "c2FsdA==", "c2ln" };
  EXPECT_EQ(toJson(token),
            R"({"playerId":"G:1","publicKeyUrl":"https://k/pub.cer","bundleId":"com.x",)"
            R"("timestamp":1735689600123,"salt":"c2FsdA==","sign":"c2ln"})");
  auto back = fromJson<AppleTokenModel>(toJson(token));
  EXPECT_TRUE(back.report.ok());
  EXPECT_EQ(back.value.timestamp, 1735689600123);
  EXPECT_EQ(back.value.sign, "c2ln");
}

TEST(Json, IndentsByFourBlanks) {
  AssetbundlesVersion list { { { "armybase", 1 }, { "bg", 1 } } };
  EXPECT_EQ(toJsonIndented(list), R"({
    "bundles": [
        {
            "key": "armybase",
            "version": 1
        },
        {
            "key": "bg",
            "version": 1
        }
    ]
})");
  // An empty list stays on one line as [] and is not left out.
  EXPECT_EQ(toJsonIndented(AssetbundlesVersion {}), "{\n    \"bundles\": []\n}");
}

TEST(Json, EveryMemberKindRoundTrips) {
  Sample s = filledSample();
  std::string text = toJsonIndented(s);
  // The comma is part of the search, so a longer number such as 99.90000152 would not match.
  EXPECT_NE(text.find("\"f\": 99.9,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"x\": 39.56"), std::string::npos) << text;
  auto back = fromJson<Sample>(text);
  ASSERT_TRUE(back.report.ok()) << back.report.error;
  EXPECT_EQ(back.value.i, 10);
  // Compared without tolerance: the shortest digits must read back to the very same float.
  EXPECT_EQ(back.value.f, 99.9f);
  EXPECT_TRUE(back.value.b);
  EXPECT_EQ(back.value.v, s.v);
  EXPECT_EQ(back.value.str, s.str);
  EXPECT_EQ(back.value.iArray, s.iArray);
  EXPECT_EQ(back.value.iList, s.iList);
  EXPECT_EQ(back.value.big, s.big);
  EXPECT_EQ(back.value.d, 0.1);
  EXPECT_EQ(back.value.one.key, "armybase");
  ASSERT_EQ(back.value.many.size(), 2u);
  EXPECT_EQ(back.value.many[1].key, "b");
  EXPECT_EQ(back.value.many[1].version, 2);
}

TEST(Json, ReadsTheVersionListAsTheServerWritesIt) {
  auto list = fromJson<AssetbundlesVersion>(
      R"({"bundles":[{"key":"armybase","version":3},{"key":"locale_ko","version":1}]})");
  ASSERT_TRUE(list.report.ok());
  ASSERT_EQ(list.value.bundles.size(), 2u);
  EXPECT_EQ(list.value.bundles[0].key, "armybase");
  EXPECT_EQ(list.value.bundles[0].version, 3);
  EXPECT_EQ(list.value.bundles[1].key, "locale_ko");
}

// A member that is missing, null or of the wrong type keeps the value it had before the call,
// which is why some are set to non-default values first. Missing, null and unknown members are not
// reported; wrong types and numbers out of range are.
TEST(Json, ToleratesMissingUnknownAndWronglyTypedMembers) {
  Sample s;
  s.i = 5;
  s.str = "kept";
  s.f = 1.5f;
  JsonReport report = readJson(R"({
      "i": "ten", "f": 1e300, "b": 1, "str": null, "extra": [1, 2],
      "iList": [1, "x", 3], "big": 18446744073709551615, "v": {"x": 2, "y": true},
      "many": [{"key": "a", "version": 2.5}, 7], "one": {"version": 3000000000}
  })",
                               s);
  EXPECT_TRUE(report.parsed);
  // ok() is stricter than parsed: the text was valid JSON, but problems were recorded.
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(s.i, 5);
  EXPECT_EQ(s.f, 1.5f);
  EXPECT_FALSE(s.b);
  EXPECT_EQ(s.str, "kept");
  // A bad element keeps its place as a default value, so the elements after it do not shift: [1,
  // "x", 3] becomes 1, 0, 3.
  EXPECT_EQ(s.iList, (std::vector<int> { 1, 0, 3 }));
  // 18446744073709551615 is 2^64 - 1, past the signed 64-bit range. It is refused and neither
  // wrapped to -1 nor cut to the maximum.
  EXPECT_EQ(s.big, 0);
  EXPECT_EQ(s.v, (Point3 { 2, 0, 0 }));
  ASSERT_EQ(s.many.size(), 2u);
  EXPECT_EQ(s.many[0].key, "a");
  EXPECT_EQ(s.many[0].version, 0);
  EXPECT_EQ(s.one.version, 0);
  // Problems follow the order of jsonFields(), not of the text: "one" is reported before "many"
  // although the text has them the other way round. Each path names the nested member or the list
  // index.
  const std::vector<std::string> expected {
    "i: expected an integer",        "f: out of range",
    "b: expected true or false",     "v.y: expected a number",
    "iList[1]: expected an integer", "big: out of range",
    "one.version: out of range",     "many[0].version: expected an integer",
    "many[1]: expected an object",
  };
  EXPECT_EQ(report.problems, expected);
}

TEST(Json, MalformedTextIsAnErrorValueNotAnException) {
  // "[1,2]" and "\"text\"" are valid JSON but not objects. 1e999 is too large even for a double,
  // so it spoils the whole text, whereas the 1e300 above only spoils its member.
  for (std::string_view bad : { "", "{", "{\"i\":}", "[1,2]", "\"text\"", "{\"i\":1} trailing",
                                "{\"i\":1e999}", "\xFF\xFE{}" }) {
    auto result = fromJson<Sample>(bad);
    EXPECT_FALSE(result.report.parsed) << bad;
    EXPECT_FALSE(result.report.error.empty()) << bad;
    // Holds for "{\"i\":1} trailing" too, so nothing is stored before the text has been accepted
    // to its end.
    EXPECT_EQ(result.value.i, 0) << bad;
  }
}

TEST(Json, WritesInvalidUtf8AndNonFiniteFloatsWithoutFailing) {
  Sample s;
  // \xC3 opens a two-byte UTF-8 sequence, but a blank follows. The lone byte is expected as
  // U+FFFD, the bytes EF BF BD, with the text around it kept.
  s.str = "bad \xC3 byte";
  s.f = std::numeric_limits<float>::infinity();
  std::string text = toJson(s);
  EXPECT_NE(text.find("\"str\":\"bad \xEF\xBF\xBD byte\""), std::string::npos) << text;
  // JSON has no notation for infinity, so null takes its place.
  EXPECT_NE(text.find("\"f\":null"), std::string::npos) << text;
}

TEST(Json, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
  struct Case {
    std::string text;
    bool within;
  };
  const std::string deep64 = std::string(64, '[') + std::string(64, ']');
  // The object around the 64 arrays is the one level too many, so objects and arrays share one
  // count.
  const std::string deep65 = "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}";
  // In the text case the escaped quote must not end the string, or the 100 braces after it would
  // count as levels. The row with leading closing brackets is not valid JSON and still passes: the
  // check only counts depth.
  const std::vector<Case> cases {
    { "{}", true },
    { deep64, true },
    { deep65, false },
    // Brackets inside texts, escaped quotes included, are no nesting.
    { "{\"a\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}", true },
    // Closing brackets never take the count below zero.
    { std::string(10, ']') + deep64, true },
    { std::string(100000, '['), false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(engine::jsonNestingWithin(c.text), c.within);
    std::string error;
    if (!c.within) {
      // The 100000 brackets are refused with the limit named in the error, so a recursive parser
      // never gets to use up the stack on them.
      EXPECT_FALSE(engine::parseJson(c.text, error));
      EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    }
  }
}
