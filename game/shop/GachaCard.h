#pragma once
// One drawn card as the draw pages, the draw show and the synthesis screens
// pass it: the card, the copies drawn and its extra reward with the reward's
// reveal position.

#include <cstdint>
#include <memory>
#include <string>

class Card;
class GachaReward;

class GachaCard {
public:
  GachaCard() = default;
  GachaCard(std::shared_ptr<Card> card, std::int32_t count);

  std::shared_ptr<Card> card;
  std::int32_t count { 0 };

  // Of the card's master row; empty (grade 0) without one.
  std::string getImage() const;
  std::string getName() const;
  std::int32_t getGrade() const;

  void setIndex(std::int32_t value) { index = value; }
  std::int32_t getIndex() const { return index; }
  void setGachaReward(std::shared_ptr<GachaReward> reward) { gachaReward = std::move(reward); }
  const std::shared_ptr<GachaReward>& getGachaReward() const { return gachaReward; }

private:
  std::int32_t index { 0 };
  std::shared_ptr<GachaReward> gachaReward;
};
