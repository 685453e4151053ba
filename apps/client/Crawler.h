#pragma once
// A player's hand that taps everything: on each screen it is given, it taps
// every control a finger could tap, one at a time, and comes back; it types
// into every text field and drags every list. It acts only through Hands
// (the hit test, drags, the back key, typing) and reads only what a player
// has: the screen's name, the requests the client sent and what the server
// answered, the loading cover, the picture (what the visible graphics
// show and where).
//
// What each tap did is recorded: the requests it sent, the screen it opened
// or closed, the picture changed, or nothing. What it flags, each a finding
// with the screen, the control and what was seen:
//   dead      the tap sent nothing, opened nothing and changed nothing;
//   refused   a request the server had no rule for or refused (a 404, an
//             error status, no answer);
//   failure   the failure or restart popup opened;
//   loop      the loading cover still up, or one action sent more than a
//             few times, some seconds after the tap;
//   text      a raw text key, an object's name as a caption, a "$0" or
//             "{0}" left unfilled, a negative time or count, an amount of
//             "x0" or below;
//   covered   a text another graphic is drawn over;
//   offscreen a control or text outside the screen;
//   fault     a scene fault logged after the tap;
//   unreached a screen of the plan its road did not lead to;
//   lost      the crawl could not come back to the screen.
// An allow-list (CrawlAllowList) lets known findings pass, each with its
// reason; the report (report()) has a table per screen and a summary line.
//
// The crawler is stepped once a frame after the engine's step (play()). Its
// plan is a list of screens, each with its road: the taps from the home
// screen that lead to it. A tap that opens a screen no entry of the plan
// owns is crawled there, nested, up to a depth; a screen the plan owns is
// left at once (its own entry crawls it).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Hands.h"

namespace engine {
class Object;
}

class CrawlAllowList;

class Crawler {
public:
  // What the crawler reads of the client; the runner reads the game's, a
  // test its own small scene's.
  struct Senses {
    // The name of the screen on top ("main", "post_main", "scTower").
    std::function<std::string()> screen;
    // The objects whose controls belong to that screen (null: every
    // loaded scene).
    std::function<engine::Object*()> scope;
    // Something is under way a finger waits for: a request out, a popup
    // opening, a page or scene loading, a toast.
    std::function<bool()> busy;
    // The loading cover (the request overlay or the page's) is up.
    std::function<bool()> coverUp;
    // The failure or restart popup shows.
    std::function<bool()> failureShown;
    // Scene faults logged so far.
    std::function<std::size_t()> faults;
    // A screen that plays by itself shows (a battle before its result):
    // the scripted player's hands play it, the crawler waits. Unset: none.
    std::function<bool()> playsItself;
    // A screen of that name shows, on top or under another (a message
    // popup a screen opens over itself). Unset: only the top one counts.
    std::function<bool(const std::string&)> shows;
    // The shown button by which the message or question on top closes (a
    // message's OK, a question's no); null when none shows. Unset: none.
    std::function<engine::Object*()> dismiss;
    // Starts the client again on the same world, as a player who closes
    // the game and opens it again when no key or button leads home (or the
    // road was walked again four times): the scripted player logs in and
    // the crawler walks its road from home. Unset: that screen is lost.
    std::function<void()> freshStart;
  };

  // One request the client sent, once answered: its action (the address's
  // path), and what became of it ("" when answered, else "404", "no answer").
  struct Sent {
    std::string action;
    std::string refused;
  };

  struct Hop {
    // The control to tap (its path from the scene roots) and the screen it
    // opens; a tap that puts its screen in a state (a list's row chosen, a
    // tab opened) names that screen again.
    std::string control;
    std::string to;
    // Where set, the control is found in what its screen shows (a row, a
    // placed card), and `control` says which in words; null when none shows.
    std::function<engine::Object*()> find;
  };
  struct Target {
    std::string screen;
    std::vector<Hop> road;
  };

  struct Options {
    // The screen every road starts from.
    std::string home { "main" };
    std::vector<Target> plan;
    // Screens some entry of the plan crawls (this run's shard or another's).
    std::set<std::string> owned;
    // How deep screens opened by a tap are crawled in place.
    int nestedDepth { 2 };
    // Frames watched after a tap before its effect is read (the loop
    // window), and the most a tap is waited for to settle.
    int watchFrames { 180 };
    int settleLimit { 900 };
    // Frames of nothing under way that count as settled.
    int quietFrames { 12 };
    // One action sent more often than this within the window is a loop.
    int loopCount { 4 };
    // Why a control is never tapped (a purchase with real money unless
    // asked, the game's own exit); empty: it is tapped.
    std::function<std::string(const engine::Object&)> untapped;
  };

  struct Finding {
    std::string screen;
    std::string control;
    std::string kind;
    std::string seen;
    // The allow-list entry's reason and kind when it is allowed.
    std::string allowed;
  };

  // What one tap (a type, a drag) came to.
  struct Act {
    std::string control;
    std::string did;
  };
  struct ScreenTable {
    std::vector<Act> acts;
    // Controls a finger could not tap, with why.
    std::vector<std::string> skipped;
    bool reached { false };
  };

