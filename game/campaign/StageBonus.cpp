/*
 * Sums the counted events of one bonus list, skipping and logging a value1 that is not a finite
 * number.
 */
#include "campaign/StageBonus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/Numbers.h"
#include "shell/ClientTime.h"
#include "shell/Log.h"

std::pair<float, bool> StageBonus::of(StageScreenHooks::Bonus list) {
  float factor = 0;
  bool doubledEvent = false;
  const auto& source = StageScreenHooks::get().bonusEvents;
  if (!source) return { factor, doubledEvent };
  std::int64_t latest = 0;
  for (const auto& e : source(list)) {
    latest = std::max(latest, e.end_at);
    // Tests the latest end time so far, not the entry's own, so list order matters: an ended entry
    // counts after a running one but not before it.
    if (ClientTime::getRemainTime(latest) < 1 || e.value1.empty()) continue;
    const std::optional<float> v = engine::numbers::parseFloat(e.value1);
    if (!v || !std::isfinite(*v)) {
      Log::w("stage bonus: value1 is no number", e.value1);
      continue;
    }
    factor += *v;
    // Compares the text, so "1.0" adds 1 to the factor without setting the flag. Counted entries
    // "0.5" and "1" give 1.5 and true.
    if (e.value1 == "1") doubledEvent = true;
  }
  return { factor, doubledEvent };
}
