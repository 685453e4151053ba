/*
 * Connects the synthesis and mix screens to the rest of the program. install registers the
 * component types, then the record fields, the table setters and the login data taker, and last
 * fills the card hooks, through which synthesis answers reach SynthesisData without the card code
 * naming it. reset empties both stores but leaves those registrations in place.
 */
#include "synthesis/SynthesisModule.h"

#include "cards/CardHooks.h"
#include "protocol/GameData.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "shell/SlotAudit.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/CardSlot.h"
#include "synthesis/MixPopup.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisPage.h"
#include "synthesis/SynthesisPopup.h"
#include "synthesis/SynthesisResults.h"
#include "synthesis/MixData.h"
#include "synthesis/MixInfoPopup.h"
#include "synthesis/MixListItem.h"
#include "synthesis/MixSelectPopup.h"
#include "synthesis/MixSlots.h"
#include "synthesis/NewCardPopup.h"
#include "synthesis/Page_Mix.h"
#include "synthesis/SynthesisData.h"
#include "title/GameServer.h"

void SynthesisModule::install() {
  SlotAudit::markInstalled("synthesis");
  ArmyInfoSlot::registerType();
  NewSynthesisSlot::registerType();
  Page_Synthesis_New::registerType();
  SynthesisPopup::registerType();
  SynthesisSlot::registerType();
  Page_Synthesis::registerType();
  SynResult::registerType();
  SynthesisBaseEffect::registerType();
  MixMatSlot::registerType();
  MixLastSlot::registerType();
  MixScrollSlot::registerType();
  MixListItem::registerType();
  Page_Mix::registerType();
  MixInfoPopup::registerType();
  MixArmySelect::registerType();
  MixSelectPopup::registerType();
  NewCardPopup::registerType();
  CardSlot::registerType();
  MixPopup::registerType();
  GameData::addRegistration("synthesis", [] {
    SynthesisModel::init();
    Synthesis::init();
    MixModel::init();
  });
  TableDispatch::addSetter<SynthesisModel>("synthesis", "synthesisModel_list",
                                           &SynthesisData::setModel);
  TableDispatch::addSetter<MixModel>("mix", "mixModel_list", &MixData::setModel);
  GameServer::setUserDataTaker("synthesis_list", [](const ResponseData::Value& part) {
    // The true marks this as the first full list, the one that comes with the login data.
    SynthesisData::setList(rowsOf<Synthesis>(part), true);
  });
  CardHooks& cards = CardHooks::get();
  cards.setSynthesisOne = [](const BeanPtr& record) {
    // The cast yields null when the record is missing or of another type, and that null is passed
    // on.
    SynthesisData::setOne(std::dynamic_pointer_cast<Synthesis>(record));
  };
  cards.callCompleteSynthesis = [](const BeanPtr& record,
                                   const std::vector<std::shared_ptr<Card>>& result) {
    // A null record still goes through here: the page takes it as an answer with nothing to show
    // and ends the request.
    SynthesisData::callCompleteSynthesis(std::dynamic_pointer_cast<Synthesis>(record), result);
  };
  cards.callSynthesisResultCallbackToPage = [] {
    SynthesisData::callSynthesisResultCallbackToPage();
  };
  cards.synthesisFailed = [] { SynthesisData::callSynthesisFailed(); };
}

void SynthesisModule::reset() {
  SynthesisData::reset();
  MixData::reset();
  // The focused tile is a static handle outside both stores, so it is cleared separately.
  ArmyInfoSlot::focused = {};
}
