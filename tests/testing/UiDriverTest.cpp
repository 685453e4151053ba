/*
 * Checks a driver that operates UI widgets by path or by object, as a player would, and explains
 * each refusal. The fixture builds a canvas with one popup and one button; a test rearranges that
 * tree, asks the driver to click, type or tap, then compares its result with the button's click
 * count and the driver's last error. Clicks pass through stepped frames, so the frame stepper
 * shared with the driver also shows what an action cost. The engine, input and event state is
 * global and has to be reset before a scene is built.
 */
#include "testing/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "testing/FrameStepper.h"

namespace testkit {
namespace {

using namespace engine;

class UiDriverTest : public ::testing::Test {
protected:
  // Also called by hand for each row of the tap table, so it must leave a complete new scene and
  // point popup and ok at it.
  void SetUp() override {
    Engine::reset();
    Input::current().reset();
    EventSystem::reset();
    UiModule::install();
    Screen::setSize(1280, 720);
    Object* canvas = Object::create("캔버스");
    canvas->addComponent<Canvas>();
    popup = Object::create("팝업", canvas);
    popup->setSize(600, 400);
    ok = makeButton("확인", { 100, -100 });
  }

  // The Image gives presses something to hit; the covers in later tests block the button by the
  // same means.
  Button* makeButton(const char* name, Vec2 at) {
    Object* o = Object::create(name, popup);
    o->setSize(120, 60);
    o->setAnchoredPosition(at);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }

