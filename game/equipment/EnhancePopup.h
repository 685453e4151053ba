#pragma once
// "enhance" (EnhancePopup): the older screen that raises one piece a level
// at a time with a chance of success: a normal enhance for silver (with an
// enhance-full item, sure to succeed) and a rare one for the premium
// currency (or an enhance-half item). It stops at level 20 and never
// enhances a piece of type "other". Argument [0]: std::shared_ptr<Equip>.
// A press locks both enhances until the result effect has shown for a
// second, or an error answer comes back.
//
// Fields: the piece panel "equipSlot" (EquipSlot), "textEquipName",
// "textEquipStat", "textEquipTrait", "equipUse"; "imgChk",
// "textEnhanceItem", "imgEnhanceIconFull", "imgEnhanceIconFullBg";
// "btnNormal", "textNormalRate", "textNormalUse", "textNormalSilver";
// "btnRare", "textRareRate", "textRareUse", "textRareCash", "imgIconCash",
// "imgIconEnhanceHalf"; "effectSuccess", "effectFail"; "textSilver",
// "textCash".

#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "equipment/EquipSlot.h"
#include "equipment/EquipUse.h"
#include "shell/Popup.h"

class Equip;
class EquipModel;

class EnhancePopup : public engine::Component {
public:
  static constexpr int kMaxEnhance = 20;
  static constexpr float kEffectSeconds = 1;
  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void Build();
  void BuildResource();

  void onClickEnhanecFull();
  void onClickNormalEnhance();
  void onClickRareEnhance();
  void onClickExchange();
  void onClickRelease();
  void onClose();
  void onEnhanceResult(bool success);
  void onEnableCiick();

  // A success chance as the rate text shows it: x100 in single precision,
  // up to seven significant digits ("35", "12.5").
  static std::string rateText(float rate);

  engine::Handle<Popup> basePopup;
  engine::Handle<EquipSlot> equipSlot;
  engine::Handle<engine::Text> textEquipName;
  engine::Handle<engine::Text> textEquipStat;
  engine::Handle<engine::Text> textEquipTrait;
  engine::Handle<EquipUse> equipUse;
  engine::ObjectHandle imgChk;
  engine::Handle<engine::Text> textEnhanceItem;
  engine::Handle<engine::Image> imgEnhanceIconFull;
  engine::Handle<engine::Image> imgEnhanceIconFullBg;
  engine::Handle<engine::Button> btnNormal;
  engine::Handle<engine::Text> textNormalRate;
  engine::Handle<engine::Text> textNormalUse;
  engine::Handle<engine::Text> textNormalSilver;
  engine::Handle<engine::Button> btnRare;
  engine::Handle<engine::Text> textRareRate;
  engine::Handle<engine::Text> textRareUse;
  engine::Handle<engine::Text> textRareCash;
  engine::ObjectHandle imgIconCash;
  engine::ObjectHandle imgIconEnhanceHalf;
  engine::ObjectHandle effectSuccess;
  engine::ObjectHandle effectFail;
  engine::Handle<engine::Text> textSilver;
  engine::Handle<engine::Text> textCash;

  std::shared_ptr<Equip> equip;
  std::shared_ptr<EquipModel> model;
  bool useEnhanceFull { false };
  bool isDiableRare { false };
  bool enableClick { true };

private:
  void buildEnhanceFull();
  void buildNormal();
  void buildRare();
  void buildOther();
  bool atCap() const;
  bool isOther() const;
  void enhance(int type, int item);
  engine::Routine hideEffectResult();
  engine::CallbackList<>::Callback m_redraw;
  engine::CallbackList<>::Callback m_resources;
};
