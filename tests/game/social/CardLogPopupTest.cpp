// The card log popup: one row per news entry it can name (an entry with a
// malformed code or a missing card is left out), oldest first, the content
// 45 high per row plus one, dates only where the entry has a time, rows
// reused at the next showing and the height kept without news.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "shell/L.h"
#include "social/guild/CardLogPopup.h"
#include "social/guild/CardLogSlot.h"
#include "social/guild/GuildData.h"
#include "tests/game/card_ui/CardWidgetTest.h"
#include "title/PrefabLoader.h"

namespace {

std::shared_ptr<Chat> entry(const std::string& name, const std::string& msg, std::int64_t at) {
  auto c = std::make_shared<Chat>();
  c->name = name;
  c->msg = msg;
  c->create_at = at;
  return c;
}

class CardLogPopupTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    PrefabLoader::reset();
    PrefabLoader::init();
    CardLogSlot::registerType();
    CardLogPopup::registerType();
    GuildData::reset();
    L::procData(
        "ID_PAGE_COMMON_MSG_CARD_GET_MSG_DETAIL_MAIN,$0 got $2 from $1\n"
        "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_GACHA,gacha\n");
    auto card = std::make_shared<CardModel>();
    card->id = 1001;
    card->name1 = "Guan Yu";
    CardData::setModel({ card });
  }
  void TearDown() override {
    GuildData::reset();
    PrefabLoader::reset();
    CardWidgetTest::TearDown();
  }
};

TEST_F(CardLogPopupTest, OneRowPerShownEntryOldestFirstAndTheContentSizedToThem) {
  GuildData::setCardGetList({ entry("<color=red>A", "gacha_1001", 0), entry("B", "gacha_x", 5),
                              entry("C", "gacha_1001", 1700000000),
                              entry("D", "gacha_1001", 1700000100) });
  auto* popup = make<CardLogPopup>("card_log");
  popup->object()->setActive(true);
  engine::Object* content = popup->trContent.get();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(popup->listCount, 3) << "the malformed entry is left out";
  EXPECT_FLOAT_EQ(content->height(), 180);
  ASSERT_EQ(content->children().size(), 3u);
  auto* first = content->children().front()->getComponent<CardLogSlot>();
  auto* last = content->children().back()->getComponent<CardLogSlot>();
  ASSERT_TRUE(first && last);
  EXPECT_NE(first->textMsg->text().find("from gacha"), std::string::npos);
  EXPECT_EQ(first->textMsg->text().find("<color=red>"), std::string::npos)
      << "another player's tag is defused";
  EXPECT_EQ(first->textDate->text(), "") << "no time, no date";
  EXPECT_NE(last->textMsg->text().find("D</color>"), std::string::npos) << "the newest last";
  EXPECT_FALSE(last->textDate->text().empty());

  // Shown again: the kept rows are reused; without news the height stays.
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  EXPECT_EQ(content->children().front()->getComponent<CardLogSlot>(), first);
  GuildData::setCardGetList({});
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  EXPECT_TRUE(content->children().empty());
  EXPECT_FLOAT_EQ(content->height(), 180);
}

}  // namespace
