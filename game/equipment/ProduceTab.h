#pragma once
// The forge's production tab (tab 2): the slots of one kind (0 weapon,
// 1 armor, 2 accessory; keys kind * 100 + n, n from 1 to
// "MaxPlayerProduce"), each idle, producing with a countdown, or finished;
// the next locked slot can be opened for premium currency. Collecting shows
// the new pieces in a result panel (ten at most) closed by its button or the
// back key, after which the smith works. Alerts mark the kinds that hold a
// finished slot.
//
// Page_Equip_ProduceTab fields: "produceSlot" (template with a ProduceSlot),
// "produceList", "TypeTabSelected" (three marks), "objResultProduce",
// "objResultProduceUP", "objResultProduceDOWN", "objRewardProduceItem",
// "nameRewardProduce", "amountRewardProduce" (ten each), "equipCount",
// "produceCount", "alertProduceTab", "alertProduceTypeDropbox" (three).
// Actions "onClickTypeTab" (0-2), "onClickProduceNext".
//
// ProduceSlot fields: "slotName", "objGauge", "imgGauge", "txtGauge",
// "iconType", "iconState", "buttonState" (three each; buttons: produce,
// finish now, collect), "completeDia", "slotOpenDia", "disable",
// "objSlotOpenButton", "fxSlotOpen", "fxComplete". Actions "onClickProduce",
// "onClickImmediate", "onClickComplete", "onClickSlotOpen".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "equipment/equipSlotNew.h"
#include "shell/RemainTimer.h"

class Equip;

namespace forge {
// "01 DAY 01 HOUR 01 MINUTE 01 SECOND" down to "05 SECOND".
std::string countdownText(std::int32_t remain);
// Finishing now: max(remain / 60, 1) times "ValueProduceImmedateRate".
int finishNowPrice(std::int32_t remain);
// Width of the 358-unit gauge for `remain` of `maxtime`; a run that ends at
// its start is full.
float produceGauge(std::int64_t maxtime, std::int32_t remain);
}  // namespace forge

// The slot's countdown; a copy of a slot (the template's) gets a timer of
// its own.
struct SlotTimer {
  SlotTimer() : timer(std::make_unique<RemainTimer>()) {}
  SlotTimer(const SlotTimer&) : SlotTimer() {}
  SlotTimer& operator=(const SlotTimer&) { return *this; }
  RemainTimer* operator->() const { return timer.get(); }
  std::unique_ptr<RemainTimer> timer;
};

class ProduceSlot : public engine::Component {
public:
  static constexpr float kGaugeWidth = 358;
  static void registerType();
  void onDisable() override;

  void Build(int id);
  void updateCounter();
  void completeCounter();
  void onClickProduce();
  void onClickImmediate();
  void CompleteImmediate();
  void onClickComplete();
  void onClickSlotOpen();
  void SlotOpen();

  engine::Handle<engine::Text> slotName;
  engine::ObjectHandle objGauge;
  engine::ObjectHandle imgGauge;
  engine::Handle<engine::Text> txtGauge;
  std::vector<engine::ObjectHandle> iconType;
  std::vector<engine::ObjectHandle> iconState;
  std::vector<engine::ObjectHandle> buttonState;
  engine::Handle<engine::Text> completeDia;
  engine::Handle<engine::Text> slotOpenDia;
  engine::ObjectHandle disable;
  engine::ObjectHandle objSlotOpenButton;
  engine::ObjectHandle fxSlotOpen;
  engine::ObjectHandle fxComplete;
  std::function<void()> callBackCountComplete;
  int index { 0 };
  int produceType { 0 };
  int currSlotID { 0 };
  int currslotState { 0 };
  std::int64_t maxtime { 0 };
  int immeDia { 0 };
  SlotTimer timer;

private:
  void showRemain(std::int32_t remain);
  void setGauge(float width);
  void stopTimer();
};

class Page_Equip_ProduceTab : public engine::Component {
public:
  static engine::Handle<Page_Equip_ProduceTab> instance;
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Init();
  void BuildProduce();
  void BuildTypeTab();
  void BuildAlert();
  void onClickTypeTab(int tab);
  void FxSlotOpen(int key);
  void callbackProduce(const std::vector<std::shared_ptr<Equip>>& itemList);
  void onClickProduceNext();
  void onCloseItemEffect() { onClickProduceNext(); }
  // The slot of a key once made (tests and the runner).
  ProduceSlot* slot(int key) const;

  engine::ObjectHandle produceSlot;
  engine::ObjectHandle produceList;
  std::vector<engine::ObjectHandle> TypeTabSelected;
  engine::ObjectHandle objResultProduce;
  engine::ObjectHandle objResultProduceUP;
  engine::ObjectHandle objResultProduceDOWN;
  std::vector<engine::ObjectHandle> objRewardProduceItem;
  std::vector<engine::Handle<engine::Text>> nameRewardProduce;
  std::vector<engine::Handle<engine::Text>> amountRewardProduce;
  engine::Handle<engine::Text> equipCount;
  engine::Handle<engine::Text> produceCount;
  engine::ObjectHandle alertProduceTab;
  std::vector<engine::ObjectHandle> alertProduceTypeDropbox;
  std::map<int, engine::Handle<ProduceSlot>> listObjProduce;
  int curTypeTab { 0 };
  std::vector<engine::Handle<equipSlotNew>> equipSlotList;

private:
  void closePanelEffect();
  engine::CallbackList<>::Callback m_rebuild;
  engine::CallbackList<std::vector<std::shared_ptr<Equip>>>::Callback m_result;
  engine::CallbackList<int>::Callback m_opened;
};
