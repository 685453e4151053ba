#pragma once
// One card episode in the episode popup: the episode's picture and name,
// its character (grade background and picture, a darker cover and a mark
// when the player does not own it), the relation level it needs against the
// character's, its vigor price and the open (or open again) button. The
// open button is greyed and not clickable while the episode is locked or
// the vigor is short.
//
// Template "UI/Slot/EpisodeSlot"; its btnView and btnReview are bound to
// "onClick".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class EpisodeModel;

class EpisodeSlot : public engine::Component {
public:
  static constexpr float kCoverOwned = 0.6f;
  static constexpr float kCoverNotOwned = 0.85f;

  static void registerType();

  void Build(std::shared_ptr<EpisodeModel> model);
  void Clear();
  void onClick();
  void onConfirm();

  engine::Handle<engine::RawImage> imgMain;
  engine::ObjectHandle objReq;
  engine::Handle<engine::Text> reqLevel, curLevel;
  engine::Handle<engine::Image> imgGradeBg;
  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<engine::Image> cardCover;
  engine::ObjectHandle txtNoCard;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle btnView, btnReview;
  engine::Handle<engine::Text> textPrice;
  std::shared_ptr<EpisodeModel> curModel;
};
