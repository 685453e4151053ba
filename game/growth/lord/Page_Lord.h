#pragma once
// The lord page (key "lord"): a slot per lord of the master table, the
// player's lord points, and the buff lines of the open lords. The guide
// shows once per installation ("checkLordGuide"); opening a lord plays its
// open effect once its character has loaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class LordMainModel;
class PlayerLord;
class SlotLord;
class TopPanel;

class Page_Lord : public engine::Component {
public:
  // The open effect gives up on a character that never arrives, as the
  // loading overlay does.
  static constexpr double kOpenEffectLimit = 41.0;

  static void registerType();

  void onEnable() override;

  void Build();
  void updateSlot(std::int32_t lordId);
  void showOpenEff(std::shared_ptr<LordMainModel> lordMainModel);

  void onClickGuide();
  void closeGuide();
  void closeOpenEff();
  void onClickBack();

  engine::Handle<TopPanel> lordPointPanel;
  engine::ObjectHandle lordSlotContent, slotLordObj, buffTextContent, txtBuff;
  engine::Handle<engine::ScrollRect> lordSlotScroll, buffTextScroll;
  std::vector<engine::Handle<SlotLord>> slotLordObjs;
  std::vector<engine::ObjectHandle> txtBuffObjs;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::ObjectHandle coverOpenEff, coverGuide;
  engine::Handle<engine::Text> txtOpenScript, txtOpenInfo;
  std::string checkLordGuideKey { "checkLordGuide" };

private:
  void buildSlot(SlotLord& slot, std::shared_ptr<LordMainModel> model);
  void buildBuffLines(const std::vector<std::shared_ptr<PlayerLord>>& lords);
  std::vector<std::shared_ptr<PlayerLord>> openLordsInOrder() const;
  engine::Routine waitOpenEffect();
};
