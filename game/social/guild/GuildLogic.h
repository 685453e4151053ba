#pragma once
// The guild's server actions (every "guild/..." request but the banquets):
// lists and search, founding, joining and requests, roles, hand-over,
// exile, leaving, dissolving, changes, the timeline and profiles. Each
// request keeps the screen's callback in its slot; the answer handlers go
// on only with an answer without error, fill GuildData, fire its change
// notices and run the slot once. The server decides every guild rule.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/Response.h"

class Player;

class GuildLogic {
public:
  using Action = std::function<void()>;
  using ProfileAction = std::function<void(std::shared_ptr<Player>)>;

  static Action guildMakeCallback;
  static ProfileAction guildProfileCallback;
  static std::int32_t paramTid;
  static ProfileAction privCallback;
  static Action closeCallback;
  static Action checkCanModCallback;
  static Action guildInfoCallback;

  // The default list; "type=1" whatever the argument.
  static void reqGuildList(std::int32_t type = 1);
  static void reqGuildListSearch(std::int32_t type, const std::string& searchName);
  // 1 recommended, 2 by rank, 3 by level.
  static void reqGuildListOther(std::int32_t type);
  static void reqGuildMake(std::int32_t type, std::int32_t isPublic, const std::string& title,
                           const std::string& intro, Action callback);
  static void reqGuildJoin(std::int32_t guildId, Action callback);
  // The callback runs when the player closes the confirmation.
  static void reqGuildReqMsg(std::int32_t guildId, Action callback);
  static void reqGuildReqList(std::int32_t guildId);
  static void reqPlayerProfile(std::int32_t playerId, ProfileAction callback);
  static void reqGuildReqOk(std::int32_t guildId, std::int32_t tid, std::int32_t msgId);
  static void reqGuildReqCancel(std::int32_t guildId, std::int32_t tid, std::int32_t msgId);
  static void reqGuildReqAllCancel(std::int32_t guildId);
  static void reqGuildMemberList();
  static void reqPrivUp(std::int32_t tid, ProfileAction callback);
  static void reqPrivDown(std::int32_t tid, ProfileAction callback);
  static void reqPrivAuth(std::int32_t tid, ProfileAction callback);
  static void doExile(std::int32_t tid, Action callback);
  static void doExit(Action callback);
  static void doBreak(Action callback);
  static void reqGuildMod(std::int32_t type, std::int32_t isPublic, const std::string& notice,
                          const std::string& intro, std::int32_t imgIdx, Action callback);
  static void reqAuthMaster(Action callback);
  static void reqAuthMasterSe(Action callback);
  static void reqSendMsg(const std::string& msg);
  // Background polls: the timeline (nothing sent without a guild) and the
  // card-get news; a dropped or failed answer ends the poll.
  static void reqSendList();
  static void reqCardGetList();
  static void reqNoticeChangeGrade();
  // Background lookup; the callback runs on every answer.
  static void reqGuildOne(std::int32_t guildId, Action callback);
  static void setCheckCanModCallback(Action callback) { checkCanModCallback = std::move(callback); }
  static void setGuildInfoCallback(Action callback) { guildInfoCallback = std::move(callback); }

  // Answer handlers.
  static void loadGuildList(Response& res);
  static void loadGuildMake(Response& res);
  static void loadGuildJoin(Response& res);
  static void loadGuildReqMsg(Response& res);
  static void loadGuildReqList(Response& res);
  static void loadGuildProfile(Response& res);
  static void loadGuildReqOk(Response& res);
  static void loadGuildReqCancel(Response& res);
  static void loadGuildMemberList(Response& res);
  static void loadGuildPriv(Response& res);
  static void loadGuildPrivAuth(Response& res);
  static void loadGuildExile(Response& res);
  static void loadGuildExit(Response& res);
  static void loadGuildBreak(Response& res);
  static void loadGuildMod(Response& res);
  static void loadGuildAuthMaster(Response& res);
  static void loadAddMsg(Response& res);
  static void loadChatList(Response& res);
  static void loadCardGetList(Response& res);
  static void loadNoticeChangeMaster(Response& res);
  static void loadGuildOne(Response& res);

  static void reset();
};