  Crawler(Senses senses, Options options, Hands::Note note);
  ~Crawler();
  Crawler(const Crawler&) = delete;
  Crawler& operator=(const Crawler&) = delete;

  // One look a frame, after the engine's step. Returns what the next
  // frames are for.
  enum class Turn {
    // The crawler's (it acts or waits).
    Mine,
    // The scripted player's: after a restart the client logs in again;
    // the crawler goes on once `playerHome` tells it the home screen is back.
    Player,
    Done,
  };
  Turn play(std::int64_t frame, bool playerHome = true);
  bool done() const { return m_state == State::Done; }

  // The client sent a request and it was answered (or failed).
  void sent(Sent request);

  void allow(const CrawlAllowList* list) { m_allow = list; }
  const std::vector<Finding>& findings() const { return m_findings; }
  int notAllowed() const;
  const std::map<std::string, ScreenTable>& screens() const { return m_screens; }
  int tapped() const { return m_tapped; }

  // The report: a table per screen (each act and what it did, the
  // findings), then the summary line.
  void report(std::ostream& out) const;
  std::string summary() const;

  // What a text shows that a player should not see; empty when nothing.
  static std::string textProblem(const std::string& text, const std::string& objectName);

  // Of the shown screens given (popups of several layers), the one a
  // player sees on top: at the centre of each, the hit test tells which of
  // them is drawn over it there (the first graphic hit that belongs to one
  // of them). The top is the one none is drawn over, the one over the most
  // others first, then the later given. Null when none is given.
  static engine::Object* drawnOnTop(const std::vector<engine::Object*>& screens);

private:
  enum class State { Start, Homing, Walking, Crawling, Watching, Returning, Restarting, Done };
  // Fresh starts of the client a screen may cost before it is given up
  // as lost, and the frames the client is given to leave home after one.
  static constexpr int kFreshStarts = 3;
  static constexpr int kLeaveFrames = 300;
  // A tap that keeps its screen: the picture is looked at every few frames
  // until it holds still, up to a limit.
  static constexpr int kStillFrames = 10;
  static constexpr int kStillLimit = 300;
  struct Frame {
    std::string screen;
    int depth { 0 };
    bool checked { false };
    // Controls left untapped at the last look, past the one tapped then
    // (-1: not looked at yet).
    int left { -1 };
  };
  struct Watch;

  bool settled(std::int64_t frame);
  void to(State state, std::int64_t frame);
  void flag(const std::string& screen, const std::string& control, const std::string& kind,
            const std::string& seen);
  void record(const std::string& screen, const std::string& control, const std::string& did);
  void nextTarget(std::int64_t frame);
  Turn home(std::int64_t frame);
  Turn walk(std::int64_t frame);
  Turn crawl(std::int64_t frame);
  Turn watch(std::int64_t frame);
  Turn comeBack(std::int64_t frame);
  Turn restart(std::int64_t frame, bool playerHome);
  void checkTexts(const std::string& screen);
  // The next control of the top frame's screen not tapped yet; null when
  // every one is done.
  engine::Object* nextControl(const std::string& screen);
  // How many controls of the screen a finger could still tap, past `but`.
  int untappedBut(const std::string& screen, const engine::Object* but) const;
  // The screen of the plan was left with nothing untapped at its last look:
  // it needs no road back.
  bool nothingLeft() const;
  std::string key(const std::string& screen, const engine::Object& control) const;
  void failure(std::int64_t frame, const std::string& control);
  // Back to the top frame's screen failed: walk its road again.
  void rewalk(std::int64_t frame, const std::string& why);
  // Lost on the way: the client started again, then the road walked; false
  // when no fresh start is left (the screen is given up).
  bool startFresh(std::int64_t frame, const std::string& why);

  Senses m_senses;
  Options m_options;
  Hands::Note m_note;
  Hands m_hands;
  const CrawlAllowList* m_allow { nullptr };
  State m_state { State::Start };
  std::int64_t m_since { 0 };
  std::int64_t m_quietSince { -1 };
  std::size_t m_target { 0 };
  bool m_targetStarted { false };
  std::size_t m_hop { 0 };
  bool m_hopTapped { false };
  // When the last hop was tapped, and the picture's look since.
  std::int64_t m_hopAt { 0 };
  std::size_t m_hopLook { 0 };
  int m_hopBacks { 0 };
  std::vector<Frame> m_stack;
  int m_backs { 0 };
  int m_rewalks { 0 };
  // Fresh starts of the client for the current screen, and whether the
  // scripted player was seen away from home since the last one.
  int m_freshStarts { 0 };
  bool m_awaySeen { false };
  int m_drags { 0 };
  std::string m_dragging;
  std::unique_ptr<Watch> m_watch;
  std::vector<Sent> m_sent;
  std::set<std::string> m_done;
  std::set<std::string> m_complete;
  std::set<std::string> m_findingKeys;
  // Per screen: graphics seen changing with no tap.
  std::map<std::string, std::set<std::string>> m_restless;
  std::vector<Finding> m_findings;
  std::map<std::string, ScreenTable> m_screens;
  int m_tapped { 0 };
};
