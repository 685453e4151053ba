/*
 * Connects the story code to the card, quest, server and battle code by storing callbacks in their
 * slots, then registers record types and components. Control arrives later, when those callers run
 * a slot. reset goes to the two data stores only and leaves the slots filled by install in place.
 */
#include "story/StoryModule.h"

#include "battle/BattleHooks.h"
#include "campaign/Quest2Data.h"
#include "cards/CardModel.h"
#include "cards/ScriptManager.h"
#include "growth/RelationData.h"
#include "protocol/GameData.h"
#include "shell/SlotAudit.h"
#include "story/Dialogue.h"
#include "story/DialogueMain.h"
#include "story/GuideSlot.h"
#include "story/PlayerTutorialData.h"
#include "story/ScriptQuestModel.h"
#include "story/TutoPopup.h"
#include "story/TutoSlot.h"
#include "story/TutorialScript.h"
#include "title/GameServer.h"

namespace {

void fillSlots() {
  // The card's script manager is created with the first line added, so addScript has an object to
  // work on.
  RelationData::hooks.addScript = [](CardModel& card, const RelationData::Ptr<ScriptModel>& line) {
    if (!card.scriptMan) card.scriptMan = std::make_shared<ScriptManager>();
    card.scriptMan->addScript(line);
  };
  // A row of another type gives nullopt, so the caller can tell a row without a script from one
  // with an id.
  Quest2Data::hooks.scriptId = [](const Bean& row) -> std::optional<int> {
    const auto* script = dynamic_cast<const ScriptQuestModel*>(&row);
    return script ? std::optional<int>(script->id) : std::nullopt;
  };
  Quest2Data::hooks.prepareScript = [](Bean& row) {
    if (auto* script = dynamic_cast<ScriptQuestModel*>(&row)) script->procMsg();
  };
  // A part that holds something other than a bean list is ignored and the stored flags stay as
  // they are. The battle slot below feeds the same store.
  GameServer::setUserDataTaker("player_tutorial_list", [](const ResponseData::Value& part) {
    if (const auto* list = std::get_if<BeanList>(&part)) PlayerTutorialData::setData(*list);
  });
  BattleHooks& battle = BattleHooks::get();
  battle.setPlayerTutorialList = [](const BeanList& list) { PlayerTutorialData::setData(list); };
  battle.readyTutorial = [] { return PlayerTutorialData::readyTutorial(); };
}

}  // namespace

void StoryModule::install() {
  SlotAudit::markInstalled("story");
  GameData::addRegistration("story", [] {
    ScriptQuestModel::init();
    PlayerTutorial::init();
  });
  fillSlots();
  Dialogue::registerType();
  TutorialScript::registerType();
  TutoPopup::registerType();
  TutoSlot::registerType();
  GuideSlot::registerType();
}

void StoryModule::reset() {
  DialogueMain::reset();
  PlayerTutorialData::reset();
}
