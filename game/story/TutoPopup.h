#pragma once
// The tutorial quest popup ("tutorial" from the home page's button,
// "new_tuto" after its main character slides away): the main quest's group
// as a row of step cards with the group's final reward and progress. While
// it is shown it drives the tutorial: it asks the speech overlay to play
// the current step's script, and when the overlay finishes one it claims
// the finished step (or group), rebuilds, plays the complete and unlock
// effects and starts the next step's script.
//
// Scene children: "scroll" (ScrollRect; its content "scroll/content" is
// scrollContent and scrollRect), "textTitle", "textLastDetail",
// "textlastCount" (Text), "objCompleteKo", "objCompleteJp", "bg_reward",
// "img_reward" (RawImage), "txt_reward" (Text). Actions "onClose",
// "onClick".

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "story/TutoSlot.h"

class Quest2;

class TutoPopup : public engine::Component {
public:
  static void registerType();
  static constexpr const char* kSlotPath = "UI/Slot/TutoSlot";
  static constexpr float kCardWidth = 280;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void BuildList();
  void scrollUpdate();
  void onClear();
  void onClose();
  void onClick();
  void onDoChkComplete();
  void onComplete();
  void onCheckEffect();

  engine::ObjectHandle scrollContent;
  std::shared_ptr<const engine::Template> listitem;
  engine::ObjectHandle scrollRect;
  engine::Handle<engine::ScrollRect> scrollRectPos;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textLastDetail;
  engine::Handle<engine::Text> textlastCount;
  engine::ObjectHandle objCompleteKo;
  engine::ObjectHandle objCompleteJp;
  engine::Handle<engine::RawImage> bg_reward;
  engine::Handle<engine::RawImage> img_reward;
  engine::Handle<engine::Text> txt_reward;
  engine::Handle<Popup> basePopup;

  std::shared_ptr<Quest2> curQuest;
  std::map<int, engine::Handle<TutoSlot>> curTutorialListItem;
  int questCount { 0 };
  int prevQuestCode { 0 };
  int prevQuestState { 0 };
  int completeIdx { 0 };
  int completeState { 0 };
};
