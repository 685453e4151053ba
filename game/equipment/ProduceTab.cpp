/*
 * Draws the forge's production slots and collects their results. BuildProduce hides the cached
 * slots, then fetches or instantiates one ProduceSlot per key of the chosen kind and lets it build
 * itself from EquipData. While a run lasts, the slot's timer refreshes text, gauge and price, and
 * its end rebuilds the slot and, through callBackCountComplete, the tab's alerts. Clicks send
 * requests to EquipLogic, whose callback lists lead back to BuildProduce, FxSlotOpen and
 * callbackProduce while the tab is enabled. The result panel shares GameView's item effect flag
 * and closing hook, so both must be cleared whenever it goes away.
 */
#include "equipment/ProduceTab.h"

#include <algorithm>
#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/ForgeTabs.h"
#include "equipment/equipSlotNew.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "title/PrefabLoader.h"

engine::Handle<Page_Equip_ProduceTab> Page_Equip_ProduceTab::instance;

namespace forge {

// The largest unit that is not zero decides how many parts are shown. Each remainder can be taken
// from r directly because a day is a whole number of hours and an hour of minutes: 90061 gives 1
// day, 3661 / 3600 = 1 hour, 61 / 60 = 1 minute and 1 second.
std::string countdownText(std::int32_t r) {
  const std::string day = text("ID_COMMON_CONST_MSG_TIME_DAY");
  const std::string hour = text("ID_COMMON_CONST_MSG_TIME_HOUR");
  const std::string minute = text("ID_COMMON_CONST_MSG_TIME_MINUTE");
  const std::string second = text("ID_COMMON_CONST_MSG_TIME_SECOND");
  auto two = [](std::int32_t n) { return Number::TwoDigitInt(n); };
  // A run past its end shows zero seconds; the divisions below would otherwise pass negative parts
  // on.
  if (r < 0) r = 0;
  if (r >= 86400)
    return two(r / 86400) + day + " " + two(r % 86400 / 3600) + hour + " " + two(r % 3600 / 60) +
           minute + " " + two(r % 60) + second;
  if (r >= 3600)
    return two(r / 3600) + hour + " " + two(r % 3600 / 60) + minute + " " + two(r % 60) + second;
  if (r >= 60) return two(r / 60) + minute + " " + two(r % 60) + second;
  return two(r) + second;
}

int finishNowPrice(std::int32_t remain) {
  const double minutes = std::max(static_cast<double>(remain) / 60.0, 1.0);
  return static_cast<int>(minutes * Value::getValueFloat("ValueProduceImmedateRate"));
}

// The width grows with the time done: 25 seconds left of 100 give 75 * 358 / 100 = 268.5. The
// clamp keeps the bar inside its frame when remain is larger than maxtime (0) or negative (full).
float produceGauge(std::int64_t maxtime, std::int32_t remain) {
  if (maxtime <= 0) return ProduceSlot::kGaugeWidth;
  const double done = static_cast<double>(maxtime - remain);
  return static_cast<float>(
      std::clamp(done * ProduceSlot::kGaugeWidth / static_cast<double>(maxtime), 0.0,
                 static_cast<double>(ProduceSlot::kGaugeWidth)));
}

}  // namespace forge

namespace {

// Without the player's counts, 0 is returned, so Build treats slot 1 as the next one to open and
// the others as locked.
int openedCount(int kind) {
  const auto& ppc = EquipData::playerProduceCount;
  if (!ppc) return 0;
  switch (kind) {
  case 0: return ppc->max_weapon;
  case 1: return ppc->max_armor;
  case 2: return ppc->max_accessory;
  default: return 0;
  }
}

// An unknown kind gives null, which callers must test before making a string of it.
const char* kindKey(int kind) {
  switch (kind) {
  case 0: return "ID_COMMON_CONST_MSG_EQUIP_TYPE1";
  case 1: return "ID_COMMON_CONST_MSG_EQUIP_TYPE2";
  case 2: return "ID_COMMON_CONST_MSG_EQUIP_TYPE3";
  default: return nullptr;
  }
}

// Switches on the one object at this place and the rest off; a place outside the list switches
// them all off.
void activeAt(const std::vector<engine::ObjectHandle>& list, int at) {
  for (std::size_t i = 0; i < list.size(); ++i) engine::setActive(list[i], static_cast<int>(i) == at);
}

}  // namespace

