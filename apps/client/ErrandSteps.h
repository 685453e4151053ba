#pragma once
// The step clock every scripted errand keeps: the step it is at, since which
// frame, and what became of it. Each step is traced as it starts; a step
// that waits longer than its time ends the errand, traced as
// "<name> errand: <why>; it ends". A refusal the server answered one of the
// errand's requests with ends it at the next look, "refused: <message>",
// except at the steps that read their refusals themselves.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "Hands.h"
#include "HomeButtons.h"

template <class Step>
class ErrandSteps {
public:
  using Note = std::function<void(const std::string&)>;
  static constexpr std::int64_t kWait = 900;

  ErrandSteps(std::string name, Note note, Step first)
      : m_name(std::move(name)), m_note(std::move(note)), m_step(first) {}

  Step step() const { return m_step; }
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }
  // The frame the current step started at.
  std::int64_t since() const { return m_since; }
  const std::string& outcome() const { return m_outcome; }
  void setOutcome(std::string outcome) { m_outcome = std::move(outcome); }

  // Called first in each frame's look; the first call starts the clock.
  // False once done, or when the server refused one of the errand's
  // requests or the step has waited past its time (then the errand gives
  // up, through `giveUpBy` when given: an errand of parts may go on with
  // its next part).
  bool look(std::int64_t frame, const std::function<void(const std::string&)>& giveUpBy = {}) {
    if (done()) return false;
    if (!m_started) {
      m_started = true;
      m_since = frame;
      m_refusalsFrom = frame;
    }
    const auto end = [&](const std::string& why) {
      if (giveUpBy)
        giveUpBy(why);
      else
        giveUp(why);
    };
    if (const std::optional<std::string> refusal = ErrandScreen::refusalSince(m_refusalsFrom)) {
      // A refusal counts once, here or at a step that reads it itself.
      m_refusalsFrom = frame + 1;
      if (!m_ownRefusals.contains(m_step)) {
        end("refused: " + *refusal);
        return false;
      }
    }
    if (frame - m_since > kWait) {
      // A refusal answered meanwhile is why the step never came.
      const std::optional<std::string> refusal = ErrandScreen::messageAnsweredSince(m_since);
      end(refusal ? "refused: " + *refusal : "waited " + std::to_string(kWait) + " frames in vain");
      return false;
    }
    return true;
  }
  // At `step` the errand reads a refusal itself (and says what it did
  // after it).
  void readsRefusalsAt(Step step) { m_ownRefusals.insert(step); }

  void next(Step step, std::int64_t frame, const std::string& line) {
    m_step = step;
    m_since = frame;
    m_note(line);
  }

  void giveUp(const std::string& why) {
    m_note(m_name + " errand: " + why + "; it ends");
    m_outcome = why;
    m_step = Step::Done;
  }

  void note(const std::string& line) const { m_note(line); }
  // The step goes on, its time counted again from `frame`.
  void restartClock(std::int64_t frame) { m_since = frame; }

private:
  std::string m_name;
  Note m_note;
  Step m_step;
  std::int64_t m_since { 0 };
  // A refusal of a request queued since this frame (the first look's, or
  // after a refusal a step read itself) answers this errand.
  std::int64_t m_refusalsFrom { 0 };
  bool m_started { false };
  std::string m_outcome;
  std::set<Step> m_ownRefusals;
};

// What an errand of steps shows its player: done, started, succeeded and
// the outcome, over its step clock (first step Step::Open).
template <class Step>
class SteppedErrand {
public:
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

protected:
  SteppedErrand(std::string name, typename ErrandSteps<Step>::Note note)
      : m_steps(std::move(name), std::move(note), Step::Open) {}

  // Once the battle scene shows its result, keeps its word ("won", "lost")
  // in `result` and goes on to `next`, traced "<what> <result>; leave the
  // result"; while the battle plays, the step's clock starts again.
  void battleEnded(std::int64_t frame, const std::string& what, Step next, std::string& result) {
    const std::optional<std::string> shown =
        ErrandScreen::battleResultShown([&] { m_steps.restartClock(frame); });
    if (!shown) return;
    result = *shown;
    m_steps.next(next, frame, what + " " + result + "; leave the result");
  }
  // Once the result's buttons show with nothing under way, leaves the
  // result by Escape and goes on to `next`, traced `line`. True when it
  // pressed.
  bool leaveResult(Hands& hands, std::int64_t frame, bool buttonsShown, Step next,
                   const std::string& line) {
    if (!buttonsShown || !ErrandScreen::idle()) return false;
    hands.back("leave the result");
    m_steps.next(next, frame, line);
    return true;
  }

  // From the quiet home page: taps its button for `key` and goes on to
  // `next`, traced "<who>: tap <button> for <what>"; no such button or a
  // tap it refuses gives the errand up through `giveUp`. True when it
  // tapped.
  bool openFromHome(std::int64_t frame, const std::string& who, const std::string& key,
                    const std::string& what, Step next,
                    const std::function<void(const std::string&)>& giveUp) {
    if (!ErrandScreen::quietHome()) return false;
    const HomeButtons::Opening opening = HomeButtons::open(key);
    if (opening.noRoad() || !opening.ok()) {
      giveUp(opening.noRoad() ? opening.line(what) : opening.why());
      return false;
    }
    m_steps.next(next, frame, who + ": " + opening.line(what));
    return true;
  }

  // Taps the button bound to `method` at or below `root`; a refusal gives
  // the errand up with its reason. True: the look acted.
  bool tapOrGiveUp(Hands& hands, const engine::Object* root, std::string_view method,
                   const std::string& what, const Hands::Argument& argument = {}) {
    if (!hands.tapBound(root, method, what, argument)) m_steps.giveUp(hands.why());
    return true;
  }

  ErrandSteps<Step> m_steps;
  bool m_succeeded { false };
};
