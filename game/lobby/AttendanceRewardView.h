#pragma once
// What the two attendance popups share for a day's reward: the track's day
// rewards parsed, the amount a large reward reads, and the large reward
// block (picture, text, grade background), shown empty when the day has no
// reward.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

namespace attendview {

// The reward of day `day` of track `aid` (the last entry with that day);
// none when the track has no such day or its reward does not parse.
std::optional<RewardItem> dayReward(int aid, int day);

// The amount a large reward reads: 1 for the types named in `countOne`,
// whose amount chooses something else; the reward's amount otherwise.
int shownAmount(const RewardItem& reward, std::initializer_list<std::string_view> countOne);

// Draws `reward` into the block and then writes `label` into the text;
// without a reward the picture and background are hidden and the text
// emptied.
void showLargeReward(const std::optional<RewardItem>& reward, engine::RawImage* picture,
                     engine::Text* text, engine::RawImage* background, const std::string& label);

}  // namespace attendview
