#pragma once
// Two world pieces of the draw show's reveal: the star row under a revealed
// army card (`GachaGradeImages`: the empty stars of the card type's highest
// grade and the filled stars of the card's own, centred on their
// containers and kept for reuse), and the label of a revealed card's extra
// reward (`RewardGradeUpItemInGacha`: its name, amount and picture).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

class Card;
class GachaReward;

class GachaGradeImages : public engine::Component {
public:
  static void registerType();

  void Build(const Card& card);
  // Shows the first `grade` of `maxGrade` stars in the row, making the
  // missing ones from gradeStar; stars beyond maxGrade are left as they are.
  void setStars(std::vector<engine::ObjectHandle>& objList, engine::Object* container,
                const std::string& imageName, int grade, int maxGrade);
  void Show() { object()->setActive(true); }
  void Hide() { object()->setActive(false); }

  engine::ObjectHandle empty;
  engine::ObjectHandle fill;
  engine::ObjectHandle gradeStar;
  float distStar { 1 };
  std::vector<engine::ObjectHandle> emptyStars;
  std::vector<engine::ObjectHandle> fillStars;
  int maxGrade { 0 };
};

class RewardGradeUpItemInGacha : public engine::Component {
public:
  static void registerType();

  // Hidden when there is no reward or it holds no count for the position.
  void Build(int index, const std::shared_ptr<GachaReward>& gachaReward);
  void Show() { object()->setActive(true); }
  void Hide() { object()->setActive(false); }

  engine::Handle<engine::TextMesh> textRewardName;
  engine::Handle<engine::SpriteRenderer> rewardImage;
};
