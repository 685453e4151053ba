// The army card popup's talent and equipment sections on a headless popup:
// the talent entries and the grade a locked one needs, the level-up button,
// the candidate places of a pending roll, the candidate view and where the
// pick effect plays; the equipment slot the details open on, the buttons
// each item offers, and the light of another screen's equipment effect.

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
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/equipSlotNew.h"
#include "protocol/Value.h"
#include "cards/TraitModel.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

class CardInfoSectionsTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    ImgTalent::registerType();
    TalentSlot::registerType();
    TalentInfoSlot::registerType();
    TalentSimple::registerType();
    TalentBtnSlot::registerType();
    CardInfoEquipSlot::registerType();
    CardInfoPopup::registerType();
    givePlayer(10);
    L::dict = L::Dict { { "ID_POPUP_CARD_INFO_MSG_TRAIT_NAME", "Lv$0 $1" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_CHANGE", "change" },
                        { "ID_POPUP_CARD_INFO_MSG_TALENT_GIVE", "give" } };

    auto row = cardtest::cardRow(1001, "army");
    row->trait_count = 4;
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
    for (int id : { 11, 21, 22, 31, 41, 42, 43 }) traits.push_back(cardtest::traitRow(id));
    CardData::setTraitModel(traits);
    CardData::setTraitMainModel({ mainRow(1, 1), mainRow(2, 2) });
    // 21 can level up, 22 is at its top level, 11 has no row at all.
    CardData::SetTraitEnhanceModel({ enhance(21, 2, 22), enhance(22, 3, -1) });

    card = cardtest::owned(1001, 2);
    card->level = 3;
    card->trait2 = 21;
    card->trait3 = 22;

    EquipData::reset();
    Value::reset();
    popup = make<CardInfoPopup>("CardInfo");
    popup->object()->setActive(true);
  }
  void TearDown() override {
    EquipData::reset();
    Value::reset();
    CardWidgetTest::TearDown();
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
  void openSection() {
    popup->BuildAll(card);
    popup->onClickDescMode(2);
  }
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }
  template <class C>
  static bool on(const engine::Handle<C>& c) {
    return c.get() && c->object()->activeSelf();
  }

  std::shared_ptr<Card> card;
  CardInfoPopup* popup { nullptr };
};

TEST_F(CardInfoSectionsTest, EntriesNamesAndWhatEachEntryOffers) {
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
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(popup->slotTalentSelected[static_cast<std::size_t>(i)]->activeSelf(), i + 1 == c.entry);
  }
  popup->onClickTalentBtn(2);
  EXPECT_EQ(popup->textTraitLevelupAmount->text(), "12,000");
  EXPECT_TRUE(popup->buttonTraitLevelup->interactable());

  // At grade 3 entry 3 is open but at its top level: no button.
  card->grade = 3;
  openSection();
  popup->onClickTalentBtn(3);
  EXPECT_FALSE(on(popup->releaseTraitCondObj));
  EXPECT_FALSE(on(popup->buttonTraitLevelup));

  // A card not owned: the button greys and cannot be used.
  auto preview = std::make_shared<Card>(*card);
  preview->is_exist = false;
  CardData::dict.clear();
  popup->BuildAll(preview);
  popup->onClickTalentBtn(2);
  ASSERT_TRUE(on(popup->buttonTraitLevelup));
  EXPECT_FALSE(popup->buttonTraitLevelup->interactable());
}

TEST_F(CardInfoSectionsTest, CandidatePlacesByPendingRollAndUnlockDigits) {
  card->trait_base = "31,41,x";
  card->trait_lock = "42,43,11";
  struct Case {
    int status;
    const char* statusLock;
    // per place 4..6: 'c' candidate shown, 'u' unlockable, 'g' grey
    const char* extra;
  };
  const Case cases[] = {
    { 1, "100", "cug" }, { 1, "000", "ugg" }, { 1, "", "ugg" },
    { 1, "1a1", "cuc" }, { 1, "111", "ccc" }, { 0, "111", "ggg" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.statusLock) + " status " + std::to_string(c.status));
    card->status = c.status;
    card->status_lock = c.statusLock;
    openSection();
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
        EXPECT_TRUE(place->lockTalent->activeSelf());
        EXPECT_EQ(place->btnLock->interactable(), kind == 'u');
        EXPECT_EQ(place->lockIdx, p - 3);
      }
    }
    // Both kinds of category the card may roll get a button.
    EXPECT_TRUE(on(popup->btnSelectScroll[0]));
    EXPECT_TRUE(on(popup->btnSelectScroll[1]));
    EXPECT_FALSE(on(popup->btnSelectScroll[2]));
    // Another slot while open is ignored; slot 2's card carries the mark.
    popup->onClickTalent3();
    EXPECT_EQ(popup->selectedIdx, 2);
    EXPECT_TRUE(popup->talnetCardSelected[1]->activeSelf());
    EXPECT_FALSE(popup->talnetCardSelected[2]->activeSelf());
  }
}

