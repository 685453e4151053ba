/*
 * Shows the state of four game modes on one page and lets the player into each through a shared
 * gate check. build() draws the records, keys and markers from the stores, and picks one
 * expedition slot whose timer then drives the expedition line through updateRemainTime().
 * onEnable() asks for finished expeditions, and onDisable() cuts the callbacks that would draw on
 * a hidden page. The four mode buttons differ only in the Gate they pass to enter().
 */
#include "modes/Page_BattleRoad.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "lobby/EventMain.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/NewSearchModel.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/expedition/SearchLogic.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/PlayerInfinite.h"
#include "modes/tower/PlayerTower.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "social/PlayerWar.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "story/PlayerTutorialData.h"
#include "title/TextureLoader.h"

namespace {

// Expedition slots are numbered from 1 to 5, so loops start at 1 and include this value.
constexpr int kSlots = 5;

// A key without a text is shown as the key itself, so a label is not left blank by a missing
// entry.
std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(key);
}

}  // namespace

// A gate lists, in order, its tutorial, the value keys of the section and stage it asks for, the
// notice shown when it is locked, and the function that opens the mode.
const Page_BattleRoad::Gate Page_BattleRoad::kTower {
  PLAYER_TUTORIAL_TYPE::tower, "ValueTowerOpenSection", "ValueTowerOpenStage",
  "ID_COMMON_ERROR_MSG_BATTLE_IN_TOWER", &SceneControl::loadTower
};
const Page_BattleRoad::Gate Page_BattleRoad::kSearch {
  PLAYER_TUTORIAL_TYPE::search, "ValueSearchOpenSection", "ValueSearchOpenStage",
  "ID_COMMON_ERROR_MSG_BATTLE_IN_SEARCH", &SceneControl::loadSearchScene
};
const Page_BattleRoad::Gate Page_BattleRoad::kInfinite {
  PLAYER_TUTORIAL_TYPE::infinite, "ValueInfiniteOpenSection", "ValueInfiniteOpenStage",
  "ID_PAGE_MAIN_MSG_INFINITE_STAGECONDITION", &SceneControl::loadInfinite
};
const Page_BattleRoad::Gate Page_BattleRoad::kBattle { PLAYER_TUTORIAL_TYPE::pvp,
                                                       "ValuePVPOpenSection", "ValuePVPOpenStage",
                                                       "ID_COMMON_ERROR_MSG_BATTLE_IN_BATTLE",
                                                       &SceneControl::loadBattleRoom };

void Page_BattleRoad::registerType() {
  using P = Page_BattleRoad;
  engine::ComponentRegistry::add<P>("Page_BattleRoad")
      .child("battleRecord", &P::battleRecord, "battleRecord")
      .child("towerRecord", &P::towerRecord, "towerRecord")
      .child("searchRecord", &P::searchRecord, "searchRecord")
      .child("infiRecord", &P::infiRecord, "infiRecord")
      .child("currBP", &P::currBP, "currBP")
      .child("currTowerKey", &P::currTowerKey, "currTowerKey")
      .child("currSearchKey", &P::currSearchKey, "currSearchKey")
      .child("currInfiniteKey", &P::currInfiniteKey, "currInfiniteKey")
      .child("imgNewRank", &P::imgNewRank, "imgNewRank")
      .child("imgNewSearch", &P::imgNewSearch, "imgNewSearch")
      .child("inf_event_tag", &P::inf_event_tag, "inf_event_tag")
      .child("tuto_arrow_tower", &P::tuto_arrow_tower, "tuto_arrow_tower")
      .child("tuto_arrow_search", &P::tuto_arrow_search, "tuto_arrow_search")
      .child("tuto_arrow_infinite", &P::tuto_arrow_infinite, "tuto_arrow_infinite")
      .child("tuto_arrow_battle", &P::tuto_arrow_battle, "tuto_arrow_battle");
  engine::UiActions::add<P>("onClickTower", &P::onClickTower);
  engine::UiActions::add<P>("onClickSearch", &P::onClickSearch);
  engine::UiActions::add<P>("onClickInfinite", &P::onClickInfinite);
  engine::UiActions::add<P>("onClickBattleNew", &P::onClickBattleNew);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
  engine::UiActions::add<P>("onClickClose", &P::onClickClose);
}

