/*
 * Builds the parameter lists of battle events and passes them, with fixed event names, to one
 * common sink. The start, win and lose functions add nothing themselves; the list functions beside
 * them decide content and order, and withOutcome() appends the result. Level-ups go their own way
 * and also set a user property.
 */
#include "shell/FirebaseAnalytics.h"

#include "engine/platform/Platform.h"

namespace {

using Parameters = FirebaseAnalytics::Parameters;

// The outcome becomes a parameter name with the value 1, not a value: defenceStart(3, 2) yields
// DefenceType "defence", SectionId 3, StageIdx 2, Start 1. The list is taken by value, so the
// caller's own list stays unchanged.
Parameters withOutcome(Parameters parameters, std::string_view outcome) {
  parameters.push_back({ std::string(outcome), 1 });
  return parameters;
}

}  // namespace

void FirebaseAnalytics::logEvent(std::string_view /*name*/, const Parameters& /*parameters*/) {}

void FirebaseAnalytics::playerLevelup(int level) {
  // The property is text and the event parameter a number: level 12 is sent as "12" here and built
  // as the integer 12 below.
  engine::Platform::instance().analytics().setUserProperty(kLevelProperty, std::to_string(level));
  logEvent(kLevelUpEvent, { { std::string(kLevelParameter), level } });
}

Parameters FirebaseAnalytics::defenceParams(int section_id, int stage_idx,
                                            std::string_view outcome) {
  return withOutcome(
      { { "DefenceType", "defence" }, { "SectionId", section_id }, { "StageIdx", stage_idx } },
      outcome);
}

// Instant follows the outcome, so an instant win ends in Win 1, Instant "True". It is written as
// text because ParamValue holds only an integer or a string.
Parameters FirebaseAnalytics::defenceWinParams(int section_id, int stage_idx, bool instant) {
  Parameters parameters = defenceParams(section_id, stage_idx, "Win");
  parameters.push_back({ "Instant", instant ? "True" : "False" });
  return parameters;
}

// towerWin(1, 40) yields DefenceType "tower", Enhance 1, Seq 40, Win 1.
Parameters FirebaseAnalytics::towerParams(int enhance, int seq, std::string_view outcome) {
  return withOutcome({ { "DefenceType", "tower" }, { "Enhance", enhance }, { "Seq", seq } },
                     outcome);
}

// The outcome is fixed here because warStart() is the only war event: DefenceType "war", Start 1.
Parameters FirebaseAnalytics::warParams() {
  return withOutcome({ { "DefenceType", "war" } }, "Start");
}

Parameters FirebaseAnalytics::infiniteParams(int seq, std::string_view outcome) {
  return withOutcome({ { "DefenceType", "infinite" }, { "Seq", seq } }, outcome);
}

void FirebaseAnalytics::defenceStart(int section_id, int stage_idx) {
  logEvent("defence_start", defenceParams(section_id, stage_idx, "Start"));
}

void FirebaseAnalytics::defenceWin(int section_id, int stage_idx, bool instant) {
  logEvent("defence_win", defenceWinParams(section_id, stage_idx, instant));
}

void FirebaseAnalytics::defenceLose(int section_id, int stage_idx) {
  logEvent("defence_lose", defenceParams(section_id, stage_idx, "Lose"));
}

void FirebaseAnalytics::towerStart(int enhance, int seq) {
  logEvent("tower_start", towerParams(enhance, seq, "Start"));
}

void FirebaseAnalytics::towerWin(int enhance, int seq) {
  logEvent("tower_win", towerParams(enhance, seq, "Win"));
}

void FirebaseAnalytics::towerLose(int enhance, int seq) {
  logEvent("tower_lose", towerParams(enhance, seq, "Lose"));
}

void FirebaseAnalytics::warStart() {
  logEvent("war_start", warParams());
}

void FirebaseAnalytics::infiniteStart(int seq) {
  logEvent("infinite_start", infiniteParams(seq, "Start"));
}

void FirebaseAnalytics::infiniteWin(int seq) {
  logEvent("infinite_win", infiniteParams(seq, "Win"));
}

void FirebaseAnalytics::infiniteLose(int seq) {
  logEvent("infinite_lose", infiniteParams(seq, "Lose"));
}
