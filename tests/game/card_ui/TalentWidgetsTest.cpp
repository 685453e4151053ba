// The talent widgets: a card's talent row (shown, locked, greyed), the
// scroll marks of a talent, the talent card and the roll button, each on a
// small object tree built from its registered children.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/ImgTalent.h"
#include "card_ui/TalentWidgets.h"
#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Each test feeds small models to a widget and reads back the texts, active flags and materials on
// its child objects. The fixture fills three shared stores, the constants in Value, the dictionary
// in L and the current player in PlayerData, and teardown resets or restores them so that nothing
// reaches the next test. Taps are followed through callbacks on CardData, which the tests replace
// with recording lambdas. Several tests build the same widget twice, because what a later build
// clears or leaves behind is part of what they check.
class TalentWidgetsTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    Value::reset();
    ImgTalent::registerType();
    TalentSlot::registerType();
    TalentInfoSlot::registerType();
    TalentSimple::registerType();
    TalentBtnSlot::registerType();
    // Taken before a test installs its own player, so TearDown can put this one back.
    savedPlayer = PlayerData::get();
    L::dict = L::Dict { { "ID_POPUP_CARD_INFO_MSG_TALENT_PERSENTUP1", "up 1" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_PERSENTUP2", "up 2" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_EMPTY", "empty" },
                        { "trait_fury", "Fury" },
                        { "trait_fury_desc", "Hits harder" },
                        { "main_support", "Support roll" } };
  }
  void TearDown() override {
    PlayerData::set(savedPlayer, true);
    L::dict.reset();
    Value::reset();
    CardWidgetTest::TearDown();
  }
  // Turns key and value pairs into the rows Value takes. The values stay strings, numbers
  // included.
  static void constants(std::vector<std::pair<const char*, const char*>> rows) {
    std::vector<std::shared_ptr<V>> list;
    for (auto [k, v] : rows) {
      auto row = std::make_shared<V>();
      row->key = k;
      row->value = v;
      list.push_back(row);
    }
    Value::setValueModel(list);
  }
  // Name and description are dictionary keys, so a widget has to translate them to show "Fury" and
  // "Hits harder". Each call makes a new object: a test that compares identity must keep the one
  // it passed in.
  static std::shared_ptr<TraitModel> fury() {
    auto t = std::make_shared<TraitModel>();
    t->id = 7;
    t->name = "trait_fury";
    t->desc = "trait_fury_desc";
    t->image = "fury";
    t->grade = 2;
    t->category = 1;
    return t;
  }
  // The category and the three scroll needs are independent, so a choice of category 2 may need no
  // scrolls at all. Title and silver are left for the caller to fill in.
  static std::shared_ptr<TraitMainModel> choice(int category, int atk, int def, int support) {
    auto m = std::make_shared<TraitMainModel>();
    m->category = category;
    m->atk_scroll = atk;
    m->def_scroll = def;
    m->support_scroll = support;
    return m;
  }
  std::shared_ptr<Player> savedPlayer;
};

TEST_F(TalentWidgetsTest, LockedRowCostsAndChanceTexts) {
  // Row 2 costs 0 to tell the two builds apart: BuildLock shows "0", BuildLockDisable shows "10"
  // in its place. Indices outside 1 to 3 have no cost and behave the same way, while row 1 shows
  // its "50" in both.
  constants({ { "ValueTraitUnLock", "50" }, { "ValueTraitUnLock2", "0" }, { "ValueTraitUnLock3", "300" } });
  struct Case {
    int lockIdx;
    bool usable;
    const char* cost;
    const char* percent;  // after a first BuildLock(1)
  };
  const Case cases[] = {
    { 1, true, "50", "up 1" },  { 1, false, "50", "up 1" }, { 2, true, "0", "up 2" },
    { 2, false, "10", "up 2" }, { 3, true, "300", "" },     { 4, true, "0", "up 1" },
    { 4, false, "10", "up 1" }, { 0, true, "0", "up 1" },   { -1, false, "10", "up 1" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lockIdx) + (c.usable ? " usable" : " greyed"));
    TalentSlot* slot = make<TalentSlot>("slot");
    // Leaves "up 1" in the percent text. Rows 2 and 3 must overwrite it, row 3 with nothing, while
    // the indices 0, 4 and -1 must leave it standing.
    slot->BuildLock(1);
    c.usable ? slot->BuildLock(c.lockIdx) : slot->BuildLockDisable(c.lockIdx);
    EXPECT_EQ(slot->textCost->text(), c.cost);
    EXPECT_EQ(slot->textPercent->text(), c.percent);
    EXPECT_TRUE(slot->lockTalent->activeSelf());
    EXPECT_TRUE(slot->btnLock->object()->activeSelf());
    EXPECT_FALSE(slot->objTextName->activeSelf());
    EXPECT_EQ(slot->btnLock->interactable(), c.usable);
    // A usable row must carry no material at all, a greyed one the shared grey material itself.
    const auto grey = c.usable ? nullptr : ImageLoader::grayMaterial;
    EXPECT_EQ(slot->btnLockDia->material(), grey);
    EXPECT_EQ(slot->btnLockDiaValue->material(), grey);
    // The row index is the popup's to store: building a lock leaves it.
    EXPECT_EQ(slot->lockIdx, 0);
  }
}

