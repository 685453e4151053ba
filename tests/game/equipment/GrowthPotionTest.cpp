// The growth potion count popup: the limit the target still absorbs, the
// stack's own count, a stack without exp, and the plus and minus buttons;
// and the feeding popup's exp gauge over the same level table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "equipment/EquipModule.h"
#include "equipment/GrowthPotionPopup.h"
#include "equipment/SynEquipPopup.h"
#include "equipment/SynEquipSlot.h"

namespace {

using Type = ItemCountControlPopup::ButtonType;

// Shared fixture: an inactive popup is wired by hand over a tiny equipment table, then switched
// on. Model 1 is the piece being fed and model 2 the potion. Tests go through open(), which builds
// the popup for one stack, and then fire the static button callbacks.
class GrowthPotionTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    EquipModule::reset();
    auto target = std::make_shared<EquipModel>();
    target->id = 1;
    target->main_type = "equip";
    // Grade and rarity must match the level rows below, since the level table is looked up by that
    // pair.
    target->grade = 1;
    target->rarity = 11;
    auto potion = std::make_shared<EquipModel>();
    potion->id = 2;
    potion->main_type = "equipExpUp";
    potion->grade = 1;
    potion->rarity = 11;
    EquipData::setModel({ target, potion });
    std::vector<std::shared_ptr<EnhanceModel>> rows;
    // next_exp is a running total, not a cost per level: level 1 ends at 100 and level 2 at 300,
    // so level 2 itself takes 200. The -1 marks the last level, which has no next threshold.
    for (auto [level, next] : { std::pair { 1, 100 }, { 2, 300 }, { 3, -1 } }) {
      auto r = std::make_shared<EnhanceModel>();
      r->grade = 1;
      r->rarity = 11;
      r->enhance = level;
      r->next_exp = next;
      rows.push_back(r);
    }
    EquipData::setEnhanceModel(rows);

    engine::Object* o = engine::Object::create("GrowthPotion");
    // Kept inactive until every widget is assigned, so that the popup is not enabled with empty
    // fields.
    o->setActive(false);
    popup = o->addComponent<GrowthPotionPopup>();
    popup->go_ui_count = engine::Object::create("go_ui_count", o);
    popup->txt_cnt_buy = widget<engine::Text>("txt_cnt_buy", o);
    popup->text_desc = widget<engine::Text>("text_desc", o);
    // Three parallel lists: entry t of each describes the same button, so they have to grow
    // together.
    for (int t = 0; t < 4; ++t) {
      popup->buttonInfoButton.push_back(widget<engine::Button>("btn" + std::to_string(t), o));
      popup->buttonInfoCover.push_back(widget<engine::Image>("cover" + std::to_string(t), o));
      popup->buttonInfoType.push_back(t);
    }
    o->setActive(true);
    popup->targetSelectEquip = std::make_shared<Equip>();
    popup->targetSelectEquip->equip_id = 1;
  }
  void TearDown() override {
    EquipModule::reset();
    // These callbacks are static and outlive the popup. Left filled, they would carry handlers of
    // a destroyed popup into the next test.
    ItemCountControlPopup::onYesCallback.clear();
    ItemCountControlPopup::onNoCallback.clear();
    ItemCountControlPopup::onPlusCallback.clear();
    ItemCountControlPopup::onMinusCallback.clear();
    engine::Engine::reset();
  }
  // Makes a child object of the given parent and returns the component put on it.
  template <class W>
  W* widget(const std::string& name, engine::Object* parent) {
    engine::Object* o = engine::Object::create(name);
    o->setParent(parent);
    return o->addComponent<W>();
  }
  // Opens the popup for a stack of count potions worth synExp each. preview is the exp the target
  // would already reach with the current selection, and it has to be set before build() because
  // the missing exp is worked out from it. clear() comes first so that one test can open the popup
  // repeatedly.
  void open(int count, int synExp, float preview) {
    auto stack = std::make_shared<Equip>();
    stack->equip_id = 2;
    stack->count = count;
    stack->syn_exp = synExp;
    popup->targetDirectNextExp = preview;
    popup->clear();
    popup->build(std::any(stack), true);
  }
  // plus, plus10, minus, minus10
  std::vector<bool> buttons() const {
    std::vector<bool> out;
    for (const auto& info : popup->buttonInfoList) out.push_back(info.button->interactable());
    return out;
  }
  GrowthPotionPopup* popup { nullptr };
};

