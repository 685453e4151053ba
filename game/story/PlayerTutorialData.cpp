/*
 * Keeps one tutorial flag per feature and reports finished tutorials to the server. Completing one
 * sends a request and puts up the loading display; the answer takes it down, then refiles the
 * flags and updates the player. Nothing changes locally before that answer, so a feature stays
 * ready until the server says otherwise.
 */
#include "story/PlayerTutorialData.h"

#include "engine/core/Console.h"
#include "engine/io/Numbers.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"

std::map<PLAYER_TUTORIAL_TYPE, std::shared_ptr<PlayerTutorial>>
    PlayerTutorialData::player_tutorial_dict;

void PlayerTutorial::init() {
  Bean::setBeanFieldData<PlayerTutorial>(
      "player_tutorial", { Bean::field("tutorialType", &PlayerTutorial::tutorialType),
                           Bean::field("state", &PlayerTutorial::state) });
}

std::optional<PLAYER_TUTORIAL_TYPE> PlayerTutorial::getTutorialType() const {
  for (auto t : { PLAYER_TUTORIAL_TYPE::tower, PLAYER_TUTORIAL_TYPE::pvp,
                  PLAYER_TUTORIAL_TYPE::infinite, PLAYER_TUTORIAL_TYPE::search })
    if (tutorialType == playerTutorialTypeName(t)) return t;
  const std::optional<std::int32_t> value = engine::numbers::parseInt(tutorialType);
  // Names are tried first; the range check keeps the cast within the four values, so "2" is taken
  // and "4" gives none.
  if (value && *value >= 0 && *value <= 3) return static_cast<PLAYER_TUTORIAL_TYPE>(*value);
  return std::nullopt;
}

void PlayerTutorialData::setData(const BeanList& list) {
  // A feature absent from the new list loses its flag and from then on counts as not ready.
  player_tutorial_dict.clear();
  for (const BeanPtr& b : list) {
    auto record = std::dynamic_pointer_cast<PlayerTutorial>(b);
    if (!record) continue;
    const auto type = record->getTutorialType();
    if (!type) {
      engine::Console::warning("feature tutorial of unknown type \"" + record->tutorialType +
                               "\" skipped");
      continue;
    }
    player_tutorial_dict[*type] = record;
  }
}

bool PlayerTutorialData::readyTutorial() {
  for (const auto& [type, record] : player_tutorial_dict)
    if (record->state == 0) return true;
  return false;
}

bool PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE type) {
  auto it = player_tutorial_dict.find(type);
  // A feature without a record is not ready, the same as a completed one.
  return it != player_tutorial_dict.end() && it->second->state == 0;
}

void PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE type) {
  Comm::request("player/doCompletePlayerTutorial",
                "tutorial_type=" + std::string(playerTutorialTypeName(type)),
                &PlayerLogic::doCompletePlayerTutorialLoaded, 1);
  GameView::addLoading();
}

void PlayerLogic::doCompletePlayerTutorialLoaded(Response& res) {
  // Comes before every early return so that an error or an empty answer also balances the
  // addLoading() of the request.
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (!res.data) return;
  // An answer without the list leaves the stored flags alone, whereas an empty list clears them.
  if (const BeanList* list = res.data->list("player_tutorial_list"))
    PlayerTutorialData::setData(*list);
  if (auto player = res.data->get<Player>("player")) PlayerData::set(player, false);
}
