/*
 * Answers a game client's guild requests from guilds held in memory. install() seeds the guilds
 * and ties each action to a method that finds a guild, checks the request, changes the state and
 * returns an XML body; an empty body becomes a refusal. The player's place is held twice, as
 * m_guild and m_grade and as a member entry in the guild, and the two must change together.
 * m_mutex guards all of this, while m_pay, spendPoints and onChanged are called with it released.
 * install() must run first, since the other methods use its callbacks; restore() then puts a kept
 * state on top of the seeded guilds.
 */
#include "testing/SampleWorldGuild.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

// In seconds, like the times m_now() gives, so a last login two days back is t - 2 * kDay.
constexpr long long kDay = 24 * 60 * 60;

// Players of the world without a guild, who ask to join a closed one.
struct Applicant {
  int id;
  const char* name;
};
// The names hold angle brackets, a dollar sign and letters outside ASCII, so they must pass
// through the string tag(), which escapes them, before they enter an answer.
constexpr Applicant kApplicants[] = { { 301, "<color=#ff0000>Kai</color>" }, { 302, "민준 $1;" } };

// Takes plain text, since the value is escaped: a ready element passed here would come out as
// text. Nested elements are therefore joined with + around the calls.
std::string tag(const char* name, const std::string& value) {
  return std::string("<") + name + ">" + escapedXml(value) + "</" + name + ">";
}

// Calls with an int land here too, even with a literal 0: its conversion to long long is a
// standard one and wins over building a string.
std::string tag(const char* name, long long value) {
  return tagXml(name, value);
}

// UTF-8 code points.
std::size_t characters(const std::string& text) {
  // Counts the bytes that do not continue a character, those not of the form 10xxxxxx. A letter
  // stored as C3 A9 counts once: C3 & C0 is C0, while A9 & C0 is 80 and is skipped.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The mascot rows' images by level (the guild table's rows).
std::string mascotImage(int level) {
  // Read once, at the first call; a change to the table while the program runs is not seen.
  static const std::string table =
      xml::readFile(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server" / "game" /
                    "model" / "Detail" / "guild.xml");
  for (const std::string& row : xml::blocks(table, "guildModel"))
    if (xml::number(xml::tagValue(row, "level")) == level) return xml::tagValue(row, "image");
  // Empty stands for a level the table has no row for; restore() relies on this to turn down an
  // unknown mascot.
  return {};
}

// The members must not be empty, and the master must come first: the greeting at the end is
// written in the name of the front member with grade 3.
SampleGuild::Guild newGuild(int id, const char* name, int isPublic, int maxMember,
                            std::vector<SampleGuild::Member> members, long long now) {
  SampleGuild::Guild g;
  g.id = id;
  g.name = name;
  g.intro = std::string("We are ") + name;
  g.notice = "Banquet at nine";
  // The type follows from the id, so kept() can leave it out for the seeded guilds.
  g.type = id;
  g.level = 1;
  g.isPublic = isPublic;
  g.maxMember = maxMember;
  g.members = std::move(members);
  int idx = 0;
  for (const auto& m : g.members)
    g.lines.push_back({ ++idx, m.id, m.name, m.grade, 3, "", now - 3600 + idx });
  g.lines.push_back(
      { ++idx, g.members.front().id, g.members.front().name, 3, 1, "Welcome!", now - 60 });
  return g;
}

}  // namespace

