/*
 * Sends guild requests in one of two modes and holds the steps their handlers share. The overlay
 * raised by sendForeground is lowered by accepted, so a handler must pass the same `overlay` to
 * both. Once accepted has returned true, the take functions hand single records to their stores,
 * and a record the answer lacks leaves its store as it was.
 */
#include "social/guild/GuildAnswer.h"

#include "campaign/Quest2Data.h"
#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/Log.h"

namespace guildanswer {

namespace {
constexpr int kForeground = 1;
constexpr int kBackground = 0;
}  // namespace

void sendForeground(std::string_view action, std::string param, Response::Callback handler,
                    bool overlay) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  if (overlay) GameView::addLoading();
}

void sendBackground(std::string_view action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler), kBackground);
}

bool accepted(Response& res, bool overlay, bool popup) {
  if (overlay) GameView::removeLoading();
  // Any other status ends here, before the error test, so no error popup is raised from this
  // function for it.
  if (res.status != Response::kAnswered && res.status != Response::kServerError) return false;
  if (GameData::chkErrorMsg(res, std::nullopt, popup)) return false;
  // A server error that the test above did not report still fails here, as does an answer without
  // data.
  return res.status == Response::kAnswered && res.data.has_value();
}

bool has(const Response& res, std::string_view name) {
  return res.data && res.data->contains(name);
}

void takePlayer(const Response& res, std::string_view action) {
  if (auto player = one<Player>(res, "player"))
    PlayerData::set(std::move(player), false);
  else
    Log::w(std::string(action) + " answered without a player record; the player stays");
}

void takeQuests(const Response& res) {
  if (auto quests = list<Quest2>(res, "quest2_list")) Quest2Data::setQuest2List(*quests, false);
}

void takeFunevent(const Response& res) {
  if (auto funevent = one<Funevent>(res, "funevent"))
    FuneventData::setFunevent(std::move(funevent));
}

}  // namespace guildanswer
