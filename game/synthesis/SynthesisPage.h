#pragma once
// The older synthesis page (key "synthesis"). Its list view shows, for one
// of seven tabs, a row per recipe (SynthesisSlot, template
// "synthesis_slot"): the result card's picture and frame, the name, a grade
// tag, the stored points as a gauge and a lock for SR and SSR recipes not
// yet opened. A row tap switches to the selection view: the recipe as the
// page's own row on top with five material slots, the synthesize button
// and a two-layer gauge, and below it the player's free army cards of the
// material grade as ArmyInfoSlot tiles. Taps follow the material tap rule;
// a total above 999 % shows the limit notice and the gauge stops at 1000 %.
// The answer plays the effect over the used slots, then the card reveal or
// the points-only screen, whose close rebuilds the selection view. A send
// is ignored while its request is out; an error answer lets the same
// materials go again at once. On the web platform an SR or SSR recipe takes
// exactly one material. The key F presses the synthesize button.
//
// Page_Synthesis fields: "decBtn" (seven tab buttons), "decBtnCheck"
// (seven selected marks), "cashPanel", "silverPanel", "trScrollContent",
// "scrollRect", "objBlank", "objMainScroll" (with a ScrollRect),
// "objMainScrollBar", "objSelectArea", "selectSlot" (SynthesisSlot),
// "trMaterialTransform", "rectMaterial", "scrollRectMaterial",
// "synBaseEffect", "synResult", "objEffectMain", "objSlotEffect" (five
// CanvasGroup), "arrowFirst", "arrowSecond", "arrowThird". Actions
// "clickTab" (int), "onClickBack", "scrollUpdate".
//
// SynthesisSlot children, bound once by path: "slot_tag/img_top_3".."5",
// "slot/img_icon", "slot/img_frame", "slot/text_name_slot",
// "material/notice/text_name", "material/detail_notice/img_detail_bg",
// ".../img_notice", ".../text_notice", "material/gauge_area/img_gauge",
// ".../img_gauge2", ".../text_per", "material/slots/ArmySlot1".."5"
// (ArmyInfoSlot), "material/slot_release/btn_release_1".."5",
// "btn-area/btn_synthesis" with "text_btn_name", "btn_this",
// "material/syn_mbga_back1" and "2" (each with "img_sword", "img_horse",
// "img_bow", "img_magic", "img_shield", "img_car" and "Text"),
// "material/detail_notice_mbga" with "TextDetail1", "TextDetail2",
// "material/detail_notice/detail_notice_lock" with "text_notice". Actions
// "onClickThis", "onClickRelease" (int), "onClickSynthesis".

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/MaterialSteps.h"
#include "synthesis/SynthesisResults.h"

class Card;
class CashPanel;
class SilverPanel;
class Synthesis;
class SynthesisModel;

namespace synthesis {
inline constexpr float kLayerGaugeWidth = 710.f;
inline constexpr float kLayerGaugeHeight = 16.f;

// The two layers of the page's gauge at percentage `percent`: colours 1 to
// 5 in turn per 100 %, the front over a full back once past 100 %. `minus`
// draws exact multiples of 100 one colour higher.
struct LayerGauge {
  bool backShown { false };
  int backColour { 0 };
  int frontColour { 1 };
  float frontWidth { 0 };
};
LayerGauge layerGauge(int percent, bool minus);

// The gauge text of a recipe row: on the web platform above grade 3 the
// cards made ("1/1"), else the percentage.
std::string gaugeText(int percent, int cardGrade, bool webPlatform);
}  // namespace synthesis

class SynthesisSlot : public engine::Component {
public:
  using ModelPtr = std::shared_ptr<SynthesisModel>;

  static void registerType();
  void update() override;
  void onDisable() override;

  void init();
  void Clear();
  void ClearArmySlot();
  void Build(ModelPtr recipe);
  void BuildSelectTop();
  void onClickThis();
  void addCardOne(ArmyInfoSlot* tile, int count);
  void onClickRelease(int slot);
  void onClickSynthesis();
  void StartSynthesis();
  void BuildNoReleaseBtn(const std::vector<engine::Handle<engine::CanvasGroup>>& effects);
  void BuildHaveSlotChk(bool single);
  void drawGauge(int percent, bool minus);
  void setMbgaBack(int panel, const std::string& armyType);
  void showMbgaBack(bool show, int index);
  void showMbgaDetail(bool show, int index);

  void setCallbackThisClick(std::function<void(ModelPtr)> f) { callbackThisClick = std::move(f); }
  void setReleaseCallback(std::function<void()> f) { releaseCallback = std::move(f); }
  void setSecondArrowCallback(std::function<void()> f) { secondArrowCallback = std::move(f); }
  void setThirdArrowCallback(std::function<void()> f) { thirdArrowCallback = std::move(f); }
  void setSecondTutoCallback(std::function<void()> f) { secondTutoCallback = std::move(f); }