// The rules set here hold this object's address, so it must outlive their use by the server. The
// callbacks are stored before the guilds are built because the seeding already reads m_now.
void SampleGuild::install(StandInServer& server, std::function<std::string()> player, Pay pay,
                          std::function<long long()> now) {
  m_player = std::move(player);
  m_pay = std::move(pay);
  m_now = std::move(now);
  {
    std::lock_guard lock(m_mutex);
    // One reading of the clock serves all the seeded times, so the ages of the logins and lines
    // fit each other exactly.
    const long long t = m_now();
    // One guild for each way of joining: isPublic 0 lets a player in at once, 1 takes requests,
    // and the last has 3 members of at most 3, so join() refuses it. The last logins decide what
    // takeOver() allows: in the second guild the leaders have been away for 16 and 15 days.
    m_guilds = {
      newGuild(kOpenGuild, "Wolves", 0, 20,
               { { 201, "Akira", 3, 30, t - 60 },
                 { 202, "김민지", 2, 25, t - 2 * kDay },
                 { 203, "<color=#ff0000>Red", 1, 12, t - 3 * kDay } },
               t),
      newGuild(kRequestGuild, "Crows", 1, 20,
               { { 211, "Haru", 3, 28, t - 16 * kDay },
                 { 212, "Sena", 2, 20, t - 15 * kDay },
                 { 213, "Tomo", 1, 10, t - kDay } },
               t),
      newGuild(kFullGuild, "Herons", 0, 3,
               { { 221, "Ryo", 3, 40, t }, { 222, "Mio", 2, 33, t }, { 223, "Ken", 1, 21, t } }, t),
    };
    Guild& open = m_guilds.front();
    // Banquets and guilds draw their ids from the same counter. This one ends in 1 hour, 2 minutes
    // and 5 seconds and has one of its 10 places taken.
    open.banquets.push_back({ ++m_nextId, 201, "Akira", 3, 1, 10, t + 3725, { 202 } });
    // A line of type 10 carries the id of its banquet as its message. m_nextId still holds that
    // id, since nothing has drawn from the counter in between.
    open.lines.push_back({ static_cast<int>(open.lines.size()) + 1, 201, "Akira", 3, 10,
                           std::to_string(m_nextId), t - 30 });
  }
  // Wraps a method that returns a body. An empty body means a refusal without a reason, so the
  // methods can simply return {}; a refusal with a reason is returned as a body of its own.
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("guild/GuildList", [this](const StandInRequest& r) { return list(r); });
  rule("guild/GuildListRec", [this](const StandInRequest& r) { return list(r); });
  rule("guild/GetGuildOne", [this](const StandInRequest& r) { return one(r); });
  rule("guild/doGuildMake", [this](const StandInRequest& r) { return make(r); });
  rule("guild/doGuildJoin", [this](const StandInRequest& r) { return join(r); });
  rule("guild/doGuildReqMsg", [this](const StandInRequest& r) { return ask(r); });
  rule("guild/doGuildMemberList", [this](const StandInRequest&) { return members(); });
  rule("guild/ChatList", [this](const StandInRequest& r) { return chatList(r); });
  rule("guild/doAddChat", [this](const StandInRequest& r) { return addChat(r); });
  rule("guild/BanqList", [this](const StandInRequest& r) { return banqList(r); });
  rule("guild/doOpenBanq", [this](const StandInRequest& r) { return openBanq(r); });
  rule("guild/doJoinBanq", [this](const StandInRequest& r) { return joinBanq(r); });
  rule("guild/GuildProfile", [this](const StandInRequest& r) { return profile(r); });
  rule("guild/GuildReqList", [this](const StandInRequest& r) { return requestList(r); });
  rule("guild/doGuildReqOk", [this](const StandInRequest& r) { return answerRequest(r, true); });
  rule("guild/doGuildReqCancel",
       [this](const StandInRequest& r) { return answerRequest(r, false); });
  rule("guild/doGuildReqAllCancel", [this](const StandInRequest& r) { return refuseAll(r); });
  rule("guild/doGuildMod", [this](const StandInRequest& r) { return modify(r); });
  // The captured pointer stays good after the loop because it points to a string literal.
  // privilege() compares the name with the first three and treats anything else as a removal, so
  // an action added here needs its own branch there.
  for (const char* action : { "guild/doPrivUp", "guild/doPrivDown", "guild/doAuth", "guild/doSec" })
    rule(action, [this, action](const StandInRequest& r) { return privilege(r, action); });
  rule("guild/doAuthMaster", [this](const StandInRequest&) { return takeOver(true); });
  rule("guild/doAuthMasterSe", [this](const StandInRequest&) { return takeOver(false); });
  rule("guild/doExit", [this](const StandInRequest&) { return leave(false); });
  rule("guild/doGuildBreak", [this](const StandInRequest&) { return leave(true); });
  rule("guild/doGuildGradeChange", [this](const StandInRequest&) { return gradeSeen(); });
}

// A missing server constant makes founding a guild cost nothing.
long long SampleGuild::makePrice() {
  return xml::serverValue("ValueGuildMake").value_or(0);
}

long long SampleGuild::joinPrice(int bufId) {
  return xml::number(xml::tagValue(xml::masterRow("buf", "bufModel", "id", bufId), "silver"));
}

// To be called under the lock. The pointer leads into m_guilds and is good only until a guild is
// added or removed, so it must not be carried past the lock.
SampleGuild::Guild* SampleGuild::find(int id) {
  for (auto& g : m_guilds)
    if (g.id == id) return &g;
  return nullptr;
}

const SampleGuild::Guild* SampleGuild::find(int id) const {
  for (const auto& g : m_guilds)
    if (g.id == id) return &g;
  return nullptr;
}

int SampleGuild::guildOf() const {
  std::lock_guard lock(m_mutex);
  return m_guild;
}

// Returns a copy, which the caller can read without the lock; an unknown id gives a default guild.
SampleGuild::Guild SampleGuild::guild(int id) const {
  std::lock_guard lock(m_mutex);
  const Guild* g = find(id);
  return g ? *g : Guild {};
}

// In the order the requests came in. An unknown guild and one without requests both give an empty
// list.
std::vector<int> SampleGuild::requestsTo(int guildId) const {
  std::lock_guard lock(m_mutex);
  std::vector<int> out;
  if (const Guild* g = find(guildId))
    for (const auto& q : g->requests) out.push_back(q.playerId);
  return out;
}

