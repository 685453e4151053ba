/*
 * Checks that the map behaves as a list of entries in first-insertion order with a key lookup
 * beside it. Each test builds its own map, changes it, and compares keys(), values() or a plain
 * iteration with the expected sequence. The later tests turn to the places where entries and
 * lookup could drift apart: erasing, copying, moving and heavy churn.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
using Names = std::vector<std::string>;

// Gathers the keys by iterating, so that the order seen by a range-for can be compared with the
// one keys() reports.
template <class Map>
std::vector<typename Map::key_type> walk(const Map& m) {
  std::vector<typename Map::key_type> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}
}  // namespace

TEST(OrderedMapTest, KeepsFirstInsertionOrderWhenValuesAreReplaced) {
  OrderedMap<std::string, int> m;
  m.set("c", 1);
  m.set("a", 2);
  m["b"] = 3;
  // Replacing a value keeps the key's place: after c, a, b the writes a=20 and c=10 change the
  // values to 10, 20, 3 and leave the key order alone.
  m.set("a", 20);
  m["c"] = 10;

  EXPECT_EQ(m.size(), 3u);
  EXPECT_EQ(m.keys(), (Names { "c", "a", "b" }));
  EXPECT_EQ(m.values(), (std::vector<int> { 10, 20, 3 }));
  EXPECT_EQ(walk(m), m.keys());

  // insert never replaces.
  auto [it, inserted] = m.insert("a", 99);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 20);
  EXPECT_TRUE(m.insert("d", 4).second);
  EXPECT_EQ(m.keys(), (Names { "c", "a", "b", "d" }));
}

TEST(OrderedMapTest, LookupsFindPresentKeysOnly) {
  OrderedMap<int, std::string> m { { 5, "five" }, { -1, "minus" } };
  EXPECT_TRUE(m.contains(5));
  EXPECT_FALSE(m.contains(6));
  EXPECT_EQ(m.at(-1), "minus");
  EXPECT_EQ(m.find(5)->second, "five");
  EXPECT_EQ(m.find(6), m.end());
  ASSERT_NE(m.get(5), nullptr);
  *m.get(5) = "FIVE";
  EXPECT_EQ(m.at(5), "FIVE");
  EXPECT_EQ(m.get(6), nullptr);
  EXPECT_THROW(m.at(6), std::out_of_range);
  const auto& cm = m;
  EXPECT_EQ(cm.get(6), nullptr);
  EXPECT_EQ(cm.find(-1)->second, "minus");
}

TEST(OrderedMapTest, EraseRemovesAndReinsertedKeyGoesLast) {
  OrderedMap<std::string, int> m { { "a", 1 }, { "b", 2 }, { "c", 3 }, { "d", 4 } };
  EXPECT_TRUE(m.erase("b"));
  EXPECT_FALSE(m.erase("b"));
  EXPECT_FALSE(m.contains("b"));
  m.set("b", 22);
  EXPECT_EQ(m.keys(), (Names { "a", "c", "d", "b" }));

  // Erasing while walking, through the returned iterator.
  for (auto it = m.begin(); it != m.end();) {
    // erase(it) yields the entry after the erased one, so the loop must not advance again. The
    // values 1, 3, 4, 22 lose the odd ones, which leaves d and b.
    it = it->second % 2 == 1 ? m.erase(it) : std::next(it);
  }
  EXPECT_EQ(m.keys(), (Names { "d", "b" }));

  EXPECT_EQ(m.eraseIf([](const std::string& k, int) { return k == "d"; }), 1u);
  EXPECT_EQ(m.keys(), (Names { "b" }));
  EXPECT_EQ(m.at("b"), 22);

  m.clear();
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(m.contains("b"));
}

// The index refers into the entries it was built with; a copy must get its
// own, or lookups in the copy would reach the original's values.
TEST(OrderedMapTest, CopiesAreIndependentAndMovesLeaveSourceEmpty) {
  OrderedMap<std::string, int> a { { "x", 1 }, { "y", 2 } };
  OrderedMap<std::string, int> b = a;
  b.set("x", 100);
  b.erase("y");
  EXPECT_EQ(a.at("x"), 1);
  EXPECT_EQ(a.at("y"), 2);
  EXPECT_EQ(b.keys(), (Names { "x" }));

  OrderedMap<std::string, int> c;
  c = a;
  a.clear();
  EXPECT_EQ(c.at("y"), 2);

  OrderedMap<std::string, int> d = std::move(c);
  EXPECT_TRUE(c.empty());
  EXPECT_FALSE(c.contains("y"));
  // Adding to the target of the move shows that its lookup and its order came along: z joins after
  // x and y.
  d.set("z", 3);
  EXPECT_EQ(d.keys(), (Names { "x", "y", "z" }));
  EXPECT_EQ(d.at("x"), 1);

  c = std::move(d);
  EXPECT_EQ(c.keys(), (Names { "x", "y", "z" }));
  c.set("y", 7);
  EXPECT_EQ(c.values(), (std::vector<int> { 1, 7, 3 }));
}

TEST(OrderedMapTest, ManyInsertsAndErasesKeepIndexAndOrderConsistent) {
  OrderedMap<int, std::unique_ptr<int>> m;
  const int n = 10000;
  // 7919 shares no factor with 10000, so i * 7919 % n visits each key from 0 to 9999 exactly once,
  // in scattered order. The value i records the insertion turn.
  for (int i = 0; i < n; ++i) m.set(i * 7919 % n, std::make_unique<int>(i));
  const int* kept = m.at(1).get();
  for (int i = 0; i < n; i += 2) ASSERT_TRUE(m.erase(i));
  EXPECT_EQ(m.size(), static_cast<std::size_t>(n / 2));
  // An entry untouched by the churn still holds the same object.
  EXPECT_EQ(m.at(1).get(), kept);

  int previous = -1;
  for (const auto& [key, value] : m) {
    ASSERT_EQ(key % 2, 1);
    ASSERT_GT(*value, previous);  // still in insertion order
    previous = *value;
  }
  for (int i = 0; i < n; ++i) ASSERT_EQ(m.contains(i), i % 2 == 1) << i;
}
