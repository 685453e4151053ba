#pragma once
// The home page's own buttons, as a player finds them: the button on the
// shown page "main" whose click runs the page's menu with a key
// ("collection", "stage", "gacha"...) or one of its named actions
// ("clickPost", "clickDailyQuest"...), pressed at its centre through the
// hit test, so that what covers it or locks it stops the tap as it stops a
// player's.

#include <string>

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
// tutorial's lock shows on it, it takes no clicks, or a tap at its centre
// reaches something else.
std::string tap(engine::Object& button);

// What opening a page or popup from the home page came to.
struct Opening {
  // The button tapped; empty when the home page has none for the key.
  std::string button;
  // Why the button took no tap; empty when it took one or there was none.
  std::string refused;

  bool ok() const { return refused.empty(); }
  // No button: the caller opens it by its key.
  bool byKey() const { return button.empty(); }
  // The trace line: "tap <button> for <what>", or "no button of the home
  // page opens <what>; open it by key".
  std::string line(const std::string& what) const;
  // "the <button> button takes no tap (<why>)".
  std::string why() const;
};

// Taps the home page's button for `key` as a player would.
Opening open(const std::string& key);

}  // namespace HomeButtons

// The look of the screen the errands wait on.
namespace ErrandScreen {

// The object at `path` in the scene "scMain", or null.
engine::Object* onMain(const std::string& path);
// The page-loading cover is up.
bool pageCoverShown();
// No request out, no popup opening, no loading overlay.
bool idle();
// `key` is the shown page and its cover is down.
bool onPage(const std::string& key);
// Clicks a shown, enabled and interactable button; false when it cannot.
bool press(engine::Button* button);

}  // namespace ErrandScreen