std::string SampleGuild::guildXml(const Guild& g) const {
  // The master is looked up by grade at each call, so a change of roles shows here without further
  // work. With no member of grade 3 the name is left empty.
  const auto master = std::find_if(g.members.begin(), g.members.end(),
                                   [](const Member& m) { return m.grade == 3; });
  return "<guild>" + tag("id", g.id) + tag("name", g.name) + tag("image", mascotImage(g.mascot)) +
         tag("type", g.type) + tag("level", g.level) + tag("rank", g.id) +
         tag("cur_member", static_cast<long long>(g.members.size())) +
         tag("max_member", g.maxMember) + tag("contribution", 0) +
         tag("master_name", master == g.members.end() ? std::string() : master->name) +
         tag("intro", g.intro) + tag("notice", g.notice) + tag("is_public", g.isPublic) +
         tag("next_exp", -1) + tag("prev_exp", 0) + tag("guild_master_locale", "Korean") +
         "</guild>";
}

// A null guild gives the record of a player without one: guild id and grades are 0. The banquet
// time is the player's own and is written either way.
std::string SampleGuild::membershipXml(const Guild* g) const {
  const std::string player = m_player();
  return "<player_guild>" + tag("player_id", xml::tagValue(player, "id")) +
         tag("guild_id", g ? g->id : 0) + tag("player_name", xml::tagText(player, "name")) +
         tag("grade", g ? m_grade : 0) + tag("prev_grade", g ? m_prevGrade : 0) +
         tag("open_banquet_at", m_openBanquetAt) + "</player_guild>";
}

std::string SampleGuild::membersXml(const Guild& g) const {
  std::string out = "<player_guild_list>";
  for (const auto& m : g.members)
    out += "<player_guild>" + tag("player_id", m.id) + tag("guild_id", g.id) +
           tag("player_level", m.level) + tag("player_name", m.name) + tag("grade", m.grade) +
           tag("last_login_at", m.lastLogin) + "</player_guild>";
  return out + "</player_guild_list>";
}

std::string SampleGuild::linesXml(const Guild& g) const {
  std::string out = "<chat_list>";
  for (const auto& l : g.lines)
    out += "<chat>" + tag("idx", l.idx) + tag("player_id", l.playerId) + tag("name", l.name) +
           tag("grade", l.grade) + tag("type", l.type) + tag("msg", l.msg) +
           tag("create_at", l.at) + "</chat>";
  return out + "</chat_list>";
}

std::string SampleGuild::banquetXml(int guildId, const Banquet& b) const {
  std::string joined;
  // Each id is followed by a comma, the last one too: the seeded banquet gives "202,".
  for (int id : b.joined) joined += std::to_string(id) + ",";
  return "<banq>" + tag("id", b.id) + tag("guild_id", guildId) + tag("player_id", b.playerId) +
         tag("buf_id", b.bufId) + tag("count", static_cast<long long>(b.joined.size())) +
         tag("max_count", b.maxCount) + tag("end_at", b.endAt) + tag("name", b.name) +
         tag("grade", b.grade) + tag("member", joined) + "</banq>";
}

std::string SampleGuild::banquetsXml(const Guild& g) const {
  std::string out = "<banq_list>";
  for (const auto& b : g.banquets) out += banquetXml(g.id, b);
  return out + "</banq_list>";
}

void SampleGuild::addLine(Guild& g, int type, const std::string& msg) {
  const std::string player = m_player();
  const int idx = g.lines.empty() ? 1 : g.lines.back().idx + 1;
  g.lines.push_back({ idx, xml::number(xml::tagValue(player, "id")), xml::tagText(player, "name"),
                      m_grade, type, msg, m_now() });
}

// To be called under the lock and after isPublic is set, since a guild that lets players in at
// once gets no applicants. The first request is 120 seconds old and the second 60, so the oldest
// comes first.
void SampleGuild::addApplicants(Guild& g) {
  if (g.isPublic == 0) return;
  long long ago = 120;
  for (const Applicant& a : kApplicants) {
    g.requests.push_back({ ++m_nextRequest, a.id, a.name, m_now() - ago });
    ago -= 60;
  }
}

// The last login is now, so the player counts as present. The caller must set m_grade to the same
// grade.
SampleGuild::Member SampleGuild::playerMember(int grade) const {
  const std::string player = m_player();
  return { xml::number(xml::tagValue(player, "id")), xml::tagText(player, "name"), grade,
           xml::number(xml::tagValue(player, "level")), m_now() };
}

// To be called under the lock. It holds the player's place and the guild's settings; members,
// chat, banquets and requests are left out. Without a guild it is empty, which restore() accepts
// as a valid state.
SampleGuild::Kept SampleGuild::kept() const {
  const Guild* g = find(m_guild);
  if (!g) return {};
  Kept k { g->name,
           { { "id", g->id },
             { "grade", m_grade },
             { "prev_grade", m_prevGrade },
             { "public", g->isPublic },
             { "mascot", g->mascot } },
           { { "intro", g->intro }, { "notice", g->notice } } };
  // Ids above kFullGuild belong to guilds the player founded, whose type cannot be told from the
  // id; restore() demands it for them.
  if (g->id > kFullGuild) k.fields["type"] = g->type;
  return k;
}

