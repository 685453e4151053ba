#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {
namespace {

// A 200 x 200 viewport over a 200-wide content hung from its top edge.
class ScrollRectTest : public uitest::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    view = box("스크롤", {}, { 200, 200 });
    scroll = view->addComponent<ScrollRect>();
    content = box("내용", {}, { 200, 600 }, view);
    content->setPivot({ 0.5f, 1 });
    content->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    content->setAnchoredPosition({});
    scroll->setContent(content);
  }

  Object* view { nullptr };
  ScrollRect* scroll { nullptr };
  Object* content { nullptr };
};

TEST_F(ScrollRectTest, PositionsClampAndOneIsTheTop) {
  struct Case {
    float set;
    float read;
    float contentY;  // 400 hidden: 1 shows the top (y 0), 0 the bottom (y 400)
  };
  const Case cases[] = {
    { 1, 1, 0 }, { 0.25f, 0.25f, 300 }, { 0, 0, 400 }, { -0.5f, 0, 400 }, { 1.7f, 1, 0 },
  };
  for (const auto& c : cases) {
    scroll->setVerticalNormalizedPosition(c.set);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.read) << c.set;
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.contentY) << c.set;
  }
  // Moving the content by hand shows in the position, still clamped.
  content->setAnchoredPosition({ 0, 100 });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
  content->setAnchoredPosition({ 0, 900 });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  // Content no wider than the view: it stays at the left edge and the
  // position reads back as set.
  scroll->setHorizontalNormalizedPosition(3);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollRectTest, PositionSetBeforeTheListIsLaidOutHoldsAfterThePass) {
  content->setHeight(0);
  content->addComponent<VerticalLayoutGroup>();
  content->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 10; ++i) box("칸", {}, { 200, 100 }, content);
  scroll->setVerticalNormalizedPosition(0);  // the bottom, before any size is known
  step();
  EXPECT_FLOAT_EQ(content->height(), 1000);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
}

TEST_F(ScrollRectTest, ReportsChangesAndKeepsScrollbarsInStep) {
  Object* barObject = box("바", { 120, 0 }, { 20, 200 });
  auto* bar = barObject->addComponent<Scrollbar>();
  bar->setDirection(SliderDirection::BottomToTop);
  scroll->setVerticalScrollbar(bar);
  std::vector<Vec2> seen;
  scroll->onValueChanged.addListener([&](Vec2 p) { seen.push_back(p); });

  scroll->setVerticalNormalizedPosition(1);
  step();
  EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-5f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  scroll->setVerticalNormalizedPosition(0.5f);
  scroll->setVerticalNormalizedPosition(0.5f);  // no change, no report
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->setValue(0);  // dragging the bar moves the content
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].y, 0.5f);
  EXPECT_FLOAT_EQ(seen[1].y, 0);

  scroll->setVerticalScrollbar(nullptr);
  bar->setValue(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400) << "an unlinked bar moves nothing";
}

}  // namespace
}  // namespace engine