void Page_BattleRoad::onEnable() {
  m_shown = true;
  engine::Handle<Page_BattleRoad> self(this);
  // A renewal arriving once the page is hidden draws nothing.
  SearchLogic::setRenewalSearchCallback([self] {
    if (Page_BattleRoad* page = self.get(); page && page->m_shown) page->renewalSearchCallback();
  });
  SearchLogic::checkCompleteSearchNew();
}

void Page_BattleRoad::onDisable() {
  m_shown = false;
  // Dropped so that an answer about the previous war does not redraw the marker while the page is
  // hidden.
  WarLogic::callbackPrev = nullptr;
  stopTicks();
}

void Page_BattleRoad::stopTicks() {
  // Removes the tick callbacks from all slots, not just the followed one; the timers keep their
  // counts. A slot may have no timer.
  for (int slot = 1; slot <= kSlots; ++slot)
    if (RemainTimer* timer = NewSearchData::remainTimer(slot)) timer->setTickCallback({});
}

// Picks the slot the page reports on: the highest status wins, and among running ones (status 1)
// the one that ends first. Statuses 0, 1, 1, 2, 0 give slot 4, as a finished expedition outranks
// running ones. Statuses 1, 1, 0, 0, 0 with 500 and 200 seconds left give slot 2. On a tie the
// lower slot stays.
Page_BattleRoad::Followed Page_BattleRoad::followedSlot(const std::function<int(int)>& status,
                                                        const std::function<int(int)>& remain) {
  Followed f;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int a = status(slot);
    if (a > f.status) {
      f = { a, slot };
    } else if (a == 1 && f.status == 1 && remain(slot) < remain(f.index)) {
      f.index = slot;
    }
  }
  return f;
}

// The required stage itself must be passed, not just reached. For section 3, stage 5, a player at
// section 3, stage 5 is still locked out, while 3-6 or 4-1 opens the mode.
bool Page_BattleRoad::opens(int lastSection, int lastStage, int section, int stage) {
  return lastSection > section || (lastSection == section && lastStage > stage);
}

void Page_BattleRoad::build() {
  engine::Handle<Page_BattleRoad> self(this);
  // Set before the request below, so the answer can update the rank marker, which build() itself
  // leaves alone.
  WarLogic::callbackPrev = [self] {
    if (Page_BattleRoad* page = self.get()) page->updateBattleRank();
  };
  WarLogic::reqWarPrevInfo();

  const auto player = PlayerData::get();
  const auto& tower = TowerLogic::playerTower;
  engine::setText(battleRecord, text("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE",
                                     { std::to_string(player ? player->war_week_rank : 0) }));
  engine::setText(towerRecord, text("ID_PAGE_BATTLEROAD_MSG_RECORD_TOWER",
                                    { std::to_string(tower ? tower->clear : 0) }));

  // A check answer without a record leaves every slot idle.
  const auto& search = NewSearchData::playerSearch;
  // The remaining times are prepared before followedSlot() compares them.
  if (search) search->makeRemainTime();
  // Clears the callback of a slot followed earlier. Without this, a second build could leave two
  // timers calling updateRemainTime().
  stopTicks();
  const Followed f = followedSlot(
      [](int slot) {
        const auto& s = NewSearchData::playerSearch;
        return s ? s->getMapStatus(slot) : 0;
      },
      [](int slot) {
        const auto& s = NewSearchData::playerSearch;
        return s ? s->getMapRemainTime(slot) : 0;
      });
  // Kept in the page because updateRemainTime() runs later and finds its timer and map by this
  // index.
  finalStatus = f.status;
  finalIndex = f.index;
  if (finalStatus == 1) {
    // The running line is not written here; the timer's next tick fills it through
    // updateRemainTime().
    if (RemainTimer* timer = NewSearchData::remainTimer(finalIndex))
      timer->setTickCallback(
          TickGenerator::callback::bind(this, &Page_BattleRoad::updateRemainTime));
    engine::setActive(imgNewSearch, false);
  } else if (finalStatus == 2) {
    engine::setText(searchRecord, text("ID_PAGE_BATTLEROAD_MSG_SEARCH_COMPLETE"));
    engine::setActive(imgNewSearch, true);
  } else {
    engine::setText(searchRecord, text("ID_PAGE_BATTLEROAD_MSG_SEARCH_NO"));
    engine::setActive(imgNewSearch, false);
  }

  const auto& infinite = InfiniteData::playerInfiniteData;
  const int lastSeq = infinite ? infinite->last_seq : 0;
  // The sequence shown starts at 1: a missing record or a last_seq of 0 both show 1.
  engine::setText(infiRecord, text("ID_PAGE_BATTLE_ROAD_MSG_LAST_SEQ_TEXT",
                                   { std::to_string(lastSeq < 1 ? 1 : lastSeq) }));

  engine::setText(currBP, "");
  engine::setText(currTowerKey, std::to_string(tower ? tower->key_point : 0));
  engine::setText(currSearchKey,
                  text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_PROCESSING",
                       { std::to_string(search ? search->getSearchingCount() : 0) }));
  engine::setText(currInfiniteKey, "");

  // The event tag uses a separate check on iOS, so the same event can be active on one platform
  // and not on the other.
  engine::setActive(inf_event_tag, Setting::provider == "ios" ? EventMain::isiOSEventActive("fun3")
                                                              : EventMain::isEventActive("fun3"));

  // Every arrow is hidden first, then each is set by whether its own tutorial is ready.
  for (const auto* arrow :
       { &tuto_arrow_tower, &tuto_arrow_search, &tuto_arrow_infinite, &tuto_arrow_battle })
    engine::setActive(*arrow, false);
  engine::setActive(tuto_arrow_search,
                    PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::search));
  engine::setActive(tuto_arrow_battle,
                    PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::pvp));
  engine::setActive(tuto_arrow_tower,
                    PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::tower));
  engine::setActive(tuto_arrow_infinite,
                    PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::infinite));
  TextureLoader::loadComplete();
}

