/*
 * Registers the tip row's fields under the names used in the record, and picks a random tip
 * picture through a fixed map.
 */
#include "protocol/TipModel.h"

#include "engine/core/Random.h"
#include "title/AtlasMgr.h"

const std::map<int, std::string> TipModel::_tip_atlas {
  { 1, "tip1" }, { 2, "tip1" }, { 3, "tip2" }, { 4, "tip2" }, { 5, "tip3" },
  { 6, "tip3" }, { 7, "tip4" }, { 8, "tip4" }, { 9, "tip5" }, { 10, "tip5" },
};

void TipModel::init() {
  Bean::setBeanFieldData<TipModel>(
      "tipModel", { Bean::field("id", &TipModel::id), Bean::field("level", &TipModel::level),
                    Bean::field("detail", &TipModel::detail), Bean::field("img", &TipModel::img) });
}

std::shared_ptr<const engine::Sprite> TipModel::getTipSprite() {
  // Draws one of the map's keys, 1 to 10, so at() finds an atlas: 7 gives sprite "7" of atlas
  // "tip4".
  const int n = engine::Random::current().range(1, 11);
  return AtlasMgr::getAtlasSprite(_tip_atlas.at(n), std::to_string(n));
}
