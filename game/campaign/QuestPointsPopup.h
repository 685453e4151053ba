#pragma once
// What the points popups (daily, weekly) share: the store's slots while
// shown, the reset of a showing, the quest rows, the points line and gauge,
// the threshold-reached effects, the claimed marks and reward cells, the
// point-reward claim and the close.
//
// Each popup keeps the fields its scene names (the weekly ones say "weekly"
// where the daily say "daily") and hands those that differ to these steps;
// the rest are read by their common names: tr_parent_scroll, txt_gauge,
// rt_gauge, arr_qri, eff_point_complete, gauge_size_x, isSetGaugeSize,
// get_group_reward, str_reward, basePopup, the static points() and
// threshold(idx), and build, clearListQuestSlot, onClose, onLevelUpEffect.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestRewardItem.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace questui {

// The way a popup's list scrolls; a showing puts its content back to 0 on
// that axis.
enum class ScrollAxis { Vertical, Horizontal };

// The points popups hold the store's level-up slot and its change list
// only while shown; on hiding they give back the close slot too and let
// the badges recount.
template <class View>
void holdStore(View* popup) {
  engine::Handle<View> self(popup);
  Quest2Data::onLevelupUpdater = [self] {
    if (View* p = self.get()) p->onLevelUpEffect();
  };
  Quest2Data::onQuest2Updater.add(engine::Delegate<void()>::bind(popup, &View::build));
}

template <class View>
void releaseStore(View* popup) {
  Quest2Data::tutoCloseCallback = nullptr;
  Quest2Data::onLevelupUpdater = nullptr;
  Quest2Data::onQuest2Updater.remove(engine::Delegate<void()>::bind(popup, &View::build));
  if (auto recount = Quest2Data::chkCntQuestCallback) recount();
}

// A showing: reset, the store's slots, the first build, then the report
// that its pictures are requested.
template <class View>
void showPointsPopup(View& p) {
  p.clear();
  holdStore(&p);
  p.build();
  TextureLoader::loadComplete();
}

// The reset of a showing: the numbered widgets found once (marks named
// markPrefix 1..count), the row template hidden, the gauge's full width read
// once, the list scrolled back, the tutorial's close slot set to the
// popup's onClose, and the claimed marks and reached effects hidden.
template <class View>
void resetPointsPopup(View& p, std::vector<engine::ObjectHandle>& marks,
                      const std::string& markPrefix, int count,
                      const engine::ObjectHandle& rowTemplate, ScrollAxis axis) {
  engine::Object& owner = *p.object();
  if (marks.empty()) marks = numbered(owner, markPrefix, count);
  if (p.arr_qri.empty()) p.arr_qri = numberedWith<QuestRewardItem>(owner, "qri", count);
  if (p.eff_point_complete.empty())
    p.eff_point_complete = numbered(owner, "eff_point_complete", count);
  engine::setActive(rowTemplate, false);
  if (!p.isSetGaugeSize && p.rt_gauge) {
    p.gauge_size_x = widthOf(p.rt_gauge);
    p.isSetGaugeSize = true;
  }
  // Back to the list's start: the content's anchored edge against the
  // viewport's. Its local position is measured from the scroll view's centre,
  // and zeroing that put the content's top at the middle of the list, with
  // the rows below the middle past the mask, out of a finger's reach.
  if (engine::Object* content = p.tr_parent_scroll.get()) {
    engine::Vec2 at = content->anchoredPosition();
    (axis == ScrollAxis::Vertical ? at.y : at.x) = 0;
    content->setAnchoredPosition(at);
  }
  engine::Handle<View> self(&p);
  Quest2Data::tutoCloseCallback = [self] {
    if (View* q = self.get()) q->onClose();
  };
  for (const auto& mark : marks) engine::setActive(mark, false);
  p.get_group_reward = false;
  for (const auto& eff : p.eff_point_complete) engine::setActive(eff, false);
}

// The list ordered for view (claimable first, taken last) into the rows,
// made from the template as needed and shown; rows beyond the list stay
// hidden. The first quest of a showing gives the group reward. Returns how
// many of the quests placed (or about to be) are finished (state above 2).
template <class View, class Slot>
int fillQuestRows(View& p, Quest2Data::List<Quest2> list, std::vector<engine::Handle<Slot>>& rows,
                  const engine::ObjectHandle& rowTemplate) {
  p.clearListQuestSlot();
  QuestLogic2::sortQuestView(list, true);
  int finished = 0;
  std::size_t n = 0;
  for (const auto& quest : list) {
    if (quest->state > 2) ++finished;
    if (n >= rows.size()) {
      Slot* made = makeRow<Slot>(rowTemplate.get(), nullptr, p.tr_parent_scroll.get());
      if (!made) break;
      rows.emplace_back(made);
    }
    if (Slot* row = rows[n].get()) {
      row->build(quest);
      row->object()->setActive(true);
    }
    if (n == 0 && !p.get_group_reward) {
      p.get_group_reward = true;
      p.str_reward = quest->group_reward;
    }
    ++n;
  }
  return finished;
}

// The points over the last threshold in pointText and txt_gauge, and the
// gauge at that share of its full width (not capped).
template <class View>
void showPointsLine(View& p, const engine::Handle<engine::Text>& pointText, int count) {
  const int points = View::points();
  const int full = View::threshold(count);
  const std::string line = std::to_string(points) + " / " + std::to_string(full);
  engine::setText(pointText, line);
  engine::setText(p.txt_gauge, line);
  setWidth(p.rt_gauge,
           gaugeWidth(static_cast<float>(points), static_cast<float>(full), p.gauge_size_x));
}

// Effect i (from 1) shown when the points reach threshold i.
template <class View>
void showReachedPoints(View& p) {
  const int points = View::points();
  for (std::size_t i = 0; i < p.eff_point_complete.size(); ++i)
    engine::setActive(p.eff_point_complete[i], points >= View::threshold(static_cast<int>(i) + 1));
}

// Claimed mark i (from 1) where the record's claimed(i) holds, and the
// group reward's parts in the reward cells.
template <class View>
void showClaimedRewards(View& p, const std::vector<engine::ObjectHandle>& marks,
                        bool (PlayerQuest2::*claimed)(int) const) {
  auto record = Quest2Data::playerQuest2;
  for (std::size_t i = 0; i < marks.size(); ++i)
    engine::setActive(marks[i], record && ((*record).*claimed)(static_cast<int>(i) + 1));
  if (p.str_reward.empty()) return;
  const std::vector<std::string> parts = splitRewards(p.str_reward);
  for (std::size_t i = 0; i < parts.size() && i < p.arr_qri.size(); ++i)
    if (QuestRewardItem* cell = p.arr_qri[i].get())
      cell->build(RewardItem(std::optional<std::string_view>(parts[i])));
}

// Point reward idx (1..count) claimed through claim(idx, then) once the
// points reach its threshold; the popup rebuilds afterwards. Anything else
// only clicks.
template <class View, class Claim>
void claimPointReward(View& p, int idx, int count, Claim claim) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (idx < 1 || idx > count) return;
  if (View::points() < View::threshold(idx)) return;
  engine::Handle<View> self(&p);
  claim(idx, [self] {
    if (View* q = self.get()) q->build();
  });
}

template <class View>
void closePointsPopup(View& p) {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* frame = p.basePopup.get()) frame->closePopup();
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}

}  // namespace questui