void Page_BattleRoad::updateBattleRank() {
  const auto& prev = WarData::player_war_prev;
  // The marker needs all three: a reward field still at 0, a rank, and a reward id. Without a
  // record of the previous war it is hidden.
  engine::setActive(imgNewRank,
                    prev && prev->reward == 0 && prev->rank != 0 && prev->reward_id != 0);
}

void Page_BattleRoad::updateRemainTime() {
  RemainTimer* timer =
      finalIndex >= 1 && finalIndex <= kSlots ? NewSearchData::remainTimer(finalIndex) : nullptr;
  const int secs = timer ? timer->count : 0;
  const auto& search = NewSearchData::playerSearch;
  const auto map = search ? NewSearchData::getSearchModel(search->getMapId(finalIndex)) : nullptr;
  // A count below 0 is shown as 0, so the clock does not display negative parts.
  const int shown = secs > 0 ? secs : 0;
  const std::string line =
      text("ID_PAGE_BATTLEROAD_MSG_RECORD_SEARCH",
           { Number::TwoDigitInt(shown / 3600), Number::TwoDigitInt(shown % 3600 / 60),
             Number::TwoDigitInt(shown % 60) });
  engine::setText(searchRecord, (map ? map->GetName() : std::string()) + " " + line);
  // When the time runs out the marker lights at once, without waiting for the next build().
  if (secs <= 0) engine::setActive(imgNewSearch, true);
}

// --- Buttons ---

std::optional<std::string> Page_BattleRoad::refusal(const Gate& gate) {
  if (PlayerTutorialData::readyTutorial() && !PlayerTutorialData::readyTutorial(gate.tutorial))
    return text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
  // With stageDistrict off, the stage condition is skipped, but the tutorial rule above still
  // holds.
  if (!Game::stageDistrict) return std::nullopt;
  const int section = Value::getValueInt(gate.section);
  const int stage = Value::getValueInt(gate.stage);
  const auto player = PlayerData::get();
  // Without a player record the progress cannot be compared, so the gate stays locked.
  if (player && opens(player->last_section, player->last_stage, section, stage))
    return std::nullopt;
  // The notice names the section one below the stored value: a gate set to section 3, stage 5 puts
  // 2 and 5 in its text.
  return text(gate.lockedNotice, { std::to_string(section - 1), std::to_string(stage) });
}

void Page_BattleRoad::enter(const Gate& gate) {
  // The click sounds before the gate is checked, so a refused tap is heard too.
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (const auto notice = refusal(gate)) {
    GameView::loadNotice(*notice);
    return;
  }
  gate.open();
}

void Page_BattleRoad::onClickTower() {
  enter(kTower);
}
void Page_BattleRoad::onClickSearch() {
  enter(kSearch);
}
void Page_BattleRoad::onClickInfinite() {
  enter(kInfinite);
}
void Page_BattleRoad::onClickBattleNew() {
  enter(kBattle);
}

// Leaves for the main page without any gate check, with a sound of its own.
void Page_BattleRoad::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}
