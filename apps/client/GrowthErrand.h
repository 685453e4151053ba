#pragma once
// The scripted player's lord, research and buff errands, after the mix
// errand, each from the home page by its own button: the lord page (its
// guide closed if it shows, lord 2 opened and its open effect closed, lord
// 1 raised a level, back home), the research page (the first research of
// the shown tab a level can be bought for, back home), and the buff bar's
// list "buf_info" (read and closed). Each part reports its own summary line
// ("lord", "research", "buffs"); a part with nothing left to do (a
// returning player's lord already open, a research at its top) says what
// was done before. A part given up (refused, or a step that waited too
// long) reports its line and the next part starts from the home page.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

enum class GrowthErrandStep {
  Open,
  Guide,
  OpenLord,
  OpenEffect,
  Levelup,
  Risen,
  LordBack,
  LordLeft,
  ResearchOpen,
  Research,
  Bought,
  ResearchBack,
  ResearchLeft,
  Buffs,
  BuffList,
  BuffsClosed,
  Done
};

class GrowthErrand : public SteppedErrand<GrowthErrandStep> {
public:
  using Step = GrowthErrandStep;
  // A part's end: its name, whether it did what it came for, and the line.
  using Report = std::function<void(const std::string& part, bool done, const std::string& why)>;

  GrowthErrand(std::function<void(const std::string&)> note, Report report)
      : SteppedErrand("growth", std::move(note)), m_report(std::move(report)) {}

  // The next part starts from the home page: the player walks back first.
  bool wantsHome() const {
    return m_steps.step() == Step::ResearchOpen || m_steps.step() == Step::Buffs;
  }
  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  void endPart(const std::string& part, bool done, const std::string& why, Step next,
               std::int64_t frame);
  bool leavePage(const std::string& key, Step next, std::int64_t frame);
  // A step given up ends the part it belongs to (reported); the next part
  // goes on, the errand ends after the last.
  void giveUp(const std::string& why);

  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  Report m_report;
  std::string m_lordDone;
  int m_level { 0 };
  int m_research { 0 };
  int m_researchLevel { 0 };
  std::size_t m_bonuses { 0 };
  // The frame of the look under way.
  std::int64_t m_frame { 0 };
};
