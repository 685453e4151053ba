/*
 * Writes one news entry into a row's two texts, taking the line ready-made from the caller.
 */
#include "social/guild/CardLogSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "shell/ClientTime.h"
#include "social/guild/GuildRecords.h"

void CardLogSlot::registerType() {
  engine::ComponentRegistry::add<CardLogSlot>("CardLogSlot")
      .child("textMsg", &CardLogSlot::textMsg, "textMsg")
      .child("textDate", &CardLogSlot::textDate, "textDate");
}

void CardLogSlot::Build(const Chat& chat, const std::string& line) {
  engine::setText(textMsg, line);
  // A create_at below 1 counts as no date; the empty text also wipes what a reused row showed
  // before.
  engine::setText(textDate,
                  chat.create_at < 1 ? std::string() : ClientTime::getCardLogTime(chat.create_at));
}