TEST_F(TalentWidgetsTest, SlotTapsForwardTheTalentOrTheStoredRow) {
  std::vector<int> unlocks;
  std::vector<std::shared_ptr<TraitModel>> viewed;
  CardData::onUnLockCallback = [&](int i) { unlocks.push_back(i); };
  CardData::viewTraitCallback = [&](std::shared_ptr<TraitModel> t) { viewed.push_back(t); };
  TalentSlot* slot = make<TalentSlot>("slot");
  slot->BuildLock(1);
  // The lock was built for row 1, yet the tap reports 0: it sends the stored lockIdx, not the
  // argument of BuildLock.
  slot->onClickUnLock();
  slot->lockIdx = 2;
  slot->onClickUnLock();
  EXPECT_EQ(unlocks, (std::vector<int> { 0, 2 }));

  slot->BuildBlank();
  slot->onClickThis();
  EXPECT_TRUE(viewed.empty());

  const auto t = fury();
  // A leftover row index, there to show that Build sets it back to 0.
  slot->lockIdx = 3;
  slot->Build(t);
  EXPECT_EQ(slot->lockIdx, 0);
  EXPECT_EQ(slot->status, 10);
  EXPECT_EQ(slot->textName->text(), "Fury");
  EXPECT_TRUE(slot->objTextName->activeSelf());
  EXPECT_EQ(slot->textPercent->text(), "");
  slot->onClickThis();
  ASSERT_EQ(viewed.size(), 1u);
  // Compares pointers: the callback gets the very model that was built, not a copy.
  EXPECT_EQ(viewed[0], t);

  slot->isCurView = true;
  slot->Clear();
  EXPECT_FALSE(slot->isCurView);
  EXPECT_EQ(slot->traitModel, nullptr);
  EXPECT_FALSE(slot->btnLock->object()->activeSelf());
  EXPECT_FALSE(slot->lockTalent->activeSelf());
  // Clear dropped the model, so this tap must not reach the callback and the count stays at 1.
  slot->onClickThis();
  EXPECT_EQ(viewed.size(), 1u);
}

