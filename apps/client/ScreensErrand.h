#pragma once
// The scripted player's visits to the screens the other errands pass by,
// after the last of them, each from a quiet home page by the roads a player
// takes (the navigation audit's): the event popup by the home page's event
// button, its quest event's tab; the home page's present row, a claim that
// grants a card revealed in "present_card_get", and one whose claim is a
// choice of level-up pieces, chosen in "pieceselect"; the lucky-bag board
// "funevent2" (a full mission claimed, its reveal, its rewards) and the kill
// goals "funevent3" (a reached daily goal claimed); the package mail's pick
// in "package_item"; the troop page's army type help "armyTypeInfo", a
// placed card taken off through "Release" and then put over an occupied
// slot through "comparechar"; "grade_up" from the card information popup of
// a card with the pieces its grade costs, its reveal tapped away; a costume
// bought and worn in the boutique. "tutorial" has no button in the shipped
// scene: it is reported with no way in. (The attendance popup's relay is
// claimed where the popup is answered, AutoPlayer::claimRelay.) Each screen
// ends in one summary line: done only once its own answer was applied and
// shown, else nothing to do or not done, with why; a step that waits too
// long ends its visit not done. Between two visits the player walks home
// (wantsHome). Questions ("Decision") are answered by the player's message
// answer, as everywhere.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Hands.h"
#include "HomeButtons.h"

class ScreensErrand {
public:
  using Note = std::function<void(const std::string&)>;
  enum class Result { Done, NothingToDo, NotDone };
  struct Report {
    std::string screen;
    Result result;
    std::string why;
  };

  explicit ScreensErrand(Note note);

  // One look a frame, once the home page stands quiet for a visit's start
  // (wantsHome); true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_visit >= visitCount(); }
  bool started() const { return m_started; }
  // Between two visits: the player first walks back to a quiet home page.
  bool wantsHome() const { return m_step == 0; }
  // The summary lines made since the last call, in order.
  std::vector<Report> takeReports() { return std::exchange(m_reports, {}); }
  // Every summary line the errand makes, for the lines of a run cut short.
  static const std::vector<std::string>& screens();

private:
  // A step waits this many frames before its visit gives up.
  static constexpr std::int64_t kWait = 900;

  // One visit: the line it ends with and its look a frame.
  struct Visit {
    const char* line;
    bool (ScreensErrand::*play)();
  };
  static const std::vector<Visit>& visits();
  static int visitCount();
  bool visitEvent();
  bool visitTutorial();
  bool visitPresent();
  bool visitPieces();
  bool visitBoard();
  bool visitGoals();
  bool visitPackage();
  bool visitArmyTypes();
  bool visitCompare();
  bool visitRelease();
  bool visitGradeUp();
  bool visitBoutique();

  // The next step, traced.
  void next(const std::string& line);
  // The screen's line; the visit goes on (a visit may own two lines).
  void report(const std::string& screen, Result result, const std::string& why);
  // The visit ends: its own line, then on to the next.
  void finish(const std::string& screen, Result result, const std::string& why);
  // A tap that was refused ends the visit not done, naming why.
  bool tapped(bool ok, const std::string& screen);
  // Taps the shown reward popup's OK; false when none shows.
  bool tapRewards();
  // Opens by the home page's button for the action; false, the visit
  // ended, when there is none or it refused the tap.
  bool openFromHome(const std::string& action, const std::string& screen);
  // Closes the shown popup by its close button, else the back key.
  void close(engine::Object* popup, const std::string& what);
  // The troop page's deck view, walked to from home: true once shown.
  // `acted` tells whether it tapped.
  bool deckView(const std::string& screen, bool& acted);

  Note m_note;
  Hands m_hands;
  int m_visit { 0 };
  int m_step { 0 };
  std::int64_t m_frame { 0 };
  std::int64_t m_since { 0 };
  // The frame the visit under way began at: a refusal of a request queued
  // since answers it.
  std::int64_t m_visitBegun { 0 };
  bool m_started { false };
  // The visit under way has made a line of its own.
  bool m_reported { false };
  std::vector<Report> m_reports;
  // What the visit under way saw, for its line.
  std::string m_got;
  int m_card { 0 };
  int m_slot { 0 };
  int m_count { 0 };
  ErrandScreen::CardInfoRoad m_road;
};
