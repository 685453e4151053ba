#pragma once
// One card of the tower's NPC buff choice: the NPC's picture, name and the
// size of the buff offered; a tap asks the server for that buff. A card
// without an NPC is blank and its tap sends nothing.
//
// Children "imgSlot" (RawImage), "textName", "textValue" (Text). Action
// "Click".

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class TowerNpcModel;

class NpcSlot : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(std::shared_ptr<TowerNpcModel> modelOne);
  void Click();

  // The buff's size as the card shows it: a plain amount (type 1) or a
  // fraction in whole per cent, each in its colour.
  static std::string valueText(const TowerNpcModel& model);

  engine::Handle<engine::RawImage> imgSlot;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textValue;
  std::shared_ptr<TowerNpcModel> model;
};