// Each check that can fail comes before the first change, so false leaves the guilds and the
// player's place as they were. It must run after install(), as a joined guild is looked up among
// the seeded ones.
bool SampleGuild::restore(const Kept& k) {
  const auto field = [&k](const char* name) -> std::optional<int> {
    const auto it = k.fields.find(name);
    return it == k.fields.end() ? std::nullopt : std::optional<int>(it->second);
  };
  // A text that is too long is treated as missing: the guild keeps the one it has, and the rest is
  // still restored.
  const auto text = [&k](const char* name) -> std::optional<std::string> {
    const auto it = k.texts.find(name);
    if (it == k.texts.end()) return std::nullopt;
    if (characters(it->second) > kLongestText) return std::nullopt;
    return it->second;
  };
  const std::optional<int> id = field("id");
  // Without an id the state is good only if it holds no other field and no name, which is the case
  // of a player without a guild.
  if (!id) return k.fields.empty() && !k.name;
  const bool joined = *id <= kFullGuild;
  // A state without a grade gets the one a player starts with: 1 after joining, 3 after founding.
  const int grade = field("grade").value_or(joined ? 1 : 3);
  const int prevGrade = field("prev_grade").value_or(grade);
  const int mascot = field("mascot").value_or(1);
  const std::optional<int> isPublic = field("public");
  if (grade < 1 || grade > 3 || prevGrade < 0 || prevGrade > 3 ||
      (isPublic && *isPublic != 0 && *isPublic != 1) || mascot < 1 || mascotImage(mascot).empty())
    return false;
  const Member me = playerMember(grade);
  std::lock_guard lock(m_mutex);
  Guild* g = nullptr;
  if (joined) {
    g = find(*id);
    // Checks the guild's seeded setting, not the kept one, which is applied further down. A guild
    // that let the player in and was later set to take requests is thus still restored.
    if (!g || g->isPublic != 0 || static_cast<int>(g->members.size()) >= g->maxMember) return false;
    // The player who took the mastership over left the old master a member.
    if (grade == 3)
      for (auto& m : g->members)
        if (m.grade == 3) m.grade = 1;
    // Added after the loop above, which would otherwise turn a returning master into a plain
    // member as well.
    g->members.push_back(me);
  } else {
    const std::optional<int> type = field("type");
    // The limits are those of make(): a name of 1 to 32 characters and a type from 1 to 3. An id
    // already in use is refused, since find() would give the guild that comes first.
    if (!k.name || find(*id) || k.name->empty() || characters(*k.name) > 32 || !type || *type < 1 ||
        *type > 3 || !isPublic)
      return false;
    Guild made;
    made.id = *id;
    made.name = *k.name;
    made.intro = "We are " + *k.name;
    made.notice = "";
    made.type = *type;
    made.members.push_back(me);
    made.lines.push_back({ 1, me.id, me.name, me.grade, 3, "", m_now() - kDay });
    m_guilds.push_back(std::move(made));
    // Taken after the push, which may move the whole vector.
    g = &m_guilds.back();
    // Keeps later ids clear of the restored one: with the counter at 10 and a kept id of 14, the
    // next id drawn is 15.
    m_nextId = std::max(m_nextId, *id);
  }
  if (isPublic) g->isPublic = *isPublic;
  g->mascot = mascot;
  if (const auto intro = text("intro")) g->intro = *intro;
  if (const auto notice = text("notice")) g->notice = *notice;
  // Requests are not kept, so a founded guild gets its applicants afresh; this reads the isPublic
  // set just above.
  if (!joined) addApplicants(*g);
  m_guild = *id;
  m_grade = grade;
  m_prevGrade = prevGrade;
  return true;
}

std::string SampleGuild::patchUserData(std::string xml) const {
  std::lock_guard lock(m_mutex);
  const Guild* g = find(m_guild);
  std::string parts = membershipXml(g);
  if (g) parts += guildXml(*g) + banquetsXml(*g);
  // The parts go in before the last closing tag, inside the result. Text without that tag is
  // returned unchanged.
  if (const auto end = xml.rfind("</result>"); end != std::string::npos) xml.insert(end, parts);
  return xml;
}

std::string SampleGuild::list(const StandInRequest& r) {
  const std::string search = r.param("search").value_or("");
  std::lock_guard lock(m_mutex);
  std::string out = "<guild_list>";
  for (const auto& g : m_guilds)
    if (search.empty() || g.name.find(search) != std::string::npos) out += guildXml(g);
  return answerXml(m_player() + out + "</guild_list>");
}

// An unknown id is answered with an empty body passed to answerXml, not with the {} that stands
// for a refusal.
std::string SampleGuild::one(const StandInRequest& r) {
  const auto id = numberParam(r, "guildId");
  std::lock_guard lock(m_mutex);
  const Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
  return answerXml(g ? guildXml(*g) : std::string());
}

