/*
 * Takes the player to the guild page, founds a guild if there is none, writes one chat line,
 * checks that it survives a timeline poll, opens and closes the banquet popup and goes home.
 * play() handles one step a look; a step that finds its page, popup or data not ready returns
 * false and is tried again. shownPage() and timelinePage() return null at such a moment, so the
 * steps need not tell a hidden page from a busy screen. The guild's name, the chat line and the
 * banquet's summary are carried between steps in members, for later checks and for the outcome.
 */
#include "GuildErrand.h"

#include <optional>
#include <string>

#include "HomeButtons.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/PlayerText.h"
#include "shell/SceneControl.h"
#include "social/guild/BanqPopup.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildMakePopup.h"
#include "social/guild/Page_Guild.h"
#include "social/guild/TimeSlot.h"

namespace {

// A whole number as a text shows it ("1,000"); none when it holds no digit
// or anything but digits and commas.
std::optional<long long> shownNumber(const std::string& text) {
  // "1,000" skips the comma and builds 1, 10, 100, 1000; "1,000 G" fails at the space, and a lone
  // comma gives none because digit stays false.
  long long n = 0;
  bool digit = false;
  for (const char c : text) {
    if (c == ',') continue;
    // The bound is tested before the multiplication, so n stays near ten trillion at most, far
    // inside long long.
    if (c < '0' || c > '9' || n > 1'000'000'000'000LL) return std::nullopt;
    n = n * 10 + (c - '0');
    digit = true;
  }
  return digit ? std::optional(n) : std::nullopt;
}

// The guild page, shown and with nothing under way.
Page_Guild* shownPage() {
  if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("guild") || !ErrandScreen::idle())
    return nullptr;
  engine::Object* o = ErrandScreen::page("guild");
  return o ? o->getComponent<Page_Guild>() : nullptr;
}

// The page drawn on its timeline from a timeline answer.
Page_Guild* timelinePage() {
  Page_Guild* page = shownPage();
  // A popup on top also gives null, so the steps that use the timeline hold back until it is
  // closed.
  if (!page || page->curMode != 2 || page->curTab != 2 || GameView::getPopupCount() > 0)
    return nullptr;
  const engine::Object* line = page->objTimeLine.get();
  return line && line->activeInHierarchy() && GuildData::getChatList() ? page : nullptr;
}

// The player's own line of that text among the timeline's rows.
bool ownLineShown(Page_Guild& page, const std::string& text) {
  // Rows in the map may be null or hidden; just those whose self side is active are compared, by
  // their full text.
  for (const auto& [place, handle] : page.curChatListItem) {
    const TimeSlot* row = handle.get();
    if (!row || !row->object()->activeInHierarchy() || !row->objSelf.get() ||
        !row->objSelf->activeInHierarchy() || !row->textSelfSay.get())
      continue;
    if (row->textSelfSay->text() == text) return true;
  }
  return false;
}

std::string playerName() {
  const auto player = PlayerData::get();
  return player ? player->name : std::string();
}

}  // namespace

