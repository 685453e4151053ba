#pragma once
// The home page's own buttons, as a player finds them: the button on the
// shown page "main" whose click runs the page's menu with a key
// ("collection", "stage", "gacha"...) or one of its named actions
// ("clickPost", "clickDailyQuest"...), pressed at its centre through the
// hit test, so that what covers it or locks it stops the tap as it stops a
// player's.

#include <string>

namespace engine {
class Object;
}

namespace HomeButtons {

// The shown home page's button for the menu key or action; null when the
// page is not shown or has no such button.
engine::Object* find(const std::string& keyOrAction);

// Presses and releases the pointer at the button's centre (the click lands
// on the second frame after). Empty when pressed; else why not: the
// tutorial's lock shows on it, it takes no clicks, or a tap at its centre
// reaches something else.
std::string tap(engine::Object& button);

}  // namespace HomeButtons
