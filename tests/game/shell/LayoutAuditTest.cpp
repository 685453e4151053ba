// The layout audit's own faults: a button covered by another, one off
// screen, a text too big for its box, a text hidden by what is drawn after
// it; a screen without them passes at every
// aspect ratio the audit is run at.

#include "testing/LayoutAudit.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Caption.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiModule.h"

namespace {

using testkit::LayoutAudit;

class LayoutAuditTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::UiModule::install();
    engine::Screen::setSizeSource(nullptr);
    engine::Screen::setSize(1280, 720);
    canvas = engine::Object::create("캔버스");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::CanvasScaler>();
  }
  void TearDown() override { engine::Engine::reset(); }

  engine::Object* button(const char* name, engine::Vec2 at, engine::Vec2 size,
                         engine::Vec2 anchor = { 0.5f, 0.5f }) {
    engine::Object* o = engine::Object::create(name, canvas);
    o->setAnchors(anchor, anchor);
    o->setSize(size.x, size.y);
    o->setAnchoredPosition(at);
    o->addComponent<engine::Image>();
    o->addComponent<engine::Button>();
    return o;
  }
  void step() { engine::Engine::get().step(1.0f / 60.0f); }

  // The aspect ratios the shipped screens are held to: 4:3, 16:9, 19.5:9.
  std::string auditAll() {
    std::string out;
    for (const auto& [w, h, match] : { std::tuple { 1280, 960, 0.0f }, { 1280, 720, 0.0f },
                                       { 1560, 720, 1.0f } })
      out += LayoutAudit::describe(LayoutAudit::at(w, h, match, [this] { step(); }));
    return out;
  }

  engine::Object* canvas { nullptr };
};

TEST_F(LayoutAuditTest, AButtonCoveringAnotherFailsAndTheLabelOfItsOwnDoesNot) {
  button("pause", { 0, 0 }, { 200, 80 });
  engine::Object* label = engine::Object::create("label", button("auto", { 300, 0 }, { 200, 80 }));
  label->setSize(180, 60);
  label->addComponent<engine::Text>()->setText("auto");
  step();
  EXPECT_EQ(auditAll(), "");
  // Moved over the pause button, auto hides it.
  canvas->find("auto")->setAnchoredPosition({ 20, 0 });
  step();
  const auto problems = LayoutAudit::check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "/캔버스/pause");
  EXPECT_NE(problems[0].what.find("covered at its centre by /캔버스/auto/label"), std::string::npos);
  // A covered button that cannot be used is no fault.
  canvas->find("pause")->getComponent<engine::Button>()->setInteractable(false);
  EXPECT_TRUE(LayoutAudit::check().empty());
}

TEST_F(LayoutAuditTest, ButtonsOffScreenAtSomeAspectAndOverflowingTextsFail) {
  // Fixed 700 units right of the centre: on screen at 19.5:9 by height, off
  // at 4:3 and 16:9 by width.
  button("far", { 700, 0 }, { 100, 60 });
  engine::Object* t = engine::Object::create("long", canvas);
  t->setSize(100, 30);
  auto* text = t->addComponent<engine::Text>();
  text->setFontSize(20);
  text->setText("a text far too long for its box");
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/far: off screen"), std::string::npos) << all;
  EXPECT_NE(all.find("(1280 x 720)"), std::string::npos);
  EXPECT_EQ(all.find("far: off screen at (1975, 360) (1560 x 720)"), std::string::npos) << all;
  EXPECT_NE(all.find("/캔버스/long: text needs"), std::string::npos);
  // Anchored to the right edge, it stays on every screen; the text fits a
  // wider box.
  canvas->find("far")->setAnchors({ 1, 0.5f }, { 1, 0.5f });
  canvas->find("far")->setAnchoredPosition({ -60, 0 });
  t->setSize(400, 30);
  step();
  EXPECT_EQ(auditAll(), "");
  // The screen is given back.
  EXPECT_EQ(engine::Screen::width(), 1280);
}

