/*
 * Wires the infinite mode into the rest of the game. install() registers the decoders of the
 * mode's table lists, fills the hooks that login, battle, rankings, quests and card code call, and
 * registers the screen components. Data then flows inward through the table setters and login
 * takers into InfiniteData, and outward through small lambdas that read that store at the moment
 * they are called. Those lambdas answer nullopt or a null pointer while a row or the player's
 * state is absent, so callers must handle both. reset() clears the stores, the ranking hooks and
 * the static screen state between sessions.
 */
#include "modes/infinite/InfiniteModule.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/BattleHooks.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/Quest2Data.h"
#include "cards/CardHooks.h"
#include "modes/infinite/EnterInfinitePopup.h"
#include "modes/infinite/EnterPage.h"
#include "modes/infinite/InfInstantPopups.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiPage.h"
#include "modes/infinite/InfiRewardSlot.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "modes/infinite/InfiniteLogic.h"
#include "modes/infinite/InfiniteRankingReward.h"
#include "modes/infinite/InfiniteRankingRewardItem.h"
#include "modes/infinite/ItemInfoInfinitePopup.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SlotAudit.h"
#include "social/RankSlot.h"
#include "title/GameServer.h"

namespace {

constexpr const char* kTable = "infinite";

// Ties each list name of the table to its row type and to the InfiniteData setter that stores the
// decoded rows. The three must agree: a new list needs its own call here, with a setter that
// accepts that row type.
void addTables() {
  TableDispatch::addSetter<InfiniteInfoModel>(kTable, "infiniteInfoModel_list",
                                              &InfiniteData::setInfiniteInfoModel);
  TableDispatch::addSetter<InfiniteBufModel>(kTable, "infiniteBufModel_list",
                                             &InfiniteData::setInfiniteBufModel);
  TableDispatch::addSetter<InfiniteRewardModel>(kTable, "infiniteRewardModel_list",
                                                &InfiniteData::setInfiniteRewardModel);
  TableDispatch::addSetter<InfinitePointRewardModel>(kTable, "infinitePointRewardModel_list",
                                                     &InfiniteData::setInfinitePointRewardModel);
  TableDispatch::addSetter<InfiniteBufGroupModel>(kTable, "infiniteBufGroupModel_list",
                                                  &InfiniteData::setInfiniteBufGroupModel);
  TableDispatch::addSetter<InfiniteGenScriptModel>(kTable, "infiniteGenScriptModel_list",
                                                   &InfiniteData::setInfiniteGenScriptModel);
  TableDispatch::addSetter<InfiniteMonsterModel>(kTable, "infiniteMonsterModel_list",
                                                 &InfiniteData::setInfiniteMonsterModel);
  TableDispatch::addSetter<InfiniteBufCharModel>(kTable, "infiniteBufCharModel_list",
                                                 &InfiniteData::setInfiniteBufCharModel);
  TableDispatch::addSetter<InfiniteBossModel>(kTable, "infiniteBossModel_list",
                                              &InfiniteData::setInfiniteBossModel);
}

// "player_infinite" is decoded as one record and "infinite_list" as a set of rows, hence recordOf
// for the first and rowsOf for the second.
void fillLoginSlots() {
  GameServer::setUserDataTaker("player_infinite", [](const ResponseData::Value& part) {
    InfiniteData::SetPlayerInfiniteData(recordOf<PlayerInfinite>(part));
  });
  GameServer::setUserDataTaker("infinite_list", [](const ResponseData::Value& part) {
    InfiniteData::SetInfiniteList(rowsOf<Infinite>(part));
  });
  GameServer::hooks.infiniteProcMonster = &InfiniteData::procMonster;
  // The lambda looks at the stored state on each call instead of capturing it, so the quests see
  // the values of the latest login data. Without a stored state it gives nullopt, which keeps "no
  // data" apart from a real sequence of 0.
  Quest2Data::reachSources.infiniteRecord = []() -> std::optional<QuestReachSources::Infinite> {
    const auto& state = InfiniteData::playerInfiniteData;
    if (!state) return std::nullopt;
    return QuestReachSources::Infinite { state->last_seq, state->last_lvup_seq };
  };
  CardHooks::get().infBufCharList = &InfiniteData::getInfBufCharIds;
}

// Lets the battle reach this mode without including its headers. Entries that need no conversion
// are plain function pointers; the lambdas narrow a row to the one value the battle wants or adapt
// an argument.
void fillBattleSlots() {
  BattleHooks& b = BattleHooks::get();
  b.infiniteEnd = &InfiniteLogic::doInfiniteEnd;
  b.infiniteGenScript = [](int scriptId) -> std::optional<std::string> {
    const auto row = InfiniteData::getInfiniteGenScriptModel(scriptId);
    if (!row) return std::nullopt;
    return row->gen_script;
  };
  // Hands out only the card id of the row found for the pool and index. A missing row becomes
  // nullopt, so it can't be mistaken for a card id of 0.
  b.infiniteMonsterCardId = [](int tableId, int index) -> std::optional<int> {
    const auto row = InfiniteData::getInfiniteMonsterModel(tableId, index);
    if (!row) return std::nullopt;
    return row->card_id;
  };
  b.infiniteBossModel = [](int type, int cardId) -> std::shared_ptr<const InfiniteBossModel> {
    return InfiniteData::getInfiniteBossModel(type, cardId);
  };
  b.infiniteExitLose = &InfiniteLogic::doInfiniteExitLose;
  // Only raises a flag in InfiniteLogic; no request is sent from here.
  b.infiniteGoNextFloor = [] { InfiniteLogic::goNextFloor = true; };
  // The battle passes an int, so 0 means a later start and any other value, such as 1 or 2, a
  // first one.
  b.reqInfiniteStart = [](int first) { InfiniteLogic::reqInfiniteStart(first != 0); };
  b.doInfiniteExit = &InfiniteLogic::doInfiniteExit;
  // The popup has reset the wave; a series starts from the scene.
  AutoRepeatPopup::hooks.startInfiniteFirst = [](const std::shared_ptr<InfiniteInfoModel>&) {
    // Cleared before the request goes out, so the new series doesn't begin with the flag left by
    // the previous one. The floor model the popup passes is unused: the request is told only that
    // this is a first start.
    InfiniteLogic::loseRepeat = false;
    InfiniteLogic::reqInfiniteStart(true);
  };
}

// The rankings read the player's own infinite standing and the floors'
// names and battle times from this store.
void fillRankSlots() {
  RankSlot::hooks.infiniteStanding = []() -> std::optional<RankSlot::Standing> {
    const auto& state = InfiniteData::playerInfiniteData;
    if (!state) return std::nullopt;
    return RankSlot::Standing { state->rank, state->ladder };
  };
  // Looks up the floor by its sequence number and copies the name and time into a Floor, so the
  // rankings hold no pointer into the table. An unknown number gives nullopt.
  RankSlot::hooks.infiniteFloor = [](std::int32_t seq) -> std::optional<RankSlot::Floor> {
    const auto row = InfiniteData::getInfiniteInfoModel(seq);
    if (!row) return std::nullopt;
    return RankSlot::Floor { row->GetName(), row->map_time };
  };
}

void addScreens() {
  InfiniteKeyPanel::registerType();
  InfiPage::registerType();
  InfiMain::registerType();
  UseInfInstantSelectPopup::registerType();
  UseInfInstantResultPopup::registerType();
  InfiniteRankingRewardItem::registerType();
  InfiniteRankingReward::registerType();
  // The instance is looked up on each key press because the scene's root comes and goes; with no
  // root alive the answer is false.
  GameView::backKeyHooks.infiniteMainPageShown = [] {
    const InfiMain* root = InfiMain::instance.get();
    return root && root->mainPageShown();
  };
  GameView::backKeyHooks.clearInfiniteBufCallback = [] { InfiniteData::onBufCallback = nullptr; };
}

// The entry screens, the material list and the result's reward cells.
void addEntryScreens() {
  EnterInfititeTabSlot::registerType();
  EnterInfinitePopup::registerType();
  EnterPage::registerType();
  ItemInfoInfiniteSlot::registerType();
  ItemInfoInfinitePopup::registerType();
  InfiRewardSlot::registerType();
  InfiStageItem::registerType();
  // Takes the cell as a plain object and the reward as a Bean, so both must be narrowed here. The
  // cast gives null for a null item as well as for a Bean of another type.
  BattleHooks::get().initInfiniteRewardSlot = [](engine::Object* cell, const BeanPtr& item) {
    if (!cell) return;
    auto* slot = cell->getComponent<InfiRewardSlot>();
    const auto reward = std::dynamic_pointer_cast<RewardItem>(item);
    if (!slot || !reward) {
      Log::e("infinite result: a reward cell without its slot or reward");
      // The cell is still shown when it can't be filled, so the failure leaves a visible cell as
      // well as a log line.
      cell->setActive(true);
      return;
    }
    slot->initRewardSlot(*reward);
  };
}

}  // namespace

void InfiniteModule::install() {
  SlotAudit::markInstalled("modes/infinite");
  addTables();
  fillLoginSlots();
  fillBattleSlots();
  fillRankSlots();
  addScreens();
  addEntryScreens();
}

// Empties the ranking hooks, which then stay unset until install() runs fillRankSlots again. The
// other hooks filled here are left in place. The entry popup's start type and sequence are static,
// so without the two zeroes they would carry over to the next session.
void InfiniteModule::reset() {
  InfiniteData::reset();
  InfiniteLogic::reset();
  RankSlot::hooks = {};
  InfiMain::instance = nullptr;
  EnterInfinitePopup::startType = 0;
  EnterInfinitePopup::startSeq = 0;
}
