// The post box popup and its rows: order, skipping of expired mail, the
// empty-box notice, the countdown's text, the claim button's roads and the
// card reveal (army cards by grade; a skill card, or a grade without a
// frame, as an item).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/MailData.h"
#include "lobby/PostListItem.h"
#include "lobby/PostPopup.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Runs the post popup against the static mail store. A case opens the popup, which asks for the
// mail list, then puts mails into MailData and reads back the rows, the popups opened and the
// requests sent. Setting the reward list or calling mailUpdate redraws the open popup; a case that
// writes or empties the store itself calls Build instead. Cards reach the reveal through
// MailData::onSummonCallBack, which hiding the popup empties, so open() has to come first. Times
// are offsets from kNow, and a delete_at of 0 means no deadline.
std::shared_ptr<Mail> mail(int id, std::int64_t mailAt, const std::string& reward = "s0*10",
                           std::int64_t deleteAt = 0, int read = 0) {
  auto m = std::make_shared<Mail>();
  m->id = id;
  m->type = Mail::kReward;
  m->title = "mail " + std::to_string(id);
  m->reward = reward;
  m->mail_at = mailAt;
  m->delete_at = deleteAt;
  m->read_chk = read;
  return m;
}

class PostPopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    // The day text brings its own leading space: "1" and " days" join to "1 days" before "left"
    // follows.
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_DAY_NAME", " days" },
                        { "ID_POPUP_MAIL_MSG_DELETE_DEADLINE", "left" } };
    for (const char* key : { "pieceselect", "card_choice_ticket", "package_item" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
  }

  // The popup with its expected children and `grades` reveal frames, shown.
  PostPopup* open(int grades = 0) {
    engine::Object* o = engine::Object::create("post", canvas);
    // Kept inactive while children are added, so that showing it at the end finds the whole tree
    // in place.
    o->setActive(false);
    auto* popup = o->addComponent<PostPopup>();
    engine::SceneLoader::createExpected(*o);
    for (int g = 1; g <= grades; ++g) {
      // Frames are made in grade order, so the frame for grade g ends up at index g - 1 of
      // arr_eff_getHero, which the popup fills itself.
      engine::Object* frame = engine::Object::create("grade" + std::to_string(g),
                                                     popup->obj_eff_getHero.get());
      engine::Object::create("sg", frame)->addComponent<engine::SkeletonGraphic>();
      engine::Object::create("textName", frame)->addComponent<engine::Text>();
      engine::Object::create("imgType", frame)->addComponent<engine::RawImage>();
    }
    popup->awake();
    o->setActive(true);
    return popup;
  }

  // Rows are counted from 1, and postCount is the bound because curPostListItem also keeps spare
  // rows that are not on show.
  static std::vector<int> rowIds(PostPopup& popup) {
    std::vector<int> out;
    for (int i = 1; i <= popup.postCount; ++i) out.push_back(popup.curPostListItem[i]->curMail->id);
    return out;
  }
};

TEST_F(PostPopupTest, ShowingLoadsTheRewardListAndTheAnswerDrawsNewestFirst) {
  PostPopup* popup = open();
  EXPECT_EQ(sent("mail/MailList"), (std::vector<std::string> { "type=1" }));
  EXPECT_EQ(popup->postCount, 0) << "nothing drawn before the answer";
  // An unanswered load is not an empty box, so the notice stays off.
  EXPECT_FALSE(popup->objBlank->activeSelf());

  // Given out of order on purpose: 3 was sent last, 5 and 7 tie at kNow - 50, and 9 is the oldest.
  // The call alone redraws the popup, without a Build.
  MailData::setMailListReward(
      MailData::MailList { mail(7, kNow - 50), mail(3, kNow - 10), mail(5, kNow - 50),
                           mail(9, kNow - 99, "s0*1", kNow + 3661) },
      false);
  // Equal send times: the smaller id first.
  EXPECT_EQ(rowIds(*popup), (std::vector<int> { 3, 5, 7, 9 }));
  EXPECT_EQ(popup->scrollContent->childCount(), 4u);
  PostListItem& last = *popup->curPostListItem[4];
  EXPECT_TRUE(last.textDeadline->object()->activeSelf());
  // 3661 s is 1 hour, 1 minute and 1 second.
  EXPECT_EQ(last.textDeadline->text(), "01:01:01");
  // Mail 3 has delete_at 0, so its row hides the countdown.
  EXPECT_FALSE(popup->curPostListItem[1]->textDeadline->object()->activeSelf());

  // A mail claimed away: its row goes, the rows made are reused.
  MailData::deleteOneMail(Mail::kReward, 5);
  MailData::mailUpdate();
  EXPECT_EQ(rowIds(*popup), (std::vector<int> { 3, 7, 9 }));
  EXPECT_EQ(popup->scrollContent->childCount(), 3u);
  // The fourth row has left the scroll content but stays in the map for a later, longer list.
  EXPECT_EQ(popup->curPostListItem.size(), 4u);

  // Empty store: only the notice.
  MailData::reset();
  popup->Build();
  EXPECT_TRUE(popup->objBlank->activeSelf());
  EXPECT_EQ(popup->scrollContent->childCount(), 0u);

  // Once hidden, the popup must not be reachable by a card that arrives late.
  popup->object()->setActive(false);
  EXPECT_FALSE(MailData::onSummonCallBack) << "hidden, the reveal slot is emptied";
}

