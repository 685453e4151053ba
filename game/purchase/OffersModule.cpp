/*
 * Connects the VIP and AP parts to the client by handing function pointers and callbacks to the
 * tables, hooks and registries that other code calls later. install does all the wiring in one
 * pass, and reset clears the holders of ApPanel but leaves the hooks in place.
 */
#include "purchase/OffersModule.h"

#include "battle/BattleHooks.h"
#include "campaign/StageScreenHooks.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFaults.h"
#include "lobby/Page_Main.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "purchase/ApPanels.h"
#include "purchase/PlayerIapRestrictCheckPopup.h"
#include "purchase/Vip.h"
#include "shell/SlotAudit.h"

namespace {

// Draws from the current player data; an object for which expect gives no ApPanel is skipped.
void buildApPanel(engine::Object* o) {
  if (ApPanel* panel = engine::SceneFaults::expect<ApPanel>(o, "buildApPanel"))
    panel->Build(PlayerData::get(), true);
}

void endApPanel(engine::Object* o) {
  if (ApPanel* panel = engine::SceneFaults::expect<ApPanel>(o, "endApPanel")) panel->OnEnd();
}

}  // namespace

void OffersModule::install() {
  SlotAudit::markInstalled("purchase/offers");
  GameData::addRegistration("purchase/offers", [] { VipModel::init(); });
  TableDispatch::addSetter<VipModel>("vip", "vipModel_list", &PlayerData::setVipModel<VipModel>);
  // The stage pages end their panels through the purchase layer's panelEnd,
  // which ends an AP read-out too.
  StageScreenHooks::get().apPanelBuild = &buildApPanel;
  // The main page has its own hook table and gets both the build and the end function.
  Page_Main::hooks.apPanelBuild = &buildApPanel;
  Page_Main::hooks.apPanelEnd = &endApPanel;
  BattleHooks::get().vipDeployPenalty = &vip::deployPenalty;
  PlayerIapRestrictCheckPopup::registerType();
  apview::registerAll();
  vip::registerAll();
}

void OffersModule::reset() {
  ApPanel::resetHolders();
}
