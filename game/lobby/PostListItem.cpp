/*
 * Draws the mail handed to Build and runs its claim. Build keeps the mail in curMail, fills the
 * texts and the slot, and sets the timer, whose ticks rewrite the deadline text through
 * updateCounter and whose end requests the reward mail again. onClickReward works on curMail, so
 * after Clear a click does nothing until the next Build.
 */
#include "lobby/PostListItem.h"

#include <optional>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/MailLogic.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace {

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string(key));
}

constexpr std::int32_t kDay = 86400;

}  // namespace

void PostListItem::registerType() {
  engine::ComponentRegistry::add<PostListItem>("PostListItem")
      .child("textTitle", &PostListItem::textTitle, "textTitle")
      .child("textDate", &PostListItem::textDate, "textDate")
      .child("textDetail", &PostListItem::textDetail, "textDetail")
      .child("textDeadline", &PostListItem::textDeadline, "textDeadline")
      .child("itemSlot", &PostListItem::itemSlot, "itemSlot");
  engine::UiActions::add<PostListItem>("onClickReward", &PostListItem::onClickReward);
  engine::UiActions::add<PostListItem>("onStart", &PostListItem::onStart);
  engine::UiActions::add<PostListItem>("onEnd", &PostListItem::onEnd);
}

void PostListItem::onDisable() {
  // The same idle value Build sets for mail without a deadline. Clear does not touch the timer, so
  // the count has to be stopped here.
  timer.setCount(-1);
}

void PostListItem::Clear() {
  if (ItemSlot* slot = itemSlot.get()) slot->Clear();
  curMail.reset();
}

void PostListItem::onStart() {
  Clear();
  if (ItemSlot* slot = itemSlot.get()) slot->onStart();
}

void PostListItem::onEnd() {
  if (ItemSlot* slot = itemSlot.get()) slot->onEnd();
}

void PostListItem::Build(std::shared_ptr<Mail> mail) {
  if (!mail) {
    Clear();
    return;
  }
  curMail = std::move(mail);
  const Mail& m = *curMail;
  engine::setText(textTitle, m.GetTitle());
  engine::setText(textDetail, m.GetSummary());
  engine::setText(textDate, ClientTime::getTimeToStr(m.mail_at));

  engine::setActive(textDeadline, false);
  // A delete_at below 1 means no deadline: the text stays hidden, and the count left by an earlier
  // mail in this reused row is dropped.
  if (m.delete_at < 1) {
    engine::setText(textDeadline, "");
    timer.setCount(-1);
  } else {
    // The callbacks are in place before the count is set. updateCounter is then called directly,
    // so the row does not show the previous mail's time until the first tick.
    timer.setTickCallback(TickGenerator::callback::bind(this, &PostListItem::updateCounter));
    timer.setCompleteCallback(TickGenerator::callback::bind(this, &PostListItem::completeCounter));
    timer.setCount(ClientTime::getRemainTime(m.delete_at));
    updateCounter();
    engine::setActive(textDeadline, true);
  }

  if (ItemSlot* slot = itemSlot.get()) {
    if (!m.reward.empty() && m.read_chk < 1)
      slot->onBuild(RewardItem(std::optional<std::string_view>(m.reward)), false);
    else
      slot->onNone();
  }
}

std::string PostListItem::remainText(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  // 90061 seconds show as 1 day, with the remainder dropped. Below a day, 3725 splits into 1, 125
  // / 60 = 2 and 5, giving 01:02:05; 86399 gives 23:59:59.
  if (seconds >= kDay)
    return std::to_string(seconds / kDay) + text("ID_COMMON_CONST_MSG_DAY_NAME") + " " +
           text("ID_POPUP_MAIL_MSG_DELETE_DEADLINE");
  return Number::TwoDigitInt(seconds / 3600) + ":" + Number::TwoDigitInt(seconds % 3600 / 60) +
         ":" + Number::TwoDigitInt(seconds % 60);
}

void PostListItem::updateCounter() {
  engine::setText(textDeadline, remainText(timer.count));
}

void PostListItem::completeCounter() {
  MailLogic::reqMailListReward();
}

void PostListItem::onClickReward() {
  if (!curMail || curMail->reward.empty()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  const RewardItem reward(std::optional<std::string_view>(curMail->reward));
  const std::string type = reward.type.value_or(std::string());
  const std::int32_t id = curMail->id;
  // Three types are not claimed here: their popup gets the mail id and the amount, and the last
  // two also get reward.id. An unset type has become an empty string and is claimed directly.
  if (type == "LevelupPieceSelect") {
    GameView::loadPopupSimple("pieceselect",
                              GameView::Args { std::string("mail"), id, reward.amount });
  } else if (type == "CardChoiceTicket") {
    GameView::loadPopupSimple("card_choice_ticket", GameView::Args { id, reward.id, reward.amount });
  } else if (type == "PackageItem") {
    GameView::loadPopupSimple("package_item", GameView::Args { id, reward.id, reward.amount });
  } else {
    MailLogic::doGetRewardOne(*curMail);
  }
}
