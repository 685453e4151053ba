#pragma once
// The full-screen panel shown when the player's level rises: the new level
// and what grew with it (maximum stamina, the PvP deck cost limit, the
// maximum army card level, the lord points granted). It registers with the
// page manager when created and is started through
// GameView::runLevelupEffectNew(callback); the callback runs once when the
// panel closes (its close control, the back key, or by itself after 3 s
// while a stage auto-repeat has repetitions left), so the caller can go on.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class LevelupEffectNew : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Hides the panel.
  void Clear();
  void onLevelUpEffect(std::function<void()> callback);
  // Runs the kept callback once and hides the panel. Bound to the close
  // control ("onClose").
  void onClose();

  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::Text> txt_ap_prev;
  engine::Handle<engine::Text> txt_ap_next;
  engine::Handle<engine::Text> txt_pvp_cost_prev;
  engine::Handle<engine::Text> txt_pvp_cost_next;
  engine::Handle<engine::Text> txtArmyMaxLevelPrev;
  engine::Handle<engine::Text> txtArmyMaxLevelNext;
  engine::Handle<engine::Text> txtLordPoint;
  std::function<void()> retCallback;

  // What the panel asks of subsystems built later; empty reads as none.
  struct Hooks {
    // A stage auto-repeat runs and is not at its last repetition.
    std::function<bool()> autoRepeatHasMore;
    // The display name of a reward value (type name, id, amount).
    std::function<std::string(const std::string& type, int id, int amount)> rewardName;
  };
  static Hooks hooks;

  static constexpr double kAutoCloseSeconds = 3;

private:
  engine::Routine autoClose();
};
