#pragma once
// How a player reaches every page and popup of the shipped scenes. The
// roads come from two places: the buttons of the loaded scenes, read from
// their bound calls through a table of the methods that open something,
// and a table of the roads the code opens by itself (a server answer, a
// battle's end, a timer, a button bound in code, another popup's button).
// Starting from the client's start, a screen is reached when a road leads
// to it from a reached screen. A screen whose roads start only on a screen
// not built yet waits for it, as the slot audit treats an unbuilt owner; a
// screen nothing opens is listed with the reason, and so is one whose
// opening handler the shipped scene carries no button for yet. Any other
// key has no way in: the audit test fails on it.
//
// Roads name screens by key; where a page and a popup share a key
// ("synthesis"), "page:" or "popup:" before it says which. The mode scenes
// a player stands in ("scTower", "scSearch", "scInfinite", "scBattleRoom",
// "scRelation") are places too, with their buttons as roads.
//
// A scene button counts as a road only when a finger could take it in the
// state its screen shows in: the button enabled and interactable, it and
// every object between it and its page, popup or scene root active, no
// canvas group on the way hiding it or stopping its taps, and nothing of
// its screen drawn over its centre. A button the shipped scene keeps
// hidden counts only where the screen's own code shows it (a table with
// the condition). A button whose call opens a page or popup by a key that
// nothing registers is a problem of the table.

#include <string>
#include <vector>

class NavigationAudit {
public:
  enum class Way {
    // A button of a shipped scene, found by its bound call.
    SceneButton,
    // A button whose call the code binds (a list row, a widget made in code).
    CodeButton,
    // A server answer (after a button, or at the login).
    Answer,
    // The end of a battle.
    BattleEnd,
    // A timer or a screen's own show step.
    Timer,
    // Another popup's button or its close.
    PopupButton,
    // The client's own start (the login's end).
    Start,
  };

  struct Road {
    // The page or popup key it opens, or a scene name ("scDefence").
    std::string to;
    Way way { Way::SceneButton };
    // The screen it starts on: a page or popup key, a scene name, or empty
    // for the client's start.
    std::string from;
    // Which button (its scene path) or what opens it, in words.
    std::string by;
    // Why a finger could not take the button in the state its screen
    // shows in (hidden, not interactable, covered); empty: the road counts.
    std::string refused;
  };

  enum class State { Reached, Waits, NoOpener, NoButtonYet, Missing };

  // The mode scenes listed as places.
  static const std::vector<std::string>& places();

  struct Entry {
    std::string key;
    // "page", "popup" or "scene".
    std::string kind;
    State state { State::Missing };
    // Roads that lead to it, found and from the table.
    std::vector<Road> roads;
    // For Waits: the screen not built yet; for NoOpener: why nothing opens
    // it; for NoButtonYet: the handler no shipped button calls.
    std::string note;
  };

  // Roads read from the buttons of every loaded scene.
  static std::vector<Road> sceneRoads();
  // The roads the code opens by itself, each checked where it can be: the
  // function that opens it exists (at build time), a button bound in code
  // is there in the loaded scene, a list row's template carries its call.
  static const std::vector<Road>& codeRoads();
  // Problems with the code table against the loaded scenes: a named button
  // or template call that is not there, a button the table says its screen
  // shows that is not there, and a button bound to a key that no page or
  // popup registers.
  static std::vector<std::string> tableProblems();

  // Every page and popup key registered with GameView and every place,
  // with its roads and its state, in key order.
  static std::vector<Entry> listing();
  // Keys with no way in (State::Missing).
  static std::vector<std::string> missing();
  // Keys that the table says nothing opens (or no button opens yet), yet a
  // road reaches: the table is out of date.
  static std::vector<std::string> staleNoOpener();
  // One line per key: kind, key, state, then its roads.
  static std::string report();

  static const char* wayName(Way way);
  static const char* stateName(State state);
};