TEST_F(GrowthPotionTest, TheLimitIsWhatTheTargetAbsorbsOrTheStackAndNeverBelowOne) {
  // The expectations on missing exp rest on this total: the highest real threshold, with the -1
  // row left out.
  ASSERT_EQ(EquipData::getEnhanceLastExp(1, 11), 300);
  struct Row {
    int count, synExp, missing, limit;
  };
  // The division rounds up: 250 missing at 100 each takes 3 potions, and exactly 300 also takes 3.
  // The stack's count caps that, so 2 potions give 2. With zero or negative exp per potion there
  // is nothing to divide by and the count alone decides. Negative missing exp or an empty stack
  // still gives 1.
  for (const Row& r : std::vector<Row> { { 10, 100, 250, 3 }, { 2, 100, 250, 2 },
                                         { 10, 100, 300, 3 }, { 1, 100, 250, 1 },
                                         { 10, 0, 250, 10 }, { 10, -5, 250, 10 },
                                         { 10, 100, -50, 1 }, { 0, 0, 0, 1 } })
    EXPECT_EQ(GrowthPotionPopup::potionLimit(r.count, r.synExp, r.missing), r.limit)
        << r.count << " items of " << r.synExp << " for " << r.missing;
}

TEST_F(GrowthPotionTest, PlusAndMinusStayWithinOneAndTheLimit) {
  open(10, 100, 50.0f);  // 250 missing: 3 at most
  // 300 in total less the preview of 50.
  EXPECT_EQ(popup->targetMaxNeedExp, 250);
  EXPECT_EQ(popup->needPotionCount, 3);
  EXPECT_EQ(popup->getItemCount(), 1);
  EXPECT_EQ(buttons(), (std::vector<bool> { true, true, false, false }));

  // Argument 1 is the step of ten: 1 + 10 is cut to the limit of 3, and both plus buttons go dead
  // there.
  ItemCountControlPopup::onPlusCallback(1);
  EXPECT_EQ(popup->getItemCount(), 3);
  EXPECT_EQ(popup->txt_cnt_buy->text(), "3");
  EXPECT_EQ(buttons(), (std::vector<bool> { false, false, true, true }));

  // Argument 0 is the single step. At 2, between both ends, all four buttons work.
  ItemCountControlPopup::onMinusCallback(0);
  EXPECT_EQ(popup->getItemCount(), 2);
  EXPECT_EQ(buttons(), (std::vector<bool> { true, true, true, true }));
  // 2 - 10 is raised to 1 rather than going to zero or below.
  ItemCountControlPopup::onMinusCallback(1);
  EXPECT_EQ(popup->getItemCount(), 1);
  EXPECT_EQ(buttons(), (std::vector<bool> { true, true, false, false }));

  // A preview already past the last level still feeds one; so does a
  // single item.
  for (auto [count, preview] : { std::pair { 10, 400.0f }, { 1, 0.0f } }) {
    // The first case misses 300 - 400 = -100 exp, the second misses 300 but has one potion. Both
    // end at a limit of 1, where the lower and upper bounds meet and no button is usable.
    open(count, 100, preview);
    EXPECT_EQ(popup->needPotionCount, 1);
    EXPECT_EQ(buttons(), (std::vector<bool> { false, false, false, false }));
    ItemCountControlPopup::onPlusCallback(0);
    EXPECT_EQ(popup->getItemCount(), 1);
  }
}

TEST_F(GrowthPotionTest, YesReportsTheCountToTheFeedingAction) {
  engine::Object* cellObject = engine::Object::create("cell");
  auto* cell = cellObject->addComponent<SynEquipSlot>();
  std::vector<int> heard;
  popup->equipSlot = cell;
  popup->callback = [&](SynEquipSlot& c, int n) {
    EXPECT_EQ(&c, cell);
    heard.push_back(n);
  };
  // The count starts at 1 and one single plus makes it 2, the number expected below. The No
  // callback must add no second entry.
  open(10, 100, 50.0f);
  ItemCountControlPopup::onPlusCallback(0);
  ItemCountControlPopup::onYesCallback(popup->getItemCount());
  ItemCountControlPopup::onNoCallback();
  EXPECT_EQ(heard, (std::vector<int> { 2 }));

  popup->object()->setActive(false);
  ItemCountControlPopup::onYesCallback(5);
  EXPECT_EQ(heard, (std::vector<int> { 2 })) << "a hidden popup hears nothing";
}

