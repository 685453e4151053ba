#pragma once
// What the root object's focus and pause handling (Game::onApplicationFocus,
// Game::onApplicationPause, Game::setLocalPushes) asks of subsystems built
// later: the expedition and tower records, the forge's production tab and
// the battle's pause. Each owner fills its slots when it lands; an empty
// slot reads as "no such record" or "no such screen".

#include <functional>

class GameFocus {
public:
  struct Hooks {
    // The player's expedition record exists.
    std::function<bool()> hasPlayerSearch;
    // Refreshes its remaining times.
    std::function<void()> searchMakeRemainTime;
    std::function<int()> searchMaxMapCount;
    // Status of the map (1 = under way) and its remaining seconds, for map
    // indices from 1.
    std::function<int(int mapIndex)> searchMapStatus;
    std::function<int(int mapIndex)> searchMapRemainTime;
    // The player's tower record exists.
    std::function<bool()> hasPlayerTower;
    // The forge's production tab exists and is shown; rebuilds it.
    std::function<bool()> produceTabShown;
    std::function<void()> buildProduce;
    // The battle of the battle scene is being played (not paused, not over).
    std::function<bool()> battleIsPlaying;
    // Toggles the battle's pause popup (stops battle time and shows it).
    std::function<void()> toggleBattlePause;
  };
  static Hooks hooks;

  // The reloads sent when the app returns; the forge tab only on a focus
  // gain.
  static void reloadTimedState(bool withProduceTab);

  static void reset() { hooks = Hooks {}; }
};
