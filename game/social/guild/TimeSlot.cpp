/*
 * Draws one row of the guild timeline as one of three parts: the player's own chat line, someone
 * else's chat line, or a notice about a member. Build picks the part from the record's type and
 * sender, fills its labels and fits the bubble and icons to the text widths. Two caches keep
 * repeated draws cheap: m_drawn remembers what the row shows, so an equal record returns early,
 * and a Measured per label remembers its last width. Clear hides the row and drops the first
 * cache.
 */
#include "social/guild/TimeSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/PlayerText.h"
#include "social/guild/GuildLooks.h"

namespace {

// The bubble follows its line's laid-out width, keeping its height.
void fitBubble(const engine::ObjectHandle& bubble, float lineWidth) {
  if (engine::Object* b = bubble.get())
    b->setSizeDelta({ lineWidth + TimeSlot::kBubblePadding, b->sizeDelta().y });
}

// Only across: each part keeps the height the row's layout gives it.
void place(engine::Object* o, float x) {
  if (o) o->setAnchoredPosition({ x, o->anchoredPosition().y });
}

}  // namespace

// Paths are relative to the row. Each chat text sits inside the bubble that is resized to fit it,
// so moving a child in the template means changing its path here.
void TimeSlot::registerType() {
  engine::ComponentRegistry::add<TimeSlot>("TimeSlot")
      .child("objOther", &TimeSlot::objOther, "objOther")
      .child("objSelf", &TimeSlot::objSelf, "objSelf")
      .child("objNotice", &TimeSlot::objNotice, "objNotice")
      .child("imgMaster", &TimeSlot::imgMaster, "objOther/imgMaster")
      .child("imgSub", &TimeSlot::imgSub, "objOther/imgSub")
      .child("textOtherName", &TimeSlot::textOtherName, "objOther/textOtherName")
      .child("otherBGSize", &TimeSlot::otherBGSize, "objOther/otherBGSize")
      .child("textOtherSay", &TimeSlot::textOtherSay, "objOther/otherBGSize/textOtherSay")
      .child("imgPlayerMaster", &TimeSlot::imgPlayerMaster, "objSelf/imgPlayerMaster")
      .child("imgPlayerSub", &TimeSlot::imgPlayerSub, "objSelf/imgPlayerSub")
      .child("textSelfName", &TimeSlot::textSelfName, "objSelf/textSelfName")
      .child("playerBGSize", &TimeSlot::playerBGSize, "objSelf/playerBGSize")
      .child("textSelfSay", &TimeSlot::textSelfSay, "objSelf/playerBGSize/textSelfSay")
      .child("imgBgNormal", &TimeSlot::imgBgNormal, "objNotice/imgBgNormal")
      .child("imgBgAlert", &TimeSlot::imgBgAlert, "objNotice/imgBgAlert")
      .child("imgBgGradeChange", &TimeSlot::imgBgGradeChange, "objNotice/imgBgGradeChange")
      .child("textNotice", &TimeSlot::textNotice, "objNotice/textNotice");
}

void TimeSlot::Clear() {
  // Without this, a following Build with an equal record would take its early return and leave the
  // three parts hidden.
  m_drawn.valid = false;
  engine::setActive(objOther, false);
  engine::setActive(objSelf, false);
  engine::setActive(objNotice, false);
}

// Measures again only when the text, font, size or rich text flag differs from the last call. It
// reads the label's current state, so the caller must set the text first. Each label needs its own
// Measured, or two labels would keep evicting each other's width.
float TimeSlot::widthOf(const engine::Text& label, Measured& kept) {
  const void* font = label.font().get();
  if (label.text() != kept.text || font != kept.font || label.fontSize() != kept.fontSize ||
      label.richText() != kept.rich) {
    kept.text = label.text();
    kept.font = font;
    kept.fontSize = label.fontSize();
    kept.rich = label.richText();
    kept.width = label.preferredWidth();
  }
  return kept.width;
}

