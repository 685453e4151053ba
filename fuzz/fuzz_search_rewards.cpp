// The expedition's reward texts as a map row or the older record delivers
// them: any text gives a gift id (1 when it names none), a silver text that
// is a piece of the text holding no blank and no "%", and the older
// record's area rewards each filed once under an area id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "modes/expedition/NewSearchModel.h"
#include "modes/expedition/PlayerSearch.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  NewSearchModel row;
  row.reward1 = text;
  row.reward5 = text;
  const std::int32_t gift = row.getGiftIdReward(1);
  check(gift == row.getGiftIdReward(5));
  check(row.getGiftIdReward(2) == 1);
  if (text.empty() || text.front() == ' ' || text.front() == '*') check(gift == 1);

  const std::string silver = row.getSilverAmount(1);
  check(silver == row.getSilverAmount(5));
  check(silver.find(' ') == std::string::npos && silver.find('%') == std::string::npos);
  check(silver.empty() || text.find(silver) != std::string::npos);
  check(row.getSilverAmount(3).empty());

  PlayerSearch record;
  record.search_area1 = text;
  record.search_area8 = text;
  record.area = text;
  record.getCurModelList();
  check(record.dictReward.size() <= 1);
  for (const auto& [id, reward] : record.dictReward) {
    check(record.getAreaReward(id) == reward);
    check(reward.find(',') == std::string::npos);
  }
  check(record.getAreaReward().find(',') == std::string::npos);
  return 0;
}
