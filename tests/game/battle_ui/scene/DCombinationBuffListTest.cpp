// The battle's combination lists in the shipped battle scene: line order,
// texts, the active and inactive looks, and the slots that rebuild them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../BattleUiFixture.h"
#include "battle/sides/DCombinationBuff.h"
#include "battle_ui/scene/DCombinationBuffItem.h"
#include "battle_ui/scene/DCombinationBuffList.h"
#include "cards/CombinationModel.h"
#include "engine/ui/Image.h"
#include "shell/L.h"
#include "title/ImageLoader.h"

namespace {

// The combination dictionaries are static members of DefenceMain and outlive a test, so they are
// emptied both before and after each one.
class DCombinationBuffListTest : public uitest::BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    DefenceMain::combinationBuffDictClear();
  }
  void TearDown() override {
    DefenceMain::combinationBuffDictClear();
    L::reset();
    BattleUiTest::TearDown();
  }

  // The id serves as dictionary key and as model id. The reference returned points at the stored
  // entry, so a test can change it and have the next rebuild show the change.
  static DCombinationBuff& add(bool left, int id, const std::string& members) {
    auto m = std::make_shared<CombinationModel>();
    m->id = id;
    m->card_ids = members;
    auto& dict = left ? DefenceMain::defence_combination_buff_dict
                      : DefenceMain::pvp_defence_combination_buff_dict;
    return dict.set(id, DCombinationBuff(m));
  }
  static DCombinationBuffList* list(bool left) {
    engine::Object* o =
        (left ? DefenceUI::combination_buff_list : DefenceUI::enemy_combination_buff_list).get();
    return o ? o->getComponent<DCombinationBuffList>() : nullptr;
  }
  static DCombinationBuffItem* line(bool left, std::size_t i) {
    DCombinationBuffList* l = list(left);
    if (!l || i >= l->item_obj_list.size()) return nullptr;
    engine::Object* o = l->item_obj_list[i].get();
    return o ? o->getComponent<DCombinationBuffItem>() : nullptr;
  }
  static std::string textOf(DCombinationBuffItem* item) {
    return item && item->text_name ? item->text_name->text() : "<none>";
  }
};

TEST_F(DCombinationBuffListTest, LinesInIdOrderWithNameOrId) {
  L::procData("combination_name_7,Seven Swords");
  loadBattleScene();
  // The ids go in out of order, and sorting them as text would put 12 before 3, so the order 3, 7,
  // 12 below proves a numeric sort.
  for (int id : { 12, 3, 7 }) add(true, id, "1_2");
  DefenceUI::prepare();
  EXPECT_TRUE(shown(DefenceUI::combination_buff_list));
  EXPECT_FALSE(shown(DefenceUI::enemy_combination_buff_list)) << "not a war battle";
  ASSERT_EQ(list(true)->item_obj_list.size(), 3u);
  // The text is the name, or the id where no name row exists, then cards held over cards needed:
  // "1_2" names two members and none was added, hence 0/2.
  EXPECT_EQ(textOf(line(true, 0)), "3 0/2");
  EXPECT_EQ(textOf(line(true, 1)), "Seven Swords 0/2");
  EXPECT_EQ(textOf(line(true, 2)), "12 0/2");

  // Lines are reused: a rebuild adds none for the same entries.
  BattleUiHooks::get().buildCombinationBuffList(true);
  EXPECT_EQ(list(true)->item_obj_list.size(), 3u);
}

TEST_F(DCombinationBuffListTest, GrayUntilActiveThenYellow) {
  loadBattleScene();
  DCombinationBuff& b = add(true, 5, "1_2_3");
  b.addCard(1);
  b.addCard(2);
  DefenceUI::prepare();
  DCombinationBuffItem* item = line(true, 0);
  ASSERT_TRUE(item);
  EXPECT_EQ(textOf(item), "5 2/3");
  const engine::Color gray { 135 / 255.0f, 135 / 255.0f, 135 / 255.0f, 1 };
  EXPECT_EQ(item->text_name->color(), gray);
  EXPECT_EQ(item->icon_image->material(), ImageLoader::grayMaterial);
  EXPECT_FALSE(shown(item->bg_on));
  EXPECT_FALSE(shown(item->uifxCombinationBuffOn));

  b.addCard(3);
  b.is_active = true;
  BattleUiHooks::get().buildCombinationBuffList(true);
  // The item found before the rebuild is read again here, which works because the rebuild refills
  // the same line object.
  EXPECT_EQ(textOf(item), "5 3/3");
  const engine::Color yellow { 1, 240 / 255.0f, 0, 1 };
  EXPECT_EQ(item->text_name->color(), yellow);
  // A null material means the gray one was taken off again, not merely covered by the lit
  // background.
  EXPECT_EQ(item->icon_image->material(), nullptr);
  EXPECT_TRUE(shown(item->bg_on));
  EXPECT_TRUE(shown(item->uifxCombinationBuffOn));
}

TEST_F(DCombinationBuffListTest, EmptyMapsMakeNoLinesAndWarShowsBothLists) {
  loadBattleScene();
  DefenceUI::prepare();
  EXPECT_FALSE(shown(DefenceUI::combination_buff_list));
  // The hidden list object must still give its component, so an empty list is told apart from a
  // missing one.
  ASSERT_TRUE(list(true));
  EXPECT_TRUE(list(true)->item_obj_list.empty());

  InterDefence::type = InterDefence::DefenceType::PVP;
  add(true, 4, "1_2");
  add(false, 8, "3_4");
  DefenceUI::prepare();
  EXPECT_TRUE(shown(DefenceUI::combination_buff_list));
  EXPECT_TRUE(shown(DefenceUI::enemy_combination_buff_list));
  // Id 8 exists only in the enemy dictionary, so this text shows that each side reads its own
  // entries.
  EXPECT_EQ(textOf(line(false, 0)), "8 0/2");
}

}  // namespace
