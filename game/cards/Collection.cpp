/*
 * Binds the player's collection record to its field names and reads its digit text. Characters
 * other than digits count as 0 in both readers.
 */
#include "cards/Collection.h"

namespace {

int digit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void Collection::init() {
  Bean::setBeanFieldData<Collection>(
      "collection", { Bean::field("type", &Collection::type), Bean::field("idx", &Collection::idx),
                      Bean::field("collect_data", &Collection::collect_data),
                      Bean::field("chk_reward", &Collection::chk_reward) });
}

int Collection::getCollectionDataAt(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= collect_data.size()) return 0;
  return digit(collect_data[static_cast<std::size_t>(idx)]);
}

int Collection::getCardTotal() const {
  int sum = 0;
  // Adds the digits up rather than counting members: "102" gives 3.
  for (char c : collect_data) sum += digit(c);
  return sum;
}
