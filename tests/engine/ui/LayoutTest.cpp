/*
 * Checks when layout runs, where it puts things and which trees it leaves alone. The tests build
 * small trees of groups, fitters and texts, change something, step the engine and read the
 * rectangles back. Layout follows the updates within a step, so a size read in an update is that
 * of the pass before. Probes count how often a participant is sized and placed, which shows work
 * that the rectangles alone would not. A forced rebuild is the yardstick for frame passes that
 * skip unchanged parts.
 */
#include "engine/ui/LayoutPass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct SizeProbe : Component {
  std::function<void()> onUpdate;
  void update() override {
    // Calling an empty std::function throws, so a probe without a callback has to skip the call.
    if (onUpdate) onUpdate();
  }
};

// Counts the passes that reach it.
struct PassProbe : Component, LayoutParticipant {
  int passes = 0;
  int placements = 0;
  // The probe is both the component and the participant, so it hands itself over in both roles.
  void onEnable() override { LayoutPass::track(*this, *this); }
  void computeSize() override { ++passes; }
  void placeChildren() override { ++placements; }
};

// Every rectangle field of every object in the trees under `tops`, in
// tree order, as bytes: equal means equal bit for bit.
std::vector<unsigned char> rectsOf(const std::vector<Object*>& tops) {
  std::vector<unsigned char> out;
  auto add = [&](const auto& v) {
    // Floats go in one at a time, so no struct padding reaches the comparison. As bytes, 0 and -0
    // differ although == would call them equal, which makes this stricter than comparing values.
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), b, b + sizeof v);
  };
  // A lambda cannot name itself, so it takes itself as its first argument to recurse. A parent's
  // values come before its children's, and a child gained or lost changes the length of the
  // result.
  auto walk = [&](auto& self, const Object& o) -> void {
    const Rect r = o.rect();
    add(r.x), add(r.y), add(r.width), add(r.height);
    const Vec2 fields[] = { o.anchoredPosition(), o.sizeDelta(), o.anchorMin(), o.anchorMax(),
                            o.pivot() };
    for (const Vec2& f : fields) add(f.x), add(f.y);
    for (const Object* c : o.children()) self(self, *c);
  };
  for (const Object* t : tops) walk(walk, *t);
  return out;
}

class LayoutTest : public uitest::UiFixture {
protected:
  // A list content: top-anchored, growing downwards, 0 high as a scene
  // would leave it.
  Object* content(const char* name = "내용") {
    Object* o = box(name, {}, { 300, 0 });
    o->setPivot({ 0.5f, 1 });
    return o;
  }
};

TEST_F(LayoutTest, ContentSizeArrivesInTheEndOfFramePass) {
  Object* list = content();
  auto* group = list->addComponent<VerticalLayoutGroup>();
  group->setSpacing(10);
  group->setPadding({ 0, 0, 5, 5 });
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  for (float h : { 40.f, 60.f, 20.f }) box("칸", {}, { 100, h }, list);
  // Switched off, so its 500 must not show in the height below: the sum there holds three cells
  // and the two gaps between them.
  box("꺼진칸", {}, { 100, 500 }, list)->setActive(false);

  float seenInUpdate = -1, preferredInUpdate = -1;
  auto* probe = Object::create("probe")->addComponent<SizeProbe>();
  probe->onUpdate = [&] {
    seenInUpdate = list->height();
    // This reads what the last pass stored and computes nothing, so the first update still gets 0
    // although the cells are already in place.
    preferredInUpdate = group->preferredHeight();
  };
  EXPECT_FLOAT_EQ(group->preferredHeight(), 0) << "no pass has run yet";
  step();
  EXPECT_FLOAT_EQ(seenInUpdate, 0) << "updates run before the frame's pass";
  EXPECT_FLOAT_EQ(preferredInUpdate, 0);
  EXPECT_FLOAT_EQ(list->height(), 150) << "5 + 40 + 10 + 60 + 10 + 20 + 5";

  // A cell added now shows in this frame's pass, not in its updates.
  box("새칸", {}, { 100, 30 }, list);
  step();
  // The update ran before the pass of the same frame and so saw the previous result, 150. The pass
  // then added one gap and the new cell: 150 + 10 + 30 = 190.
  EXPECT_FLOAT_EQ(seenInUpdate, 150);
  EXPECT_FLOAT_EQ(preferredInUpdate, 150);
  EXPECT_FLOAT_EQ(list->height(), 190);
  // Children stack from the top: the second cell's centre is 5 + 40 + 10 + 30 down.
  EXPECT_FLOAT_EQ(list->child(1)->anchoredPosition().y, -85);
  // The group has anchored the cell to its top edge, which is why the position above is negative:
  // it counts down from that edge.
  EXPECT_FLOAT_EQ(list->child(1)->anchorMin().y, 1);
}

