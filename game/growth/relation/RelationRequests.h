#pragma once
// The relation room's picture and figure requests. Each counts once more on
// both the texture loader's pending count and the room's own, and a request
// that cannot be delivered counts as arrived: its failure handler lowers the
// room's count (the loader lowers its own), so a missing picture never keeps
// the room from opening.

#include <string>

#include "title/LoadTarget.h"

namespace relation {

void requestRoomPicture(const std::string& folder, const std::string& name, LoadTarget target,
                        const std::string& extension);
void requestRoomFigure(const std::string& folder, const std::string& name, LoadTarget target);
// A plain picture of the relation pages (counted on the loader's count only).
void requestPicture(const std::string& folder, const std::string& name, LoadTarget target,
                    const std::string& extension);

// The bar width for `shown` of `span` at `full`; a span of 0 or less gives
// the full bar.
float gaugeWidth(float shown, float span, float full);

}  // namespace relation
