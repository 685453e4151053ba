#pragma once
// The equipment icon every equipment screen shows: background and frame by
// the rarity's last digit, the item picture, the level ("LV n") or a fodder
// stack's count ("xn"), or an empty slot's blank mark. Pictures come from
// the folder "Equip". Made from the interface template "equipSlotNew".
//
// Children: "imgBG", "imgMain", "imgFrame" (RawImage), "imgType" (Image),
// "txtLevel", "txtCount" (Text), "BlankImage/blank0".."blank3" (the blank
// marks by slot type).

#include <cstddef>
#include <memory>
#include <string>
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
  // What one of the three pictures shows: the name asked last, whether its
  // answer is awaited, the picture that came for it (or that it cannot be
  // had), and a ticket by which an answer for an older name is told apart.
  // A rebuild asks again only for a name neither awaited, shown nor known
  // missing; a new name first puts back the template's picture, so a reused
  // icon never shows the previous item's picture while the new one loads or
  // when it cannot be had.
  struct Shown {
    std::string name;
    std::shared_ptr<const engine::Texture> texture;
    bool pending { false };
    bool missing { false };
    std::shared_ptr<const engine::Texture> initial;
    bool captured { false };
    unsigned ticket { 0 };
  };
  enum Picture : std::size_t { kBG, kMain, kFrame, kPictures };

  void showRow(const EquipModel& model);
  void picture(Picture which, const std::string& name);
  engine::Handle<engine::RawImage>& imageOf(Picture which);

  // A copy of an icon starts with nothing asked: the answers awaited go to
  // the original.
  struct ShownSet {
    ShownSet() = default;
    ShownSet(const ShownSet&) {}
    ShownSet& operator=(const ShownSet&) { return *this; }
    Shown& operator[](std::size_t i) { return at[i]; }
    Shown at[kPictures];
  };
  ShownSet m_shown;
};