TEST_F(CardInfoSectionsTest, ChangeOnTheFixedEntryAndClosingWithoutAPendingRoll) {
  openSection();
  popup->onClickTalentChange();  // entry 1
  EXPECT_FALSE(popup->isTalentProcess);
  popup->onClickTalentBtn(2);
  popup->onClickTalentChange();
  EXPECT_TRUE(popup->isTalentProcess);
  EXPECT_EQ(popup->selectedIdx, 2);
  EXPECT_TRUE(on(popup->objTalentSelect));
  // The back key leaves the selection first, at once without a roll.
  popup->basePopup = popup->object()->getComponent<Popup>();
  popup->onCloseTalentSelect();
  EXPECT_FALSE(popup->isTalentProcess);
  EXPECT_EQ(popup->selectedIdx, 0);
  EXPECT_FALSE(on(popup->objTalentSelect));
}

TEST_F(CardInfoSectionsTest, CandidateViewAndPickEffectParent) {
  card->status = 1;
  card->trait_base = "31,41,42";
  openSection();
  // Outside a selection the view shows the talent at the first position.
  popup->viewTrait(CardData::getTraitModel(31));
  EXPECT_TRUE(on(popup->objTalentView));
  EXPECT_EQ(popup->talentSimpleView->textTalentName->text(), "t31");
  EXPECT_EQ(popup->lastSelect, nullptr);
  popup->closeViewTalent();
  EXPECT_FALSE(on(popup->objTalentView));

  struct Case {
    int slot;
    int parent;  // index into the effect parents
    const char* already;
  };
  for (const Case& c : { Case { 3, 1, "t22" }, Case { 2, 0, "t21" } }) {
    SCOPED_TRACE(c.slot);
    popup->closeTalentSelect();
    c.slot == 3 ? popup->onClickTalent3() : popup->onClickTalent2();
    popup->talentLastSelectSlot[1]->onClickThis();  // the card store's callback
    ASSERT_NE(popup->lastSelect, nullptr);
    EXPECT_EQ(popup->lastSelect->id, 41);
    EXPECT_EQ(popup->talentAlready->textTalentName->text(), c.already);
    engine::Object* parent = popup->arr_tr_setTrait_eff_layer[static_cast<std::size_t>(c.parent)].get();
    const auto before = parent->children().size();
    popup->traitPicked();
    EXPECT_FALSE(popup->isTalentProcess);
    EXPECT_FALSE(on(popup->objTalentView));
    EXPECT_EQ(parent->children().size(), before + 1);
  }
}

// Items: 501 a weapon part way through level 2, 502 an armour at its top
// level whose model has no upgrade.
void wearables() {
  auto model = [](int id, int effectType, int upgrade) {
    auto m = std::make_shared<EquipModel>();
    m->id = id;
    m->grade = 1;
    m->rarity = 1;
    m->effect_type = effectType;
    m->upgrade_id = upgrade;
    EquipData::modelDict.set(id, m);
  };
  model(51, 1, 9);
  model(52, 2, 0);
  auto row = [](int enhance, int next) {
    auto r = std::make_shared<EnhanceModel>();
    r->grade = 1;
    r->rarity = 1;
    r->enhance = enhance;
    r->next_exp = next;
    return r;
  };
  EquipData::setEnhanceModel({ row(1, 100), row(2, 300), row(3, -1) });
  auto item = [](int id, int modelId, int enhance, int exp) {
    auto e = std::make_shared<Equip>();
    e->id = id;
    e->equip_id = modelId;
    e->enhance = enhance;
    e->exp = exp;
    e->add_value = 12.5f;
    EquipData::equipDict.set(id, e);
  };
  item(501, 51, 2, 150);
  item(502, 52, 3, 400);
}

