// The army card popup's talent section on a headless popup: the entries and
// the grade a locked one needs, the level-up button, the candidate places
// of a pending roll, the candidate view and where the pick effect plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/CardInfoPopup.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/TalentWidgets.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "equipment/equipSlotNew.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "title/TextureLoader.h"
#include "tests/cards/CardTestSupport.h"

namespace {

// Drives the talent section of a CardInfoPopup by calling its click handlers directly and reading
// back its widgets, with no server behind it. SetUp fills the card store with one army card, its
// talents and their enhancement rows, then builds the popup's object tree. The tests change fields
// of that card and call openSection to redraw from them. From there a click on an entry selects
// it, a click on a slot opens the selection, and a click on a candidate place leads to the view
// from which a talent is picked.
class CardInfoTalentTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    // The engine is reset before anything is created, because the host and the popup made below
    // have to live in the fresh one.
    engine::Engine::reset();
    TextureLoader::reset();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    // The types are registered before createExpected builds the popup's tree further down, so that
    // it can attach these components.
    ImgTalent::registerType();
    TalentSlot::registerType();
    TalentInfoSlot::registerType();
    TalentSimple::registerType();
    TalentBtnSlot::registerType();
    CardInfoPopup::registerType();
    savedPlayer = PlayerData::get();
    auto player = std::make_shared<Player>();
    player->tutorial = 10;
    PlayerData::set(player, true);
    // In the name text $0 takes the level and $1 the talent's name, so talent 21 at level 2 reads
    // "Lv2 t21".
    L::dict = L::Dict { { "ID_POPUP_CARD_INFO_MSG_TRAIT_NAME", "Lv$0 $1" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_CHANGE", "change" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_GIVE", "give" } };

    auto row = cardtest::cardRow(1001, "army");
    row->trait_count = 4;
    // The fixed talent comes from the model and fills entry 1; entries 2 to 4 come from the card's
    // own trait fields. The two ids in able_trait match the two main rows set below, one for each
    // category.
    row->base_trait = 11;
    row->able_trait = "1,2";
    CardData::setModel({ row });
    CardData::setArmyModel({ cardtest::armyRow(1001, "sword") });
    // Grade g opens g talent slots.
    CardData::setCardMaxModel({ cardtest::gradeRow("army", 1, 10, 0, 1),
                                cardtest::gradeRow("army", 2, 20, 0, 2),
                                cardtest::gradeRow("army", 3, 30, 0, 3),
                                cardtest::gradeRow("army", 4, 40, 0, 4) });
    std::vector<std::shared_ptr<TraitModel>> traits;
    for (int id : { 11, 21, 22, 31, 41, 42, 43 }) traits.push_back(trait(id));
    CardData::setTraitModel(traits);
    CardData::setTraitMainModel({ mainRow(1, 1), mainRow(2, 2) });
    // 21 can level up, 22 is at its top level, 11 has no row at all.
    CardData::SetTraitEnhanceModel({ enhance(21, 2, 22), enhance(22, 3, -1) });

    // Grade 2 opens two entries. Entry 3 therefore holds talent 22 while still locked, and entry 4
    // stays empty, which gives the first test one entry of each sort.
    card = cardtest::owned(1001, 2);
    card->level = 3;
    card->trait2 = 21;
    card->trait3 = 22;

    engine::Object* o = engine::Object::create("CardInfo");
    // Kept inactive until createExpected has run, so that the popup is first activated with its
    // tree in place.
    o->setActive(false);
    popup = o->addComponent<CardInfoPopup>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
  }
  // The loader lets go of the host before the engine that holds the host's object is reset. The
  // player is put back because PlayerData is shared with other tests.
  void TearDown() override {
    PlayerData::set(savedPlayer, true);
    L::dict.reset();
    TextureLoader::reset();
    engine::Engine::reset();
    CardStoreTest::TearDown();
  }
  static std::shared_ptr<TraitModel> trait(int id) {
    auto t = std::make_shared<TraitModel>();
    t->id = id;
    t->name = "t" + std::to_string(id);
    t->grade = 1;
    return t;
  }
  static std::shared_ptr<TraitMainModel> mainRow(int id, int category) {
    auto m = std::make_shared<TraitMainModel>();
    m->id = id;
    m->category = category;
    m->atk_scroll = category == 1 ? 1 : 0;
    m->def_scroll = category == 2 ? 1 : 0;
    return m;
  }
  static std::shared_ptr<TraitEnhanceModel> enhance(int id, int level, int next) {
    auto e = std::make_shared<TraitEnhanceModel>();
    e->id = id;
    e->level = level;
    e->next_id = next;
    e->cost_type = "silver";
    e->cost_amount = 12000;
    return e;
  }
  // BuildAll comes first so that section 2, the talents, is drawn from the card's present fields;
  // call this again after changing them.
  void openSection() {
    popup->BuildAll(card);
    popup->onClickDescMode(2);
  }
  // Reads the object's own flag and ignores its parents, so a widget can count as on inside a
  // hidden section. A handle that points to nothing counts as off.
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }
  template <class C>
  static bool on(const engine::Handle<C>& c) {
    return c.get() && c->object()->activeSelf();
  }

  engine::Component* host { nullptr };
  std::shared_ptr<Player> savedPlayer;
  std::shared_ptr<Card> card;
  CardInfoPopup* popup { nullptr };
};

