/*
 * Checks the object tree: lookups by path and name, sibling order, moves between parents, world
 * placement, rectangles and component searches. SetUp() builds the named tree that the lookup and
 * component tests use; the placement tests make their own objects. World placements are kept
 * between reads, so several tests read a position first, change something above it, and compare
 * the next read with worked numbers or with a twin tree. Twins are compared exactly, in some tests
 * down to the bits, so a shortcut in the arithmetic has to match the full calculation.
 */
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace coretest;

namespace {

class HierarchyTest : public CoreTest {
protected:
  // /캔버스/콘솔/텍스트, /캔버스/결과창 (inactive)/버튼, /카메라, and a second
  // "캔버스" root without the console, first in order.
  void SetUp() override {
    CoreTest::SetUp();
    // The decoy has a 결과창 as well but no button in it, so a path to the button has to give up on
    // this root and go on to the second one.
    Object* decoy = Object::create("캔버스");
    Object::create("결과창", decoy);
    canvas = Object::create("캔버스");
    console = Object::create("콘솔", canvas);
    text = Object::create("텍스트", console);
    result = Object::create("결과창", canvas);
    result->setActive(false);
    button = Object::create("버튼", result);
    camera = Object::create("카메라");
  }

public:
  // Public, because the tests form pointers such as &HierarchyTest::text: TEST_F derives a class
  // from this one, and C++ does not let a derived class name a protected member that way.
  Object* canvas {};
  Object* console {};
  Object* text {};
  Object* result {};
  Object* button {};
  Object* camera {};
};

TEST_F(HierarchyTest, PathLookups) {
  struct Case {
    const char* path;
    Object* HierarchyTest::*expected;
  };
  const Case engineCases[] = {
    { "/캔버스/콘솔/텍스트", &HierarchyTest::text },
    { "캔버스/콘솔/텍스트", &HierarchyTest::text },
    { "/카메라", &HierarchyTest::camera },
    { "/캔버스/결과창/버튼", &HierarchyTest::button },  // inactive, and past the decoy
    { "콘솔/텍스트", &HierarchyTest::text },            // no leading "/": anywhere
    { "캔버스/콘솔/", &HierarchyTest::console },        // trailing "/"
  };
  for (const Case& c : engineCases) EXPECT_EQ(eng().find(c.path), this->*c.expected) << c.path;

  const Case relative[] = {
    { "콘솔/텍스트", &HierarchyTest::text },
    { "결과창/버튼/", &HierarchyTest::button },
    { "", &HierarchyTest::canvas },
  };
  for (const Case& c : relative) EXPECT_EQ(canvas->find(c.path), this->*c.expected) << c.path;
  EXPECT_EQ(canvas->scene()->find("캔버스/콘솔"), console);

  // A path longer than the steps a lookup holds in place, with empty and
  // "." steps on the way.
  Object* deep = text;
  std::string path = "텍스트";
  for (int i = 0; i < 20; ++i) {
    deep = Object::create("d" + std::to_string(i), deep);
    // The path begins as 텍스트//./d0/d1 and goes on to d19; the empty and "." steps are passed over
    // without using up a level.
    path += (i % 5 == 0 ? "//./d" : "/d") + std::to_string(i);
  }
  EXPECT_EQ(console->find(path), deep) << path;
  EXPECT_EQ(console->find(path + "/없음"), nullptr);
}

TEST_F(HierarchyTest, MissesGiveNullAndALogLine) {
  // The console exists but is no root, so a leading slash misses it. In the third path the last
  // name exists, but its first step does not. The log is cleared on each pass, so the line found
  // belongs to this path.
  for (const char* path : { "/콘솔", "/캔버스/없음", "없음/텍스트", "/" }) {
    Console::clear();
    EXPECT_EQ(eng().find(path), nullptr) << path;
    EXPECT_TRUE(Console::contains("nothing at")) << path;
  }
  EXPECT_EQ(console->find("텍스트/더"), nullptr);
  EXPECT_EQ(console->findChild("없음"), nullptr);
}

TEST_F(HierarchyTest, ByNameAnywhereAndDirectChild) {
  EXPECT_EQ(eng().findByName("버튼"), button);
  EXPECT_EQ(eng().findByName("텍스트"), text);
  EXPECT_EQ(canvas->findChild("콘솔"), console);
  EXPECT_EQ(canvas->findChild("텍스트"), nullptr) << "direct children only";
}

TEST_F(HierarchyTest, ReservedRoomForChildrenTakesThemWithoutMovingTheList) {
  Object* folder = Object::create("folder");
  folder->reserveChildren(8);
  EXPECT_GE(folder->children().capacity(), 8u);
  Object::create("first", folder);
  // Taken after the first child is in. Seven more fill the eight places, and an unchanged address
  // shows that the vector did not reallocate.
  const auto* at = folder->children().data();
  for (int i = 1; i < 8; ++i) Object::create("more", folder);
  EXPECT_EQ(folder->childCount(), 8u);
  EXPECT_EQ(folder->children().data(), at);
  // Asking for less than it holds changes nothing.
  const std::size_t room = folder->children().capacity();
  folder->reserveChildren(2);
  EXPECT_EQ(folder->children().capacity(), room);
  EXPECT_EQ(folder->children().data(), at);
}

TEST_F(HierarchyTest, SiblingOrder) {
  Object* list = Object::create("list");
  Object* a = Object::create("a", list);
  Object* b = Object::create("b", list);
  Object* c = Object::create("c", list);
  auto names = [&] {
    std::string s;
    for (Object* o : list->children()) s += o->name();
    return s;
  };
  struct Step {
    Object* target;
    int index;  // -2: make last
    const char* order;
  };
  // The rows build on each other, starting from abc. Indexes out of range are clamped: 99 puts a
  // at the end, giving bca, and -5 brings it back to the front. The value -2 stands for another
  // call in this table and never reaches setSiblingIndex().
  const Step steps[] = {
    { c, 0, "cab" },  { c, -1, "cab" }, { c, -2, "abc" },
    { a, 99, "bca" }, { a, -5, "abc" }, { b, 2, "acb" },
  };
  for (const Step& s : steps) {
    if (s.index == -2)
      s.target->setAsLastSibling();
    else
      s.target->setSiblingIndex(s.index);
    EXPECT_EQ(names(), s.order);
  }
  EXPECT_EQ(b->siblingIndex(), 2);
  list->setChildrenActive(false);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf() || c->activeSelf());
  EXPECT_TRUE(list->activeSelf());
  a->setAsFirstSibling();
  EXPECT_EQ(a->siblingIndex(), 0);
}