  // A request sent from this row has had no answer yet; a send meanwhile
  // is ignored.
  bool requestOut() const { return m_requestOut; }
  void endRequest() { m_requestOut = false; }

  engine::Handle<engine::Image> imgTopBg3, imgTopBg4, imgTopBg5;
  engine::Handle<engine::Image> imgResultIcon, imgResultFrame;
  engine::Handle<engine::Text> textResultName, textMatName;
  engine::Handle<engine::Image> imgDetailBg, imgDetailNotice;
  engine::Handle<engine::Text> textDetailNotice;
  engine::Handle<engine::Image> imgGauge, imgGauge2;
  engine::ObjectHandle rectGauge1, rectGauge2;
  engine::Handle<engine::Text> textGauge;
  synthesis::SlotTiles armySlot;
  std::vector<engine::ObjectHandle> btnRelease;
  engine::Handle<engine::Button> btnSynthesis;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Button> btnSlotThis;
  engine::ObjectHandle syn_mbga1, syn_mbga2;
  std::vector<engine::Handle<engine::Image>> imgType1, imgType2;
  engine::Handle<engine::Text> synDesc1, synDesc2;
  engine::ObjectHandle detailNoticeMbga;
  engine::Handle<engine::Text> txtDetail1, txtDetail2;
  engine::ObjectHandle detailLock;
  engine::Handle<engine::Text> detailLockText;

  ModelPtr model;
  bool isInit { false };
  int curPercent { 0 };
  // 0: the row reacts to its button.
  int status { 0 };
  synthesis::HaveMap curHaveDict;
  std::function<void(ModelPtr)> callbackThisClick;
  std::function<void()> releaseCallback, secondArrowCallback, thirdArrowCallback,
      secondTutoCallback;
  float gaugeWidth { synthesis::kLayerGaugeWidth };
  float gaugeHeight { synthesis::kLayerGaugeHeight };

private:
  void setButton(bool on);
  void selectHint();
  void addSingle(ArmyInfoSlot& tile);
  engine::Routine gaugeAni(int target, bool single);
  engine::Routine showReleaseLater(int slot);

  bool m_requestOut { false };
};

class Page_Synthesis : public engine::Component {
public:
  using ModelPtr = std::shared_ptr<SynthesisModel>;
  static constexpr int kTabs = 7;
  static constexpr float kRowHeight = 600.f;
  static constexpr float kTileRowHeight = 195.f;
  static constexpr int kTilesPerRow = 6;

  static void registerType();
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void clickTab(int idx);
  void onClickBack();
  void onCallbackClickSynthesisSlot(ModelPtr recipe);
  void onCallbackArmySlotClick(ArmyInfoSlot* tile);
  void completeSynthesis(const std::shared_ptr<Synthesis>& record,
                         const std::vector<std::shared_ptr<Card>>& results);
  void onCloseBaseEffect();
  void onCloseResult();
  void getTutoCard();
  void firstTuto();
  void secondTuto();
  void thirdTuto();
  void chkSelectSlot();
  void endTuto();
  void scrollUpdate();

  void BuildMain();
  void BuildList();
  void BuildSelect(ModelPtr recipe);
  // The currency panels from the player record.
  void drawCurrency();

  std::vector<engine::ObjectHandle> decBtn, decBtnCheck;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::ObjectHandle trScrollContent, scrollRect, objBlank;
  engine::ObjectHandle objMainScroll, objMainScrollBar, objSelectArea;
  engine::Handle<SynthesisSlot> selectSlot;
  engine::ObjectHandle trMaterialTransform, rectMaterial;
  engine::Handle<engine::ScrollRect> scrollRectMaterial;
  engine::Handle<SynthesisBaseEffect> synBaseEffect;
  engine::Handle<SynResult> synResult;
  engine::ObjectHandle objEffectMain;
  std::vector<engine::Handle<engine::CanvasGroup>> objSlotEffect;
  engine::ObjectHandle arrowFirst, arrowSecond, arrowThird;

  int tabIdx { 1 };
  // 1 list view, 2 selection view.
  int viewMode { 1 };
  bool isSet { false };
  std::map<int, engine::Handle<SynthesisSlot>> curListItem;
  int listCount { 0 };
  std::vector<engine::ObjectHandle> curMaterialListItem;
  std::map<int, engine::Handle<ArmyInfoSlot>> curMaterialSelectMap;
  int materialCount { 0 };
  ModelPtr selectedModel;

private:
  void markTab();
  void hideArrows();
  void setListScroll(bool on);
  void setMaterialScroll(bool on);
  void startTutorial();
  void showReleaseNotice();
  void closeResult();
  engine::Routine effect(std::shared_ptr<Synthesis> record,
                         std::vector<std::shared_ptr<Card>> results);

  bool m_subscribed { false };
};