TEST_F(CardInfoSectionsTest, EquipmentDetailsOpenOnTheFirstWornSlotWithItsButtons) {
  wearables();
  struct Case {
    int equip1, equip2;
    int opened;                  // slot whose mark shows
    const char* buttons;         // management buttons shown
    bool item;
  };
  const Case cases[] = {
    { 0, 502, 1, "134", true },  // armour only; top level, no upgrade
    { 0, 0, 0, "24", false },    // nothing worn: the weapon slot, empty
    { 501, 502, 0, "034", true },
    { 777, 0, 0, "24", false },  // an id the player does not hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.equip1) + "/" + std::to_string(c.equip2));
    card->equip1 = c.equip1;
    card->equip2 = c.equip2;
    popup->BuildAll(card);
    popup->onClickDescMode(3);
    EXPECT_TRUE(on(popup->objEquipInfo));
    EXPECT_FALSE(on(popup->objTalentInfo));
    CardInfoEquipSlot* slots[] = { popup->weaponSlot.get(), popup->armorSlot.get(),
                                   popup->otherSlot.get() };
    for (int t = 0; t < 3; ++t) EXPECT_EQ(slots[t]->selected->activeSelf(), t == c.opened);
    EXPECT_EQ(popup->select_equip_type, c.opened);
    EXPECT_EQ(on(popup->existEquipData), c.item);
    EXPECT_EQ(on(popup->noneExistEquipData), !c.item);
    std::string shownButtons;
    for (int i = 0; i < 5; ++i)
      if (on(popup->equipManagementButton[static_cast<std::size_t>(i)])) shownButtons += char('0' + i);
    EXPECT_EQ(shownButtons, c.buttons);
  }
  // The armour at its top level without an upgrade: button 1 dims.
  card->equip1 = 0;
  card->equip2 = 502;
  popup->BuildAll(card);
  popup->onClickDescMode(3);
  engine::Button* upgrade = popup->equipManagementButton[1].get();
  EXPECT_FALSE(upgrade->interactable());
  EXPECT_NEAR(upgrade->object()->getComponentInChildren<engine::Text>(true)->color().r, 0.4f, 1e-4);
  EXPECT_EQ(popup->equipDataExp->text(), "MAX");
  EXPECT_EQ(popup->equipDataLevel->text(), "LV 3");
  // The weapon through its header icon: 50 of a 200 span, as a 234 bar.
  card->equip1 = 501;
  popup->BuildAll(card);
  popup->onClickMiniEquip(0);
  EXPECT_EQ(popup->equiptype, "weapon");
  EXPECT_EQ(popup->equipDataExp->text(), "50/200");
  EXPECT_FLOAT_EQ(popup->equipDataExpGauge->width(), 50.0f * 234.0f / 200.0f);
  EXPECT_TRUE(popup->weaponSlot->selected->activeSelf());
  EXPECT_FALSE(popup->armorSlot->selected->activeSelf());
}

TEST_F(CardInfoSectionsTest, OptionLocksByEnhanceAndPreviewSlots) {
  wearables();
  auto constant = [](const char* k, const char* v) {
    auto row = std::make_shared<V>();
    row->key = k;
    row->value = v;
    return row;
  };
  Value::setValueModel({ constant("ValueGetEquipTrait1Level", "2"),
                         constant("ValueGetEquipTrait2Level", "3") });
  card->equip1 = 501;  // enhance 2: between the two levels
  popup->BuildAll(card);
  popup->onClickDescMode(3);
  EXPECT_FALSE(popup->equipDataOptionLocked[0]->activeSelf());
  EXPECT_FALSE(popup->equipDataOptionLocked[1]->activeSelf());
  EXPECT_TRUE(popup->equipDataOptionLocked[2]->activeSelf());
  EXPECT_EQ(popup->equipDataOptionValue[0]->text(), "12.5");

  popup->info = 1;  // preview: no details, slots not usable
  popup->BuildPopup();
  EXPECT_FALSE(popup->weaponSlot->btnSelect->interactable());
  EXPECT_FALSE(on(popup->existEquipData));
  for (const auto& b : popup->equipManagementButton) EXPECT_FALSE(on(b));
}

