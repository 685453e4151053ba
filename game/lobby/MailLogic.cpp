/*
 * Sends the post box's requests and files their answers. Every request leaves through send, which
 * puts up the loading screen, and every handler begins with accepted, which takes it down and
 * tells whether there is data to read. Deletes and claims change the map first, then recount, then
 * notify, so the listeners never redraw with old counts. Claims finish in RewardManager, which
 * grants what the answer holds.
 */
#include "lobby/MailLogic.h"

#include "cards/Card.h"
#include "lobby/MailData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"

std::int32_t MailLogic::deleteReqMail { 0 };
std::int32_t MailLogic::deleteReqMailType { 0 };
std::function<void()> MailLogic::writeSuccessCalback;
std::string MailLogic::temp_mail_reward;

namespace {

constexpr int kForeground = 1;

// A key without a text shows as itself.
std::string text(const char* key) {
  return L::get(key).value_or(key);
}

}  // namespace

// The loading added here is removed in accepted, so a handler that didn't call accepted would
// leave it up.
void MailLogic::send(const char* action, std::string param,
                     std::function<void(Response&)> handler) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

bool MailLogic::accepted(Response& res) {
  // Removing the loading comes before the error check, so a refused answer takes it down too. A
  // true result also means res.data is set, which is why the handlers use it without another test.
  GameView::removeLoading();
  return !GameData::chkErrorMsg(res, std::nullopt, true) && res.data;
}

void MailLogic::reqMailPopup() {
  send("mail/MailList", Comm::makeParam({ "type", Mail::kNormal }), [](Response& res) {
    if (!accepted(res)) return;
    // The false merges the list into the mails already stored. Without a list the store stays as
    // it is, and the popup still opens.
    if (auto list = res.data->getList<Mail>("mail_list")) MailData::setMailListNormal(list, false);
    GameView::loadPopupSimple("post_main", std::nullopt);
  });
}

void MailLogic::reqMailListNormal() {
  send("mail/MailList", Comm::makeParam({ "type", Mail::kNormal }), [](Response& res) {
    if (!accepted(res)) return;
    if (auto list = res.data->getList<Mail>("mail_list")) MailData::setMailListNormal(list, false);
  });
}

void MailLogic::reqMailListReward() {
  send("mail/MailList", Comm::makeParam({ "type", Mail::kReward }), [](Response& res) {
    if (!accepted(res)) return;
    if (auto list = res.data->getList<Mail>("mail_list")) MailData::setMailListReward(list, false);
  });
}

void MailLogic::doDelOne(const Mail& mail) {
  // The id and type are copied because the handler runs after this call has returned, when the
  // caller's mail may be gone.
  const std::int32_t id = mail.id;
  const std::int32_t type = mail.type;
  deleteReqMail = id;
  deleteReqMailType = type;
  send("mail/doDelOne", Comm::makeParam({ "mail_id", id }), [id, type](Response& res) {
    if (!accepted(res)) return;
    MailData::deleteOneMail(type, id);
    MailData::CalMailCount(type);
    MailData::mailUpdate();
    // The mark is cleared only while it still names this mail. If mail 7 and then mail 8 are
    // deleted, the answer for 7 leaves the mark of 8 in place.
    if (deleteReqMail == id && deleteReqMailType == type) deleteReqMail = deleteReqMailType = 0;
  });
}

void MailLogic::doWriteMail(const std::string& receiver, const std::string& title,
                            const std::string& detail, std::function<void()> callback) {
  // There is one slot for the callback, so it belongs to the latest write.
  writeSuccessCalback = std::move(callback);
  send("mail/doSendMail", Comm::makeParam({ "receiver", receiver, "title", title, "msg", detail }),
       [](Response& res) {
         if (!accepted(res)) return;
         if (auto player = res.data->get<Player>("player")) PlayerData::set(player, false);
         // The callback moves into a local before the popup takes it. A moved-from std::function
         // has no specified content, so the slot is set to null explicitly.
         std::function<void()> done = std::move(writeSuccessCalback);
         writeSuccessCalback = nullptr;
         GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_WRITE_SEND_SUCCESS_TITLE"),
                                       text("ID_COMMON_CONST_MSG_POST_WRITE_SEND_SUCCESS_DESC"),
                                       std::move(done));
       });
}

