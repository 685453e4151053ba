#pragma once
// The post box's store: normal and reward mail by id, their counts, and the
// listeners the post screens and the home page's badge redraw with. List
// loads merge into the maps while the counts describe the loaded list.
// Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "lobby/Mail.h"

class Card;

class MailData {
public:
  using MailList = std::vector<std::shared_ptr<Mail>>;
  using Dict = engine::OrderedMap<std::int32_t, std::shared_ptr<Mail>>;

  static void mailUpdate() { onMailUpdater.invoke(); }
  // An absent list changes nothing; see the file comment for the rest.
  static void setMailListNormal(const std::optional<MailList>& list, bool isFirst);
  static void setMailOneNormal(const std::shared_ptr<Mail>& mail, bool update);
  // As the normal list, but a reward mail with under a second left is
  // neither stored nor counted.
  static void setMailListReward(const std::optional<MailList>& list, bool isFirst);
  static void setMailOneReward(const std::shared_ptr<Mail>& mail, bool update);
  // Recounts the map of mail type 1 or 2; any other type changes nothing.
  static void CalMailCount(std::int32_t type);
  static MailList getNormalMailList() { return mailNormalDict.values(); }
  static MailList getRewardMailList() { return mailRewardDict.values(); }
  // Removes the id from the map of its type, without a recount or notice.
  static void deleteOneMail(std::int32_t type, std::int32_t id);
  static void callViewMail(const std::shared_ptr<Mail>& mail);
  // The player record's unread counts (PlayerData::set).
  static void setUnread(std::int32_t normal, std::int32_t reward);

  // --- State ---
  static Dict mailNormalDict;
  static Dict mailRewardDict;
  static std::int32_t remainNormal;
  static std::int32_t remainReward;
  static std::int32_t totalNormal;
  static std::int32_t totalReward;
  static engine::CallbackList<> onMailUpdater;
  static std::function<void(std::shared_ptr<Card>)> onSummonCallBack;
  static std::function<void(std::shared_ptr<Mail>)> callbackViewMail;

  static void reset();

private:
  static void loadList(const std::optional<MailList>& list, bool isFirst, Dict& dict,
                       std::int32_t& remain, std::int32_t& total, bool skipExpired);
  static Dict* dictOf(std::int32_t type);
};