// Works in three steps: check under the lock, pay without it, then found the guild under the lock
// again. The checks come first so that a refused request costs nothing.
std::string SampleGuild::make(const StandInRequest& r) {
  const std::string name = r.param("name").value_or("");
  const auto type = numberParam(r, "type");
  const auto isPublic = numberParam(r, "public");
  if (name.empty() || characters(name) > 32 || !type || *type < 1 || *type > 3 || !isPublic)
    return {};
  {
    std::lock_guard lock(m_mutex);
    if (m_guild != 0) return refusalXml("ID_COMMON_CONST_MSG_GUILD_HAVE_GUILD");
    for (const auto& g : m_guilds)
      if (g.name == name) return {};
  }
  // A null answer from m_pay lets the request go on; otherwise it names the reason, which goes
  // into the refusal.
  if (const char* lack = m_pay('s', makePrice())) return refusalXml(lack);
  std::string answer;
  Kept now;
  {
    std::lock_guard lock(m_mutex);
    Guild g;
    g.id = ++m_nextId;
    g.name = name;
    g.intro = r.param("intro").value_or("");
    g.type = static_cast<int>(*type);
    // Any positive number becomes 1 and the rest 0, the two values the other methods compare with.
    g.isPublic = *isPublic > 0 ? 1 : 0;
    g.members.push_back(playerMember(3));
    m_guilds.push_back(std::move(g));
    m_guild = m_guilds.back().id;
    m_grade = 3;
    m_prevGrade = 3;
    // Comes after m_grade is set, so the founder's join line carries grade 3.
    addLine(m_guilds.back(), 3, "");
    addApplicants(m_guilds.back());
    answer = guildXml(m_guilds.back()) + membershipXml(&m_guilds.back());
    now = kept();
  }
  // The world's player names the guild from here on, this answer's too.
  if (onChanged) onChanged(now);
  return answerXml(m_player() + answer);
}

std::string SampleGuild::join(const StandInRequest& r) {
  const auto id = numberParam(r, "guild_id");
  std::string answer;
  Kept now;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
    // A guild that takes requests and one that is full are refused without a reason, and this
    // comes before the check for a guild the player already has.
    if (!g || g->isPublic != 0 || static_cast<int>(g->members.size()) >= g->maxMember) return {};
    if (m_guild != 0) return refusalXml("ID_COMMON_CONST_MSG_GUILD_ALREADY_JOIN");
    g->members.push_back(playerMember(1));
    m_guild = g->id;
    m_grade = 1;
    m_prevGrade = 1;
    addLine(*g, 3, "");
    answer = guildXml(*g) + membershipXml(g);
    now = kept();
  }
  if (onChanged) onChanged(now);
  return answerXml(m_player() + answer);
}

std::string SampleGuild::ask(const StandInRequest& r) {
  const auto id = numberParam(r, "guild_id");
  std::lock_guard lock(m_mutex);
  Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
  if (!g || g->isPublic == 0) return {};
  if (m_guild != 0) return refusalXml("ID_COMMON_CONST_MSG_GUILD_ALREADY_JOIN");
  const std::string player = m_player();
  const int playerId = xml::number(xml::tagValue(player, "id"));
  // A player can have one open request in a guild; a second is refused and leaves the first in
  // place.
  if (std::any_of(g->requests.begin(), g->requests.end(),
                  [playerId](const Request& q) { return q.playerId == playerId; }))
    return {};
  g->requests.push_back({ ++m_nextRequest, playerId, xml::tagText(player, "name"), m_now() });
  return answerXml(player);
}

std::string SampleGuild::members() {
  std::lock_guard lock(m_mutex);
  const Guild* g = find(m_guild);
  if (!g) return {};
  return answerXml(m_player() + membersXml(*g));
}

std::string SampleGuild::chatList(const StandInRequest& r) {
  const auto id = numberParam(r, "id");
  std::lock_guard lock(m_mutex);
  if (id && *id == -1) {
    // The news: each guild's master got the first card.
    std::string out = "<chat_list>";
    int idx = 0;
    for (const auto& g : m_guilds) {
      ++idx;
      // front() needs a member in each guild. leave() keeps to that: a master cannot walk out, and
      // dissolving removes the guild along with its last member.
      out += "<chat>" + tag("idx", idx) + tag("name", g.members.front().name) +
             tag("msg", "gacha_1001") + tag("create_at", m_now() - 600 + idx) + "</chat>";
    }
    return answerXml(out + "</chat_list>");
  }
  const Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
  // The chat can be read only in the player's own guild, even though the request names one.
  if (!g || g->id != m_guild) return {};
  return answerXml(linesXml(*g));
}

std::string SampleGuild::addChat(const StandInRequest& r) {
  const auto msg = r.param("msg");
  std::lock_guard lock(m_mutex);
  Guild* g = find(m_guild);
  // The limit is 200 characters, not bytes, so a message of 200 three-byte letters passes with 600
  // bytes.
  if (!g || !msg || characters(*msg) > 200) return {};
  addLine(*g, 1, *msg);
  return answerXml(m_player() + linesXml(*g));
}