// --- One slot ---

void ProduceSlot::registerType() {
  using S = ProduceSlot;
  engine::ComponentRegistry::add<S>("ProduceSlot")
      .field("slotName", &S::slotName)
      .field("objGauge", &S::objGauge)
      .field("imgGauge", &S::imgGauge)
      .field("txtGauge", &S::txtGauge)
      .field("iconType", &S::iconType)
      .field("iconState", &S::iconState)
      .field("buttonState", &S::buttonState)
      .field("completeDia", &S::completeDia)
      .field("slotOpenDia", &S::slotOpenDia)
      .field("disable", &S::disable)
      .field("objSlotOpenButton", &S::objSlotOpenButton)
      .field("fxSlotOpen", &S::fxSlotOpen)
      .field("fxComplete", &S::fxComplete);
  engine::UiActions::add<S>("onClickProduce", &S::onClickProduce);
  engine::UiActions::add<S>("onClickImmediate", &S::onClickImmediate);
  engine::UiActions::add<S>("onClickComplete", &S::onClickComplete);
  engine::UiActions::add<S>("onClickSlotOpen", &S::onClickSlotOpen);
}

// Hiding a slot ends its countdown. No time is lost by this, since Build works out the remaining
// time anew from reward_time.
void ProduceSlot::onDisable() {
  stopTimer();
}

// The callbacks are dropped together with the count, so a stopped timer holds no binding to this
// slot.
void ProduceSlot::stopTimer() {
  timer->tickOff();
  timer->setTickCallback({});
  timer->setCompleteCallback({});
}

void ProduceSlot::setGauge(float width) {
  if (engine::Object* g = imgGauge.get()) g->setSizeDelta({ width, g->sizeDelta().y });
}

// Needs maxtime to be set already, as the gauge is a share of it. The price is kept in immeDia
// because the question in onClickImmediate quotes it.
void ProduceSlot::showRemain(std::int32_t r) {
  engine::setText(txtGauge, forge::countdownText(r));
  setGauge(forge::produceGauge(maxtime, r));
  immeDia = forge::finishNowPrice(r);
  engine::setText(completeDia, std::to_string(immeDia));
}

// Splits the key into kind and number, so 203 is slot 3 of kind 2, and then draws one of three
// cases. With 2 slots opened, numbers 1 and 2 show their run, 3 may offer the open button, and 4
// and up are shut.
void ProduceSlot::Build(int id) {
  produceType = id / 100;
  currSlotID = id;
  index = id % 100;
  immeDia = 0;
  // Slots are reused, so effects left on by an earlier build or by FxSlotOpen are cleared first.
  engine::setActive(fxSlotOpen, false);
  engine::setActive(fxComplete, false);
  const int opened = openedCount(produceType);
  if (index <= opened) {
    engine::setActive(disable, false);
    engine::setActive(slotName, true);
    engine::setActive(objGauge, true);
    engine::setActive(objSlotOpenButton, false);
    const char* kind = kindKey(produceType);
    engine::setText(slotName, (kind ? forge::text(kind) : std::string()) + " " +
                                  forge::text("ID_PAGE_EQUIP_MSG_PRODUCESLOT_TITLE") +
                                  std::to_string(index));
    auto p = EquipData::getProduceOne(id);
    // The state doubles as the place in iconState and buttonState: 0 idle, 1 producing, 2
    // finished. A record without both times counts as idle, and a run with less than one second
    // left as finished.
    currslotState = 0;
    std::int32_t remain = 0;
    if (p && p->start_time > 0 && p->reward_time > 0) {
      remain = ClientTime::getRemainTime(p->reward_time);
      currslotState = remain < 1 ? 2 : 1;
    }
    activeAt(iconState, currslotState);
    activeAt(buttonState, currslotState);
    activeAt(iconType, produceType);
    // State 1 is set only where p was found, so p can be read here without another test.
    if (currslotState == 1) {
      maxtime = p->reward_time - p->start_time;
      timer->setTickCallback(TickGenerator::callback::bind(this, &ProduceSlot::updateCounter));
      timer->setCompleteCallback(TickGenerator::callback::bind(this, &ProduceSlot::completeCounter));
      timer->setCount(remain);
      // Fills in text, gauge and price at once instead of leaving the old ones until the first
      // tick.
      showRemain(remain);
    } else {
      stopTimer();
      engine::setText(txtGauge, "");
      setGauge(currslotState == 2 ? kGaugeWidth : 0);
      engine::setActive(fxComplete, currslotState == 2);
    }
    return;
  }
  // Locked from here on. Only the slot right after the opened ones looks up a price, and the price
  // table counts kinds from 1 where the keys count from 0.
  engine::setActive(disable, true);
  engine::setActive(slotName, false);
  engine::setActive(objGauge, false);
  // The open button needs a price row; without one the slot stays shut.
  auto cost = index == opened + 1 ? EquipData::getProduceSlotCost(produceType + 1, index) : nullptr;
  engine::setActive(objSlotOpenButton, cost != nullptr);
  if (cost) engine::setText(slotOpenDia, std::to_string(cost->cost));
  // A reused slot may still carry a countdown and icons from an earlier build; state 0 also makes
  // updateCounter do nothing.
  currslotState = 0;
  stopTimer();
  for (auto& o : iconState) engine::setActive(o, false);
  for (auto& o : buttonState) engine::setActive(o, false);
}

