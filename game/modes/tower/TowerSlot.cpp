/*
 * Draws one floor row from TowerLogic's player record and tables, and answers its presses. Build
 * resets the row and derives the whole look from the floor's seq, the selected seq and the next
 * floor to fight; it also sets isClick, which onClick and openDoor obey during a run. While no run
 * is on, SetFirstReward can replace the reward Build showed and records the level for the reward
 * popup. openDoor plays its effect once per floor, remembered in the key-value store.
 */
#include "modes/tower/TowerSlot.h"

#include <cstdint>
#include <string>
#include <utility>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

void TowerSlot::registerType() {
  engine::ComponentRegistry::add<TowerSlot>("TowerSlot")
      .child("imgBase", &TowerSlot::imgBase, "imgBase")
      .child("imgBaseSecret", &TowerSlot::imgBaseSecret, "imgBaseSecret")
      .child("imgBaseSelect", &TowerSlot::imgBaseSelect, "imgBaseSelect")
      .child("imgBaseSecretSecret", &TowerSlot::imgBaseSecretSecret, "imgBaseSecretSecret")
      .child("imgRooftop", &TowerSlot::imgRooftop, "imgRooftop")
      .child("obj_eff_base", &TowerSlot::obj_eff_base, "obj_eff_base")
      .child("obj_eff_base_secret", &TowerSlot::obj_eff_base_secret, "obj_eff_base_secret")
      .child("obj_eff_roof", &TowerSlot::obj_eff_roof, "obj_eff_roof")
      .child("obj_eff_portal", &TowerSlot::obj_eff_portal, "obj_eff_portal")
      .child("obj_eff_towerOpen", &TowerSlot::obj_eff_towerOpen, "obj_eff_towerOpen")
      .child("imgBgText", &TowerSlot::imgBgText, "imgBgText")
      .child("textName", &TowerSlot::textName, "imgBgText/textName")
      .child("imgClear", &TowerSlot::imgClear, "imgClear")
      .child("imgLock", &TowerSlot::imgLock, "imgLock")
      .child("objLock", &TowerSlot::objLock, "objLock")
      .child("objBoss", &TowerSlot::objBoss, "objBoss")
      .child("imgBossBase", &TowerSlot::imgBossBase, "objBoss/imgBossBase")
      .child("imgBossClear", &TowerSlot::imgBossClear, "objBoss/imgBossClear")
      .child("imgBossChar", &TowerSlot::imgBossChar, "objBoss/imgBossChar")
      .child("imgBossLock", &TowerSlot::imgBossLock, "objBoss/imgBossLock")
      .child("go_open_door", &TowerSlot::go_open_door, "go_open_door")
      .child("go_close_door", &TowerSlot::go_close_door, "go_close_door")
      .child("firstRewardSlot", &TowerSlot::firstRewardSlot, "firstRewardSlot");
  engine::UiActions::add<TowerSlot>("onClick", &TowerSlot::onClick);
  engine::UiActions::add<TowerSlot>("ClickTowerFirstReward", &TowerSlot::ClickTowerFirstReward);
}

std::string TowerSlot::doorKey(int seq) {
  return "tower_new_" + std::to_string(seq);
}

// After a win with last_enhance above clear the level is one lower: last_enhance 5 and clear 4
// give 4, while clear 5 gives 5. In any other status last_enhance is returned as it is.
int TowerSlot::getCurLastEnhance(const PlayerTower& p) {
  if (p.status == TowerLogic::STATUS_WIN && p.last_enhance > p.clear) return p.last_enhance - 1;
  return p.last_enhance;
}

// False also when the row has no model or its tower is not in the table.
bool TowerSlot::isTop() const {
  if (!model) return false;
  const auto t = TowerLogic::getTowerModel(model->tower_id);
  return t && model->seq == t->last;
}

// Drops the model as well, so Build has to call this before it stores the new one. objLock is the
// one object switched on here; Build hides it again for a floor with a met boss. firstRewardSlot
// and isClick are left untouched.
void TowerSlot::Clear() {
  for (const auto* img : { &imgBase, &imgBaseSecret, &imgBaseSelect, &imgBaseSecretSecret,
                           &imgRooftop, &imgBgText, &imgClear, &imgLock })
    engine::setActive(*img, false);
  for (const auto* o : { &obj_eff_base, &obj_eff_base_secret, &obj_eff_roof, &obj_eff_portal,
                         &obj_eff_towerOpen, &objBoss, &go_open_door, &go_close_door })
    engine::setActive(*o, false);
  engine::setActive(objLock, true);
  engine::setText(textName, {});
  model = nullptr;
}

void TowerSlot::showReward(int enhance, bool complete) {
  ItemSlot* slot = firstRewardSlot.get();
  if (!slot) return;
  const auto level = TowerLogic::GetTowerEnhanceNum(enhance);
  // A level absent from the table builds the slot with no reward. The complete mark comes after
  // the build.
  slot->onBuild(level ? level->GetFirstRewardOne() : std::nullopt, false);
  if (complete) slot->onComplete();
}

