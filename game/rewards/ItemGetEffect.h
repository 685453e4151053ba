#pragma once
// The item-get overlay: gained things shown one at a time above the
// screens, each until a tap anywhere (or Enter, Return, or the back key).
// Three views: a reward item, a tower-boss puzzle piece growing into its
// board, and a PvP war grade-up. The one overlay object sits in the loading
// scene; it registers with the popup manager when created and the rest of
// the game reaches it through GameView::showItemEffect, showItemEffectList
// and showItemEffectGrade. Reward items queue first in, first out.
//
// The growing piece shrinks on unscaled frame time, so a sped-up or paused
// battle beneath neither hurries nor holds it. The frame a view begins does
// not read taps: the tap that caused a view cannot also end it.
//
// Scene children: "listItem" (imgItem), "textMsgTitle", "textMsg",
// "textMsgCount" (Text), "warGradeImage" (with a RawImage), "bg1", "bg2",
// and the boards "towerPuzzle" (8 pieces), "towerPuzzle2" (other counts),
// "towerPuzzle3" (4 pieces), each with "img_shadow", "조각/연출조각" and
// "조각/조각" + n (RawImage).

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "rewards/imgItem.h"
#include "shell/ItemEffectOverlay.h"

class ItemGetEffect : public engine::Component, public ItemEffectOverlay {
public:
  static void registerType();

  void awake() override;
  void update() override;

  void addAndShow(std::shared_ptr<RewardItem> item) override;
  void addListAndShow(const std::vector<std::shared_ptr<RewardItem>>& itemList) override;
  void show();
  void showTowerPuzzle(const RewardItem& item);
  void showGrade(int grade) override;
  void remove() override;
  void Clear();
  void updateActive();

  std::deque<std::shared_ptr<RewardItem>> queueList;
  engine::Handle<imgItem> listItem;
  engine::Handle<engine::Text> textMsgTitle;
  engine::Handle<engine::Text> textMsg;
  engine::Handle<engine::Text> textMsgCount;
  engine::ObjectHandle warGradeImage;
  engine::ObjectHandle bg1;
  engine::ObjectHandle bg2;
  engine::ObjectHandle towerPuzzle;
  engine::ObjectHandle towerPuzzle2;
  engine::ObjectHandle towerPuzzle3;
  bool isPlay { false };
  bool isPiece { false };
  float pieceSize { 1.0f };
  engine::Handle<engine::RawImage> oper;
  engine::Handle<engine::RawImage> oper2;
  engine::Handle<engine::RawImage> oper3;

private:
  void beginView();
  // The tower view of the item; false when its boss, the player's record or
  // the piece index does not fit, and nothing was shown.
  bool tryTowerPuzzle(const RewardItem& item);
  void hideBoards();

  // The frame the current view began in; its input is not read.
  std::int64_t m_viewFrame { -1 };
};
