/*
 * Connects the battle code to the rest of the game: install registers the initialisers, the setter
 * for the defence base rows and two card hooks that read InterDefence when called, and reset
 * clears the battle state held in statics.
 */
#include "battle/BattleModule.h"

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceBaseModel.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "cards/Card.h"
#include "cards/CardHooks.h"
#include "equipment/EquipmentRecords.h"
#include "modes/ModesRecords.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "social/SocialRecords.h"

void BattleModule::install() {
  GameData::addRegistration("battle", [] {
    DefenceCrypt::init();
    DefenceBaseModel::init();
  });
  SocialRecords::install();
  EquipmentRecords::install();
  ModesRecords::install();
  TableDispatch::addSetter<DefenceBaseModel>(
      "defenceBase", "defenceBaseModel_list",
      [](const std::vector<std::shared_ptr<DefenceBaseModel>>& rows) {
        PlayerData::setDefenceBaseModel(rows);
      });

  CardHooks& cards = CardHooks::get();
  cards.oppoCardGrade = [](int cardId) -> std::optional<int> {
    // Null entries are skipped and the first match wins. A card not in the list gives nullopt,
    // which a caller can tell from a real grade of 0.
    for (const auto& c : InterDefence::oppoCardList)
      if (c && c->card_id == cardId) return c->grade;
    return std::nullopt;
  };
  // Hands out a pointer to the list, not a copy.
  cards.infiniteBufModelList = [] { return &InterDefence::infiniteBufView(); };
}

void BattleModule::reset() {
  InterDefence::reset();
  WaveLogic::reset();
  DefenceMain::state = DefenceMain::DefenceState::None;
  DefenceMain::result = DefenceMain::DefenceResult::None;
}
