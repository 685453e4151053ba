/*
 * Binds the recipe's table columns to its members and turns the req_card text into an ordered id
 * list with a count per id. The parsed containers are not bound as columns, so procReqMix has to
 * run after the row is loaded.
 */
#include "synthesis/MixModel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "shell/Log.h"

void MixModel::init() {
  Bean::setBeanFieldData<MixModel>(
      "mixModel",
      { Bean::field("id", &MixModel::id), Bean::field("tab", &MixModel::tab),
        Bean::field("name", &MixModel::name), Bean::field("grade", &MixModel::grade),
        Bean::field("idx", &MixModel::idx), Bean::field("req_card", &MixModel::req_card),
        Bean::field("req_level", &MixModel::req_level),
        Bean::field("result_card", &MixModel::result_card),
        Bean::field("result_type", &MixModel::result_type),
        Bean::field("get_count", &MixModel::get_count), Bean::field("cost", &MixModel::cost) });
}

namespace {

bool readInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be a number: "12x", a leading blank or an overflowing value is refused.
  return ec == std::errc() && ptr == end;
}

}  // namespace

void MixModel::procReqMix() {
  // Emptied first, so parsing again does not pile up materials.
  reqCardList.clear();
  reqCardCountDict.clear();
  std::string_view rest = req_card;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view entry = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view {} : rest.substr(blank + 1);
    // Two blanks in a row produce an empty entry, which is passed over without a log line.
    if (entry.empty()) continue;
    const std::size_t star = entry.find('*');
    int cardId = 0, count = 0;
    if (star == std::string_view::npos || !readInt(entry.substr(0, star), cardId) ||
        !readInt(entry.substr(star + 1), count)) {
      Log::w("[mix] recipe", id, "skips the malformed material entry", std::string(entry));
      continue;
    }
    // Checked before the limit, so a repeat still updates its count when four ids are present.
    // "101*2 205*1 101*5" gives the list 101, 205 with counts 5 and 1.
    if (reqCardCountDict.count(cardId)) {
      reqCardCountDict[cardId] = count;
      continue;
    }
    if (static_cast<int>(reqCardList.size()) >= kMaxMaterials) {
      Log::w("[mix] recipe", id, "ignores the material entry past the fourth", std::string(entry));
      continue;
    }
    reqCardList.push_back(cardId);
    reqCardCountDict[cardId] = count;
  }
}
