/*
 * Feeds JSON texts to AtlasDescription::parse and checks which facts the result records. The
 * parser reports two levels of failure: a text that is not JSON gives no document at all, while a
 * value of the wrong shape still gives a document in which that part is unset. The first test
 * follows single sprite entries through these rules, the second the top level. Whoever reads a
 * document has to look at its flags and optionals before using the values.
 */
#include "engine/io/AtlasDescription.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(AtlasDescription, KeepsEachEntrysPartsInTheShapesASpriteNeeds) {
  // The object under "extra" has a "texture" and "sprites" of its own, which must not be taken for
  // the top-level ones. The nested "note" value has to be passed over without losing the place in
  // the entry.
  const auto doc = AtlasDescription::parse(R"({
    "extra": {"texture": "nested.png", "sprites": []},
    "texture": "icons.png",
    "sprites": [
      {"name": "a", "rect": [0, 1, 2.5, 3], "pivot": [0, 1], "pixelsPerUnit": 32, "note": [[{}]]},
      {"name": "b", "rect": [0, 1, 2], "pivot": [0, "1"], "pixelsPerUnit": "32"},
      {"name": "c", "rect": {"x": 0}, "pivot": [0, 1, 2]},
      {"name": 7, "rect": [0, 0, 1, [1]]},
      {"name": "d", "name": "e", "rect": [1, 1, 1, 1], "rect": null, "pivot": [1, 1], "pivot": 3},
      {"pixelsPerUnit": 5, "pixelsPerUnit": false},
      [1, 2], "text", 3, null, true
    ]
  })");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->textureIsText);
  EXPECT_EQ(doc->texture, "icons.png");
  ASSERT_TRUE(doc->spritesIsList);
  // Elements that are not objects keep their place in the list: six objects and five other values
  // make 11, so an index here is also the position in the JSON array.
  ASSERT_EQ(doc->entries.size(), 11u);

  const auto& a = doc->entries[0];
  EXPECT_TRUE(a.isObject && a.nameIsText && a.hasRect);
  EXPECT_EQ(a.name, "a");
  EXPECT_EQ(a.rect, (Rect { 0, 1, 2.5f, 3 }));
  EXPECT_EQ(a.pivot, (Vec2 { 0, 1 }));
  EXPECT_EQ(a.pixelsPerUnit, 32.0f);

  // Wrong shapes count as absent; a "rect" of any value is still there.
  for (std::size_t i : { 1u, 2u, 3u }) {
    SCOPED_TRACE(i);
    const auto& e = doc->entries[i];
    EXPECT_TRUE(e.isObject && e.hasRect);
    // Entry 1 has three numbers in its rect, a text inside its pivot and a text for pixelsPerUnit.
    // Entry 2 has an object as rect and three numbers as pivot. Entry 3 has an array as the fourth
    // rect value.
    EXPECT_FALSE(e.rect);
    EXPECT_FALSE(e.pivot);
    EXPECT_FALSE(e.pixelsPerUnit);
  }
  EXPECT_FALSE(doc->entries[3].nameIsText);

  // A repeated key keeps its last value.
  const auto& d = doc->entries[4];
  EXPECT_EQ(d.name, "e");
  EXPECT_TRUE(d.hasRect);
  // The earlier [1, 1, 1, 1] must not survive the later null: the last value decides, even when
  // its shape is wrong.
  EXPECT_FALSE(d.rect);
  EXPECT_FALSE(d.pivot);
  const auto& f = doc->entries[5];
  EXPECT_FALSE(f.hasRect || f.nameIsText || f.pixelsPerUnit);

  const char* kinds[] = { "array", "string", "number", "null", "boolean" };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(doc->entries[6 + i].isObject);
    EXPECT_EQ(doc->entries[6 + i].kind, kinds[i]);
  }
}

TEST(AtlasDescription, TopLevelShapesAndTextsThatAreNotJson) {
  struct Case {
    const char* text;
    bool json, textureIsText, spritesIsList;
    std::size_t entries;
  };
  // In the rows with json false the remaining columns are never compared, because the loop goes on
  // to the next case when there is no document.
  const Case cases[] = {
    { R"({"texture": "p.png", "sprites": [{}]})", true, true, true, 1 },
    { R"({"texture": 5, "sprites": [{}]})", true, false, true, 1 },
    { R"({"texture": "p.png", "sprites": {"a": {}}})", true, true, false, 0 },
    { R"({"texture": "p.png", "sprites": [{}, {}], "sprites": [{}]})", true, true, true, 1 },
    { R"({"texture": "p.png", "sprites": [{}], "sprites": 1})", true, true, false, 0 },
    { R"({"texture": "p.png", "texture": ["p.png"], "sprites": []})", true, false, true, 0 },
    { R"([{"texture": "p.png", "sprites": []}])", true, false, false, 0 },
    { R"("texture")", true, false, false, 0 },
    { R"({"texture": "p.png", "sprites": [{}]} x)", false, false, false, 0 },
    { R"({"texture": "p.png", "sprites": [{})", false, false, false, 0 },
    { "", false, false, false, 0 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto doc = AtlasDescription::parse(c.text);
    ASSERT_EQ(doc.has_value(), c.json);
    if (!doc) continue;
    EXPECT_EQ(doc->textureIsText, c.textureIsText);
    EXPECT_EQ(doc->spritesIsList, c.spritesIsList);
    EXPECT_EQ(doc->entries.size(), c.entries);
  }
}
