/*
 * Keeps the guild state in static members that answer handlers write and screens read. Members and
 * banquets live in maps keyed by id, which a list call either refills or adds to, depending on
 * isFirst; the other lists are replaced whole. Countdowns get their completion actions and counts
 * here, and reset returns all of this to its starting state.
 */
#include "social/guild/GuildData.h"

#include "protocol/PlayerLogic.h"
#include "shell/ClientTime.h"
#include "social/guild/GuildLogic.h"

engine::OrderedMap<std::int32_t, GuildData::Ptr<GuildModel>> GuildData::guildDict;
std::int32_t GuildData::maxGuildLevel = 0;
GuildData::Ptr<Guild> GuildData::guild;
GuildData::Ptr<PlayerGuild> GuildData::player_guild;
engine::CallbackList<> GuildData::guildListUpdater;
std::optional<GuildData::List<Guild>> GuildData::guildList;
std::optional<GuildData::List<GuildReq>> GuildData::guildReqList;
std::optional<GuildData::List<Chat>> GuildData::chatList;
std::optional<GuildData::List<Chat>> GuildData::cardGetList;
engine::CallbackList<> GuildData::chatUpdater;
RemainTimer GuildData::chatTimer;
RemainTimer GuildData::banqTimer;
RemainTimer GuildData::mainCardTimer;
RemainTimer GuildData::playerBanqMakeTimer;
bool GuildData::pollsWanted = false;
engine::OrderedMap<std::int32_t, GuildData::Ptr<PlayerGuild>> GuildData::memberDict;
engine::OrderedMap<std::int32_t, GuildData::Ptr<Banq>> GuildData::banqDict;
GuildData::Ptr<Guild> GuildData::guildOne;

void GuildData::setModel(const List<GuildModel>& rows) {
  // Only the actions are set here, no countdown is started. reset drops them, so this must run
  // again before the two polls can send anything.
  chatTimer.setCompleteCallback([] { GuildLogic::reqSendList(); });
  banqTimer.setCompleteCallback([] { PlayerLogic::reqBanqList(); });
  guildDict.clear();
  maxGuildLevel = 0;
  // Rows are keyed by level, so a later row with the same level replaces the earlier one. An empty
  // list leaves the highest level at 0.
  for (const auto& row : rows) {
    if (!row) continue;
    if (row->level > maxGuildLevel) maxGuildLevel = row->level;
    guildDict.set(row->level, row);
  }
}

void GuildData::setPlayerGuild(Ptr<PlayerGuild> record) {
  player_guild = std::move(record);
  // With 90 seconds left the count is 90; a time already passed or a missing record gives 0.
  const std::int32_t left =
      player_guild ? ClientTime::getRemainTime(player_guild->open_banquet_at) : 0;
  playerBanqMakeTimer.setCount(left >= 1 ? left : 0);
}

void GuildData::setGuildList(const std::optional<List<Guild>>& rows) {
  // A missing list is stored as an empty one, so a reader can tell an answer with no rows from the
  // unset state that reset restores.
  guildList = rows.value_or(List<Guild> {});
}

void GuildData::setGuildReqList(const std::optional<List<GuildReq>>& rows) {
  guildReqList = rows.value_or(List<GuildReq> {});
}

void GuildData::setMemberList(const List<PlayerGuild>& rows, bool isFirst) {
  // Later calls with isFirst false add to the members already held.
  if (isFirst) memberDict.clear();
  for (const auto& row : rows) setOne(row);
}

void GuildData::setOne(Ptr<PlayerGuild> member) {
  if (!member) return;
  // The key is read before the move, because the order in which call arguments are evaluated is
  // not fixed and the pointer could already be empty. The Banq overload does the same.
  const std::int32_t key = member->player_id;
  memberDict.set(key, std::move(member));
}

GuildData::Ptr<PlayerGuild> GuildData::getMember(std::int32_t tid) {
  const auto* found = memberDict.get(tid);
  return found ? *found : nullptr;
}

GuildData::List<PlayerGuild> GuildData::getGuildMemberList() {
  List<PlayerGuild> out;
  out.reserve(memberDict.size());
  for (const auto& [id, member] : memberDict) out.push_back(member);
  return out;
}

GuildData::Ptr<PlayerGuild> GuildData::getMasterMember() {
  // Members are used without a null test here and below because setOne never stores a null one.
  for (const auto& [id, member] : memberDict)
    if (member->grade == kGuildMaster) return member;
  return nullptr;
}

GuildData::Ptr<PlayerGuild> GuildData::getSubMasterMember() {
  Ptr<PlayerGuild> kept;
  for (const auto& [id, member] : memberDict) {
    if (member->grade != kGuildSubMaster) continue;
    // The smallest login time is the longest absence. Times 500, 300, 300 keep the second member,
    // since an equal time does not replace it.
    if (!kept || member->last_login_at < kept->last_login_at) kept = member;
  }
  return kept;
}

GuildData::Ptr<GuildModel> GuildData::getModel(std::int32_t level) {
  const auto* found = guildDict.get(level);
  return found ? *found : nullptr;
}

std::int32_t GuildData::getImageIdx(const std::string& image) {
  // setModel skips null rows, so each row can be read directly. If several levels share a picture,
  // the first in map order is returned.
  for (const auto& [level, row] : guildDict)
    if (row->image == image) return level;
  return 1;
}

void GuildData::setBanqList(const List<Banq>& rows, bool isFirst) {
  if (isFirst) banqDict.clear();
  for (const auto& row : rows) setOne(row);
}

void GuildData::setOne(Ptr<Banq> banq) {
  if (!banq) return;
  const std::int32_t key = banq->id;
  banqDict.set(key, std::move(banq));
}

GuildData::Ptr<Banq> GuildData::getBanq(std::int32_t id) {
  const auto* found = banqDict.get(id);
  return found ? *found : nullptr;
}

GuildData::Ptr<Banq> GuildData::getBanqOne() {
  // The first banquet in map order, or null when there is none.
  return banqDict.empty() ? nullptr : banqDict.begin()->second;
}

void GuildData::reset() {
  guildDict.clear();
  maxGuildLevel = 0;
  guild.reset();
  player_guild.reset();
  guildListUpdater.clear();
  guildList.reset();
  guildReqList.reset();
  chatList.reset();
  cardGetList.reset();
  chatUpdater.clear();
  // The callbacks are dropped along with the countdowns, so that no old poll or screen update runs
  // against the emptied store.
  for (RemainTimer* t : { &chatTimer, &banqTimer, &mainCardTimer, &playerBanqMakeTimer }) {
    t->tickOff();
    t->setCompleteCallback({});
    t->setTickCallback({});
  }
  pollsWanted = false;
  memberDict.clear();
  banqDict.clear();
  guildOne.reset();
}
