#pragma once
// The signed-in player's account as the server sends it (element "player"):
// identity, level and experience, every currency and material count, AP
// and its refill time, the amounts the last action granted, guild, campaign
// progress, rankings, purchase counters and VIP values. The player store
// replaces its record with each one an answer brings. A few fields are the
// client's own: the seconds until the next AP point and the daily reset,
// and the premium subscriptions, which arrive in a list of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/GuildMasterLocale.h"

class Player : public Bean {
public:
  // --- Answer fields, in registration order (client fields between) ---
  std::int32_t id { 0 };
  std::string name;
  std::int32_t level { 0 };
  std::int32_t exp { 0 };
  std::int32_t org_exp { 0 };
  std::int32_t next_exp { 0 };
  std::int32_t prev_exp { 0 };
  std::int32_t prev_se_exp { 0 };
  std::int32_t cash { 0 };
  std::int32_t cash1 { 0 };
  std::int32_t cash2 { 0 };
  std::int32_t silver { 0 };
  std::int32_t medal { 0 };
  std::int32_t ap { 0 };
  std::int64_t ap_update_at { 0 };
  // Client: seconds until the next AP point, -1 when none is due.
  std::int32_t ap_update_remain { 0 };
  std::int32_t reward_silver { 0 };
  std::int32_t reward_exp { 0 };
  std::int32_t reward_cash { 0 };
  std::int32_t reward_medal { 0 };
  std::int32_t reward_grade_up_army { 0 };
  std::int32_t guild_id { 0 };
  std::string guild_name;
  std::int32_t wei_count { 0 };
  std::int32_t shu_count { 0 };
  std::int32_t wu_count { 0 };
  std::int32_t param_grade { 0 };
  std::int32_t param_point { 0 };
  std::int32_t param_rank { 0 };
  std::string param_deploy;
  std::string param_deploy_level;
  std::string param_costume;
  std::int32_t tutorial { 0 };
  std::int32_t last_stage { 0 };
  std::int32_t last_section { 0 };
  std::int32_t last_hard_stage { 0 };
  std::int32_t last_hard_section { 0 };
  std::int32_t deck { 0 };
  std::int32_t mail_unread { 0 };
  std::int32_t mail_unread_chk { 0 };
  std::int32_t mail_unread_reward { 0 };
  std::int32_t main { 0 };
  // Client: the premium subscriptions, applied from "premium_list" by
  // updatePremium and carried from record to record by the player store.
  std::int32_t premium { 0 };
  std::int32_t premiumCash { 0 };
  std::int32_t premiumPoss { 0 };
  std::int64_t premiumAt { 0 };
  std::int32_t premiumGetCount { 0 };
  std::int32_t premium2 { 0 };
  std::int32_t premiumCash2 { 0 };
  std::int32_t premiumPoss2 { 0 };
  std::int64_t premiumAt2 { 0 };
  std::int32_t premiumGetCount2 { 0 };
  std::int32_t premium3 { 0 };
  std::int32_t premiumCash3 { 0 };
  std::int32_t premiumPoss3 { 0 };
  std::int64_t premiumAt3 { 0 };
  std::int32_t premiumGetCount3 { 0 };
  std::int32_t appremium1 { 0 };
  std::int32_t appremiumAp1 { 0 };
  std::int32_t appremiumSilver1 { 0 };
  std::int32_t appremiumPoss1 { 0 };
  std::int64_t appremiumAt1 { 0 };
  std::int32_t appremiumGetCount1 { 0 };
  std::int32_t appremium2 { 0 };
  std::int32_t appremiumAp2 { 0 };
  std::int32_t appremiumSilver2 { 0 };
  std::int32_t appremiumPoss2 { 0 };
  std::int64_t appremiumAt2 { 0 };
  std::int32_t appremiumGetCount2 { 0 };
  std::string first_cash;
  std::int32_t org_tower_medal { 0 };
  std::int32_t tower_medal { 0 };
  std::int32_t reward_tower_medal { 0 };
  std::int32_t reward_atk_scroll { 0 };
  std::int32_t reward_def_scroll { 0 };
  std::int32_t reward_support_scroll { 0 };
  std::int32_t reward_powder { 0 };
  std::int32_t reward_instant_ticket { 0 };
  std::int32_t reward_ap { 0 };
  std::int32_t reward_bp { 0 };
  std::int32_t reward_infinite_key { 0 };
  std::int32_t reward_infinite_point { 0 };
  std::int32_t reward_enhance_full { 0 };
  std::int32_t reward_enhance_half { 0 };
  std::int32_t reward_whetstone { 0 };
  std::int32_t reward_vigor { 0 };
  std::int32_t vip { 0 };
  float vip_battle_atk { 0 };
  float vip_battle_def { 0 };
  float vip_battle_hp { 0 };
  std::int32_t vip_deploy_penalty { 0 };
  std::int32_t vip_talent { 0 };
  std::int32_t vip_remain { 0 };
  std::int32_t max_ap { 0 };
  std::int32_t prev_ap { 0 };
  std::int32_t cur_week { 0 };
  std::int64_t day_init_at { 0 };
  // Client: seconds until day_init_at.
  std::int32_t day_init_remain { 0 };
  std::int32_t atk_scroll { 0 };
  std::int32_t def_scroll { 0 };
  std::int32_t support_scroll { 0 };
  std::int32_t talent { 0 };
  std::int32_t reward_talent { 0 };
  std::int32_t lord_point { 0 };
  std::int32_t reward_lord_point { 0 };
  std::int32_t levelup_lord_point { 0 };
  std::string guild_master_locale;
  std::int32_t powder { 0 };
  std::int32_t instant_ticket { 0 };
  std::int32_t war_rank { 0 };
  std::int32_t war_week_rank { 0 };
  std::int32_t war_week_honor { 0 };
  std::int32_t tower_rank { 0 };
  std::int32_t infinite_rank { 0 };
  std::int32_t infinite_week_rank { 0 };
  std::int32_t infinite_month_rank { 0 };
  std::int64_t war_ladder { 0 };
  std::int64_t tower_ladder { 0 };
  std::int64_t infinite_ladder { 0 };
  std::int64_t infinite_week_ladder { 0 };
  std::int64_t infinite_month_ladder { 0 };
  std::int32_t ap_buy { 0 };
  std::int32_t bp_buy { 0 };
  std::int32_t key_buy { 0 };
  std::int32_t week_count { 0 };
  std::int32_t week_count_max { 0 };
  std::int32_t level_reward { 0 };
  std::int32_t event_count { 0 };
  std::int32_t event_idx { 0 };
  std::int32_t event_count_max { 0 };
  std::int32_t infinite_key { 0 };
  std::int32_t max_inf_key { 0 };
  std::int64_t inf_key_update_at { 0 };
  std::int32_t lvup_inf_key { 0 };
  std::int32_t whetstone { 0 };
  std::int32_t enhance_full { 0 };
  std::int32_t enhance_half { 0 };
  std::int32_t infinite_point { 0 };
  std::int32_t vigor { 0 };
  std::int32_t vigor_max { 0 };
  std::string infinite_week_key;
  std::string infinite_month_key;
  std::int32_t inf_key_buy { 0 };
  std::int32_t levelup_piece_sword { 0 };
  std::int32_t levelup_piece_bow { 0 };
  std::int32_t levelup_piece_spear { 0 };
  std::int32_t levelup_piece_magic { 0 };
  std::int32_t levelup_piece_shield { 0 };
  std::int32_t levelup_piece_horse { 0 };
  std::int32_t levelup_piece_car { 0 };
  std::int32_t normal_stage_rank { 0 };
  std::int64_t normal_stage_ladder { 0 };
  std::int32_t hard_stage_rank { 0 };
  std::int64_t hard_stage_ladder { 0 };
  std::int32_t reward_levelup_piece_sword { 0 };
  std::int32_t reward_levelup_piece_bow { 0 };
  std::int32_t reward_levelup_piece_spear { 0 };
  std::int32_t reward_levelup_piece_magic { 0 };
  std::int32_t reward_levelup_piece_shield { 0 };
  std::int32_t reward_levelup_piece_horse { 0 };
  std::int32_t reward_levelup_piece_car { 0 };
  std::int32_t week_count_mon { 0 };
  std::int32_t week_count_tue { 0 };
  std::int32_t week_count_wed { 0 };
  std::int32_t week_count_thu { 0 };
  std::int32_t week_count_fri { 0 };
  std::int32_t week_count_sat { 0 };
  std::int32_t week_count_sun { 0 };
  std::int32_t equipcount { 0 };
  std::int64_t war_shield_date { 0 };
  std::int32_t war_elo { 0 };
  std::int32_t grade_up_army { 0 };

