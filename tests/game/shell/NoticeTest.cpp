// The notice store, the tip pick and the notice popup with its slots.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/NoticeData.h"
#include "shell/NoticePopup.h"
#include "shell/NoticeSlot.h"
#include "title/TextureLoader.h"

namespace {

using NoticePtr = std::shared_ptr<NoticeModel>;

// Title and detail carry the id, so the text on a slot or in the view tells which notice it came
// from.
NoticePtr notice(int id, int order, std::int64_t writeAt = 0) {
  auto n = std::make_shared<NoticeModel>();
  n->id = id;
  n->order = order;
  n->title = "title" + std::to_string(id);
  n->detail = "detail" + std::to_string(id);
  n->write_at = writeAt;
  return n;
}

std::vector<int> ids(const std::vector<NoticePtr>& list) {
  std::vector<int> out;
  for (const auto& n : list) out.push_back(n->id);
  return out;
}

class NoticeDataTest : public ::testing::Test {
protected:
  void SetUp() override { NoticeData::reset(); }
  void TearDown() override {
    NoticeData::reset();
    // The player and the current random generator are static too. The generator set by the tip
    // test is a local there, so the pointer to it must not stay for a later test to draw from.
    PlayerData::player.reset();
    engine::Random::setCurrent(nullptr);
  }
};

TEST_F(NoticeDataTest, LatestNoticeIsTheFirstOfTheGreatestOrder) {
  struct Case {
    std::vector<NoticePtr> notices;
    int latest;
    std::vector<int> listed;
  };
  // The list is sorted by falling order, with equal orders left in table order: in the first case
  // 2 and 3 both have 7, so it reads 2, 3, 4, 1 and the latest is 2. In the last two cases a
  // negative order takes the starting 0 and is then compared as usual, so -2 beats -5 whichever
  // comes first.
  const std::vector<Case> cases = {
    { { notice(1, 3), notice(2, 7), notice(3, 7), notice(4, 5) }, 2, { 2, 3, 4, 1 } },
    // A running order of 0 reads as "none yet": the next notice takes it.
    { { notice(1, 0), notice(2, -2) }, 2, { 1, 2 } },
    { { notice(1, 0), notice(2, 0), notice(3, -1) }, 3, { 1, 2, 3 } },
    { { notice(1, -5), notice(2, -2) }, 2, { 2, 1 } },
    { { notice(1, -2), notice(2, -5) }, 1, { 1, 2 } },
  };
  for (const Case& c : cases) {
    // The store is not reset between cases: each call replaces the list and works out the latest
    // notice afresh, so the order 7 of the first case does not outlast it.
    NoticeData::initNotice(c.notices);
    ASSERT_TRUE(NoticeData::getLastNotice());
    EXPECT_EQ(NoticeData::getLastNotice()->id, c.latest);
    EXPECT_EQ(ids(NoticeData::getNoticeList()), c.listed);
  }
}

TEST_F(NoticeDataTest, EmptyTableEmptiesTheListButKeepsTheLatestTitle) {
  NoticeData::initNotice(std::vector<NoticePtr> { notice(1, 1), notice(2, 2) });
  // After this, getLastNotice returns a notice that is no longer in the list, so callers cannot
  // expect to find it there.
  NoticeData::initNotice(std::vector<NoticePtr> {});
  EXPECT_TRUE(NoticeData::getNoticeList().empty());
  ASSERT_TRUE(NoticeData::getLastNotice());
  EXPECT_EQ(NoticeData::getLastNotice()->id, 2);
  NoticeData::initNotice(std::nullopt);
  EXPECT_TRUE(NoticeData::noticeDic.empty());
}

TEST_F(NoticeDataTest, TipIsDrawnAmongTheTipsUpToThePlayersLevel) {
  EXPECT_EQ(NoticeData::getTipOne(), nullptr) << "no tip table yet";
  std::vector<std::shared_ptr<TipModel>> tips;
  for (int level : { 1, 5, 10 }) {
    auto t = std::make_shared<TipModel>();
    t->id = level;
    t->level = level;
    tips.push_back(t);
  }
  NoticeData::setTipList(tips);
  PlayerData::player = std::make_shared<Player>();
  // The player's own level is included: tips of level 1 and 5 can be drawn, the one of level 10
  // cannot.
  PlayerData::player->level = 5;
  engine::Random seeded(42);
  engine::Random::setCurrent(&seeded);
  // Ids equal levels here and index the array directly, so 11 entries are needed to reach 10. An
  // even draw between two tips gives about 200 each out of 400; the bound of 150 leaves room for
  // chance, and the fixed seed makes the run repeatable.
  int counts[11] = {};
  for (int i = 0; i < 400; ++i) ++counts[NoticeData::getTipOne()->id];
  EXPECT_EQ(counts[10], 0);
  EXPECT_GT(counts[1], 150);
  EXPECT_GT(counts[5], 150);

  PlayerData::player.reset();
  // If the level 5 tip could still be drawn evenly, twenty draws in a row of tip 1 would happen
  // about once in a million runs.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(NoticeData::getTipOne()->id, 1) << "level 1 without a player";
  NoticeData::setTipList(std::nullopt);
  EXPECT_EQ(NoticeData::getTipOne(), nullptr);
}

// The popup built as a scene would have it, with a slot template in code.
class NoticePopupTest : public ::testing::Test {
protected:
  // The frozen current time in seconds since the epoch. Notices get their age as an offset from
  // it, so the result does not depend on when the test runs.
  static constexpr std::int64_t kNow = 1'700'000'000;