TEST_F(HierarchyTest, ReparentKeepsWorldOrLocalPlacement) {
  Object* p = Object::create("p");
  p->setLocalPosition({ 10, 0, 0 });
  p->setLocalScale({ 2, 2, 1 });
  p->setLocalEulerAngles({ 0, 0, 90 });
  Object* o = Object::create("o");
  o->setLocalPosition({ 10, 4, 0 });

  // Seen from p, the world offset is (0, 4, 0). Undoing the quarter turn gives (4, 0, 0), and
  // undoing the scale of 2 gives the local (2, 0, 0); the local x and y scale halves to keep the
  // world size.
  o->setParent(p, true);
  EXPECT_TRUE(nearlyEqual(o->position(), { 10, 4, 0 }));
  EXPECT_TRUE(nearlyEqual(o->localPosition(), { 2, 0, 0 }));
  EXPECT_TRUE(nearlyEqual(o->localScale(), { 0.5f, 0.5f, 1 }));

  // With false the local values stay and the world ones change: (2, 0, 0) is now the world
  // position, and going back under p brings (10, 4, 0) again.
  o->setParent(nullptr, false);
  EXPECT_TRUE(nearlyEqual(o->position(), { 2, 0, 0 }));
  o->setParent(p, false);
  EXPECT_TRUE(nearlyEqual(o->position(), { 10, 4, 0 }));

  Console::clear();
  p->setParent(o);
  EXPECT_EQ(p->parent(), nullptr) << "an object cannot move under its own descendant";
  EXPECT_TRUE(Console::contains("under itself"));
}

