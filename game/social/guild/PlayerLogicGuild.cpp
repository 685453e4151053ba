// The banquet requests of PlayerLogic: they write into the guild store and
// the player's buff store.

#include <utility>

#include "campaign/Quest2Data.h"
#include "growth/Buf.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shop/GachaData.h"
#include "shop/GachaRecords.h"
#include "social/guild/GuildAnswer.h"
#include "social/guild/GuildData.h"

using namespace guildanswer;

namespace {
constexpr std::int32_t kPollSeconds = 10;
}  // namespace

void PlayerLogic::reqBanqOpen(std::int32_t bufId, std::function<void()> onOpened) {
  // There is one callback slot, so a second open request replaces a callback still waiting. It
  // runs only from loadOpenBanq, once an answer is accepted.
  callback = std::move(onOpened);
  const std::string quest =
      Quest2Data::makeReqQuest2("do_banq", "none2", "none3", "none4", "none5");
  sendForeground("guild/doOpenBanq", Comm::makeParam({ "id", bufId, "quest", quest }),
                 &PlayerLogic::loadOpenBanq, true);
}

void PlayerLogic::loadOpenBanq(Response& res) {
  if (!accepted(res, true)) return;
  takePlayer(res, "guild/doOpenBanq");
  // Each part of the answer is optional: a record that is absent leaves its store as it was.
  if (auto banq = one<Banq>(res, "banq")) GuildData::setOne(std::move(banq));
  if (auto buf = one<Buf>(res, "buf")) PlayerData::setBufOne(std::move(buf));
  if (auto gacha = one<PlayerGacha>(res, "player_gacha")) GachaData::setPlayerGacha(gacha);
  if (callback) {
    // The callback is moved out and the slot emptied before the call, so a callback that opens
    // another banquet can store its own without it being wiped afterwards. By then the new banquet
    // and buff are stored, but the guild membership record and the quests are not.
    auto opened = std::move(callback);
    callback = nullptr;
    opened();
  }
  if (auto own = one<PlayerGuild>(res, "player_guild")) GuildData::setPlayerGuild(std::move(own));
  takeQuests(res);
  GuildData::guildListUpdate();
}

void PlayerLogic::reqBanqList() {
  const std::int32_t guildId = GuildData::player_guild ? GuildData::player_guild->guild_id : 0;
  // Without a guild the id is 0 and nothing is sent, so no answer comes back to restart the timer.
  if (guildId < 1) return;
  sendBackground("guild/BanqList", Comm::makeParam({ "id", guildId }), &PlayerLogic::loadBanqList);
}

void PlayerLogic::loadBanqList(Response& res) {
  // An error or a failed answer ends the poll; the banquets stay.
  if (!accepted(res, false, false)) return;
  if (const auto rows = list<Banq>(res, "banq_list")) {
    GuildData::setBanqList(*rows, true);
    GuildData::guildListUpdate();
  } else {
    GuildData::banqClear();
  }
  // The wait is counted from the answer, not from the request, so a slow reply delays the next
  // poll instead of overlapping it. pollsWanted is read on arrival: an answer that lands after
  // polling was stopped does not start it again.
  if (GuildData::pollsWanted) GuildData::banqTimer.setCount(kPollSeconds);
}

void PlayerLogic::reqJoinBanq(std::int32_t banqId) {
  const std::string quest =
      Quest2Data::makeReqQuest2("do_banq", "do_use_silver", "none3", "none4", "none5");
  // The banquet's id travels as "bid" here, while the open request sends its buff id as "id".
  sendForeground("guild/doJoinBanq", Comm::makeParam({ "bid", banqId, "quest", quest }),
                 &PlayerLogic::loadBanqJoin, true);
}

void PlayerLogic::loadBanqJoin(Response& res) {
  if (!accepted(res, true)) return;
  takePlayer(res, "guild/doJoinBanq");
  if (auto buf = one<Buf>(res, "buf")) PlayerData::setBufOne(std::move(buf));
  if (const auto rows = list<Banq>(res, "banq_list")) GuildData::setBanqList(*rows, true);
  if (auto own = one<PlayerGuild>(res, "player_guild")) {
    GuildData::setPlayerGuild(std::move(own));
    GuildData::guildListUpdate();
  }
  takeFunevent(res);
  takeQuests(res);
}
