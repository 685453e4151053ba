#pragma once
// One character of the relation list: the card picture on its grade
// background, its affinity frame, name, relation level and gauge, and a new
// badge while the card is unseen on this page; a tap opens its room.
//
// Scene children: "img_card", "img_bg", "img_frame" (RawImage), "txt_name",
// "txt_rel_level" (Text), "rt_gauge" (the bar), "imgNew". Actions
// "onClickThis".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;
class Page_Relation_New;

class ImgRelationCard : public engine::Component {
public:
  static void registerType();

  void Clear(Page_Relation_New* page);
  void setIamge(const std::shared_ptr<Card>& card);
  void onClickThis();

  // The affinity frame's picture for a card grade.
  static std::string frameName(int grade);

  engine::Handle<engine::RawImage> img_card;
  engine::Handle<engine::Text> txt_name, txt_rel_level;
  engine::Handle<engine::RawImage> img_frame;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::RawImage> img_bg;
  engine::ObjectHandle imgNew;
  bool set_gauge_size { false };
  float init_gauge_x { 0 };
  std::shared_ptr<Card> curCard;
  engine::Handle<Page_Relation_New> PRN;
};
