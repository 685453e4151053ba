#pragma once
// The home page's own buttons, as a player finds them: the button on the
// shown page "main" whose click runs the page's menu with a key
// ("collection", "stage", "gacha"...) or one of its named actions
// ("clickPost", "clickDailyQuest"...), pressed at its centre through the
// hit test, so that what covers it or locks it stops the tap as it stops a
// player's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>


class Card;
class CardInfoPopup;
class Hands;
template <class Step>
class ErrandSteps;
class InfiPage;
class Page_BattleRoad;
class Page_Troop;
class TroopDeployItem;

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace HomeButtons {

// The shown home page's button for the menu key or action; null when the
// page is not shown or has no such button.
engine::Object* find(const std::string& keyOrAction);

// Presses and releases the pointer at the button's centre (the click lands
// on the second frame after). Empty when pressed; else why not: the
// tutorial's lock shows on it, it is not interactable, or a finger could
// not tap it (UiDriver::refusal).
std::string tap(engine::Object& button);

// What opening a page or popup from the home page came to.
struct Opening {
  // The button tapped; empty when the home page has none for the key.
  std::string button;
  // Why the button took no tap; empty when it took one or there was none.
  std::string refused;

  bool ok() const { return refused.empty(); }
  // No button of the home page opens it: there is no road from home.
  bool noRoad() const { return button.empty(); }
  // The trace line: "tap <button> for <what>" (the tap made), or "no
  // road: no button of the home page opens <what>".
  std::string line(const std::string& what) const;
  // "the <button> button refused (<why>)".
  std::string why() const;
};

// Taps the home page's button for `key` as a player would.
Opening open(const std::string& key);

}  // namespace HomeButtons

// The look of the screen the errands wait on.
namespace ErrandScreen {

// The scene shown is `name`.
bool inScene(const char* name);
// The object at `path` in the scene "scMain", or null.
engine::Object* onMain(const std::string& path);
// The page-loading cover is up.
bool pageCoverShown();
// No request out, no popup opening, no loading overlay.
bool idle();
// `key` is the shown page and its cover is down.
bool onPage(const std::string& key);
// The shown page's object of the key, or null.
engine::Object* page(const std::string& key);
// The yes (or OK) button of a question or message popup ("Decision",
// "Base", or a popup whose button is bound to onYes); null without one.
engine::Object* yesButton(engine::Object* popup);
// The shown back (or home, or close) button of a page; null without one.
engine::Object* backButton(engine::Object* page);
// The shown card information popup, or null.
CardInfoPopup* cardInfo();
// The first army card the troop page's strip shows, in its order; null
// without one.
TroopDeployItem* firstStripArmyCard(Page_Troop& page);
// The shown popup of the key, from any layer, or null.
engine::Object* shownPopup(const std::string& key);
// The battle's word for its result once the battle scene shows its result
// with nothing under way ("won", "lost", "no result"); none before. While
// the battle plays, `playing` is called (an errand's clock starts again).
std::optional<std::string> battleResultShown(const std::function<void()>& playing);

// The road to a mode by the mode hub "battleroad", as a player takes it:
// the home page's mode button, the hub drawn (its expedition check
// answered, its lines traced), then the hub's button for the mode, which
// changes the scene or shows the hub's notice in place of it. Each step is
// traced through `note`.
class ModeHubRoad {
public:
  enum class State { Walking, Left, Refused };
  // One look a frame; Left once the mode's scene is on its way (the main
  // scene left), Refused with why() when the road is closed (no button, a
  // refused tap, the hub's notice). `method` is the hub button's action
  // ("onClickTower", "onClickSearch", "onClickInfinite",
  // "onClickBattleNew"); `who` names the errand on the trace lines.
  State walk(Hands& hands, const std::string& who, std::string_view method, const std::string& what,
             const std::function<void(const std::string&)>& note);
  const std::string& why() const { return m_why; }
  // Whether the last look acted (a tap).
  bool acted() const { return m_acted; }
  // walk() for an errand on its step clock: once the mode's scene is on
  // its way the errand goes on to `next`, traced `line`; a closed road
  // gives the errand up with why(). True when the look acted.
  template <class Step>
  bool lead(Hands& hands, ErrandSteps<Step>& steps, std::int64_t frame, const std::string& who,
            std::string_view method, const std::string& what, Step next, const std::string& line) {
    switch (walk(hands, who, method, what, [&steps](const std::string& l) { steps.note(l); })) {
      case State::Walking:
        return acted();
      case State::Refused:
        steps.giveUp(why());
        return false;
      case State::Left:
        steps.next(next, frame, line);
        return true;
    }
    return false;
  }

private:
  State refuse(std::string why);

  int m_stage { 0 };
  bool m_acted { false };
  std::string m_why;
};

// The infinite lobby once it shows alone, drawn, with nothing under way,
// or null.
InfiPage* infiniteLobby();
// The lobby's key counter as it reads, quoted ("\"5/10\"").
std::string infiniteLobbyKeys(const InfiPage& lobby);
// The shown, drawn mode hub, or null.
Page_BattleRoad* modeHub();
// The hub's lines as the player reads them, one trace line: each mode's
// record and counter.
std::string modeHubLine(const Page_BattleRoad& hub);
// The detail text of the shown message popup "Base", or null when none
// shows.
std::optional<std::string> messageShown();
// A popup an errand did not expect over its screen (a season result, a
// refusal, a notice), as a player meets it: its key and message read into
// the trace, closed by its own yes, OK or close button (the back key when
// it shows none). False when no popup shows or one is still opening.
bool closeUnexpectedPopup(Hands& hands, const std::string& over,
                          const std::function<void(const std::string&)>& note);
// The message popups ("Base") the player answered and the frame of each: an
// errand whose request a refusal answered names the refusal in its line.
void messageAnswered(std::int64_t frame, const std::string& text);
// The last message answered at or after `frame`; none when none was.
std::optional<std::string> messageAnsweredSince(std::int64_t frame);
// A refusal the server answered a request with (error type 3), once its
// message showed: the frame the request was queued at and the message. The
// errand that sent the request names it in its line at once.
void refusalShown(std::int64_t sentAt, const std::string& text);
// The message of the last refusal shown for a request queued at or after
// `frame`; none when there was none.
std::optional<std::string> refusalSince(std::int64_t frame);
// The home page shown in the main scene with nothing under way: no popup,
// request, loading cover or scene change.
bool quietHome();

// The card information popup's road, as a player takes it: the home page's
// troop button, then a card of the troop page's list (the wanted one, else
// the first army card; a skill card opens "artifice_info" instead).
class CardInfoRoad {
public:
  enum class State { Walking, Shown, Refused };
  // One look a frame; Refused with why() when the road is closed. With
  // `exact`, only the wanted card will do.
  State walk(Hands& hands, int wantedCard, bool exact = false);
  // walk() for an errand: true once the popup shows; a closed road is
  // handed to `giveUp` with its reason.
  bool arrived(Hands& hands, int wantedCard, bool exact,
               const std::function<void(const std::string&)>& giveUp);
  const std::string& why() const { return m_why; }
  // The card the popup was opened for.
  int card() const { return m_card; }

private:
  int m_stage { 0 };
  int m_card { 0 };
  bool m_army { true };
  bool m_skillTab { false };
  // Looks left to wait for a list to redraw after a tap.
  static constexpr int kSettle = 10;
  int m_settle { 0 };
  std::string m_why;
};

}  // namespace ErrandScreen