void TimeSlot::Build(std::shared_ptr<Chat> record) {
  chatType = 0;
  chat = std::move(record);
  const Chat* c = chat.get();
  // The player is looked up only for chat lines, so a notice has own false. With no player loaded,
  // a chat line also counts as someone else's and goes to the objOther side.
  const auto player = c && c->type == Chat::kMessage ? PlayerData::get() : nullptr;
  const bool own = player && c->player_id == player->id;
  // Fields are compared with copies, not the record's pointer: a record edited in place is
  // redrawn, while a new object with the same content is not. own is part of the key because the
  // same line changes sides if the current player changes. chatType was reset to 0 above, so this
  // path must set it again.
  if (c && m_drawn.valid && m_drawn.type == c->type && m_drawn.grade == c->grade &&
      m_drawn.own == own && m_drawn.name == c->name && m_drawn.msg == c->msg) {
    chatType = c->type;
    return;
  }
  if (c) {
    m_drawn.valid = true;
    m_drawn.own = own;
    m_drawn.type = c->type;
    m_drawn.grade = c->grade;
    m_drawn.name = c->name;
    m_drawn.msg = c->msg;
  } else {
    m_drawn.valid = false;
  }
  // key doubles as the notice flag: it stays null for chat lines, unknown types and a null record,
  // which keeps objNotice hidden.
  const engine::Handle<engine::Image>* background = nullptr;
  const char* key = nullptr;
  switch (c ? c->type : 0) {
    case Chat::kJoined:
      background = &imgBgNormal, key = "ID_PAGE_GUILD_MSG_JOIN_CHAT_NOTICE";
      break;
    case Chat::kLeft:
      background = &imgBgAlert, key = "ID_PAGE_GUILD_MSG_EXIT_CHAT_NOTICE";
      break;
    case Chat::kBecameMaster:
      background = &imgBgGradeChange, key = "ID_PAGE_GUILD_MSG_AUTHMASTER_NOTICE";
      break;
    case Chat::kPromoted:
      background = &imgBgGradeChange, key = "ID_PAGE_GUILD_MSG_PRIVUP_NOTICE";
      break;
    case Chat::kDemoted:
      background = &imgBgGradeChange, key = "ID_PAGE_GUILD_MSG_PRIVDOWN_NOTICE";
      break;
    default:
      break;
  }
  // Each part is set once to what this record shows (a part hidden and shown
  // again in one draw would switch its whole subtree off and on).
  engine::setActive(objSelf, c && c->type == Chat::kMessage && own);
  engine::setActive(objOther, c && c->type == Chat::kMessage && !own);
  engine::setActive(objNotice, key != nullptr);
  if (!c) return;
  chatType = c->type;
  const int g = c->grade;
  if (c->type == Chat::kMessage) {
    if (own) {
      engine::setActive(imgPlayerMaster, g == kGuildMaster);
      engine::setActive(imgPlayerSub, g == kGuildSubMaster);
      PlayerText::show(textSelfName.get(), c->name, PlayerText::kNameChars);
      PlayerText::show(textSelfSay.get(), c->msg, PlayerText::kChatChars);
      if (textSelfSay) fitBubble(playerBGSize, widthOf(*textSelfSay, m_selfSay));
      // The icon's offset grows with the name, so the name must be set before this line. A name
      // 100 wide gives -(100 + 15) = -115; a missing name label gives -15.
      const float x = -((textSelfName ? widthOf(*textSelfName, m_selfName) : 0) + 15);
      if (imgPlayerMaster) place(imgPlayerMaster->object(), x);
      if (imgPlayerSub) place(imgPlayerSub->object(), x);
    } else {
      const bool icon = g == kGuildSubMaster || g == kGuildMaster;
      engine::setActive(imgSub, g == kGuildSubMaster);
      engine::setActive(imgMaster, g == kGuildMaster);
      // The name starts at 38 to leave room for a master or sub-master icon, and at 10 for other
      // grades, where both icons are hidden.
      if (textOtherName) place(textOtherName->object(), icon ? 38 : 10);
      PlayerText::show(textOtherName.get(), c->name, PlayerText::kNameChars);
      PlayerText::show(textOtherSay.get(), c->msg, PlayerText::kChatChars);
      if (textOtherSay) fitBubble(otherBGSize, widthOf(*textOtherSay, m_otherSay));
    }
    return;
  }
  // A type with no case above ends here with all three parts hidden, though chatType still holds
  // it.
  if (!key) return;
  // Compares addresses of the member handles, so exactly one background is on, whichever notice
  // the row showed before.
  for (auto* bg : { &imgBgNormal, &imgBgAlert, &imgBgGradeChange })
    engine::setActive(*bg, bg == background);
  if (engine::Text* t = textNotice.get()) {
    // The colour tag needs rich text. The name is player input, so it goes through escape before
    // being joined to the markup; otherwise tags typed into a name could restyle the notice.
    t->setRichText(true);
    t->setText("<color=#fffc00>" + PlayerText::escape(c->name, PlayerText::kNameChars) +
               "</color>" + GuildLooks::text(key));
  }
}
