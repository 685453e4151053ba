#pragma once
// The lines of one card's character, sorted by use: normal lines, lines
// from a relation level on, keyed gift lines, encouragement, home page and
// tower page lines. The card row carries it; the story subsystem files the
// lines and picks them (from the shared seeded random source).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

class ScriptModel;

class ScriptManager {
public:
  using Line = std::shared_ptr<ScriptModel>;

  // Makes every list and the key table that is missing.
  void init();
  // Files one line by its type (1 to 6); other types are not filed. Of two
  // keyed lines with one key, the later stays.
  void addScript(const Line& script);
  // Empties every list (the lines are filed anew after each login).
  void clear();

  Line getGiftDialog(std::int32_t level) const;
  // Random picks; the card id is not consulted.
  Line getInspireMsg(std::int32_t cardId) const;
  // Among the normal lines and those whose req_level is at most level.
  Line getNormalMsg(std::int32_t cardId, std::int32_t level) const;
  // Empty when the card has no such lines.
  std::string getMainDialogMsg() const;
  Line getMainDialogScriptModel() const;
  std::string getTowerDialogMsg() const;

  std::optional<std::vector<Line>> normalList;
  std::optional<std::vector<Line>> normalLevelList;
  std::optional<engine::OrderedMap<std::int32_t, Line>> giftDict;
  std::optional<std::vector<Line>> inspireList;
  std::optional<std::vector<Line>> mainDialogList;
  std::optional<std::vector<Line>> towerDialogList;
};
