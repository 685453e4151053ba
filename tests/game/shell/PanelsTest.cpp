// The amount panels: point, medal, key count and the top panel.
#include <gtest/gtest.h>

#include "SoundProbe.h"
#include "ViewTestSupport.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/KeyPanel.h"
#include "shell/MedalPanel.h"
#include "shell/PointPanel.h"
#include "shell/TopPanel.h"

using viewtest::ViewTest;

namespace {

// Builds a panel with a text and a background under it. The label field has a different name in
// each panel class (textPoint, textKey, textMedal), so the caller passes pointers to members and
// one template fills them all.
template <class Panel>
Panel* makePanel(engine::Object* parent, engine::Handle<engine::Text> Panel::*label,
                 engine::Handle<engine::Image> Panel::*bg) {
  engine::Object* o = engine::Object::create("panel", parent);
  auto* panel = o->addComponent<Panel>();
  panel->*label = engine::Object::create("text", o)->addComponent<engine::Text>();
  panel->*bg = engine::Object::create("bg", o)->addComponent<engine::Image>();
  return panel;
}

}  // namespace

class PanelsTest : public ViewTest {};

TEST_F(PanelsTest, CountsShowSeparatorsAndCapAt99999999) {
  auto* point = makePanel(canvas, &PointPanel::textPoint, &PointPanel::imgBg);
  auto* key = makePanel(canvas, &KeyPanel::textKey, &KeyPanel::imgBg);
  struct Case {
    int amount;
    bool bg;
    const char* shown;
  };
  // The amounts sit around the cap: 99999998 is shown as it is, 99999999 equals the cap, and
  // 2000000000 is cut down to it. The background flag varies between cases, so each Build must
  // both enable and disable the image.
  const Case cases[] = { { 1234, true, "1,234" },
                         { 99999998, false, "99,999,998" },
                         { 99999999, false, "99,999,999" },
                         { 2000000000, true, "99,999,999" } };
  for (const Case& c : cases) {
    point->Build(c.amount, c.bg);
    // KeyPanel takes the background flag as an int where PointPanel takes a bool.
    key->Build(c.amount, c.bg ? 1 : 0);
    EXPECT_EQ(point->textPoint->text(), c.shown);
    EXPECT_EQ(key->textKey->text(), c.shown);
    EXPECT_EQ(point->imgBg->enabled(), c.bg);
    EXPECT_EQ(key->imgBg->enabled(), c.bg);
  }
  // Ending a panel empties its label, so no old amount is left to show.
  point->OnEnd();
  key->OnEnd();
  EXPECT_EQ(point->textPoint->text(), "");
  EXPECT_EQ(key->textKey->text(), "");
}

TEST_F(PanelsTest, MedalsCapAtTheServerConstant) {
  auto* medal = makePanel(canvas, &MedalPanel::textMedal, &MedalPanel::imgBg);
  medal->Build(123456, false);
  EXPECT_EQ(medal->textMedal->text(), "123,456");  // no constant yet: no cap

  auto max = std::make_shared<V>();
  max->key = "MaxMedal";
  max->value = "50000";
  // The cap is looked up when Build runs, so a constant that arrives after the panel was made
  // still applies to the next Build.
  Value::setValueModel({ max });
  // One amount equals the cap and one exceeds it; both must read 50,000. The 49999 below checks
  // that anything under the cap stays as given.
  for (int amount : { 50000, 123456 }) {
    medal->Build(amount, true);
    EXPECT_EQ(medal->textMedal->text(), "50,000");
  }
  medal->Build(49999, true);
  EXPECT_EQ(medal->textMedal->text(), "49,999");
  EXPECT_TRUE(medal->imgBg->enabled());
}

TEST_F(PanelsTest, TopPanelKeepsItsFirstTypeAndItsButtonNeedsTheTutorial) {
  std::vector<std::string> asked;
  // Records each type asked for and gives cash a different count from the rest, so a label of 7
  // would reveal that the panel had changed its type.
  TopPanel::hooks.GetPlayerItemCount = [&](const TopPanel::Item& item) {
    asked.push_back(item.type);
    return item.type == "cash" ? 1500 : 7;
  };
  engine::Object* o = engine::Object::create("top", canvas);
  auto* top = o->addComponent<TopPanel>();
  top->textAmount = engine::Object::create("text", o)->addComponent<engine::Text>();
  top->panelButton = engine::Object::create("button", o);

  top->Build("cash", false);
  EXPECT_EQ(top->textAmount->text(), "1,500");
  // The second Build passes another type, but the panel keeps cash and asks for its count again,
  // which is why asked holds cash twice. The count is fetched on each Build and not remembered
  // from the first.
  top->Build("silver", true);
  EXPECT_EQ(top->curItem->type, "cash");
  EXPECT_EQ(top->textAmount->text(), "1,500");
  EXPECT_TRUE(top->panelButton->activeSelf());
  EXPECT_EQ(asked, (std::vector<std::string> { "cash", "cash" }));

  makeLayer(1);
  makeBase(1);
  soundprobe::install(host);
  auto player = std::make_shared<Player>();
  player->tutorial = 0;
  PlayerData::set(player, true);
  // ClickButton looks at the button's own state first: hidden, it makes no sound. Shown again, it
  // clicks and, with tutorial still at 0, opens one popup.
  top->panelButton->setActive(false);
  top->ClickButton();
  EXPECT_TRUE(soundprobe::played().empty());
  top->panelButton->setActive(true);
  top->ClickButton();
  EXPECT_EQ(soundprobe::played(), std::vector<std::string> { "click" });
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  EXPECT_EQ(GameView::getPopupCount(), 1);
  // The hook refers to the local list asked, so it is dropped before the test returns. The sound
  // and player statics are reset here too, because PanelsTest adds no tear-down of its own.
  TopPanel::hooks = {};
  SoundManager::reset();
  PlayerData::reset();
}
