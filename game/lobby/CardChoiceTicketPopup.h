#pragma once
// "card_choice_ticket": the pick of a card choice ticket's cards. Arguments:
// the mail id, the ticket's grade (the candidate list's key) and how many
// cards to pick (below 1 counts as 1). The candidates are listed by cost,
// a tapped card shows its name, type, stars and figure, and the claim opens
// once exactly that many are picked; it sends the picked ids in picking
// order.
//
// Scene children: "content" (parent of the cells), "txt_name" (Text),
// "icon_job" (RawImage), "star_groups" holding "stars1".."starsN" (one row
// per grade), "btn_reward" (Button), "cover", "spineBg" (parent of the
// figure previews). The cell template "slotTemplate" (a
// CardChoiceTicketSlot), else the resource "UI/Slot/CardChoiceTicketSlot";
// the preview template "spineTemplate", else "UI/Slot/CardChoiceTicketSpine"
// (children "objSgBase" and "objSgCar", SkeletonGraphic). Actions
// "onClickReward", "onClose".

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "cards/CardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/CardChoiceTicketSlot.h"
#include "shell/Popup.h"

class CardChoiceTicketPopup : public engine::Component {
public:
  static constexpr const char* kSlotTemplate = "UI/Slot/CardChoiceTicketSlot";
  static constexpr const char* kSpineTemplate = "UI/Slot/CardChoiceTicketSpine";

  struct SgPoolInfo {
    engine::ObjectHandle parent;
    engine::Handle<engine::SkeletonGraphic> sgBase;
    engine::Handle<engine::SkeletonGraphic> sgCar;
  };

  static void registerType();

  void awake() override;
  void onEnable() override;

  void clear();
  void build();
  void onClickCallBack(const std::shared_ptr<CardModel>& model);
  void onClickReward();
  void onClose();
  // The picked ids joined by ",", in picking order.
  std::string choiceText() const;

  engine::ObjectHandle slotTemplate;
  std::shared_ptr<const engine::Template> slotResource;
  engine::ObjectHandle spineTemplate;
  std::shared_ptr<const engine::Template> spineResource;
  engine::ObjectHandle content;
  engine::Handle<engine::Text> txt_name;
  engine::Handle<engine::RawImage> icon_job;
  engine::ObjectHandle star_groupsRoot;
  std::vector<engine::ObjectHandle> star_groups;
  engine::Handle<engine::Button> btn_reward;
  engine::ObjectHandle cover;
  engine::ObjectHandle spineBg;

  std::int32_t mailId { 0 };
  std::int32_t grade { 0 };
  std::int32_t choiceCount { 1 };
  std::map<std::int32_t, SgPoolInfo> dicSgPoolInfo;
  std::vector<engine::Handle<CardChoiceTicketSlot>> slotList;
  std::vector<std::int32_t> choiceList;
  engine::Handle<Popup> basePopup;

private:
  void setSpine(const CardModel& model);
  void setClaimOpen(bool open);
};
