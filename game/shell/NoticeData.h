#pragma once
// The notices and tips of the master tables "notice" and "tip": the notices
// by id with the latest one (the home page shows its title), the tips the
// loading screens pick from, and the "new" marks the player clears by
// opening a notice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "protocol/TipModel.h"
#include "shell/NoticeModel.h"

class NoticeData {
public:
  using NoticePtr = std::shared_ptr<NoticeModel>;

  // Registers NoticeModel with the record registry and the store operations
  // of the tables "notice" and "tip" with the master-data dispatch.
  static void installStartupHooks();

  // Rebuilds the notices from the table (none: no such list). A repeated id
  // keeps its first place and takes the later row. With no notices the map
  // ends empty and lastNotice keeps what it held.
  static void initNotice(const std::optional<std::vector<NoticePtr>>& list);
  // Every notice, greatest order first.
  static std::vector<NoticePtr> getNoticeList();
  // The notice with the greatest order (the first of equals); null before
  // any.
  static NoticePtr getLastNotice() { return lastNotice; }
  // Runs callbackViewNotice when it is set.
  static void callViewNotice(const NoticePtr& notice);

  // The tips in table order (none given: an empty list).
  static void setTipList(const std::optional<std::vector<std::shared_ptr<TipModel>>>& list);
  // A tip for the player's level (1 without a player), drawn from the
  // game's random source among the tips whose level is at most it; null
  // when there is none.
  static std::shared_ptr<TipModel> getTipOne();

  // The key-value entry of a notice's "new" mark: below 1 not yet opened.
  static std::string newKey(std::int32_t id) { return "notice_new_" + std::to_string(id); }
  static constexpr int kOpened = 10;

  static engine::OrderedMap<std::int32_t, NoticePtr> noticeDic;
  static NoticePtr lastNotice;
  // Set while the notice popup is open.
  static std::function<void(const NoticePtr& notice)> callbackViewNotice;
  static std::optional<std::vector<std::shared_ptr<TipModel>>> tipList;

  // Empties the store (tests).
  static void reset();
};
