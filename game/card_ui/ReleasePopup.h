#pragma once
// "Release": a yes/no question about one card, shown as a small tile (grade
// background, art, frame, cost, army icon, level and name, stars for army
// cards). It sends nothing itself: the opener passes the texts, the card, an
// index and the two answers, which run after the popup has closed.
//
// Arguments: [0] title, [1] text (std::string), [2] the card
// (std::shared_ptr<Card>), [3] the index (int), [4] the yes answer
// (std::function<void(int)>), [5] the no answer (std::function<void()>).
// Children: "title", "detail", "bg", "bg_army", "bg_frame", "txt_cost",
// "icon_job", "txt_name", "star_group" (its children are the stars). Scene
// actions "onYes", "onNo".

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;

class ReleasePopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void clear();
  void build();
  // Fills the first `grade` stars, never more than the row holds.
  void setStar(int grade);
  void onYes();
  void onNo();
  void onClickEnter() { onYes(); }

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> detail;
  engine::Handle<engine::RawImage> bg;
  engine::Handle<engine::RawImage> bg_army;
  engine::Handle<engine::RawImage> bg_frame;
  engine::Handle<engine::Text> txt_cost;
  engine::Handle<engine::RawImage> icon_job;
  engine::Handle<engine::Text> txt_name;
  engine::ObjectHandle starGroupObject;
  std::vector<engine::Handle<engine::RawImage>> star_group;
  engine::Handle<Popup> basePopup;
  std::function<void(int)> callback;
  std::function<void()> callback2;
  std::shared_ptr<Card> card;
  int index { 0 };
};