TEST_F(CardInfoTalentTest, EntriesNamesAndWhatEachEntryOffers) {
  openSection();
  ASSERT_EQ(popup->slotTalent.size(), 4u);
  EXPECT_TRUE(on(popup->objTalentInfo));
  EXPECT_FALSE(on(popup->objDescInfo));
  EXPECT_EQ(popup->curTalentTab, 1);
  // Entry 1 shows the model's fixed talent; it has no enhancement row, so
  // its name stands without a level.
  EXPECT_EQ(popup->slotTalent[0]->curModel->id, 11);
  EXPECT_EQ(popup->talentName->text(), "t11");
  EXPECT_EQ(popup->textTalentButton->text(), "change");

  struct Case {
    int entry;
    const char* name;
    bool cond;        // grade stars shown
    int condGrade;
    bool levelup;     // level-up button shown
  };
  // The level-up button needs both an open entry and a next level. Entry 2 has both, as talent 21
  // leads on to 22; entry 3 lacks both at grade 2.
  const Case cases[] = {
    { 2, "Lv2 t21", false, 0, true },  // can level up
    { 3, "Lv3 t22", true, 3, false },  // grade 2 card: slot 3 needs grade 3
    { 4, "", true, 4, false },         // empty entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    popup->onClickTalentBtn(c.entry);
    EXPECT_EQ(popup->talentName->text(), c.name);
    EXPECT_EQ(popup->textTalentButton->text(), c.entry == 4 ? "give" : "change");
    EXPECT_EQ(on(popup->releaseTraitCondObj), c.cond);
    EXPECT_EQ(on(popup->buttonTraitLevelup), c.levelup);
    // Entries count from 1 and the marks from 0. Checking all four shows that the mark of the
    // entry chosen before goes out.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(popup->slotTalentSelected[static_cast<std::size_t>(i)]->activeSelf(), i + 1 == c.entry);
  }
  popup->onClickTalentBtn(2);
  EXPECT_EQ(popup->textTraitLevelupAmount->text(), "12,000");
  EXPECT_TRUE(popup->buttonTraitLevelup->interactable());

  // At grade 3 entry 3 is open but at its top level: no button.
  card->grade = 3;
  // Grade 3 opens entry 3, so the stars go. The button still stays away, because talent 22 has -1
  // as its next id.
  openSection();
  popup->onClickTalentBtn(3);
  EXPECT_FALSE(on(popup->releaseTraitCondObj));
  EXPECT_FALSE(on(popup->buttonTraitLevelup));

  // A card not owned: the button greys and cannot be used.
  auto preview = std::make_shared<Card>(*card);
  // A copy, so the fixture's card stays owned. Emptying the dict leaves no owned record of 1001
  // for the popup to find in its place.
  preview->is_exist = false;
  CardData::dict.clear();
  popup->BuildAll(preview);
  popup->onClickTalentBtn(2);
  ASSERT_TRUE(on(popup->buttonTraitLevelup));
  EXPECT_FALSE(popup->buttonTraitLevelup->interactable());
}

