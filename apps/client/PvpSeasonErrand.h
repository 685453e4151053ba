#pragma once
// The scripted player's PvP season errand, after the PvP errand: from the
// home page it taps the battle button for the season page "battle", traces
// the season, BP, grade, rank line and the two opponent cards, opens the
// battle log and closes it, taps the page's rank button for "ranking" (the
// weekly PvP tab), taps the season tab and turns one page on, and closes the
// popup. It challenges the first opponent card; the war plays itself, its
// result is left by Escape, and the season page comes back with the log
// shown once, which it closes with the page. Back home it taps the home
// page's rank button, which
// opens "ranking" on the normal campaign's tab, and closes it. Two
// reports: "pvp season" (the page drawn from the war state, its log shown,
// the war from a card back on the page with the log) and "rankings" (each tab drawn from its own
// answer, the page turned). Each step is traced; a step that waits too long ends the errand.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

enum class PvpSeasonErrandStep {
  Open,
  Page,
  Log,
  LogClosed,
  WeekTab,
  SeasonTab,
  NextPage,
  RankClosed,
  War,
  Result,
  Back,
  LogAgainClosed,
  PageClosed,
  HomeRank,
  HomeRankClosed,
  Done
};

class PvpSeasonErrand : public SteppedErrand<PvpSeasonErrandStep> {
public:
  using Step = PvpSeasonErrandStep;
  using Report = std::function<void(const std::string& part, bool done, const std::string& why)>;

  PvpSeasonErrand(std::function<void(const std::string&)> note, Report report)
      : SteppedErrand("pvp season", std::move(note)), m_report(std::move(report)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  // Ends the errand, reporting each part not reported yet as not done.
  void giveUp(const std::string& why);
  // Once done: the parts not reported yet, as not done.
  void reportOwed();

  Report m_report;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  bool m_seasonReported { false };
  bool m_owedReported { false };
  int m_logRows { 0 };
  int m_target { 0 };
  std::string m_result;
  std::string m_rankings;
};
