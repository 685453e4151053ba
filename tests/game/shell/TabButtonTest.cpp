/*
 * Assembles a tab button from bare objects and checks its two marks, its labels and its click
 * callback. The same button is built as an event tab with Build and as an offer tab with BuildIap,
 * and each build has to replace what the one before it left behind.
 */
#include "shell/TabButton.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

namespace {

// Offer data for BuildIap: sub_title feeds the label, isNew the first mark and isGet the second.
struct Offer {
  std::string sub_title;
  int isNew { 0 };
  int isGet { 0 };
};

}  // namespace

class TabButtonTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::Object* o = engine::Object::create("tab", canvas);
    // Inactive until all parts are assigned, so nothing that waits for activation meets a null
    // field.
    o->setActive(false);
    tab = o->addComponent<TabButton>();
    engine::Object* b = engine::Object::create("btnClick", o);
    tab->btnClick = b->addComponent<engine::Button>();
    tab->textClick = engine::Object::create("textClick", b)->addComponent<engine::Text>();
    engine::Object* select = engine::Object::create("imgSelect", o);
    tab->imgSelect = select->addComponent<engine::Image>();
    tab->textSelect = engine::Object::create("textSelect", select)->addComponent<engine::Text>();
    tab->objImgNew = engine::Object::create("new", o);
    tab->objImgCom = engine::Object::create("com", o);
    o->setActive(true);
  }
  std::pair<bool, bool> marks() const {
    return { tab->objImgNew->activeSelf(), tab->objImgCom->activeSelf() };
  }
  TabButton* tab { nullptr };
};

// The first flag wins: 1,1 shows only the new mark. One tab serves all cases, so going from 0,1 to
// 1,0 also proves that the old mark is hidden again.
TEST_F(TabButtonTest, MarksFollowTheFirstFlagThenTheSecond) {
  struct Case {
    int first;
    int second;
    std::pair<bool, bool> shown;
  };
  const Case cases[] = { { 0, 0, { false, false } },
                         { 0, 1, { false, true } },
                         { 1, 0, { true, false } },
                         { 1, 1, { true, false } } };
  for (const Case& c : cases) {
    auto event = std::make_shared<GameEvent>();
    event->isNew = c.first;
    event->isReady = c.second;
    tab->Build(0, event, nullptr);
    tab->procinfoEvent();
    EXPECT_EQ(marks(), c.shown) << "event " << c.first << c.second;

    auto offer = std::make_shared<Offer>(Offer { "pack", c.first, c.second });
    tab->BuildIap(0, offer, nullptr);
    tab->procinfo();
    EXPECT_EQ(marks(), c.shown) << "offer " << c.first << c.second;
  }
}

TEST_F(TabButtonTest, LabelsAndClicksByTabType) {
  std::vector<int> clicked;
  auto event = std::make_shared<GameEvent>();
  // The name holds a backslash and an n as two characters, which the tab turns into a real line
  // break.
  event->name = "one\\ntwo";
  tab->Build(3, event, [&](int i) { clicked.push_back(i); });
  EXPECT_EQ(tab->textClick->text(), "one\ntwo");
  EXPECT_EQ(tab->textSelect->text(), "one\ntwo");
  EXPECT_FALSE(tab->imgSelect->object()->activeSelf());
  tab->btnClick->click();

  tab->BuildIap(5, std::make_shared<Offer>(Offer { "sale" }), [&](int i) { clicked.push_back(i); });
  EXPECT_EQ(tab->textClick->text(), "<size=22>sale</size>");
  EXPECT_EQ(tab->type, 2);
  tab->btnClick->click();

  // An event tab whose event is gone does not call back.
  tab->Build(7, nullptr, [&](int i) { clicked.push_back(i); });
  tab->btnClick->click();
  // 3 comes from the event tab and 5 from the offer tab. A second 3 would mean the first handler
  // was still attached, and a 7 that a null event had called back.
  EXPECT_EQ(clicked, (std::vector<int> { 3, 5 }));
  tab->turnOn();
  EXPECT_TRUE(tab->imgSelect->object()->activeSelf());
}
