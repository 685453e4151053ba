/*
 * Draws one timeline record either as a line of coloured text or as a banquet with a countdown.
 * Build resets what an earlier record left in the row, then picks the part to show from the
 * record's type. A banquet line carries just an id, which showBanquet looks up in GuildData, and
 * the Banq found there is kept for the join button. The timer holds the seconds left, and
 * updateCounter turns them into text on each tick and at the end.
 */
#include "social/guild/LineSlot.h"

#include <charconv>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "protocol/PlayerLogic.h"
#include "shell/ClientTime.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLooks.h"

namespace {

// Another player's text inside the row's colour tags: escaped, so its own
// markup shows as typed.
std::string coloured(const char* colour, const std::string& text) {
  return std::string("<color=") + colour + ">" + text + "</color>";
}

// Only a chat message gets the writer's name in front, as in "name: text"; joined and left lines
// show the message alone. A kind without a case here gives an empty text.
std::string messageText(const Chat& c) {
  const std::string msg = PlayerText::escape(c.msg, PlayerText::kChatChars);
  switch (c.type) {
    case Chat::kMessage:
      return coloured("#ffffff", PlayerText::escape(c.name, PlayerText::kNameChars) + ": " + msg);
    case Chat::kLeft:
      return coloured("#6ed4ff", msg);
    case Chat::kJoined:
      return coloured("#ffb1fc", msg);
    default:
      return {};
  }
}

// The banquet id a banquet line carries in its message; 0 when it holds none.
std::int32_t banquetId(const std::string& msg) {
  std::int32_t id = 0;
  const char* end = msg.data() + msg.size();
  const auto [at, ec] = std::from_chars(msg.data(), end, id);
  // The whole message has to be a number that fits: "12" gives 12, while "12a" stops before the
  // end and gives 0, as do an empty message and an overflowing number.
  return ec == std::errc() && at == end ? id : 0;
}

}  // namespace

void LineSlot::registerType() {
  engine::ComponentRegistry::add<LineSlot>("LineSlot")
      .child("objMsg", &LineSlot::objMsg, "objMsg")
      .child("textMsg", &LineSlot::textMsg, "objMsg/textMsg")
      .child("textIconMsg", &LineSlot::textIconMsg, "objMsg/textIconMsg")
      .child("imgIcon11", &LineSlot::imgIcon11, "objMsg/imgIcon11")
      .child("imgIcon22", &LineSlot::imgIcon22, "objMsg/imgIcon22")
      .child("objBanq", &LineSlot::objBanq, "objBanq")
      .child("textBufCount", &LineSlot::textBufCount, "objBanq/textBufCount")
      .child("textBufType", &LineSlot::textBufType, "objBanq/textBufType")
      .child("textName", &LineSlot::textName, "objBanq/textName")
      .child("textGrade", &LineSlot::textGrade, "objBanq/textGrade")
      .child("imgIcon1", &LineSlot::imgIcon1, "objBanq/imgIcon1")
      .child("imgIcon2", &LineSlot::imgIcon2, "objBanq/imgIcon2")
      .child("textCount", &LineSlot::textCount, "objBanq/textCount")
      .child("textRemain", &LineSlot::textRemain, "objBanq/textRemain")
      .child("btnJoin", &LineSlot::btnJoin, "objBanq/btnJoin")
      .child("objDisMsg", &LineSlot::objDisMsg, "objDisMsg");
  engine::UiActions::add<LineSlot>("onClickJoin", &LineSlot::onClickJoin);
}

void LineSlot::Build(std::shared_ptr<Chat> record) {
  chatType = 0;
  curBanq = nullptr;
  // Drops the countdown an earlier banquet line may have left, since the row can be built again
  // with a chat line.
  timer.setCount(-1);
  chat = std::move(record);
  const Chat* c = chat.get();
  engine::setActive(objDisMsg, !c);
  if (!c) {
    engine::setActive(objMsg, false);
    engine::setActive(objBanq, false);
    return;
  }
  chatType = c->type;
  if (c->type == Chat::kBanquet) {
    showBanquet(*c);
    return;
  }
  const int g = c->grade;
  engine::setActive(objBanq, false);
  engine::setActive(objMsg, true);
  engine::setActive(imgIcon11, g == kGuildMaster);
  engine::setActive(imgIcon22, g == kGuildSubMaster);
  const bool icon = g == kGuildMaster || g == kGuildSubMaster;
  // The row has two text fields, one placed beside the grade icon and one without it; exactly one
  // is active, and that one gets the message.
  engine::Text* shown = icon ? textIconMsg.get() : textMsg.get();
  engine::setActive(textIconMsg, icon);
  engine::setActive(textMsg, !icon);
  if (shown) {
    // The colour tags added by messageText need rich text; the player's own markup was escaped
    // before the tags went round it.
    shown->setRichText(true);
    shown->setText(messageText(*c));
  }
}

void LineSlot::showBanquet(const Chat& c) {
  timer.setCompleteCallback(engine::Delegate<void()>::bind(this, &LineSlot::updateCounter));
  engine::setActive(objMsg, false);
  // An id that GuildData does not know leaves curBanq null. The banquet part is then hidden, and
  // onClickJoin does nothing.
  curBanq = GuildData::getBanq(banquetId(c.msg));
  engine::setActive(objBanq, curBanq != nullptr);
  if (!curBanq) return;
  const Banq& b = *curBanq;
  const auto buff = curBanq->getModel();
  engine::setText(textBufCount, std::to_string(b.max_count) +
                                    GuildLooks::text("ID_COMMON_CONST_MSG_BANQ_COUNT_DESC"));
  engine::setText(textBufType, buff ? buff->GetName() : std::string());
  PlayerText::show(textName.get(), c.name, PlayerText::kNameChars);
  engine::setActive(imgIcon1, c.grade == kGuildMaster);
  engine::setActive(imgIcon2, c.grade == kGuildSubMaster);
  engine::setText(textGrade, GuildLooks::gradeName(c.grade));
  engine::setText(textCount, std::to_string(b.count) + "/" + std::to_string(b.max_count));
  const std::int32_t left = ClientTime::getRemainTime(b.end_at);
  // An ended banquet keeps its row but shows "00:00" with the button off, and the timer stays at
  // the -1 set by Build.
  if (left < 1) {
    engine::setText(textRemain, "00:00");
    GuildLooks::setPressable(btnJoin.get(), false);
    return;
  }
  GuildLooks::setPressable(btnJoin.get(), b.count < b.max_count);
  timer.setTickCallback(engine::Delegate<void()>::bind(this, &LineSlot::updateCounter));
  // The count is set before updateCounter, which reads it, so the time shows at once instead of
  // after the first tick.
  timer.setCount(left);
  updateCounter();
}

void LineSlot::updateCounter() {
  if (!objBanq || !objBanq->activeSelf()) return;
  engine::setText(textRemain, GuildLooks::minutesSeconds(timer.count));
}

void LineSlot::onClickJoin() {
  // Checked before the sound, so a row that shows no banquet stays silent.
  if (!curBanq || !objBanq || !objBanq->activeSelf()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  PlayerLogic::reqJoinBanq(curBanq->id);
}