TEST_F(LayoutTest, ForcedRebuildSizesAtOnceAndSkipsDoomedChildren) {
  Object* list = content();
  list->addComponent<VerticalLayoutGroup>();
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) box("old", {}, { 100, 50 }, list);
  step();
  ASSERT_FLOAT_EQ(list->height(), 150);

  // Rebuilding a list in one frame: the old cells are still there until
  // the purge, but no longer count.
  list->destroyChildren();
  box("new", {}, { 100, 70 }, list);
  // Lays out on the spot, without a step, so the purge has not come yet and the doomed cells are
  // still among the children.
  LayoutPass::forceRebuild(*list);
  EXPECT_FLOAT_EQ(list->height(), 70);
  // The doomed cells still hold indices 0 to 2, so the new one is child 3. It sits at the very
  // top, with its centre 70 / 2 = 35 down.
  EXPECT_FLOAT_EQ(list->child(3)->anchoredPosition().y, -35);
}

TEST_F(LayoutTest, GridColumnCountDecidesRowsAndPlaces) {
  struct Case {
    int columns;
    Vec2 size;
    Vec2 fourthCell;  // anchored position of child 3
  };
  // Five cells of 100 x 50 with gaps of 10. Two columns make three rows: 2 * 100 + 10 = 210 wide,
  // 3 * 50 + 2 * 10 = 170 high. Child 3 is then in the second column and second row, its centre at
  // 110 + 50 = 160 across and 60 + 25 = 85 down. With five columns it stays in the first row, at 3
  // * 110 + 50 = 380.
  const Case cases[] = {
    { 2, { 210, 170 }, { 160, -85 } },
    { 3, { 320, 110 }, { 50, -85 } },
    { 5, { 540, 50 }, { 380, -25 } },
  };
  for (const auto& c : cases) {
    SetUp();
    Object* grid = box("grid", {}, { 0, 0 });
    grid->setPivot({ 0, 1 });
    auto* layout = grid->addComponent<GridLayoutGroup>();
    layout->setCellSize({ 100, 50 });
    layout->setSpacing({ 10, 10 });
    layout->setConstraint(GridConstraint::FixedColumnCount);
    layout->setConstraintCount(c.columns);
    auto* fitter = grid->addComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(FitMode::PreferredSize);
    fitter->setVerticalFit(FitMode::PreferredSize);
    // The cells start at 7 x 7, unlike the cell size, so a width of 100 afterwards can only have
    // come from the grid.
    for (int i = 0; i < 5; ++i) box("cell", {}, { 7, 7 }, grid);
    step();
    EXPECT_FLOAT_EQ(grid->width(), c.size.x) << c.columns;
    EXPECT_FLOAT_EQ(grid->height(), c.size.y) << c.columns;
    EXPECT_EQ(grid->child(3)->anchoredPosition(), c.fourthCell) << c.columns;
    EXPECT_FLOAT_EQ(grid->child(3)->width(), 100) << "cells take the cell size";
  }
}

TEST_F(LayoutTest, ChildAlignmentPlacesTheBlockInsideTheGroup) {
  Object* row = box("row", {}, { 0, 100 });
  auto* group = row->addComponent<HorizontalLayoutGroup>();
  group->setSpacing(5);
  group->setChildAlignment(TextAnchor::MiddleCenter);
  row->addComponent<ContentSizeFitter>()->setHorizontalFit(FitMode::PreferredSize);
  box("a", {}, { 30, 20 }, row);
  box("b", {}, { 50, 100 }, row);
  step();
  // 30 + 5 + 50 = 85. The fitter leaves no spare width, so alignment only shows vertically: the
  // 20-high child is centred in the 100-high row like the full-height one. Their centres lie at 30
  // / 2 = 15 and 35 + 50 / 2 = 60 across.
  EXPECT_FLOAT_EQ(row->width(), 85);
  EXPECT_EQ(row->child(0)->anchoredPosition(), (Vec2 { 15, -50 }));
  EXPECT_EQ(row->child(1)->anchoredPosition(), (Vec2 { 60, -50 }));

  // Without a fitter, a column narrower than its group centres its block.
  Object* column = box("column", {}, { 200, 200 });
  column->addComponent<VerticalLayoutGroup>()->setChildAlignment(TextAnchor::MiddleCenter);
  box("c", {}, { 40, 40 }, column);
  step();
  // The 40 x 40 block has 160 to spare both ways and gets 80 on each side, which puts its centre
  // at 80 + 20 = 100.
  EXPECT_EQ(column->child(0)->anchoredPosition(), (Vec2 { 100, -100 }));
}