// Levels 1 (to 100), 2 (to 300) and 3 (the last): level 1 fills bar 1;
// an even level fills bar 2 over a full bar 1, an odd one bar 3 over a
// full bar 2; the last level shows its two bars full and "MAX".
TEST_F(GrowthPotionTest, FeedingGaugeAlternatesItsBarsByLevel) {
  struct Row {
    float exp;
    int level;
    std::vector<float> bars;
    std::string text;
  };
  // A bar is 374 wide when full, and -1 stands for a bar the level does not use. At 150 exp, level
  // 2 holds 150 - 100 = 50 of its 200, so bar 2 is 374 * 50 / 200 = 93.5. Reaching 300 exactly
  // already counts as level 3, and exp beyond it changes nothing.
  for (const Row& r : std::vector<Row> { { 0, 1, { 0, -1, -1 }, "0/100" },
                                         { 50, 1, { 187, -1, -1 }, "50/100" },
                                         { 150, 2, { 374, 93.5f, -1 }, "50/200" },
                                         { 300, 3, { -1, 374, 374 }, "MAX" },
                                         { 900, 3, { -1, 374, 374 }, "MAX" } }) {
    const forge::ExpGauge g = forge::expGauge(1, 11, r.exp);
    EXPECT_EQ(g.level, r.level) << r.exp;
    // Compared exactly, which works because the chosen halves and quarters of 374 have exact float
    // values.
    EXPECT_EQ(std::vector<float>(g.bar, g.bar + 3), r.bars) << r.exp;
    EXPECT_EQ(g.text, r.text) << r.exp;
  }
}

// Counts the showings of the object it sits on.
class ShowCounter : public engine::Component {
public:
  void onEnable() override { ++shown; }
  int shown { 0 };
};

// The feeding popup over the same table: at most twenty entries, a preview
// that crosses two levels flashes the gauge twice while it slides, and a
// gauge at the last level refuses any further pick.
TEST_F(GrowthPotionTest, FeedingTakesTwentyEntriesFlashesEachLevelAndStopsAtTheCap) {
  engine::Object* o = engine::Object::create("synequip");
  o->setActive(false);
  SynEquipPopup* feed = o->addComponent<SynEquipPopup>();
  engine::Object* flash = engine::Object::create("effectGauge");
  ShowCounter* flashes = flash->addComponent<ShowCounter>();
  feed->effectGauge = engine::ObjectHandle(flash);
  feed->selectEquip = std::make_shared<Equip>();
  // An id outside 1 to 22, so the fed piece is not confused with its fodder.
  feed->selectEquip->id = 100;
  feed->selectEquip->equip_id = 1;
  feed->selectEquip->enhance = 1;

  std::vector<std::shared_ptr<Equip>> pieces;
  for (int id = 1; id <= 22; ++id) {
    auto e = std::make_shared<Equip>();
    e->id = id;
    e->equip_id = 1;
    e->enhance = 1;
    e->count = 1;
    // Pieces 1 to 21 give 1 exp each, too little together to reach even level 2, while piece 22
    // alone passes the last threshold.
    e->syn_exp = id == 22 ? 350 : 1;
    pieces.push_back(e);
  }
  EquipData::setEquipList(pieces, true);
  std::vector<SynEquipSlot*> cells;
  for (const auto& e : pieces) {
    engine::Object* c = engine::Object::create("cell" + std::to_string(e->id));
    c->setActive(false);
    SynEquipSlot* cell = c->addComponent<SynEquipSlot>();
    cell->curEquip = e;
    cells.push_back(cell);
  }

  // The total of 20 exp is far below 300, so the refusal of piece 21 comes from the entry limit
  // and not from the level cap.
  for (int i = 0; i < 21; ++i) feed->synEquipResult(*cells[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(feed->dicSelectedID.size(), 20u);
  EXPECT_EQ(feed->dicSelectedID.get(21), nullptr) << "the 21st entry is refused";
  EXPECT_FLOAT_EQ(feed->directNextExp, 20.0f);

  // One piece worth 350 from 0: levels 2 (at 100) and 3 (at 300).
  feed->dicSelectedID.clear();
  // The expected 350, not 370, shows that the preview follows the current selection instead of
  // adding to the earlier 20.
  feed->synEquipResult(*cells[21], 0);
  ASSERT_FLOAT_EQ(feed->directNextExp, 350.0f);
  // DrawGauge() detects a level change against oldLevel, so the slide has to start from level 1.
  feed->oldLevel = 1;
  // Drops any showings from the setup, leaving just those of the loop.
  flashes->shown = 0;
  // Steps of 25 land on both 100 and 300 and never jump over a whole level, so each threshold
  // gives its own flash.
  for (float exp = 0; exp <= 350; exp += 25) {
    feed->directCurrExp = exp;
    feed->DrawGauge();
  }
  EXPECT_EQ(flashes->shown, 2);

  // At the last level nothing more is taken.
  feed->synEquipResult(*cells[0], 0);
  // One entry is far from twenty, so here it is the preview of 350, past the last threshold of
  // 300, that blocks the pick.
  EXPECT_EQ(feed->dicSelectedID.size(), 1u);
  EXPECT_EQ(feed->dicSelectedID.get(1), nullptr);
}

}  // namespace
