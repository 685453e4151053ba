#pragma once
// The talent-scroll icon row: which kinds of scrolls a list of talents
// needs, one icon per kind, packed from the first slot.
//
// Scene fields: "imgScroll" (the icon slots), "smallScroll" (the attack,
// defence and support scroll sprites, in that order).

#include <memory>
#include <vector>

#include "cards/TraitModel.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class ScrollView : public engine::Component {
public:
  static void registerType();

  void Clear();
  // An empty list only clears (the counts keep their earlier values).
  void Build(const std::vector<std::shared_ptr<TraitMainModel>>& ableTraitList);

  std::vector<engine::Handle<engine::Image>> imgScroll;
  std::vector<engine::AssetRef<engine::Sprite>> smallScroll;
  int atkScroll { 0 };
  int defScroll { 0 };
  int supScroll { 0 };
};
