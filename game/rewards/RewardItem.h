#pragma once
// The one value in which rewards, prices and items travel: a type word, an
// id and an amount, with a short text form (letter, id, "*", amount) used
// by master rows, mail and choice actions. Also the record "reward_item".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Bean.h"

struct RewardParse;
namespace engine {
class RawImage;
class Text;
}  // namespace engine

class RewardItem : public Bean {
public:
  // Empty when unset (no type word).
  std::optional<std::string> type;
  std::int32_t id { 0 };
  std::int32_t amount { 0 };
  // Not part of the record: the duplicate-card conversion amount.
  std::int32_t duplicateCardReward { 0 };

  RewardItem() = default;
  RewardItem(std::string typeWord, std::int32_t rewardId, std::int32_t rewardAmount);
  // From the text form; an empty or null text, or a malformed one (which is
  // logged), gives an empty reward. Use parse() to see the failure.
  explicit RewardItem(std::optional<std::string_view> reward);

  // The text form reader: the reward, or a format error. Never throws.
  static RewardParse parse(std::optional<std::string_view> reward);

  // Registers "reward_item" with "type", "id", "amount".
  static void init();
  // The rewards subsystem's registration and the slots it fills (the top
  // panel's owned count, the level-up panel's reward names).
  static void install();

  // What a screen shows of the reward. A type word not handled gives the
  // empty text and a count of 0.
  std::string getName() const;
  std::string getDetail() const;
  int GetPlayerItemCount() const;
  // Opens the reward's information popup ("Puzzle": nothing).
  void showRewardInfo() const;

  // --- Pictures ---
  // Every picture raises TextureLoader::reqCount right before its request;
  // an item whose master row does not exist asks for no picture and writes
  // the empty text.
  // Warms the texture cache with a "Card" or "Gift" reward's pictures.
  void preLoadImage() const;
  // The picture of `item` into the raw image and its two-line label with
  // the count into the text; types not handled leave both untouched.
  void setRewardImage(const RewardItem& item, engine::RawImage* img_reward,
                      engine::Text* txt_reward) const;
  void setRewardImageNoText(const RewardItem& item, engine::RawImage* img_reward) const;
  // This reward's icon: the small set with `hasText`, the large one
  // without; "x" and the count into `txtAmount` (optional) where allowed.
  void setRewardImageNew(engine::RawImage* imgReward, bool hasText, engine::Text* txtAmount) const;
  // False for "Card", "Gift" and "EquipRandom".
  bool canHaveText() const;

  std::string getRewardString() const;
  // The letter of a type word; empty for a word without one.
  static std::string_view letterOf(std::string_view typeWord);
  // The type word of a letter; none for a character outside the table.
  static std::optional<std::string_view> wordOf(char letter);

  void setDuplicateCardReward(std::int32_t duplicateCardRewardAmount) {
    duplicateCardReward = duplicateCardRewardAmount;
  }
  std::int32_t getDuplicateCardReward() const { return duplicateCardReward; }

  void setSilver(std::int32_t value) { set("Silver", value); }
  void setCash(std::int32_t value) { set("Cash", value); }
  void setExp(std::int32_t value) { set("Exp", value); }
  void setPoint(std::int32_t value) { set("Point", value); }
  void setTowerMedal(std::int32_t value) { set("TowerMedal", value); }
  void setMedal(std::int32_t value) { set("Medal", value); }
  void setAp(std::int32_t value) { set("AP", value); }
  void setEventAp(std::int32_t value) { set("EventAp", value); }
  void setMoney(std::int32_t value) { set("Money", value); }
  void setScroll(std::int32_t scrollType, std::int32_t value) { set("Scroll", scrollType, value); }
  void setPowder(std::int32_t value) { set("MagicPowder", value); }
  void setInstantTicket(std::int32_t value) { set("InstantTicket", value); }
  void setGachaPoint(std::int32_t typeId, std::int32_t value) { set("GachaPoint", typeId, value); }
  void setEquip(std::int32_t typeId, std::int32_t value) { set("Equip", typeId, value); }
  void setInfiniteKey(std::int32_t value) { set("InfiniteKey", value); }
  void setWhetStone(std::int32_t value) { set("WhetStone", value); }
  void setEnhanceFull(std::int32_t value) { set("EnhanceFull", value); }
  void setEnhanceHalf(std::int32_t value) { set("EnhanceHalf", value); }
  void setInfinitePoint(std::int32_t value) { set("InfinitePoint", value); }
  void setVigor(std::int32_t value) { set("Vigor", value); }
  void setEventPoint(std::int32_t value) { set("EventPoint", value); }
  void setBattlePoint(std::int32_t value) { set("BattlePoint", value); }
  void setLevelupPiece(std::int32_t pieceType, std::int32_t value) {
    set("LevelupPiece", pieceType, value);
  }
  void setEquipMaterial(std::int32_t materialType, std::int32_t value) {
    set("EquipMaterial", materialType, value);
  }
  void setGradeUpArmyItem(std::int32_t value) { set("GradeUpArmyItem", value); }
  void setTalent(std::int32_t value) { set("Talent", value); }
  void setLordPoint(std::int32_t value) { set("LordPoint", value); }

  // The record decoder cannot fill an optional string, so the text lands in
  // a plain member and is moved into `type` here.
  bool setData(engine::xml::Node element) override;

private:
  void set(const char* word, std::int32_t value) {
    type = word;
    amount = value;
  }
  void set(const char* word, std::int32_t rewardId, std::int32_t value) {
    type = word;
    id = rewardId;
    amount = value;
  }
  std::string typeText;
};

// What the text form reader gives: the reward, or why the text is malformed.
struct RewardParse {
  std::optional<RewardItem> reward;  // none on a format error
  std::string error;
};
