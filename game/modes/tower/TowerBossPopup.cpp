/*
 * Shows the puzzle progress of the tower bosses and lets the player claim a boss's reward. On
 * enable the popup walks TowerLogic::towerBossDic and hands a boss to the entry one below its id,
 * whose Build reads the player's record from TowerLogic and requests the pictures. A claim goes
 * out through TowerLogic, and its answer brings the entry back to Build, which then reads the
 * stored record anew.
 */
#include "modes/tower/TowerBossPopup.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerLogic.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

void requestPiece(const std::string& name, engine::RawImage* target) {
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request("TowerBossPuzzle", name, ImageLoader::procImgMain, LoadTarget(target),
                         "png");
}

}  // namespace

void TowerBossPuzzle::registerType() {
  engine::ComponentRegistry::add<TowerBossPuzzle>("TowerBossPuzzle")
      .field("img_pieces", &TowerBossPuzzle::img_pieces)
      .child("btnReward", &TowerBossPuzzle::btnReward, "btnReward")
      .child("txt_pieces", &TowerBossPuzzle::txt_pieces, "txt_pieces")
      .child("img_piece_bg", &TowerBossPuzzle::img_piece_bg, "img_piece_bg");
  engine::UiActions::add<TowerBossPuzzle>("onClickReward", &TowerBossPuzzle::onClickReward);
}

void TowerBossPuzzle::Build(std::shared_ptr<TowerBoss> tBoss) {
  // Switched off first because Build also runs again after a claim, when pieces and button from
  // the last pass may still be on.
  for (const auto& piece : img_pieces) engine::setActive(piece, false);
  if (engine::Button* b = btnReward.get()) b->setInteractable(false);
  towerBoss = std::move(tBoss);
  if (!towerBoss) return;
  requestPiece(towerBoss->image + "_s", img_piece_bg.get());
  int count = 0;
  const auto met = TowerLogic::getPlayerTowerBossbyBossID(towerBoss->id);
  // A boss never met or already claimed skips this block: no piece shows, the button stays off and
  // the text reads 0.
  if (met && met->rewarded == 0) {
    for (std::size_t i = 0; i < img_pieces.size(); ++i) {
      engine::RawImage* piece = img_pieces[i].get();
      if (!piece) continue;
      const int index = static_cast<int>(i);
      const bool held = met->getPuzzle(index) >= 1;
      piece->object()->setActive(held);
      if (!held) continue;
      // The art is numbered from 1: for data "10200000" pieces 0 and 2 ask for "_1" and "_3", and
      // count ends at 2.
      requestPiece(towerBoss->image + "_" + std::to_string(index + 1), piece);
      ++count;
    }
    if (met->getPuzzleCount(true) >= towerBoss->piece)
      if (engine::Button* b = btnReward.get()) b->setInteractable(true);
  }
  // Out of the four pieces of the puzzle's picture, whatever the card asks.
  engine::setText(txt_pieces, "<color=#afff9a>" + std::to_string(count) + "</color>/4");
}

void TowerBossPuzzle::onClickReward() {
  if (!towerBoss) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The answer may come after this entry is gone; the handle then yields null and nothing is
  // rebuilt.
  engine::Handle<TowerBossPuzzle> self(this);
  TowerLogic::doTowerBossReward(towerBoss->id, [self] {
    if (TowerBossPuzzle* p = self.get()) p->completeClickReward();
  });
}

void TowerBossPuzzle::completeClickReward() {
  // Build takes the pointer by value, so the boss survives being moved back into the same member.
  Build(towerBoss);
}

void TowerBossPopup::registerType() {
  engine::ComponentRegistry::add<TowerBossPopup>("TowerBossPopup")
      .field("puzzles", &TowerBossPopup::puzzles);
  engine::UiActions::add<TowerBossPopup>("onClose", &TowerBossPopup::onClose);
}

void TowerBossPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  for (const auto& entry : puzzles) engine::setActive(entry, false);
  for (const auto& [id, boss] : TowerLogic::towerBossDic) {
    // A boss whose entry the scene does not provide is left out.
    if (id < 1 || static_cast<std::size_t>(id) > puzzles.size()) continue;
    TowerBossPuzzle* entry = puzzles[static_cast<std::size_t>(id - 1)].get();
    if (!entry) continue;
    entry->object()->setActive(true);
    entry->Build(boss);
  }
  TextureLoader::loadComplete();
}

void TowerBossPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