std::string SampleGuild::banqList(const StandInRequest& r) {
  const auto id = numberParam(r, "id");
  std::lock_guard lock(m_mutex);
  const Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
  if (!g || g->id != m_guild) return {};
  // An answer without banquets carries no list.
  return answerXml(g->banquets.empty() ? std::string() : banquetsXml(*g));
}

std::string SampleGuild::openBanq(const StandInRequest& r) {
  const auto bufId = numberParam(r, "id");
  const std::string row =
      bufId ? xml::masterRow("buf", "bufModel", "id", static_cast<int>(*bufId)) : std::string();
  if (row.empty()) return {};
  const std::string player = m_player();
  if (xml::number(xml::tagValue(player, "level")) < xml::number(xml::tagValue(row, "req_level")))
    return {};
  {
    std::lock_guard lock(m_mutex);
    // The wait is over in the very second m_openBanquetAt names, since only a later time refuses.
    // This is checked before the points are spent.
    if (!find(m_guild) || m_openBanquetAt > m_now()) return {};
  }
  // An answer without a value means the points were not spent, as does a callback that was not
  // set; both end in the refusal below. Otherwise the returned text becomes part of the answer.
  const std::optional<std::string> gacha =
      spendPoints ? spendPoints(xml::number(xml::tagValue(row, "use_point"))) : std::nullopt;
  if (!gacha) return refusalXml(refused::kCash);
  std::lock_guard lock(m_mutex);
  // Looked up again, because the lock was released while the points were spent and an earlier
  // pointer might no longer hold.
  Guild* g = find(m_guild);
  if (!g) return {};
  const int playerId = xml::number(xml::tagValue(player, "id"));
  // Lasts an hour with 10 places. The opener takes the first, so the answer shows a count of 1 and
  // joinBanq() will refuse the same player.
  Banquet b { ++m_nextId,
              playerId,
              xml::tagText(player, "name"),
              m_grade,
              static_cast<int>(*bufId),
              10,
              m_now() + 3600,
              { playerId } };
  g->banquets.push_back(b);
  addLine(*g, 10, std::to_string(b.id));
  // Set before the answer is built, so that the membership record in it already shows the new
  // wait.
  m_openBanquetAt = m_now() + kBanqCooldown;
  return answerXml(player + banquetXml(g->id, b) + "<buf>" + tag("player_id", playerId) +
                   tag("buf_id", b.bufId) + tag("banq_id", b.id) + tag("end_at", b.endAt) +
                   "</buf>" + *gacha + membershipXml(g));
}

std::string SampleGuild::joinBanq(const StandInRequest& r) {
  const auto bid = numberParam(r, "bid");
  int bufId = 0;
  long long endAt = 0;
  int playerId = 0;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = find(m_guild);
    if (!g || !bid) return {};
    playerId = xml::number(xml::tagValue(m_player(), "id"));
    const auto b = std::find_if(g->banquets.begin(), g->banquets.end(),
                                [&](const Banquet& x) { return x.id == *bid; });
    // A banquet is over in the second it ends. A full one and one the player has already joined
    // are refused here too, before any silver is taken.
    if (b == g->banquets.end() || b->endAt <= m_now() ||
        static_cast<int>(b->joined.size()) >= b->maxCount ||
        std::find(b->joined.begin(), b->joined.end(), playerId) != b->joined.end())
      return {};
    // Copied out because the iterator must not be used once the lock is released for the payment.
    bufId = b->bufId;
    endAt = b->endAt;
  }
  if (const char* lack = m_pay('s', joinPrice(bufId))) return refusalXml(lack);
  std::lock_guard lock(m_mutex);
  Guild* g = find(m_guild);
  if (!g) return {};
  for (auto& b : g->banquets)
    if (b.id == *bid) b.joined.push_back(playerId);
  return answerXml(m_player() + "<buf>" + tag("player_id", playerId) + tag("buf_id", bufId) +
                   tag("banq_id", *bid) + tag("end_at", endAt) + "</buf>" + banquetsXml(*g) +
                   membershipXml(g));
}

// The gate for handling requests: the named guild must be the player's own and the grade at least
// 2. Null covers all other cases. To be called under the lock, which must last as long as the
// pointer is used.
SampleGuild::Guild* SampleGuild::ledGuild(const StandInRequest& r) {
  const auto id = numberParam(r, "guild_id");
  Guild* g = id ? find(static_cast<int>(*id)) : nullptr;
  return g && g->id == m_guild && m_grade >= 2 ? g : nullptr;
}

std::string SampleGuild::requestsXml(const Guild& g) const {
  std::string out = "<guild_req_list>";
  for (const auto& q : g.requests)
    out += "<guild_req>" + tag("id", q.id) + tag("guild_id", g.id) + tag("player_id", q.playerId) +
           tag("sender", q.sender) + tag("send_at", q.at) + "</guild_req>";
  return out + "</guild_req_list>";
}