// A frame in which nothing the layout reads changed does no layout work;
// each kind of change brings the pass back, and its result is what a pass
// every frame gives.
TEST_F(LayoutTest, AnUnchangedFrameSkipsThePassAndEachChangeBringsItBack) {
  Object* list = content();
  list->addComponent<VerticalLayoutGroup>();
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  Object* first = box("칸", {}, { 100, 40 }, list);
  Object* second = box("칸", {}, { 100, 60 }, list);
  Object* label = box("글", {}, { 100, 20 }, list);
  auto* text = label->addComponent<Text>();
  label->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  text->setText("한 줄");
  // On the list itself: each change below is among its children.
  auto* probe = list->addComponent<PassProbe>();
  step();
  step();
  // The count is taken after two frames, once the work that building the tree caused is done. The
  // test then needs it to stand still, not to have a certain value.
  const int settled = probe->passes;
  const float textHeight = label->height();
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(probe->passes, settled) << "nothing changed";
  text->setText("한 줄");
  step();
  EXPECT_EQ(probe->passes, settled) << "the same text is no change";

  struct Change {
    const char* what;
    std::function<void()> apply;
    // A negative height means that the loop does not check it, for changes whose result depends on
    // the height of the two-line text. That height is checked after the loop.
    float listHeight;
  };
  // The order matters, because each change starts from the tree the earlier ones left: the first
  // child stays 10 high from the first entry on, and the added cell's 5 counts in the later
  // heights.
  const std::vector<Change> changes {
    { "a child's size", [&] { first->setHeight(10); }, 10 + 60 + textHeight },
    { "a child switched off", [&] { second->setActive(false); }, 10 + textHeight },
    { "a child back on", [&] { second->setActive(true); }, 10 + 60 + textHeight },
    { "a child added", [&] { box("새칸", {}, { 100, 5 }, list); }, 10 + 60 + textHeight + 5 },
    { "the text", [&] { text->setText("한 줄\n두 줄"); }, -1 },
    { "a child destroyed", [&] { destroy(second); }, -1 },
  };
  for (const Change& c : changes) {
    const int before = probe->passes;
    c.apply();
    step();
    EXPECT_GT(probe->passes, before) << c.what;
    if (c.listHeight >= 0) {
      EXPECT_FLOAT_EQ(list->height(), c.listHeight) << c.what;
    }
  }
  EXPECT_GT(label->height(), textHeight) << "the second line is fitted";
  // What remains is the first child at 10, the label at its new height and the added cell at 5.
  // The destroyed child's 60 no longer counts.
  EXPECT_FLOAT_EQ(list->height(), 10 + label->height() + 5);
  EXPECT_FLOAT_EQ(first->anchoredPosition().y, -5) << "placed from the top";
}

