#pragma once
// The four small talent widgets the army card popup draws its talent
// screens from. They only draw and forward taps: every decision belongs to
// the popup, which hears the taps through the card store's talent
// callbacks (CardData::viewTraitCallback, onSelectMainModelCallback,
// onUnLockCallback).
//
// TalentSlot: one talent of the card, a locked row with its unlock button,
// or a blank. Children (made headless when missing): "talentImage"
// (ImgTalent), "objTextName" with "textName", "btnLock" (Button) with
// "btnLockDia" (RawImage), "btnLockDiaValue" and "textCost", "lockTalent",
// "textPercent". A Button on the slot's own object taps the talent.
//
// TalentInfoSlot: a talent with the marks of the scroll kinds that can roll
// it. Children: "imageTalent" (ImgTalent), "ableList/able0".."able2"
// (attack, defence, support), "selectedImg"; "talentName" only when the
// scene gives it.
//
// TalentSimple: a talent's icon, name and description. Children:
// "talentImage", "textTalentName", "textTalentDesc".
//
// TalentBtnSlot: a roll button for one kind of scroll with its scroll and
// silver cost. Children: "btnThis" (Button) with "btnImage" (RawImage),
// "imgScroll/scroll0".."scroll2" (attack, defence, support), "textName",
// "textUseScroll", "textUseSilver".

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class ImgTalent;
class TraitModel;
class TraitMainModel;

class TalentSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Clear();
  void Build(const std::shared_ptr<TraitModel>& model);
  void BuildBlank();
  // A locked row whose unlock button can be used (lockIdx 1..3 picks the
  // chance text and the cost constant).
  void BuildLock(int lockIdx);
  // A locked row that cannot be unlocked yet: grey, not interactable.
  void BuildLockDisable(int lockIdx);
  void onClickThis();
  void onClickUnLock();

  engine::Handle<ImgTalent> talentImage;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Button> btnLock;
  engine::Handle<engine::Text> textCost;
  engine::ObjectHandle lockTalent;
  engine::ObjectHandle objTextName;
  engine::Handle<engine::RawImage> btnLockDia;
  engine::Handle<engine::Text> btnLockDiaValue;
  engine::Handle<engine::Text> textPercent;
  bool isCurView { false };
  std::int32_t status { -1 };
  std::shared_ptr<TraitModel> traitModel;
  std::int32_t lockIdx { 0 };

private:
  void buildLocked(int lockIdx, bool usable);
};

class TalentInfoSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<TraitModel>& model,
             const std::vector<std::shared_ptr<TraitMainModel>>* ableTraitList, bool isLock);
  void Build(const std::shared_ptr<TraitModel>& model,
             const std::vector<std::shared_ptr<TraitMainModel>>* ableTraitList, bool isLock,
             int level);

  engine::Handle<ImgTalent> imageTalent;
  std::vector<engine::ObjectHandle> ableList;
  engine::Handle<engine::Text> talentName;
  engine::ObjectHandle selectedImg;
  std::shared_ptr<TraitModel> curModel;
};

class TalentSimple : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(const std::shared_ptr<TraitModel>& model);

  engine::Handle<ImgTalent> talentImage;
  engine::Handle<engine::Text> textTalentName;
  engine::Handle<engine::Text> textTalentDesc;
};

class TalentBtnSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Clear();
  void Build(const std::shared_ptr<TraitMainModel>& m);
  void onClickThis();

  std::vector<engine::Handle<engine::RawImage>> imgScroll;
  engine::Handle<engine::Button> btnThis;
  engine::Handle<engine::RawImage> btnImage;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textUseScroll;
  engine::Handle<engine::Text> textUseSilver;
  bool isRetry { false };
  std::shared_ptr<TraitMainModel> model;
};
