#pragma once
// One quest of the general quest list ("quest_main"): name, description,
// reward cell, silver and experience, a progress gauge and the claim
// button, which claims the quest when it is claimable.
//
// Scene children: "textTitle", "textDetail", "textGauge", "textSilver",
// "textExp", "textBtnName" (Text), "imgGauge" (Image, the gauge bar),
// "itemSlot" (ItemSlot), "btnReward" (Button). Actions "onClickReward",
// "onStart", "onEnd".

#include <memory>

#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"

class QuestListItem : public engine::Component {
public:
  // The gauge bar's full width.
  static constexpr float kGaugeWidth = 312;

  static void registerType();

  void Clear();
  void Build(std::shared_ptr<Quest2> quest);
  void procGauge(int curValue, int maxValue);
  void onClickReward();
  void onStart();
  void onEnd();

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textGauge;
  engine::Handle<engine::Text> textSilver;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Image> imgGauge;
  engine::Handle<ItemSlot> itemSlot;
  engine::Handle<engine::Button> btnReward;
  std::shared_ptr<Quest2> curQuest;
};
