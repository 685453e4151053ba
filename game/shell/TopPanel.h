#pragma once
// The amount panel of one reward type at the top of a screen (troop, lord,
// card-information and gacha screens): the player's count of that item, its
// small icon and an optional button.
//
// The reward value and its icon belong to the rewards subsystem, which
// fills `hooks`; until then the count reads 0 and no icon is set.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class TopPanel : public engine::Component {
public:
  // The reward value the panel shows: a type name, id 0, amount 0.
  struct Item {
    std::string type;
    int id { 0 };
    int amount { 0 };
  };
  struct Hooks {
    std::function<int(const Item& item)> GetPlayerItemCount;
    // The item's small icon into the raw image, without amount text.
    std::function<void(engine::RawImage* image, const Item& item)> setRewardImageNew;
  };
  static Hooks hooks;

  static void registerType();

  // The first call makes the item of rewardType; later calls keep that
  // type and refresh its count, icon and button.
  void Build(const std::string& rewardType, bool activeButton);
  void ClickButton();

  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::RawImage> panelImage;
  engine::ObjectHandle panelButton;
  std::optional<Item> curItem;
};
