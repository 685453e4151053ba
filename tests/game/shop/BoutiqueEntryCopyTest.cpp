// A costume entry copied from the shipped template over the sample world
// comes out whole: its own name, price and buttons, bound inside the copy.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"
#include "tests/game/shop/GachaLoopbackSupport.h"

namespace {

using namespace shoptest;

class BoutiqueEntryCopyTest : public GachaLoopbackTest {};

// Walks up the parents from the object; the root itself counts as within, and a null object gives
// false.
bool within(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

TEST_F(BoutiqueEntryCopyTest, AnEntryCopiedFromTheShippedTemplateShowsItsNamePriceAndButtons) {
  engine::Object* source = at("/캔버스/page/boutique/templates/shopSlotItem");
  ASSERT_NE(source, nullptr);
  ASSERT_FALSE(CostumeData::costumeShopDict.empty()) << "the sample world sells costumes";
  // Takes whichever line comes first in the dictionary, so the checks below compare with the
  // slot's model instead of fixed names or prices.
  const auto line = CostumeData::costumeShopDict.begin()->second;

  engine::Object* entry = engine::Object::instantiate(*source, source->parent());
  ASSERT_NE(entry, nullptr);
  entry->setActive(true);
  auto* slot = entry->getComponent<BoutiqueShopSlot>();
  ASSERT_NE(slot, nullptr);
  slot->Build(line, nullptr);

  ASSERT_NE(slot->curModel, nullptr) << "the line sells a known costume";
  ASSERT_TRUE(slot->cosName && slot->cosCost);
  // A label still bound to the template could show the right text as well, so the text check alone
  // would not prove that the copy has its own.
  EXPECT_TRUE(within(slot->cosName->object(), entry)) << "bound inside the copy";
  EXPECT_EQ(slot->cosName->text(), slot->curModel->cos_name);
  EXPECT_FALSE(slot->cosName->text().empty());
  EXPECT_FALSE(slot->cosCost->text().empty());
  ASSERT_EQ(slot->objButton.size(), 3u);
  for (const auto& button : slot->objButton) EXPECT_TRUE(within(button.get(), entry));
  // Ownership is read from the player's data, so the test holds either way: an owned costume shows
  // the equip button and hides buy, an unowned one the reverse. The third button's state is left
  // unchecked.
  const bool owned = CostumeData::getPlayerCostume(slot->curModel->cos_id) != nullptr;
  EXPECT_EQ(slot->objButton[BoutiqueShopSlot::kBuy]->activeSelf(), !owned);
  EXPECT_EQ(slot->objButton[BoutiqueShopSlot::kEquip]->activeSelf(), owned);
  EXPECT_EQ(slot->timer.count, 0) << "a copy starts with a timer of its own";
}

}  // namespace
