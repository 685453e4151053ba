// The one table of reward type facts: every word and letter once, and every
// picture a reward setter asks for by type is the table's picture.

#include "rewards/RewardTable.h"

#include <set>
#include <string>

#include "PictureTestSupport.h"
#include "rewards/RewardItem.h"

using namespace picturetest;

namespace {

class RewardTableTest : public PictureTest {};

TEST_F(RewardTableTest, EveryWordAndLetterOnceAndEveryPictureComplete) {
  std::set<std::string_view> words;
  std::set<char> letters;
  for (const RewardType& t : RewardTable::all()) {
    SCOPED_TRACE(std::string(t.word));
    EXPECT_TRUE(words.insert(t.word).second) << "a second row of the word";
    if (t.letter != '\0') {
      EXPECT_TRUE(letters.insert(t.letter).second) << "a second word of the letter";
      EXPECT_EQ(RewardItem::wordOf(t.letter), std::optional<std::string_view>(t.word));
    }
    EXPECT_EQ(RewardItem::letterOf(t.word), t.letter ? std::string(1, t.letter) : std::string());
    if (!t.picture.empty()) {
      EXPECT_FALSE(t.folder.empty());
      EXPECT_TRUE(t.ext == "jpg" || t.ext == "png") << t.ext;
    }
    EXPECT_TRUE(t.own == RewardType::Own::none || !t.nameKey.empty());
    EXPECT_TRUE(t.own != RewardType::Own::nameAndDesc || !t.descKey.empty());
  }
  EXPECT_EQ(RewardTable::find("Nonsense"), nullptr);
}

// What a setter asks for by a reward's type alone (no master row) is the
// table's picture, whichever setter draws it.
TEST_F(RewardTableTest, EverySetterAsksForTheTablesPictureOfEveryType) {
  auto* img = widget<engine::RawImage>("img");
  auto* txt = widget<engine::Text>("txt");
  using Draw = void (*)(const RewardItem&, engine::RawImage*, engine::Text*);
  const std::pair<const char*, Draw> setters[] = {
    { "setRewardImage", [](const RewardItem& r, engine::RawImage* i,
                           engine::Text* t) { r.setRewardImage(r, i, t); } },
    { "setRewardImageNoText", [](const RewardItem& r, engine::RawImage* i,
                                 engine::Text*) { r.setRewardImageNoText(r, i); } },
  };
  int checked = 0;
  for (const RewardType& t : RewardTable::all()) {
    const RewardItem item(std::string(t.word), 2, 3);
    for (const auto& [name, draw] : setters) {
      SCOPED_TRACE(std::string(t.word) + " " + name);
      // The picture-alone form shows the plain lottery point whatever the id.
      const bool plainPoint = t.word == "GachaPoint" && draw == setters[1].second;
      const auto expected =
          plainPoint ? RewardTable::picture(t.word) : RewardTable::pictureOf(item);
      forget();
      draw(item, img, txt);
      if (!expected || TextureLoader::reqCount == 0) continue;
      EXPECT_EQ(waiting(expected->folder, expected->name),
                static_cast<std::size_t>(TextureLoader::reqCount));
      ++checked;
    }
  }
  forget();
  // Most types are drawn by one setter or both.
  EXPECT_GT(checked, 30);
}

TEST_F(RewardTableTest, PicturesPickedByIdOrAmount) {
  struct Case {
    RewardItem item;
    std::optional<std::string> name;
  };
  const Case cases[] = {
    { RewardItem("Scroll", 3, 1), "support_scroll" },
    { RewardItem("Scroll", 4, 1), std::nullopt },
    { RewardItem("GachaPoint", 1, 1), std::nullopt },
    { RewardItem("GachaPoint", 3, 1), "GachaPointReward" },
    { RewardItem("LevelupPiece", 6, 1), "icon_levelpiece_6" },
    { RewardItem("PackageItem", 22, 1), "icon_package_item_22" },
    { RewardItem("SummonTicket", 0, 35), "summon_ticket_35" },
    { RewardItem("Silver", 9, 9), "silver" },
    { RewardItem("Card", 1001, 1), std::nullopt },
    { RewardItem(), std::nullopt },
  };
  for (const Case& c : cases) {
    const auto pic = RewardTable::pictureOf(c.item);
    EXPECT_EQ(pic ? std::optional<std::string>(pic->name) : std::nullopt, c.name)
        << c.item.type.value_or("(none)") << " " << c.item.id;
  }
}

}  // namespace
