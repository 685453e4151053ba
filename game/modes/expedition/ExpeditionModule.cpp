/*
 * Connects the expedition stores to the rest of the client through function slots, so that the
 * focus handling, card lists and back key need not include expedition headers.
 * ExpeditionModule::install fills the slots, registers the table setters and adds the scene
 * components. The slots hold no data: each reads the static store when it is called, so a record
 * that arrives later is seen without a new install. ExpeditionModule::reset empties the stores and
 * leaves the slots and registrations in place.
 */
#include "modes/expedition/ExpeditionModule.h"

#include <optional>
#include <string>
#include <vector>

#include "cards/CardHooks.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/PopupSearchTime.h"
#include "modes/expedition/SearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "modes/expedition/SearchPage.h"
#include "modes/expedition/SearchRewardBox.h"
#include "modes/expedition/SearchRewardPopup.h"
#include "modes/expedition/SearchSlots.h"
#include "modes/expedition/SearchWidgets.h"
#include "protocol/PlayerLogic.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "shell/GameFocus.h"
#include "shell/GameView.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

void addTables() {
  TableDispatch::addSetter<NewSearchModel>("newSearch", "newSearchModel_list",
                                           &NewSearchData::initSearchModel);
  TableDispatch::addSetter<SearchNewRewardArmyModel>("newSearch", "searchNewRewardArmyModel_list",
                                                     &NewSearchData::initSearchNewRewardArmyModel);
  TableDispatch::addSetter<SearchNewRewardMapModel>("newSearch", "searchNewRewardMapModel_list",
                                                    &NewSearchData::initSearchNewRewardMapModel);
}

// The login part and the later refresh both end in NewSearchData::set, so either one restarts the
// countdowns and redraws the page. The third slot serves the older record, whose areas come from
// SearchData instead.
void fillRecordSlots() {
  GameServer::setUserDataTaker("player_search_new", [](const ResponseData::Value& part) {
    NewSearchData::set(recordOf<PlayerSearchNew>(part));
  });
  PlayerLogic::hooks.setPlayerSearchNew = [](BeanPtr record) {
    // A bean of another type casts to null here, which NewSearchData::set ignores, keeping the
    // stored record.
    NewSearchData::set(std::dynamic_pointer_cast<PlayerSearchNew>(record));
  };
  PlayerSearch::hooks.searchModel = [](std::int32_t areaId) -> BeanPtr {
    return SearchData::getSearchModel(areaId);
  };
}

void fillFocusSlots() {
  GameFocus::Hooks& f = GameFocus::hooks;
  f.hasPlayerSearch = [] { return NewSearchData::playerSearch != nullptr; };
  f.searchMakeRemainTime = [] {
    if (const auto& record = NewSearchData::playerSearch) record->makeRemainTime();
  };
  f.searchMaxMapCount = [] { return NewSearchData::max_map_count; };
  f.searchMapStatus = [](int slot) {
    const auto& record = NewSearchData::playerSearch;
    // 0 stands both for a missing record and for a slot whose status is 0; callers that must tell
    // them apart have hasPlayerSearch.
    return record ? record->getMapStatus(slot) : 0;
  };
  // The seconds left now: the values of the record's arrival would light
  // the home badge late by the time since.
  f.searchMapRemainTime = [](int slot) {
    const auto& record = NewSearchData::playerSearch;
    if (!record) return 0;
    record->makeRemainTime();
    return record->getMapRemainTime(slot);
  };
}

// The two slots read different stores: the searching card ids come from the five-slot record, the
// army text from the older one. Each is called with its record possibly absent, as before login.
void fillCardSlots() {
  CardHooks& c = CardHooks::get();
  c.searchingCardIds = [] {
    const auto& record = NewSearchData::playerSearch;
    return record ? record->getSearchingCardId() : std::vector<std::int32_t> {};
  };
  c.searchArmyData = []() -> std::optional<std::string> {
    const auto& record = SearchData::playerSearch;
    // A status of 0 or less gives no text at all, which differs from an empty text of a started
    // search.
    if (!record || record->status <= 0) return std::nullopt;
    return record->army_data;
  };
}

void registerComponents() {
  PopupSearchTime::registerType();
  SearchSlot::registerType();
  SearchCharSlot::registerType();
  SearchProgressSlot::registerType();
  SearchSmallChar::registerType();
  SearchRewardPopup::registerType();
  SearchPage::registerType();
  SearchMapSlot::registerType();
  SearchArmySlot::registerType();
  SearchRewardInfoPopup::registerType();
  SearchRewardBox::registerType();
}

void fillScreenSlots() {
  GameView::backKeyHooks.searchClickBack = [] {
    // The page is looked up at the press, not at install, as it may not exist yet or may be gone
    // by then.
    if (SearchPage* page = SearchPage::instance) page->onClickBack();
  };
}

}  // namespace

void ExpeditionModule::install() {
  SlotAudit::markInstalled("modes/expedition");
  addTables();
  fillRecordSlots();
  fillFocusSlots();
  fillCardSlots();
  registerComponents();
  fillScreenSlots();
}

// With the five-slot record dropped, the slots that read it answer false, 0 or an empty list until
// the next record is set.
void ExpeditionModule::reset() {
  NewSearchData::reset();
  SearchData::reset();
  SearchLogic::reset();
  PopupSearchTime::popupCallback = nullptr;
}
