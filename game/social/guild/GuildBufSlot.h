#pragma once
// One buff of the banquet popup: its member count, effect, price in guild
// points and the level it needs; every other row has a background.
//
// Children: "bgSlot" (Image), "textName", "textEffect", "textUsePoint",
// "textReq" (Text).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BufModel;

class GuildBufSlot : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(std::shared_ptr<BufModel> buff, bool bg);

  std::shared_ptr<BufModel> model;
  engine::Handle<engine::Image> bgSlot;
  engine::Handle<engine::Text> textName, textEffect, textUsePoint, textReq;
};
