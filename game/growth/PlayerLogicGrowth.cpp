// The research action, the two buff list reloads and the main-character
// choice of PlayerLogic, defined beside the stores their answers fill.

#include "campaign/Quest2Data.h"
#include "growth/Buf.h"
#include "growth/ResearchData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"
#include "shell/Log.h"

namespace {
constexpr int kBackground = 0;
constexpr int kForeground = 1;
}  // namespace

void PlayerLogic::doResearch(std::int32_t researchId) {
  const std::string quest =
      Quest2Data::makeReqQuest2("do_use_silver", "do_research", "none3", "none4", "none5");
  Comm::request("player/doResearch", Comm::makeParam({ "id", researchId, "quest", quest }),
                &PlayerLogic::loadResearch, kForeground);
  GameView::addLoading();
}

// Handles the parts of the answer independently: a missing player or research record is logged and
// the later parts are still filed.
void PlayerLogic::loadResearch(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  if (auto player = res.data->get<Player>("player"))
    PlayerData::set(std::move(player), false);
  else
    Log::e("player/doResearch answered without a player record; the player stays");
  if (auto research = res.data->get<Research>("research")) {
    // Copied out first, because the record is moved from on the next line and the pointer cannot
    // be relied on after that, while the callback still needs the id.
    const std::int32_t id = research->research_id;
    ResearchData::setResearchOne(std::move(research), false);
    // The update and the completion callback follow the filing, so a listener that reads the store
    // finds the new record there.
    ResearchData::researchUpdate();
    if (ResearchData::researchCompleteCallback.callable())
      ResearchData::researchCompleteCallback(id);
  } else {
    Log::e("player/doResearch answered without a research record; the research stays");
  }
  if (auto gacha = res.data->get("player_gacha"))
    if (ResearchData::hooks.setPlayerGacha) ResearchData::hooks.setPlayerGacha(std::move(gacha));
  if (auto funevent = res.data->get("funevent"))
    if (ResearchData::hooks.setFunevent) ResearchData::hooks.setFunevent(std::move(funevent));
  // Runs once the player and research records are filed, and before the quest list of the same
  // answer, if it carries one, is applied.
  Quest2Data::checkReachQuest2List();
  if (auto quests = res.data->getList<Quest2>("quest2_list"))
    Quest2Data::setQuest2List(quests, false);
}

// A background reload: it raises no overlay, so its handler removes none.
void PlayerLogic::reqBufList() {
  Comm::request("player/BufList", std::string(), &PlayerLogic::loadBufList, kBackground);
}

void PlayerLogic::loadBufList(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  // A transfer that failed delivers no list: the store stays as it was.
  if (res.status != Response::kAnswered || !res.data) return;
  auto list = res.data->getList<Buf>("buf_list");
  // An answered request without the list counts as having no buffs and empties the store. That is
  // why the failed transfer has to be sorted out above, before this test.
  if (!list) {
    PlayerData::bufClear();
    return;
  }
  PlayerData::setBufList(*list, true);
  PlayerData::updateBuf();
}

void PlayerLogic::reqBufCardList() {
  Comm::request("player/BufCardList", std::string(), &PlayerLogic::loadBufCardList, kBackground);
}

void PlayerLogic::loadBufCardList(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  // Keeps the card buffs through a failed transfer; past this point a missing list clears them, as
  // in loadBufList.
  if (res.status != Response::kAnswered || !res.data) return;
  auto list = res.data->getList<BufCard>("buf_card_list");
  if (!list) {
    PlayerData::bufCardClear();
    return;
  }
  PlayerData::setCardBufList(*list, true);
  PlayerData::updateCardBuf();
}

// Sends a foreground request but raises no overlay, and changeMainLoaded accordingly removes none.
// Adding one here means removing it there, ahead of the early return.
void PlayerLogic::doChangeMain(std::int32_t cardId) {
  Comm::request("player/doChangeMain", Comm::makeParam({ "card_id", cardId }),
                &PlayerLogic::changeMainLoaded, kForeground);
}

void PlayerLogic::changeMainLoaded(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  if (auto player = res.data->get<Player>("player"))
    PlayerData::set(std::move(player), true);
  else
    Log::e("player/doChangeMain answered without a player record; the player stays");
}
