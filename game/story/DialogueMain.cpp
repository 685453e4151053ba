/*
 * Turns a story text into a queue of steps ready to play. Lines before the start mark fill the
 * cast; after it, each line is looked up as a command and, failing that, taken as speech. Commands
 * gather in one open step until a line closes it, so a background, a portrait and a spoken line
 * can share a step. The parser also tracks who stands in which slot and who is lit, and from that
 * writes the dimming and lighting actions itself. Callers then take steps off the front of the
 * static queue, which the next parse empties.
 */
#include "story/DialogueMain.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "campaign/InterDialogue.h"
#include "engine/core/Console.h"
#include "engine/io/Numbers.h"
#include "story/Dialogue.h"

std::string DialogueMain::dialogueText;
engine::OrderedMap<std::string, std::string> DialogueMain::charImageDict;
std::vector<std::string> DialogueMain::bgSet;
std::deque<DScript> DialogueMain::dq;

namespace {

using Type = DScript::DAction::DActionType;
using Ids = std::vector<std::string>;

enum class Kind {
  plain,     // one action, no argument
  picture,   // one action naming a picture
  whiteOut,  // picture optional
  named,     // one action with the argument as c
  fontSize,  // whole number
  port,
  state,
  sideIn,
  midIn,
  wait,
  fout,
  narration,
  player,
  tsay,
  clearSay,
};

struct Command {
  Kind kind;
  // A filler for Kind::wait and Kind::clearSay, which add no action of their own and so never read
  // it.
  Type action { Type::show };
  // True closes the step once the line is recorded, so the next line opens a new one.
  bool endsStep { false };
  int slot { 0 };
  DScript::DWaitType waitType { DScript::DWaitType::none };
};

// Words match exactly and are tried before cast ids, so a cast id must differ from every word here
// to be heard as a speaker. The string_view keys point at literals and stay valid for the whole
// run.
const std::unordered_map<std::string_view, Command>& commands() {
  using W = DScript::DWaitType;
  static const std::unordered_map<std::string_view, Command> table {
    { "bg", { Kind::picture, Type::bg } },
    { "bg_off", { Kind::plain, Type::bg_off } },
    { "img", { Kind::picture, Type::img } },
    { "img_off", { Kind::plain, Type::img_off } },
    { "skip_on", { Kind::plain, Type::skip_on } },
    { "skip_off", { Kind::plain, Type::skip_off } },
    { "hide_on", { Kind::plain, Type::hide_on } },
    { "hide_off", { Kind::plain, Type::hide_off } },
    { "auto_on", { Kind::plain, Type::auto_on } },
    { "auto_off", { Kind::plain, Type::auto_off } },
    { "gray_cover_on", { Kind::plain, Type::gray_cover_on } },
    { "gray_cover_off", { Kind::plain, Type::gray_cover_off } },
    { "white_out", { Kind::whiteOut, Type::white_out } },
    { "text_on", { Kind::plain, Type::text_on } },
    { "text_off", { Kind::plain, Type::text_off } },
    { "clear_say", { Kind::clearSay } },
    { "port1", { Kind::port, Type::show, false, 1 } },
    { "port2", { Kind::port, Type::show, false, 2 } },
    { "port3", { Kind::port, Type::show, false, 3 } },
    { "state1", { Kind::state, Type::state, false, 1 } },
    { "state2", { Kind::state, Type::state, false, 2 } },
    { "state3", { Kind::state, Type::state, false, 3 } },
    { "side_in", { Kind::sideIn, Type::side_in } },
    { "mid_in", { Kind::midIn, Type::mid_in } },
    { "wait", { Kind::wait, Type::show, true, 0, W::none } },
    { "fin", { Kind::wait, Type::show, true, 0, W::fin } },
    { "fout", { Kind::fout, Type::clear_text, true, 0, W::fout } },
    { "wipe_in", { Kind::wait, Type::show, true, 0, W::wipe_in } },
    { "wipe_out", { Kind::fout, Type::clear_text, true, 0, W::wipe_out } },
    { "flame_on", { Kind::plain, Type::flame_on, true } },
    { "flame_off", { Kind::plain, Type::flame_off, true } },
    { "flash", { Kind::plain, Type::flash, true } },
    { "font_size", { Kind::fontSize, Type::font_size, true } },
    { "font_init", { Kind::plain, Type::font_init, true } },
    { "bgm_on", { Kind::named, Type::bgm_on, true } },
    { "bgm_off", { Kind::plain, Type::bgm_off, true } },
    { "effect", { Kind::named, Type::effect, true } },
    { "-", { Kind::narration, Type::dark, true } },
    { "0", { Kind::player, Type::dark, true } },
    { "tsay", { Kind::tsay, Type::light_all, true } },
  };
  return table;
}

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      // Reached by a continuation byte where a character should begin, and by lead bytes from F8
      // up.
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest value that needs that length. C0
    // 80 decodes to 0, which is below 0x80, so this overlong form is refused, as are surrogates
    // and values past 0x10FFFF.
    static constexpr std::array<std::uint32_t, 4> kMin { 0, 0x80, 0x800, 0x10000 };
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

bool contains(const Ids& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void remove(Ids& ids, const std::string& id) {
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

void addOnce(Ids& ids, const std::string& id) {
  if (!contains(ids, id)) ids.push_back(id);
}

// Handles one parse: line() for every line in order, then finish() once. It appends to
// DialogueMain's static containers, so they must be cleared first, and it holds the player name by
// reference, so that string must outlive it.
class Parser {
public:
  explicit Parser(const std::string& playerName) : m_player(playerName) {}

  void line(const std::string& text, std::size_t number) {
    m_number = number;
    if (!validUtf8(text)) {
      skip("not UTF-8");
      return;
    }
    const std::size_t space = text.find(DialogueMain::DELIMITER_SP);
    const std::string word = text.substr(0, space);
    std::optional<std::string> arg;
    // Only the first space splits, so spoken text keeps its own spaces. Without a space arg stays
    // unset; with a trailing space it is set but empty.
    if (space != std::string::npos) arg = text.substr(space + 1);
    if (m_header)
      headerLine(word, arg);
    else
      commandLine(word, arg);
  }

  // Adds a last step of its own, with no text or action, just a fout wait of 1. It is added even
  // when no line could be played, so the queue is not empty after a parse.
  void finish() {
    DScript closing;
    closing.wait = 1;
    closing.waitType = DScript::DWaitType::fout;
    DialogueMain::dq.push_back(std::move(closing));
  }

private:
  void skip(std::string_view why) {
    engine::Console::warning("story line " + std::to_string(m_number) +
                             " skipped: " + std::string(why));
  }

  void headerLine(const std::string& word, const std::optional<std::string>& arg) {
    if (word == "#start") {
      m_header = false;
      return;
    }
    // A lone word in the header is passed over without a log line.
    if (!arg) return;
    const std::size_t space = arg->find(DialogueMain::DELIMITER_SP);
    // In "m1 Ann ann_a" the id is m1, the name Ann and the image ann_a. The image runs to the end
    // of the line and may hold spaces; the name cannot.
    if (space == std::string::npos || space + 1 >= arg->size()) {
      skip("cast member without an image");
      return;
    }
    DialogueMain::CharData data { arg->substr(0, space), arg->substr(space + 1) };
    DialogueMain::charImageDict.set(word, data.image);
    m_cast.set(word, std::move(data));
  }

  // Opens a step on first use. The pointer into the queue stays good while parsing because a
  // deque's push_back does not move existing elements and nothing is popped until the parse is
  // done.
  DScript& step() {
    if (!m_current) {
      DialogueMain::dq.emplace_back();
      m_current = &DialogueMain::dq.back();
    }
    return *m_current;
  }
  void endStep() { m_current = nullptr; }

  bool isCast(const std::string& id) const { return m_cast.contains(id); }

  void commandLine(const std::string& word, const std::optional<std::string>& arg) {
    const auto& table = commands();
    const auto found = table.find(word);
    if (found == table.end()) {
      speaker(word, arg);
      return;
    }
    const Command& cmd = found->second;
    if (needsArgument(cmd) && (!arg || arg->empty())) {
      skip("\"" + word + "\" needs an argument");
      return;
    }
    // A skipped line returns before endStep(), so a "wait" with a bad number leaves its step open
    // and the following lines join it.
    if (!recordCommand(cmd, word, arg.value_or(std::string()))) return;
    if (cmd.endsStep) endStep();
  }

  bool needsArgument(const Command& cmd) const {
    switch (cmd.kind) {
      case Kind::plain:
      case Kind::whiteOut:
      case Kind::clearSay:
        return false;
      case Kind::state:
        // With nobody in the slot the line will record no action, so a missing argument does not
        // matter.
        return m_slots[cmd.slot].has_value();
      default:
        return true;
    }
  }

  // False when the line was skipped.
  bool recordCommand(const Command& cmd, const std::string& word, const std::string& arg) {
    switch (cmd.kind) {
      case Kind::plain:
        step().addAction(cmd.action);
        return true;
      case Kind::picture:
        step().addAction(cmd.action, arg);
        addPicture(arg);
        if (cmd.action == Type::img) Dialogue::hasImg = true;
        return true;
      case Kind::whiteOut:
        step().addAction(cmd.action, arg);
        if (!arg.empty()) addPicture(arg);
        return true;
      case Kind::named:
        step().addAction(cmd.action, arg);
        return true;
      case Kind::fontSize:
        // The number is only checked here; the action carries the argument as text.
        if (!engine::numbers::parseInt(arg)) {
          skip("\"" + word + "\" needs a whole number");
          return false;
        }
        step().addAction(cmd.action, arg);
        return true;
      case Kind::port:
        return port(cmd.slot, arg);
      case Kind::state:
        step();
        if (m_slots[cmd.slot]) step().addAction(Type::state, *m_slots[cmd.slot], 0, Ids { arg });
        return true;
      case Kind::sideIn:
        return sideIn(arg);
      case Kind::midIn:
        return midIn(arg);
      case Kind::wait:
      case Kind::fout:
        return waitStep(cmd, word, arg);
      case Kind::narration:
      case Kind::player:
        darkenEach();
        step().setText(cmd.kind == Kind::player ? m_player : std::string(), arg, m_player);
        return true;
      case Kind::tsay:
        return tsay(arg);
      case Kind::clearSay:
        // Forgets who is lit without recording a dark action, so the next cast line records a
        // light action even for a portrait that was lit already.
        step();
        m_lit.clear();
        return true;
    }
    return false;
  }

  void addPicture(const std::string& name) {
    auto& set = DialogueMain::bgSet;
    if (std::find(set.begin(), set.end(), name) == set.end()) set.push_back(name);
  }

  // Empties the slot, then fills it within the same step, so the hide is recorded ahead of the
  // show. "port2 0" stops after emptying slot 2. A portrait shown this way counts as lit at once,
  // and a later line by another speaker will dim it.
  bool port(int slot, const std::string& id) {
    if (id != "0" && !isCast(id)) {
      skip("\"" + id + "\" is not in the cast");
      return false;
    }
    DScript& s = step();
    if (auto& occupant = m_slots[slot]) {
      s.addAction(Type::hide, *occupant);
      remove(m_onStage, *occupant);
      remove(m_lit, *occupant);
      occupant.reset();
    }
    if (id == "0") return true;
    s.addAction(Type::show, id, slot);
    m_slots[slot] = id;
    addOnce(m_onStage, id);
    addOnce(m_lit, id);
    return true;
  }

  bool canEnter(const std::string& id) {
    if (!isCast(id)) {
      skip("\"" + id + "\" is not in the cast");
      return false;
    }
    if (contains(m_onStage, id)) {
      skip("\"" + id + "\" is already on stage");
      return false;
    }
    return true;
  }

  // Both ids are checked before anything changes, so a refused line leaves slots and lists as they
  // were. The pair takes slots 1 and 3 but is not counted as lit, so whichever speaks first gets a
  // light action.
  bool sideIn(const std::string& arg) {
    const std::size_t comma = arg.find(',');
    if (comma == std::string::npos) {
      skip("\"side_in\" needs two ids");
      return false;
    }
    const std::string left = arg.substr(0, comma);
    std::string right = arg.substr(comma + 1);
    // Cuts off anything after a second comma: "a,b,c" enters a and b.
    right = right.substr(0, right.find(','));
    if (left == right) {
      skip("\"side_in\" needs two different ids");
      return false;
    }
    if (!canEnter(left) || !canEnter(right)) return false;
    m_slots[1] = left;
    m_slots[3] = right;
    addOnce(m_onStage, left);
    addOnce(m_onStage, right);
    step().addAction(Type::side_in, arg, 0, Ids { left, right });
    return true;
  }

  // Like sideIn(), puts the portrait on stage, here in slot 2, without counting it as lit.
  bool midIn(const std::string& id) {
    if (!canEnter(id)) return false;
    m_slots[2] = id;
    addOnce(m_onStage, id);
    step().addAction(Type::mid_in, id);
    return true;
  }

  bool waitStep(const Command& cmd, const std::string& word, const std::string& arg) {
    const std::optional<float> seconds = engine::numbers::parseFloat(arg);
    // Zero is a valid wait; a negative one is refused.
    if (!seconds || *seconds < 0) {
      skip("\"" + word + "\" needs a number");
      return false;
    }
    DScript& s = step();
    if (cmd.kind == Kind::fout) s.addAction(Type::clear_text);
    s.wait = *seconds;
    s.waitType = cmd.waitType;
    return true;
  }

  // Writes one dark action for each lit portrait. It opens the step even when nobody is lit.
  void darkenEach() {
    DScript& s = step();
    for (const auto& id : m_lit) s.addAction(Type::dark, id);
    m_lit.clear();
  }

  // Lights everyone on stage for a line spoken together, naming only those not lit yet. With a, b
  // and c on stage and b lit, the action names a and c, and m_lit becomes b, a, c. Text after the
  // first bar is kept whole, further bars included.
  bool tsay(const std::string& arg) {
    const std::size_t bar = arg.find(DialogueMain::DELIMITER_SP_SE);
    if (bar == std::string::npos) {
      skip("\"tsay\" needs a name, \"|\" and a text");
      return false;
    }
    Ids joined;
    for (const auto& id : m_onStage)
      if (!contains(m_lit, id)) joined.push_back(id);
    for (const auto& id : joined) m_lit.push_back(id);
    DScript& s = step();
    s.addAction(Type::light_all, {}, 0, joined);
    s.setText(arg.substr(0, bar), arg.substr(bar + 1), m_player);
    return true;
  }

  // Any word that is no command lands here: a cast id speaks under its cast name, any other word
  // is itself the name shown. Either way the line closes the step.
  void speaker(const std::string& word, const std::optional<std::string>& arg) {
    if (!arg || arg->empty()) {
      skip("\"" + word + "\" speaks no text");
      return;
    }
    if (const DialogueMain::CharData* who = m_cast.get(word)) {
      castLine(word, *who, *arg);
    } else {
      passerBy(word, *arg);
    }
    endStep();
  }

  // Leaves the speaker as the only lit portrait. With a and b lit, a line by a records dark_all
  // for b and no light; a line by c records dark_all for both, then light c. With only a lit, a
  // line by c records dark a, then light c. Text after the bar becomes a state action for the
  // speaker.
  void castLine(const std::string& id, const DialogueMain::CharData& who, const std::string& arg) {
    const std::size_t bar = arg.find(DialogueMain::DELIMITER_SP_SE);
    const std::string text = arg.substr(0, bar);
    std::optional<std::string> animation;
    if (bar != std::string::npos) animation = arg.substr(bar + 1);
    DScript& s = step();
    if (m_lit.size() > 1) {
      Ids dimmed;
      for (const auto& lit : m_lit)
        if (lit != id) dimmed.push_back(lit);
      s.addAction(Type::dark_all, {}, 0, dimmed);
      for (const auto& d : dimmed) remove(m_lit, d);
    }
    s.setText(who.name, text, m_player);
    if (m_lit.empty()) {
      m_lit.push_back(id);
      s.addAction(Type::light, id);
    } else if (!contains(m_lit, id)) {
      for (const auto& lit : m_lit) s.addAction(Type::dark, lit);
      m_lit.clear();
      m_lit.push_back(id);
      s.addAction(Type::light, id);
    }
    if (animation && !animation->empty()) s.addAction(Type::state, id, 0, Ids { *animation });
  }

  // A speaker outside the cast has no portrait to light, so everyone lit is darkened: two or more
  // by a single dark_all, one by a plain dark.
  void passerBy(const std::string& word, const std::string& arg) {
    DScript& s = step();
    if (m_lit.size() > 1)
      s.addAction(Type::dark_all, {}, 0, m_lit);
    else if (m_lit.size() == 1)
      s.addAction(Type::dark, m_lit.front());
    m_lit.clear();
    s.setText(word, arg, m_player);
  }

  const std::string& m_player;
  bool m_header { true };
  std::size_t m_number { 0 };
  engine::OrderedMap<std::string, DialogueMain::CharData> m_cast;
  // Indexed directly by slot number 1 to 3; entry 0 is unused.
  std::array<std::optional<std::string>, 4> m_slots;
  Ids m_onStage;
  // Who is lit as far as the recorded actions go. Each speech line compares against it, so any new
  // action that lights or darkens a portrait must update it too.
  Ids m_lit;
  DScript* m_current { nullptr };
};

}  // namespace

std::vector<std::string> DialogueMain::splitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // The bound includes size() so that text ending in a line break gets one last empty piece, which
  // is dropped. "a\r\n\r\nb" gives "a" and "b".
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of(DELIMITER_NL, pos);
    const std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return lines;
}

void DialogueMain::init() {
  makeDData(InterDialogue::playerName.value_or(std::string()), splitLines(dialogueText));
}

void DialogueMain::makeDData(const std::string& name, const std::vector<std::string>& script) {
  charImageDict.clear();
  bgSet.clear();
  dq.clear();
  // Cleared with the containers because the parser only ever sets it to true.
  Dialogue::hasImg = false;
  Parser parser(name);
  for (std::size_t i = 0; i < script.size(); ++i) parser.line(script[i], i + 1);
  parser.finish();
}

std::optional<DScript> DialogueMain::nextScript() {
  if (dq.empty()) return std::nullopt;
  DScript step = std::move(dq.front());
  dq.pop_front();
  return step;
}

// Steps passed over are gone for good. When no picture is left this empties the queue, closing
// step included, and returns none.
std::optional<DScript> DialogueMain::nextImgScript() {
  while (!dq.empty()) {
    DScript step = std::move(dq.front());
    dq.pop_front();
    if (!step.actionList) continue;
    for (const auto& a : *step.actionList)
      if (a.type == DScript::DAction::DActionType::img) return step;
  }
  return std::nullopt;
}

// Unlike makeDData(), this drops the source text too, so an init() after it yields only the
// closing step.
void DialogueMain::reset() {
  dialogueText.clear();
  charImageDict.clear();
  bgSet.clear();
  dq.clear();
  Dialogue::hasImg = false;
}
