/*
 * Checks the popup that lists the keyboard guide as rows of text with key caps. The fixture builds
 * the widgets by hand, with one row and one cap as patterns, and opening the popup fills the
 * scroll content with 13 rows. One test follows the stacking of the rows through a second opening,
 * the other the shading and the caps.
 */
#include "shell/KeyBoardGuidePopup.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using viewtest::ViewTest;

class KeyBoardGuidePopupTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    makeLayer(1);
    engine::Object* o = engine::Object::create("keyboardguide", canvas);
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "keyboardguide";
    popup->type = 1;
    guide = o->addComponent<KeyBoardGuidePopup>();

    engine::Object* scrollObject = engine::Object::create("scrollRectT", o);
    scrollObject->setSize(1000, 300);
    auto* scroll = scrollObject->addComponent<engine::ScrollRect>();
    engine::Object* content = engine::Object::create("content", scrollObject);
    scroll->setContent(content);
    // The references are set before the object is switched on. scrollMask is the scroll content
    // itself, so the rows become its children and its height is the scrollable length.
    guide->scrollRectT = scroll;
    guide->scrollMask = content;

    engine::Object* row = engine::Object::create("explain", o);
    engine::Object* label = engine::Object::create("text", row);
    label->setSize(400, 20);
    label->addComponent<engine::Text>()->setFontSize(20);
    engine::Object::create("img_bg", row)->addComponent<engine::Image>();
    guide->explain = row;

    engine::Object* key = engine::Object::create("buttonexp", o);
    engine::Object::create("text", key)->addComponent<engine::Text>();
    // Four pictures with widths from 10 to 40 are the choices for a cap; a finished cap shows just
    // one of them.
    for (int i = 1; i <= 4; ++i) {
      engine::Object* image = engine::Object::create("img_bg" + std::to_string(i), key);
      image->setSize(10.0f * i, 30);
      image->addComponent<engine::Image>();
    }
    guide->buttonexp = key;
    o->setActive(true);
  }

  void open() {
    GameView::loadPopupSimple("keyboardguide", GameView::Args {});
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }

  // Passing false leaves out images on inactive objects. The names are joined, so a cap with two
  // pictures showing gives "img_bg1img_bg2" and matches no expected name.
  static std::string shownImage(engine::Object* cap) {
    std::string name;
    for (auto* image : cap->getComponentsInChildren<engine::Image>(false))
      name += image->object()->name();
    return name;
  }

  KeyBoardGuidePopup* guide { nullptr };
};

TEST_F(KeyBoardGuidePopupTest, RowsAreBuiltOnceAndTheContentSpansThem) {
  open();
  ASSERT_EQ(guide->explainList.size(), 13u);
  EXPECT_FALSE(guide->explain->activeSelf());
  EXPECT_FALSE(guide->buttonexp->activeSelf());

  // Each row starts where the one above ends: after rows 40 and 50 high, the third sits at -90.
  // lastY ends at the negative sum and the content height at the sum.
  float total = 0;
  for (const auto& row : guide->explainList) {
    EXPECT_FLOAT_EQ(row->localPosition().y, -total);
    total += row->findChild("text")->height();
    EXPECT_GT(row->findChild("text")->height(), 30.0f);
  }
  EXPECT_FLOAT_EQ(guide->lastY, -total);
  EXPECT_FLOAT_EQ(guide->scrollMask->height(), total);

  GameView::unloadPopup(1);
  // Scrolled to the bottom between the two openings, so the value 1 below shows that opening
  // returns the list to the top.
  guide->scrollRectT->setVerticalNormalizedPosition(0);
  open();
  EXPECT_EQ(guide->explainList.size(), 13u);
  EXPECT_EQ(guide->scrollMask->children().size(), 13u);
  EXPECT_FLOAT_EQ(guide->scrollMask->height(), total);
  EXPECT_FLOAT_EQ(guide->scrollRectT->verticalNormalizedPosition(), 1.0f);
}

TEST_F(KeyBoardGuidePopupTest, RowsAreShadedAlternatelyAndKeysGetTheirCaps) {
  open();
  for (std::size_t i = 0; i < guide->explainList.size(); ++i) {
    auto* shade = guide->explainList[i]->findChild("img_bg")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(shade->color().a, i % 2 == 1 ? 0.2f : 0.0f) << "row " << i;
  }
  struct Case {
    std::size_t row;
    std::vector<std::string> keys;
    std::string image;
  };
  const Case cases[] = { { 0, { "Enter" }, "img_bg1" },
                         { 1, { "Esc" }, "img_bg2" },
                         { 3, { "Q", "W", "E", "R", "T" }, "img_bg3" },
                         { 8, { "Shift" }, "img_bg4" },
                         { 10, { "Space" }, "img_bg1" } };
  for (const Case& c : cases) {
    engine::Object* row = guide->explainList[c.row].get();
    std::vector<engine::Object*> caps;
    for (engine::Object* child : row->children())
      if (child->name() == "buttonexp") caps.push_back(child);
    ASSERT_EQ(caps.size(), c.keys.size()) << "row " << c.row;
    const float h = row->findChild("text")->height();
    for (std::size_t i = 0; i < caps.size(); ++i) {
      EXPECT_EQ(caps[i]->findChild("text")->getComponent<engine::Text>()->text(), c.keys[i]);
      EXPECT_EQ(shownImage(caps[i]), c.image);
      // Caps run 35 apart from x -450, so the five caps of row 3 stand at -450, -415, -380, -345
      // and -310.
      EXPECT_FLOAT_EQ(caps[i]->localPosition().x, static_cast<float>(i) * 35 - 450);
      EXPECT_FLOAT_EQ(caps[i]->localPosition().y, -h / 2);
    }
  }
}
