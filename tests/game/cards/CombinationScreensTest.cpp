// The combination rows, their member cells and the effect list: readiness
// against the active deck, level 0, the thresholds, a deleted member.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CardTestSupport.h"
#include "cards/CardScreens.h"
#include "cards/CombinationCardSlot.h"
#include "cards/CombinationData.h"
#include "cards/CombinationInfoPopup.h"
#include "cards/CombinationListItem.h"
#include "cards/CombinationPopup.h"
#include "cards/Deploy.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

using namespace cardtest;

namespace {

// Builds the combination rows, the effect popup and the list popup from engine objects made in the
// tests, then checks their texts, materials and active flags. The fixture loads three army cards
// and one combination of all three. Each test chooses which cards are held with owned and which
// stand in a deck with deck, then calls Build, and calls it again after a change. The level comes
// from the grades of held cards and readiness from the deck, so a row can have a full level and
// still be off.
engine::Text* label(engine::Object* parent, const std::string& name) {
  return engine::Object::create(name, parent)->addComponent<engine::Text>();
}

class CombinationScreensTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    engine::Engine::reset();
    TextureLoader::reset();
    // The host component belongs to the engine that was just reset, so it is made after the reset
    // and before TextureLoader::init takes it.
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    CardScreens::registerTypes();
    CombinationData::reset();
    // The number at the end of the key is the combination's id, which is how combination 3 gets
    // the name "Trio". No effect text is loaded for it.
    L::dict = L::Dict { { "combination_name_3", "Trio" },
                        { "ID_POPUP_COMBINATION_INFO_MSG_CUR_BUFF", " (now)" } };
    CardData::setModel(
        { cardRow(1, "army", 4, 3), cardRow(2, "army", 5, 2), cardRow(3, "army", 6, 1) });
    // The top grade of 4 sets the highest level: three members at grade 4 sum to 12, and 12 / 3 =
    // 4.
    CardData::setCardMaxModel({ gradeRow("army", 4) });
    CombinationData::setModel({ combo(3, "1_2_3") });
  }
  void TearDown() override {
    CombinationData::reset();
    L::dict.reset();
    TextureLoader::reset();
    engine::Engine::reset();
    CardStoreTest::TearDown();
  }

  static std::shared_ptr<CombinationModel> combo(int id, std::string ids) {
    auto c = std::make_shared<CombinationModel>();
    c->id = id;
    c->card_ids = std::move(ids);
    return c;
  }
  // Stores a deck under the same index it carries itself. The text is a list of entries split by
  // commas, each starting with a card id, so "1|1,2|1" holds cards 1 and 2.
  static void deck(int idx, const std::string& cards) {
    auto d = std::make_shared<Deploy>();
    d->set(idx, cards);
    CardData::deployDict.set(idx, d);
  }
  CombinationCardSlot* cell(engine::Object* parent, int n) {
    engine::Object* o = engine::Object::create("card" + std::to_string(n), parent);
    auto* c = o->addComponent<CombinationCardSlot>();
    c->img_card = engine::Object::create("img_card", o)->addComponent<engine::RawImage>();
    c->text_level = label(o, "text_level");
    c->text_name = label(o, "text_name");
    c->text_cost = label(o, "text_cost");
    return c;
  }
  // Wires the row's fields directly. Each star needs children named "cover" and "Text", because
  // covered and the threshold check look them up by name.
  CombinationListItem* makeRow() {
    engine::Object* o = engine::Object::create("row");
    auto* row = o->addComponent<CombinationListItem>();
    row->text_combination_name = label(o, "name");
    row->text_ready = label(o, "ready");
    row->text_combination_level = label(o, "level");
    row->text_combination_info = label(o, "info");
    row->flag_cover = engine::Object::create("cover", o);
    row->img_level_gauge = engine::Object::create("gauge", o)->addComponent<engine::Image>();
    for (int n = 1; n <= 4; ++n) row->view_card_list.emplace_back(cell(o, n));
    for (int n = 1; n <= 4; ++n) {
      engine::Object* star = engine::Object::create("star", o);
      engine::Object::create("cover", star);
      label(star, "Text");
      row->level_guide_star.emplace_back(star);
    }
    return row;
  }
  static bool covered(const CombinationListItem& row, std::size_t i) {
    return row.level_guide_star[i]->findChild("cover")->activeSelf();
  }

  engine::Component* host { nullptr };
};

