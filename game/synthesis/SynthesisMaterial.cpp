/*
 * Turns material taps into points, gauge figures and the request's material code, and decides what
 * one more tap does. It keeps no state: the caller passes in the slots, the selected map and the
 * listed material's counters, and tap changes them in place. A tap adds one experience unit until
 * the card has none left, after which the next tap tries to use the whole card through
 * wholeCardCheck. makePoint then values each material by those same counters, and makeCode writes
 * them out.
 */
#include "synthesis/SynthesisMaterial.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace synthesis {

int gradeBase(int grade) {
  switch (grade) {
    case 1: return 200;
    case 2: return 625;
    case 3: return 2500;
    case 4: return 25000;
    case 5: return 300000;
    default: return 0;
  }
}

int makePoint(int grade, bool bonus, const Material& m, int exp, int prevExp, int level) {
  const float unit = (bonus ? 1.5f : 1.0f) * static_cast<float>(gradeBase(grade));
  // Taps only: a bonus grade 3 card tapped twice gives 2500 x 1.5 x 2 = 7500. A whole grade 2 card
  // without bonus, 20 units above prevExp at level 10, gives 625 x 20 + 625 x 10 = 18750.
  if (m.addAll < 10) return static_cast<int>(unit * static_cast<float>(m.synPlusExp));
  return static_cast<int>(unit * static_cast<float>(exp - prevExp)) +
         static_cast<int>(unit * static_cast<float>(level));
}

int percent(long long points, int needPoint) {
  if (needPoint <= 0) return 0;
  return static_cast<int>(points * 100 / needPoint);
}

int floatPercent(long long points, int needPoint) {
  if (needPoint <= 0) return 0;
  const float value = static_cast<float>(points) / static_cast<float>(needPoint) * 100.f;
  // Converting a float beyond the int range is undefined, so large values are capped before the
  // cast.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

int cardCount(long long points, int needPoint) {
  if (needPoint <= 0) return 0;
  return static_cast<int>(points / needPoint);
}

std::string makeCode(const std::array<Material, 5>& slots, int recipeGrade, bool webPlatform) {
  std::ostringstream out;
  bool first = true;
  for (const Material& m : slots) {
    if (m.cardId == 0) continue;
    if (!first) out << '_';
    first = false;
    out << m.cardId << ',';
    if (webPlatform && recipeGrade > 3) out << "3," << m.synPlusExp;
    else if (m.addAll >= 10) out << "2,0";
    else out << "0," << m.synPlusExp;
  }
  return out.str();
}

namespace {

int slotOf(const std::array<Material, 5>& slots, int cardId) {
  for (int i = 0; i < 5; ++i)
    if (slots[i].cardId == cardId) return i;
  return -1;
}

}  // namespace

TapResult wholeCardCheck(const TapInput& card, int others) {
  if (card.isMain) return TapResult::MainCard;
  if (card.totalCards - others < 5) return TapResult::TooFew;
  return TapResult::Added;
}

TapResult tap(const TapInput& card, Material& listed, std::array<Material, 5>& slots,
              std::map<int, int>& selected, int& slotIdx) {
  slotIdx = -1;
  if (listed.addAll >= 10) return TapResult::WholeUsed;
  if (card.cardId == 0) return TapResult::Ignored;
  int slot = slotOf(slots, card.cardId);
  if (slot < 0) {
    if (selected.size() >= 5) return TapResult::Full;
    // Card id 0 marks an empty slot, so the same search finds the first free one.
    slot = slotOf(slots, 0);
    if (slot < 0) return TapResult::Full;
  }
  const int units = card.exp - card.prevExp;
  Material& target = slots[slot];
  if (selected.count(card.cardId)) {
    // With 3 units, taps one to three count 1, 2, 3 and the fourth goes on to the whole card.
    if (units - listed.synPlusExp >= 1) {
      listed.synPlusExp += 1;
      target.synPlusExp = listed.synPlusExp;
    } else {
      const TapResult r = wholeCardCheck(card, static_cast<int>(selected.size()));
      if (r != TapResult::Added) return r;
      listed.addAll = target.addAll = 10;
    }
  } else {
    listed.synPlusExp = 0;
    listed.addAll = 0;
    if (units < 1) {
      const TapResult r = wholeCardCheck(card, static_cast<int>(selected.size()));
      if (r != TapResult::Added) return r;
      selected[card.cardId] = slot;
      target = { card.cardId, 0, 10 };
      listed.addAll = 10;
    } else {
      selected[card.cardId] = slot;
      target = { card.cardId, 1, 0 };
      listed.synPlusExp = 1;
    }
  }
  slotIdx = slot;
  return TapResult::Added;
}

std::string noticeOf(TapResult r) {
  switch (r) {
    case TapResult::Full: return "ID_PAGE_SYNTHESIS_MSG_CARD_SELECT_ERROR_FULL_MAT";
    case TapResult::MainCard: return "ID_PAGE_SYNTHESIS_MSG_ERROR_MSG_NO_USE_MAT_MAIN_CARD";
    case TapResult::TooFew: return "ID_COMMON_TUTORIAL_MSG_LEAST_CARD_HAVE_ALERT_MSG";
    default: return {};
  }
}

}  // namespace synthesis
