#pragma once
// What the gacha screens share: a button greyed out (the grey material on
// its own image and on every picture and text under it, not interactable)
// or made normal again, and picture requests through the texture loader.

#include <string>

namespace engine {
class Button;
class Object;
class Tracked;
}  // namespace engine

namespace gachaui {

void setButtonGray(engine::Button* button, bool gray);
// Raises the loader's pending count and asks for folder/name into an
// image (as a sprite of the whole texture).
void requestPicture(const std::string& folder, const std::string& name, engine::Tracked* target,
                    const std::string& extension = "png");
// The same into a raw image.
void requestRawPicture(const std::string& folder, const std::string& name, engine::Tracked* target,
                       const std::string& extension = "png");
// The text of key, or key itself when the table lacks it.
std::string text(const std::string& key);

}  // namespace gachaui
