// The guild store as the runner puts the client together (every part
// installed, the shipped scenes, a login) against the sample world: a
// player without a guild lists and searches the guilds, is refused what the
// world forbids, joins or founds one, writes to the timeline and keeps
// polling it and the banquets until a dropped or failed answer ends the
// poll with nothing changed, and opens and joins banquets.

#include <string>
#include <vector>

#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleGuild;
using testkit::StandInFault;

class GuildLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  std::size_t sentTo(const char* action) { return world.server().requestsTo(action).size(); }
  // Sends and waits until the world has the request and the client its answer.
  template <class F>
  void send(const char* action, F request) {
    const std::size_t before = sentTo(action);
    request();
    settle();
    ASSERT_EQ(sentTo(action), before + 1) << action;
  }
  static std::vector<std::string> guildNames() {
    std::vector<std::string> out;
    if (const auto& list = GuildData::getGuildList())
      for (const auto& g : *list) out.push_back(g->name);
    return out;
  }
  static std::string lastLine() {
    const auto& lines = GuildData::getChatList();
    return lines && !lines->empty() ? lines->back()->msg : std::string("<none>");
  }
  static int ownGuild() { return GuildData::player_guild ? GuildData::player_guild->guild_id : -1; }
};

TEST_F(GuildLoopbackTest, APlayerWithoutAGuildSearchesIsRefusedThenJoinsChatsAndPolls) {
  // As the guild page's timeline wants them.
  GuildData::pollsWanted = true;
  EXPECT_EQ(ownGuild(), 0) << "the login carried a membership without a guild";
  EXPECT_FALSE(GuildData::guild);

  send("guild/GuildList", [] { GuildLogic::reqGuildList(1); });
  EXPECT_EQ(guildNames(), (std::vector<std::string> { "Wolves", "Crows", "Herons" }));
  send("guild/GuildList", [] { GuildLogic::reqGuildListSearch(1, "Cro"); });
  EXPECT_EQ(guildNames(), std::vector<std::string> { "Crows" });

  // Refused: a full guild, and a closed one taken at once.
  send("guild/doGuildJoin", [] { GuildLogic::reqGuildJoin(SampleGuild::kFullGuild, [] {}); });
  send("guild/doGuildJoin", [] { GuildLogic::reqGuildJoin(SampleGuild::kRequestGuild, [] {}); });
  EXPECT_EQ(ownGuild(), 0);
  EXPECT_EQ(world.guilds().guildOf(), 0);
  // The closed guild is asked instead; the request reaches the world.
  send("guild/doGuildReqMsg",
       [] { GuildLogic::reqGuildReqMsg(SampleGuild::kRequestGuild, [] {}); });
  EXPECT_EQ(world.guilds().requestsTo(SampleGuild::kRequestGuild),
            std::vector<int> { PlayerData::get()->id });

  int joined = 0;
  send("guild/doGuildJoin",
       [&] { GuildLogic::reqGuildJoin(SampleGuild::kOpenGuild, [&] { ++joined; }); });
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(ownGuild(), SampleGuild::kOpenGuild);
  ASSERT_TRUE(GuildData::guild);
  EXPECT_EQ(GuildData::guild->name, "Wolves");
  EXPECT_EQ(world.guilds().guildOf(), SampleGuild::kOpenGuild);

  send("guild/doGuildMemberList", [] { GuildLogic::reqGuildMemberList(); });
  ASSERT_TRUE(GuildData::getMasterMember());
  EXPECT_EQ(GuildData::getMasterMember()->player_name, "Akira");
  EXPECT_EQ(GuildData::getSubMasterMember()->player_name, "김민지");

  // A line with markup and a placeholder comes back as typed.
  const std::string typed = "<color=#ff0000>x $1;";
  send("guild/doAddChat", [&] { GuildLogic::reqSendMsg(typed); });
  EXPECT_EQ(lastLine(), typed);
  // The poll is armed again: ten seconds, less what the frames waiting for
  // the answer took.
  EXPECT_GT(GuildData::chatTimer.count, 0);
  EXPECT_LE(GuildData::chatTimer.count, 10);
  send("guild/ChatList", [] { GuildLogic::reqSendList(); });
  EXPECT_EQ(lastLine(), typed) << "the next poll keeps it";

  // A dropped and an HTTP-failed poll end it; the timeline stays.
  for (const StandInFault fault : { StandInFault::drop(), StandInFault::httpError(500) }) {
    GuildData::chatTimer.tickOff();
    world.server().injectFault("guild/ChatList", fault);
    GuildLogic::reqSendList();
    settle();
    world.server().clearFaults();
    EXPECT_FALSE(GuildData::chatTimer.is_tick);
    EXPECT_EQ(lastLine(), typed);
  }

  // The banquets: the open one, joined once for silver, then refused.
  send("guild/BanqList", [] { PlayerLogic::reqBanqList(); });
  ASSERT_TRUE(GuildData::getBanqOne());
  const int banqId = GuildData::getBanqOne()->id;
  EXPECT_TRUE(GuildData::banqTimer.is_tick);
  const auto silver = PlayerData::get()->silver;
  send("guild/doJoinBanq", [&] { PlayerLogic::reqJoinBanq(banqId); });
  EXPECT_TRUE(GuildData::getBanq(banqId)->chkIn(PlayerData::get()->id));
  EXPECT_EQ(PlayerData::get()->silver, silver - SampleGuild::joinPrice(1));
  send("guild/doJoinBanq", [&] { PlayerLogic::reqJoinBanq(banqId); });
  EXPECT_EQ(PlayerData::get()->silver, silver - SampleGuild::joinPrice(1)) << "not twice";

  world.server().injectFault("guild/BanqList", StandInFault::httpError(503));
  GuildData::banqTimer.tickOff();
  PlayerLogic::reqBanqList();
  settle();
  world.server().clearFaults();
  EXPECT_FALSE(GuildData::banqTimer.is_tick);
  EXPECT_TRUE(GuildData::getBanq(banqId)) << "the banquets are kept";

  // Opening one, then refused while the cooldown runs.
  int opened = 0;
  send("guild/doOpenBanq", [&] { PlayerLogic::reqBanqOpen(1, [&] { ++opened; }); });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(GuildData::banqDict.size(), 2u);
  EXPECT_GT(GuildData::playerBanqMakeTimer.count, 0);
  send("guild/doOpenBanq", [&] { PlayerLogic::reqBanqOpen(1, [&] { ++opened; }); });
  EXPECT_EQ(opened, 1);
}

