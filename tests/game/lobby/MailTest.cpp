// The mail store and the post box actions: list loads and counts, the
// deletes, the single claim on both of its roads with the remembered reward
// text, claim-all, and the parameters each action sends.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Checks the mail store and the actions that change it, using mails decoded from XML just as a
// server answer is. A test loads a list into MailData, starts an action of MailLogic, lets settle
// deliver the prepared answer, and then compares the stored mails, the counts, the popups and the
// sent parameters. Reward mail is type 1 and normal mail type 2; they are stored apart, so the
// same id can stand in both. The counts are separate from the stored mails: a list load sets them
// from that answer alone, while CalMailCount works them out from the store.
std::string mailXml(int id, int type, const std::string& reward = "", int read = 0,
                    std::int64_t deleteAt = 0) {
  return "<mail><id>" + std::to_string(id) + "</id><type>" + std::to_string(type) +
         "</type><title>m" + std::to_string(id) + "</title><reward>" + reward +
         "</reward><read_chk>" + std::to_string(read) + "</read_chk><delete_at>" +
         std::to_string(deleteAt) + "</delete_at></mail>";
}

// A deleteAt of 0 means the mail has no end; other values are compared with the clock frozen at
// kNow. A read of 1 marks a mail that no longer counts as remaining.
std::shared_ptr<Mail> mail(int id, int type, const std::string& reward = "", int read = 0,
                           std::int64_t deleteAt = 0) {
  return playertest::decode<Mail>(answer(mailXml(id, type, reward, read, deleteAt)));
}

class MailTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_POST_NORMAL_EXIST", "Mail" },
                        { "ID_POPUP_MAIL_MSG_NO_GET_MAIL_NOTICE", "Nothing to claim" } };
    // Counts the store's change notices. The handler holds this, so it must not be called once the
    // fixture is gone.
    MailData::onMailUpdater.add([this] { ++notices; });
  }
  int notices { 0 };
};

TEST_F(MailTest, ListLoadsMergeWhileTheCountsDescribeTheAnswer) {
  // The largest 64-bit time has to count as far in the future and must not wrap round into the
  // past.
  constexpr std::int64_t kHostile = std::numeric_limits<std::int64_t>::max();
  MailData::setMailListReward(
      MailData::MailList { mail(1, 1, "s0*1", 0, 0), mail(2, 1, "s0*1", 0, kNow),
                           mail(3, 1, "s0*1", 1, kNow + 1), mail(4, 1, "s0*1", 0, kHostile),
                           mail(5, 1, "s0*1", 0, kNow - 50) },
      false);
  // Under a second left (or gone): neither stored nor counted.
  EXPECT_EQ(MailData::mailRewardDict.keys(), (std::vector<std::int32_t> { 1, 3, 4 }));
  // Mails 1, 3 and 4 are counted. Mail 3 is already read, which leaves 2 remaining.
  EXPECT_EQ(MailData::totalReward, 3);
  EXPECT_EQ(MailData::remainReward, 2);
  EXPECT_EQ(notices, 1);

  // An empty list zeroes the counts and notifies; the stored mail stay.
  MailData::setMailListReward(MailData::MailList {}, false);
  EXPECT_EQ(MailData::totalReward, 0);
  EXPECT_EQ(MailData::remainReward, 0);
  EXPECT_EQ(MailData::mailRewardDict.size(), 3u);
  EXPECT_EQ(notices, 2);
  // An absent list changes nothing.
  MailData::setMailListReward(std::nullopt, false);
  EXPECT_EQ(notices, 2);

  // A repeated id keeps one entry, the later record, in its place.
  auto later = mail(1, 1, "g0*5", 1);
  MailData::setMailListReward(MailData::MailList { later }, false);
  // The comparison is by pointer, so the entry in first place has to be the later record itself
  // and not the old one updated.
  EXPECT_EQ(MailData::getRewardMailList().front(), later);
  // Recounts the reward mails from the store: 1, 3 and 4 are there, but 1 and 3 are read, so the
  // total is 3 and one remains. The load just before had counted its single mail only.
  MailData::CalMailCount(1);
  EXPECT_EQ(MailData::totalReward, 3);
  EXPECT_EQ(MailData::remainReward, 1);
  // 7 is no mail type the store counts, and the totals stay as they were.
  MailData::CalMailCount(7);
  EXPECT_EQ(MailData::totalReward, 3);

  // The player record's unread counts reach the store.
  auto p = player(10);
  p->mail_unread_chk = 1;
  p->mail_unread = 4;
  p->mail_unread_reward = 6;
  // These numbers replace the remaining counts without any list being loaded, so 6 stands although
  // the store holds three reward mails.
  PlayerData::set(p, true);
  EXPECT_EQ(MailData::remainNormal, 4);
  EXPECT_EQ(MailData::remainReward, 6);
}