TEST_F(LayoutAuditTest, AButtonWithNothingToTapFails) {
  engine::Object* bare = engine::Object::create("bare", canvas);
  bare->setSize(100, 40);
  bare->addComponent<engine::Button>();
  step();
  const auto problems = LayoutAudit::check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].what.find("nothing at its centre"), std::string::npos);
}

TEST_F(LayoutAuditTest, AScopeIsAuditedAgainstTheWholeScreen) {
  // A page's button under a show's own canvas: the show's audit names the
  // page's button its Skip covers, and the page's own audit the cover.
  engine::Object* cashView = button("cashView", { 520, 320 }, { 200, 50 });
  engine::Object* show = engine::Object::create("show");
  show->addComponent<engine::Canvas>()->setSortingOrder(5);
  show->addComponent<engine::CanvasScaler>();
  engine::Object* skip = engine::Object::create("skip", show);
  skip->setSize(120, 60);
  skip->setAnchoredPosition({ 560, 320 });
  skip->addComponent<engine::Image>();
  skip->addComponent<engine::Button>();
  // A wide button whose right third another covers, its centre free.
  button("wide", { -300, 0 }, { 300, 60 });
  button("over", { -180, 0 }, { 100, 60 });
  step();
  const std::string all = LayoutAudit::describe(LayoutAudit::check());
  EXPECT_NE(all.find("/캔버스/cashView: covered at its centre by /show/skip"), std::string::npos)
      << all;
  EXPECT_NE(all.find("/캔버스/wide: covered on its box by /캔버스/over"), std::string::npos) << all;
  const std::string ofShow = LayoutAudit::describe(LayoutAudit::check(show));
  EXPECT_NE(ofShow.find("/캔버스/cashView: covered on its box by /show/skip"), std::string::npos)
      << ofShow;
  // Moved clear of Skip and of each other, all is well.
  cashView->setAnchoredPosition({ 300, 320 });
  canvas->find("over")->setAnchoredPosition({ -60, 0 });
  step();
  EXPECT_EQ(LayoutAudit::describe(LayoutAudit::check()), "");
  EXPECT_EQ(LayoutAudit::describe(LayoutAudit::check(show)), "");
  // A popup's cover over the whole screen keeps the page from the pointer
  // on purpose: no fault of the popup's.
  engine::Object* cover = engine::Object::create("cover", show);
  cover->setAnchors({ 0, 0 }, { 1, 1 });
  cover->setSizeDelta({ 0, 0 });
  cover->addComponent<engine::Image>();
  cover->setAsFirstSibling();
  step();
  EXPECT_EQ(LayoutAudit::describe(LayoutAudit::check(show)), "");
}

TEST_F(LayoutAuditTest, AButtonPartlyOffScreenAndAListBesideItsWindowFail) {
  // Its centre on the screen, its right end past the edge.
  engine::Object* cash = button("cash", { 600, 270 }, { 180, 44 });
  // A list whose content stands centred in its window and grows both ways:
  // its first row lies above the window.
  engine::Object* list = engine::Object::create("list", canvas);
  list->setSize(400, 200);
  list->addComponent<engine::Image>();
  auto* scroll = list->addComponent<engine::ScrollRect>();
  scroll->setHorizontal(false);
  engine::Object* content = engine::Object::create("content", list);
  content->setSize(400, 600);
  scroll->setContent(content);
  for (int i = 0; i < 6; ++i) {
    engine::Object* row = engine::Object::create("row" + std::to_string(i), content);
    row->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    row->setPivot({ 0.5f, 1 });
    row->setSize(380, 100);
    row->setAnchoredPosition({ 0, -100.0f * float(i) });
    row->addComponent<engine::Image>();
  }
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/cash: off screen: its box"), std::string::npos) << all;
  EXPECT_NE(all.find("/캔버스/list/content/row0: row"), std::string::npos) << all;
  // The content's top on the window's top: the list shows from its start.
  cash->setAnchoredPosition({ 540, 270 });
  content->setAnchors({ 0, 1 }, { 1, 1 });
  content->setPivot({ 0.5f, 1 });
  content->setSizeDelta({ 0, 600 });
  content->setAnchoredPosition({ 0, 0 });
  step();
  EXPECT_EQ(auditAll(), "");
}