  // Must stay above the driver, which is initialised with it: members are built in declaration
  // order.
  FrameStepper stepper;
  UiDriver ui { stepper };
  Object* popup { nullptr };
  Button* ok { nullptr };
};

TEST_F(UiDriverTest, ClicksByPathThroughTheEventPhase) {
  int clicks = 0;
  ok->onClick.addListener([&] { ++clicks; });
  EXPECT_TRUE(ui.click("/캔버스/팝업/확인"));
  EXPECT_EQ(stepper.framesStepped(), 2) << "press in one frame, release and click in the next";
  // Without a base set, a path finds the same button with or without its leading slash. Once the
  // popup is the base, the button's name alone is enough.
  EXPECT_TRUE(ui.click("캔버스/팝업/확인"));
  ui.setBase(popup);
  EXPECT_TRUE(ui.click("확인"));
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(ok->clickCount(), 3);
}

TEST_F(UiDriverTest, ReportsClicksThatCannotHappen) {
  EXPECT_FALSE(ui.click("/캔버스/팝업/없음"));
  EXPECT_NE(ui.lastError().find("/캔버스/팝업/없음"), std::string::npos);

  // Covered by a later sibling: the press goes to the cover.
  Object* cover = Object::create("덮개", popup);
  cover->setSize(600, 400);
  cover->addComponent<Image>();
  EXPECT_FALSE(ui.click("/캔버스/팝업/확인"));
  EXPECT_EQ(ok->clickCount(), 0);
  // Hides the cover so that the next refusal can come only from the button not being interactable.
  cover->setActive(false);

  ok->setInteractable(false);
  EXPECT_FALSE(ui.click("/캔버스/팝업/확인"));
  // The direct click skips the pointer, not the button's own state, so a disabled button refuses
  // it as well.
  EXPECT_FALSE(ui.invokeClick("/캔버스/팝업/확인"));
  ok->setInteractable(true);

  // A button outside any canvas has no place to press: only invokeClick works.
  Object* loose = Object::create("단독");
  auto* plain = loose->addComponent<Button>();
  EXPECT_FALSE(ui.click("/단독"));
  EXPECT_NE(ui.lastError().find("invokeClick"), std::string::npos);
  const int framesBefore = stepper.framesStepped();
  EXPECT_TRUE(ui.invokeClick("/단독"));
  EXPECT_EQ(plain->clickCount(), 1);
  EXPECT_EQ(stepper.framesStepped(), framesBefore) << "a direct click steps no frame";
}

TEST_F(UiDriverTest, TypesAndReadsWidgets) {
  Object* nameBox = Object::create("이름", popup);
  auto* field = nameBox->addComponent<InputField>();
  field->setCharacterLimit(5);
  auto* label = Object::create("라벨", popup)->addComponent<Text>();
  label->setText("<color=#ff0000>12</color>");
  label->setColor({ 1, 0, 0, 0.5f });
  ok->object()->getComponent<Image>()->setSprite(
      std::make_shared<Sprite>("btn_ok", nullptr, Rect { 0, 0, 4, 4 }));

  // The limit counts characters, not bytes: four Hangul syllables and "1" make five, and "23" is
  // cut off, yet typing still reports success.
  EXPECT_TRUE(ui.type("/캔버스/팝업/이름", "플레이어123"));
  EXPECT_EQ(ui.text("/캔버스/팝업/이름"), "플레이어1");
  // Text comes back with its markup, not as it would be drawn.
  EXPECT_EQ(ui.text("/캔버스/팝업/라벨"), "<color=#ff0000>12</color>");
  EXPECT_EQ(ui.color("/캔버스/팝업/라벨"), (Color { 1, 0, 0, 0.5f }));
  EXPECT_EQ(ui.spriteName("/캔버스/팝업/확인"), "btn_ok");
  EXPECT_EQ(ui.isInteractable("/캔버스/팝업/확인"), true);
  popup->setActive(false);
  // Hiding the popup makes the button inactive in the tree while its own flag stays true.
  EXPECT_EQ(ui.isActive("/캔버스/팝업/확인"), false);
  EXPECT_EQ(ui.isActiveSelf("/캔버스/팝업/확인"), true);
  EXPECT_FALSE(ui.type("/캔버스/팝업/이름", "x")) << "an inactive field takes no typing";
  // nullopt covers two cases: no object at the path, and, below, an object without the widget
  // asked for.
  EXPECT_EQ(ui.text("/캔버스/없음"), std::nullopt);
  EXPECT_EQ(ui.spriteName("/캔버스/팝업/라벨"), std::nullopt);
}

TEST_F(UiDriverTest, StepUntilReturnsWhenTheConditionHoldsOrTheBudgetEnds) {
  // The condition is tested before the first step, so one that already holds costs no frame.
  EXPECT_TRUE(stepper.stepUntil([] { return true; }, 5));
  EXPECT_EQ(stepper.framesStepped(), 0);
  const auto start = Engine::get().frameCount();
  EXPECT_TRUE(stepper.stepUntil([&] { return Engine::get().frameCount() == start + 3; }, 5));
  EXPECT_EQ(stepper.framesStepped(), 3);
  // A condition that never holds uses its whole budget: 4 frames on top of the earlier 3 make 7.
  EXPECT_FALSE(stepper.stepUntil([] { return false; }, 4));
  EXPECT_EQ(stepper.framesStepped(), 7);
}

// A finger cannot tap what it cannot reach: each refusal names the control
// and why, and the tap is never made.
TEST_F(UiDriverTest, RefusesTapsAFingerCouldNotMake) {
  struct Case {
    const char* name;
    std::function<void(Button&)> arrange;
    // Part of the expected refusal; an empty string marks the row where the tap must be possible.
    const char* why;
  };
  const std::vector<Case> cases {
    { "shown and uncovered", [](Button&) {}, "" },
    { "inactive", [](Button& b) { b.object()->setActive(false); }, ": inactive" },
    { "not interactable", [](Button& b) { b.setInteractable(false); }, ": not interactable" },
    { "off screen",
      [](Button& b) {
        // Measured from the popup's centre, the button's left edge is at 900 - 60 = 840, past the
        // 640 that is half the screen width.
        b.object()->setAnchoredPosition({ 900, 0 });
      },
      ": off screen" },
    { "behind a mask",
      [this](Button& b) {
        // A list row scrolled below its viewport: drawn, and hit, only inside.
        Object* list = Object::create("목록", popup);
        list->setSize(200, 100);
        list->setAnchoredPosition({ -150, 0 });
        list->addComponent<ScrollRect>();
        b.object()->setParent(list, false);
        // The list reaches 50 below its centre and the button's top is at -200 + 30 = -170, so it
        // is wholly clipped. It is still on screen, which leaves the mask as the only reason.
        b.object()->setAnchoredPosition({ 0, -200 });
      },
      ": clipped by the mask /캔버스/팝업/목록" },
    { "under another raycast target",
      [this](Button&) {
        Object* cover = Object::create("덮개", popup);
        cover->setSize(600, 400);
        cover->addComponent<Image>();
      },
      ": under /캔버스/팝업/덮개" },
  };
  for (const Case& c : cases) {
    // Rebuilds the scene so that no row inherits the changes of the one before. The arrange
    // functions reach popup through this, so they see the new one.
    SetUp();
    c.arrange(*ok);
    std::string why;
    const auto at = UiDriver::tapPoint(*ok->object(), &why);
    // Both calls must give the same reason, since callers may use either.
    EXPECT_EQ(UiDriver::refusal(*ok->object()), why) << c.name;
    if (*c.why == 0) {
      EXPECT_TRUE(at) << c.name << ": " << why;
      continue;
    }
    EXPECT_FALSE(at) << c.name;
    EXPECT_NE(why.find(ok->object()->name()), std::string::npos) << c.name << ": " << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    // The driver itself must refuse too, with the same text in lastError() and no click on the
    // button.
    EXPECT_FALSE(ui.tap(*ok->object())) << c.name;
    EXPECT_EQ(ui.lastError(), why) << c.name;
    EXPECT_EQ(ok->clickCount(), 0) << c.name;
  }
}

}  // namespace
}  // namespace testkit
