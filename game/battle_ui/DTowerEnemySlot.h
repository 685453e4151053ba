#pragma once
// A tower enemy slot: the troop picture of one spawn group and how many of
// its enemies are still to come or alive ("∞" for an unlimited group), with
// a cover once none is left.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "title/LoadTarget.h"

class GenGroup;

class DTowerEnemySlot : public engine::Component {
public:
  static void registerType();

  void initEnemySlot(GenGroup* group);
  void updateEnemyCount();
  static void imageLoaded(std::shared_ptr<const engine::Texture> texture, const LoadTarget& to);

  GenGroup* genGroup { nullptr };
  std::string armyImage;
  engine::Handle<engine::RawImage> enemyTexture;
  engine::ObjectHandle coverBlack;
  engine::Handle<engine::Text> textCount;
  int enemyCount { 0 };

private:
  void writeCount();
};
