/*
 * Plays pointer input through the UI and checks which components react, in which order and in
 * which frame. Tests record moves, presses and releases on the shared Input, and each step plays a
 * frame in which buttons, scroll views and sliders respond through listeners or changed state.
 * Canvas points map to screen points by adding (640, 360), with y growing upwards. A press and a
 * release recorded together still take two steps to play out.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Reads a flag in its update, to show what an update of the same frame sees.
struct FrameWatcher : Component {
  std::function<bool()> condition;
  // Stays -1 until the condition first holds, then keeps that frame for good, so later updates
  // cannot overwrite it.
  std::int64_t firstFrame { -1 };
  void update() override {
    if (firstFrame < 0 && condition && condition()) firstFrame = Time::frameCount();
  }
};

class EventSystemTest : public uitest::UiFixture {
protected:
  // A button with an image, centred on screen (640 + x, 360 + y), 100 x 100.
  Button* makeButton(const char* name, Vec2 at = {}, Object* parent = nullptr) {
    Object* o = box(name, at, { 100, 100 }, parent);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }

  // Canvas coordinates start at the centre of a 1280 x 720 screen at scale 1, so the offset is
  // half of each side.
  static Vec2 screen(Vec2 canvasPoint) { return { 640 + canvasPoint.x, 360 + canvasPoint.y }; }
};

TEST_F(EventSystemTest, ClickRunsBeforeUpdatesOfTheSameFrame) {
  Button* button = makeButton("확인");
  bool clicked = false;
  std::int64_t clickFrame = -1;
  button->onClick.addListener([&] {
    clicked = true;
    clickFrame = Time::frameCount();
  });
  auto* watcher = Object::create("watcher")->addComponent<FrameWatcher>();
  watcher->condition = [&] { return clicked; };
  step();  // let the watcher start

  Input::current().pointerDown(640, 360);
  Input::current().pointerUp(640, 360);
  // Press and release are both recorded already, but this step plays only the press; the release
  // waits for the next one.
  step();
  EXPECT_FALSE(clicked) << "the press alone is no click";
  step();
  ASSERT_TRUE(clicked);
  // Equal frames prove the order: had the click run after the updates, the watcher would have seen
  // the flag one frame later.
  EXPECT_EQ(watcher->firstFrame, clickFrame);
  EXPECT_EQ(button->clickCount(), 1);
}

TEST_F(EventSystemTest, ButtonsThatCannotBeUsedGetNoClick) {
  struct Case {
    const char* what;
    std::function<void(Button&)> spoil;
  };
  const Case cases[] = {
    { "not interactable", [](Button& b) { b.setInteractable(false); } },
    { "component disabled", [](Button& b) { b.setEnabled(false); } },
    { "object inactive", [](Button& b) { b.object()->setActive(false); } },
    { "group not interactable",
      [](Button& b) {
        b.object()->parent()->addComponent<CanvasGroup>()->setInteractable(false);
      } },
  };
  for (const auto& c : cases) {
    // gtest runs SetUp once per test, not per loop turn, so it is called by hand for each case.
    SetUp();
    Object* holder = box("holder", {}, { 100, 100 });
    Button* button = makeButton("버튼", {}, holder);
    // A button behind it that must not get the click either.
    Button* behind = makeButton("뒤");
    // Later siblings lie on top. Without this the button made last would cover the one under test
    // and take the tap itself.
    behind->object()->setAsFirstSibling();
    int calls = 0;
    // Clicks and presses share one counter, so a spoiled button that still reports a press fails
    // the case too.
    button->onClick.addListener([&] { ++calls; });
    button->onPointerDown.addListener([&] { ++calls; });
    c.spoil(*button);
    tap({ 640, 360 });
    EXPECT_EQ(calls, 0) << c.what;
    EXPECT_EQ(button->clickCount(), 0) << c.what;
    // A click made from code must be refused just like one from the pointer.
    EXPECT_FALSE(button->click()) << c.what;
    // Only deactivating the object takes its image away and lets the tap through to the button
    // behind. In the other three cases the image still catches the pointer, so neither button
    // clicks.
    const bool stillCovers = button->object()->activeInHierarchy();
    EXPECT_EQ(behind->clickCount(), stillCovers ? 0 : 1) << c.what;
  }
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameUncoveredButton) {
  Button* a = makeButton("a", { -200, 0 });
  Button* b = makeButton("b", { 200, 0 });
  // Pressed on a, released on b: neither clicks.
  Input::current().pointerDown(screen({ -200, 0 }).x, 360);
  Input::current().pointerUp(screen({ 200, 0 }).x, 360);
  // One step for the press and one for the release.
  step(2);
  EXPECT_EQ(a->clickCount() + b->clickCount(), 0);

  // A plain image over b blocks it, though the image takes no events itself.
  box("덮개", { 200, 0 }, { 100, 100 })->addComponent<Image>();
  tap(screen({ 200, 0 }));
  EXPECT_EQ(b->clickCount(), 0);
  tap(screen({ -200, 0 }));
  EXPECT_EQ(a->clickCount(), 1);
}

TEST_F(EventSystemTest, PressReleaseEnterExitAndSpriteSwap) {
  Button* button = makeButton("길게");
  auto pressed = std::make_shared<Sprite>("pressed", nullptr, Rect { 0, 0, 4, 4 });
  auto hover = std::make_shared<Sprite>("hover", nullptr, Rect { 0, 0, 4, 4 });
  button->setTransition(Transition::SpriteSwap);
  button->setPressedSprite(pressed);
  button->setHighlightedSprite(hover);
  auto* image = button->object()->getComponent<Image>();
  std::vector<std::string> events;
  button->onPointerEnter.addListener([&] { events.push_back("enter"); });
  button->onPointerDown.addListener([&] { events.push_back("down"); });
  button->onPointerUp.addListener([&] { events.push_back("up"); });
  button->onClick.addListener([&] { events.push_back("click"); });
  button->onPointerExit.addListener([&] { events.push_back("exit"); });

  Input::current().pointerMove(640, 360);
  step();
  // Hovering alone shows the highlighted sprite; the press below replaces it.
  EXPECT_EQ(image->activeSprite(), hover);
  Input::current().pointerDown(640, 360);
  step();
  EXPECT_EQ(image->activeSprite(), pressed);
  EXPECT_EQ(image->sprite(), nullptr) << "the swap leaves the image's own sprite alone";
  step(3);  // held: nothing more
  Input::current().pointerUp(640, 360);
  step();
  Input::current().pointerMove(100, 100);
  step();
  // The whole sequence is compared, so repeats count as failures: enter comes once although the
  // pointer rests there for several frames, and up comes before click.
  EXPECT_EQ(events, (std::vector<std::string> { "enter", "down", "up", "click", "exit" }));
  // With the pointer gone no swap remains, and the image falls back to its own sprite, which was
  // never set.
  EXPECT_EQ(image->activeSprite(), nullptr);
}

TEST_F(EventSystemTest, DraggingAScrollViewMovesItAndCancelsTheClick) {
  Object* view = box("스크롤", {}, { 200, 200 });
  view->addComponent<Image>();
  auto* scroll = view->addComponent<ScrollRect>();
  Object* content = box("내용", {}, { 200, 600 }, view);
  // Pivot and anchors at the top edge make the anchored y equal to the distance scrolled: 0 at the
  // top, and 600 - 200 = 400 at the bottom.
  content->setPivot({ 0.5f, 1 });
  content->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
  content->setAnchoredPosition({});
  scroll->setContent(content);
  scroll->setHorizontal(false);
  Button* cell = makeButton("칸", { 0, -50 }, content);
  cell->object()->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
  step();
  ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  auto& in = Input::current();
  in.pointerDown(640, 310);
  // The press gets a frame of its own, so that the moves after it count as a drag.
  step();
  for (float y : { 330.f, 360.f, 410.f }) {  // upwards by 100 in all
    in.pointerMove(640, y);
    step();
  }
  in.pointerUp(640, 410);
  step();
  EXPECT_EQ(cell->clickCount(), 0);
  // The full distance from the press counts, 410 - 310 = 100, with nothing lost at the start of
  // the drag.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
  // 1 is the top and 0 the bottom: 1 - 100 / 400 = 0.75.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);

  // A drag past the end stops at the bottom edge.
  in.pointerDown(640, 300);
  step();
  // 400 further up would bring the content to 500, past its limit of 400.
  in.pointerMove(640, 700);
  step();
  in.pointerUp(640, 700);
  step();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
}

TEST_F(EventSystemTest, SliderFollowsThePointer) {
  Object* o = box("볼륨", {}, { 200, 20 });
  o->addComponent<Image>();
  auto* slider = o->addComponent<Slider>();
  slider->setMaxValue(10);
  std::vector<float> seen;
  // Added after the maximum is set, so the list holds only changes made by the pointer.
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // The slider spans x 540 to 740, so 690 is 150 / 200 = 0.75 of the way, or 7.5 out of 10.
  Input::current().pointerDown(640 + 50, 360);  // three quarters along
  step();
  Input::current().pointerMove(640 + 500, 360);  // far past the end
  step();
  Input::current().pointerUp();
  step();
  // The value is held at the maximum, and the release reports nothing more.
  EXPECT_EQ(seen, (std::vector<float> { 7.5f, 10 }));
}

}  // namespace
}  // namespace engine