TEST_F(TalentWidgetsTest, InfoSlotMarksTheFirstScrollKindEachChoiceNeeds) {
  struct Case {
    std::vector<std::shared_ptr<TraitMainModel>> choices;
    bool attack, defence, support;
  };
  // The arguments of choice are category, attack, defence, support. A choice needing attack 2 and
  // defence 3 marks attack alone, and one needing defence 1 and support 5 marks defence alone.
  // Marks of several choices add up, as in the fourth case; a null entry or one with no needs adds
  // none.
  const Case cases[] = {
    { { choice(1, 2, 0, 0) }, true, false, false },
    { { choice(1, 2, 3, 0) }, true, false, false },
    { { choice(2, 0, 1, 5) }, false, true, false },
    { { choice(3, 0, 0, 1), choice(1, 1, 0, 0) }, true, false, true },
    { { choice(3, 0, 0, 0), nullptr }, false, false, false },
  };
  for (const Case& c : cases) {
    TalentInfoSlot* slot = make<TalentInfoSlot>("info");
    slot->Build(fury(), &c.choices, false);
    ASSERT_EQ(slot->ableList.size(), 3u);
    EXPECT_EQ(slot->ableList[0]->activeSelf(), c.attack);
    EXPECT_EQ(slot->ableList[1]->activeSelf(), c.defence);
    EXPECT_EQ(slot->ableList[2]->activeSelf(), c.support);
  }
  // Without a list every mark hides; the name text is optional, and an
  // empty slot shows the empty text with a level given.
  TalentInfoSlot* slot = make<TalentInfoSlot>("info");
  engine::Object* name = engine::Object::create("name", slot->object());
  slot->talentName = name->addComponent<engine::Text>();
  const std::vector<std::shared_ptr<TraitMainModel>> attackOnly { choice(1, 1, 0, 0) };
  // Switches the attack mark on, so the next build has something to hide.
  slot->Build(fury(), &attackOnly, false);
  slot->Build(nullptr, nullptr, true, 3);
  EXPECT_FALSE(slot->ableList[0]->activeSelf());
  EXPECT_EQ(slot->talentName->text(), "empty");
  EXPECT_EQ(slot->curModel, nullptr);
  slot->Build(fury(), nullptr, false, 4);
  EXPECT_EQ(slot->talentName->text(), "Fury");
  EXPECT_EQ(slot->imageTalent->txtLevel->text(), "4");
}

TEST_F(TalentWidgetsTest, SimpleShowsNameAndDescription) {
  TalentSimple* s = make<TalentSimple>("simple");
  s->Build(fury());
  EXPECT_EQ(s->textTalentName->text(), "Fury");
  EXPECT_EQ(s->textTalentDesc->text(), "Hits harder");
  s->Build(nullptr);
  EXPECT_EQ(s->textTalentName->text(), "");
  // Fills the texts again, as the null build has just emptied them and Clear would have nothing to
  // wipe.
  s->Build(fury());
  s->Clear();
  EXPECT_EQ(s->textTalentDesc->text(), "");
}

TEST_F(TalentWidgetsTest, RollButtonShowsNeedAndHoldingByCategory) {
  auto player = std::make_shared<Player>();
  // Three different holdings show which one each category reads, and the larger two show the
  // thousands separator, as in "3/1,500".
  player->atk_scroll = 5;
  player->def_scroll = 1500;
  player->support_scroll = 12000;
  PlayerData::set(player, true);
  struct Case {
    int category;
    const char* scroll;
    int picture;  // -1: pictures as they were
  };
  // Category 9 matches no scroll kind: it shows "0/0" although the choice needs 3 of each, and
  // changes no picture.
  const Case cases[] = { { 1, "3/5", 0 }, { 2, "3/1,500", 1 }, { 3, "3/12,000", 2 }, { 9, "0/0", -1 } };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    TalentBtnSlot* b = make<TalentBtnSlot>("btn");
    b->Build(choice(2, 0, 0, 0));  // picture 1 first
    auto m = choice(c.category, 3, 3, 3);
    m->title = "main_support";
    // Silver is expected without a separator, unlike the scroll holdings.
    m->silver = 25000;
    b->Build(m);
    EXPECT_EQ(b->textUseScroll->text(), c.scroll);
    EXPECT_EQ(b->textUseSilver->text(), "25000");
    EXPECT_EQ(b->textName->text(), "Support roll");
    const int shownPicture = c.picture < 0 ? 1 : c.picture;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(b->imgScroll[static_cast<std::size_t>(i)]->object()->activeSelf(), i == shownPicture);
  }
  std::vector<bool> picks;
  CardData::onSelectMainModelCallback = [&](std::shared_ptr<TraitMainModel>, bool retry) {
    picks.push_back(retry);
  };
  TalentBtnSlot* b = make<TalentBtnSlot>("btn");
  b->onClickThis();  // nothing shown yet
  b->Build(nullptr);
  EXPECT_EQ(b->model, nullptr);
  b->Build(choice(1, 1, 0, 0));
  // Set after Build and handed on by the tap as the second callback argument.
  b->isRetry = true;
  b->onClickThis();
  b->Clear();
  EXPECT_FALSE(b->isRetry);
  b->onClickThis();
  // A single entry shows that the taps before any build and after Clear called nothing.
  EXPECT_EQ(picks, (std::vector<bool> { true }));
}

}  // namespace
