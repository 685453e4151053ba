/*
 * Shows one spawn group's troop picture and its remaining count. Initialising the slot reads the
 * group once; after that the slot keeps its own count, which goes down by one with each update
 * call.
 */
#include "battle_ui/DTowerEnemySlot.h"

#include "battle/scene/GenGroup.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void DTowerEnemySlot::registerType() {
  engine::ComponentRegistry::add<DTowerEnemySlot>("DTowerEnemySlot")
      .child("enemyTexture", &DTowerEnemySlot::enemyTexture, "enemyTexture")
      .child("coverBlack", &DTowerEnemySlot::coverBlack, "coverBlack")
      .child("textCount", &DTowerEnemySlot::textCount, "textCount");
}

void DTowerEnemySlot::imageLoaded(std::shared_ptr<const engine::Texture> texture,
                                  const LoadTarget& to) {
  ImageLoader::procImgMain(std::move(texture), to);
}

void DTowerEnemySlot::initEnemySlot(GenGroup* group) {
  genGroup = group;
  // Without a group the slot keeps its former picture, count and visibility.
  if (!group) return;
  const auto& cards = group->getCardList();
  // The group's first card stands for all of it; with no card or no army model, no picture is
  // requested.
  const auto army = cards.empty() ? nullptr : CardData::getArmyModel(cards.front().targetId);
  armyImage = army ? army->image : std::string();
  if (engine::RawImage* tex = enemyTexture.get(); tex && !armyImage.empty()) {
    ++TextureLoader::reqCount;
    TextureLoader::request("CardBase", armyImage, &DTowerEnemySlot::imageLoaded, tex, "png");
  }
  enemyCount = group->entryStock;
  writeCount();
  if (engine::Object* c = coverBlack.get()) c->setActive(false);
  object()->setActive(true);
}

void DTowerEnemySlot::updateEnemyCount() {
  // A negative count means an unlimited group, which is never counted down. A stock of 2 reads
  // "x2", then "x1", then "x0" with the cover on.
  if (enemyCount < 0) return;
  --enemyCount;
  writeCount();
  if (enemyCount <= 0)
    if (engine::Object* c = coverBlack.get()) c->setActive(true);
}

void DTowerEnemySlot::writeCount() {
  if (engine::Text* t = textCount.get())
    t->setText(enemyCount < 0 ? "∞" : "x" + std::to_string(enemyCount));
}