TEST_F(MailTest, TwoDeletesInFlightEachRemoveTheirOwnMail) {
  MailData::setMailListNormal(MailData::MailList { mail(1, 2), mail(2, 2) }, false);
  MailData::setMailListReward(MailData::MailList { mail(2, 1, "s0*5") }, false);
  // The answer names no mail, so each delete has to remember its own id and kind until it is
  // answered.
  fake->answer("/game/mail/doDelOne", FakeAnswer::ok(answer("")));
  MailLogic::doDelOne(*MailData::mailNormalDict.at(1));
  // Started before the first is answered. If the two shared one remembered mail, the first answer
  // would remove mail 2 and mail 1 would stay.
  MailLogic::doDelOne(*MailData::mailNormalDict.at(2));
  settle();
  EXPECT_TRUE(MailData::mailNormalDict.empty());
  EXPECT_EQ(MailData::mailRewardDict.size(), 1u) << "the reward mail of the same id stays";
  EXPECT_EQ(MailData::totalNormal, 0);
  EXPECT_EQ(MailLogic::deleteReqMail, 0);
  EXPECT_EQ(sent("mail/doDelOne"), (std::vector<std::string> { "mail_id=1", "mail_id=2" }));
}

TEST_F(MailTest, TheClaimedMailsTextIsReadDuringItsGrantsAndEmptyAfterBothRoads) {
  std::vector<std::string> seen;
  // Used as a probe: the hook runs while the grants are handed out, which is the one moment the
  // remembered text can be seen. Both answers carry an equip_list so that it is called on each
  // road.
  RewardHooks::get().takeEquipList = [&](const BeanList&) {
    seen.push_back(MailLogic::getTempMailReward());
    return std::vector<std::shared_ptr<RewardItem>> {};
  };
  int reveals = 0;
  std::shared_ptr<Card> revealed;
  // Keeps the last revealed card and counts the calls, since the second answer holds two cards but
  // only one may be revealed.
  MailData::onSummonCallBack = [&](std::shared_ptr<Card> c) {
    ++reveals;
    revealed = std::move(c);
  };
  MailData::setMailListReward(MailData::MailList { mail(7, 1, "E5*3"), mail(8, 1, "c1001*1") },
                              false);
  // The reward road.
  fake->enqueue("/game/mail/dpGetRewardOne",
                FakeAnswer::ok(answer(mailXml(7, 1, "E5*3", 1) + "<equip_list><equip><id>5</id>"
                                                                 "</equip></equip_list>")));
  // The card road: every card stored, the first revealed, the player's
  // grants stored with them.
  fake->enqueue("/game/mail/dpGetRewardOne",
                FakeAnswer::ok(answer(
                    mailXml(8, 1, "c1001*1", 1) +
                    "<player><level>10</level><silver>4321</silver><reward_grade_up_army>2"
                    "</reward_grade_up_army></player><card_list><card><id>501</id><card_id>1001"
                    "</card_id></card><card><id>502</id><card_id>2001</card_id></card></card_list>"
                    "<equip_list><equip><id>6</id></equip></equip_list>")));
  // Claimed and settled one after the other, so that the queued answers meet their own mails and
  // the text is seen empty between the two claims.
  MailLogic::doGetRewardOne(*MailData::mailRewardDict.at(7));
  settle();
  EXPECT_EQ(MailLogic::getTempMailReward(), "");
  MailLogic::doGetRewardOne(*MailData::mailRewardDict.at(8));
  settle();
  EXPECT_EQ(seen, (std::vector<std::string> { "E5*3", "c1001*1" }));
  EXPECT_EQ(MailLogic::getTempMailReward(), "");
  // Both answers return their mail as read, and that is what removes it from the store.
  EXPECT_TRUE(MailData::mailRewardDict.empty());
  EXPECT_EQ(MailData::totalReward, 0);
  ASSERT_EQ(reveals, 1);
  EXPECT_EQ(revealed->card_id, 1001);
  // The reward_grade_up_army of 2 in the player record becomes the revealed card's duplicate
  // reward: type GradeUpArmyItem, amount 2.
  ASSERT_TRUE(revealed->getDuplicateCardReward());
  EXPECT_EQ(revealed->getDuplicateCardReward()->type,
            std::optional<std::string>("GradeUpArmyItem"));
  EXPECT_EQ(revealed->getDuplicateCardReward()->amount, 2);
  EXPECT_TRUE(CardData::dict.contains(1001));
  EXPECT_TRUE(CardData::dict.contains(2001));
  EXPECT_EQ(PlayerData::get()->silver, 4321);
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> {})) << "the card road shows only the reveal";
}

