#pragma once
// One reward mail of the post box ("post_main"): title, summary, send time,
// the time left before it expires (counted down while the row shows), the
// attached reward and the claim button. A claim of a level-up piece pick, a
// card choice ticket or a package opens its pick popup; any other reward is
// claimed at once.
//
// Scene children: "textTitle", "textDate", "textDetail", "textDeadline"
// (Text), "itemSlot" (ItemSlot). Actions "onClickReward", "onStart",
// "onEnd".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "lobby/Mail.h"
#include "rewards/ItemSlot.h"
#include "shell/CopiedTimer.h"

class PostListItem : public engine::Component {
public:
  static void registerType();

  void onDisable() override;

  void Build(std::shared_ptr<Mail> mail);
  void Clear();
  void onStart();
  void onEnd();
  void updateCounter();
  void completeCounter();
  void onClickReward();

  // The countdown's text for `seconds` left: whole days with the day word
  // and the deadline text from a day on, else HH:MM:SS.
  static std::string remainText(std::int32_t seconds);

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDate;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textDeadline;
  engine::Handle<ItemSlot> itemSlot;
  std::shared_ptr<Mail> curMail;
  CopiedTimer timer;
};
