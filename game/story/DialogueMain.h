#pragma once
// The story parser: reads a story text (a cast header, "#start", then one
// command or line per text line) into the queue of steps the story scene
// plays, the cast's portrait images and the set of pictures to load first.
//
// The state is static and rebuilt from scratch by every parse. A line that
// cannot be played as written (invalid UTF-8, a command without the
// argument it needs, a number that does not parse, an id that is not in
// the cast, a portrait that is already on stage) is skipped with a log
// line, and the story goes on without it.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "story/DScript.h"

class DialogueMain {
public:
  struct CharData {
    std::string name;
    std::string image;
  };

  static constexpr std::string_view DELIMITER_NL = "\r\n";
  static constexpr char DELIMITER_SP = ' ';
  static constexpr char DELIMITER_SP_SE = '|';

  // Cuts dialogueText into lines and parses them for InterDialogue's player.
  static void init();
  // Lines of a story text: cut at every CR and LF, empty ones dropped, a
  // leading byte-order mark removed.
  static std::vector<std::string> splitLines(std::string_view text);
  static void makeDData(const std::string& name, const std::vector<std::string>& script);
  // The first step, taken off the queue; none when the story is over.
  static std::optional<DScript> nextScript();
  // Drops steps up to the next one that shows a still picture and takes it.
  static std::optional<DScript> nextImgScript();

  static std::string dialogueText;
  // Cast id to portrait image, in header order.
  static engine::OrderedMap<std::string, std::string> charImageDict;
  // Pictures to load before playing, in the order first named.
  static std::vector<std::string> bgSet;
  static std::deque<DScript> dq;

  static void reset();
};
