#pragma once
// The guild store: the level table, the player's own guild and membership,
// the guild's members and open banquets (in the order of the last list
// answer), the guild and join-request lists, the timeline, the card-get
// news, the four countdowns behind guild polling and the change notices
// the guild screens follow. Filled by the guild answers, the login and
// battle-end answers and the master-data load; static, main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "shell/RemainTimer.h"
#include "social/guild/GuildRecords.h"

class GuildData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;

  static engine::OrderedMap<std::int32_t, Ptr<GuildModel>> guildDict;
  static std::int32_t maxGuildLevel;
  static Ptr<Guild> guild;
  static Ptr<PlayerGuild> player_guild;
  static engine::CallbackList<> guildListUpdater;
  static std::optional<List<Guild>> guildList;
  static std::optional<List<GuildReq>> guildReqList;
  static std::optional<List<Chat>> chatList;
  static std::optional<List<Chat>> cardGetList;
  static engine::CallbackList<> chatUpdater;
  static RemainTimer chatTimer;
  static RemainTimer banqTimer;
  static RemainTimer mainCardTimer;
  static RemainTimer playerBanqMakeTimer;
  // True from the guild page's request of its timeline until it stops the
  // polls (another tab, no guild, the page hidden): the chat and banquet
  // answers arm their timers again only while it holds, so an answer that
  // comes after the page left starts nothing.
  static bool pollsWanted;
  static engine::OrderedMap<std::int32_t, Ptr<PlayerGuild>> memberDict;
  static engine::OrderedMap<std::int32_t, Ptr<Banq>> banqDict;
  static Ptr<Guild> guildOne;

  // The level table ("guildModel_list"); also arms the timeline and
  // banquet polls' completion actions.
  static void setModel(const List<GuildModel>& rows);
  static void guildListUpdate() { guildListUpdater.invoke(); }
  static void updateChat() { chatUpdater.invoke(); }

  static void setGuild(Ptr<Guild> record) { guild = std::move(record); }
  // Also restarts the banquet-opening cooldown toward open_banquet_at.
  static void setPlayerGuild(Ptr<PlayerGuild> record);
  static void setGuildList(const std::optional<List<Guild>>& rows);
  static const std::optional<List<Guild>>& getGuildList() { return guildList; }
  static void setGuildReqList(const std::optional<List<GuildReq>>& rows);
  static const std::optional<List<GuildReq>>& getGuildReqList() { return guildReqList; }

  static void setMemberList(const List<PlayerGuild>& rows, bool isFirst);
  // A repeated player_id keeps its first place with the later row.
  static void setOne(Ptr<PlayerGuild> member);
  static Ptr<PlayerGuild> getMember(std::int32_t tid);
  static List<PlayerGuild> getGuildMemberList();
  // The first grade-3 member in map order; null when none.
  static Ptr<PlayerGuild> getMasterMember();
  // The sub-master offline longest (the earlier one on a tie); null when none.
  static Ptr<PlayerGuild> getSubMasterMember();

  static Ptr<GuildModel> getModel(std::int32_t level);
  // The level whose row has that mascot picture; 1 when none has.
  static std::int32_t getImageIdx(const std::string& image);

  static void setChatList(const List<Chat>& rows) { chatList = rows; }
  static const std::optional<List<Chat>>& getChatList() { return chatList; }
  static void setCardGetList(const List<Chat>& rows) { cardGetList = rows; }
  static const std::optional<List<Chat>>& getCardGetList() { return cardGetList; }

  static void banqClear() { banqDict.clear(); }
  static void setBanqList(const List<Banq>& rows, bool isFirst);
  static void setOne(Ptr<Banq> banq);
  static Ptr<Banq> getBanq(std::int32_t id);
  static Ptr<Banq> getBanqOne();

  static void setGuildOne(Ptr<Guild> record) { guildOne = std::move(record); }
  static const Ptr<Guild>& getGuildOne() { return guildOne; }

  static void reset();
};
