/*
 * Raises the pending counters and passes each request to TextureLoader with the handler for its
 * kind; room requests also carry a failure handler, plain ones do not.
 */
#include "growth/relation/RelationRequests.h"

#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace relation {

namespace {

void arrivedUndelivered(const LoadTarget&) {
  --TextureLoader::reqCountInRelation;
}

}  // namespace

void requestRoomPicture(const std::string& folder, const std::string& name, LoadTarget target,
                        const std::string& extension) {
  // Both counts go up before the request, so even an answer arriving inside the call finds its own
  // count there to lower.
  ++TextureLoader::reqCount;
  ++TextureLoader::reqCountInRelation;
  TextureLoader::request(folder, name, &ImageLoader::procImgMainInRelation, std::move(target),
                         extension, &arrivedUndelivered);
}

void requestRoomFigure(const std::string& folder, const std::string& name, LoadTarget target) {
  ++TextureLoader::reqCount;
  ++TextureLoader::reqCountInRelation;
  TextureLoader::requestDSpineObject(folder, name, &ImageLoader::procArmySpineUIInRelation,
                                     std::move(target), &arrivedUndelivered);
}

void requestPicture(const std::string& folder, const std::string& name, LoadTarget target,
                    const std::string& extension) {
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, name, &ImageLoader::procImgMain, std::move(target), extension);
}

// 50 of 200 at 238 gives 59.5. The result is not clamped, so `shown` has to lie between 0 and
// `span` for the bar to stay within `full`.
float gaugeWidth(float shown, float span, float full) {
  if (span <= 0) return full;
  return shown / span * full;
}

}  // namespace relation
