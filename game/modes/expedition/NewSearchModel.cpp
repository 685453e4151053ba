/*
 * Binds the three expedition row types to their table fields and reads the packed reward texts of
 * a map. The row methods pick the text of a kind and hand it to the SearchRewardText functions,
 * which cut it at blanks, "*" and "%" and fall back to a default on a text that doesn't fit.
 */
#include "modes/expedition/NewSearchModel.h"

#include <string_view>

#include "engine/io/Numbers.h"
#include "modes/TextPieces.h"
#include "shell/L.h"

void NewSearchModel::init() {
  using M = NewSearchModel;
  Bean::setBeanFieldData<M>(
      "newSearchModel",
      { Bean::field("id", &M::id), Bean::field("name", &M::name),
        Bean::field("reward_image", &M::reward_image), Bean::field("reward1", &M::reward1),
        Bean::field("reward2", &M::reward2), Bean::field("reward3", &M::reward3),
        Bean::field("reward4", &M::reward4), Bean::field("reward5", &M::reward5) });
}

void SearchNewRewardArmyModel::init() {
  using M = SearchNewRewardArmyModel;
  Bean::setBeanFieldData<M>("searchNewRewardArmyModel",
                            { Bean::field("id", &M::id), Bean::field("cnt_army", &M::cnt_army),
                              Bean::field("prob", &M::prob) });
}

void SearchNewRewardMapModel::init() {
  using M = SearchNewRewardMapModel;
  Bean::setBeanFieldData<M>("searchNewRewardMapModel",
                            { Bean::field("id", &M::id), Bean::field("map_id", &M::map_id),
                              Bean::field("prob", &M::prob) });
}

std::string NewSearchModel::GetName() const {
  // A name that is no text key is shown as it stands.
  return L::get(name).value_or(name);
}

const std::string& NewSearchModel::rewardText(std::int32_t kind) const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  switch (kind) {
    case 1:
      return reward1;
    case 2:
      return reward2;
    case 3:
      return reward3;
    case 4:
      return reward4;
    case 5:
      return reward5;
    default:
      return kNone;
  }
}

std::int32_t NewSearchModel::getGiftIdReward(std::int32_t kind) const {
  return SearchRewardText::giftId(rewardText(kind));
}

std::string NewSearchModel::getSilverAmount(std::int32_t kind) const {
  return SearchRewardText::silverAmount(rewardText(kind));
}

namespace SearchRewardText {

// "g12*3 s*500%" gives the first token "g12*3", cut at the star to "g12", then "12" without its
// type character, so 12. textPieces returns at least one piece, so front() holds even for an empty
// text.
std::int32_t giftId(const std::string& text) {
  std::string_view first = textPieces(text, ' ').front();
  first = first.substr(0, first.find('*'));
  // substr(1) on an empty view would throw.
  if (first.empty()) return 1;
  return engine::numbers::parseInt(first.substr(1)).value_or(1);
}

// In "g12*3 s*500%" the second token is "s*500%", and the part between star and percent sign is
// "500". Without a "%" the whole rest after the star is returned.
std::string silverAmount(const std::string& text) {
  const auto tokens = textPieces(text, ' ');
  if (tokens.size() < 2) return {};
  const std::string_view second = tokens[1];
  const std::size_t star = second.find('*');
  if (star == std::string_view::npos) return {};
  const std::string_view rest = second.substr(star + 1);
  return std::string(rest.substr(0, rest.find('%')));
}

}  // namespace SearchRewardText