bool GuildErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open: {
      if (!ErrandScreen::inScene("scMain") || GameView::getPopupCount() > 0 ||
          !ErrandScreen::idle())
        return false;
      const HomeButtons::Opening opening = HomeButtons::open("guild");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("page \"guild\"") : opening.why());
        return false;
      }
      m_steps.next(Step::Page, frame, "guild: " + opening.line("page \"guild\""));
      return true;
    }
    case Step::Page: {
      Page_Guild* page = shownPage();
      if (!page || page->curMode == 0) return false;
      const auto player = PlayerData::get();
      // A player already in a guild skips Make and Confirm. m_before is filled on this road alone,
      // and Home tells by it whether the guild was founded in this run.
      if (player && player->guild_id > 0) {
        const Guild* g = GuildData::guild.get();
        m_guildName = g ? g->name : std::to_string(player->guild_id);
        const bool founder = GuildData::player_guild && GuildData::player_guild->grade == 3;
        m_before = "guild \"" + m_guildName + "\" " + (founder ? "founded" : "joined") + " before";
        m_steps.next(Step::Timeline, frame, "guild page: " + m_before + "; to its timeline");
        return false;
      }
      m_steps.next(Step::Make, frame,
                   "guild page without a guild: " +
                       std::to_string(GuildData::guildList ? GuildData::guildList->size() : 0) +
                       " guilds listed; found one");
      return tapOrGiveUp(m_hands, page->object(), "onClickGuildMake", "the found-a-guild button");
    }
    case Step::Make: {
      engine::Object* popup = ErrandScreen::shownPopup("guild_make");
      if (!popup || !ErrandScreen::idle()) return false;
      // The founding's price as the popup shows it, against the silver held.
      if (const auto* make = popup->getComponent<GuildMakePopup>()) {
        // A missing or unreadable price leaves the check out and the founding is tried. With
        // "1,000" shown and 900 silver held the errand ends here, saying that it costs 1000 silver
        // (900 held).
        const std::optional<long long> price =
            make->textMakePrice ? shownNumber(make->textMakePrice->text()) : std::nullopt;
        const auto player = PlayerData::get();
        if (price && player && player->silver < *price) {
          m_steps.giveUp("nothing to do: founding a guild costs " + std::to_string(*price) +
                         " silver (" + std::to_string(player->silver) + " held)");
          return false;
        }
      }
      m_guildName = PlayerText::cut(playerName(), 20) + " Guild";
      // The second field is typed in only if the first one took its text, so why() speaks of the
      // field that failed.
      if (!m_hands.type(popup->findChild("inputName"), m_guildName, "the guild name field") ||
          !m_hands.type(popup->findChild("inputDetail"), "Friends of " + playerName(),
                        "the introduction field")) {
        m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.next(Step::Confirm, frame, "found guild \"" + m_guildName + "\"");
      return tapOrGiveUp(m_hands, popup, "onClickMake", "the found button");
    }
    case Step::Confirm: {
      // Three outcomes are tried in this order: an open question is answered and the step stays; a
      // guild id above 0 proves the founding; only then is a message read as a refusal, so a
      // message shown after success does not end the errand.
      if (engine::Object* question = ErrandScreen::shownPopup("Decision")) {
        if (!ErrandScreen::idle()) return false;
        m_steps.note("the founding's question: yes");
        if (!m_hands.tap(ErrandScreen::yesButton(question), "the question's yes button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      const auto player = PlayerData::get();
      if (player && player->guild_id > 0) {
        m_steps.next(Step::Timeline, frame, "founded guild " + std::to_string(player->guild_id));
        return false;
      }
      // A refusal ("Base") ends the errand with the server's word.
      if (const auto message = ErrandScreen::messageShown()) {
        if (!ErrandScreen::idle()) return false;
        m_steps.giveUp("refused: " + (message->empty() ? std::string("a message") : *message));
      }
      return false;
    }
    case Step::Timeline: {
      Page_Guild* page = timelinePage();
      if (!page || !GuildData::guild) return false;
      // Read anew from the guild's data, which replaces both the typed name and the id that Page
      // may have put in its place.
      m_guildName = GuildData::guild->name;
      m_steps.note("timeline of \"" + m_guildName + "\": " + std::to_string(page->chatCount) +
                   " rows, " + (GuildData::getBanqOne() ? "a banquet open" : "no banquet"));
      // Kept word for word, as Line and Poll look for this same text among the rows.
      m_line = "Hello from " + PlayerText::cut(playerName(), 20);
      if (!m_hands.type(page->inputMsg ? page->inputMsg->object() : nullptr, m_line,
                        "the chat field")) {
        m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.next(Step::Line, frame, "write \"" + m_line + "\"");
      return tapOrGiveUp(m_hands, page->objTimeLine.get(), "sendMsg", "the send button");
    }
    case Step::Line: {
      Page_Guild* page = timelinePage();
      if (!page || !ownLineShown(*page, m_line)) return false;
      // The starting point for Poll, which looks for the count going up.
      m_lastPollCount = GuildData::chatTimer.count;
      m_steps.next(Step::Poll, frame, "the line shows; wait for the next poll");
      return false;
    }
    case Step::Poll: {
      // The countdown starts again at each timeline answer.
      const int count = GuildData::chatTimer.count;
      // The count falls between answers, so a rise means a new one: 3, 2, 1, then 10 sets m_polled
      // at 10. This runs before the page is looked up and m_polled stays set, so a poll that comes
      // while the page is covered still counts.
      if (count > m_lastPollCount) m_polled = true;
      m_lastPollCount = count;
      Page_Guild* page = timelinePage();
      if (!m_polled || !page) return false;
      if (!ownLineShown(*page, m_line)) {
        m_steps.giveUp("the line is gone after the poll");
        return false;
      }
      m_steps.next(Step::Banq, frame, "the poll kept the line; open the banquet popup");
      return tapOrGiveUp(m_hands, page->objTimeLine.get(), "onClickOpenBanq", "the banquet button");
    }
    case Step::Banq: {
      engine::Object* popup = ErrandScreen::shownPopup("banq");
      if (!popup || !ErrandScreen::idle()) return false;
      const BanqPopup* banq = popup->getComponent<BanqPopup>();
      if (!banq) {
        m_steps.giveUp("the banquet popup has no BanqPopup");
        return false;
      }
      m_banquet = std::to_string(banq->curBufItemList.size()) + " buff rows, price " +
                  (banq->textPrice ? banq->textPrice->text() : std::string("?"));
      m_steps.next(Step::Back, frame, "banquet popup: " + m_banquet + "; close it");
      return tapOrGiveUp(m_hands, popup, "onClose", "the banquet popup's close button");
    }
    case Step::Back: {
      if (GameView::getPopupCount() > 0) return false;
      Page_Guild* page = shownPage();
      if (!page) return false;
      m_steps.next(Step::Home, frame, "back home");
      return tapOrGiveUp(m_hands, page->object(), "onBack", "the guild page's back button");
    }
    case Step::Home:
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main")) return false;
      m_succeeded = true;
      // Starts with m_before, such as guild "X" joined before, or with founded "X" when the guild
      // was made in this run.
      m_steps.setOutcome((m_before.empty() ? "founded \"" + m_guildName + "\"" : m_before) +
                         ", wrote a line kept after a poll, banquet popup opened (" + m_banquet +
                         ")");
      m_steps.next(Step::Done, frame, "guild errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
