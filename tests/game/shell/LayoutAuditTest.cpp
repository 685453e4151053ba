// The layout audit's own faults: a button covered by another, one off
// screen, a text too big for its box, a text hidden by what is drawn after
// it, a control that shows nothing or its object's name; a screen without
// them passes at every
// aspect ratio the audit is run at.

#include "testing/LayoutAudit.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Caption.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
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
    o->addComponent<engine::Caption>()->setSymbol("+");
    return o;
  }
  // A button that shows nothing but its box.
  engine::Object* bareButton(const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Object* o = button(name, at, size);
    o->getComponent<engine::Caption>()->setSymbol("");
    return o;
  }
  void step() { engine::Engine::get().step(1.0f / 60.0f); }

  // The aspect ratios the shipped screens are held to: 4:3, 16:9, 19.5:9.
  std::string auditAll() {
    std::string out;
    for (const auto& [w, h, match] :
         { std::tuple { 1280, 960, 0.0f }, { 1280, 720, 0.0f }, { 1560, 720, 1.0f } })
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
  EXPECT_NE(problems[0].what.find("covered at its centre by /캔버스/auto/label"),
            std::string::npos);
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
  skip->addComponent<engine::Caption>()->setSymbol("×");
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
  button("live", { -300, 0 }, { 120, 60 });
  button("greyed", { -100, 0 }, { 120, 60 })
      ->getComponent<engine::Button>()
      ->setInteractable(false);
  bareButton("under", { 100, 0 }, { 120, 60 });
  bareButton("over", { 100, 0 }, { 120, 60 });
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

// What the renderer drew where a control had neither picture nor text: the
// audit fails on a box that shows nothing and on a control or text that
// shows its object's name, greyed or live, and passes once each reads.
TEST_F(LayoutAuditTest, AControlShowingNothingOrItsObjectNameFails) {
  const LayoutAudit::Strict strict;
  bareButton("sortBtn", { -400, 0 }, { 120, 60 });
  engine::Object* greyed = bareButton("CntMinus", { -200, 0 }, { 120, 60 });
  greyed->getComponent<engine::Button>()->setInteractable(false);
  engine::Object* cell = button("reward1", { 0, 0 }, { 120, 60 });
  cell->getComponent<engine::Caption>()->setSymbol("reward1");
  engine::Object* slot = bareButton("npcSlot2", { 200, 0 }, { 120, 60 });
  engine::Object* label = engine::Object::create("label", slot);
  label->setSize(110, 50);
  auto* text = label->addComponent<engine::Text>();
  text->setText("npcSlot2");
  // Under a popup's cover a bare box is not seen.
  engine::Object* hidden = bareButton("charSD", { 400, 0 }, { 120, 60 });
  hidden->getComponent<engine::Button>()->setInteractable(false);
  engine::Object* cover = engine::Object::create("cover", canvas);
  cover->setSize(140, 80);
  cover->setAnchoredPosition({ 400, 0 });
  cover->addComponent<engine::Image>();
  step();
  std::map<std::string, std::string> found;
  for (const auto& p : LayoutAudit::check()) found[p.path] += p.what;
  EXPECT_EQ(found["/캔버스/sortBtn"], "reads as nothing: no picture, text or caption");
  EXPECT_EQ(found["/캔버스/CntMinus"], "reads as nothing: no picture, text or caption");
  EXPECT_EQ(found["/캔버스/reward1"], "shows the object name \"reward1\"");
  EXPECT_EQ(found["/캔버스/npcSlot2/label"], "shows the object name \"npcSlot2\"");
  EXPECT_EQ(found.count("/캔버스/charSD"), 0u);
  EXPECT_EQ(found.size(), 4u) << LayoutAudit::describe(LayoutAudit::check());
  // A caption from the text table, a symbol, the cell's name and amount.
  engine::Caption::setLookup([](std::string_view key) -> std::optional<std::string> {
    if (key == "ID_SORT") return std::string("정렬");
    return std::nullopt;
  });
  canvas->find("sortBtn")->getComponent<engine::Caption>()->setKey("ID_SORT");
  greyed->getComponent<engine::Caption>()->setSymbol("−");
  cell->getComponent<engine::Caption>()->setSymbol("");
  engine::Object* amount = engine::Object::create("txtAmount", cell);
  amount->setSize(110, 50);
  amount->addComponent<engine::Text>()->setText("실버 x100");
  text->setText("2");
  step();
  EXPECT_EQ(LayoutAudit::describe(LayoutAudit::check()), "");
  engine::Caption::setLookup(nullptr);
}

// A reward's picture laid half under the next box fails naming both; on
// its own box (within its frame, or with a mark on it) it passes.
TEST_F(LayoutAuditTest, APictureCrossedByAnotherFailsNamingBoth) {
  const LayoutAudit::Strict strict;
  engine::Object* box = engine::Object::create("box1", canvas);
  box->setSize(180, 220);
  box->setAnchoredPosition({ -100, 0 });
  box->addComponent<engine::Image>();
  engine::Object* picture = engine::Object::create("imgReward", box);
  picture->setSize(100, 100);
  picture->setAnchoredPosition({ 0, -190 });
  picture->addComponent<engine::RawImage>();
  engine::Object* next = engine::Object::create("btnOk", canvas);
  next->setSize(220, 64);
  next->setAnchoredPosition({ -100, -230 });
  next->addComponent<engine::Image>();
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/box1/imgReward: picture covered by /캔버스/btnOk"), std::string::npos)
      << all;
  picture->setAnchoredPosition({ 0, 0 });
  engine::Object* mark = engine::Object::create("mark", canvas);
  mark->setSize(30, 30);
  mark->setAnchoredPosition({ -80, 20 });
  mark->addComponent<engine::Image>();
  step();
  EXPECT_EQ(auditAll(), "");
}

// A request row's refuse button 20 units past the row's end fails; inside
// its row it passes.
TEST_F(LayoutAuditTest, ARowsButtonPastItsRowFails) {
  const LayoutAudit::Strict strict;
  engine::Object* list = engine::Object::create("list", canvas);
  list->setSize(1000, 300);
  list->addComponent<engine::Image>();
  auto* scroll = list->addComponent<engine::ScrollRect>();
  scroll->setHorizontal(false);
  engine::Object* content = engine::Object::create("content", list);
  content->setSize(1000, 600);
  content->setAnchors({ 0, 1 }, { 1, 1 });
  content->setPivot({ 0.5f, 1 });
  content->setSizeDelta({ 0, 600 });
  content->setAnchoredPosition({ 0, 0 });
  scroll->setContent(content);
  engine::Object* row = engine::Object::create("row", content);
  row->setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
  row->setPivot({ 0.5f, 1 });
  row->setSize(860, 100);
  row->setAnchoredPosition({ 0, 0 });
  row->addComponent<engine::Image>();
  engine::Object* refuse = engine::Object::create("btnNo", row);
  refuse->setSize(80, 50);
  refuse->setAnchoredPosition({ 410, 0 });
  refuse->addComponent<engine::Image>();
  refuse->addComponent<engine::Button>();
  refuse->addComponent<engine::Caption>()->setSymbol("×");
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/list/content/row/btnNo: control"), std::string::npos) << all;
  EXPECT_NE(all.find("past its row /캔버스/list/content/row "), std::string::npos) << all;
  refuse->setAnchoredPosition({ 380, 0 });
  step();
  EXPECT_EQ(auditAll(), "");
}

// A chest drawn as a skeleton is the box its reward's picture sits on: the
// picture 190 units below it fails, naming both; on it, it passes.
TEST_F(LayoutAuditTest, APictureOffTheSkeletonItSitsOnFails) {
  const LayoutAudit::Strict strict;
  engine::Object* box = engine::Object::create("box1", canvas);
  box->setSize(180, 220);
  box->addComponent<engine::SkeletonGraphic>();
  engine::Object* reward = engine::Object::create("imgReward", box);
  reward->setSize(100, 100);
  reward->setAnchoredPosition({ 0, -190 });
  reward->addComponent<engine::RawImage>();
  step();
  const std::string all = auditAll();
  EXPECT_NE(all.find("/캔버스/box1/imgReward: picture"), std::string::npos) << all;
  EXPECT_NE(all.find("off its box /캔버스/box1 "), std::string::npos) << all;
  reward->setAnchoredPosition({ 0, 0 });
  step();
  EXPECT_EQ(auditAll(), "");
}

}  // namespace
