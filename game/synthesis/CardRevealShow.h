#pragma once
// The staged show both card-reveal popups play ("mix_card" and
// "new_card_show"): the light stage, the character, the grade effects with
// their animations started again, the grade title and the stars, one every
// 0.3 s. The popups derive from it and add what is theirs (the door, the
// stats, the lottery cell).
//
// Fields (registered by `registerShow`): "charView", "objLight",
// "aniLight", "objChar", "imgGrade" (RawImage), "textCardName",
// "imgCoverRare", "objLightNormal", "objLightRare", "objLightSpecial",
// "imgStars" (five or more Images) and the grade effects
// "objGrayBehind1/2", "objGreenBehind1/2", "objBlueBehind1/2/3",
// "objPurpleBehind1/2", "objStarLightPurple", "objRedBehind1/2",
// "objStarLightRed".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shop/GachaCard.h"

class CardRevealShow : public engine::Component {
public:
  // The light stage: `isPlay` cleared, the light shown, the character, its
  // grade title and block hidden, then `FadeOut`.
  void startChar();
  void show();
  engine::Routine viewStars(int grade);

  engine::ObjectHandle charView;
  engine::ObjectHandle objLight, aniLight, objChar;
  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::Text> textCardName;
  engine::ObjectHandle imgCoverRare;
  engine::ObjectHandle objLightNormal, objLightRare, objLightSpecial;
  std::vector<engine::Handle<engine::Image>> imgStars;
  engine::ObjectHandle objGrayBehind1, objGrayBehind2;
  engine::ObjectHandle objGreenBehind1, objGreenBehind2;
  engine::ObjectHandle objBlueBehind1, objBlueBehind2, objBlueBehind3;
  engine::ObjectHandle objPurpleBehind1, objPurpleBehind2, objStarLightPurple;
  engine::ObjectHandle objRedBehind1, objRedBehind2, objStarLightRed;

  std::shared_ptr<GachaCard> targetCard;
  bool isPlay { false };

protected:
  template <class T>
  static void registerShow(engine::ComponentTypeBuilder<T>& r) {
    r.field("charView", &T::charView)
        .field("objLight", &T::objLight)
        .field("aniLight", &T::aniLight)
        .field("objChar", &T::objChar)
        .field("imgGrade", &T::imgGrade)
        .field("textCardName", &T::textCardName)
        .field("imgCoverRare", &T::imgCoverRare)
        .field("objLightNormal", &T::objLightNormal)
        .field("objLightRare", &T::objLightRare)
        .field("objLightSpecial", &T::objLightSpecial)
        .field("imgStars", &T::imgStars);
    r.field("objGrayBehind1", &T::objGrayBehind1)
        .field("objGrayBehind2", &T::objGrayBehind2)
        .field("objGreenBehind1", &T::objGreenBehind1)
        .field("objGreenBehind2", &T::objGreenBehind2)
        .field("objBlueBehind1", &T::objBlueBehind1)
        .field("objBlueBehind2", &T::objBlueBehind2)
        .field("objBlueBehind3", &T::objBlueBehind3)
        .field("objPurpleBehind1", &T::objPurpleBehind1)
        .field("objPurpleBehind2", &T::objPurpleBehind2)
        .field("objStarLightPurple", &T::objStarLightPurple)
        .field("objRedBehind1", &T::objRedBehind1)
        .field("objRedBehind2", &T::objRedBehind2)
        .field("objStarLightRed", &T::objStarLightRed);
  }

  // Everything of the show hidden, its stars off and its routines stopped.
  void clearShow();
  // The light stage's routine, named "fade".
  virtual engine::Routine FadeOut() = 0;
  // The card's view opens: stars off, the character view and block shown,
  // the grade title hidden.
  void openCardView();
  // The revealed card: the character of `image` loads, the grade's effects
  // show and their animations start again, the stars begin, the grade
  // title loads and the name is written.
  void revealCard(const std::string& image, int grade, const std::string& name);
  void showGradeEffects(int grade);
};
