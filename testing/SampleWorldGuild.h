#pragma once
// The sample world's guilds: three guilds (kOpenGuild joined at once,
// kRequestGuild by an accepted request, kFullGuild at its member cap), each
// with members of every grade, a timeline and, in the open guild, a
// banquet. The player starts without a guild. "guild/GuildList" (by name
// when "search" is sent), "guild/GuildListRec" and "guild/GetGuildOne"
// answer from that state; "guild/doGuildMake" founds one (makePrice()
// silver, a name of 1 to 32 characters no other guild has), "guild/
// doGuildJoin" joins an open guild with room, "guild/doGuildReqMsg" asks a
// closed one; "guild/doGuildMemberList", "guild/ChatList" (the own guild's
// timeline, or -1 for the card-get news) and "guild/doAddChat" (a line of
// at most 200 characters) serve the player's guild; "guild/BanqList",
// "guild/doOpenBanq" (a buff row of the master data, once per cooldown)
// (its row's use_point, in gacha points)
// and "guild/doJoinBanq" (joinPrice() silver, not twice, not when full or
// over) its banquets; "guild/GuildProfile" gives any guild member's
// profile, "guild/GuildReqList" a leader the requests to the own guild
// (oldest first), "guild/doGuildReqOk" takes the applicant in,
// "guild/doGuildReqCancel" and "guild/doGuildReqAllCancel" refuse. The
// roles (1 member, 2 sub-master, 3 master): "guild/doGuildMod" (a leader;
// the kingdom unchanged, a mascot up to the guild's level) saves the
// settings; the master promotes a member ("guild/doPrivUp"), demotes a
// sub-master ("guild/doPrivDown"), hands the mastership over ("guild/
// doAuth", the old master a member from then on) and exiles anyone
// ("guild/doSec", a sub-master only members); "guild/doAuthMaster" makes a
// sub-master master when the master is kTakeoverSeconds away (or missing),
// "guild/doAuthMasterSe" a member when the master and every sub-master
// are; "guild/doExit" leaves (not the master), "guild/doGuildBreak"
// dissolves (the master, alone in the guild); "guild/doGuildGradeChange"
// acknowledges a change of the player's grade (prev_grade from then on the
// grade). Two
// players of the world without a guild, named with markup and a
// placeholder, ask to join every closed guild the player founds.
// What the state forbids is refused (code 3). The login's user data
// carries the player's guild, membership and banquets.
// A founded or joined guild is kept by the world (onChanged, restore).
// The state is guarded; the server's threads and the test's read it.

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleGuild {
public:
  static constexpr int kOpenGuild = 1;
  static constexpr int kRequestGuild = 2;
  static constexpr int kFullGuild = 3;
  // The founding price ("ValueGuildMake") and a banquet's joining price
  // (its buff row's silver).
  static long long makePrice();
  static long long joinPrice(int bufId);
  static constexpr int kBanqCooldown = 3600;
  static constexpr long long kTakeoverSeconds = 1296000;
  static constexpr std::size_t kLongestText = 200;

  struct Member {
    int id { 0 };
    std::string name;
    int grade { 1 };
    int level { 1 };
    long long lastLogin { 0 };
  };
  struct Line {
    int idx { 0 };
    int playerId { 0 };
    std::string name;
    int grade { 1 };
    int type { 1 };
    std::string msg;
    long long at { 0 };
  };
  struct Banquet {
    int id { 0 };
    int playerId { 0 };
    std::string name;
    int grade { 1 };
    int bufId { 1 };
    int maxCount { 10 };
    long long endAt { 0 };
    std::vector<int> joined;
  };
  struct Request {
    int id { 0 };
    int playerId { 0 };
    std::string sender;
    long long at { 0 };
  };
  struct Guild {
    int id { 0 };
    std::string name;
    std::string intro;
    std::string notice;
    int type { 1 };
    int level { 1 };
    int isPublic { 0 };
    int maxMember { 20 };
    // The mascot chosen: a level of the guild rows.
    int mascot { 1 };
    std::vector<Member> members;
    std::vector<Line> lines;
    std::vector<Banquet> banquets;
    std::vector<Request> requests;
  };

  // What the world keeps of the player's guild: its name and numbers ("id",
  // "grade", "prev_grade", "public", "mascot", and "type" for one founded)
  // and its texts ("intro", "notice"). Empty fields: no guild.
  struct Kept {
    std::optional<std::string> name;
    std::map<std::string, int> fields;
    std::map<std::string, std::string> texts;
  };
  // Run after the player's guild or its settings change, outside the
  // guild's lock.
  std::function<void(const Kept&)> onChanged;
  // Puts back a kept guild before the server answers; false (nothing
  // changed) when it does not hold together.
  bool restore(const Kept& kept);

  // Takes a price of a reward-text kind and amount from the world's player:
  // the refusal's text key when it has too little, else null.
  using Pay = std::function<const char*(char kind, long long amount)>;
  void install(StandInServer& server, std::function<std::string()> player, Pay pay,
               std::function<long long()> now);
  std::string patchUserData(std::string xml) const;
  // Spends gacha points for a banquet: the gacha record after, or none.
  std::function<std::optional<std::string>(int points)> spendPoints;

  // The player's guild (0: none) and a copy of a guild's state.
  int guildOf() const;
  Guild guild(int id) const;
  // The applicants' ids, oldest request first.
  std::vector<int> requestsTo(int guildId) const;

private:
  std::string list(const StandInRequest& r);
  std::string one(const StandInRequest& r);
  std::string make(const StandInRequest& r);
  std::string join(const StandInRequest& r);
  std::string ask(const StandInRequest& r);
  std::string members();
  std::string chatList(const StandInRequest& r);
  std::string addChat(const StandInRequest& r);
  std::string banqList(const StandInRequest& r);
  std::string openBanq(const StandInRequest& r);
  std::string joinBanq(const StandInRequest& r);
  std::string profile(const StandInRequest& r);
  std::string requestList(const StandInRequest& r);
  std::string answerRequest(const StandInRequest& r, bool accept);
  std::string refuseAll(const StandInRequest& r);
  std::string modify(const StandInRequest& r);
  // doPrivUp (+1), doPrivDown (-1), doAuth (to master) and doSec (exile).
  std::string privilege(const StandInRequest& r, const char* action);
  std::string takeOver(bool bySubMaster);
  // doExit, or doGuildBreak when `dissolve`.
  std::string leave(bool dissolve);
  std::string gradeSeen();
  // Runs onChanged with the kept state (lock not held).
  void changed();

  // With the lock held.
  Guild* find(int id);
  const Guild* find(int id) const;
  std::string guildXml(const Guild& g) const;
  std::string membershipXml(const Guild* g) const;
  std::string membersXml(const Guild& g) const;
  std::string linesXml(const Guild& g) const;
  std::string banquetXml(int guildId, const Banquet& b) const;
  std::string banquetsXml(const Guild& g) const;
  void addLine(Guild& g, int type, const std::string& msg);
  void addApplicants(Guild& g);
  // The own guild when the player leads it and `guild_id` names it.
  Guild* ledGuild(const StandInRequest& r);
  std::string requestsXml(const Guild& g) const;
  Kept kept() const;
  Member playerMember(int grade) const;

  mutable std::mutex m_mutex;
  std::function<std::string()> m_player;
  Pay m_pay;
  std::function<long long()> m_now;
  std::vector<Guild> m_guilds;
  int m_guild { 0 };
  int m_grade { 0 };
  int m_prevGrade { 0 };
  long long m_openBanquetAt { 0 };
  int m_nextId { 100 };
  int m_nextRequest { 0 };
};

}  // namespace testkit