// A move that keeps the world placement between unturned trees reads the
// kept placements; a twin whose top holds a rotation of -0 (no turn, but not
// the identity's bits) is worked out by the full product. Both land on the
// same bits, turned or not at the end of the chain, read before or not.
TEST_F(HierarchyTest, AKeptWorldMoveBetweenUnturnedTreesLandsOnTheFullProductsBits) {
  struct Tree {
    Object* folder;
    Object* layer;
    Object* effect;
  };
  // Both tops get the same turn: the manager, above the folder the effect moves into, and the
  // stage, above the layer where it starts. Neither folder nor layer is turned, so any real
  // rotation comes from the effect itself.
  auto build = [](const Quat& topTurn, bool turnEffect) {
    Object* manager = Object::create("manager");
    manager->setLocalPosition({ -3.1f, 0.25f, 7 });
    manager->setLocalRotation(topTurn);
    Object* folder = Object::create("folder", manager);
    folder->setLocalScale({ 0.3f, 1.7f, 1 });
    Object* stage = Object::create("stage");
    stage->setLocalPosition({ 0.1f, -2.3f, 0.7f });
    stage->setLocalRotation(topTurn);
    Object* layer = Object::create("layer", stage);
    layer->setLocalPosition({ 1.9f, -0.0f, 12.5f });
    layer->setLocalScale({ 1.1f, 0.9f, 1 });
    Object* effect = Object::create("effect", layer);
    effect->setLocalPosition({ -7.77f, 2.41f, -0.94f });
    effect->setLocalScale({ -0.5f, 0.5f, 0.5f });
    if (turnEffect) effect->setLocalEulerAngles({ 0, 180, 33 });
    return Tree { folder, layer, effect };
  };
  auto bits = [](const Object* o) {
    const Vec3 p = o->localPosition();
    const Quat r = o->localRotation();
    const Vec3 s = o->localScale();
    return std::vector<float> { p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z };
  };
  auto sameBits = [](const std::vector<float>& a, const std::vector<float>& b) {
    // Compared as bytes, since == takes 0 and -0 as equal and would hide a difference in sign.
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
  };
  for (const bool turnEffect : { false, true })
    for (const bool readFirst : { false, true }) {
      const Tree kept = build(Quat {}, turnEffect);
      const Tree full = build(Quat { -0.0f, 0, 0, 1 }, turnEffect);
      if (readFirst) (void)kept.effect->position();
      kept.effect->setParent(kept.folder, true);
      full.effect->setParent(full.folder, true);
      EXPECT_TRUE(sameBits(bits(kept.effect), bits(full.effect))) << turnEffect << readFirst;
      kept.effect->setParent(kept.layer, true);
      full.effect->setParent(full.layer, true);
      EXPECT_TRUE(sameBits(bits(kept.effect), bits(full.effect))) << turnEffect << readFirst;
      EXPECT_TRUE(nearlyEqual(kept.effect->localPosition(), { -7.77f, 2.41f, -0.94f }));
    }
}