TEST_F(LayoutAuditTest, ATextHiddenByWhatIsDrawnAfterItFailsNamingBoth) {
  // An enemy's name, and the boss's picture laid over half of it.
  engine::Object* name = engine::Object::create("txtName", canvas);
  name->setSize(128, 40);
  name->setAnchoredPosition({ 100, -60 });
  auto* text = name->addComponent<engine::Text>();
  text->setFontSize(16);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setText("Ogre Chief");
  engine::Object* boss = button("charSD", { -40, -60 }, { 300, 120 });
  // A value beside it, and a second text run into it.
  engine::Object* value = engine::Object::create("value", canvas);
  value->setSize(120, 30);
  value->setAnchoredPosition({ -400, 200 });
  value->addComponent<engine::Text>()->setText("+ 12%");
  engine::Object* header = engine::Object::create("header", canvas);
  header->setSize(300, 30);
  header->setAnchoredPosition({ -330, 200 });
  header->addComponent<engine::Text>()->setText("the relation room's long header");
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/txtName: text covered by /캔버스/charSD"), std::string::npos) << all;
  EXPECT_NE(all.find("/캔버스/value: text covered by /캔버스/header"), std::string::npos) << all;
  EXPECT_NE(all.find("(1560 x 720)"), std::string::npos) << all;
  // Moved clear, nothing is hidden.
  boss->setAnchoredPosition({ -200, -60 });
  header->setAnchoredPosition({ 0, 200 });
  step();
  EXPECT_EQ(auditAll(), "");
  // A panel laid over the whole of the name hides it on purpose, and a
  // panel's tap area over its own read-out is the panel's.
  engine::Object* panel = engine::Object::create("panel", canvas);
  panel->setSize(200, 80);
  panel->setAnchoredPosition({ 100, -60 });
  panel->addComponent<engine::Image>();
  engine::Object* silver = engine::Object::create("silverPanel", canvas);
  silver->setSize(200, 50);
  silver->setAnchoredPosition({ 400, 300 });
  engine::Object* amount = engine::Object::create("text", silver);
  amount->setSize(190, 36);
  amount->addComponent<engine::Text>()->setText("1,000");
  engine::Object* tap = engine::Object::create("btn", silver);
  tap->setSize(180, 44);
  tap->addComponent<engine::Image>();
  tap->addComponent<engine::Button>();
  step();
  EXPECT_EQ(auditAll(), "");
}

TEST_F(LayoutAuditTest, TheTableOfControlsSaysWhatATapReachesAndWhatReadsAsNothing) {
  button("live", { -300, 0 }, { 120, 60 })->addComponent<engine::Caption>()->setSymbol("+");
  button("greyed", { -100, 0 }, { 120, 60 })
      ->getComponent<engine::Button>()
      ->setInteractable(false);
  button("under", { 100, 0 }, { 120, 60 });
  button("over", { 100, 0 }, { 120, 60 });
  engine::Object* labelled = button("labelled", { 300, 0 }, { 120, 60 });
  engine::Object* label = engine::Object::create("label", labelled);
  label->setSize(100, 40);
  label->addComponent<engine::Text>()->setText("확인");
  step();
  std::map<std::string, std::pair<bool, std::string>> table;
  for (const auto& c : LayoutAudit::controls()) table[c.path] = { c.reachable, c.why };
  EXPECT_EQ(table["/캔버스/live"], (std::pair<bool, std::string> { true, "" }));
  EXPECT_EQ(table["/캔버스/greyed"], (std::pair<bool, std::string> { false, "not interactable" }));
  EXPECT_EQ(table["/캔버스/under"],
            (std::pair<bool, std::string> { false, "covered by /캔버스/over" }));
  EXPECT_TRUE(table["/캔버스/labelled"].first);
  // Of the reachable ones, only the bare box reads as nothing.
  const auto blank = LayoutAudit::blankControls();
  ASSERT_EQ(blank.size(), 1u) << LayoutAudit::describe(blank);
  EXPECT_EQ(blank[0].path, "/캔버스/over");
}

}  // namespace