TEST_F(MailTest, AClaimWithoutTheMailStillGrantsAndDeletesNothing) {
  MailData::setMailListReward(MailData::MailList { mail(9, 1, "s0*100") }, false);
  // The answer grants silver but holds no mail record, so the claim has nothing to take out of the
  // store.
  fake->answer("/game/mail/dpGetRewardOne",
               FakeAnswer::ok(answer("<player><level>10</level><silver>900</silver></player>")));
  MailLogic::doGetRewardOne(*MailData::mailRewardDict.at(9));
  settle();
  EXPECT_EQ(MailData::mailRewardDict.size(), 1u);
  EXPECT_EQ(PlayerData::get()->silver, 900);

  // A server error changes nothing.
  fake->answer(
      "/game/mail/dpGetRewardOne",
      FakeAnswer::ok(answer("<message type=\"3\">ID_COMMON_CONST_MSG_REQUEST_ERROR</message>" +
                            mailXml(9, 1, "s0*100", 1))));
  // This answer does hold mail 9 as read, yet its error message comes first and the mail stays.
  MailLogic::doGetRewardOne(*MailData::mailRewardDict.at(9));
  settle();
  EXPECT_EQ(MailData::mailRewardDict.size(), 1u);
  EXPECT_EQ(overlay, 0);
}

TEST_F(MailTest, ClaimAllThatGrantsNothingShowsTheNoMailBox) {
  MailData::setMailListReward(MailData::MailList { mail(1, 1, "s0*1"), mail(2, 1, "s0*1") }, false);
  // An ok answer without a mail list means that nothing was claimed, which opens the notice and
  // leaves both mails stored.
  fake->answer("/game/mail/doRewardAll", FakeAnswer::ok(answer("")));
  MailLogic::doGetRewardAll();
  settle();
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> { "Base 'Mail' 'Nothing to claim'" }));
  EXPECT_EQ(MailData::mailRewardDict.size(), 2u);

  fake->answer("/game/mail/doRewardAll",
               FakeAnswer::ok(answer("<mail_list>" + mailXml(1, 1, "s0*1", 1) + "</mail_list>")));
  MailLogic::doGetRewardAll();
  settle();
  // Only the mails listed in the answer leave the store, so mail 2 stays and the total drops from
  // 2 to 1.
  EXPECT_EQ(MailData::mailRewardDict.keys(), (std::vector<std::int32_t> { 2 }));
  EXPECT_EQ(MailData::totalReward, 1);
}

TEST_F(MailTest, EveryActionSendsItsParametersEscaped) {
  fake->answerPrefix("/game/mail/", FakeAnswer::ok(answer("")));
  // Copied by value, because the shared pointer that mail returns is gone at the end of this line.
  const Mail normal = *mail(12, 2);
  struct Case {
    std::function<void()> send;
    std::string action, params;
  };
  // A space leaves as + and an & as %26, while the commas and stars of a selectedList go out as
  // they are.
  const Case cases[] = {
    { [] { MailLogic::reqMailListNormal(); }, "mail/MailList", "type=2" },
    { [] { MailLogic::reqMailListReward(); }, "mail/MailList", "type=1" },
    { [&] { MailLogic::doReadOne(normal); }, "mail/doRead", "mail_id=12" },
    { [] { MailLogic::doGetRewardOneLevelupPiece(22, 3); }, "mail/dpGetRewardOne",
      "mail_id=22&select=3" },
    { [] { MailLogic::doGetRewardOneCardChoiceTicket(23, "s0*1000,g0*20"); },
      "mail/dpGetRewardOne", "mail_id=23&selectedList=s0*1000,g0*20" },
    { [] { MailLogic::doWriteMail("Kim", "hi there", "a&b", nullptr); }, "mail/doSendMail",
      "receiver=Kim&title=hi+there&msg=a%26b" },
  };
  for (const Case& c : cases) {
    c.send();
    settle();
    // Stops here when nothing was sent, since back on an empty vector is undefined.
    ASSERT_FALSE(sent(c.action).empty()) << c.action;
    // Two cases each share mail/MailList and mail/dpGetRewardOne, so only the latest request
    // belongs to the current case.
    EXPECT_EQ(sent(c.action).back(), c.params);
  }
  EXPECT_EQ(overlay, 0);
}

}  // namespace