TEST_F(CardInfoSectionsTest, EquipmentEffectLightsOnlyTheSlotWearingTheItem) {
  wearables();
  card->equip2 = 502;
  popup->BuildAll(card);
  ASSERT_EQ(popup->effectEquip.size(), 3u);
  EquipLogic::callbackEquipEffect.invoke(EquipData::getEquip(501));  // not worn
  for (const auto& e : popup->effectEquip) EXPECT_FALSE(e->activeSelf());
  EquipLogic::callbackEquipEffect.invoke(EquipData::getEquip(502));
  EXPECT_FALSE(popup->effectEquip[0]->activeSelf());
  EXPECT_TRUE(popup->effectEquip[1]->activeSelf());
  // Hidden, the popup no longer listens.
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  popup->BuildAll(card);
  popup->object()->setActive(false);
  EquipLogic::callbackEquipEffect.invoke(EquipData::getEquip(502));
  EXPECT_FALSE(popup->effectEquip[1]->activeSelf());
}

// The speed classes and the relation number at their bounds, as the popup
// draws them.
TEST_F(CardInfoSectionsTest, SpeedGradesAndRelationSizeAtTheirBounds) {
  struct Case {
    float attackSpeed, speed;
    const char* attackKey;
    int attackGrade;
    const char* moveKey;
    int moveGrade;
    int relation, fontSize;
  };
  const Case cases[] = {
    { 10, 18, "ID_COMMON_GRADE_MSG_GRADE_FIFTH_NOTICE", 5, "ID_COMMON_DIFF_MSG_GRADE_LOW", 2, 10, 26 },
    { 40, 17.9f, "ID_COMMON_GRADE_MSG_GRADE_SECOND_NOTICE", 2, "ID_COMMON_DIFF_MSG_GRADE_LOW_M", 1,
      9, 24 },
    { 40.5f, 18, "ID_COMMON_GRADE_MSG_GRADE_FIRST_NOTICE", 1, "ID_COMMON_DIFF_MSG_GRADE_LOW", 2, 0,
      24 },
  };
  for (const Case& c : cases) {
    for (const char* key : { c.attackKey, c.moveKey }) (*L::dict)[key] = key;
    auto army = cardtest::armyRow(1001, "sword");
    army->attack_speed = c.attackSpeed;
    army->speed = c.speed;
    CardData::setArmyModel({ army });
    card->relation_level = c.relation;
    popup->BuildAll(card);
    EXPECT_EQ(popup->txtAtkSpd->text(), ConstMsg::getCardGradeNameColor(c.attackKey, c.attackGrade))
        << c.attackSpeed;
    EXPECT_EQ(popup->txtMovSpd->text(), ConstMsg::getCardGradeNameColor(c.moveKey, c.moveGrade))
        << c.speed;
    EXPECT_EQ(popup->textRelation->fontSize(), c.fontSize) << c.relation;
  }
}

// At the top grade the grade-up button greys, all but its "Red_hot" mark.
TEST_F(CardInfoSectionsTest, TopGradeGreysTheGradeUpButtonButItsMark) {
  const ImageLoader::MaterialPtr saved = ImageLoader::grayMaterial;
  ImageLoader::grayMaterial = std::make_shared<engine::Material>("grey");
  engine::Object* button = popup->grade_up_button->object();
  auto* mark = engine::Object::create("Red_hot", button)->addComponent<engine::Image>();
  auto* frame = engine::Object::create("frame", button)->addComponent<engine::Image>();
  card->grade = 4;
  popup->BuildAll(card);
  EXPECT_FALSE(popup->grade_up_button->interactable());
  EXPECT_EQ(frame->material(), ImageLoader::grayMaterial);
  EXPECT_NE(mark->material(), ImageLoader::grayMaterial);
  card->grade = 2;
  popup->BuildAll(card);
  EXPECT_TRUE(popup->grade_up_button->interactable());
  EXPECT_NE(frame->material(), ImageLoader::grayMaterial);
  ImageLoader::grayMaterial = saved;
}

}  // namespace