TEST_F(PostPopupTest, AllExpiredShowsNoRowsAndNoNotice) {
  PostPopup* popup = open();
  // Stored directly: the list load itself drops these.
  MailData::mailRewardDict.set(1, mail(1, kNow, "s0*1", kNow));
  MailData::mailRewardDict.set(2, mail(2, kNow, "s0*1", kNow - 5));
  popup->Build();
  // A deadline equal to now counts as past: mail 1 ends at kNow exactly and is skipped just like
  // mail 2, which ended 5 s ago.
  EXPECT_EQ(popup->postCount, 0);
  // The notice depends on the store being empty, not on how many rows were drawn; here two mails
  // are still stored.
  EXPECT_FALSE(popup->objBlank->activeSelf());
}

TEST_F(PostPopupTest, CountdownTextFromADayOnAndBelow) {
  // The form changes at 86400 s. From there on only whole days show, so 90000 s drops its spare
  // 3600 s and reads 1 day; one second less than a day is still a clock.
  const std::pair<int, const char*> cases[] = {
    { 90000, "1 days left" }, { 86400, "1 days left" }, { 86399, "23:59:59" },
    { 3661, "01:01:01" },     { 0, "00:00:00" },
  };
  for (const auto& [seconds, shown] : cases)
    EXPECT_EQ(PostListItem::remainText(seconds), shown) << seconds;
}

TEST_F(PostPopupTest, ClaimButtonOpensThePickPopupsOrClaimsAtOnce) {
  fake->answerPrefix("/game/mail/", FakeAnswer::ok(answer("")));
  PostPopup* popup = open();
  // The reward's first letter picks the road: L, M and V each open a popup, s claims at once, and
  // the empty reward of mail 5 does neither.
  MailData::setMailListReward(
      MailData::MailList { mail(1, kNow - 1, "L0*3"), mail(2, kNow - 2, "M7*2"),
                           mail(3, kNow - 3, "V4*1"), mail(4, kNow - 4, "s0*10", 0, 1),
                           mail(5, kNow - 5, "") },
      false);
  ASSERT_EQ(popup->postCount, 5);
  for (int i = 1; i <= 5; ++i) popup->curPostListItem[i]->onClickReward();
  settle();
  // The arguments carry the mail id and the amount, and for M and V also the number after the
  // letter: "M7*2" on mail 2 gives 2 7 2.
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> { "pieceselect 'mail' 1 3",
                                                        "card_choice_ticket 2 7 2",
                                                        "package_item 3 4 1" }));
  // A claimed mail (read_chk 1) shows an empty slot, yet its claim still goes.
  EXPECT_EQ(sent("mail/dpGetRewardOne"), (std::vector<std::string> { "mail_id=4" }));
  EXPECT_FALSE(popup->curPostListItem[4]->itemSlot->ownItem.has_value());
  EXPECT_TRUE(popup->curPostListItem[1]->itemSlot->ownItem.has_value());
}

TEST_F(PostPopupTest, RevealByGradeAndSkillCardsOrUnframedGradesAsAnItem) {
  CardData::setModel({ [] {
                         auto m = std::make_shared<CardModel>();
                         m->id = 1001, m->type = "army", m->grade = 2, m->image = "knight";
                         return m;
                       }(),
                       [] {
                         auto m = std::make_shared<CardModel>();
                         m->id = 1002, m->type = "skill", m->grade = 1;
                         return m;
                       }(),
                       [] {
                         auto m = std::make_shared<CardModel>();
                         m->id = 1003, m->type = "army", m->grade = 4;
                         return m;
                       }() });
  // Frames exist for grades 1 to 3 only, which leaves card 1003 of grade 4 without one.
  PostPopup* popup = open(3);
  ASSERT_EQ(popup->arr_eff_getHero.size(), 3u);
  auto card = [](int id) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    return c;
  };

  auto army = card(1001);
  RewardItem extra("Item", 5, 3);
  // The duplicate reward has to be on the card before the reveal, as gradeUpArmyItem is checked
  // right after it.
  army->setDuplicateCardReward(extra);
  MailData::onSummonCallBack(army);
  EXPECT_TRUE(popup->obj_eff_getHero->activeSelf());
  // Grade 2 lights index 1.
  EXPECT_TRUE(popup->arr_eff_getHero[1]->activeSelf());
  EXPECT_FALSE(popup->arr_eff_getHero[0]->activeSelf());
  EXPECT_EQ(popup->cardEffect, army);
  EXPECT_TRUE(popup->gradeUpArmyItem->activeSelf());
  popup->onCloseSummonEffect();
  EXPECT_FALSE(popup->obj_eff_getHero->activeSelf());
  // Closing turns off the frame as well as its parent, so the next reveal does not show two
  // frames.
  EXPECT_FALSE(popup->arr_eff_getHero[1]->activeSelf());

  // Card 1002 has grade 1, for which a frame exists; its skill type alone sends it down the item
  // road.
  MailData::onSummonCallBack(card(1002));
  MailData::onSummonCallBack(card(1003));
  EXPECT_FALSE(popup->obj_eff_getHero->activeSelf());
  const auto opened = popupsOpened();
  ASSERT_EQ(opened.size(), 2u);
  // rfind with position 0 matches only at the start, so the arguments after the key do not matter.
  EXPECT_EQ(opened[0].rfind("rewardget", 0), 0u);
  EXPECT_EQ(opened[1].rfind("rewardget", 0), 0u);
  EXPECT_TRUE(logged("no reveal frame for grade 4"));
}

}  // namespace
