#pragma once
// What the page and popup manager asks of the item-get overlay. The overlay
// component of the rewards screens implements it and registers itself with
// GameView::registerItemEffect when its object is created.

#include <memory>
#include <vector>

class RewardItem;

class ItemEffectOverlay {
public:
  virtual ~ItemEffectOverlay() = default;
  // Queues one item and starts showing when nothing shows.
  virtual void addAndShow(std::shared_ptr<RewardItem> item) = 0;
  // Queues every item of the list; an empty list does nothing.
  virtual void addListAndShow(const std::vector<std::shared_ptr<RewardItem>>& itemList) = 0;
  // The PvP grade-up view, at once.
  virtual void showGrade(int grade) = 0;
  // Ends the current view and shows the next queued item, if any.
  virtual void remove() = 0;
};
