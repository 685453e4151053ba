/*
 * Registers the growth screens' component types and lets the home page drive its buff bar without
 * knowing BufMain. Page_Main calls the two hooks with the bar's object, and barOf finds the
 * component on it. The relation screens install and reset themselves and are only called from
 * here.
 */
#include "growth/GrowthScreens.h"

#include "engine/core/Object.h"
#include "growth/buff/BufMain.h"
#include "growth/buff/BufPopup.h"
#include "growth/lord/LordPopups.h"
#include "growth/lord/Page_Lord.h"
#include "growth/lord/SlotLord.h"
#include "growth/relation/ClassicRelationScreens.h"
#include "growth/relation/RelationScreens.h"
#include "growth/research/AdjutantPopup.h"
#include "growth/research/Page_Research.h"
#include "growth/research/ResearchSlot.h"
#include "lobby/Page_Main.h"
#include "shell/SlotAudit.h"

namespace {

void registerComponents() {
  SlotLord::registerType();
  Page_Lord::registerType();
  LordBuffPopup::registerType();
  SlotLordCondCard::registerType();
  LordCondCardListPopup::registerType();
  LordResetPopup::registerType();
  LordResetCompletePopup::registerType();
  ResearchSlot::registerType();
  Page_Research::registerType();
  AdjutantPopup::registerType();
  BufMain::registerType();
  BufPopup::registerType();
}

// Null for a missing bar or one without the component; both hooks then do nothing.
BufMain* barOf(engine::Object* bar) {
  return bar ? bar->getComponent<BufMain>() : nullptr;
}

}  // namespace

void GrowthScreens::install() {
  SlotAudit::markInstalled("growth/screens");
  registerComponents();
  Page_Main::hooks.bufMainBuild = [](engine::Object* bar, std::shared_ptr<Card> card) {
    if (BufMain* main = barOf(bar)) main->Build(std::move(card));
  };
  Page_Main::hooks.bufMainClear = [](engine::Object* bar) {
    if (BufMain* main = barOf(bar)) main->Clear();
  };
  RelationScreens::install();
  ClassicRelationScreens::registerTypes();
}

// The buff bar hooks keep no object between calls, since the bar comes in as an argument, so they
// leave nothing to drop here.
void GrowthScreens::reset() {
  RelationScreens::reset();
  ClassicRelationScreens::reset();
}