TEST_F(CombinationScreensTest, TwoOfThreeInTheDeckIsOffWithTheThirdGrey) {
  owned(1, 4);
  owned(2, 4);
  owned(3, 4);
  deck(1, "1|1,2|1");
  CombinationListItem* row = makeRow();
  row->Build(1, CombinationData::getCombinationModelList().front());
  EXPECT_FALSE(row->getIsReady());
  EXPECT_EQ(row->text_ready->text(), "<color=#e0e0e0>OFF</color>");
  EXPECT_TRUE(row->flag_cover->activeSelf());
  EXPECT_EQ(row->text_combination_name->text(), "Trio");
  EXPECT_FALSE(row->view_card_list[0]->img_card->material());
  // All three cards are held, so grey marks a card that is not in the deck. Card 1 is in it and
  // keeps no material, while card 3 gets the grey one.
  EXPECT_EQ(row->view_card_list[2]->img_card->material(), ImageLoader::grayMaterial);
  EXPECT_FALSE(row->view_card_list[3]->object()->activeSelf());  // no fourth member
  // Level 4 (grades 12 over 3 members), but not ready: every star covered.
  EXPECT_EQ(row->text_combination_level->text(), "12");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(covered(*row, i));
  // A star's number is the grade sum its level needs: the member count times the level, so index 1
  // is level 2 and reads 3 * 2 = 6.
  EXPECT_EQ(row->level_guide_star[1]->findChild("Text")->getComponent<engine::Text>()->text(), "6");

  // With card 3 in the deck the same row becomes ready on the next Build. The grades have not
  // changed, so the fourth star opens because of readiness alone.
  deck(1, "1|1,2|1,3|1");
  row->Build(1, CombinationData::getCombinationModelList().front());
  EXPECT_TRUE(row->getIsReady());
  EXPECT_FALSE(row->flag_cover->activeSelf());
  EXPECT_FALSE(covered(*row, 3));
}

TEST_F(CombinationScreensTest, LevelZeroAndADeletedMember) {
  owned(2, 4, 0, 1);  // held but deleted: not held
  CombinationListItem* row = makeRow();
  row->Build(1, CombinationData::getCombinationModelList().front());  // no such deck
  EXPECT_FALSE(row->getIsReady());
  // The grade sum is 0 here, yet the label reads 3, the first threshold for three members. The
  // gauge is what shows that nothing has been reached.
  EXPECT_EQ(row->text_combination_level->text(), "3");
  EXPECT_FLOAT_EQ(row->img_level_gauge->fillAmount(), 0.0f);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(covered(*row, i));
  EXPECT_EQ(row->view_card_list[1]->text_level->text(), "");
  owned(1, 4);
  row->Build(1, CombinationData::getCombinationModelList().front());
  // A held card shows its level even when that is 0, whereas the deleted card above has an empty
  // text. The two must stay distinct.
  EXPECT_EQ(row->view_card_list[0]->text_level->text(), "LV 0");
  EXPECT_EQ(row->view_card_list[0]->text_cost->text(), "4");
}

TEST_F(CombinationScreensTest, EffectListMarksTheCurrentLevel) {
  owned(1, 2);
  owned(2, 2);
  owned(3, 2);  // level 2 of a maximum of 4
  engine::Object* o = engine::Object::create("combination_info");
  auto* info = o->addComponent<CombinationInfoPopup>();
  info->text_name = label(o, "text_name");
  info->text_info = label(o, "text_info");
  info->Build(CombinationData::getCombinationModelList().front());
  EXPECT_EQ(info->text_name->text(), "Trio");
  // The sum is 6, so level 2 of 4 is current and its line alone gets the colour and the " (now)"
  // suffix. Nothing else follows the colons because the fixture loads no effect text or skill row.
  EXPECT_EQ(info->text_info->text(), "★3: \n<color=#042985>★6:  (now)</color>\n★9: \n★12: ");
}

TEST_F(CombinationScreensTest, ListCountsReadyRowsAndAnEmptyTableReadsZero) {
  owned(1, 1);
  owned(2, 1);
  // Cards 1 and 2 make combination 4 ready but leave combination 3 one card short, hence a count
  // of 1. The deck index 0 has to match deploy_index below.
  deck(0, "1|1,2|1");
  CombinationData::setModel({ combo(3, "1_2_3"), combo(4, "1_2") });
  engine::Object* o = engine::Object::create("combination");
  auto* popup = o->addComponent<CombinationPopup>();
  popup->text_ready_count = label(o, "count");
  popup->combination_list_container = engine::Object::create("content", o);
  // The template is switched off and stands outside the container, so the child count of 2 covers
  // just the rows made from it.
  CombinationListItem* tpl = makeRow();
  tpl->object()->setActive(false);
  popup->combination_list_item = tpl->object();
  popup->deploy_index = 0;
  popup->build();
  EXPECT_EQ(popup->text_ready_count->text(), "READY: 1");
  EXPECT_EQ(popup->combination_list_container->childCount(), 2u);
  // A second build must not pile up rows: the container still has two.
  popup->build();
  EXPECT_EQ(popup->combination_list_container->childCount(), 2u);

  // With the table empty, build must still write the count again, or the old "READY: 1" would stay
  // on screen.
  CombinationData::reset();
  popup->build();
  EXPECT_EQ(popup->text_ready_count->text(), "READY: 0");
}

}  // namespace
