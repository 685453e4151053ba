/*
 * Binds the server's player record to its members and answers questions the screens ask about it.
 * Decoded fields arrive through the table in init; the countdowns and the premium slots are not in
 * that table and are filled by makeRemainTime and applyPremium. The getters are const and work
 * from the current fields, so a countdown is only as fresh as the last makeRemainTime call.
 * Package offers and level rewards come through the static iapHooks, which have to be set before
 * getLevelPackageGet can report anything.
 */
#include "protocol/Player.h"

#include <algorithm>
#include <array>
#include <utility>

#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/Log.h"

// One set of hooks serves all players. getLevelPackageGet tests each hook before calling it, so a
// partly filled set is allowed.
Player::IapHooks Player::iapHooks;

// Each string is the field name in the server's data and has to stay as the server writes it, even
// if the member is renamed. A member left out of this table is not filled by decoding; the premium
// members, ap_update_remain and day_init_remain are left out because they are set elsewhere in
// this class.
void Player::init() {
  Bean::setBeanFieldData<Player>(
      "player",
      {
          Bean::field("id", &Player::id),
          Bean::field("name", &Player::name),
          Bean::field("level", &Player::level),
          Bean::field("exp", &Player::exp),
          Bean::field("org_exp", &Player::org_exp),
          Bean::field("next_exp", &Player::next_exp),
          Bean::field("prev_exp", &Player::prev_exp),
          Bean::field("prev_se_exp", &Player::prev_se_exp),
          Bean::field("cash", &Player::cash),
          Bean::field("cash1", &Player::cash1),
          Bean::field("cash2", &Player::cash2),
          Bean::field("silver", &Player::silver),
          Bean::field("medal", &Player::medal),
          Bean::field("ap", &Player::ap),
          Bean::field("ap_update_at", &Player::ap_update_at),
          Bean::field("reward_silver", &Player::reward_silver),
          Bean::field("reward_exp", &Player::reward_exp),
          Bean::field("reward_cash", &Player::reward_cash),
          Bean::field("reward_medal", &Player::reward_medal),
          Bean::field("reward_grade_up_army", &Player::reward_grade_up_army),
          Bean::field("guild_id", &Player::guild_id),
          Bean::field("guild_name", &Player::guild_name),
          Bean::field("wei_count", &Player::wei_count),
          Bean::field("shu_count", &Player::shu_count),
          Bean::field("wu_count", &Player::wu_count),
          Bean::field("param_grade", &Player::param_grade),
          Bean::field("param_point", &Player::param_point),
          Bean::field("param_rank", &Player::param_rank),
          Bean::field("param_deploy", &Player::param_deploy),
          Bean::field("param_deploy_level", &Player::param_deploy_level),
          Bean::field("param_costume", &Player::param_costume),
          Bean::field("tutorial", &Player::tutorial),
          Bean::field("last_stage", &Player::last_stage),
          Bean::field("last_section", &Player::last_section),
          Bean::field("last_hard_stage", &Player::last_hard_stage),
          Bean::field("last_hard_section", &Player::last_hard_section),
          Bean::field("deck", &Player::deck),
          Bean::field("mail_unread", &Player::mail_unread),
          Bean::field("mail_unread_chk", &Player::mail_unread_chk),
          Bean::field("mail_unread_reward", &Player::mail_unread_reward),
          Bean::field("main", &Player::main),
          Bean::field("first_cash", &Player::first_cash),
          Bean::field("org_tower_medal", &Player::org_tower_medal),
          Bean::field("tower_medal", &Player::tower_medal),
          Bean::field("reward_tower_medal", &Player::reward_tower_medal),
          Bean::field("reward_atk_scroll", &Player::reward_atk_scroll),
          Bean::field("reward_def_scroll", &Player::reward_def_scroll),
          Bean::field("reward_support_scroll", &Player::reward_support_scroll),
          Bean::field("reward_powder", &Player::reward_powder),
          Bean::field("reward_instant_ticket", &Player::reward_instant_ticket),
          Bean::field("reward_ap", &Player::reward_ap),
          Bean::field("reward_bp", &Player::reward_bp),
          Bean::field("reward_infinite_key", &Player::reward_infinite_key),
          Bean::field("reward_infinite_point", &Player::reward_infinite_point),
          Bean::field("reward_enhance_full", &Player::reward_enhance_full),
          Bean::field("reward_enhance_half", &Player::reward_enhance_half),
          Bean::field("reward_whetstone", &Player::reward_whetstone),
          Bean::field("reward_vigor", &Player::reward_vigor),
          Bean::field("vip", &Player::vip),
          Bean::field("vip_battle_atk", &Player::vip_battle_atk),
          Bean::field("vip_battle_def", &Player::vip_battle_def),
          Bean::field("vip_battle_hp", &Player::vip_battle_hp),
          Bean::field("vip_deploy_penalty", &Player::vip_deploy_penalty),
          Bean::field("vip_talent", &Player::vip_talent),
          Bean::field("vip_remain", &Player::vip_remain),
          Bean::field("max_ap", &Player::max_ap),
          Bean::field("prev_ap", &Player::prev_ap),
          Bean::field("cur_week", &Player::cur_week),
          Bean::field("day_init_at", &Player::day_init_at),
          Bean::field("atk_scroll", &Player::atk_scroll),
          Bean::field("def_scroll", &Player::def_scroll),
          Bean::field("support_scroll", &Player::support_scroll),
          Bean::field("talent", &Player::talent),
          Bean::field("reward_talent", &Player::reward_talent),
          Bean::field("lord_point", &Player::lord_point),
          Bean::field("reward_lord_point", &Player::reward_lord_point),
          Bean::field("levelup_lord_point", &Player::levelup_lord_point),
          Bean::field("guild_master_locale", &Player::guild_master_locale),
          Bean::field("powder", &Player::powder),
          Bean::field("instant_ticket", &Player::instant_ticket),
          Bean::field("war_rank", &Player::war_rank),
          Bean::field("war_week_rank", &Player::war_week_rank),
          Bean::field("war_week_honor", &Player::war_week_honor),
          Bean::field("tower_rank", &Player::tower_rank),
          Bean::field("infinite_rank", &Player::infinite_rank),
          Bean::field("infinite_week_rank", &Player::infinite_week_rank),
          Bean::field("infinite_month_rank", &Player::infinite_month_rank),
          Bean::field("war_ladder", &Player::war_ladder),
          Bean::field("tower_ladder", &Player::tower_ladder),
          Bean::field("infinite_ladder", &Player::infinite_ladder),
          Bean::field("infinite_week_ladder", &Player::infinite_week_ladder),
          Bean::field("infinite_month_ladder", &Player::infinite_month_ladder),
          Bean::field("ap_buy", &Player::ap_buy),
          Bean::field("bp_buy", &Player::bp_buy),
          Bean::field("key_buy", &Player::key_buy),
          Bean::field("week_count", &Player::week_count),
          Bean::field("week_count_max", &Player::week_count_max),
          Bean::field("level_reward", &Player::level_reward),
          Bean::field("event_count", &Player::event_count),
          Bean::field("event_idx", &Player::event_idx),
          Bean::field("event_count_max", &Player::event_count_max),
          Bean::field("infinite_key", &Player::infinite_key),
          Bean::field("max_inf_key", &Player::max_inf_key),
          Bean::field("inf_key_update_at", &Player::inf_key_update_at),
          Bean::field("lvup_inf_key", &Player::lvup_inf_key),
          Bean::field("whetstone", &Player::whetstone),
          Bean::field("enhance_full", &Player::enhance_full),
          Bean::field("enhance_half", &Player::enhance_half),
          Bean::field("infinite_point", &Player::infinite_point),
          Bean::field("vigor", &Player::vigor),
          Bean::field("vigor_max", &Player::vigor_max),
          Bean::field("infinite_week_key", &Player::infinite_week_key),
          Bean::field("infinite_month_key", &Player::infinite_month_key),
          Bean::field("inf_key_buy", &Player::inf_key_buy),
          Bean::field("levelup_piece_sword", &Player::levelup_piece_sword),
          Bean::field("levelup_piece_bow", &Player::levelup_piece_bow),
          Bean::field("levelup_piece_spear", &Player::levelup_piece_spear),
          Bean::field("levelup_piece_magic", &Player::levelup_piece_magic),
          Bean::field("levelup_piece_shield", &Player::levelup_piece_shield),
          Bean::field("levelup_piece_horse", &Player::levelup_piece_horse),
          Bean::field("levelup_piece_car", &Player::levelup_piece_car),
          Bean::field("normal_stage_rank", &Player::normal_stage_rank),
          Bean::field("normal_stage_ladder", &Player::normal_stage_ladder),
          Bean::field("hard_stage_rank", &Player::hard_stage_rank),
          Bean::field("hard_stage_ladder", &Player::hard_stage_ladder),
          Bean::field("reward_levelup_piece_sword", &Player::reward_levelup_piece_sword),
          Bean::field("reward_levelup_piece_bow", &Player::reward_levelup_piece_bow),
          Bean::field("reward_levelup_piece_spear", &Player::reward_levelup_piece_spear),
          Bean::field("reward_levelup_piece_magic", &Player::reward_levelup_piece_magic),
          Bean::field("reward_levelup_piece_shield", &Player::reward_levelup_piece_shield),
          Bean::field("reward_levelup_piece_horse", &Player::reward_levelup_piece_horse),
          Bean::field("reward_levelup_piece_car", &Player::reward_levelup_piece_car),
          Bean::field("week_count_mon", &Player::week_count_mon),
          Bean::field("week_count_tue", &Player::week_count_tue),
          Bean::field("week_count_wed", &Player::week_count_wed),
          Bean::field("week_count_thu", &Player::week_count_thu),
          Bean::field("week_count_fri", &Player::week_count_fri),
          Bean::field("week_count_sat", &Player::week_count_sat),
          Bean::field("week_count_sun", &Player::week_count_sun),
          Bean::field("equipcount", &Player::equipcount),
          Bean::field("war_shield_date", &Player::war_shield_date),
          Bean::field("war_elo", &Player::war_elo),
          Bean::field("grade_up_army", &Player::grade_up_army),
      });
}