void MailLogic::doReadOne(const Mail& mail) {
  send("mail/doRead", Comm::makeParam({ "mail_id", mail.id }), [](Response& res) {
    if (!accepted(res)) return;
    auto read = res.data->get<Mail>("mail");
    if (!read) return;
    // No notice is asked for here because mailUpdate follows; the view callback comes last, once
    // the store holds the answered mail.
    MailData::setMailOneNormal(read, false);
    MailData::mailUpdate();
    MailData::callViewMail(read);
  });
}

// The three single claims share one action and one handler and differ only in their parameters.
void MailLogic::doGetRewardOne(const Mail& mail) {
  send("mail/dpGetRewardOne", Comm::makeParam({ "mail_id", mail.id }), &MailLogic::rewardOneLoaded);
}

void MailLogic::doGetRewardOneLevelupPiece(std::int32_t mailID, int selectType) {
  send("mail/dpGetRewardOne", Comm::makeParam({ "mail_id", mailID, "select", selectType }),
       &MailLogic::rewardOneLoaded);
}

// The selection ("s0*1000,g0*20", "1001,1002") goes as it stands: the
// server reads its "*" and "," unescaped.
void MailLogic::doGetRewardOneCardChoiceTicket(std::int32_t mailID, const std::string& param) {
  send("mail/dpGetRewardOne", Comm::makeParam({ "mail_id", mailID }) + "&selectedList=" + param,
       &MailLogic::rewardOneLoaded);
}

void MailLogic::doGetRewardAll() {
  send("mail/doRewardAll", std::string(), &MailLogic::rewardAllLoaded);
}

// The claim granted a card: every grant is stored, and the first card is
// revealed with its duplicate-card reward.
void MailLogic::takeClaimedCard(Response& res) {
  const ResponseData& data = *res.data;
  // Noted so that the duplicate reward comes from this answer: without a player record in it, the
  // stored player's number would belong to an earlier one.
  const bool hasPlayer = data.get<Player>("player") != nullptr;
  auto cards = data.getList<Card>("card_list");
  RewardManager::procRewardManager(res.data, RewardManager::kStoreOnly);
  // The grants are stored by now, so an answer with an empty card list only skips the reveal.
  if (!cards || cards->empty()) return;
  const std::shared_ptr<Card>& first = cards->front();
  if (auto player = PlayerData::get(); hasPlayer && player && player->reward_grade_up_army >= 1) {
    RewardItem duplicate;
    duplicate.setGradeUpArmyItem(player->reward_grade_up_army);
    first->setDuplicateCardReward(duplicate);
  }
  // The card already carries its duplicate reward when the listener gets it.
  if (MailData::onSummonCallBack) MailData::onSummonCallBack(first);
}

void MailLogic::rewardOneLoaded(Response& res) {
  if (!accepted(res)) return;
  const ResponseData& data = *res.data;
  if (auto mail = data.get<Mail>("mail")) {
    // The text has to be in place before RewardManager runs below, since grants may read it
    // through the slot LobbyModule fills in EquipHooks.
    setTempMailReward(mail->reward);
    MailData::deleteOneMail(mail->type, mail->id);
    MailData::CalMailCount(mail->type);
    MailData::mailUpdate();
  }
  // The presence of the list decides, not its length: an empty "card_list" still takes the card
  // path, which stores the grants and reveals nothing.
  if (data.list("card_list"))
    takeClaimedCard(res);
  else
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  // Only this claim's grants may read the text.
  temp_mail_reward.clear();
}

void MailLogic::rewardAllLoaded(Response& res) {
  if (!accepted(res)) return;
  if (auto paid = res.data->getList<Mail>("mail_list")) {
    // Each paid mail leaves the map of its own type, followed by one recount of the reward mail
    // and one notice for the whole batch.
    for (const auto& mail : *paid) MailData::deleteOneMail(mail->type, mail->id);
    MailData::CalMailCount(Mail::kReward);
    MailData::mailUpdate();
  }
  // This runs whether or not the answer listed the paid mails.
  RewardManager::procRewardManager(res.data, RewardManager::kAllMail);
}

void MailLogic::reset() {
  deleteReqMail = deleteReqMailType = 0;
  writeSuccessCalback = nullptr;
  temp_mail_reward.clear();
}
