/*
 * Decodes skeleton descriptions, from fixture files and from text written in the tests, and checks
 * the data, warnings and error that come back. A file that cannot be read as an object gives no
 * data and an error, while a bad entry inside a readable one costs a warning and that entry. The
 * last test goes through the registered decoder, where bytes go in and a shared asset or null
 * comes out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Console.h"

using namespace engine;

namespace {

// Reads the file as raw bytes, with no newline translation. A missing file gives an empty string,
// which decode() turns into an error, so callers notice it through their check of the data.
std::string readFixture(const std::string& relative) {
  std::ifstream in(std::string(CLIENT_TESTING_DIR) + "/fixtures/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SkeletonDataTest, ReadsEveryPartOfTheFile) {
  auto r = SkeletonData::decode("soldier", readFixture("skeletons/soldier.skel.json"));
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_TRUE(r.warnings.empty());
  const SkeletonData& d = *r.data;

  ASSERT_EQ(d.animations().size(), 4u);
  EXPECT_EQ(d.animations()[0].name, "idle");
  EXPECT_EQ(d.animations()[3].name, "die");
  const auto* attack = d.findAnimation("attack");
  ASSERT_TRUE(attack);
  EXPECT_FLOAT_EQ(attack->duration, 0.5f);
  // The sizes are asserted, not just expected, because the lines below index into the lists.
  ASSERT_EQ(attack->events.size(), 2u);
  EXPECT_EQ(attack->events[0].name, "hit");  // sorted by time
  EXPECT_EQ(attack->events[1].name, "end");
  EXPECT_FALSE(d.hasAnimation("run"));

  EXPECT_EQ(d.halfExtents(), (Vec2 { 40, 60 }));
  EXPECT_EQ(d.bonePosition("effect_pos"), (Vec2 { 10, 30 }));
  // An unknown bone gives no value, so it cannot be mistaken for a bone that sits at the origin.
  EXPECT_EQ(d.bonePosition("hand"), std::nullopt);
  EXPECT_EQ(d.slotNames(), (std::vector<std::string> { "shadow", "body", "weapon" }));
  ASSERT_TRUE(d.firstMaterial());
  EXPECT_EQ(d.firstMaterial()->name(), "soldier_Material");
}

TEST(SkeletonDataTest, TheShortMaterialFormIsOneAtlasWithOneMaterial) {
  auto r =
      SkeletonData::decode("hero", readFixture("bundles/src/armybase/skeletons/hero.skel.json"));
  ASSERT_TRUE(r.data) << r.error;
  ASSERT_TRUE(r.data->firstMaterial());
  EXPECT_EQ(r.data->firstMaterial()->name(), "hero_Material");
  EXPECT_EQ(r.data->findAnimation("attack")->events.at(0).name, "hit");
}

TEST(SkeletonDataTest, BadEntriesAreSkippedWithAWarningAndBadFilesAreErrors) {
  struct Case {
    const char* text;
    bool readable;
    std::size_t animations;
    std::size_t warnings;
  };
  // An empty object is readable and gives no warning, since every part is optional. In the first
  // case with entries, "a" has a negative duration and "b" has none, so "c" alone is kept with two
  // warnings. 1e300 is a valid number in JSON but too large for a float. An event later than its
  // animation's end, or without a name, is dropped while the animation stays.
  const Case cases[] = {
    { "", false, 0, 0 },
    { "not json", false, 0, 0 },
    { "[1, 2]", false, 0, 0 },
    { "{}", true, 0, 0 },
    { R"({"animations": {"a": {"duration": -1}, "b": {}, "c": {"duration": 1}}})", true, 1, 2 },
    { R"({"animations": {"a": {"duration": 1e300}}})", true, 0, 1 },
    { R"({"animations": [{"name": "a", "duration": 1}, {"duration": 2}]})", true, 1, 1 },
    { R"({"animations": {"a": {"duration": 1, "events": [{"time": 2, "name": "late"},
          {"time": 0.5}, {"time": 0.5, "name": "ok"}]}}})",
      true, 1, 2 },
    { R"({"animations": 7, "bounds": [1], "bones": {"b": [1, "x"]}, "slots": [1, "s"]})", true, 0,
      4 },
    { R"({"bounds": [-1, 2], "material": 3, "atlases": {}})", true, 0, 3 },
  };
  for (const auto& c : cases) {
    auto r = SkeletonData::decode("case", c.text);
    EXPECT_EQ(r.data != nullptr, c.readable) << c.text;
    // Without data there is nothing more to count, and the error text must say something.
    if (!r.data) {
      EXPECT_FALSE(r.error.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(r.data->animations().size(), c.animations) << c.text;
    EXPECT_EQ(r.warnings.size(), c.warnings) << c.text;
  }
}

TEST(SkeletonDataTest, DeeplyNestedInputIsRefusedWithoutCrashing) {
  // One hundred thousand open brackets would exhaust the stack of a reader that simply recursed
  // into them. The test expects the file to survive with one warning and no animations value taken
  // from it.
  const std::string deep =
      "{\"animations\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  auto r = SkeletonData::decode("deep", deep);
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.warnings.size(), 1u);
}

TEST(SkeletonDataTest, RegisteredDecoderTurnsBytesIntoSkeletonDataOrNull) {
  // Decoding by asset kind needs the decoders registered first.
  AnimModule::registerDecoders();
  const std::string text = R"({"animations": {"idle": {"duration": 1}}})";
  auto asset =
      AssetDecoders::decode(AssetKind::SkeletonData, "unit",
                            { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
  // The cast gives null both for a failed decode and for an asset of another type, so one
  // assertion covers the two.
  auto data = std::dynamic_pointer_cast<SkeletonData>(asset);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name(), "unit");
  EXPECT_TRUE(data->hasAnimation("idle"));

  // Cleared so that the message found below can only come from this decode. It has to carry the
  // asset's name, which tells a reader of the log what failed.
  Console::clear();
  const std::string junk = "\x01\x02{";
  EXPECT_FALSE(
      AssetDecoders::decode(AssetKind::SkeletonData, "junk",
                            { reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size() }));
  EXPECT_TRUE(Console::contains("junk"));
}

}  // namespace