// Reads one digit of first_cash by its position, counted from 1. With "102", idx 1 gives 1, idx 3
// gives 2 and idx 4 gives 0, the same answer as a stored '0'. A character that is not a digit
// gives -1, so callers can tell it from a zero.
std::int32_t Player::getFirstCashOne(std::int32_t idx) const {
  if (first_cash.empty()) return 0;
  // The lower bound matters as much as the upper one: idx 0 would wrap to a huge index after the
  // cast and the subtraction.
  if (idx < 1 || static_cast<std::size_t>(idx) > first_cash.size()) return 0;
  const char c = first_cash[static_cast<std::size_t>(idx) - 1];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Returns 1 when a bought level package still holds a reward the player has reached but not taken,
// else 0. It first picks the bought offers out of the catalogue, then looks through the reward
// rows of each. Without the catalogue or the purchase check there is nothing to decide on, so the
// answer is 0.
std::int32_t Player::getLevelPackageGet() const {
  const IapHooks& h = iapHooks;
  if (!h.packageList || !h.isBought) return 0;
  std::optional<PackageOffer> packA;
  std::optional<PackageOffer> packB;
  for (const PackageOffer& offer : h.packageList()) {
    const bool isA = offer.key == "beginnerPack2";
    // Both spellings of the third pack's key exist in the catalogue.
    const bool isB = offer.key == "beginnerPack3" || offer.key == "begginerPack3";
    if (!isA && !isB) continue;
    // Offers not bought are passed over here, so an empty optional below means "not owned". If
    // several bought offers match the same pack, the last one in the list is kept, and its type
    // selects the reward rows.
    if (!h.isBought(offer.code)) continue;
    (isA ? packA : packB) = offer;
  }
  // Looks for one row that is both reached and untaken. At level 12, an untaken row of level 10
  // gives true; if that row is taken and the only other one is level 15, the result is false. An
  // unowned pack or an unset levelRewardList also gives false.
  auto waiting = [&](const std::optional<PackageOffer>& pack) {
    if (!pack || !h.levelRewardList) return false;
    for (const LevelRewardRow& row : h.levelRewardList(pack->type)) {
      // Without the isLevelRewardTaken hook every row counts as untaken, so any reached row makes
      // the pack wait.
      const bool taken = h.isLevelRewardTaken && h.isLevelRewardTaken(row.id);
      if (!taken && row.level <= level) return true;
    }
    return false;
  };
  // The || binds tighter than ?:, so the choice covers both packs; the second is looked at only
  // when the first has nothing waiting.
  return waiting(packA) || waiting(packB) ? 1 : 0;
}

// Returns 1 when at least one premium slot has both time left and a reward to collect. The two
// values must belong to the same slot: premium 5 with premiumPoss 0, and premium2 0 with
// premiumPoss2 1, give 0.
std::int32_t Player::getPrimiumGet() const {
  const bool any = (premium > 0 && premiumPoss > 0) || (premium2 > 0 && premiumPoss2 > 0) ||
                   (premium3 > 0 && premiumPoss3 > 0);
  return any ? 1 : 0;
}

// The same pairing rule for the two AP subscriptions, which are kept apart from the cash ones so
// each group can be asked about separately.
std::int32_t Player::getApPremiumGet() const {
  const bool any = (appremium1 > 0 && appremiumPoss1 > 0) || (appremium2 > 0 && appremiumPoss2 > 0);
  return any ? 1 : 0;
}

// Ids run from 1 to 3 in the order attack, defence, support. An unknown id reads as owning none.
std::int32_t Player::GetScroll(std::int32_t id) const {
  switch (id) {
    case 1:
      return atk_scroll;
    case 2:
      return def_scroll;
    case 3:
      return support_scroll;
    default:
      return 0;
  }
}

// The array order is the id mapping, 1 for sword through 7 for car, so reordering the entries
// would hand out the wrong piece count. Ids outside that range give 0.
std::int32_t Player::GetLevelupPiece(std::int32_t id) const {
  const std::array<std::int32_t, 7> pieces { levelup_piece_sword,  levelup_piece_bow,
                                             levelup_piece_spear,  levelup_piece_magic,
                                             levelup_piece_shield, levelup_piece_horse,
                                             levelup_piece_car };
  if (id < 1 || id > 7) return 0;
  return pieces[static_cast<std::size_t>(id) - 1];
}

// Recomputes both countdowns from the stored times. It has to run again after ap, max_ap or the
// update times change, since nothing here refreshes the results by itself.
void Player::makeRemainTime() {
  if (ap >= max_ap || ap_update_at <= 0) {
    // The value -1 marks that no AP countdown is running, either because AP is full or because
    // there is no refill time to count from. It stays distinct from a real number of seconds,
    // which is above 0.
    ap_update_remain = -1;
  } else {
    // The refill step counts from the last refill, so the next point is one
    // refill period after it; a long-past step means none is due.
    const std::int64_t r =
        std::int64_t { ClientTime::getRemainTime(ap_update_at) } + Value::getValueInt("TimeAP");
    // If the remaining time is -100 and TimeAP is 300, r is 200 and is stored. With -400 the sum
    // is -100, which becomes -1. The sum is formed in 64 bits and narrowed only once it is known
    // to be positive.
    ap_update_remain = r > 0 ? static_cast<std::int32_t>(r) : -1;
  }
  // Without a reset time, day_init_remain keeps its former value.
  if (day_init_at > 0) day_init_remain = ClientTime::getRemainTime(day_init_at);
}

// Gives the number of the type with the lowest count: 1 for wei, 2 for shu, 3 for wu. The
// comparisons are strict, so a tie goes to the lower number. Counts of 4, 2 and 2 give 2, because
// wu is not below shu, and three equal counts give 1.
std::int32_t Player::getTypeLeast() const {
  if (wu_count < std::min(wei_count, shu_count)) return 3;
  if (shu_count < wei_count) return 2;
  return 1;
}

std::string Player::getGuildName() const {
  if (!guild_name.empty()) return guild_name;
  // A player without a guild gets the localized "no guild" text, or an empty string when that text
  // is not available, so the caller can show the result without a check of its own.
  return L::get("ID_COMMON_CONST_MSG_GUILD_NONE").value_or(std::string());
}

// Days are numbered from 1 for Monday to 7 for Sunday, following the array order; any other number
// gives 0.
std::int32_t Player::getWeekCount(std::int32_t week) const {
  const std::array<std::int32_t, 7> counts { week_count_mon, week_count_tue, week_count_wed,
                                             week_count_thu, week_count_fri, week_count_sat,
                                             week_count_sun };
  if (week < 1 || week > 7) return 0;
  return counts[static_cast<std::size_t>(week) - 1];
}

std::int32_t Player::getWeekMaxCount(std::int32_t week) const {
  // The limit applies to the current day only, except that a cur_week of 7 opens all days. With
  // week_count_max 2 and cur_week 3, day 3 gives 2 and day 4 gives 0; with cur_week 7 both give 2.
  // Unlike getWeekCount, the day number itself is not range-checked.
  return week == cur_week || cur_week == 7 ? week_count_max : 0;
}

std::int32_t Player::getGuildMasterLocale() const {
  // The text is parsed on each call, so an unknown name logs its warning every time and gives 0.
  // "Japanese" gives 3.
  return static_cast<std::int32_t>(parseGuildMasterLocale(guild_master_locale));
}

// Copies one subscription entry into the slot its key names and leaves the other slots alone. A
// key that matches none of the five changes nothing. The two lambdas take the target members by
// reference, so one body serves each slot of a kind.
void Player::applyPremium(std::string_view key, const PremiumSlot& s) {
  // The first three targets share one type, so arguments passed in the wrong order would still
  // compile; keep the calls below in this order.
  auto premiumInto = [&](std::int32_t& term, std::int32_t& cashPer, std::int32_t& poss,
                         std::int64_t& at, std::int32_t& count) {
    term = s.left;
    cashPer = s.cash;
    poss = s.possible;
    at = s.buy_at;
    count = s.get_count;
  };
  // An AP slot has one target more than a cash slot, the silver amount, which is why it needs a
  // lambda of its own.
  auto apInto = [&](std::int32_t& term, std::int32_t& apPer, std::int32_t& silverPer,
                    std::int32_t& poss, std::int64_t& at, std::int32_t& count) {
    term = s.left;
    // The entry's cash carries the AP amount of an AP subscription.
    apPer = s.cash;
    silverPer = s.silver;
    poss = s.possible;
    at = s.buy_at;
    count = s.get_count;
  };
  if (key == "premium1")
    premiumInto(premium, premiumCash, premiumPoss, premiumAt, premiumGetCount);
  else if (key == "premium2")
    premiumInto(premium2, premiumCash2, premiumPoss2, premiumAt2, premiumGetCount2);
  else if (key == "premium3")
    premiumInto(premium3, premiumCash3, premiumPoss3, premiumAt3, premiumGetCount3);
  else if (key == "appremium1")
    apInto(appremium1, appremiumAp1, appremiumSilver1, appremiumPoss1, appremiumAt1,
           appremiumGetCount1);
  else if (key == "appremium2")
    apInto(appremium2, appremiumAp2, appremiumSilver2, appremiumPoss2, appremiumAt2,
           appremiumGetCount2);
}

// Carries the premium state over from another Player. A freshly decoded record holds only initial
// values here, because init does not bind these members, so its subscriptions would otherwise look
// absent. Other fields are left untouched. A new premium member has to be added here as well as in
// applyPremium, or it is lost in the copy.
void Player::copyPremiumFrom(const Player& o) {
  premium = o.premium;
  premiumCash = o.premiumCash;
  premiumPoss = o.premiumPoss;
  premiumAt = o.premiumAt;
  premiumGetCount = o.premiumGetCount;
  premium2 = o.premium2;
  premiumCash2 = o.premiumCash2;
  premiumPoss2 = o.premiumPoss2;
  premiumAt2 = o.premiumAt2;
  premiumGetCount2 = o.premiumGetCount2;
  premium3 = o.premium3;
  premiumCash3 = o.premiumCash3;
  premiumPoss3 = o.premiumPoss3;
  premiumAt3 = o.premiumAt3;
  premiumGetCount3 = o.premiumGetCount3;
  // The AP slots follow, with six members each against five for a cash slot, the extra one being
  // the silver amount.
  appremium1 = o.appremium1;
  appremiumAp1 = o.appremiumAp1;
  appremiumSilver1 = o.appremiumSilver1;
  appremiumPoss1 = o.appremiumPoss1;
  appremiumAt1 = o.appremiumAt1;
  appremiumGetCount1 = o.appremiumGetCount1;
  appremium2 = o.appremium2;
  appremiumAp2 = o.appremiumAp2;
  appremiumSilver2 = o.appremiumSilver2;
  appremiumPoss2 = o.appremiumPoss2;
  appremiumAt2 = o.appremiumAt2;
  appremiumGetCount2 = o.appremiumGetCount2;
}
