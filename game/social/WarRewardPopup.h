#pragma once
// "rank_war": the season reward brackets, one RankRewardItem row each in
// bracket id order, and the player's standing in the previous season (its
// rank, the bonus rate of the grade reached and that grade's emblem). The
// rows are copies of the scene's row "stageItem", made afresh each showing.
//
// Fields: "stageItem", "scrollContent"; children "rewardPiriodNotice",
// "rewardRank", "rewardBouns" (Text), "rewardGrade" (BattleGradeIcon).
// Actions "onClickGradeInfo", "onClose".

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/BattleGradeIcon.h"

class WarRewardPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onClickGradeInfo();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle stageItem;
  engine::ObjectHandle scrollContent;
  std::map<int, engine::ObjectHandle> curStageItem;
  engine::Handle<engine::Text> rewardPiriodNotice;
  engine::Handle<engine::Text> rewardRank;
  engine::Handle<engine::Text> rewardBouns;
  engine::Handle<BattleGradeIcon> rewardGrade;

private:
  void Clear();
};