std::string SampleGuild::requestList(const StandInRequest& r) {
  std::lock_guard lock(m_mutex);
  const Guild* g = ledGuild(r);
  return g ? answerXml(m_player() + requestsXml(*g)) : std::string();
}

std::string SampleGuild::answerRequest(const StandInRequest& r, bool accept) {
  const auto tid = numberParam(r, "tid");
  const auto msgId = numberParam(r, "msg_id");
  std::lock_guard lock(m_mutex);
  Guild* g = ledGuild(r);
  if (!g || !tid || !msgId) return {};
  // Both the request's id and its sender must match, so an id paired with another player finds
  // nothing.
  const auto q = std::find_if(g->requests.begin(), g->requests.end(), [&](const Request& x) {
    return x.id == *msgId && x.playerId == *tid;
  });
  if (q == g->requests.end()) return {};
  if (accept) {
    // A full guild leaves the request open, so it can be accepted once a place is free.
    if (static_cast<int>(g->members.size()) >= g->maxMember) return {};
    // The request does not carry the sender's level, so the new member starts with level 1.
    g->members.push_back({ q->playerId, q->sender, 1, 1, m_now() });
    // Written by hand because addLine() would put the line in the player's name instead of the new
    // member's.
    const int idx = g->lines.empty() ? 1 : g->lines.back().idx + 1;
    g->lines.push_back({ idx, q->playerId, q->sender, 1, 3, "", m_now() });
  }
  // Comes last, as q is read for the member and the line above.
  g->requests.erase(q);
  return answerXml(m_player() + requestsXml(*g));
}

std::string SampleGuild::refuseAll(const StandInRequest& r) {
  std::lock_guard lock(m_mutex);
  Guild* g = ledGuild(r);
  if (!g) return {};
  g->requests.clear();
  return answerXml(m_player() + requestsXml(*g));
}

// Searches the members of all guilds, not just the player's. The rank and points are worked out
// from the member: guild id times 10 plus grade, and level times 100, so level 30 gives 3000.
std::string SampleGuild::profile(const StandInRequest& r) {
  const auto tid = numberParam(r, "tid");
  if (!tid) return {};
  std::lock_guard lock(m_mutex);
  for (const auto& g : m_guilds)
    for (const auto& m : g.members)
      if (m.id == *tid)
        // A deck of the world's first cards, one entry malformed and one
        // beyond the twelve a profile shows.
        return answerXml("<player>" + tag("id", m.id) + tag("name", m.name) +
                         tag("level", m.level) + tag("guild_id", g.id) + tag("guild_name", g.name) +
                         tag("param_grade", m.grade) + tag("param_rank", g.id * 10 + m.grade) +
                         tag("param_point", m.level * 100) +
                         tag("param_deploy", "1001|1,1002|1,x|2,,1003") +
                         tag("param_costume", "1001|2,bad") + tag("main", 1001) + "</player>");
  return {};
}

// --- The roles and the settings ---

void SampleGuild::changed() {
  // The state is copied under the lock and handed on after it is released. Callers leave their own
  // locked block before calling this.
  Kept now;
  {
    std::lock_guard lock(m_mutex);
    now = kept();
  }
  if (onChanged) onChanged(now);
}

std::string SampleGuild::modify(const StandInRequest& r) {
  const auto type = numberParam(r, "type");
  const auto isPublic = numberParam(r, "public");
  const auto mascot = numberParam(r, "img_idx");
  const auto notice = r.param("notice");
  const auto intro = r.param("intro");
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = find(m_guild);
    if (!g || m_grade < 2) return refusalXml("ID_COMMON_CONST_MSG_GUILD_NO_PRIV_DESC");
    // The type must be sent but cannot be changed. The mascot is limited by the guild's level, so
    // at level 1 only mascot 1 passes. One bad value refuses the whole request before anything is
    // written.
    if (!type || *type != g->type || !isPublic || (*isPublic != 0 && *isPublic != 1) || !mascot ||
        *mascot < 1 || *mascot > g->level || !notice || !intro ||
        characters(*notice) > kLongestText || characters(*intro) > kLongestText)
      return {};
    g->isPublic = static_cast<int>(*isPublic);
    g->mascot = static_cast<int>(*mascot);
    g->notice = *notice;
    g->intro = *intro;
    answer = guildXml(*g);
  }
  changed();
  return answerXml(m_player() + answer);
}