void ProduceSlot::updateCounter() {
  if (currslotState == 1) showRemain(timer->count);
}

// Build comes first and moves the slot to whatever state its stored times now give; then the tab
// is told, so its alerts follow the same moment.
void ProduceSlot::completeCounter() {
  Build(currSlotID);
  if (callBackCountComplete) callBackCountComplete();
}

void ProduceSlot::onClickProduce() {
  GameView::loadPopupSimple("equipproduce", GameView::Args { currSlotID });
}

// The popup can outlive this slot, so the answer goes through a handle that turns empty instead of
// a bare pointer. The amount in the question is the one last shown on the slot, fixed at the
// moment of the click.
void ProduceSlot::onClickImmediate() {
  GameView::Action yes = [self = engine::Handle<ProduceSlot>(this)] {
    if (auto* s = self.get()) s->CompleteImmediate();
  };
  GameView::loadPopupSimple(
      "Decision", GameView::Args { forge::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                   forge::text("ID_PAGE_EQUIP_MSG_SLOT_IMMEDIATELY",
                                               { std::to_string(immeDia) }),
                                   yes });
}

void ProduceSlot::CompleteImmediate() {
  EquipLogic::doProduceImmediately(currSlotID);
}

// The whole reward must fit, equipcount being the player's limit: with a limit of 100 and 95
// pieces held, 5 new ones are collected, while 6 bring up the message and send nothing.
void ProduceSlot::onClickComplete() {
  auto p = EquipData::getProduceOne(currSlotID);
  auto player = PlayerData::get();
  if (!p || !player) return;
  if (player->equipcount >= EquipData::getEquipListAll() + p->reward_count) {
    EquipLogic::doProduceComplete(currSlotID);
    return;
  }
  GameView::loadPopupSimple("Base",
                            GameView::Args { forge::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             forge::text("ID_POPUP_PRODUCE_MSG_NOTENOUGH_INVEN") });
}

// Asks first; as with finishing now, the handle makes a late answer harmless to a slot that is
// gone.
void ProduceSlot::onClickSlotOpen() {
  GameView::Action yes = [self = engine::Handle<ProduceSlot>(this)] {
    if (auto* s = self.get()) s->SlotOpen();
  };
  GameView::loadPopupSimple("Decision",
                            GameView::Args { forge::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             forge::text("ID_PAGE_EQUIP_MSG_POPUP_OPENSLOT"), yes });
}

void ProduceSlot::SlotOpen() {
  EquipLogic::doProduceOpenSlot(currSlotID);
}

// --- The tab ---

