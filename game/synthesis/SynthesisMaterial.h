#pragma once
// What a synthesis material is worth and how the screens send it: the
// points of one material card, the gauge percentage, the material code of
// the request and the rule a tap on a listed material follows.

#include <array>
#include <functional>
#include <map>
#include <string>

class Card;

namespace synthesis {

// A material's state as its tile carries it.
struct Material {
  int cardId { 0 };
  // Experience units tapped in.
  int synPlusExp { 0 };
  // 10 or more: the whole card is used.
  int addAll { 0 };
};

// Base points of a card's current grade; 0 for a grade outside 1 to 5.
int gradeBase(int grade);

// Points of one material: m = factor x base in single precision (factor 1.5
// when the card's army type is the recipe's), times the taps, or for the
// whole card m x (exp - prev_exp) plus m x level, each truncated.
int makePoint(int grade, bool bonus, const Material& m, int exp, int prevExp, int level);

// points x 100 / need_point; 0 when need_point is 0 or less.
int percent(long long points, int needPoint);
// points / need_point x 100 in single precision, truncated (the gauges);
// 0 when need_point is 0 or less.
int floatPercent(long long points, int needPoint);
// Cards the points make: points / need_point; 0 when need_point is 0 or less.
int cardCount(long long points, int needPoint);

// Slots in order, empty ones (card id 0) skipped, entries "id,kind,count"
// joined by "_". Kind 0 with the taps, 2 with 0 for a whole card, and on
// the web platform for a recipe above grade 3 kind 3 with the taps.
std::string makeCode(const std::array<Material, 5>& slots, int recipeGrade, bool webPlatform);

// The tap rule over one listed material and the five slots.
enum class TapResult {
  Ignored,    // no card shown
  WholeUsed,  // its whole card is already in: "error_001"
  Full,       // five others selected: "error_001" and the full notice
  MainCard,   // a main card cannot go whole
  TooFew,     // fewer than five army cards would remain
  Added,      // one more unit, or the whole card
};

struct TapInput {
  int cardId { 0 };
  int exp { 0 };
  int prevExp { 0 };
  bool isMain { false };
  // Owned army cards.
  int totalCards { 0 };
};

// Applies a tap on listed material `listed` (its counters change) to the
// slots; `selected` counts the materials chosen so far and gains the card
// when it is newly taken. The slot that took the tap is its index in
// `slotIdx` (-1 when none).
TapResult tap(const TapInput& card, Material& listed, std::array<Material, 5>& slots,
              std::map<int, int>& selected, int& slotIdx);

// Whether the card may go whole with `others` materials selected besides
// it: Added, or the refusal (MainCard, TooFew).
TapResult wholeCardCheck(const TapInput& card, int others);

// The sound and notice key of a refusal; empty for none.
std::string noticeOf(TapResult r);

}  // namespace synthesis