TEST_F(LayoutTest, EachFrameLeavesEveryRectangleWhereAWholePassPutsIt) {
  // Two canvases. In the first: a list holding a row of fitted texts, a
  // grid and a scroll view whose content is a fitted list of texts.
  Object* list = content("목록");
  list->addComponent<VerticalLayoutGroup>()->setSpacing(3);
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  Object* row = box("줄", {}, { 10, 10 }, list);
  row->addComponent<HorizontalLayoutGroup>()->setSpacing(2);
  auto* rowFit = row->addComponent<ContentSizeFitter>();
  rowFit->setHorizontalFit(FitMode::PreferredSize);
  rowFit->setVerticalFit(FitMode::PreferredSize);
  std::vector<Text*> texts;
  auto label = [&](Object* parent, const char* words) {
    Object* o = box("글", {}, { 50, 20 }, parent);
    auto* t = o->addComponent<Text>();
    t->setText(words);
    auto* fit = o->addComponent<ContentSizeFitter>();
    fit->setHorizontalFit(FitMode::PreferredSize);
    fit->setVerticalFit(FitMode::PreferredSize);
    // Labels are later picked by the order in which they were made: 0 to 2 are in the row, 3 to 7
    // in the scroll content, and the last is in the other canvas. So texts[5] is the scrolled "다 다
    // 다". A new label added in between would shift these.
    texts.push_back(t);
    return o;
  };
  label(row, "하나");
  label(row, "둘 둘");
  Object* deep = label(row, "셋");
  Object* grid = box("격자", {}, { 200, 10 }, list);
  grid->addComponent<GridLayoutGroup>()->setCellSize({ 30, 30 });
  grid->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  std::vector<Object*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(box("칸", {}, { 1, 1 }, grid));
  Object* view = box("스크롤", { 0, -200 }, { 200, 100 }, list);
  auto* scroll = view->addComponent<ScrollRect>();
  Object* inner = box("내용", {}, { 200, 0 }, view);
  inner->setPivot({ 0.5f, 1 });
  inner->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
  inner->addComponent<VerticalLayoutGroup>()->setSpacing(4);
  inner->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  scroll->setContent(inner);
  for (const char* w : { "가", "나 나", "다 다 다", "라", "마 마" }) label(inner, w);
  // At 0.25 the content stands three quarters of the hidden height up. Its place thus depends on
  // the heights of both content and view, and a change to either has to move it.
  scroll->setNormalizedPosition({ 0, 0.25f });
  // A wrapped text stretched across a frame: its width follows the frame's,
  // and its fitted height that width, with no setter of its own called.
  Object* frame = box("틀", { 0, 200 }, { 150, 80 });
  Object* fill = box("채움", {}, { 0, 0 }, frame);
  fill->setAnchors({ 0, 0 }, { 1, 1 });
  fill->setSizeDelta({ 0, 0 });
  auto* fillText = fill->addComponent<Text>();
  fillText->setWrap(true);
  fillText->setText("여러 낱말이 이어지는 긴 글 한 줄이 틀의 너비에서 접힌다");
  fill->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);

  Object* other = Object::create("다른캔버스");
  other->addComponent<Canvas>();
  Object* side = box("옆", {}, { 120, 0 }, other);
  side->addComponent<VerticalLayoutGroup>();
  side->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  label(side, "옆 글");

  const std::vector<Object*> tops { canvasObject, other };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up on one tree. The deep text leaves the row before the row itself moves, for
  // instance, so the row takes only its first two labels under the scroll content.
  const std::vector<Change> changes {
    { "first frame", [] {} },
    { "a text deep down", [&] { deep->getComponent<Text>()->setText("셋 셋 셋 셋"); } },
    { "a scrolled text", [&] { texts[5]->setText("나 나 나 나 나\n나"); } },
    { "a cell off", [&] { cells[1]->setActive(false); } },
    { "a cell back on", [&] { cells[1]->setActive(true); } },
    { "a text moved to the other canvas", [&] { deep->setParent(side, false); } },
    { "a row moved under the scroll content", [&] { row->setParent(inner, false); } },
    { "a grid resized", [&] { grid->setSize(95, 10); } },
    { "the stretched text's frame narrowed", [&] { frame->setSize(60, 80); } },
    { "the scroll view resized", [&] { view->setSize(180, 60); } },
    { "the screen resized", [] { Screen::setSize(1000, 600); } },
    { "a text in the other canvas", [&] { texts.back()->setText("옆 글 옆 글"); } },
    { "nothing", [] {} },
  };
  for (const Change& c : changes) {
    c.apply();
    step();
    // The snapshot must come before the forced rebuild, which overwrites the rectangles. If the
    // frame's pass skipped something that needed work, the rebuild moves it and the bytes differ.
    // As the rebuild also repairs the tree, an error in one change is not carried into the next.
    const std::vector<unsigned char> framed = rectsOf(tops);
    for (Object* t : tops) LayoutPass::forceRebuild(*t);
    EXPECT_TRUE(framed == rectsOf(tops)) << c.what;
  }
}

