/*
 * Checks which graphics lie under a screen point and in what order they are listed. Each test
 * builds overlapping boxes on one or more canvases, casts at a point and compares the names of the
 * hits, topmost first. The order follows drawing: children over parents, later siblings over
 * earlier ones, and canvases by sorting order. Hidden or clipped graphics and those that are no
 * targets must be missing from the list.
 */
#include "engine/ui/HitTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class HitTestTest : public uitest::UiFixture {
protected:
  Image* image(const char* name, Vec2 at, Vec2 size, Object* parent = nullptr) {
    return box(name, at, size, parent)->addComponent<Image>();
  }

  // Keeps the order of the hits, so comparing the result checks stacking as well as membership.
  static std::vector<std::string> names(const std::vector<UiHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.name);
    return out;
  }
};

TEST_F(HitTestTest, ListsEveryTargetUnderThePointTopmostFirst) {
  image("배경", {}, { 1280, 720 });
  Object* button = image("버튼", { 100, 0 }, { 200, 100 })->object();
  image("아이콘", {}, { 50, 50 }, button);
  button->addComponent<Text>();  // a second graphic on the same object
  image("팝업", { 150, 0 }, { 100, 100 });
  image("멀리", { -400, 0 }, { 100, 100 });

  // Screen x 740 is canvas x 100, the button's centre and exactly the popup's left edge (150 -
  // 50), which counts as inside.
  const auto hits = HitTest::raycastAll({ 740, 360 });
  EXPECT_EQ(names(hits), (std::vector<std::string> { "팝업", "아이콘", "버튼", "버튼", "배경" }));
  ASSERT_EQ(hits.size(), 5u);
  // Image and Text sit on one object, so its name appears twice; the type of the graphic tells
  // which of them comes first.
  EXPECT_NE(dynamic_cast<Text*>(hits[2].graphic), nullptr) << "later component draws later";
  // Button and popup both end at canvas x 200, so 251 leaves only the background.
  EXPECT_EQ(names(HitTest::raycastAll({ 640 + 251, 360 })), (std::vector<std::string> { "배경" }));
}

// The boxes share one centre, so position alone rules none of them out and each must be skipped
// for its own reason.
TEST_F(HitTestTest, SkipsWhatIsNotDrawnOrNotATarget) {
  image("보임", {}, { 100, 100 });
  image("꺼진물체", {}, { 100, 100 })->object()->setActive(false);
  image("꺼진그림", {}, { 100, 100 })->setEnabled(false);
  image("비대상", {}, { 100, 100 })->setRaycastTarget(false);
  Object* group = box("그룹", {}, { 100, 100 });
  group->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  image("그룹안", {}, { 100, 100 }, group);
  Object* hiddenCanvas = box("숨은캔버스", {}, { 100, 100 });
  // Disabling a nested canvas also hides the graphics below it.
  hiddenCanvas->addComponent<Canvas>()->setEnabled(false);
  image("숨은캔버스안", {}, { 100, 100 }, hiddenCanvas);
  // It has no canvas above it, so its graphic is no target however large it is.
  Object* outside = Object::create("캔버스밖");
  outside->setSize(2000, 2000);
  outside->addComponent<Image>();

  EXPECT_EQ(names(HitTest::raycastAll({ 640, 360 })), (std::vector<std::string> { "보임" }));
}

