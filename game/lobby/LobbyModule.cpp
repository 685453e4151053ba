/*
 * Connects the lobby to the rest of the game: it registers records, table setters, user-data
 * takers and component types, and fills the function slots through which other subsystems reach
 * the lobby. The helpers each fill one group of slots and install runs them in turn. The lambdas
 * keep no state of their own; they forward to the lobby's static stores and logic classes, so
 * every route reads and writes the same data. After a reset, install has to run again before the
 * home page can draw its present slots.
 */
#include "lobby/LobbyModule.h"

#include "battle/BattleHooks.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestRewardItem.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardHooks.h"
#include "equipment/EquipHooks.h"
#include "growth/ResearchData.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendancePopup.h"
#include "lobby/CardChoiceTicketPopup.h"
#include "lobby/CardChoiceTicketSlot.h"
#include "lobby/EventAttendancePopup.h"
#include "lobby/CharPoint.h"
#include "lobby/EventMain.h"
#include "lobby/EventMainSlot.h"
#include "lobby/EventModel.h"
#include "lobby/EventPointPanel.h"
#include "lobby/EventPopup.h"
#include "lobby/EventQuestSlot.h"
#include "lobby/Funevent2Block.h"
#include "lobby/Funevent2BlockItem.h"
#include "lobby/Funevent2Logic.h"
#include "lobby/Funevent2Popup.h"
#include "lobby/Funevent3Popup.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventLastRewardInfoPopup.h"
#include "lobby/FuneventLogic.h"
#include "lobby/FuneventPopup.h"
#include "lobby/LevelupPieceSelectPopup.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "lobby/MailReadPopup.h"
#include "lobby/MailWritePopup.h"
#include "lobby/PackageItemPopup.h"
#include "lobby/PackageItemSlot.h"
#include "lobby/Page_Main.h"
#include "lobby/Page_Post.h"
#include "lobby/PostListItem.h"
#include "lobby/PostPopup.h"
#include "lobby/PresentCardGetPopup.h"
#include "lobby/PresentData.h"
#include "lobby/PresentSlot.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "purchase/PurchaseHooks.h"
#include "shell/OptionPopup.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

// The inits go to GameData as one callback filed under "lobby", and GameData decides when it runs.
// A new lobby record class needs its init call added to this list.
void registerRecords() {
  GameData::addRegistration("lobby", [] {
    EventModel::init();
    PlayerAttendance::init();
    Attendance::init();
    AttendanceItem::init();
    AttendanceModel::init();
    Funevent::init();
    Funevent2::init();
    Funevent3::init();
    Funevent2RewardModel::init();
    Mail::init();
    PackageModel::init();
    PresentModel::init();
    Present::init();
  });
}

void addTablesAndTakers() {
  TableDispatch::addSetter<PresentModel>(
      "present", "presentModel_list",
      [](const std::vector<std::shared_ptr<PresentModel>>& rows) { PresentData::setModel(rows); });
  // The shop's slot is looked up when rows arrive, not at install, so the shop may fill it after
  // the lobby has installed. While the slot is empty the rows are dropped.
  TableDispatch::addSetter<PackageModel>(
      "gacha", "packageModel_list", [](const LobbyShopHooks::PackageRows& rows) {
        if (const auto& file = LobbyShopHooks::get().setPackageModel) file(rows);
      });
  TableDispatch::addSetter<Funevent2RewardModel>("funevent2", "funevent2RewardModel_list",
                                                 &Funevent2RewardData::setFunevent2RewardModel);
  // Each taker owns one named part of the user data, turns it into typed rows or a single record,
  // and hands that to the store that keeps it.
  GameServer::setUserDataTaker("attendance_list", [](const ResponseData::Value& part) {
    AttendanceLogic::setAttendanceList(rowsOf<Attendance>(part), true);
  });
  GameServer::setUserDataTaker("present_list", [](const ResponseData::Value& part) {
    PresentData::setList(rowsOf<Present>(part), true);
  });
  GameServer::setUserDataTaker("funevent", [](const ResponseData::Value& part) {
    FuneventData::setFunevent(recordOf<Funevent>(part));
  });
  GameServer::setUserDataTaker("funevent2", [](const ResponseData::Value& part) {
    Funevent2Data::setFunevent2(recordOf<Funevent2>(part));
  });
  GameServer::setUserDataTaker("funevent3", [](const ResponseData::Value& part) {
    FuneventData::setFunevent3(recordOf<Funevent3>(part));
  });
}

