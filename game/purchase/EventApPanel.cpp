#include "purchase/EventApPanel.h"

#include "campaign/StageModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/Number.h"

namespace {

TickGenerator::callback tickOf(EventApPanel* panel) {
  return TickGenerator::callback::bind(panel, &EventApPanel::onApRemainTimer);
}

int maxEventAp() {
  return Value::getValueInt("MaxEventAp");
}

}  // namespace

void EventApPanel::registerType() {
  engine::ComponentRegistry::add<EventApPanel>("EventApPanel")
      .child("imgBgRemain", &EventApPanel::imgBgRemain, "remain")
      .child("textApRemain", &EventApPanel::textApRemain, "remain/text")
      .child("textAp", &EventApPanel::textAp, "text");
  engine::UiActions::add<EventApPanel>("clickAp", &EventApPanel::clickAp);
}

void EventApPanel::Build(std::shared_ptr<PlayerEventStage> record) {
  pEventStage = std::move(record);
  Clear();
  PlayerData::eventApTimer.setTickCallback(tickOf(this));
  const int ap = pEventStage ? pEventStage->event_ap : 0;
  if (engine::Text* t = textAp.get())
    t->setText(std::to_string(ap) + "/" + std::to_string(maxEventAp()));
}

void EventApPanel::Clear() {
  if (engine::Image* bg = imgBgRemain.get()) bg->object()->setActive(false);
  if (engine::Text* t = textApRemain.get()) t->object()->setActive(false);
}

void EventApPanel::OnEnd() {
  Clear();
  if (PlayerData::eventApTimer.tickCall == tickOf(this))
    PlayerData::eventApTimer.setTickCallback({});
}

void EventApPanel::onApRemainTimer() {
  const int n = PlayerData::eventApTimer.count;
  const int ap = pEventStage ? pEventStage->event_ap : 0;
  if (ap >= maxEventAp() || n <= 0) {
    Clear();
    return;
  }
  if (engine::Image* bg = imgBgRemain.get()) bg->object()->setActive(true);
  if (engine::Text* t = textApRemain.get()) {
    t->object()->setActive(true);
    t->setText(Number::TwoDigitInt(n % 3600 / 60) + ":" + Number::TwoDigitInt(n % 60));
  }
}

void EventApPanel::clickAp() {
  purchaseui::openShopTab(4);
}