  void SetUp() override {
    engine::Engine::reset();
    engine::UiModule::install();
    // The slot template names its components by type, so the types are registered before slots are
    // made from it.
    NoticeSlot::registerType();
    NoticePopup::registerType();
    NoticeData::reset();
    TextureLoader::reset();
    ClientTime::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Clock::freeze(std::chrono::system_clock::time_point(std::chrono::seconds(kNow)));

    engine::Object* o = engine::Object::create("notice");
    // Activation builds the list, so the popup stays inactive until its references are set here
    // and the test has supplied its notices.
    o->setActive(false);
    popup = o->addComponent<NoticePopup>();
    engine::Object* scroll = engine::Object::create("scroll", o);
    popup->scrollRectPos = scroll->addComponent<engine::ScrollRect>();
    popup->scrollContent = engine::Object::create("Content", scroll);
    // Both members point to one object, so the slots are placed under the same object whose height
    // the popup sets.
    popup->scrollRect = popup->scrollContent;
    popup->objView = engine::Object::create("view", o);
    popup->textTitle =
        engine::Object::create("t", popup->objView.get())->addComponent<engine::Text>();
    popup->textDetail =
        engine::Object::create("d", popup->objView.get())->addComponent<engine::Text>();
    popup->listitem = engine::Template::parse("NoticeSlot", kSlotTemplate);
    ASSERT_TRUE(popup->listitem);
  }
  void TearDown() override {
    engine::Clock::reset();
    NoticeData::reset();
    engine::Engine::reset();
  }

  // Returns the slots in child order, which is the order of the list. There is no check for active
  // objects: slots left over from a longer list are expected to be gone from the children
  // altogether.
  std::vector<NoticeSlot*> shownSlots() const {
    std::vector<NoticeSlot*> out;
    for (engine::Object* child : popup->scrollContent->children())
      if (auto* slot = child->getComponent<NoticeSlot>()) out.push_back(slot);
    return out;
  }
  // Reads only the image object's own flag. A mark therefore still counts as shown while the whole
  // list is hidden behind the detail view, which the test of the new mark relies on. An unbound
  // image counts as not shown.
  static bool shows(const engine::Handle<engine::Image>& image) {
    return image.get() && image->object()->activeSelf();
  }

