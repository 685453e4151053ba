// Reward names, descriptions and owned counts by type word.

#include <gtest/gtest.h>

#include <string>

#include "cards/CardData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/L.h"

namespace {

// Fills the text tables, one card model and a player with known amounts. The stores are static, so
// they are cleared both before and after a test.
class RewardNameTest : public ::testing::Test {
protected:
  void SetUp() override {
    reset();
    std::vector<std::shared_ptr<V>> rows;
    // Each value is its own key in angle brackets, so an expected name shows exactly which key was
    // looked up. Keys missing from this list give an empty text.
    for (const char* key :
         { "ValueAtkScrollName", "ValueSupportScrollDesc", "ValueSummonTicketSkill2Name",
           "ValueSummonTicketName", "ValueCardPieceName", "ValueCardPieceDesc",
           "ValuePackageTitle12", "ValueLevelUpPiece3Desc", "ValueInstantTicketName",
           "ValueGachaPointName" }) {
      auto v = std::make_shared<V>();
      v->key = key;
      v->value = std::string("<") + key + ">";
      rows.push_back(v);
    }
    Value::setValueModel(rows);
    L::dict = L::Dict {};
    L::dict->emplace("ID_PAGE_MIX_MSG_MAGIC_POWDER_NAME", "Powder");
    L::dict->emplace("ID_POPUP_VIP_MSG_REACH_REWARD_SILVER", "$0 silver");
    auto m = std::make_shared<CardModel>();
    m->id = 1001;
    m->type = "army";
    m->name1 = "Knight";
    CardData::setModel({ m });
    auto p = std::make_shared<Player>();
    // Three different amounts, so a count read from the wrong field shows.
    p->powder = 7;
    p->def_scroll = 4;
    p->silver = 90;
    PlayerData::set(p, true);
  }
  void TearDown() override { reset(); }
  static void reset() {
    Value::reset();
    L::dict.reset();
    CardData::reset();
    PlayerData::reset();
    RewardHooks::get() = RewardHooks {};
  }
};

TEST_F(RewardNameTest, NamesDetailsAndCounts) {
  // Name, detail and count are checked together for one reward. An empty string or a 0 is a real
  // expectation: nothing was found for that type and id.
  struct Row {
    const char* type;
    int id, amount;
    std::string name, detail;
    int count;
  };
  // For scrolls the id picks the text and the counter: 1 reads the attack name, 5 the support
  // description, and 2 counts the player's def_scroll, 4. For summon tickets the amount picks the
  // name: 35 has one of its own and 7 falls back to the general one. Silver puts its amount into
  // $0, giving "1200 silver", while the count of 90 comes from the player. Equip and Gift stay
  // empty because their hooks are unset here.
  const Row rows[] = {
    { "Scroll", 1, 1, "<ValueAtkScrollName>", "", 0 },
    { "Scroll", 5, 1, "", "<ValueSupportScrollDesc>", 0 },
    { "Scroll", 2, 1, "", "", 4 },
    { "GachaPoint", 0, 1, "<ValueGachaPointName>", "", 0 },
    { "GachaPoint", 1, 1, "", "", 0 },
    { "SummonTicket", 0, 35, "<ValueSummonTicketSkill2Name>", "", 0 },
    { "SummonTicket", 0, 7, "<ValueSummonTicketName>", "", 0 },
    { "CardPiece", 1001, 1, "Knight <ValueCardPieceName>", "Knight<ValueCardPieceDesc>", 0 },
    { "PackageItem", 12, 1, "<ValuePackageTitle12>", "", 0 },
    { "LevelupPiece", 3, 1, "", "<ValueLevelUpPiece3Desc>", 0 },
    { "MagicPowder", 0, 1, "Powder", "", 7 },
    { "Silver", 0, 1200, "", "1200 silver", 90 },
    { "Equip", 5, 1, "", "", 0 },
    { "Gift", 5, 1, "", "", 0 },
    { "Puzzle", 1, 1, "", "", 0 },
    { "Nonsense", 1, 1, "", "", 0 },
  };
  for (const Row& r : rows) {
    const RewardItem item(r.type, r.id, r.amount);
    EXPECT_EQ(item.getName(), r.name) << r.type << " " << r.id;
    EXPECT_EQ(item.getDetail(), r.detail) << r.type << " " << r.id;
    EXPECT_EQ(item.GetPlayerItemCount(), r.count) << r.type << " " << r.id;
  }
  EXPECT_EQ(RewardItem().getName(), "");
  EXPECT_EQ(RewardItem().GetPlayerItemCount(), 0);
}

TEST_F(RewardNameTest, OwnedCardsAndLaterStores) {
  // The count for a card comes from exp and the count for its pieces from piece; the different
  // values 3 and 6 keep them apart.
  auto c = std::make_shared<Card>();
  c->card_id = 1001;
  c->exp = 3;
  c->piece = 6;
  c->is_deleted = 1;
  CardData::dict.set(1001, c);
  EXPECT_EQ(RewardItem("Card", 1001, 1).GetPlayerItemCount(), 0) << "owned only as deleted";
  EXPECT_EQ(RewardItem("CardPiece", 1001, 1).GetPlayerItemCount(), 0);
  // The store shares this object, so clearing the flag takes effect without setting the card
  // again.
  c->is_deleted = 0;
  EXPECT_EQ(RewardItem("Card", 1001, 1).GetPlayerItemCount(), 3);
  EXPECT_EQ(RewardItem("CardPiece", 1001, 1).GetPlayerItemCount(), 6);

  // With a hook in place the same types that gave nothing above now answer. The gift hook supplies
  // both the name and the detail.
  RewardHooks::get().equipCount = [](int id) { return id == 5 ? 2 : 0; };
  RewardHooks::get().giftName = [](int id) { return "gift " + std::to_string(id); };
  EXPECT_EQ(RewardItem("Equip", 5, 1).GetPlayerItemCount(), 2);
  EXPECT_EQ(RewardItem("Gift", 8, 1).getName(), "gift 8");
  EXPECT_EQ(RewardItem("Gift", 8, 1).getDetail(), "gift 8");

  EXPECT_EQ(RewardItem("GachaPoint", 1, 1).GetPlayerItemCount(), 0) << "no lottery record";
  // Until this hook is set there is no record and the count is 0. Afterwards GachaPoint reads
  // gacha_point, 11, and Point reads point1, 4.
  PlayerData::hooks.playerGacha = [] {
    PlayerData::GachaPoints g;
    g.gacha_point = 11;
    g.point1 = 4;
    return std::optional<PlayerData::GachaPoints>(g);
  };
  EXPECT_EQ(RewardItem("GachaPoint", 1, 1).GetPlayerItemCount(), 11) << "whatever the id";
  EXPECT_EQ(RewardItem("Point", 0, 1).GetPlayerItemCount(), 4);
}

}  // namespace