std::string SampleGuild::privilege(const StandInRequest& r, const char* action) {
  const std::string what = action;
  const auto tid = numberParam(r, "tid");
  const int me = xml::number(xml::tagValue(m_player(), "id"));
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = find(m_guild);
    // Nobody can act on themselves. Without this, a master naming themselves as successor would be
    // set to 3 and then to 1, leaving the guild without a master.
    if (!g || !tid || *tid == me) return {};
    const auto target = std::find_if(g->members.begin(), g->members.end(),
                                     [&](const Member& m) { return m.id == *tid; });
    if (target == g->members.end()) return {};
    const bool master = m_grade == 3;
    bool allowed = false;
    if (what == "guild/doPrivUp") {
      allowed = master && target->grade == 1;
      if (allowed) target->grade = 2;
    } else if (what == "guild/doPrivDown") {
      allowed = master && target->grade == 2;
      if (allowed) target->grade = 1;
    } else if (what == "guild/doAuth") {
      allowed = master;
      if (allowed) {
        // The target may have grade 1 or 2. The old master drops to 1 both in the member list and
        // in m_grade, which must stay equal.
        target->grade = 3;
        for (auto& m : g->members)
          if (m.id == me) m.grade = 1;
        m_grade = 1;
        m_prevGrade = 1;
      }
    } else {
      // A master can remove any other member; a player of grade 2 can remove those of grade 1, but
      // not another of grade 2.
      allowed = master || (m_grade == 2 && target->grade == 1);
      if (allowed) {
        // The line needs the target's name, so it is written before the erase makes the iterator
        // invalid.
        addLine(*g, 4, target->name);
        g->members.erase(target);
      }
    }
    if (!allowed) return refusalXml("ID_COMMON_CONST_MSG_GUILD_NO_PRIV_DESC");
    // The answer carries what changed: the member list for a new grade, the player's own record as
    // well when the mastership passes on, and the guild with its member count after a removal.
    answer = what == "guild/doPrivUp" || what == "guild/doPrivDown" ? membersXml(*g)
             : what == "guild/doAuth" ? guildXml(*g) + membershipXml(g) + membersXml(*g)
                                      : guildXml(*g) + membersXml(*g);
  }
  changed();
  return answerXml(m_player() + answer);
}

std::string SampleGuild::takeOver(bool bySubMaster) {
  const int me = xml::number(xml::tagValue(m_player(), "id"));
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = find(m_guild);
    if (!g) return {};
    const long long now = m_now();
    // A leader missing from the guild counts as away.
    const auto away = [&](int grade) {
      // True when nobody holds the grade, so a missing leader does not block the takeover. One
      // leader seen within kTakeoverSeconds is enough to make it false.
      return std::all_of(g->members.begin(), g->members.end(), [&](const Member& m) {
        return m.grade != grade || m.id == me || now - m.lastLogin >= kTakeoverSeconds;
      });
    };
    // A player of grade 2 needs only the master to be away; one of grade 1 needs those of grade 2
    // to be away as well.
    const bool allowed = bySubMaster ? m_grade == 2 && away(3) : m_grade == 1 && away(3) && away(2);
    if (!allowed) return refusalXml("ID_COMMON_CONST_MSG_GUILD_NO_PRIV_DESC");
    for (auto& m : g->members) {
      // The old master becomes a plain member, while others of grade 2 keep their grade.
      if (m.grade == 3) m.grade = 1;
      if (m.id == me) m.grade = 3;
    }
    m_grade = 3;
    m_prevGrade = 3;
    answer = guildXml(*g) + membershipXml(g) + membersXml(*g);
  }
  changed();
  return answerXml(m_player() + answer);
}

std::string SampleGuild::leave(bool dissolve) {
  const int me = xml::number(xml::tagValue(m_player(), "id"));
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    Guild* g = find(m_guild);
    if (!g) return {};
    // Dissolving is for the master alone, and leaving is for everyone else, so a master must first
    // hand the guild over or dissolve it.
    if (dissolve ? m_grade != 3 : m_grade == 3)
      return refusalXml("ID_COMMON_CONST_MSG_GUILD_NO_PRIV_DESC");
    // A guild is dissolved once its master is the only member left.
    if (dissolve && g->members.size() > 1) return {};
    std::erase_if(g->members, [me](const Member& m) { return m.id == me; });
    // Comes before the grade is cleared, so the line shows the grade the player left with.
    if (!dissolve) addLine(*g, 5, xml::tagValue(m_player(), "name"));
    // Copied because g points into m_guilds, whose elements move during the erase; g must not be
    // used after it.
    const int left = g->id;
    if (dissolve) std::erase_if(m_guilds, [left](const Guild& x) { return x.id == left; });
    m_guild = 0;
    m_grade = 0;
    m_prevGrade = 0;
    // The wait for the next banquet ends with the membership, so it does not follow the player
    // into another guild.
    m_openBanquetAt = 0;
    // A player without a guild: the record of none.
    answer = (dissolve ? std::string() : std::string("<guild>") + tag("id", 0) + "</guild>") +
             membershipXml(nullptr);
  }
  // With m_guild at 0 the state handed on is the empty one, which restore() reads as no guild.
  changed();
  return answerXml(m_player() + answer);
}

std::string SampleGuild::gradeSeen() {
  {
    std::lock_guard lock(m_mutex);
    if (!find(m_guild)) return {};
    // A restored state can hold two different grades, such as 1 before and 2 now; this makes both
    // 2, so the change no longer shows.
    m_prevGrade = m_grade;
  }
  changed();
  // Locked anew, since changed() takes the lock itself and the first block had to end before it.
  std::lock_guard lock(m_mutex);
  return answerXml(membershipXml(find(m_guild)));
}

}  // namespace testkit
