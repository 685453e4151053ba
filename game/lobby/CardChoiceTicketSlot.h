#pragma once
// One candidate card of the card choice ticket popup: grade background,
// card picture, frame, cost, army type, name, grade stars and the picked
// mark. A tap hands the cell's card to the popup.
//
// Scene children: "bg", "bg_army", "bg_frame", "icon_job" (RawImage),
// "txt_cost", "txt_name" (Text), "star_group" with "star1".."starN"
// (Image), "bg_choice". Action "onClick".

#include <functional>
#include <memory>
#include <vector>

#include "cards/CardModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CardChoiceTicketSlot : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void build(std::shared_ptr<CardModel> card);
  void onClick();
  void setChoice(bool on);
  bool isChoice() const { return m_choice; }

  engine::Handle<engine::RawImage> bg;
  engine::Handle<engine::RawImage> bg_army;
  engine::Handle<engine::RawImage> bg_frame;
  engine::Handle<engine::Text> txt_cost;
  engine::Handle<engine::RawImage> icon_job;
  engine::Handle<engine::Text> txt_name;
  engine::ObjectHandle star_groupRoot;
  std::vector<engine::Handle<engine::Image>> star_group;
  engine::ObjectHandle bg_choice;
  std::function<void(std::shared_ptr<CardModel>)> onClickCallBack;
  std::shared_ptr<CardModel> model;

private:
  bool m_choice { false };
};
