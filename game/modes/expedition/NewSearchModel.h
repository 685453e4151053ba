#pragma once
// The expedition master rows (table "newSearch"): the maps a slot can be
// offered, and the two chance tables of the five reward kinds. Kind N of a
// map is described by its reward text N and weighted by the rows with id N
// of both chance tables.
//
// A reward text, as far as the client reads it: tokens separated by single
// blanks; the first is a type character and the gift id ("g12*..."), the
// second holds the silver amount between its first "*" and the next "%".

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class NewSearchModel : public Bean {
public:
  std::int32_t id { 0 };
  // A text key or a plain name.
  std::string name;
  // Parts joined by "_".
  std::string reward_image;
  std::string reward1;
  std::string reward2;
  std::string reward3;
  std::string reward4;
  std::string reward5;

  std::string GetName() const;
  // Kinds 1 to 5; an empty text for any other.
  const std::string& rewardText(std::int32_t kind) const;
  // 1 when the first token gives no number after its type character.
  std::int32_t getGiftIdReward(std::int32_t kind) const;
  // For display only; empty without a second token or its "*".
  std::string getSilverAmount(std::int32_t kind) const;

  static void init();
};

class SearchNewRewardArmyModel : public Bean {
public:
  // The reward kind, 1 to 5.
  std::int32_t id { 0 };
  // Cards sent.
  std::int32_t cnt_army { 0 };
  std::int32_t prob { 0 };

  static void init();
};

class SearchNewRewardMapModel : public Bean {
public:
  std::int32_t id { 0 };
  // The map key: the expedition page looks it up with the slot's star level.
  std::int32_t map_id { 0 };
  std::int32_t prob { 0 };

  static void init();
};

// The reward-text readers themselves, for callers (and the fuzz target)
// holding a text rather than a row.
namespace SearchRewardText {
std::int32_t giftId(const std::string& text);
std::string silverAmount(const std::string& text);
}  // namespace SearchRewardText
