#pragma once
// The popup "synthesis" [shared_ptr<SynthesisModel>]: synthesising cards for
// one recipe. Five material slots, the list of usable cards (free cards
// first, those of the recipe's army type leading; then deck and expedition
// cards, greyed), a three-bar point gauge with its percentage, and the
// synthesize button with the number of cards the points would make. Taps
// follow the material tap rule, with a 1000 % limit on the total before the
// tap. The confirmed send locks the popup; the answer plays a light over the
// used slots for 2 s, then the card reveal or the points-only screen, whose
// close rebuilds the popup and releases the lock. An error answer, or one
// without a "synthesis" record, releases the lock too, so the popup can
// close and send again.
//
// Fields: "txtTitle", "trMaterialTransform", "scrollRectMaterial",
// "matSlot" (five ArmyInfoSlot), "btnSynthesis" (Button), "textBtnName",
// "gauge1".."gauge3" (412 px full), "textGauge", "synBaseEffect",
// "synResult", "armyTypeBG", "starIcon", "transStar",
// "go_eff_light_complete", "eff_cover", "arr_go_eff_light" (one per slot),
// "tuto_select_second", "tuto_arrow_third", "tuto_arrow_close",
// "textAlert", "imgSmooth", "imgEmpty". Actions "onClose",
// "onClickSynthesis", "endTuto", "noAct".

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/SynthesisResults.h"

class Card;
class Synthesis;
class SynthesisModel;

namespace synthesis {
inline constexpr float kPopupGaugeWidth = 412.f;
// One bar of the popup gauge: shown or not, and its width (negative: left
// as it was).
struct Bar {
  bool shown { false };
  float width { -1 };
};
// The three bars for percentage `percent`; `minus` draws exact multiples of
// 100 one step higher.
std::array<Bar, 3> gaugeBars(int percent, bool minus);
}  // namespace synthesis

class SynthesisPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void onClose();
  void onCloseByBackBtn();
  void onClickSynthesis();
  void StartSynthesis();
  void onCallbackArmySlotClick(ArmyInfoSlot* tile);
  void onClickRelease(ArmyInfoSlot* slot);
  void completeSynthesis(const std::shared_ptr<Synthesis>& record,
                         const std::vector<std::shared_ptr<Card>>& results);
  void onCloseBaseEffect();
  void onCloseResult();
  void endTuto();
  void noAct() {}

  void BuildLeft();
  void BuildRight();
  void BuildHaveSlotChk();
  void DrawGauge(int percent, bool minus);
  void buildTutorial();
  // Stored points plus the points of every filled slot.
  long long totalPoints() const;
  bool locked() const { return isLockSyn; }

  engine::Handle<engine::Text> txtTitle;
  engine::ObjectHandle trMaterialTransform;
  engine::Handle<engine::ScrollRect> scrollRectMaterial;
  std::vector<engine::Handle<ArmyInfoSlot>> matSlot;
  engine::Handle<engine::Button> btnSynthesis;
  engine::Handle<engine::Text> textBtnName;
  engine::ObjectHandle gauge1, gauge2, gauge3;
  engine::Handle<engine::Text> textGauge;
  engine::Handle<SynthesisBaseEffect> synBaseEffect;
  engine::Handle<SynResult> synResult;
  engine::Handle<engine::Image> armyTypeBG;
  engine::Handle<engine::Image> starIcon;
  engine::ObjectHandle transStar;
  engine::ObjectHandle go_eff_light_complete, eff_cover;
  std::vector<engine::ObjectHandle> arr_go_eff_light;
  engine::ObjectHandle tuto_select_second, tuto_arrow_third, tuto_arrow_close;
  engine::Handle<engine::Text> textAlert;
  engine::ObjectHandle imgSmooth, imgEmpty;

  engine::Handle<Popup> basePopup;
  std::shared_ptr<SynthesisModel> selectModel;
  std::string lastPopupCardType;
  int curPercent { 0 };
  std::vector<engine::ObjectHandle> curMaterialListItem;
  std::map<int, engine::Handle<ArmyInfoSlot>> curHaveDict;
  std::vector<engine::ObjectHandle> listobj;
  std::vector<int> list_slot_id;
  bool isLockSyn { false };
  bool play_eff { false };

private:
  void clearList();
  void setButton(bool on);
  void hideLights();
  engine::Routine gaugeAni(int from, int to);
  engine::Routine effect(std::shared_ptr<Synthesis> record,
                         std::vector<std::shared_ptr<Card>> results);
};
