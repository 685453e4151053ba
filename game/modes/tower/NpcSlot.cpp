/*
 * Shows one offered NPC buff on a card and sends the player's pick to the server. Build() blanks
 * the card, keeps the model and requests its picture; Click() later uses that kept model, so a
 * card built with null stays blank and inert.
 */
#include "modes/tower/NpcSlot.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerNpcModel.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

void NpcSlot::registerType() {
  engine::ComponentRegistry::add<NpcSlot>("NpcSlot")
      .child("imgSlot", &NpcSlot::imgSlot, "imgSlot")
      .child("textName", &NpcSlot::textName, "textName")
      .child("textValue", &NpcSlot::textValue, "textValue");
  engine::UiActions::add<NpcSlot>("Click", &NpcSlot::Click);
}

void NpcSlot::Clear() {
  engine::setEnabled(imgSlot, false);
  engine::setText(textName, {});
  engine::setText(textValue, {});
}

void NpcSlot::Build(std::shared_ptr<TowerNpcModel> modelOne) {
  Clear();
  // Stored before the null check, so that building with null also drops the previous offer and
  // Click() finds nothing to send.
  model = std::move(modelOne);
  if (!model) return;
  if (engine::RawImage* img = imgSlot.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("TowerSkill", model->image, ImageLoader::procImgMain, LoadTarget(img),
                           "png");
  }
  engine::setText(textName, model->name);
  engine::setText(textValue, valueText(*model));
}

std::string NpcSlot::valueText(const TowerNpcModel& m) {
  if (m.type == 1) {
    // An offer's value comes from the server's text: one that no whole
    // number holds shows 0.
    const float whole = std::trunc(m.tempValue);
    // The bounds are tested before the cast, since converting a float outside the integer's range
    // is undefined. A value of 12.9 is cut to 12 and reads "+12"; an infinite one reads "+0".
    const long long amount =
        std::isfinite(whole) && std::fabs(whole) < 1e15f ? static_cast<long long>(whole) : 0;
    return "<color=#f6ff00>+" + std::to_string(amount) + "</color>";
  }
  // Other types hold a fraction: 0.25 reads "25%".
  return "<color=#8aff00>" + std::to_string(Number::times100Truncated(m.tempValue)) + "%</color>";
}

void NpcSlot::Click() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  TowerLogic::doTowerNpc(model->id);
}
