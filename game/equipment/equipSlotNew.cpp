/*
 * Draws an equipment icon from an owned piece or a master row. Both Build overloads hide the blank
 * marks and then go through picture, which asks TextureLoader for each texture and returns before
 * the answer is handled. The callbacks find their way back through a handle and the m_shown entry
 * of that picture. That entry's ticket decides whether an answer still counts, so an icon can be
 * rebuilt while loads are running.
 */
#include "equipment/equipSlotNew.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

void equipSlotNew::registerType() {
  engine::ComponentRegistry::add<equipSlotNew>("equipSlotNew")
      .child("imgBG", &equipSlotNew::imgBG, "imgBG")
      .child("imgMain", &equipSlotNew::imgMain, "imgMain")
      .child("imgFrame", &equipSlotNew::imgFrame, "imgFrame")
      .child("imgType", &equipSlotNew::imgType, "imgType")
      .child("txtLevel", &equipSlotNew::txtLevel, "txtLevel")
      .field("txtCount", &equipSlotNew::txtCount)
      .field("BlankImage", &equipSlotNew::BlankImage);
}

equipSlotNew* equipSlotNew::create(engine::Object* parent) {
  engine::Object* o = PrefabLoader::getPrefabUi("equipSlotNew", parent, -1);
  equipSlotNew* icon = o ? o->getComponent<equipSlotNew>() : nullptr;
  // A template without the component would otherwise leave a stray object under the parent.
  if (o && !icon) engine::destroy(o);
  return icon;
}

engine::Handle<engine::RawImage>& equipSlotNew::imageOf(Picture which) {
  switch (which) {
  case kBG: return imgBG;
  case kMain: return imgMain;
  default: return imgFrame;
  }
}

void equipSlotNew::picture(Picture which, const std::string& name) {
  engine::RawImage* raw = imageOf(which).get();
  if (!raw) return;
  // Done before the early return below, because an empty-slot Build may have switched imgMain off
  // while its name stayed the same.
  raw->setEnabled(true);
  Shown& shown = m_shown[which];
  // Taken once, before the first setTexture here, so initial is the template's own picture and not
  // a loaded one.
  if (!shown.captured) {
    shown.initial = raw->texture();
    shown.captured = true;
  }
  // The texture comparison makes a picture that was replaced from elsewhere count as not shown, so
  // it is asked again.
  if (shown.name == name &&
      (shown.pending || shown.missing || (shown.texture && raw->texture() == shown.texture)))
    return;
  if (shown.name != name) raw->setTexture(shown.initial);
  shown.name = name;
  shown.texture = nullptr;
  shown.missing = false;
  shown.pending = true;
  // Asking A takes ticket 1 and then B takes ticket 2; A's late answer still carries 1, differs
  // from 2 and is dropped. Comparing names would not do, since A, B, A would let the first answer
  // pass for the third.
  const unsigned ticket = ++shown.ticket;
  TextureLoader::request(
      "Equip", name,
      [self = engine::Handle<equipSlotNew>(this), which, ticket](
          std::shared_ptr<const engine::Texture> texture, const LoadTarget& target) {
        // As ImageLoader::procImgMain does, also for an answer no longer wanted.
        --TextureLoader::reqCount;
        equipSlotNew* icon = self.get();
        auto* image = target.get<engine::RawImage>();
        // The answer may come after the icon or its image is gone, hence the handle in the capture
        // instead of a plain pointer.
        if (!icon || icon->isDestroying() || !image) return;
        Shown& s = icon->m_shown[which];
        if (s.ticket != ticket) return;
        s.pending = false;
        image->setTexture(texture);
        image->setEnabled(true);
        s.texture = std::move(texture);
      },
      LoadTarget(raw), "png",
      [self = engine::Handle<equipSlotNew>(this), which, ticket](const LoadTarget&) {
        equipSlotNew* icon = self.get();
        if (!icon || icon->isDestroying()) return;
        Shown& s = icon->m_shown[which];
        if (s.ticket != ticket) return;
        s.pending = false;
        s.missing = true;
      });
}

void equipSlotNew::showRow(const EquipModel& model) {
  // Rarity 13 gives digit 3, so "bg_equip_3" and "frame_equip_3".
  const std::string digit = std::to_string(model.rarity % 10);
  picture(kBG, "bg_equip_" + digit);
  picture(kMain, model.image);
  picture(kFrame, "frame_equip_" + digit);
  engine::setEnabled(imgType, false);
}

void equipSlotNew::Build(const std::shared_ptr<Equip>& slotEquip, int type) {
  for (const auto& blank : BlankImage) engine::setActive(blank, false);
  auto model = slotEquip ? EquipData::getEquipModel(slotEquip->equip_id) : nullptr;
  if (!model) {
    // An empty slot (a piece without its row shows as one too).
    picture(kBG, "bg_equip_empty");
    picture(kFrame, "frame_equip_1");
    engine::setEnabled(imgMain, false);
    engine::setEnabled(imgType, false);
    engine::setText(txtLevel, "");
    // With four marks, type 2 lights BlankImage[2], while -1 or 4 lights none. The sign is tested
    // before the cast, which would turn -1 into a huge index.
    if (type >= 0 && static_cast<std::size_t>(type) < BlankImage.size())
      engine::setActive(BlankImage[static_cast<std::size_t>(type)], true);
    return;
  }
  showRow(*model);
  if (model->main_type == "equip") {
    engine::setText(txtCount, "");
    engine::setText(txtLevel, "LV " + std::to_string(slotEquip->enhance));
  } else if (model->main_type == "equipExpUp") {
    engine::setText(txtLevel, "");
    engine::setText(txtCount, "x" + std::to_string(slotEquip->count));
  }
}

void equipSlotNew::Build(const EquipModel& eModel, int level) {
  for (const auto& blank : BlankImage) engine::setActive(blank, false);
  showRow(eModel);
  engine::setText(txtLevel, level >= 1 ? "LV " + std::to_string(level) : std::string());
}
