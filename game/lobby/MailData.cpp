/*
 * Keeps the mails in two maps chosen by type, with four counts held apart from them. The counts
 * are set by a list load, by a recount or from the player record, so storing or deleting a single
 * mail leaves them as they were. Code that deletes a mail follows up with CalMailCount and then
 * mailUpdate, so that the listeners redraw with counts that match the map.
 */
#include "lobby/MailData.h"

#include "shell/ClientTime.h"

MailData::Dict MailData::mailNormalDict;
MailData::Dict MailData::mailRewardDict;
std::int32_t MailData::remainNormal { 0 };
std::int32_t MailData::remainReward { 0 };
std::int32_t MailData::totalNormal { 0 };
std::int32_t MailData::totalReward { 0 };
engine::CallbackList<> MailData::onMailUpdater;
std::function<void(std::shared_ptr<Card>)> MailData::onSummonCallBack;
std::function<void(std::shared_ptr<Mail>)> MailData::callbackViewMail;

namespace {

bool expired(const Mail& mail) {
  // The sign is tested first, or a mail with 0, which never expires, would count as long past its
  // time.
  return mail.delete_at > 0 && ClientTime::getRemainTime(mail.delete_at) < 1;
}

}  // namespace

void MailData::loadList(const std::optional<MailList>& list, bool isFirst, Dict& dict,
                        std::int32_t& remain, std::int32_t& total, bool skipExpired) {
  if (isFirst) dict.clear();
  if (!list) return;
  // The counts restart for this list while the map keeps its earlier ids: with 5 mails stored, a
  // list of 3 new ones leaves 8 in the map and a total of 3.
  remain = 0;
  total = 0;
  for (const auto& mail : *list) {
    if (!mail || (skipExpired && expired(*mail))) continue;
    if (mail->read_chk < 1) ++remain;
    ++total;
    dict.set(mail->id, mail);
  }
  mailUpdate();
}

void MailData::setMailListNormal(const std::optional<MailList>& list, bool isFirst) {
  loadList(list, isFirst, mailNormalDict, remainNormal, totalNormal, false);
}

void MailData::setMailListReward(const std::optional<MailList>& list, bool isFirst) {
  loadList(list, isFirst, mailRewardDict, remainReward, totalReward, true);
}

void MailData::setMailOneNormal(const std::shared_ptr<Mail>& mail, bool update) {
  // A null mail is ignored. Passing false for update leaves the notice to the caller, as
  // MailLogic::doReadOne does.
  if (!mail) return;
  mailNormalDict.set(mail->id, mail);
  if (update) mailUpdate();
}

void MailData::setMailOneReward(const std::shared_ptr<Mail>& mail, bool update) {
  if (!mail) return;
  mailRewardDict.set(mail->id, mail);
  if (update) mailUpdate();
}

MailData::Dict* MailData::dictOf(std::int32_t type) {
  if (type == Mail::kReward) return &mailRewardDict;
  if (type == Mail::kNormal) return &mailNormalDict;
  return nullptr;
}

void MailData::CalMailCount(std::int32_t type) {
  const Dict* dict = dictOf(type);
  if (!dict) return;
  std::int32_t remain = 0;
  // This counts the whole map, including mails kept from earlier loads, unlike the counts loadList
  // sets.
  for (const auto& [id, mail] : *dict)
    if (mail->read_chk < 1) ++remain;
  const auto total = static_cast<std::int32_t>(dict->size());
  if (type == Mail::kReward) {
    totalReward = total;
    remainReward = remain;
  } else {
    totalNormal = total;
    remainNormal = remain;
  }
}

void MailData::deleteOneMail(std::int32_t type, std::int32_t id) {
  if (Dict* dict = dictOf(type)) dict->erase(id);
}

void MailData::callViewMail(const std::shared_ptr<Mail>& mail) {
  // Calling an empty std::function throws, so no view callback means nothing happens.
  if (callbackViewMail) callbackViewMail(mail);
}

void MailData::setUnread(std::int32_t normal, std::int32_t reward) {
  // The totals stay as they are, because the player record brings only unread counts.
  remainNormal = normal;
  remainReward = reward;
}

void MailData::reset() {
  mailNormalDict.clear();
  mailRewardDict.clear();
  remainNormal = remainReward = totalNormal = totalReward = 0;
  onMailUpdater.clear();
  onSummonCallBack = nullptr;
  callbackViewMail = nullptr;
}