  // Registers the 143 answer fields under "player".
  static void init();

  // --- Derived values (int tests answer 1 for true, 0 for false) ---
  // The digit at 1-based position idx of first_cash (another character -1);
  // 0 when first_cash is empty or idx is outside it (no mark sent).
  std::int32_t getFirstCashOne(std::int32_t idx) const;
  // 1 when a level reward of a bought beginner pack is waiting.
  std::int32_t getLevelPackageGet() const;
  // 1 when a premium (or AP) subscription runs and can be claimed now.
  std::int32_t getPrimiumGet() const;
  std::int32_t getApPremiumGet() const;
  // Scrolls of kind 1 atk, 2 def, 3 support; 0 otherwise.
  std::int32_t GetScroll(std::int32_t id) const;
  // Level-up pieces of army kind 1 sword .. 7 car; 0 otherwise.
  std::int32_t GetLevelupPiece(std::int32_t id) const;
  std::int32_t getGradeUpArmy() const { return grade_up_army; }
  // Recomputes ap_update_remain and day_init_remain from the server times.
  void makeRemainTime();
  // The faction with the fewest cards; ties go to the lower number.
  std::int32_t getTypeLeast() const;
  // guild_name, or the localised "no guild" text.
  std::string getGuildName() const;
  // Today's count of weekday `week` (1 Monday .. 7 Sunday); 0 otherwise.
  std::int32_t getWeekCount(std::int32_t week) const;
  std::int32_t getWeekMaxCount(std::int32_t week) const;
  std::int32_t getNormalLastStage() const { return last_section * 1000 + last_stage; }
  std::int32_t getHardLastStage() const { return last_hard_section * 1000 + last_hard_stage; }
  // GUILD_MASTER_LOCALE_TYPE of guild_master_locale; None for empty, "null"
  // and (logged) any name that is not one of the four.
  std::int32_t getGuildMasterLocale() const;

