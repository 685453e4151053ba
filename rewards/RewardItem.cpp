#include "rewards/RewardItem.h"

#include <array>
#include <utility>

#include "engine/core/Console.h"
#include "engine/io/Numbers.h"
#include "protocol/GameData.h"

namespace {

struct Letter {
  std::string_view word;
  char letter;
};

// The single table for reading and writing the text form.
constexpr std::array<Letter, 37> kLetters { {
    { "AP", 'a' },
    { "BattlePoint", 'b' },
    { "Card", 'c' },
    { "CardChoiceTicket", 'M' },
    { "CardPiece", 'B' },
    { "Cash", 'g' },
    { "EnhanceFull", 'F' },
    { "EnhanceHalf", 'f' },
    { "Equip", 'E' },
    { "EquipMaterial", 'i' },
    { "EquipRandom", 'H' },
    { "EventAp", 'A' },
    { "EventPoint", 'j' },
    { "Exp", 'e' },
    { "GachaCard", 'C' },
    { "GachaPoint", 'P' },
    { "Gift", 'r' },
    { "GradeUpArmyItem", 'G' },
    { "InfiniteKey", 'I' },
    { "InfinitePoint", 't' },
    { "InstantTicket", 'k' },
    { "LevelupPiece", 'l' },
    { "LevelupPieceSelect", 'L' },
    { "LordPoint", 'R' },
    { "MagicPowder", 'o' },
    { "Medal", 'm' },
    { "Money", 'n' },
    { "PackageItem", 'V' },
    { "Point", 'p' },
    { "Puzzle", 'z' },
    { "Scroll", 'D' },
    { "Silver", 's' },
    { "SummonTicket", 'h' },
    { "Talent", 'x' },
    { "TowerMedal", 'w' },
    { "Vigor", 'v' },
    { "WhetStone", 'W' },
} };

}  // namespace

RewardItem::RewardItem(std::string typeWord, std::int32_t rewardId, std::int32_t rewardAmount)
    : type(std::move(typeWord)), id(rewardId), amount(rewardAmount) {}

RewardItem::RewardItem(std::optional<std::string_view> reward) {
  RewardParse r = parse(reward);
  if (r.reward) {
    *this = std::move(*r.reward);
  } else {
    engine::Console::warning("reward text \"" + std::string(*reward) + "\": " + r.error);
  }
}

RewardParse RewardItem::parse(std::optional<std::string_view> reward) {
  RewardParse result;
  RewardItem item;
  if (!reward || reward->empty()) {
    result.reward = std::move(item);
    return result;
  }
  const std::string_view text = *reward;
  if (auto word = wordOf(text[0])) item.type = std::string(*word);
  const std::size_t star = text.find('*');
  if (star == std::string_view::npos) {
    result.reward = std::move(item);
    return result;
  }
  if (star == 0) {
    result.error = "no letter before \"*\"";
    return result;
  }
  const auto rewardId = engine::numbers::parseInt(text.substr(1, star - 1));
  const auto rewardAmount = engine::numbers::parseInt(text.substr(star + 1));
  if (!rewardId || !rewardAmount) {
    result.error = "id or amount is not a 32-bit integer";
    return result;
  }
  item.id = *rewardId;
  item.amount = *rewardAmount;
  result.reward = std::move(item);
  return result;
}

void RewardItem::init() {
  Bean::setBeanFieldData<RewardItem>("reward_item", { Bean::field("type", &RewardItem::typeText),
                                                      Bean::field("id", &RewardItem::id),
                                                      Bean::field("amount", &RewardItem::amount) });
}

void RewardItem::installRegistration() {
  GameData::addRegistration("rewards", [] { RewardItem::init(); });
}

bool RewardItem::setData(engine::xml::Node element) {
  typeText.clear();
  const bool ok = Bean::setData(element);
  if (element.child("type")) type = typeText;
  return ok;
}

std::string RewardItem::getRewardString() const {
  std::string out;
  if (type) out = letterOf(*type);
  out += std::to_string(id);
  out += '*';
  out += std::to_string(amount);
  return out;
}

std::string_view RewardItem::letterOf(std::string_view typeWord) {
  for (const Letter& l : kLetters)
    if (l.word == typeWord) return std::string_view(&l.letter, 1);
  return {};
}

std::optional<std::string_view> RewardItem::wordOf(char letter) {
  for (const Letter& l : kLetters)
    if (l.letter == letter) return l.word;
  return std::nullopt;
}