void Page_Equip_ProduceTab::registerType() {
  using T = Page_Equip_ProduceTab;
  engine::ComponentRegistry::add<T>("Page_Equip_ProduceTab")
      .field("produceSlot", &T::produceSlot)
      .field("produceList", &T::produceList)
      .field("TypeTabSelected", &T::TypeTabSelected)
      .field("objResultProduce", &T::objResultProduce)
      .field("objResultProduceUP", &T::objResultProduceUP)
      .field("objResultProduceDOWN", &T::objResultProduceDOWN)
      .field("objRewardProduceItem", &T::objRewardProduceItem)
      .field("nameRewardProduce", &T::nameRewardProduce)
      .field("amountRewardProduce", &T::amountRewardProduce)
      .field("equipCount", &T::equipCount)
      .field("produceCount", &T::produceCount)
      .field("alertProduceTab", &T::alertProduceTab)
      .field("alertProduceTypeDropbox", &T::alertProduceTypeDropbox);
  engine::UiActions::add<T>("onClickTypeTab", &T::onClickTypeTab);
  engine::UiActions::add<T>("onClickProduceNext", &T::onClickProduceNext);
}

void Page_Equip_ProduceTab::onEnable() {
  // The first tab enabled keeps the static handle; a later one takes it only once that handle has
  // become empty.
  if (!instance) instance = engine::Handle<Page_Equip_ProduceTab>(this);
  m_rebuild = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &Page_Equip_ProduceTab::BuildProduce));
  // The list hands over its vector by value while callbackProduce takes a reference, hence the
  // lambda between them. The three tokens are kept because onDisable needs them to unsubscribe.
  m_result = EquipLogic::callbackProduce.add(
      [self = engine::Handle<Page_Equip_ProduceTab>(this)](std::vector<std::shared_ptr<Equip>> l) {
        if (auto* tab = self.get()) tab->callbackProduce(l);
      });
  m_opened = EquipLogic::callbackProduceOpenSlot.add(
      engine::Delegate<void(int)>::bind(this, &Page_Equip_ProduceTab::FxSlotOpen));
}

// Mirrors onEnable token by token, then releases the GameView hook in case the tab is left with
// its result panel open.
void Page_Equip_ProduceTab::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_rebuild);
  EquipLogic::callbackProduce.remove(m_result);
  EquipLogic::callbackProduceOpenSlot.remove(m_opened);
  closePanelEffect();
}

// The globals are touched only while this panel is up, so an effect opened elsewhere keeps its
// flag and hook.
void Page_Equip_ProduceTab::closePanelEffect() {
  if (engine::Object* panel = objResultProduce.get(); panel && panel->activeSelf()) {
    GameView::IS_ITEM_EFFECT_OPEN = false;
    GameView::onCloseItemEffect = nullptr;
  }
}

// Resets the tab to kind 0 but builds no slots; those come from BuildProduce. The icons are made
// once and reused, with an empty handle stored for a failed one, so that places in equipSlotList
// keep matching objRewardProduceItem.
void Page_Equip_ProduceTab::Init() {
  if (equipSlotList.empty())
    for (auto& parent : objRewardProduceItem) {
      engine::Object* o = PrefabLoader::getPrefabUi("equipSlotNew", parent.get(), 0);
      equipSlotList.emplace_back(o ? o->getComponent<equipSlotNew>() : nullptr);
    }
  curTypeTab = 0;
  // Must run before the panel is hidden, because it does nothing for a panel that is already off.
  closePanelEffect();
  engine::setActive(objResultProduce, false);
  BuildTypeTab();
  BuildAlert();
}

void Page_Equip_ProduceTab::BuildTypeTab() {
  activeAt(TypeTabSelected, curTypeTab);
}

void Page_Equip_ProduceTab::BuildAlert() {
  engine::setActive(alertProduceTab, EquipData::isProduceComplete());
  for (std::size_t k = 0; k < alertProduceTypeDropbox.size(); ++k)
    engine::setActive(alertProduceTypeDropbox[k],
                      EquipData::isProduceCompleteType(static_cast<int>(k)));
}

void Page_Equip_ProduceTab::onClickTypeTab(int tab) {
  curTypeTab = tab;
  BuildTypeTab();
  BuildProduce();
}

