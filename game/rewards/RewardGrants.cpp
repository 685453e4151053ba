/*
 * Turns the parts of a server answer into reward values while handing each part to the store that
 * owns it. The player counters are driven by one table whose flags say which reader sees which
 * field. Equipment, gifts, lottery points and materials go through the slots of RewardHooks, and a
 * part is passed over when its slot is empty; puzzles and card pieces go to their stores directly.
 * Most of the functions append to a list the caller owns, so the order of the caller's calls is
 * the order of the rewards. The toast functions change no store and only show messages.
 */
#include "rewards/RewardGrants.h"

#include <cstdint>
#include <string>

#include "campaign/Puzzle.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/GradeModel.h"
#include "protocol/Player.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"

namespace RewardGrants {

namespace {

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

// Ties a granted counter of the player record to the type word and id of the reward it becomes.
// The id tells apart counters that share a word, such as the three scrolls. The two flags admit
// the counter for a quest or an event quest claim; a grant does not look at them.
struct Counter {
  std::int32_t Player::*field;
  const char* word;
  int id;
  bool quest;
  bool eventQuest;
};

// Rewards come out in the order of these rows, so moving a row changes the order the player sees.
// A new counter needs just a row here.
constexpr Counter kCounters[] = {
  { &Player::reward_silver, "Silver", 0, true, true },
  { &Player::reward_cash, "Cash", 0, true, true },
  { &Player::reward_atk_scroll, "Scroll", 1, true, true },
  { &Player::reward_def_scroll, "Scroll", 2, true, true },
  { &Player::reward_support_scroll, "Scroll", 3, true, true },
  { &Player::reward_powder, "MagicPowder", 0, true, true },
  { &Player::reward_instant_ticket, "InstantTicket", 0, true, true },
  { &Player::reward_medal, "Medal", 0, true, false },
  { &Player::reward_tower_medal, "TowerMedal", 0, true, false },
  { &Player::reward_ap, "AP", 0, true, false },
  { &Player::reward_infinite_key, "InfiniteKey", 0, true, true },
  { &Player::reward_infinite_point, "InfinitePoint", 0, true, true },
  { &Player::reward_whetstone, "WhetStone", 0, true, true },
  { &Player::reward_enhance_full, "EnhanceFull", 0, true, true },
  { &Player::reward_enhance_half, "EnhanceHalf", 0, true, true },
  { &Player::reward_vigor, "Vigor", 0, false, false },
  { &Player::reward_bp, "BattlePoint", 0, false, false },
  { &Player::reward_levelup_piece_sword, "LevelupPiece", 1, false, false },
  { &Player::reward_levelup_piece_bow, "LevelupPiece", 2, false, false },
  { &Player::reward_levelup_piece_spear, "LevelupPiece", 3, false, false },
  { &Player::reward_levelup_piece_magic, "LevelupPiece", 4, false, false },
  { &Player::reward_levelup_piece_shield, "LevelupPiece", 5, false, false },
  { &Player::reward_levelup_piece_horse, "LevelupPiece", 6, false, false },
  { &Player::reward_levelup_piece_car, "LevelupPiece", 7, false, false },
  { &Player::reward_talent, "Talent", 0, true, false },
};

}  // namespace

void add(RewardList& list, const char* word, int id, int amount) {
  if (amount > 0) list.push_back(std::make_shared<RewardItem>(word, id, amount));
}

void append(RewardList& to, const RewardList& from) {
  to.insert(to.end(), from.begin(), from.end());
}

void addPlayerFields(const Player& player, Reader reader, RewardList& items) {
  for (const Counter& c : kCounters) {
    // Take the medal row, flagged true and false: a grant and a quest claim read it, an event
    // quest claim does not. Counters at 0 or below are then dropped by add.
    const bool read = reader == Reader::grant || (reader == Reader::quest ? c.quest : c.eventQuest);
    if (read) add(items, c.word, c.id, player.*c.field);
  }
}

void takeEquipAndGifts(const ResponseData& data, RewardList& items, bool withOne) {
  const RewardHooks& h = RewardHooks::get();
  if (const BeanList* equips = data.list("equip_list"); equips && h.takeEquipList)
    append(items, h.takeEquipList(*equips));
  // The single "equip" element is read on request only, and a null reward from the slot is not put
  // into the list.
  if (withOne)
    if (auto equip = data.get("equip"); equip && h.takeEquipOne)
      if (auto reward = h.takeEquipOne(equip)) items.push_back(std::move(reward));
  // The record carries totals, not the gain, so the reward is the difference: a gift that went
  // from 5 to 7 becomes a reward of 2.
  if (const BeanList* gifts = data.list("gift_list"); gifts && h.takeGiftList)
    for (const GiftCount& c : h.takeGiftList(*gifts))
      items.push_back(std::make_shared<RewardItem>("Gift", c.gift_id, c.count - c.org_count));
}

std::optional<GachaPointGain> takeGacha(const ResponseData& data) {
  const auto& take = RewardHooks::get().takePlayerGacha;
  auto gacha = data.get("player_gacha");
  if (!gacha || !take) return std::nullopt;
  return take(gacha);
}

void takePuzzles(const ResponseData& data, RewardList& items) {
  auto puzzles = data.getList<Puzzle>("puzzle_list");
  if (!puzzles) return;
  // The rewards are collected before the list is handed to the collection, and the notice goes out
  // last, once the new puzzles are in place.
  for (const auto& puzzle : *puzzles)
    if (puzzle) append(items, puzzle->getRewardItemList());
  CollectionData::setPuzzleList(puzzles, false);
  CollectionData::puzzleUpdate();
}

void takeMaterials(const ResponseData& data, RewardList& items) {
  const auto& take = RewardHooks::get().takeEquipMaterialList;
  if (const BeanList* materials = data.list("player_equip_material_list"); materials && take)
    append(items, take(*materials));
}

void takeCardPieces(const ResponseData& data, RewardList& items) {
  auto pieces = data.getList<CardPiece>("card_piece_list");
  if (!pieces) return;
  // The pieces are stored even when the amount grants nothing, since only add tests it. The notice
  // waits until after the loop, so listeners run once and find all the pieces stored.
  for (const auto& piece : *pieces) {
    if (!piece) continue;
    CardData::setCardPiece(*piece);
    add(items, "CardPiece", piece->card_id, piece->amount);
  }
  CardData::update();
}

// Sizes outside 1 to 3 have no text key and show nothing.
void levelupPieceToast(int amount) {
  const char* key = amount == 3   ? "ID_COMMON_VOLATILE_MSG_LEVELUPSELECT_LARGE"
                    : amount == 2 ? "ID_COMMON_VOLATILE_MSG_LEVELUPSELECT_MIDDLE"
                    : amount == 1 ? "ID_COMMON_VOLATILE_MSG_LEVELUPSELECT_SMALL"
                                  : nullptr;
  if (key) GameView::showVolatile(text(key));
}

void showPieceToast(const ResponseData& data) {
  // Comparing with a filled optional also covers a reward without a type: an empty optional is
  // unequal to it, so no separate test is needed.
  if (auto one = data.get<RewardItem>("reward_item");
      one && one->type == std::optional<std::string>("LevelupPieceSelect"))
    levelupPieceToast(one->amount);
}

// Walks the list in order and may show several toasts, one for each entry that has a message. Null
// entries and entries without a type are passed over.
void showListToasts(const ResponseData& data, bool withPackages) {
  auto list = data.getList<RewardItem>("reward_item_list");
  if (!list) return;
  for (const auto& r : *list) {
    if (!r) continue;
    const std::string word = r->type.value_or(std::string());
    // The text behind the key takes the reward's name as its argument; a key without a text gives
    // an empty message.
    const auto named = [&](const char* key) {
      GameView::showVolatile(L::get(key, { r->getName() }).value_or(std::string()));
    };
    if (word == "LevelupPieceSelect")
      levelupPieceToast(r->amount);
    else if (word == "EquipRandom")
      named("ID_COMMON_VOLATILE_MSG_EQUIPRANDOM_GET");
    else if (word == "CardChoiceTicket" || (withPackages && word == "PackageItem"))
      named("ID_COMMON_VOLATILE_MSG_REWARD_CARD_CHOICE_TICKET");
  }
}

}  // namespace RewardGrants