// Inside a changed tree, a participant is sized and placed again only when
// something it reads changed: its own object, that object's children or an
// ancestor's rectangle. A text ticking beside a list (a battle's clock
// beside its list of cards) leaves the list alone.
TEST_F(LayoutTest, ATickingTextBesideAListLeavesTheListAlone) {
  Object* panel = box("판", {}, { 400, 300 });
  Object* list = content();
  list->setParent(panel, false);
  list->addComponent<VerticalLayoutGroup>()->setSpacing(2);
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  auto* listProbe = list->addComponent<PassProbe>();
  Object* first = box("칸", {}, { 100, 40 }, list);
  box("칸", {}, { 100, 30 }, list);
  Object* clock = box("시계", {}, { 80, 20 }, panel);
  auto* clockText = clock->addComponent<Text>();
  clock->addComponent<ContentSizeFitter>()->setHorizontalFit(FitMode::PreferredSize);
  auto* clockProbe = clock->addComponent<PassProbe>();
  // Lets the newly built tree settle, so that the counts taken next do not include its first
  // layout.
  step(2);
  const int listPasses = listProbe->passes;
  const int listPlacements = listProbe->placements;

  for (int frame = 0; frame < 5; ++frame) {
    const int clockPasses = clockProbe->passes;
    // Counts down from 59 to 55, so the text differs in each frame. Setting the same text again
    // would be no change and would prove nothing.
    clockText->setText(std::to_string(59 - frame));
    step();
    EXPECT_GT(clockProbe->passes, clockPasses) << "the text's own object changed";
  }
  EXPECT_EQ(listProbe->passes, listPasses) << "nothing the list reads changed";
  EXPECT_EQ(listProbe->placements, listPlacements);
  // Still 40 + 2 + 30, as before the clock ticked.
  EXPECT_FLOAT_EQ(list->height(), 72);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes {
    { "one of its children", [&] { first->setHeight(50); } },
    { "its own rectangle", [&] { list->setWidth(280); } },
    { "an ancestor's rectangle", [&] { panel->setSize(390, 300); } },
  };
  for (const Change& c : changes) {
    const int passes = listProbe->passes;
    const int placements = listProbe->placements;
    c.apply();
    step();
    EXPECT_GT(listProbe->passes, passes) << c.what;
    // Sizing and placing are counted apart, since a participant could be sized again and yet leave
    // its children at their old places.
    EXPECT_GT(listProbe->placements, placements) << c.what;
  }
  EXPECT_FLOAT_EQ(list->height(), 82) << "50 + 2 + 30";
  EXPECT_FLOAT_EQ(first->anchoredPosition().y, -25) << "its centre 25 down from the top";
}

// A participant moved to another tree is laid out with that tree's changes
// from then on, and no longer with its old tree's.
TEST_F(LayoutTest, AMovedParticipantFollowsItsNewTree) {
  Object* here = box("여기", {}, { 100, 100 });
  Object* other = Object::create("다른캔버스");
  other->addComponent<Canvas>();
  Object* there = box("저기", {}, { 100, 100 }, other);
  Object* moved = box("옮김", {}, { 10, 10 }, here);
  auto* probe = moved->addComponent<PassProbe>();
  step();
  const int before = probe->passes;
  moved->setParent(there, false);
  step();
  // The count is exact here: the move changes the tree left and the tree joined, but the
  // participant belongs to one of them and must be laid out once, not twice.
  EXPECT_EQ(probe->passes, before + 1) << "both trees changed with the move";
  there->setSize(90, 90);
  step();
  EXPECT_EQ(probe->passes, before + 2) << "a change in its new tree";
  here->setSize(80, 80);
  step();
  // The old tree did change in this frame, so a participant still listed under it would have been
  // counted a third time.
  EXPECT_EQ(probe->passes, before + 2) << "a change in its old tree";
}

TEST_F(LayoutTest, AChangeInOneCanvasLeavesAnotherCanvasUntouched) {
  Object* list = content();
  list->addComponent<VerticalLayoutGroup>();
  list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  auto* text = box("글", {}, { 100, 20 }, list)->addComponent<Text>();
  auto* here = list->addComponent<PassProbe>();

  Object* other = Object::create("다른캔버스");
  other->addComponent<Canvas>();
  // This probe stands in a tree of its own, under a canvas that shares no object with the list's,
  // so its counts show whether work spills over from one canvas to the other.
  auto* there = box("저기", {}, { 10, 10 }, other)->addComponent<PassProbe>();
  step();
  ASSERT_EQ(there->passes, 1) << "the first pass lays out everything";
  ASSERT_EQ(there->placements, 1);

  for (int frame = 0; frame < 4; ++frame) {
    const int herePasses = here->passes;
    // The number makes the text new in each frame, so the first canvas has real work to do while
    // the second must stay at one pass.
    text->setText("틀 " + std::to_string(frame));
    step();
    EXPECT_GT(here->passes, herePasses) << "the changed canvas is laid out";
  }
  EXPECT_EQ(there->passes, 1) << "the other canvas is not";
  EXPECT_EQ(there->placements, 1);

  there->object()->setHeight(30);
  step();
  EXPECT_EQ(there->passes, 2) << "until something in it changes";
  // Nothing in either tree is touched here. The screen alone changes, and that has to reach the
  // second canvas too.
  Screen::setSize(800, 600);
  step();
  EXPECT_EQ(there->passes, 3) << "a new screen size lays out every canvas";
}

}  // namespace
}  // namespace engine