TEST_F(HitTestTest, CanvasesStackBySortingOrderThenSceneOrder) {
  image("아래", {}, { 100, 100 });
  Object* top = Object::create("위캔버스");
  top->addComponent<Canvas>()->setSortingOrder(5);
  image("위", {}, { 100, 100 }, top);
  // Its sorting order is left as it is, like that of the fixture's canvas, so the tie goes to the
  // one later in the scene.
  Object* later = Object::create("나중캔버스");
  later->addComponent<Canvas>();
  image("나중", {}, { 100, 100 }, later);
  // A nested canvas draws with its parent unless it overrides the sorting.
  Object* nested = box("중첩", {}, { 100, 100 });
  nested->addComponent<Canvas>();
  image("중첩안", {}, { 100, 100 }, nested);
  Object* overriding = box("덮개", {}, { 100, 100 });
  auto* o = overriding->addComponent<Canvas>();
  o->setOverrideSorting(true);
  // With the override its own order counts against all canvases, and 9 beats the 5 above although
  // its parent lies lower.
  o->setSortingOrder(9);
  image("덮개안", {}, { 100, 100 }, overriding);

  EXPECT_EQ(names(HitTest::raycastAll({ 640, 360 })),
            (std::vector<std::string> { "덮개안", "위", "나중", "중첩안", "아래" }));
  EXPECT_EQ(names(HitTest::raycast(*top->getComponent<Canvas>(), { 640, 360 })),
            (std::vector<std::string> { "위" }));
  // Casting on one canvas leaves out other roots but includes the canvases nested in it, even one
  // with its own sorting.
  EXPECT_EQ(names(HitTest::raycast(*canvas, { 640, 360 })),
            (std::vector<std::string> { "덮개안", "중첩안", "아래" }));
}

TEST_F(HitTestTest, PositionsFollowPivotParentsAndScaleFactor) {
  canvasObject->addComponent<CanvasScaler>();
  Screen::setSize(2560, 1440);  // factor 2: one canvas unit is two pixels
  step();
  Object* panel = box("패널", { 100, 50 }, { 400, 400 });
  panel->setLocalScale({ 0.5f, 0.5f, 1 });
  Object* corner = image("모서리", { 0, 0 }, { 100, 40 }, panel)->object();
  corner->setPivot({ 0, 0 });  // the rectangle grows right and up from the panel centre
  // Panel centre: canvas (100, 50) -> screen (1280 + 200, 720 + 100). Child
  // spans 50 x 20 canvas units there, 100 x 40 pixels.
  struct Case {
    Vec2 screen;
    bool hit;
  };
  // The child covers x 1480 to 1580 and y 820 to 860. The first two points lie just inside
  // opposite corners, and each of the others misses by a single side.
  const Case cases[] = {
    { { 1481, 821 }, true },  { { 1579, 859 }, true },  { { 1479, 830 }, false },
    { { 1590, 830 }, false }, { { 1500, 865 }, false }, { { 1500, 815 }, false },
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitTest::raycastAll(c.screen).size(), c.hit ? 1u : 0u)
        << c.screen.x << "," << c.screen.y;
  // The centre of the drawn rectangle, not its pivot: 1480 + 50 and 820 + 20.
  const auto centre = HitTest::screenCenter(*corner);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 1530, 1e-3f);
  EXPECT_NEAR(centre->y, 840, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine::uitest {
namespace {

class HitTestMaskTest : public UiFixture {};

TEST_F(HitTestMaskTest, ContentOutsideAScrollViewportIsNotHit) {
  Object* view = box("view", { 0, 0 }, { 100, 100 });
  view->addComponent<Image>();
  Object* content = box("content", { 0, 0 }, { 100, 100 }, view);
  view->addComponent<ScrollRect>()->setContent(content);
  // The cell spans canvas y 100 to 200, while the viewport ends at 50, so it lies wholly outside.
  box("cell", { 0, 150 }, { 100, 100 }, content)->addComponent<Image>();
  box("inside", { 0, 0 }, { 50, 50 }, content)->addComponent<Image>();
  Object* below = box("below", { 0, 150 }, { 100, 100 });
  // Placed under the scroll view, so a cell that was not clipped would be listed ahead of it.
  below->setAsFirstSibling();
  below->addComponent<Image>();
  step();
  // The cell scrolled above the viewport does not take a tap there; what is
  // drawn at that point does.
  const auto above = HitTest::raycastAll({ 640, 360 + 150 });
  ASSERT_EQ(above.size(), 1u);
  EXPECT_EQ(above[0].name, "below");
  // The view's own image is under this point too, so only the front of the list is compared.
  EXPECT_EQ(HitTest::raycastAll({ 640, 360 }).front().name, "inside");
}

}  // namespace
}  // namespace engine::uitest