// A record handed on by another subsystem's answer; one of another class is
// left alone.
void takeFunevent(const BeanPtr& record) {
  // A null record fails the cast as well, so this route never replaces the stored record with
  // null.
  if (auto f = std::dynamic_pointer_cast<Funevent>(record)) FuneventData::setFunevent(f);
}

void takeFunevent2(const BeanPtr& record) {
  if (auto f = std::dynamic_pointer_cast<Funevent2>(record)) Funevent2Data::setFunevent2(f);
}

// Every slot gets the same two functions, so a record carried by a card, research, quest, battle,
// equipment or purchase answer lands in the store the login fills. Only the card and battle slots
// also take the second kind of record.
void fillFuneventSlots() {
  CardHooks::get().setFunevent = takeFunevent;
  CardHooks::get().setFunevent2 = takeFunevent2;
  ResearchData::hooks.setFunevent = takeFunevent;
  QuestLogic2::hooks.setFunevent = takeFunevent;
  BattleHooks::get().setFunevent = takeFunevent;
  BattleHooks::get().setFunevent2 = takeFunevent2;
  EquipHooks::get().setFunevent = takeFunevent;
  PurchaseHooks::get().setFunevent = takeFunevent;
}

void fillEventSlots() {
  ProtocolHooks::get().chkEvent = &EventMain::chkEvent;
  GameServer::hooks.reqEventConnChk = &EventMain::reqEventConnChk;
  BattleHooks& battle = BattleHooks::get();
  // The flag picks which of the two checks answers for the key.
  battle.isEventActive = [](const std::string& key, bool ios) {
    return ios ? EventMain::isiOSEventActive(key) : EventMain::isEventActive(key);
  };
  battle.isEndEventStage = &EventMain::isEndEventStage;
  // The lambda returns a copy of the list as it stands at the call, so rows loaded after install
  // show up at the next call.
  battle.dungeonExpList = [] { return EventMain::dungeonExpList; };
  battle.dungeonPointList = [] { return EventMain::dungeonPointList; };
  // Only the end times are passed on, one per row in list order, which keeps the event row type
  // out of the battle's interface.
  battle.pvpMedalEventEnds = [] {
    std::vector<std::int64_t> ends;
    for (const auto& row : EventMain::pvpMedalList) ends.push_back(row->end_at);
    return ends;
  };
  StageScreenHooks& stage = StageScreenHooks::get();
  stage.isEndEventStage = &EventMain::isEndEventStage;
  stage.bonusEvents = [](StageScreenHooks::Bonus kind) {
    // Exp and Silver have lists of their own; every other kind falls through to the point list. A
    // new bonus kind therefore needs its own branch here, or it will show the point events.
    const EventMain::List& rows = kind == StageScreenHooks::Bonus::Exp ? EventMain::dungeonExpList
                                  : kind == StageScreenHooks::Bonus::Silver
                                      ? EventMain::dungeonSilverList
                                      : EventMain::dungeonPointList;
    std::vector<StageScreenHooks::BonusEvent> out;
    // Each row shrinks to its first value and its end time. The result is a new vector, so the
    // caller can't change the event lists through it.
    for (const auto& row : rows) out.push_back({ row->value1, row->end_at });
    return out;
  };
}

