#pragma once
// One stage cell of the stage page (template "UI/ListItem/StageListItem"):
// name and second line, stamina cost, the "new" mark, the lock, the
// first-clear reward and the chapter puzzle piece. A disabled cell is grey,
// shows its lock and ignores its button.
//
// Scene children: "imgBg" (Image), "useAP/textUseAp", "textStageName",
// "textStageDesc", "textWeekStageName", "textWeekStageDesc" (Text),
// "btnStage" (Button), "firstItemSlot" (object carrying an ItemSlot),
// "objPuzzle" (object), "objPuzzle/puzzleItemSlot" (ItemSlot), "imgNew",
// "imgLock" (Image), "useAP" (object).

#include <functional>
#include <memory>

#include "campaign/StageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"

class StageListItem : public engine::Component {
public:
  static void registerType();
  // How far the tutorial's main quest lets the player into the reached
  // chapter: the highest stage idx, 0 for none.
  static int mainQuestCap(int questIdx);

  void awake() override;

  void setCallback(std::function<void(int)> handler) { callback = std::move(handler); }
  void Clear();
  // `mode2` is the page's tab: 1 normal, 2 hard.
  void Build(std::shared_ptr<StageModel> stageModel, int mode2);
  void onClickInfo();
  void OnEnd();

  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::Text> textUseAp;
  engine::Handle<engine::Text> textStageName;
  engine::Handle<engine::Text> textStageDesc;
  engine::Handle<engine::Text> textWeekStageName;
  engine::Handle<engine::Text> textWeekStageDesc;
  engine::Handle<engine::Button> btnStage;
  engine::ObjectHandle firstItemSlot;
  engine::ObjectHandle objPuzzle;
  engine::Handle<ItemSlot> puzzleItemSlot;
  engine::Handle<engine::Image> imgNew;
  engine::Handle<engine::Image> imgLock;
  engine::ObjectHandle useAP;

  std::shared_ptr<StageModel> model;
  std::function<void(int)> callback;
  bool chkEnable { false };

private:
  ItemSlot* firstSlot() const;
  bool enabledFor(int mode2, int chapterType) const;
};
