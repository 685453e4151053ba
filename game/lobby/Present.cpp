/*
 * Binds the two present records to their data fields and splits a present's reward text into a
 * list read by index.
 */
#include "lobby/Present.h"

void PresentModel::init() {
  using P = PresentModel;
  Bean::setBeanFieldData<P>(
      "presentModel",
      { Bean::field("id", &P::id), Bean::field("name", &P::name), Bean::field("detail", &P::detail),
        Bean::field("count", &P::count), Bean::field("use_time", &P::use_time),
        Bean::field("start_at", &P::start_at), Bean::field("end_at", &P::end_at) });
}

void PresentModel::procDetailData() {
  if (detail.empty()) return;
  // Cleared first, so a repeated call does not double the entries. A text without a comma becomes
  // a single entry.
  detailList.clear();
  std::string_view rest = detail;
  while (true) {
    const auto comma = rest.find(',');
    detailList.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

std::optional<RewardItem> PresentModel::getDetailData(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= detailList.size()) return std::nullopt;
  return detailList[static_cast<std::size_t>(index)];
}

void Present::init() {
  Bean::setBeanFieldData<Present>(
      "present",
      { Bean::field("id", &Present::id), Bean::field("remaining_count", &Present::remaining_count),
        Bean::field("reward_at", &Present::reward_at) });
}