// Slots of other kinds stay cached but hidden, so switching back reuses them. Kind 1 uses the keys
// 101, 102 and so on.
void Page_Equip_ProduceTab::BuildProduce() {
  for (auto& [key, s] : listObjProduce)
    if (ProduceSlot* slot = s.get()) slot->object()->setActive(false);
  const int count = Value::getValueInt("MaxPlayerProduce");
  for (int n = 1; n <= count; ++n) {
    const int key = curTypeTab * 100 + n;
    // A slot that was destroyed leaves an empty handle and reads as null too, so it is made again
    // and replaces its old entry.
    ProduceSlot* slot = this->slot(key);
    if (!slot) {
      engine::Object* tpl = produceSlot.get();
      engine::Object* o = tpl ? engine::Object::instantiate(*tpl, produceList.get()) : nullptr;
      slot = o ? o->getComponent<ProduceSlot>() : nullptr;
      // Without a usable template the next copy would fail as well, so the loop stops; the
      // half-made copy is removed and the counts and alerts below are still refreshed.
      if (!slot) {
        if (o) engine::destroy(o);
        break;
      }
      slot->callBackCountComplete = [self = engine::Handle<Page_Equip_ProduceTab>(this)] {
        if (auto* tab = self.get()) tab->BuildAlert();
      };
      listObjProduce[key] = engine::Handle<ProduceSlot>(slot);
    }
    // Switched on before Build, which may start the countdown that hiding the slot had stopped.
    slot->object()->setActive(true);
    slot->Build(key);
  }
  auto player = PlayerData::get();
  engine::setText(equipCount, forge::text("ID_PAGE_EQUIP_MSG_EQUIP_COUNT") + " <color=#ffc74e>" +
                                  std::to_string(EquipData::getEquipListAll()) + "</color>/" +
                                  std::to_string(player ? player->equipcount : 0));
  engine::setText(produceCount, forge::text("ID_PAGE_EQUIP_MSG_PRODUCE_COUNT") +
                                    " <color=#ffc74e>" +
                                    std::to_string(EquipData::getProduceCountAll()) + "</color>");
  BuildAlert();
}

ProduceSlot* Page_Equip_ProduceTab::slot(int key) const {
  auto it = listObjProduce.find(key);
  return it == listObjProduce.end() ? nullptr : it->second.get();
}

// Does nothing for a slot that has not been made yet, such as one of a kind not visited so far.
void Page_Equip_ProduceTab::FxSlotOpen(int key) {
  if (ProduceSlot* s = slot(key)) engine::setActive(s->fxSlotOpen, true);
}

// Opens the result panel and spreads the pieces over its places; resultPositions picks the place
// of each piece from their number. All places are switched off first, so nothing of an earlier,
// larger result remains.
void Page_Equip_ProduceTab::callbackProduce(const std::vector<std::shared_ptr<Equip>>& itemList) {
  GameView::IS_ITEM_EFFECT_OPEN = true;
  GameView::onCloseItemEffect = [self = engine::Handle<Page_Equip_ProduceTab>(this)] {
    if (auto* tab = self.get()) tab->onCloseItemEffect();
  };
  engine::setActive(objResultProduce, true);
  for (auto& o : objRewardProduceItem) engine::setActive(o, false);
  engine::setActive(objResultProduceUP, true);
  const int n = static_cast<int>(itemList.size());
  // The lower part appears from the sixth piece on; five or fewer leave it hidden.
  engine::setActive(objResultProduceDOWN, n >= 6);
  const std::vector<int> at = forge::resultPositions(n);
  for (std::size_t i = 0; i < at.size(); ++i) {
    const auto p = static_cast<std::size_t>(at[i]);
    if (p >= objRewardProduceItem.size()) continue;
    const auto& piece = itemList[i];
    engine::setActive(objRewardProduceItem[p], true);
    // The icons exist only after Init; before that the name and amount are still written.
    if (p < equipSlotList.size())
      if (equipSlotNew* icon = equipSlotList[p].get()) icon->Build(piece, 0);
    auto m = piece ? piece->model() : nullptr;
    if (p < nameRewardProduce.size())
      engine::setText(nameRewardProduce[p], m ? m->GetName() : std::string());
    if (p < amountRewardProduce.size()) engine::setText(amountRewardProduce[p], "x1");
  }
}

// Serves both the button and, through onCloseItemEffect, the GameView hook. Flag and hook are
// released before the panel goes off, and the smith is set to state 1 only if someone listens.
void Page_Equip_ProduceTab::onClickProduceNext() {
  GameView::IS_ITEM_EFFECT_OPEN = false;
  GameView::onCloseItemEffect = nullptr;
  engine::setActive(objResultProduce, false);
  if (!EquipLogic::callbackProduceSmith.empty()) EquipLogic::callbackProduceSmith.invoke(1);
}
