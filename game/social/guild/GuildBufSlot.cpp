/*
 * Fills one row of texts from a BufModel, putting its numbers into localized templates. Build
 * keeps the model in the slot but returns before touching the texts when it is null, so blanking a
 * row is left to Clear.
 */
#include "social/guild/GuildBufSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "growth/Buf.h"
#include "shell/L.h"
#include "shell/Number.h"

namespace {

// A key without a text is returned as it is, so the row shows the key instead of nothing.
std::string filled(const char* key, std::int32_t value) {
  return L::get(key, { std::to_string(value) }).value_or(key);
}

}  // namespace

void GuildBufSlot::registerType() {
  engine::ComponentRegistry::add<GuildBufSlot>("GuildBufSlot")
      .child("bgSlot", &GuildBufSlot::bgSlot, "bgSlot")
      .child("textName", &GuildBufSlot::textName, "textName")
      .child("textEffect", &GuildBufSlot::textEffect, "textEffect")
      .child("textUsePoint", &GuildBufSlot::textUsePoint, "textUsePoint")
      .child("textReq", &GuildBufSlot::textReq, "textReq");
}

void GuildBufSlot::Clear() {
  for (auto* t : { &textName, &textEffect, &textUsePoint, &textReq }) engine::setText(*t, "");
}

void GuildBufSlot::Build(std::shared_ptr<BufModel> buff, bool bg) {
  model = std::move(buff);
  // Set ahead of the null test, so a row without a buff still gets its background state.
  engine::setActive(bgSlot, bg);
  if (!model) return;
  engine::setText(textName, filled("ID_PAGE_GUILD_MSG_BANQ_BUF_NAME", model->count));
  // The time goes from seconds to hours: 7200 gives 2.
  engine::setText(textEffect,
                  model->getEffect(Number::times100Truncated(model->value), model->time / 3600));
  engine::setText(textUsePoint, filled("ID_PAGE_GUILD_MSG_BANQ_BUF_USE_POINT", model->use_point));
  engine::setText(textReq, filled("ID_PAGE_GUILD_MSG_BANQ_BUF_REQ_LEVEL", model->req_level));
}