TEST_F(CardInfoTalentTest, CandidatePlacesByPendingRollAndUnlockDigits) {
  // trait_base fills places 1 to 3 and trait_lock places 4 to 6. The "x" is no id, so place 3 must
  // stay empty without upsetting the two before it.
  card->trait_base = "31,41,x";
  card->trait_lock = "42,43,11";
  struct Case {
    int status;
    const char* statusLock;
    // per place 4..6: 'c' candidate shown, 'u' unlockable, 'g' grey
    const char* extra;
  };
  // A digit 1 opens its place, and of the others only the first can be unlocked. "100" shows 42 in
  // place 4, offers place 5 and greys place 6. In "1a1" the letter counts as closed, yet place 6
  // still opens. An empty string reads like "000", and without a pending roll every place is grey.
  const Case cases[] = {
    { 1, "100", "cug" }, { 1, "000", "ugg" }, { 1, "", "ugg" },
    { 1, "1a1", "cuc" }, { 1, "111", "ccc" }, { 0, "111", "ggg" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.statusLock) + " status " + std::to_string(c.status));
    card->status = c.status;
    card->status_lock = c.statusLock;
    openSection();
    // An open selection ignores clicks on a slot, so the one from the previous case has to be
    // closed before the click below can draw the new state.
    popup->closeTalentSelect();
    popup->onClickTalent2();
    ASSERT_TRUE(popup->isTalentProcess);
    EXPECT_EQ(popup->selectedIdx, 2);
    ASSERT_EQ(popup->talentLastSelectSlot.size(), 6u);
    for (int p = 1; p <= 3; ++p) {
      TalentSlot* place = popup->talentLastSelectSlot[static_cast<std::size_t>(p - 1)].get();
      const int expected = c.status == 0 ? 0 : p == 1 ? 31 : p == 2 ? 41 : 0;
      EXPECT_EQ(place->traitModel ? place->traitModel->id : 0, expected) << "place " << p;
    }
    for (int p = 4; p <= 6; ++p) {
      TalentSlot* place = popup->talentLastSelectSlot[static_cast<std::size_t>(p - 1)].get();
      const char kind = c.extra[p - 4];
      SCOPED_TRACE("place " + std::to_string(p));
      if (kind == 'c') {
        ASSERT_NE(place->traitModel, nullptr);
        EXPECT_EQ(place->traitModel->id, p == 4 ? 42 : p == 5 ? 43 : 11);
        EXPECT_FALSE(place->lockTalent->activeSelf());
      } else {
        // The lock covers unlockable and grey places alike; only its button tells them apart.
        // lockIdx counts the lockable places from 1, so place 4 has index 1.
        EXPECT_TRUE(place->lockTalent->activeSelf());
        EXPECT_EQ(place->btnLock->interactable(), kind == 'u');
        EXPECT_EQ(place->lockIdx, p - 3);
      }
    }
    // Both kinds of category the card may roll get a button.
    EXPECT_TRUE(on(popup->btnSelectScroll[0]));
    EXPECT_TRUE(on(popup->btnSelectScroll[1]));
    // The card can roll only the categories of main rows 1 and 2, so the third button has nothing
    // to offer.
    EXPECT_FALSE(on(popup->btnSelectScroll[2]));
    // Another slot while open is ignored; slot 2's card carries the mark.
    popup->onClickTalent3();
    EXPECT_EQ(popup->selectedIdx, 2);
    EXPECT_TRUE(popup->talnetCardSelected[1]->activeSelf());
    EXPECT_FALSE(popup->talnetCardSelected[2]->activeSelf());
  }
}

TEST_F(CardInfoTalentTest, ChangeOnTheFixedEntryAndClosingWithoutAPendingRoll) {
  openSection();
  // The model's fixed talent cannot be changed, so the click must leave the selection closed.
  popup->onClickTalentChange();  // entry 1
  EXPECT_FALSE(popup->isTalentProcess);
  popup->onClickTalentBtn(2);
  popup->onClickTalentChange();
  EXPECT_TRUE(popup->isTalentProcess);
  EXPECT_EQ(popup->selectedIdx, 2);
  EXPECT_TRUE(on(popup->objTalentSelect));
  // The back key leaves the selection first, at once without a roll.
  popup->basePopup = popup->object()->getComponent<Popup>();
  // No roll is pending, so nothing would be lost and no question comes up; the selected index
  // returns to 0, meaning no slot.
  popup->onCloseTalentSelect();
  EXPECT_FALSE(popup->isTalentProcess);
  EXPECT_EQ(popup->selectedIdx, 0);
  EXPECT_FALSE(on(popup->objTalentSelect));
}

TEST_F(CardInfoTalentTest, CandidateViewAndPickEffectParent) {
  card->status = 1;
  card->trait_base = "31,41,42";
  openSection();
  // Outside a selection the view shows the talent at the first position.
  popup->viewTrait(CardData::getTraitModel(31));
  EXPECT_TRUE(on(popup->objTalentView));
  EXPECT_EQ(popup->talentSimpleView->textTalentName->text(), "t31");
  // Viewing a talent outside a selection must not record it as the candidate to pick.
  EXPECT_EQ(popup->lastSelect, nullptr);
  popup->closeViewTalent();
  EXPECT_FALSE(on(popup->objTalentView));

  struct Case {
    int slot;
    int parent;  // index into the effect parents
    const char* already;
  };
  // The effect parent is the slot number less 2, as the fixed entry 1 has none: slot 3 plays under
  // parent 1 and slot 2 under parent 0.
  for (const Case& c : { Case { 3, 1, "t22" }, Case { 2, 0, "t21" } }) {
    SCOPED_TRACE(c.slot);
    popup->closeTalentSelect();
    c.slot == 3 ? popup->onClickTalent3() : popup->onClickTalent2();
    // Place 2 holds 41, the second id of trait_base. The click reaches the popup through the
    // callback, which records 41 as lastSelect and sets it beside the talent the slot already has.
    popup->talentLastSelectSlot[1]->onClickThis();  // the card store's callback
    ASSERT_NE(popup->lastSelect, nullptr);
    EXPECT_EQ(popup->lastSelect->id, 41);
    EXPECT_EQ(popup->talentAlready->textTalentName->text(), c.already);
    engine::Object* parent = popup->arr_tr_setTrait_eff_layer[static_cast<std::size_t>(c.parent)].get();
    // The effect is recognised by one more child under the expected parent, so the count is taken
    // just before the pick. Picking also closes both the view and the selection.
    const auto before = parent->children().size();
    popup->traitPicked();
    EXPECT_FALSE(popup->isTalentProcess);
    EXPECT_FALSE(on(popup->objTalentView));
    EXPECT_EQ(parent->children().size(), before + 1);
  }
}

}  // namespace
