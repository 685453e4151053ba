#include "engine/ui/LayoutPass.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct SizeProbe : Component {
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

// Counts the passes that reach it.
struct PassProbe : Component, LayoutParticipant {
  int passes = 0;
  void onEnable() override { LayoutPass::track(*this, *this); }
  void computeSize() override { ++passes; }
};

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
  box("꺼진칸", {}, { 100, 500 }, list)->setActive(false);

  float seenInUpdate = -1, preferredInUpdate = -1;
  auto* probe = Object::create("probe")->addComponent<SizeProbe>();
  probe->onUpdate = [&] {
    seenInUpdate = list->height();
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
  EXPECT_FLOAT_EQ(seenInUpdate, 150);
  EXPECT_FLOAT_EQ(preferredInUpdate, 150);
  EXPECT_FLOAT_EQ(list->height(), 190);
  // Children stack from the top: the second cell's centre is 5 + 40 + 10 + 30 down.
  EXPECT_FLOAT_EQ(list->child(1)->anchoredPosition().y, -85);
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
  LayoutPass::forceRebuild(*list);
  EXPECT_FLOAT_EQ(list->height(), 70);
  EXPECT_FLOAT_EQ(list->child(3)->anchoredPosition().y, -35);
}

TEST_F(LayoutTest, GridColumnCountDecidesRowsAndPlaces) {
  struct Case {
    int columns;
    Vec2 size;
    Vec2 fourthCell;  // anchored position of child 3
  };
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
  EXPECT_FLOAT_EQ(row->width(), 85);
  EXPECT_EQ(row->child(0)->anchoredPosition(), (Vec2 { 15, -50 }));
  EXPECT_EQ(row->child(1)->anchoredPosition(), (Vec2 { 60, -50 }));

  // Without a fitter, a column narrower than its group centres its block.
  Object* column = box("column", {}, { 200, 200 });
  column->addComponent<VerticalLayoutGroup>()->setChildAlignment(TextAnchor::MiddleCenter);
  box("c", {}, { 40, 40 }, column);
  step();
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
  auto* probe = Object::create("probe")->addComponent<PassProbe>();
  step();
  step();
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
    float listHeight;
  };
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
  EXPECT_FLOAT_EQ(list->height(), 10 + label->height() + 5);
  EXPECT_FLOAT_EQ(first->anchoredPosition().y, -5) << "placed from the top";
}

}  // namespace
}  // namespace engine