TEST_F(HierarchyTest, RotationsAndScaleInSinglePrecision) {
  Object* o = Object::create("o");
  o->setLocalEulerAngles({ 0, 180, 0 });
  EXPECT_EQ(o->localEulerAngles(), (Vec3 { 0, 180, 0 }));
  EXPECT_TRUE(nearlyEqual(o->localRotation().rotate({ 1, 0, 0 }), { -1, 0, 0 }));
  o->setLocalEulerAngles({ 0, 0, -90 });
  // Angles read back from 0 upward, so -90 comes out as 270.
  EXPECT_TRUE(nearlyEqual(o->localRotation().eulerAngles(), { 0, 0, 270 }));
  // Not of unit length: setLocalRotation() brings it to about (0, 0, 0.707, 0.707), a quarter turn
  // about z.
  o->setLocalRotation({ 0, 0, 2, 2 });
  EXPECT_TRUE(nearlyEqual(o->localRotation(), Quat::euler(0, 0, 90)));
  const Quat q = o->localRotation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);

  Object* mirrored = Object::create("m", o);
  o->setLocalRotation({});
  // A negative scale mirrors: x becomes 4 * -0.25 = -1 and y becomes 4 * 0.25 = 1. The inverse
  // transform has to undo the sign too.
  o->setLocalScale({ -0.25f, 0.25f, 1 });
  mirrored->setLocalPosition({ 4, 4, 0 });
  EXPECT_TRUE(nearlyEqual(mirrored->position(), { -1, 1, 0 }));
  EXPECT_TRUE(nearlyEqual(mirrored->inverseTransformPoint(mirrored->position()), {}));
}

// World positions are kept between reads; every change up the chain must
// show in the next read of a descendant that was read before it.
TEST_F(HierarchyTest, AWorldPositionReadFollowsEveryMoveUpItsChain) {
  Object* top = Object::create("top");
  Object* mid = Object::create("mid", top);
  Object* leaf = Object::create("leaf", mid);
  Object* other = Object::create("other");
  other->setLocalPosition({ 100, 0, 0 });
  mid->setLocalPosition({ 1, 0, 0 });
  leaf->setLocalPosition({ 1, 1, 0 });
  struct Move {
    const char* what;
    std::function<void()> apply;
    Vec3 leafAt;
  };
  // The moves add up, and leafAt is worked out from all of them so far. With top at 10, mid at 1
  // and a scale of 2, the leaf's (2, 1) lands at x = 10 + 1 + 4 = 15, y = 2. The turn takes the
  // scaled (4, 2) to (-2, 4), which gives (9, 4).
  const std::vector<Move> moves {
    { "the leaf itself",
      [&] {
        leaf->setLocalPosition({ 2, 1, 0 });
      },
      { 3, 1, 0 } },
    { "the top object",
      [&] {
        top->setLocalPosition({ 10, 0, 0 });
      },
      { 13, 1, 0 } },
    { "a scale in the middle",
      [&] {
        mid->setLocalScale({ 2, 2, 1 });
      },
      { 15, 2, 0 } },
    { "a turn in the middle",
      [&] {
        mid->setLocalEulerAngles({ 0, 0, 90 });
      },
      { 9, 4, 0 } },
    { "the turn taken back", [&] { mid->setLocalRotation({}); }, { 15, 2, 0 } },
    { "the world position set",
      [&] {
        // Mid's local x becomes -10 to cancel the top's 10. The two moves after this keep that
        // value: under other at 100 the leaf is at 100 - 10 + 4 = 94, and at the root it is at -6.
        mid->setPosition({ 0, 0, 0 });
      },
      { 4, 2, 0 } },
    { "the middle moved under another root, keeping its local placement",
      [&] { mid->setParent(other, false); },
      { 94, 2, 0 } },
    { "the middle back at the root", [&] { mid->setParent(nullptr, false); }, { -6, 2, 0 } },
    { "a rectangle in the middle", [&] { mid->makeRect(); }, { -6, 2, 0 } },
    { "the rectangle moved",
      [&] {
        mid->setAnchoredPosition({ 1, 0 });
      },
      { 5, 2, 0 } },
  };
  for (const Move& m : moves) {
    (void)leaf->position();
    (void)mid->position();
    // Leaf and mid were just read, so both hold a kept placement that has to give way to this
    // change.
    m.apply();
    EXPECT_TRUE(nearlyEqual(leaf->position(), m.leafAt))
        << m.what << ": " << leaf->position().x << ", " << leaf->position().y;
    EXPECT_TRUE(nearlyEqual(leaf->inverseTransformPoint(leaf->position()), {})) << m.what;
  }
}

