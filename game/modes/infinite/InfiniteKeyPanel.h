#pragma once
// The infinite key counter of the mode's top bars: keys held over the
// most the player may hold. Its refill-time part stays hidden.
//
// Children: "imgBgRemain" (Image), "textInfKeyRemain", "textInfKey"
// (Text), "imgBg" (Image).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"

class InfiniteKeyPanel : public engine::Component {
public:
  static void registerType();

  void Build(std::shared_ptr<Player> shown);
  void Clear();

  engine::Handle<engine::Image> imgBgRemain;
  engine::Handle<engine::Text> textInfKeyRemain;
  engine::Handle<engine::Text> textInfKey;
  engine::Handle<engine::Image> imgBg;
  std::shared_ptr<Player> player;
};