  static constexpr const char* kSlotTemplate = R"({"root": {"name": "NoticeSlot",
    "components": [{"type": "Button"}, {"type": "NoticeSlot"}],
    "children": [{"name": "textTitle", "components": [{"type": "Text"}]},
                 {"name": "textDate", "components": [{"type": "Text"}]},
                 {"name": "imgNew", "components": [{"type": "Image"}]},
                 {"name": "imgArrowUnread", "components": [{"type": "Image"}]},
                 {"name": "imgArrowRead", "components": [{"type": "Image"}]}]}})";

  NoticePopup* popup { nullptr };
};

TEST_F(NoticePopupTest, ListShowsEveryNoticeNewestFirstAndSizesItsContent) {
  std::vector<NoticePtr> five;
  // Order rises with the id, so the list must run from notice 5 down to notice 1.
  for (int i = 1; i <= 5; ++i) five.push_back(notice(i, i, kNow));
  NoticeData::initNotice(five);
  popup->object()->setActive(true);

  const auto slots = shownSlots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0]->textTitle->text(), "title5");
  EXPECT_EQ(slots[4]->textTitle->text(), "title1");
  EXPECT_EQ(popup->noticeCount, 5);
  EXPECT_FLOAT_EQ(popup->scrollRect->height(), 1040);
  EXPECT_EQ(popup->mode, 1);
  EXPECT_FALSE(popup->objView->activeSelf());
  EXPECT_TRUE(NoticeData::callbackViewNotice);

  // A shorter table later reuses the first slots and leaves the rest out.
  NoticeData::initNotice(std::vector<NoticePtr> { notice(9, 1, kNow) });
  popup->BuildList();
  ASSERT_EQ(shownSlots().size(), 1u);
  EXPECT_EQ(shownSlots()[0]->textTitle->text(), "title9");

  popup->object()->setActive(false);
  EXPECT_FALSE(NoticeData::callbackViewNotice) << "no view to call once closed";
}

TEST_F(NoticePopupTest, NewMarkLastsThreeDaysUntilTheNoticeIsOpened) {
  // The limit is 72 hours, and ages of 71 and 73 hours put one notice on each side of it. The
  // orders 2 and 1 place notice 1 in the first slot.
  NoticeData::initNotice(
      std::vector<NoticePtr> { notice(1, 2, kNow - 71 * 3600), notice(2, 1, kNow - 73 * 3600) });
  popup->object()->setActive(true);
  auto slots = shownSlots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_TRUE(shows(slots[0]->imgNew)) << "71 hours old, never opened";
  EXPECT_FALSE(shows(slots[1]->imgNew)) << "73 hours old";
  EXPECT_TRUE(shows(slots[0]->imgArrowUnread));
  EXPECT_FALSE(shows(slots[0]->imgArrowRead));

  // The click stores 10 under the notice's own key, fills the view with its texts and moves the
  // popup from mode 1 to mode 2, where the view replaces the list.
  slots[0]->object()->getComponent<engine::Button>()->click();
  EXPECT_EQ(engine::KeyValueStore::current().getInt("notice_new_1"), 10);
  EXPECT_EQ(popup->mode, 2);
  EXPECT_TRUE(popup->objView->activeSelf());
  EXPECT_FALSE(popup->scrollRectPos->object()->activeSelf());
  EXPECT_EQ(popup->textTitle->text(), "title1");
  EXPECT_EQ(popup->textDetail->text(), "detail1");
  EXPECT_TRUE(shows(slots[0]->imgNew)) << "the mark stays until the list is built again";

  // A notice past the three days is recorded as opened as well, although it had no mark to lose.
  slots[1]->onClick();
  EXPECT_EQ(engine::KeyValueStore::current().getInt("notice_new_2"), 10);

  // Going back rebuilds the list. Notice 1 is still only 71 hours old, so it is the stored 10 that
  // takes its mark away now.
  popup->onClickViewBack();
  EXPECT_EQ(popup->mode, 1);
  EXPECT_FALSE(popup->objView->activeSelf());
  EXPECT_TRUE(popup->scrollRectPos->object()->activeSelf());
  EXPECT_FALSE(shows(shownSlots()[0]->imgNew));
}

}  // namespace