// A move tells only children that keep a placement; a child first read
// after its parent moved, or a sibling read in between, still follows the
// next move, as does a grandchild kept through a child never read itself.
TEST_F(HierarchyTest, ChildrenReadAtDifferentTimesAllFollowTheirParent) {
  Object* top = Object::create("top");
  Object* a = Object::create("a", top);
  Object* b = Object::create("b", top);
  Object* c = Object::create("c", top);
  Object* g = Object::create("g", c);
  b->setLocalPosition({ 0, 1, 0 });
  g->setLocalPosition({ 0, 0, 1 });
  EXPECT_EQ(a->position(), (Vec3 { 0, 0, 0 }));
  top->setLocalPosition({ 1, 0, 0 });
  EXPECT_EQ(b->position(), (Vec3 { 1, 1, 0 }));
  top->setLocalPosition({ 2, 0, 0 });
  EXPECT_EQ(a->position(), (Vec3 { 2, 0, 0 }));
  EXPECT_EQ(b->position(), (Vec3 { 2, 1, 0 }));
  EXPECT_EQ(g->position(), (Vec3 { 2, 0, 1 }));
  top->setLocalPosition({ 3, 0, 0 });
  EXPECT_EQ(g->position(), (Vec3 { 3, 0, 1 }));
  // top is at x = 3, and c now adds 1 to g's own z of 1, hence (3, 0, 2) for g.
  c->setLocalPosition({ 0, 0, 1 });
  EXPECT_EQ(g->position(), (Vec3 { 3, 0, 2 }));
  EXPECT_EQ(a->position(), (Vec3 { 3, 0, 0 }));
}

// A world move under a scaled or unscaled layer reads back as a fresh walk
// would give it, and still follows the layer and its own children after.
TEST_F(HierarchyTest, AnObjectMovedInTheWorldReadsAsAFreshWalkAndFollowsItsLayer) {
  for (const Vec3 layerScale : { Vec3 { 1, 1, 1 }, Vec3 { 0.3f, 1.7f, 1 } }) {
    Object* layer = Object::create("layer");
    layer->setLocalPosition({ 0.1f, -2.3f, 0.7f });
    layer->setLocalScale(layerScale);
    Object* unit = Object::create("unit", layer);
    Object* bar = Object::create("bar", unit);
    bar->setLocalPosition({ 0, 1.5f, -12 });
    (void)bar->position();
    unit->setPosition({ -7.77f, 2.41f, -0.94f });
    const Vec3 moved = unit->position();
    // The twin takes over the local values and is read for the first time below, so it shows what
    // a walk without kept placements gives. Exact equality is required, not nearness.
    Object* twin = Object::create("twin", layer);
    twin->setLocalPosition(unit->localPosition());
    Object* twinBar = Object::create("bar", twin);
    twinBar->setLocalPosition(bar->localPosition());
    EXPECT_EQ(moved, twin->position());
    EXPECT_EQ(bar->position(), twinBar->position());
    layer->setLocalPosition({ 1, 0, 0 });
    EXPECT_EQ(unit->position(), twin->position());
    EXPECT_EQ(bar->position(), twinBar->position());
  }
}

