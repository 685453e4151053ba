/*
 * Drawing has no flag of its own: it is on while TextMetrics holds fontAdvance as its source.
 */
#include "engine/render/Drawing.h"

#include "engine/render/FontFace.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

float fontAdvance(char32_t c) {
  return FontFace::defaultFace()->advance(c);
}

}  // namespace

bool Drawing::enable() {
  // fontAdvance() dereferences the face unchecked, so it must exist first.
  if (!FontFace::defaultFace()) return false;
  TextMetrics::setAdvanceSource(&fontAdvance);
  return true;
}

void Drawing::disable() {
  TextMetrics::setAdvanceSource(nullptr);
}

bool Drawing::enabled() {
  return TextMetrics::advanceSource() == &fontAdvance;
}

}  // namespace engine
