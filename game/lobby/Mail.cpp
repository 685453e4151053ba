/*
 * Ties a mail's fields to their record names and looks its four texts up whenever they are read.
 * The fields themselves keep the raw text.
 */
#include "lobby/Mail.h"

#include "shell/L.h"

namespace {

// Without an entry for the text, the text itself comes back, so a title typed by a player shows as
// written.
std::string localised(const std::string& text) {
  return L::get(text).value_or(text);
}

}  // namespace

void Mail::init() {
  Bean::setBeanFieldData<Mail>(
      "mail",
      { Bean::field("id", &Mail::id), Bean::field("type", &Mail::type),
        Bean::field("title", &Mail::title), Bean::field("sender", &Mail::sender),
        Bean::field("summary", &Mail::summary), Bean::field("detail", &Mail::detail),
        Bean::field("reward", &Mail::reward), Bean::field("read_chk", &Mail::read_chk),
        Bean::field("is_reward", &Mail::is_reward), Bean::field("reward_chk", &Mail::reward_chk),
        Bean::field("mail_at", &Mail::mail_at), Bean::field("is_op", &Mail::is_op),
        Bean::field("delete_at", &Mail::delete_at) });
}

std::string Mail::GetTitle() const {
  return localised(title);
}

std::string Mail::GetSender() const {
  return localised(sender);
}

std::string Mail::GetSummary() const {
  return localised(summary);
}

std::string Mail::GetDetail() const {
  return localised(detail);
}