// A world move under a kept, unturned layer lands on the local position the
// layer's inverse transform gives, bit for bit, whatever the offset holds:
// zeros of either sign, numbers too small to be normal, huge, infinite or
// not numbers at all.
TEST_F(HierarchyTest, AWorldMoveUnderAKeptLayerLandsOnTheInverseTransformsBits) {
  constexpr float kTiny = 1e-40f;
  // Close to the largest float, about 3.4e38, so dividing by the layer's 0.3 overflows to
  // infinity.
  constexpr float kHuge = 3e38f;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Offsets from the layer; at a layer at the origin they are the points
  // themselves, so that a -0 reaches the move.
  const std::vector<Vec3> offsets {
    { 1.5f, -0.25f, 3 },  { 0, 1, 1 },    { -0.0f, 1, 1 },   { 1, kTiny, 1 },
    { 1, 1, -kTiny },     { kHuge, 1, 1 }, { 1, -kHuge, 1 },  { inf, 1, 1 },
    { 1, 1, -inf },       { nan, 1, 1 },   { 1e-30f, 2, 3 },
  };
  // Compared by bytes, because under == a NaN is not equal to itself and -0 equals 0.
  auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
  for (const Vec3 at : { Vec3 { 0.1f, -2.3f, 0.7f }, Vec3 {} })
    for (const Vec3 layerScale : { Vec3 { 1, 1, 1 }, Vec3 { 0.3f, 1.7f, 1 } })
      for (const Vec3& d : offsets) {
        Object* layer = Object::create("layer");
        layer->setLocalPosition(at);
        layer->setLocalScale(layerScale);
        Object* twin = Object::create("twin");
        twin->setLocalPosition(at);
        twin->setLocalScale(layerScale);
        Object* unit = Object::create("unit", layer);
        (void)unit->position();  // the layer's placement is kept
        // Adding the zero vector would turn -0 into +0, so at the origin the offset is used as it
        // is.
        const Vec3 p = at == Vec3 {} ? d : at + d;
        unit->setPosition(p);
        EXPECT_TRUE(same(unit->localPosition(), twin->inverseTransformPoint(p)))
            << d.x << ", " << d.y << ", " << d.z << " from " << at.x << " at scale "
            << layerScale.x;
        // The first and last offsets, picked out by address, are also checked against a plain
        // division by the layer's scale; infinities and NaN could not be compared for nearness
        // this way.
        if (&d == &offsets.front() || &d == &offsets.back()) {
          EXPECT_TRUE(nearlyEqual(unit->localPosition(), { d.x / layerScale.x, d.y / layerScale.y,
                                                           d.z / layerScale.z }));
        }
      }
}

// Rectangles keep their world placement too: each change of a rectangle up
// the chain (its place, anchors, pivot or size, which its children's
// anchors read) shows in the next read of a kept descendant, bit for bit
// what a tree never read before gives.
TEST_F(HierarchyTest, AKeptRectangleFollowsEveryChangeOfTheRectanglesAboveIt) {
  struct Tree {
    Object* canvas;
    Object* panel;
    Object* row;
    Object* icon;
  };
  auto build = [] {
    Tree t;
    t.canvas = Object::create("canvas");
    t.canvas->setSize(1280, 720);
    t.canvas->setLocalScale({ 0.01f, 0.01f, 1 });
    t.panel = Object::create("panel", t.canvas);
    // Stretched over the canvas: at first the panel is 1280 - 40 = 1240 wide and 720 - 20 = 700
    // high, and it changes with the canvas. The row hangs from the panel's top left corner.
    t.panel->setAnchors({ 0, 0 }, { 1, 1 });
    t.panel->setSizeDelta({ -40, -20 });
    t.row = Object::create("row", t.panel);
    t.row->setAnchors({ 0, 1 }, { 0, 1 });
    t.row->setSize(300, 40);
    t.row->setAnchoredPosition({ 12.5f, -30 });
    t.icon = Object::create("icon", t.row);
    // The icon is not made a rectangle; it sits at a fixed offset from the row and shows whether
    // changes reach past the rectangles.
    t.icon->setLocalPosition({ 7, 3, 0 });
    return t;
  };
  struct Change {
    const char* what;
    std::function<void(const Tree&)> apply;
  };
  const std::vector<Change> changes {
    { "the row's pivot", [](const Tree& t) { t.row->setPivot({ 0, 1 }); } },
    { "the panel's pivot", [](const Tree& t) { t.panel->setPivot({ 0.25f, 0.75f }); } },
    { "the canvas's size, which the stretched panel follows",
      [](const Tree& t) { t.canvas->setSize(1920, 1080); } },
    { "the panel's size delta", [](const Tree& t) { t.panel->setSizeDelta({ -100, 0 }); } },
    { "the row's anchors", [](const Tree& t) { t.row->setAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f }); } },
    { "the row's anchor minimum", [](const Tree& t) { t.row->setAnchorMin({ 0, 0 }); } },
    { "the row's anchor maximum", [](const Tree& t) { t.row->setAnchorMax({ 1, 0 }); } },
    { "the row's width", [](const Tree& t) { t.row->setWidth(50); } },
    { "the row's height", [](const Tree& t) { t.row->setHeight(10); } },
    { "the panel moved", [](const Tree& t) { t.panel->setAnchoredPosition({ 3, -4 }); } },
    { "the panel moved in depth",
      [](const Tree& t) { t.panel->setAnchoredPosition3D({ 3, -4, 2 }); } },
    { "the row's local position", [](const Tree& t) { t.row->setLocalPosition({ 1, 2, 3 }); } },
    { "the row put in the world", [](const Tree& t) { t.row->setPosition({ 0.5f, 0.25f, 0 }); } },
  };
  const Tree kept = build();
  // The kept tree gathers the changes one after another and is read before each. On each pass a
  // fresh tree replays the list up to and including the current change, and is not read until all
  // of them are in.
  for (const Change& c : changes) {
    (void)kept.icon->position();
    (void)kept.row->position();
    c.apply(kept);
    const Tree fresh = build();
    for (const Change& done : changes) {
      done.apply(fresh);
      if (&done == &c) break;
    }
    EXPECT_EQ(kept.icon->position(), fresh.icon->position()) << c.what;
    EXPECT_EQ(kept.row->position(), fresh.row->position()) << c.what;
    EXPECT_EQ(kept.panel->position(), fresh.panel->position()) << c.what;
    const Rect a = kept.row->worldRect(), b = fresh.row->worldRect();
    EXPECT_EQ(a.x, b.x) << c.what;
    EXPECT_EQ(a.y, b.y) << c.what;
    EXPECT_EQ(a.width, b.width) << c.what;
  }
}

