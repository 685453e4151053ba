#pragma once
// One timed present of the home page's row: its name and either the ready
// icon with the claims left or the waiting icon with the time to the next
// claim; a tap claims the next reward. A claim that grants a card opens
// "present_card_get" with it; the last claim takes the slot out of its row.
//
// The home page fills a row with PresentSlot::buildRow(row): one slot per
// present on offer, each a copy of the template "present_slot" (the
// resource "UI/Present/PresentPrefab"). Scene children: "imgIconOn",
// "imgIconOff", "Remaning", "Time" (objects), "txtBtn", "Remaning/txtRemaining",
// "Time/txtTime" (Text). Action "onClickReward".

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "lobby/Present.h"
#include "shell/CopiedTimer.h"

class Card;

class PresentSlot : public engine::Component {
public:
  enum class PresentStatus { AVAILABLE = 0, UNAVAILABLE = 1 };
  static constexpr const char* kTemplate = "present_slot";

  static void registerType();

  // Empties `row` of its slots and makes one for each present on offer, in
  // table order. The number of slots made.
  static int buildRow(engine::Object* row);
  // The slot on a copy of the template, made and cleared on its first use;
  // none for no object.
  static PresentSlot* bind(engine::Object* copy);
  // The waiting-time text of `seconds`: hours:minutes above 59 seconds,
  // else minutes:seconds.
  static std::string waitText(std::int32_t seconds);

  void awake() override;
  void update() override;
  void onDestroy() override;

  void Clear();
  void setPresent(std::shared_ptr<PresentModel> model);
  void Build();
  void BuildIcon();
  void BuildName();
  void BuildRemaining();
  void BuildTime();
  void onClickReward();
  void callback();
  void getCardCallback(std::shared_ptr<Card> card);

  PresentStatus status { PresentStatus::AVAILABLE };
  engine::ObjectHandle imgIconOn;
  engine::ObjectHandle imgIconOff;
  engine::ObjectHandle Remaning;
  engine::ObjectHandle Time;
  engine::Handle<engine::Text> txtBtn;
  engine::Handle<engine::Text> txtRemaining;
  engine::Handle<engine::Text> txtTime;
  CopiedTimer timer;
  std::shared_ptr<PresentModel> ownModel;
  std::shared_ptr<Present> ownPresent;

private:
  void stopTimer();
};
