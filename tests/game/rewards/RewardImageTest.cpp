// The reward picture setters: which picture each type asks for, the label
// or count it writes, and the pending count each request raises.

#include <optional>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "rewards/RewardItem.h"
#include "shell/TopPanel.h"

using namespace picturetest;

namespace {

// Runs the reward picture setters over tables of items and checks the picture each requests, the
// text it writes and the rise of the pending count. Requests are not fulfilled here: they stay
// waiting under folder and name, where expectRequest() finds them and then clears them for the
// next call. Texts are set to "before" ahead of a call, which tells a label that was left alone
// from one that was emptied. The last test covers preloading and the top panel's icon hook, where
// one call can raise several requests.
struct Pic {
  std::string folder, name;
};

class RewardImageTest : public PictureTest {
protected:
  // Exactly the one picture (or none) was asked for, and counted once.
  void expectRequest(const std::optional<Pic>& pic, const std::string& what) {
    // One request under the expected key and a total of one together rule out a second picture
    // elsewhere. Without an expected picture the total alone must be zero.
    if (pic) {
      EXPECT_EQ(waiting(pic->folder, pic->name), 1u)
          << what << ": " << pic->folder << "/" << pic->name;
      EXPECT_EQ(TextureLoader::reqCount, 1) << what;
    } else {
      EXPECT_EQ(TextureLoader::reqCount, 0) << what;
    }
    // Clearing here lets a test call the next setter straight away and again expect a count of
    // one.
    forget();
  }
};

TEST_F(RewardImageTest, SetRewardImageAndNoTextByType) {
  struct Row {
    const char* type;
    int id, amount;
    std::optional<Pic> pic;            // setRewardImage's picture
    // An absent value and an empty string differ: Scroll 7 has its label emptied, while Equip
    // keeps "before".
    std::optional<std::string> label;  // none: the widgets are untouched
    std::optional<Pic> noTextPic;
  };
  // The number after "x" is not always the amount. SummonTicket 35 and EquipRandom 2 use the
  // amount to choose the picture or table, so their labels say "x 1". Card and Gift print 1200 and
  // 1500 without a separator, while Silver gives "1,234,567". A label that starts with a line
  // break has an empty name. The two setters may also differ for one item: GachaPoint 2 asks for
  // "GachaPointSkill" with a label and "gacha_point" without.
  const std::vector<Row> rows {
    { "Equip", 5, 1, {}, {}, {} },
    { "Silver", 0, 1234567, Pic { "COMMON", "silver" }, "Silver\nx 1,234,567",
      Pic { "COMMON", "silver" } },
    { "Card", 1001, 1200, Pic { "CardBase", "knight" }, "Knight\nx 1200",
      Pic { "CardBase", "knight" } },
    { "CardPiece", 2001, 3, Pic { "CardBase", "fire" }, "Fire\nx 3", Pic { "CardBase", "fire" } },
    { "SummonTicket", 0, 35, Pic { "COMMON", "summon_ticket_35" }, "\nx 1",
      Pic { "COMMON", "summon_ticket_35" } },
    { "GachaPoint", 1, 2500, {}, "\nx 2,500", Pic { "COMMON", "gacha_point" } },
    { "GachaPoint", 2, 5, Pic { "COMMON", "GachaPointSkill" }, "\nx 5",
      Pic { "COMMON", "gacha_point" } },
    { "Cash", 0, 1000, Pic { "COMMON", "diamond" }, "Diamond\nx 1,000",
      Pic { "COMMON", "diamond" } },
    { "AP", 0, 1000, Pic { "COMMON", "ap" }, "AP\nx 1,000", Pic { "COMMON", "ap" } },
    { "BattlePoint", 0, 1, {}, {}, Pic { "COMMON", "battle_point" } },
    { "LevelupPiece", 3, 1, {}, {}, Pic { "COMMON", "icon_levelpiece_3" } },
    { "CardChoiceTicket", 0, 4, Pic { "COMMON", "icon_bg_fiveselect" }, "\nx 1", {} },
    { "Talent", 0, 12, Pic { "ResourcesLarge", "icon_Talent" }, "\nx 12", {} },
    { "Gift", 7, 1500, Pic { "Gift", "rose" }, "Rose\nx 1500", Pic { "Gift", "rose" } },
    { "EquipMaterial", 4, 2000, Pic { "COMMON", "ore" }, "Ore\nx 2,000", Pic { "COMMON", "ore" } },
    { "EquipRandom", 0, 2, Pic { "COMMON", "EquipRandom2" }, "Box 2\nx 1",
      Pic { "COMMON", "EquipRandom2" } },
    { "Scroll", 2, 10, Pic { "COMMON", "def_scroll" }, "\nx 10", Pic { "COMMON", "def_scroll" } },
    { "Scroll", 7, 10, {}, "", {} },
    // Master rows that do not exist: no picture, and the label keeps its text.
    { "Card", 999, 1, {}, {}, {} },
    { "Card", 1002, 1, {}, {}, {} },
    { "Gift", 8, 1, {}, {}, {} },
    { "EquipMaterial", 9, 1, {}, {}, {} },
    { "EquipRandom", 0, 3, {}, {}, {} },
    { "Money", 0, 1, {}, {}, {} },
    { "Puzzle", 1, 1, {}, {}, {} },
  };
  auto* img = widget<engine::RawImage>("img");
  auto* txt = widget<engine::Text>("txt");
  for (const Row& r : rows) {
    const std::string what = std::string(r.type) + " " + std::to_string(r.id);
    const RewardItem item(r.type, r.id, r.amount);
    txt->setText("before");
    // The item is both the object called and the argument, so this does not show which of the two
    // the setter reads.
    item.setRewardImage(item, img, txt);
    expectRequest(r.pic, what);
    EXPECT_EQ(txt->text(), r.label.value_or("before")) << what;
    item.setRewardImageNoText(item, img);
    expectRequest(r.noTextPic, what + " no text");
  }
  // No type: nothing at all.
  RewardItem none;
  none.setRewardImage(none, img, txt);
  EXPECT_EQ(txt->text(), "before");
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

// The flag chooses the picture as well as the count: Silver with text takes the small
// "ResourcesSmall/Silver" and writes "x1,500", without text it takes "COMMON/silver" and leaves
// the count alone.
TEST_F(RewardImageTest, SetRewardImageNewAndCanHaveText) {
  struct Row {
    std::optional<std::string> type;
    int id, amount;
    bool hasText;
    std::optional<Pic> pic;
    std::optional<std::string> count;  // none: the count widget untouched
    bool canHaveText;
  };
  // canHaveText() goes by type and not by whether a row exists: Equip 50 still answers true
  // although nothing is requested or written. Card, Gift and EquipRandom answer false and write no
  // count even when text is wanted. PackageItem and LevelupPieceSelect write "x1" for an amount of
  // 9. An item without a type requests no picture but still writes its count.
  const std::vector<Row> rows {
    { "Silver", 0, 1500, true, Pic { "ResourcesSmall", "Silver" }, "x1,500", true },
    { "Silver", 0, 1500, false, Pic { "COMMON", "silver" }, {}, true },
    { "TowerMedal", 0, 3, false, Pic { "COMMON", "tower_medal" }, {}, true },
    { "Card", 1001, 2, true, Pic { "CardBase", "knight" }, {}, false },
    { "Gift", 7, 2, true, Pic { "Gift", "rose" }, {}, false },
    { "Equip", 5, 2, true, Pic { "Equip", "sword5" }, "x2", true },
    // Without its master row the count keeps its text.
    { "Equip", 50, 2, true, {}, {}, true },
    { "EquipMaterial", 4, 3, true, Pic { "Equip", "ore" }, "x3", true },
    { "EquipMaterial", 4, 3, false, Pic { "COMMON", "ore" }, {}, true },
    { "EquipRandom", 0, 2, true, Pic { "ResourcesSmall", "EquipRandom2" }, {}, false },
    { "GachaPoint", 0, 4, false, Pic { "COMMON", "gacha_point" }, {}, true },
    { "GachaPoint", 3, 4, true, Pic { "ResourcesSmall", "GachaPointReward" }, "x4", true },
    { "GachaPoint", 1, 4, true, {}, "x4", true },
    { "LordPoint", 0, 4, false, Pic { "ResourcesLarge", "LordPoint" }, {}, true },
    { "Scroll", 2, 4, true, Pic { "ResourcesSmall", "Scroll2" }, "x4", true },
    { "PackageItem", 12, 9, true, Pic { "ResourcesSmall", "PackageItem12" }, "x1", true },
    { "LevelupPieceSelect", 0, 9, true, Pic { "ResourcesSmall", "LevelupPieceSelect" }, "x1",
      true },
    { "Talent", 0, 1234, true, Pic { "ResourcesSmall", "Talent" }, "x1,234", true },
    { "Vigor", 0, 1, false, Pic { "ResourcesLarge", "Vigor" }, {}, true },
    { std::nullopt, 0, 5, true, {}, "x5", true },
  };
  auto* img = widget<engine::RawImage>("img");
  auto* txt = widget<engine::Text>("txt");
  for (const Row& r : rows) {
    const std::string what = r.type.value_or("(none)") + (r.hasText ? " small" : " large");
    // Filled field by field because one row leaves the type unset.
    RewardItem item;
    item.type = r.type;
    item.id = r.id;
    item.amount = r.amount;
    txt->setText("before");
    item.setRewardImageNew(img, r.hasText, txt);
    expectRequest(r.pic, what);
    EXPECT_EQ(txt->text(), r.count.value_or("before")) << what;
    EXPECT_EQ(item.canHaveText(), r.canHaveText) << what;
    // Without a count widget only the picture is asked for.
    item.setRewardImageNew(img, r.hasText, nullptr);
    expectRequest(r.pic, what + " without count widget");
  }
}

// Unlike the setters, preloading a card asks for everything its display needs: picture, grade
// background and type icon, three requests in all.
TEST_F(RewardImageTest, PreloadAndTopPanelIconCountEveryRequest) {
  RewardItem::install();
  RewardItem("Card", 1001, 1).preLoadImage();
  EXPECT_EQ(TextureLoader::reqCount, 3);
  EXPECT_EQ(waiting("CardBase", "knight"), 1u);
  EXPECT_EQ(waiting("CardGradeBG", "3"), 1u);
  // The icon name comes from the army row's type, "sword"; a skill card has no such row and uses
  // "skill".
  EXPECT_EQ(waiting("COMMON", "sword"), 1u);
  forget();
  RewardItem("Card", 2001, 1).preLoadImage();
  EXPECT_EQ(waiting("COMMON", "skill"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 3);
  forget();
  RewardItem("Gift", 7, 1).preLoadImage();
  // Preloading names a gift's background by the bare grade, "2", whereas the item cell asks for
  // "bg_gift_2".
  EXPECT_EQ(waiting("CardGradeBG", "2"), 1u);
  EXPECT_EQ(waiting("Gift", "rose"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 2);
  forget();
  // Missing rows and a type other than card or gift must add nothing; the requests would otherwise
  // sum up over the three items.
  for (const RewardItem& r :
       { RewardItem("Card", 999, 1), RewardItem("Gift", 8, 1), RewardItem("Silver", 0, 1) })
    r.preLoadImage();
  EXPECT_EQ(TextureLoader::reqCount, 0);

  auto* img = widget<engine::RawImage>("icon");
  // Filled by the install() call at the top of this test; calling an empty hook would throw.
  ASSERT_TRUE(TopPanel::hooks.setRewardImageNew);
  TopPanel::hooks.setRewardImageNew(img, TopPanel::Item { "Cash", 0, 0 });
  // The top panel gets the small picture, as the setter does when text is wanted, though no count
  // widget is passed.
  EXPECT_EQ(waiting("ResourcesSmall", "Cash"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 1);
  // The hooks are static and would otherwise stay installed for later tests.
  TopPanel::hooks = {};
}

}  // namespace
