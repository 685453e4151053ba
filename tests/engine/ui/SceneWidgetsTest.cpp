// Widgets from a scene file: fields applied, listeners bound, and the
// children the widgets expect made plain when the file leaves them out.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Stands in for a game component that a scene file can name. It writes down each call with its
// argument, so a test can check which methods ran, in what order and with what values.
struct TestTabBar : Component {
  std::vector<std::string> calls;
  void selectTab(int tab) { calls.push_back("tab " + std::to_string(tab)); }
  void openPage(const std::string& page) { calls.push_back("page " + page); }
};

class SceneWidgetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    uitest::resetUi();
    // Empties the log before the load, so that warnings found later come from this scene and not
    // from an earlier test.
    Console::clear();
    // With no resolver, asset references stay as the names the file gives, and the tests can
    // compare those without loading a sprite.
    SceneLoader::setAssetResolver(nullptr);
    // The type and its actions are registered before the load, because the loader can only build
    // and bind what it finds by name.
    ComponentRegistry::add<TestTabBar>("TestTabBar");
    UiActions::add<TestTabBar>("selectTab", &TestTabBar::selectTab);
    UiActions::add<TestTabBar>("openPage", &TestTabBar::openPage);
    Engine::get().registerSceneFile(
        "widgets", std::filesystem::path(CLIENT_TESTING_DIR) / "scenes" / "ui_widgets.scene.json");
    auto load = Engine::get().loadScene("widgets", LoadMode::Additive);
    // Loading goes on across engine steps. The bound of ten turns a load that never finishes into
    // a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !load->isDone(); ++i) step();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests do not run on a
    // half-loaded scene.
    ASSERT_TRUE(load->isDone());
    ASSERT_FALSE(load->failed()) << load->error();
  }

  static void step() { Engine::get().step(1.0f / 60.0f); }

  template <class T>
  static T* at(const char* path) {
    Object* o = Engine::get().find(path);
    // A path that leads nowhere gives null, which lets a test report a missing widget by an
    // assertion before it uses the pointer.
    return o ? o->getComponent<T>() : nullptr;
  }
};

TEST_F(SceneWidgetsTest, FieldsFromTheFileAreApplied) {
  for (const auto& line : Console::lines())
    EXPECT_NE(line.level, LogLevel::Warning) << "every field should read: " << line.text;
  auto* canvas = at<Canvas>("/캔버스");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 2);
  EXPECT_FLOAT_EQ(at<CanvasScaler>("/캔버스")->matchWidthOrHeight(), 1);

  auto* title = at<Text>("/캔버스/제목");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "<color=#ffcc00>환영</color> <size=22>!</size>");
  EXPECT_EQ(title->fontSize(), 32);
  EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(title->fontName(), "Fonts/Title");
  EXPECT_FLOAT_EQ(title->color().a, 128.0f / 255.0f);
  EXPECT_EQ(title->outlineColor(), (Color { 0, 0, 1, 1 }));
  // The text shows 환영, a blank and an exclamation mark: 2 * 32 + 2 * 16 = 96. The size tag does
  // not enter the sum, so the mark counts at half of 32 and not of 22.
  EXPECT_FLOAT_EQ(title->preferredWidth(), 32 * 2 + 16 * 2) << "two wide, a blank and '!'";

  auto* gauge = at<Image>("/캔버스/게이지");
  ASSERT_NE(gauge, nullptr);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1) << "clamped like the setter";
  EXPECT_EQ(gauge->imageType(), ImageType::Filled);
  EXPECT_FALSE(gauge->raycastTarget());
  EXPECT_EQ(gauge->spriteName(), "UI/Image/3") << "no resolver: the reference is kept";

  auto* grid = at<GridLayoutGroup>("/캔버스/격자");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize(), (Vec2 { 80, 80 }));
  EXPECT_EQ(grid->spacing(), (Vec2 { 4, 6 }));
  EXPECT_EQ(grid->constraint(), GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount(), 4);
  EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleLeft);
  EXPECT_EQ(grid->padding(), (Padding { 1, 2, 3, 4 }));

  EXPECT_FALSE(at<ScrollRect>("/캔버스/목록")->horizontal());
}

TEST_F(SceneWidgetsTest, DeclaredChildrenOfTheFileAreBound) {
  auto* field = at<InputField>("/캔버스/이름입력");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->characterLimit(), 4);
  EXPECT_EQ(field->text(), "가나다라") << "the file's text obeys the file's limit";
  ASSERT_NE(field->textComponent(), nullptr);
  // Compares pointers, not contents: the field must be bound to the very child that the path
  // finds, not to another text that happens to show the same.
  EXPECT_EQ(field->textComponent(), at<Text>("/캔버스/이름입력/Text"));
  EXPECT_EQ(field->textComponent()->text(), "가나다라");

  auto* scroll = at<ScrollRect>("/캔버스/목록");
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(scroll->content(), nullptr);
  EXPECT_EQ(scroll->content(), Engine::get().find("/캔버스/목록/Viewport/Content"));
}

TEST_F(SceneWidgetsTest, SceneBoundClickListenersRunWithTheirArguments) {
  // The button sits at canvas (-300, 0): screen (340, 360) at scale 1.
  Input::current().pointerDown(340, 360);
  // Press and release both come before the first step, and this must still count as one click. The
  // listeners then run in order, the first with a number and the second with a string.
  Input::current().pointerUp(340, 360);
  step();
  step();
  auto* tabs = at<TestTabBar>("/캔버스");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->calls, (std::vector<std::string> { "tab 2", "page player1" }));
  EXPECT_EQ(at<Button>("/캔버스/탭2")->clickCount(), 1);
}

}  // namespace
}  // namespace engine
