#pragma once
// The card tile (template "UI/Slot/ArmySlot"): one owned card drawn small
// (grade background, frame, art, army icon, level and name in the grade's
// colour, cost, grade star, new mark, experience gauge). In a synthesis list
// it also carries its card's material state (experience units tapped in,
// whole card used), works out the points the material is worth, greys out
// cards that may not be used and animates taps.
//
// Children bound by path: "object/data" (rectangle scaled by the tap
// animations, with a CanvasGroup) and below it "img_bg", "img_frame",
// "img_char", "img_army" (Image), "text_name" (Text), "img_new",
// "img_reinforce1", "img_reinforce2" (Image); "object/syn_selected_all",
// "object/img_syn_selected" (Image), "object/syn_block",
// "object/syn_block/txtBlock" (Text); "btn_card" (Button; a Caption on it
// is the mark an empty place shows). The gauge,
// cost, stars, disabled overlay, selection effect and bonus mark are
// fields set on the template.
//
// The space key is read once a frame for the `focused` tile only (a frame
// system, not a per-tile update): released with no popup open, it taps that
// tile.

#include <functional>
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
#include "engine/ui/Text.h"
#include "synthesis/SynthesisMaterial.h"

class Card;
class CardModel;
namespace engine {
class Material;
}

class ArmyInfoSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onDestroy() override;

  void Init();
  void Clear(bool removeHint = false);
  void RemoveOver();
  void Build(int cardId, int next = 0);
  void BuildSynthesisExp(bool single);
  void BuildSynthesisExpBot();
  int getSynMakePoint() const;
  void setImgBonus(const std::string& armyType);
  void setSynthesis(bool on) { isSynthesis = on; }
  void SetSynthesisCallback(std::function<void(ArmyInfoSlot*)> callback) {
    callbackSynClick = std::move(callback);
  }
  void setCallbackReleaseClick(std::function<void(int)> callback) {
    callbackReleaseClick = std::move(callback);
  }
  void setClickable(bool on) { isClick = on; }
  std::shared_ptr<Card> getCurCard() const { return curCard; }
  int getCardInfo() const { return curCardId; }
  void onStartEffectView();
  void DisableSynthesisDeploy();
  void DisableSynthesisSearch();
  void setGrascale(const std::shared_ptr<const engine::Material>& material);
  void unCheck();
  void BuildDiableNew() { unCheck(); }
  void BuildDisableAni() {}
  void onClick();

  // The material state as the tap rule reads it, and back.
  synthesis::Material material() const { return { curCardId, synPlusExp, addAll }; }
  void setMaterial(const synthesis::Material& m) {
    synPlusExp = m.synPlusExp;
    addAll = m.addAll;
  }
  // What the tile's card puts before the tap rule.
  synthesis::TapInput tapInput() const;
  // The current gauge width (tests and screens).
  float gaugeWidth() const;
  bool animating() const { return gaugeAnimating || scaleAnimating; }

  // Full gauge width in px.
  static constexpr float kGaugeWidth = 256.f;
  // The tile that last became the selected material; none when it went.
  static engine::Handle<ArmyInfoSlot> focused;
  // The space key's frame system; registered once.
  static void installKeySystem();

  engine::Handle<engine::Image> imgGradeBg, imgframe, imgChar, imgArmy, imgNew;
  engine::Handle<engine::Text> textName;
  std::string mainAtlasKey { "card_main" };
  engine::Handle<engine::Image> imgRein1, imgRein2;
  engine::ObjectHandle objSynSelectAll, objSynBlock;
  engine::Handle<engine::Text> txtBlock;
  engine::Handle<engine::Image> imgSynSelected;
  engine::ObjectHandle clickAniTr;
  engine::Handle<engine::CanvasGroup> clickCanvasGroup;
  bool isClick { true };
  bool isSynthesis { false };
  std::function<void(ArmyInfoSlot*)> callbackSynClick;
  std::function<void(int)> callbackReleaseClick;
  engine::Handle<engine::Button> btnCard;
  engine::ObjectHandle overkey;
  int synPlusExp { 0 };
  int synMinExp { 0 };
  int addAll { 0 };
  bool isMaterial { false };
  int materialIdx { 0 };
  engine::ObjectHandle objGauge, gauge;
  engine::Handle<engine::Text> txtGauge, textCost;
  std::vector<engine::ObjectHandle> transStar;
  engine::Handle<engine::Image> starIcon;
  engine::ObjectHandle objSynDisableSelect;
  engine::Handle<engine::Text> textDisable;
  engine::ObjectHandle eff_syn_select;
  engine::ObjectHandle imgBonus;
  int curCardId { 0 };
  std::shared_ptr<CardModel> curModel;
  std::shared_ptr<Card> curCard;

private:
  void setGauge(float width);
  // The mark the scene gives an empty place on the tap area ("+"), shown
  // only while the tile holds no card.
  void showEmptyMark(bool on);
  void setButton(bool on);
  // amount / span clamped to 1, times the full width, truncated; 0 below 1.
  static float widthOf(int amount, int span);
  engine::Routine gaugeAni(float from, float to);
  engine::Routine scaleAni(float factor1, float grow, float top, float factor2, float shrink,
                           float bottom, bool press);

  bool gaugeAnimating { false };
  bool scaleAnimating { false };
  std::string emptyMark;
};
