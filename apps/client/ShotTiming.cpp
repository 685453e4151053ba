#include "ShotTiming.h"

#include <utility>

ShotTiming::Step ShotTiming::step(const Seen& seen) {
  Step out;
  // The frame drawn last is the one the player acted on, or the last
  // before the next change.
  if (m_pending && (seen.acted || !seen.changed.empty())) out.keepBefore = take();
  if (!seen.changed.empty()) m_pending = Kept { seen.frame, seen.changed, seen.frame, false };
  if (!m_pending) return out;
  out.draw = true;
  m_lastDrawn = seen.frame;
  if (seen.loading) return out;
  out.remember = true;
  m_quiet = seen.frame;
  if (seen.frame - m_pending->frame >= kSettleFrames) out.keepAfter = take();
  return out;
}

std::optional<ShotTiming::Kept> ShotTiming::finish() {
  if (!m_pending) return std::nullopt;
  return take();
}

ShotTiming::Kept ShotTiming::take() {
  Kept kept = std::move(*m_pending);
  kept.quiet = m_quiet.has_value();
  kept.picture = m_quiet.value_or(m_lastDrawn);
  m_pending.reset();
  m_quiet.reset();
  return kept;
}
