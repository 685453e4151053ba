#pragma once
// One gift a relation level asks for, on the classic relation page: the
// gift's picture and "owned/required" (white while short, green once
// enough). A tap shows the gift in "item_info".
//
// Children: "imgGift", "imgComplete" (RawImage), "textCount" (Text); the
// slot's own button is bound to "onClickThis".

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Gift;
class GiftModel;

class GiftSlot : public engine::Component {
public:
  static void registerType();

  // A null row clears the slot; a null gift counts as none owned.
  void Build(std::shared_ptr<GiftModel> model, std::int32_t reqCount,
             const std::shared_ptr<Gift>& gift);
  void Clear();
  void onClickThis();
  void onClickBuy();

  engine::Handle<engine::RawImage> imgGift;
  engine::Handle<engine::RawImage> imgComplete;
  engine::Handle<engine::Text> textCount;
  std::shared_ptr<GiftModel> giftModel;
};
