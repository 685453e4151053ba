#pragma once
// The store patching that every reward handler shares: the granted counters
// of a player record, equipment, gifts, lottery points, puzzles, equipment
// materials and card pieces each go to their store once, here, and come
// back as reward values. The handlers differ only in which player fields
// they read and where they put what comes back.

#include <memory>
#include <optional>
#include <vector>

#include "protocol/Response.h"
#include "rewards/RewardHooks.h"

class Player;
class RewardItem;

namespace RewardGrants {

using RewardList = std::vector<std::shared_ptr<RewardItem>>;

// Which handler reads the player record's granted counters: every grant
// reads them all, a quest claim fewer, an event quest's claim fewer still.
enum class Reader { grant, quest, eventQuest };

// Appends a reward of `word` when `amount` is above 0.
void add(RewardList& list, const char* word, int id, int amount);
void append(RewardList& to, const RewardList& from);

// The rewards the player record's counters grant, in the one order every
// reader keeps (the grade-up items and lord points are the grant's own).
void addPlayerFields(const Player& player, Reader reader, RewardList& items);

// "equip_list", "equip" (with `withOne`) and "gift_list" into their stores.
void takeEquipAndGifts(const ResponseData& data, RewardList& items, bool withOne);
// "player_gacha" into its store; none without the record or its taker.
std::optional<GachaPointGain> takeGacha(const ResponseData& data);
// "puzzle_list" into the collection and its rewards.
void takePuzzles(const ResponseData& data, RewardList& items);
// "player_equip_material_list" into the equipment store.
void takeMaterials(const ResponseData& data, RewardList& items);
// "card_piece_list": each piece's amount onto its card, then one card
// store notice.
void takeCardPieces(const ResponseData& data, RewardList& items);

// The toast of a chosen level-up piece box by its size (1 to 3).
void levelupPieceToast(int amount);
// The toast of a "reward_item" that is a chosen level-up piece box.
void showPieceToast(const ResponseData& data);
// The toasts of "reward_item_list"; packages toast only `withPackages`.
void showListToasts(const ResponseData& data, bool withPackages);

}  // namespace RewardGrants