void fillAttendanceSlots() {
  // A missing record becomes an empty optional, so the options can tell "no record" from a record
  // whose fields are 0.
  OptionPopup::hooks.getPlayerAttendance = []() -> std::optional<OptionPopup::Attendance> {
    auto record = AttendanceLogic::getPlayerAttendance();
    if (!record) return std::nullopt;
    return OptionPopup::Attendance { record->btype_id, record->btype_idx };
  };
  OptionPopup::hooks.doAttendancePopup = &AttendanceLogic::doAttendancePopup;
  QuestRewardItem::Hooks& cell = QuestRewardItem::hooks;
  cell.attendanceItems = [](int aid) {
    std::vector<AttendanceDay> days;
    // A null list, when there is none for the id, gives an empty vector of days.
    if (const auto* items = AttendanceLogic::getAttendanceItemList(aid))
      for (const auto& item : *items) days.push_back({ item->aid, item->idx, item->reward });
    return days;
  };
  // The state is a copy taken at the call; the cell has to ask again after a claim to see the new
  // values.
  cell.playerAttendance = []() -> std::optional<AttendanceState> {
    auto record = AttendanceLogic::getPlayerAttendance();
    if (!record) return std::nullopt;
    return AttendanceState { record->atype_idx, record->atype_able, record->btype_idx,
                             record->btype_able };
  };
  // A day counts as claimed as soon as a record exists for its pair of ids; no field of the record
  // is looked at.
  cell.dayClaimed = [](int aid, int idx) {
    return AttendanceLogic::getAttendance(aid, idx) != nullptr;
  };
  cell.doAttendanceGetReward = &AttendanceLogic::doAttendanceGetReward;
}

}  // namespace

void LobbyModule::install() {
  SlotAudit::markInstalled("lobby");
  // The home page's present row draws its slots with the lobby's own slot.
  Page_Main::hooks.presentSlotClear = [](engine::Object* slot) {
    // A null slot, or one without the component, is passed over.
    if (PresentSlot* s = slot ? slot->getComponent<PresentSlot>() : nullptr) s->Clear();
  };
  Page_Main::hooks.presentSlotBuild = [](engine::Object* slot,
                                         std::shared_ptr<PresentModel> present) {
    // The present is set before Build, so that the build runs with the new one. When bind gives
    // null nothing is drawn.
    if (PresentSlot* s = PresentSlot::bind(slot)) {
      s->setPresent(std::move(present));
      s->Build();
    }
  };
  registerRecords();
  addTablesAndTakers();
  fillEventSlots();
  fillFuneventSlots();
  fillAttendanceSlots();
  // The player record's unread counts go straight into the mail store. That call doesn't notify
  // the mail listeners.
  PlayerData::hooks.setMailUnread = &MailData::setUnread;
  // A fodder stack's reward reads the amount of the mail being claimed.
  EquipHooks::get().getTempMailReward = [] { return MailLogic::getTempMailReward(); };
  EquipHooks::get().setTempMailReward = [](const std::string& reward) {
    MailLogic::setTempMailReward(reward);
  };
  // Each call makes one component class known by name, together with its child bindings and
  // actions where it has them, as LevelupPieceSelectPopup::registerType shows. A new lobby
  // component needs its call in this list.
  PostPopup::registerType();
  PostListItem::registerType();
  LevelupPieceSelectPopup::registerType();
  CardChoiceTicketPopup::registerType();
  CardChoiceTicketSlot::registerType();
  MailReadPopup::registerType();
  MailWritePopup::registerType();
  AttendancePopup::registerType();
  EventAttendancePopup::registerType();
  PresentSlot::registerType();
  PresentCardGetPopup::registerType();
  Page_Post::registerType();
  PackageItemPopup::registerType();
  PackageItemSlot::registerType();
  EventPopup::registerType();
  EventQuestSlot::registerType();
  EventPointPanel::registerType();
  FuneventPopup::registerType();
  FuneventLastRewardInfoPopup::registerType();
  Funevent2Popup::registerType();
  Funevent2Block::registerType();
  Funevent2BlockItem::registerType();
  Funevent3Popup::registerType();
  Page_Main::registerType();
  EventMainSlot::registerType();
  CharPoint::registerType();
}

// Besides emptying the stores, this replaces the shop's and the home page's slots with empty ones,
// so both the shop and install must fill them again. The slots that install filled in other
// subsystems are not cleared here.
void LobbyModule::reset() {
  EventMain::reset();
  AttendanceLogic::reset();
  FuneventData::reset();
  FuneventLogic::reset();
  Funevent2Data::reset();
  Funevent2Logic::reset();
  Funevent2RewardData::reset();
  MailData::reset();
  MailLogic::reset();
  PresentData::reset();
  LobbyShopHooks::get() = LobbyShopHooks {};
  Page_Main::hooks = Page_Main::Hooks {};
  Page_Main::tempKey.clear();
}
