#pragma once
// The cell that shows one drawn card or one reward (the draw show's
// single-result panel and grid cells, the synthesis results), and that can
// flip from a card to the extra reward the card brought.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class Card;
class CardModel;
class GradeStarMaker;

class GachaCardSlot : public engine::Component {
public:
  static void registerType();

  void Clear();
  void OnStart() { Clear(); }
  void OnEnd() { Clear(); }
  // count and chkOrg do not change what is shown.
  void Build(const std::shared_ptr<Card>& card, int count = 0, bool chkOrg = false);
  void Build(const RewardItem& reward);
  void ShowGachaRewardEffect(const RewardItem& reward, bool showText);

  engine::ObjectHandle imgRare;
  engine::ObjectHandle imgSp;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::RawImage> imgReward;
  engine::Handle<engine::Animator> imgRewardAnim;
  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgArmy;
  engine::Handle<engine::Text> textCost;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle objRelation;
  engine::ObjectHandle imgNew;
  std::vector<engine::ObjectHandle> objCharStarGrade;
  engine::Handle<GradeStarMaker> gradeStarMaker;
  engine::ObjectHandle gachaRewardEffect;

  std::shared_ptr<Card> ownCard;
  RewardItem gachaReward;
  bool isShowText { false };

private:
  engine::Routine StartGachaRewardEffect();
  void hideMarks();
  // The rare and special marks and the army star row of a card model.
  void setMarks(const CardModel& model);
};
