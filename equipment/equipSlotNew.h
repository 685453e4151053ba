#pragma once
// The equipment icon every equipment screen shows: background and frame by
// the rarity's last digit, the item picture, the level ("LV n") or a fodder
// stack's count ("xn"), or an empty slot's blank mark. Pictures come from
// the folder "Equip". Made from the interface template "equipSlotNew".
//
// Children: "imgBG", "imgMain", "imgFrame" (RawImage), "imgType" (Image),
// "txtLevel", "txtCount" (Text), "BlankImage/blank0".."blank3" (the blank
// marks by slot type).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Equip;
class EquipModel;

class equipSlotNew : public engine::Component {
public:
  static void registerType();

  // An owned piece, or (null) an empty slot of slot type `type`.
  void Build(const std::shared_ptr<Equip>& slotEquip, int type);
  // A master row at a level (below 1: no level text).
  void Build(const EquipModel& eModel, int level);

  engine::Handle<engine::RawImage> imgBG;
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::Image> imgType;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::Text> txtCount;
  std::vector<engine::ObjectHandle> BlankImage;

  // Makes the icon from the template under `parent`; null when the
  // template cannot be made.
  static equipSlotNew* create(engine::Object* parent);

private:
  void showRow(const EquipModel& model);
  static void picture(const engine::Handle<engine::RawImage>& image, const std::string& name);
};
