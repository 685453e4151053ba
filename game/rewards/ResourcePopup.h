#pragma once
// "resource": the player's secondary resources, one row each.
// Argument: [0] the list (std::vector<ResourceItem>, as
// PlayerData::getResourceList<ResourceItem>() builds it); anything else is
// none and builds nothing. Rows are kept and reused by list position; the
// amounts are those of the moment of opening.
//
// Fields set in the scene: "scrollContent" (the rows' holder) and
// "listitem" (the row object to copy, with a ResourcePopupSlot). Actions
// "onClose", "openHelp".

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "rewards/ResourceItem.h"
#include "rewards/ResourcePopupSlot.h"
#include "shell/Popup.h"

class ResourcePopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onStart();
  void Build(const std::optional<std::vector<ResourceItem>>& list);
  void BuildList(const std::vector<ResourceItem>& list);
  void initQuestSlot();
  void onClose();
  void openHelp();
  void onEnd() {}

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle listitem;
  std::map<int, engine::Handle<ResourcePopupSlot>> curRewardItemList;
  int rewardCount { 0 };
};
