/*
 * Describes a tower difficulty level and turns its reward text into RewardItem values. The text is
 * parsed anew on each call and the result belongs to the caller; the row caches nothing.
 */
#include "modes/tower/TowerEnhanceNum.h"

#include <string_view>

#include "shell/Log.h"

void TowerEnhanceNum::init() {
  using M = TowerEnhanceNum;
  Bean::setBeanFieldData<M>(
      "towerEnhanceNum",
      { Bean::field("id", &M::id), Bean::field("first_reward_code", &M::first_reward_code),
        Bean::field("power_rate", &M::power_rate), Bean::field("reward0_rate", &M::reward0_rate),
        Bean::field("reward1_rate", &M::reward1_rate) });
}

std::optional<std::vector<RewardItem>> TowerEnhanceNum::GetFirstRewards() const {
  if (first_reward_code.empty()) return std::nullopt;
  std::vector<RewardItem> out;
  std::string_view rest = first_reward_code;
  // For "x y" the first turn takes "x" and drops two characters, leaving "y"; the second finds no
  // blank, takes "y" and stops. An empty code between two blanks goes to the parser like the
  // others.
  for (;;) {
    const std::size_t at = rest.find(' ');
    const std::string_view code = rest.substr(0, at);
    RewardParse parsed = RewardItem::parse(code);
    // A letter outside the reward table reads without error but names no
    // reward: it is as unreadable as a broken amount.
    if (parsed.reward && parsed.reward->type)
      out.push_back(std::move(*parsed.reward));
    else
      Log::w("[TowerEnhanceNum] level " + std::to_string(id) + ": reward code \"" +
             std::string(code) + "\" skipped" + (parsed.error.empty() ? "" : ": " + parsed.error));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return out;
}

std::optional<RewardItem> TowerEnhanceNum::GetFirstRewardOne() const {
  auto rewards = GetFirstRewards();
  if (!rewards || rewards->empty()) return std::nullopt;
  // The front is the first readable code, which need not be the first one written.
  return std::move(rewards->front());
}