// An interface moved on its own plane (offsets with zeros in them) under a
// kept chain of unturned rectangles lands where it was put.
TEST_F(HierarchyTest, AMoveOnTheInterfacePlaneUnderKeptRectanglesLandsWhereItWasPut) {
  Object* canvas = Object::create("canvas");
  canvas->setSize(1280, 720);
  canvas->setLocalScale({ 0.5f, 0.5f, 1 });
  canvas->setLocalPosition({ 10, 20, 0 });
  Object* panel = Object::create("panel", canvas);
  panel->setAnchors({ 0, 1 }, { 0, 1 });
  panel->setSize(300, 40);
  panel->setAnchoredPosition({ 12, -30 });
  Object* card = Object::create("card", panel);
  card->makeRect();
  (void)card->position();  // the chain is kept from here on
  // The point that the card's local position counts from: (-640 + 12, 360 - 30) halved by the
  // canvas scale, plus (10, 20), is (-304, 185).
  const Vec3 base = panel->position();
  const Vec3 offsets[] = { { 2, 0, 0 }, { 0, -3, 0 }, { 0, 0, 0 }, { 1.5f, 2.5f, 0 }, { 0, 0, 4 } };
  for (const Vec3& o : offsets) {
    const Vec3 world = base + o;
    card->setPosition(world);
    EXPECT_EQ(card->position(), world) << o.x << "," << o.y << "," << o.z;
    // Local offsets in x and y are twice the world ones, since the canvas is scaled by 0.5: (2, 0,
    // 0) becomes (4, 0, 0), while z stays. Values like these are exact in a float, which allows
    // EXPECT_EQ.
    EXPECT_EQ(card->localPosition(), (Vec3 { o.x / 0.5f, o.y / 0.5f, o.z })) << o.x << "," << o.y;
  }
}