  // Applies a "premium_list": each entry by its key ("premium1".."premium3",
  // "appremium1", "appremium2"); other keys are ignored and the fields of
  // absent keys keep their values. Entry is the purchase subsystem's record
  // with key, left, cash, possible, buy_at, get_count and silver.
  template <class Entry>
  void updatePremium(const std::optional<std::vector<std::shared_ptr<Entry>>>& list);
  template <class Entry>
  void updatePremium(const std::vector<std::shared_ptr<Entry>>& list);

  // Copies the 27 premium fields of `other` into this record.
  void copyPremiumFrom(const Player& other);

  // The purchase subsystem's catalogue, as getLevelPackageGet reads it. Its
  // owner fills these; while they are empty no pack counts as bought.
  struct PackageOffer {
    std::string key;
    std::string code;
    std::int32_t type { 0 };
  };
  struct LevelRewardRow {
    std::int32_t id { 0 };
    std::int32_t level { 0 };
  };
  struct IapHooks {
    // IapLogic::packageList, in order.
    std::function<std::vector<PackageOffer>()> packageList;
    // IapLogic::getBuyOne(code) gives a record.
    std::function<bool(const std::string& code)> isBought;
    // IapLogic::getLevelRewardListByType(type), in order.
    std::function<std::vector<LevelRewardRow>(std::int32_t type)> levelRewardList;
    // IapLogic::getPlayerLevelOne(id) gives a record.
    std::function<bool(std::int32_t id)> isLevelRewardTaken;
  };
  static IapHooks iapHooks;

private:
  struct PremiumSlot {
    std::int32_t left { 0 };
    std::int32_t cash { 0 };
    std::int32_t possible { 0 };
    std::int64_t buy_at { 0 };
    std::int32_t get_count { 0 };
    std::int32_t silver { 0 };
  };
  void applyPremium(std::string_view key, const PremiumSlot& slot);
};

// --- Implementation ---

template <class Entry>
void Player::updatePremium(const std::optional<std::vector<std::shared_ptr<Entry>>>& list) {
  if (list) updatePremium(*list);
}

template <class Entry>
void Player::updatePremium(const std::vector<std::shared_ptr<Entry>>& list) {
  for (const auto& e : list) {
    if (!e) continue;
    applyPremium(e->key,
                 PremiumSlot { e->left, e->cash, e->possible, e->buy_at, e->get_count, e->silver });
  }
}
