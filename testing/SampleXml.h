#pragma once
// The answer texts the sample world's actions share: an answer document
// around its elements, the refusal (a server error of code 3 whose text is a
// key of the sample text table), and one element of a number; and the
// readers of the world's own records: a fixture file, one element's text,
// a whole number, the elements of a tag.

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// The refusals' texts, by what was wrong with the request.
namespace refused {
// An id the master data or the world does not know, or a request of a form
// the action does not take.
inline constexpr const char* kRequest = "ID_COMMON_CONST_MSG_REQUEST_ERROR";
inline constexpr const char* kSilver = "ID_COMMON_CONST_MSG_LACK_SILVER";
inline constexpr const char* kCash = "ID_COMMON_CONST_MSG_LACK_CASH";
// A material (a card's copies, a whole card) the player does not hold.
inline constexpr const char* kMaterial = "ID_COMMON_CONST_MSG_LACK_MATERIAL";
// A reward claimed before, or one not yet earned.
inline constexpr const char* kClaimed = "ID_COMMON_CONST_MSG_ALREADY_REWARDED";
}  // namespace refused

inline std::string answerXml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

inline std::string refusalXml(const char* key = refused::kRequest) {
  return answerXml("<message type=\"3\">" + std::string(key) + "</message>");
}

// Text as XML element content.
inline std::string escapedXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// A request's parameter as a whole number; none when it is absent, empty
// or not wholly a number.
template <class Request>
std::optional<long long> numberParam(const Request& r, const char* name) {
  const auto v = r.param(name);
  if (!v || v->empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const long long n = std::stoll(*v, &used);
    return used == v->size() ? std::optional(n) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

inline std::string tagXml(const char* name, long long value) {
  return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

// A "quest2" record as the quest list answers it: no name or detail text of
// its own (the client reads them from the quest table), no values and no
// group requirement.
struct QuestRecord {
  int group { 0 };
  std::string type;
  int idx { 1 };
  int state { 1 };
  int count { 0 };
  std::string reward;
  int silver { 0 };
  int exp { 0 };
  std::string cond;
  std::string condType { "count" };
  std::string endType;
  int maxCount { 1 };
  std::string groupReward;
  int qcode { 0 };
  int script1 { 0 };
  int script2 { 0 };
};

inline std::string questRecordXml(const QuestRecord& q) {
  const auto text = [](const char* name, const std::string& value) {
    return std::string("<") + name + ">" + escapedXml(value) + "</" + name + ">";
  };
  return "<quest2>" + tagXml("group_id", q.group) + text("type", q.type) + tagXml("idx", q.idx) +
         tagXml("state", q.state) + tagXml("count", q.count) + "<name></name><detail></detail>" +
         text("reward", q.reward) + tagXml("silver", q.silver) + tagXml("exp", q.exp) +
         text("cond", q.cond) + text("cond_type", q.condType) + text("end_type", q.endType) +
         "<value1>0</value1><value2>0</value2>" + tagXml("max_count", q.maxCount) +
         "<group_req>0</group_req>" + text("group_reward", q.groupReward) +
         "<group_count>0</group_count>" + tagXml("qcode", q.qcode) + tagXml("script1", q.script1) +
         tagXml("script2", q.script2) + "<counting>0</counting><end_at>0</end_at></quest2>";
}

// The readers, by their own names: other sample files have readers of the
// same names and other rules.
namespace xml {

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of the first <tag> element at or after `from`; empty when none.
inline std::string tagValue(const std::string& xml, const std::string& tag, std::size_t from = 0) {
  const std::string open = "<" + tag + ">";
  const auto at = xml.find(open, from);
  if (at == std::string::npos) return {};
  const auto end = xml.find("</" + tag + ">", at);
  if (end == std::string::npos) return {};
  return xml.substr(at + open.size(), end - at - open.size());
}

// The text of the first <tag> element as it reads, its entities undone
// ("&lt;" gives "<"): the form to keep and escape once again when written.
inline std::string tagText(const std::string& xml, const std::string& tag, std::size_t from = 0) {
  static constexpr std::pair<const char*, char> kEntities[] = {
    { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' }, { "&amp;", '&' },
  };
  const std::string escaped = tagValue(xml, tag, from);
  std::string out;
  for (std::size_t at = 0; at < escaped.size();) {
    bool undone = false;
    for (const auto& [entity, c] : kEntities)
      if (escaped.compare(at, std::char_traits<char>::length(entity), entity) == 0) {
        out += c;
        at += std::char_traits<char>::length(entity);
        undone = true;
        break;
      }
    if (!undone) out += escaped[at++];
  }
  return out;
}

// A whole number of at most nine digits; 0 for anything else.
inline int number(const std::string& text) {
  if (text.empty() || text.size() > 9) return 0;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  return std::stoi(text);
}

// The elements <tag>...</tag> of the text, in order.
inline std::vector<std::string> blocks(const std::string& xml, const std::string& tag) {
  std::vector<std::string> out;
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  for (auto at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const auto end = xml.find(close, at);
    if (end == std::string::npos) break;
    out.push_back(xml.substr(at, end + close.size() - at));
  }
  return out;
}

// The direct child elements of a simple record, as (tag, text) in order.
inline std::vector<std::pair<std::string, std::string>> recordFields(const std::string& inner) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t at = 0;
  while ((at = inner.find('<', at)) != std::string::npos) {
    const auto nameEnd = inner.find('>', at);
    if (nameEnd == std::string::npos || inner[at + 1] == '/' || inner[nameEnd - 1] == '/') break;
    const std::string tag = inner.substr(at + 1, nameEnd - at - 1);
    const std::string close = "</" + tag + ">";
    const auto end = inner.find(close, nameEnd);
    if (end == std::string::npos) break;
    fields.emplace_back(tag, inner.substr(nameEnd + 1, end - nameEnd - 1));
    at = end + close.size();
  }
  return fields;
}

// A flat record ("<card>...</card>") with its <tag> set to the value, added
// before the record's end when it has none.
inline void setField(std::string& record, const std::string& tag, long long value) {
  const std::string element = "<" + tag + ">" + std::to_string(value) + "</" + tag + ">";
  const std::string open = "<" + tag + ">";
  const auto at = record.find(open);
  const auto end = at == std::string::npos ? at : record.find("</" + tag + ">", at);
  if (end != std::string::npos) {
    record.replace(at, end + tag.size() + 3 - at, element);
    return;
  }
  const auto close = record.rfind("</");
  if (close != std::string::npos) record.insert(close, element);
}

// A server value of the login answer's "v_list" as it stands, or as a whole
// number (the prices and caps the world charges are the ones the client
// shows); none when the list lacks the key.
inline std::optional<std::string> serverText(const std::string& key) {
  static const std::string login = readFile(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" /
                                            "server" / "game" / "auth" / "Login.xml");
  for (const std::string& v : blocks(tagValue(login, "v_list"), "v"))
    if (tagValue(v, "key") == key) return tagValue(v, "value");
  return std::nullopt;
}
inline std::optional<int> serverValue(const std::string& key) {
  const auto text = serverText(key);
  return text ? std::optional<int>(number(*text)) : std::nullopt;
}

// A row of a master table ("game/model/Detail/<table>.xml") whose <field>
// is `value`; empty when none.
inline std::string masterRow(const std::string& table, const std::string& element,
                             const std::string& field, int value) {
  static std::map<std::string, std::string> tables;
  static std::mutex guard;
  std::string text;
  {
    std::lock_guard lock(guard);
    auto [at, fresh] = tables.try_emplace(table);
    if (fresh)
      at->second = readFile(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server" /
                            "game" / "model" / "Detail" / (table + ".xml"));
    text = at->second;
  }
  for (const std::string& row : blocks(text, element))
    if (number(tagValue(row, field)) == value) return row;
  return {};
}

}  // namespace xml

}  // namespace testkit