TEST_F(GuildLoopbackTest, FoundingAGuildOnceAndTheNewsOfTheWorld) {
  GuildData::pollsWanted = true;
  int made = 0;
  send("guild/doGuildMake",
       [&] { GuildLogic::reqGuildMake(2, 0, "길드 & Co", "intro", [&] { ++made; }); });
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(GuildData::guild);
  EXPECT_EQ(GuildData::guild->name, "길드 & Co");
  EXPECT_EQ(GuildData::player_guild->grade, 3);
  EXPECT_EQ(world.guilds().guildOf(), GuildData::guild->id);
  send("guild/doGuildMake", [&] { GuildLogic::reqGuildMake(1, 0, "Other", "", [&] { ++made; }); });
  EXPECT_EQ(made, 1) << "refused: the player has a guild";
  send("guild/doGuildJoin", [] { GuildLogic::reqGuildJoin(SampleGuild::kOpenGuild, [] {}); });
  EXPECT_EQ(ownGuild(), GuildData::guild->id);

  // No banquets: the map empties and the poll goes on.
  send("guild/BanqList", [] { PlayerLogic::reqBanqList(); });
  EXPECT_TRUE(GuildData::banqDict.empty());
  EXPECT_TRUE(GuildData::banqTimer.is_tick);

  send("guild/ChatList", [] { GuildLogic::reqCardGetList(); });
  ASSERT_TRUE(GuildData::getCardGetList());
  EXPECT_EQ(GuildData::getCardGetList()->size(), 4u) << "a line for each guild's master";
}

}  // namespace
