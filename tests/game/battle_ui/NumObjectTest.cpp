/*
 * Follows floating damage and heal numbers from the hit to the end of their fade, and the reuse of
 * their objects. Without a pool manager a faded number is destroyed; with one it is parked and
 * handed out again, and it must then look like a new copy. The number of copies in flight is also
 * capped, so a further hit restarts the oldest one. The tests step the engine's time and compare
 * sprites, transforms and object identity, using handles where an object may be destroyed on the
 * way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattleUiFixture.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle/units/FloatingNumbers.h"
#include "battle_ui/NumObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

using uitest::BattleUiTest;
using Kind = NumObject::NumType;

class NumObjectTest : public BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    layer = engine::Object::create("유닛레이어");
  }
  // The position is the same for every number, so tests can expect x = 1 and y = 2 at the start
  // and measure the rise from there.
  static NumObject* make(int dmg, Kind kind = Kind::Dmg) {
    NumObject* n = NumObject::make(layer, { 1, 2, 0 }, dmg, kind);
    EXPECT_TRUE(n);
    return n;
  }
  // The digit pictures the shown variant draws, as digits.
  static std::string drawn(const NumObject& n,
                           const std::vector<engine::AssetRef<engine::Sprite>>& font) {
    std::string out;
    engine::Object* variant = n.lengthType[n.length].get();
    // The length is the digit count less one, so 42 has length 1 and reads num0 and num1.
    for (int d = 0; d <= n.length; ++d) {
      auto* r =
          variant->findChild("num" + std::to_string(d))->getComponent<engine::SpriteRenderer>();
      // The digit is found by comparing the sprite with the ten of the given font. A sprite from
      // another font matches none and adds nothing, so a wrong font yields a shorter string and
      // fails the comparison.
      for (int v = 0; v < 10; ++v)
        if (r->sprite() && r->sprite() == font[v].asset) out += static_cast<char>('0' + v);
    }
    return out;
  }
  static inline engine::Object* layer = nullptr;
};

TEST_F(NumObjectTest, AmountPicksVariantAndDigits) {
  struct Case {
    int dmg, length;
    const char* digits;
  };
  // The rows sit on the edges of the variants: 0 still draws one digit, 99999 is the last with
  // five, and amounts above 999999 are drawn as 999999, up to the largest int.
  for (const Case& c : { Case { 0, 0, "0" }, Case { 10, 1, "10" }, Case { 99999, 4, "99999" },
                         Case { 100000, 5, "100000" }, Case { 999999, 5, "999999" },
                         Case { 1000000, 5, "999999" }, Case { 2147483647, 5, "999999" } }) {
    NumObject* n = make(c.dmg);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->length, c.length) << c.dmg;
    for (int k = 0; k < NumObject::kVariants; ++k)
      EXPECT_EQ(n->lengthType[k]->activeSelf(), k == c.length) << c.dmg << " variant " << k;
    EXPECT_EQ(drawn(*n, n->dmgFont), c.digits) << c.dmg;
    EXPECT_NEAR(n->object()->position().x, 1, 1e-5f);
  }
}

TEST_F(NumObjectTest, KindPicksFontAndCriticalPopsThenFadesLater) {
  NumObject* heal = make(42, Kind::Heal);
  EXPECT_EQ(drawn(*heal, heal->healFont), "42");
  // A kind outside the enum falls back to the damage font.
  NumObject* odd = make(7, static_cast<Kind>(9));
  EXPECT_EQ(drawn(*odd, odd->dmgFont), "7");

  // Handles, because both objects are destroyed during the loop; a handle then reads as null.
  const engine::ObjectHandle plain = make(5)->object();
  const engine::ObjectHandle crit = make(5, Kind::CriDmg)->object();
  // The -1 marks a number that has not ended. If one never ends, the value stays -1 and the timing
  // checks below fail.
  int plainEnd = -1, critEnd = -1;
  float biggest = 0, lastCritScale = 0;
  for (int f = 1; f <= 60; ++f) {
    frame();
    if (const engine::Object* c = crit.get()) {
      lastCritScale = c->localScale().x;
      biggest = std::max(biggest, lastCritScale);
    }
    // A number is gone once its fade has ended.
    if (plainEnd < 0 && !plain.get()) plainEnd = f;
    if (critEnd < 0 && !crit.get()) critEnd = f;
    // Frame 6 is 0.1 seconds at 60 frames a second, the peak of the critical pop.
    if (f == 6) {
      ASSERT_TRUE(crit.get());
      EXPECT_NEAR(crit->localScale().x, 1.5f, 0.01f);
    }
  }
  EXPECT_NEAR(biggest, 1.5f, 0.01f);
  EXPECT_NEAR(lastCritScale, 1, 0.01f);
  // The plain number ends near frame 30 and the critical one near frame 36, each within two
  // frames.
  EXPECT_NEAR(plainEnd / 60.0f, 0.5f, 2 / 60.0f);
  EXPECT_NEAR((critEnd - plainEnd) / 60.0f, 0.1f, 2 / 60.0f);
}

TEST_F(NumObjectTest, AFadedNumberRemovesItselfAndTheNextOneStartsFresh) {
  NumObject* first = make(3);
  const engine::ObjectHandle firstObject = first->object();
  seconds(0.6f);
  EXPECT_FALSE(firstObject.get()) << "destroyed at the end of its fade";
  EXPECT_TRUE(layer->children().empty());
  NumObject* again = make(12345);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->object()->activeSelf());
  EXPECT_EQ(drawn(*again, again->dmgFont), "12345");
  EXPECT_NEAR(again->object()->localScale().x, 1, 1e-6f);
  EXPECT_EQ(layer->children().size(), 1u);
}

TEST_F(NumObjectTest, WithTheBattlesPoolsAFadedNumberIsParkedAndHandedOutAgainAsNew) {
  engine::Object* holder = engine::Object::create("pools");
  // From here on this manager takes back faded numbers, which changes the end of a number from
  // destroyed to parked.
  auto* pools = holder->addComponent<DefenceObjectPoolManager>();
  // Three digits and a critical kind, so that a leftover variant, font or scale would show when
  // the copy returns as a two-digit heal.
  NumObject* crit = make(987, Kind::CriDmg);
  engine::Object* parked = crit->object();
  const engine::ObjectHandle handle = parked;
  seconds(0.7f);
  ASSERT_TRUE(handle.get()) << "kept, not destroyed";
  EXPECT_FALSE(parked->activeSelf());
  // Parking also takes the copy out of the layer, so idle copies do not count among its children.
  EXPECT_NE(parked->parent(), layer);
  EXPECT_EQ(pools->idleCopies(NumObject::kResource), 1u);

  // Taken again for another amount and kind: placed and drawn as a fresh
  // copy, and it fades and parks again.
  NumObject* again = make(42, Kind::Heal);
  EXPECT_EQ(again, crit);
  EXPECT_EQ(parked->parent(), layer);
  EXPECT_TRUE(parked->activeSelf());
  EXPECT_EQ(pools->idleCopies(NumObject::kResource), 0u);
  EXPECT_EQ(again->length, 1);
  EXPECT_EQ(drawn(*again, again->healFont), "42");
  for (int k = 0; k < NumObject::kVariants; ++k)
    EXPECT_EQ(again->lengthType[k]->activeSelf(), k == 1) << k;
  EXPECT_NEAR(parked->position().x, 1, 1e-5f);
  EXPECT_NEAR(parked->position().y, 2, 1e-5f);
  EXPECT_NEAR(parked->localScale().x, 1, 1e-6f);
  seconds(0.7f);
  EXPECT_FALSE(parked->activeSelf());
  EXPECT_EQ(pools->idleCopies(NumObject::kResource), 1u);
}

TEST_F(NumObjectTest, TheCopyParkedLastIsHandedOutFirstAndAGoneOneIsPassedOver) {
  engine::Object* holder = engine::Object::create("pools");
  auto* pools = holder->addComponent<DefenceObjectPoolManager>();
  const char* res = NumObject::kResource;
  engine::Object* a = pools->GetCopy(res, layer);
  engine::Object* b = pools->GetCopy(res, layer);
  engine::Object* c = pools->GetCopy(res, layer);
  ASSERT_TRUE(a && b && c);
  pools->FreeCopy(res, a);
  pools->FreeCopy(res, b);
  pools->FreeCopy(res, c);
  EXPECT_EQ(pools->idleCopies(res), 3u);
  // Copies come back last in, first out: after a, b, c the next one is c.
  EXPECT_EQ(pools->GetCopy(res, layer), c);
  EXPECT_EQ(c->parent(), layer);
  EXPECT_TRUE(c->activeInHierarchy());
  pools->FreeCopy(res, c);
  // The copy is destroyed while it lies idle, so its entry outlives it. The next request has to
  // drop that entry and go on to b rather than hand out a dead object.
  engine::destroy(c);
  seconds(0.1f);
  EXPECT_EQ(pools->GetCopy(res, layer), b) << "the destroyed copy is skipped";
  EXPECT_EQ(pools->GetCopy(res, layer), a);
  EXPECT_EQ(pools->idleCopies(res), 0u);
}

// A copy is parked as it stands, wherever it was: freed from under a moved,
// turned and scaled parent after moving, turning and growing itself, it is
// handed out under another placed exactly as a fresh copy is.
TEST_F(NumObjectTest, ACopyFreedFromUnderAPlacedParentComesBackPlacedAsAFreshOne) {
  engine::Object* holder = engine::Object::create("pools");
  auto* pools = holder->addComponent<DefenceObjectPoolManager>();
  const char* res = NumObject::kResource;
  engine::Object* away = engine::Object::create("away");
  // Offset, rotation and uneven scale together: if parking or handing out kept the world
  // placement, these values would leak into the copy's local ones.
  away->setLocalPosition({ 3, -2, 7 });
  away->setLocalEulerAngles({ 10, 20, 30 });
  away->setLocalScale({ 2, 0.5f, 3 });
  engine::Object* used = pools->GetCopy(res, away);
  ASSERT_TRUE(used);
  used->setLocalPosition({ 0.25f, 1.5f, -4 });
  used->setLocalEulerAngles({ 0, 0, 45 });
  used->setLocalScale({ 1.5f, 1.5f, 1.5f });
  pools->FreeCopy(res, used);

  engine::Object* there = engine::Object::create("there");
  there->setLocalPosition({ -1, 4, 0.5f });
  there->setLocalScale({ 1, 2, 1 });
  engine::Object* again = pools->GetCopy(res, there);
  ASSERT_EQ(again, used);
  // Requested second, while the only idle copy is already taken, so this one has to be created and
  // can serve as the reference.
  engine::Object* fresh = pools->GetCopy(res, there);
  ASSERT_TRUE(fresh);
  ASSERT_NE(fresh, used) << "made anew: none was idle";
  // Exact comparison without a tolerance: a value converted through a parent's transform and back
  // could differ by rounding, and that counts as a failure.
  const auto same = [](engine::Vec3 a, engine::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  };
  EXPECT_TRUE(same(again->localPosition(), fresh->localPosition()));
  EXPECT_TRUE(same(again->position(), fresh->position()));
  EXPECT_TRUE(same(again->localScale(), fresh->localScale()));
  EXPECT_TRUE(same(again->lossyScale(), fresh->lossyScale()));
  EXPECT_TRUE(same(again->localEulerAngles(), fresh->localEulerAngles()));
  EXPECT_TRUE(same(again->findChild("length1")->position(), fresh->findChild("length1")->position()));
}

TEST_F(NumObjectTest, HitsBeyondTheNumbersInFlightTakeOverTheOldestWhichStartsAgain) {
  constexpr std::size_t cap = FloatingNumbers::kInFlight;
  std::vector<engine::ObjectHandle> made;
  for (std::size_t i = 0; i < cap; ++i) made.emplace_back(make(1)->object());
  // The oldest is at the top of a critical pop when it is taken over.
  NumObject* oldest = made[0]->getComponent<NumObject>();
  // Restarting it in place does not make it younger: it is still the first to be taken over below.
  oldest->Init(5, Kind::CriDmg);
  seconds(0.1f);
  ASSERT_GT(made[0]->localScale().x, 1.4f);
  const std::size_t children = layer->children().size();

  NumObject* taken = make(777);
  EXPECT_EQ(taken, oldest) << "the oldest in flight";
  EXPECT_EQ(layer->children().size(), children) << "no new copy";
  EXPECT_EQ(FloatingNumbers::inFlight(), cap);
  EXPECT_EQ(taken->type, Kind::Dmg);
  EXPECT_EQ(drawn(*taken, taken->dmgFont), "777");
  EXPECT_NEAR(taken->object()->localScale().x, 1, 1e-6f) << "the pop is stopped";
  EXPECT_NEAR(taken->object()->position().y, 2, 1e-5f) << "placed afresh";
  EXPECT_EQ(make(2)->object(), made[1].get()) << "then the next oldest";

  // It plays its whole rise and fade again: the untouched ones end first.
  seconds(0.45f);
  EXPECT_FALSE(made[5].get());
  ASSERT_TRUE(made[0].get());
  EXPECT_NEAR(made[0]->position().y, 2.5f, 0.05f);
  seconds(0.1f);
  EXPECT_FALSE(made[0].get());
  EXPECT_EQ(FloatingNumbers::inFlight(), 0u);

  // Numbers that have ended leave their slots: the next hits make fresh ones.
  NumObject* fresh = make(3);
  EXPECT_TRUE(fresh->object()->activeSelf());
  EXPECT_EQ(layer->children().size(), 1u);
}

}  // namespace