void TowerSlot::Build(std::shared_ptr<TowerInfoModel> infoModel, int curSeq) {
  Clear();
  model = std::move(infoModel);
  const auto& p = TowerLogic::playerTower;
  // Without a floor or player record the row stays in its cleared look.
  if (!model || !p) return;
  const int s = model->seq;
  // Floors cleared, read wide so that the next floors' sums cannot wrap.
  const std::int64_t c = p->nextSeq() - 1;
  const bool top = isTop();
  const std::string name =
      L::get("ID_PAGE_TOWER_MSG_SLOT_FLOOR_NAME", { std::to_string(s) }).value_or(std::string());

  // Switched both ways because Clear skips this slot: a row reused for a lower floor would
  // otherwise keep the reward.
  engine::setActive(firstRewardSlot, top);
  // The complete mark is held back while the status is a win, even when clear has reached
  // last_enhance.
  if (top)
    showReward(getCurLastEnhance(*p),
               p->clear >= p->last_enhance && p->status != TowerLogic::STATUS_WIN);

  // With no run on, every floor looks closed and locked, and selection, boss and name are not
  // shown.
  if (p->status == TowerLogic::STATUS_NONE) {
    engine::setActive(go_close_door, true);
    engine::setActive(top ? imgRooftop : imgBase, true);
    engine::setActive(imgLock, true);
    return;
  }

  const bool selected = s == curSeq;
  // Floors 3, 6, 9 and so on take the secret base, each with its own selected variant.
  if (s % 3 == 0)
    engine::setActive(selected ? imgBaseSecretSecret : imgBaseSecret, true);
  else
    engine::setActive(selected ? imgBaseSelect : imgBase, true);

  // With nextSeq 5, c is 4: floors 1 to 4 have an open door and the clear mark, floor 5 an open
  // door and the portal, and floor 6 upwards a closed door and the lock.
  engine::setActive(c + 1 < s ? go_close_door : go_open_door, true);
  if (s == c + 1)
    engine::setActive(obj_eff_portal, true);
  else
    engine::setActive(imgBgText, true);
  engine::setText(textName, name);
  if (c >= s) engine::setActive(imgClear, true);

  isClick = true;
  // Floors beyond the next one cannot be pressed. Hiding imgBgText also hides the name, since
  // textName is its child.
  if (s >= c + 2) {
    engine::setActive(imgLock, true);
    isClick = false;
    engine::setActive(imgBgText, false);
  }

  // Has to follow the base choice above, because it replaces whichever base was switched on with
  // the rooftop and blanks the name.
  if (top) {
    for (const auto* img : { &imgBase, &imgBaseSecret, &imgBaseSelect, &imgBaseSecretSecret })
      engine::setActive(*img, false);
    engine::setActive(imgRooftop, true);
    engine::setText(textName, {});
  }

  if (selected) {
    if (top)
      engine::setActive(obj_eff_roof, true);
    else
      engine::setActive(s % 3 != 0 ? obj_eff_base : obj_eff_base_secret, true);
  }

  // From here on only floors with a met boss continue; the others keep objLock showing.
  const auto met = TowerLogic::getPlayerTowerBossbyFloor(s);
  if (!met) return;
  engine::setActive(objLock, false);
  engine::setActive(objBoss, true);
  // True up to and including the next floor to fight. With c at 4, floor 5 shows the boss in
  // normal colours without a mark, floor 4 adds the clear mark, and floor 6 is grey with the lock.
  const bool reached = s < c + 2;
  if (engine::RawImage* art = imgBossChar.get()) {
    const auto boss = TowerLogic::getTowerBoss(met->tower_boss_id);
    const auto card = boss ? CardData::getModel(boss->card_id) : nullptr;
    if (card) {
      TextureLoader::reqCount += 1;
      TextureLoader::request("CardBase", card->image, ImageLoader::procImgMain, LoadTarget(art),
                             "png");
    }
    // A null material takes off the grey that an earlier build of the same row may have set.
    art->setMaterial(reached ? nullptr : ImageLoader::grayMaterial);
  }
  engine::setActive(imgBossLock, !reached);
  engine::setActive(imgBossClear, reached && s != c + 1);
  engine::setActive(imgBossBase, true);
}

void TowerSlot::SetFirstReward(int enhance) {
  // Stored even when the slot is not redrawn, as ClickTowerFirstReward reads it once the status is
  // none.
  curEnhance = enhance;
  const auto& p = TowerLogic::playerTower;
  if (!p || p->status != TowerLogic::STATUS_NONE) return;
  showReward(enhance, p->clear >= enhance);
}

void TowerSlot::onClick() {
  if (!isClick || !model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (TowerLogic::onSlotCallBack) TowerLogic::onSlotCallBack(model->seq);
}

void TowerSlot::openDoor() {
  if (!isClick || !model) return;
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  const std::string key = doorKey(model->seq);
  // Any stored value from 1 up counts as opened; a missing key reads as 0.
  if (store.getInt(key, 0) >= 1) return;
  // Written before the effect starts, so a second call while it plays returns above.
  store.setInt(key, 10);
  if (m_door.running()) m_door.stop();
  // The routine is started only on a row that is active in the hierarchy.
  if (object() && object()->activeInHierarchy()) m_door = startRoutine(doorRoutine());
}

engine::Routine TowerSlot::doorRoutine() {
  co_await engine::wait::seconds(kDoorWait);
  engine::setActive(obj_eff_towerOpen, true);
  engine::Object* boss = objBoss.get();
  // Read after the first wait, so it reflects the row at that moment. The boss is hidden for the
  // 1.3 seconds of the effect and brought back only if it was showing, so a floor without a boss
  // does not gain one.
  const bool bossShown = boss && boss->activeSelf();
  if (bossShown) boss->setActive(false);
  co_await engine::wait::seconds(kDoorOpen);
  engine::setActive(obj_eff_towerOpen, false);
  if (bossShown) engine::setActive(objBoss, true);
}

void TowerSlot::ClickTowerFirstReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto& p = TowerLogic::playerTower;
  if (!p) return;
  // Mirrors the level on display: the one given to SetFirstReward while no run is on, otherwise
  // the one Build worked out.
  const int level = p->status == TowerLogic::STATUS_NONE ? curEnhance : getCurLastEnhance(*p);
  GameView::loadPopupSimple("firstRewardTower", GameView::Args { level });
}
