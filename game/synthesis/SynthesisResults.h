#pragma once
// The two screens that close a synthesis, objects inside the screen that
// sent it. SynResult reveals, one by one, every made card the player did
// not own before (character, name, army icon, level 1 stats), then shows a
// grid of every card made (each repeated by its `syn_reward`) and the
// recipe's points left over. SynthesisBaseEffect shows the recipe tile and
// its stored points when the answer made no card. While shown, either one
// holds the shell's item-effect flag so the back key runs its close-or-next
// action.
//
// SynResult fields: "objResultPanel", "objNewPanel", "cardSlots" (cells
// with a GachaCardSlot), "trLast", "gridObj" (GridLayoutGroup),
// "rectGauge1" (412 px when full), "textGauge", "charViewSub"
// (SkeletonGraphic), "infoArmy" (ArmyInfoSlot), "textName", "textAtk",
// "textDef", "textHp", "go_UIFX_GetHero", "go_eff_getHero" (variants by
// grade, each with "Hero" (SkeletonGraphic), "TextBG/heroname" (Text) and
// "TextBG/heroname/Type" (RawImage)). Action "onCloseByBackBtn".
// SynthesisBaseEffect fields: "resultSlot" (NewSynthesisSlot),
// "rectGauge1", "textGauge". Action "onClose".
//
// A character skeleton that cannot be had counts as arrived, so the reveal
// goes on without it and the loading overlay comes down.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

class Card;
class SynthesisModel;
class ArmyInfoSlot;
class NewSynthesisSlot;
namespace engine {
class SkeletonData;
}

namespace synthesis {
inline constexpr float kResultGaugeWidth = 412.f;
// The grid's column count for that many entries.
int resultColumns(int entries);
// The stored points of the recipe as the result gauge shows them: the text
// ("40%") and the bar width.
struct ResultGauge {
  std::string text;
  float width { 0 };
};
ResultGauge resultGauge(const SynthesisModel& recipe);
}  // namespace synthesis

class SynResult : public engine::Component {
public:
  using CardPtr = std::shared_ptr<Card>;
  static void registerType();
  void onDisable() override;

  void InitSlot();
  void Build(std::shared_ptr<SynthesisModel> recipe, std::vector<CardPtr> results,
             std::function<void()> close);
  void onCloseByBackBtn();

  engine::ObjectHandle objResultPanel, objNewPanel;
  std::vector<engine::ObjectHandle> cardSlots;
  engine::ObjectHandle trLast;
  engine::Handle<engine::GridLayoutGroup> gridObj;
  engine::ObjectHandle rectGauge1;
  engine::Handle<engine::Text> textGauge;
  engine::Handle<engine::SkeletonGraphic> charViewSub;
  engine::Handle<ArmyInfoSlot> infoArmy;
  engine::Handle<engine::Text> textName, textAtk, textDef, textHp;
  engine::ObjectHandle go_UIFX_GetHero;
  std::vector<engine::ObjectHandle> go_eff_getHero;

  std::function<void()> close_func;
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> charSaDict;
  std::shared_ptr<SynthesisModel> model;
  std::vector<CardPtr> resultList;
  std::vector<CardPtr> newList;
  int loadCount { 0 };
  int curCount { 0 };

private:
  void reset();
  void nextCard();
  void buildGrid();
  void holdBackKey();
  engine::Routine waitLoads();
  bool m_loadingShown { false };
};

class SynthesisBaseEffect : public engine::Component {
public:
  static void registerType();

  void Build(std::shared_ptr<SynthesisModel> recipe, std::function<void()> close);
  void onClose();

  engine::Handle<NewSynthesisSlot> resultSlot;
  engine::ObjectHandle rectGauge1;
  engine::Handle<engine::Text> textGauge;
  std::function<void()> close_func;
};
