#pragma once
// "combination": every combination of the table for the player's active
// deck, with the number of ready ones. Rows are made on demand, kept and
// rebuilt at every showing.
//
// Fields set in the scene: "combination_list_item" (the row object to copy,
// with a CombinationListItem), "combination_list_container" (the rows'
// parent), "text_ready_count" (Text), "combination_list_scroll"
// (ScrollRect).

#include <vector>

#include "cards/CombinationListItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class CombinationPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void build();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle combination_list_item;
  engine::ObjectHandle combination_list_container;
  engine::Handle<engine::Text> text_ready_count;
  engine::Handle<engine::ScrollRect> combination_list_scroll;
  std::vector<engine::Handle<CombinationListItem>> combination_list_item_objs;
  int deploy_index { 0 };
};
