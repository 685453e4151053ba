/*
 * Plays a SampleWorld through the game's own requests and checks that roles, payments and run
 * progress decide what is answered. Each test starts a world, sends actions through answerOf,
 * judges them with refused, and compares the answer text with the state that guilds() and tower()
 * report. The order of requests matters, since each step relies on the grade, membership or floor
 * the earlier ones left. One test ends its world and starts another beside the same data folder to
 * see what was kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "tests/testing/SampleWorldFolderTest.h"

using testkit::SampleGuild;
using testkit::SampleTower;
using testkit::SampleWorld;
namespace xml = testkit::xml;

namespace {

class SampleWorldRolesTest : public SampleWorldFolderTest {
protected:
  SampleWorldRolesTest() : SampleWorldFolderTest("sample-world-roles") {}

  // Cuts the player element out of the answer first, then silver within it. std::stoll throws if
  // no number comes back, so a missing tag fails the test instead of counting as zero.
  long long silver(SampleWorld& world) {
    return std::stoll(xml::tagValue(
        xml::tagValue(answerOf(world, "player/PlayerInfo?seq=1&"), "player"), "silver"));
  }
  // Clears floors from the next one up to `last` (each start and its won end).
  void climb(SampleWorld& world, int last) {
    // The start is read from the run, so a climb resumes wherever the run stands: with cur_seq 2
    // and last 3 only floor 3 is played, and with last 2 nothing is.
    for (int floor = world.tower().state().cur_seq + 1; floor <= last; ++floor) {
      const std::string f = std::to_string(floor);
      // A failed ASSERT returns from climb alone; the calling test goes on, and its later checks
      // may then fail too.
      ASSERT_FALSE(refused(answerOf(world, "tower/doTowerStart?seq=2&tower_seq=" + f))) << f;
      ASSERT_FALSE(refused(answerOf(
          world, "tower/doTowerEnd?seq=3&tower_seq=" + f + "&result=1&money=80&last_key=t-" + f)))
          << f;
    }
  }
};

// What each grade may do in a guild: a member of the world's open guild
// may only leave; the founder edits, promotes, demotes, exiles and at last
// dissolves the guild it is alone in.
TEST_F(SampleWorldRolesTest, EachGradeDoesWhatItsRoleAllowsAndNothingElse) {
  SampleWorld world;
  world.payPlayer(10000, 0);
  ASSERT_TRUE(world.start());
  ASSERT_FALSE(refused(answerOf(world, "guild/doGuildJoin?seq=2&guild_id=1")));
  // All of these are sent while the player is a plain member of guild 1, so they must come before
  // the exit below.
  for (const char* forbidden :
       { "guild/doGuildMod?seq=3&type=1&public=1&notice=n&intro=i&img_idx=1",
         "guild/doPrivUp?seq=3&tid=203", "guild/doSec?seq=3&tid=203", "guild/doGuildBreak?seq=3&",
         "guild/doAuthMasterSe?seq=3&", "guild/doAuthMaster?seq=3&" })
    EXPECT_TRUE(refused(answerOf(world, forbidden))) << forbidden;
  const std::string left = answerOf(world, "guild/doExit?seq=4&");
  EXPECT_NE(left.find("<guild_id>0</guild_id>"), std::string::npos) << left;
  EXPECT_EQ(world.guilds().guildOf(), 0);
  EXPECT_EQ(world.guilds().guild(1).members.size(), 3u);

  ASSERT_FALSE(
      refused(answerOf(world, "guild/doGuildMake?seq=5&type=2&public=1&name=Mine&intro=")));
  // The id is read back from the world, because the later requests and the check after the break
  // need it.
  const int mine = world.guilds().guildOf();
  const std::string id = std::to_string(mine);
  EXPECT_TRUE(refused(answerOf(world, "guild/doExit?seq=6&"))) << "the master does not leave";
  // The guild was founded with type=2. The image stays at 1, which the accepted request below also
  // sends, so the type is what gets this one refused.
  EXPECT_TRUE(
      refused(answerOf(world, "guild/doGuildMod?seq=6&type=1&public=1&notice=n&intro=i&img_idx=1")))
      << "the kingdom is not changed";
  EXPECT_TRUE(
      refused(answerOf(world, "guild/doGuildMod?seq=6&type=2&public=1&notice=n&intro=i&img_idx=2")))
      << "a mascot above the guild's level";
  ASSERT_FALSE(refused(
      answerOf(world, "guild/doGuildMod?seq=6&type=2&public=0&notice=Hi&intro=Yo&img_idx=1")));
  EXPECT_EQ(world.guilds().guild(mine).notice, "Hi");
  EXPECT_EQ(world.guilds().guild(mine).isPublic, 0);
  const std::string requests = answerOf(world, "guild/GuildReqList?seq=7&guild_id=" + id);
  // The applicant's ids come from the listed request. Without one there is nobody to promote or
  // exile, hence the assertion.
  const std::string request = xml::tagValue(requests, "guild_req");
  ASSERT_FALSE(request.empty()) << requests;
  ASSERT_FALSE(refused(answerOf(world, "guild/doGuildReqOk?seq=8&guild_id=" + id +
                                           "&tid=" + xml::tagValue(request, "player_id") +
                                           "&msg_id=" + xml::tagValue(request, "id"))));
  const std::string tid = xml::tagValue(request, "player_id");
  // Looks the member up afresh on each call, so it shows the grade after the latest request. Ids
  // are compared as text because tid was cut from an answer.
  const auto gradeOf = [&] {
    for (const auto& m : world.guilds().guild(mine).members)
      if (std::to_string(m.id) == tid) return m.grade;
    // Zero means the member is no longer in the guild, which is how the exile below is checked.
    return 0;
  };
  // This refused request and the accepted one after it both send seq=9, so a repeated number must
  // not be a reason for refusal by itself.
  EXPECT_TRUE(refused(answerOf(world, "guild/doPrivDown?seq=9&tid=" + tid))) << "not a sub-master";
  ASSERT_FALSE(refused(answerOf(world, "guild/doPrivUp?seq=9&tid=" + tid)));
  EXPECT_EQ(gradeOf(), 2);
  EXPECT_TRUE(refused(answerOf(world, "guild/doPrivUp?seq=10&tid=" + tid))) << "already up";
  ASSERT_FALSE(refused(answerOf(world, "guild/doPrivDown?seq=10&tid=" + tid)));
  EXPECT_EQ(gradeOf(), 1);
  // The accepted member still belongs to the guild here; the exile that follows is what lets the
  // later break succeed.
  EXPECT_TRUE(refused(answerOf(world, "guild/doGuildBreak?seq=11&"))) << "not alone";
  ASSERT_FALSE(refused(answerOf(world, "guild/doSec?seq=11&tid=" + tid)));
  EXPECT_EQ(gradeOf(), 0);
  const std::string seen = answerOf(world, "guild/doGuildGradeChange?seq=12&");
  EXPECT_NE(seen.find("<grade>3</grade><prev_grade>3</prev_grade>"), std::string::npos) << seen;
  ASSERT_FALSE(refused(answerOf(world, "guild/doGuildBreak?seq=13&")));
  EXPECT_EQ(world.guilds().guildOf(), 0);
  // The id of a dissolved guild can still be asked for and gives a guild with an empty name.
  EXPECT_TRUE(world.guilds().guild(mine).name.empty());
}

// The founder's guild and its settings, the tower run, the costumes bought
// and a hand-over of the mastership are what the next run finds.
TEST_F(SampleWorldRolesTest, GuildSettingsTowerAndCostumesOutliveTheWorld) {
  const auto data = root / "client-data";
  {
    // The inner scope ends this world before the next one starts, so the checks below see only
    // what was kept.
    SampleWorld world;
    world.payPlayer(10000, 0);
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    ASSERT_FALSE(
        refused(answerOf(world, "guild/doGuildMake?seq=2&type=3&public=0&name=Kept&intro=")));
    // Founded with public=0 and changed to 1 here, so reading 1 in the next world proves that the
    // change was kept, not just the founding. The notice is sent escaped and read back with a
    // plain space.
    ASSERT_FALSE(refused(answerOf(
        world,
        "guild/doGuildMod?seq=3&type=3&public=1&notice=Kept%20notice&intro=Ours&img_idx=1")));
    ASSERT_FALSE(refused(answerOf(world, "player/doCostumeBuy?seq=4&idx=1")));
    ASSERT_FALSE(
        refused(answerOf(world, "tower/doTowerJoinNew?seq=5&lastEnhance=2&initSeq=False")));
    climb(world, 2);
  }
  SampleWorld world;
  world.rememberPlayerBeside(data);
  ASSERT_TRUE(world.start());
  const std::string user = answerOf(world, "auth/UserData?seq=1&");
  const SampleGuild::Guild kept = world.guilds().guild(world.guilds().guildOf());
  EXPECT_EQ(kept.name, "Kept");
  EXPECT_EQ(kept.notice, "Kept notice");
  EXPECT_EQ(kept.intro, "Ours");
  EXPECT_EQ(kept.isPublic, 1);
  EXPECT_NE(user.find("<cos_id>1</cos_id>"), std::string::npos) << user;
  EXPECT_TRUE(refused(answerOf(world, "player/doCostumeBuy?seq=2&idx=1"))) << "bought before";
  const SampleTower::State tower = world.tower().state();
  // Status 2 is a run still under way; the next test meets 3 after a loss and 4 once the last
  // floor is won.
  EXPECT_EQ(tower.status, 2);
  EXPECT_EQ(tower.cur_seq, 2);
  EXPECT_EQ(tower.last_enhance, 2);
  // One join and two won floors cost a single key together; a key for each floor would leave
  // fewer.
  EXPECT_EQ(tower.key_point, SampleTower::kKeys - 1);
  // Playing floor 3 shows that the restored run can be continued, not merely read.
  climb(world, 3);
}

// A run's floors: a lost floor leaves the run defeated on it (fought again
// from there), an NPC offer every few floors is taken once, the cleared
// tower's reward is paid once, and the boss's card waits for all its pieces.
TEST_F(SampleWorldRolesTest, TheTowerAnswersLossesOffersRewardsAndTheBoss) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  ASSERT_FALSE(refused(answerOf(world, "tower/doTowerJoinNew?seq=2&lastEnhance=1&initSeq=False")));
  climb(world, SampleTower::kNpcEvery);
  EXPECT_FALSE(world.tower().state().select_npc.empty());
  // A wrong choice must not use up the offer, as the next request still takes sid=2.
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerNpc?seq=3&sid=5"))) << "not offered";
  const std::string taken = answerOf(world, "tower/doTowerNpc?seq=3&sid=2");
  EXPECT_NE(taken.find("<result_type>2</result_type><result_value>0.1</result_value>"),
            std::string::npos)
      << taken;
  // The bonus appears twice in the answer: as the result of the choice and in the run's first buff
  // slot.
  EXPECT_NE(taken.find("<buf1_type>2</buf1_type><buf1_value>0.1</buf1_value>"), std::string::npos);
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerNpc?seq=4&sid=2"))) << "taken";
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerBossReward?seq=4&bossId=1")))
      << "pieces are missing";

  const std::string next = std::to_string(SampleTower::kNpcEvery + 1);
  ASSERT_FALSE(refused(answerOf(world, "tower/doTowerStart?seq=5&tower_seq=" + next)));
  // Sent with a floor started but not ended, this counts as its loss. cur_seq stays at the last
  // floor won, so the climb below begins with the lost floor again.
  const std::string lost = answerOf(world, "tower/doTowerInit?seq=6&quest=do_tower*1");
  EXPECT_NE(lost.find("<status>3</status>"), std::string::npos) << lost;
  EXPECT_EQ(world.tower().state().cur_seq, SampleTower::kNpcEvery);
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerReward?seq=7&"))) << "nothing cleared";

  climb(world, SampleTower::kFloors);
  EXPECT_EQ(world.tower().state().status, 4);
  // Read after the climb, so that anything the floors paid is left out of the difference and only
  // the tower's reward is measured.
  const long long before = silver(world);
  ASSERT_FALSE(refused(answerOf(world, "tower/doTowerReward?seq=8&")));
  EXPECT_EQ(silver(world) - before, SampleTower::runReward(1).first);
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerReward?seq=9&"))) << "paid once";
  // Taking the reward ended the run, so there is none left for this request to act on.
  EXPECT_TRUE(refused(answerOf(world, "tower/doTowerSetLadder?seq=9&"))) << "left already";
}

}  // namespace
