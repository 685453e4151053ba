#pragma once
// An atlas description ("texture" and its "sprites" list) read with a
// streaming parse that keeps only what an atlas's look-ups need: the
// picture's name and, per entry, its name, rectangle, pivot and pixels per
// unit. No tree of the document is built.
//
// It reads what a full parse would: a repeated key keeps its last value, a
// text that is not one whole JSON value gives none, and an entry's parts
// have the shapes the sprite needs (a rectangle of four numbers, a pivot of
// two, a number for the pixels per unit) or count as absent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AtlasDescription {
public:
  struct Entry {
    bool isObject { false };
    // For an entry that is no object: the kind of value it is ("array", "number", ...).
    std::string kind;
    bool nameIsText { false };
    std::string name;
    bool hasRect { false };  // a "rect" key of any value
    std::optional<Rect> rect;
    std::optional<Vec2> pivot;
    std::optional<float> pixelsPerUnit;
  };

  // None for a text that is not JSON. `textureIsText` and `spritesIsList`
  // say whether the document is an object with a text "texture" and a list
  // "sprites".
  static std::optional<AtlasDescription> parse(std::string_view text);

  bool textureIsText { false };
  std::string texture;
  bool spritesIsList { false };
  std::vector<Entry> entries;
};

}  // namespace engine
