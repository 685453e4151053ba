#pragma once
// The synthesis page (key "newsynthesis"): three tabs of recipe tiles
// (normal, SR, SSR), each tile showing its grade, army type, name and the
// stored points as a percentage; a tap opens the popup "synthesis" for the
// recipe. SR recipes stay locked until chapter 4 stage 11, SSR recipes until
// chapter 7 stage 6; a newly opened tier marks its tab until opened. The
// page also drives the first steps of the synthesis tutorial.
//
// Page_Synthesis_New fields: "btnSelectTab", "objSelect" (each with
// "high" and "low" rows), "charView" (SkeletonGraphic), "synthesisSlot"
// (the recipe tile template object), "arrowFirst", "tuto_arrow_close",
// "textAlert" (general, SR lock, SSR lock), "cashPanel", "silverPanel",
// "imgNewSR", "imgNewSSR". Actions "onClickTab" (int), "onClickBack",
// "onClickClose", "endTuto".
// NewSynthesisSlot fields: "gradeBG", "armyTypeBG" (Image), "slotName",
// "gradeStar", "gauge" (166 px at 100 %, no upper limit), "gaugePercent";
// a Button on the tile's object; action "onClick".

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SynthesisModel;
class CashPanel;
class SilverPanel;
class Player;

namespace synthesis {
inline constexpr int kRecipeGaugeWidth = 166;
// Whether the player's progress still locks recipes of that card grade.
bool recipeLocked(int cardGrade, const Player* player);
// The stored percentage of a recipe: points x 100 / need_point, 0 without
// a record or for need_point 0 or less.
int storedPercent(const SynthesisModel& recipe);
}  // namespace synthesis

class NewSynthesisSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Build(std::shared_ptr<SynthesisModel> recipe);
  void Disable();
  void onClick();

  engine::Handle<engine::Image> gradeBG, armyTypeBG;
  engine::Handle<engine::Text> slotName;
  std::vector<engine::ObjectHandle> gradeStar;
  engine::ObjectHandle gauge;
  engine::Handle<engine::Text> gaugePercent;
  std::shared_ptr<SynthesisModel> slotModel;
};

class Page_Synthesis_New : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Build();
  void BuildTab(int tab);
  void onClickTab(int tab);
  void onClickBack();
  void onClickClose();
  void endTuto();

  std::vector<engine::ObjectHandle> btnSelectTab;
  std::vector<engine::ObjectHandle> objSelect;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::ObjectHandle synthesisSlot;
  engine::ObjectHandle arrowFirst, tuto_arrow_close;
  std::vector<engine::ObjectHandle> textAlert;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::ObjectHandle imgNewSR, imgNewSSR;
  std::vector<engine::ObjectHandle> listobj;

private:
  void clearTiles();
};
