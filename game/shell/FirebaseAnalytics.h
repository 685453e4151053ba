#pragma once
// The one road from game code to the analytics service. Only the player's
// level reaches the service (as the user property "level"); the battle and
// mode events are built here but their sink delivers nothing, so a battle
// never produces an analytics call. The service itself is made ready by the
// root object's start-up check; this class sets nothing up.
//
// Stateless; main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class FirebaseAnalytics {
public:
  using ParamValue = std::variant<std::int32_t, std::string>;
  struct Parameter {
    std::string name;
    ParamValue value;
    bool operator==(const Parameter&) const = default;
  };
  using Parameters = std::vector<Parameter>;

  // The event sink: delivers nothing.
  static void logEvent(std::string_view name, const Parameters& parameters);

  // Sets the user property "level" to the level in decimal (the only call
  // that reaches the service), then builds the service's level-up event.
  static void playerLevelup(int level);

  static void defenceStart(int section_id, int stage_idx);
  static void defenceWin(int section_id, int stage_idx, bool instant);
  static void defenceLose(int section_id, int stage_idx);
  static void towerStart(int enhance, int seq);
  static void towerWin(int enhance, int seq);
  static void towerLose(int enhance, int seq);
  static void warStart();
  static void infiniteStart(int seq);
  static void infiniteWin(int seq);
  static void infiniteLose(int seq);

  // The parameter lists the operations above build, in order. outcome is
  // "Start", "Win" or "Lose".
  static Parameters defenceParams(int section_id, int stage_idx, std::string_view outcome);
  static Parameters defenceWinParams(int section_id, int stage_idx, bool instant);
  static Parameters towerParams(int enhance, int seq, std::string_view outcome);
  static Parameters warParams();
  static Parameters infiniteParams(int seq, std::string_view outcome);

  // The service's predefined level-up event and its level parameter.
  static constexpr std::string_view kLevelUpEvent = "level_up";
  static constexpr std::string_view kLevelParameter = "level";
  // The user property set on each level-up.
  static constexpr std::string_view kLevelProperty = "level";
};