TEST_F(HierarchyTest, RectanglesFollowAnchorsAndPivot) {
  Object* root = Object::create("root");
  root->setSize(1280, 720);
  EXPECT_FLOAT_EQ(root->width(), 1280);

  Object* bar = Object::create("bar", root);
  bar->setAnchors({ 0, 0 }, { 0, 0 });
  bar->setPivot({ 0, 0.5f });
  bar->setSize(0, 31);
  // The anchor is the root's lower left corner, (-640, -360) from its centre; adding (20, 40)
  // gives (-620, -320).
  bar->setAnchoredPosition({ 20, 40 });
  EXPECT_TRUE(nearlyEqual(bar->localPosition(), { -620, -320, 0 }));
  bar->setWidth(814 * 0.5f);
  EXPECT_FLOAT_EQ(bar->width(), 407);
  EXPECT_FLOAT_EQ(bar->height(), 31);
  // The pivot is on the left edge at half height, so x stays at -620 and y is -320 - 31 / 2 =
  // -335.5.
  const Rect world = bar->worldRect();
  EXPECT_FLOAT_EQ(world.x, -620);
  EXPECT_FLOAT_EQ(world.y, -335.5f);
  EXPECT_FLOAT_EQ(world.width, 407);

  Object* stretch = Object::create("stretch", root);
  stretch->setAnchors({ 0, 0 }, { 1, 1 });
  stretch->setSizeDelta({ -40, 0 });
  EXPECT_FLOAT_EQ(stretch->width(), 1240);
  EXPECT_FLOAT_EQ(stretch->height(), 720);
  // Between stretched anchors the size is the parent's plus the delta, so a height of 100 needs a
  // delta of 100 - 720 = -620.
  stretch->setHeight(100);
  EXPECT_FLOAT_EQ(stretch->sizeDelta().y, -620);

  Object* plain = Object::create("plain");
  plain->setLocalPosition({ 3, 4, 5 });
  plain->makeRect();
  EXPECT_EQ(plain->localPosition(), (Vec3 { 3, 4, 5 })) << "becoming a rectangle keeps the place";
}

TEST_F(HierarchyTest, ComponentSearchesUpAndDown) {
  struct Mark : Component {};
  struct Other : Component {};
  // Three marks: on the canvas, on the button under an inactive object, and on the text. The
  // console has none, so searches from it have to go up or down.
  canvas->addComponent<Mark>();
  auto* hidden = button->addComponent<Mark>();
  auto* onText = text->addComponent<Mark>();

  EXPECT_EQ(text->getComponentInParent<Mark>(), onText);
  EXPECT_EQ(console->getComponentInParent<Mark>(), canvas->getComponent<Mark>());
  EXPECT_EQ(button->getComponentInParent<Mark>(), canvas->getComponent<Mark>())
      << "inactive objects on the way are skipped";
  EXPECT_EQ(button->getComponentInParent<Mark>(true), hidden);
  EXPECT_EQ(console->getComponentInChildren<Mark>(), onText);
  // Canvas and text; the button's mark joins in when inactive objects are included, and the filter
  // leaves it out again.
  EXPECT_EQ(canvas->getComponentsInChildren<Mark>().size(), 2u);
  EXPECT_EQ(canvas->getComponentsInChildren<Mark>(true).size(), 3u);
  auto notButton = canvas->getComponentsInChildren<Mark>(
      true, [](const Object& o) { return o.name() != "버튼"; });
  EXPECT_EQ(notButton.size(), 2u);
  EXPECT_EQ(canvas->getComponentInChildren<Other>(true), nullptr);
}

TEST_F(HierarchyTest, AddedComponentsWakeAtOnceOnActiveObjects) {
  auto* r = canvas->addComponent<Recorder>("r");
  // Both hooks ran inside addComponent(), with no frame stepped. The button sits under the
  // inactive 결과창, so the component added to it stays asleep.
  EXPECT_EQ(take(), (Events { "r.awake", "r.onEnable" }));
  button->addComponent<Recorder>("hidden");
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(canvas->getComponent<Recorder>(), r);
}

}  // namespace
