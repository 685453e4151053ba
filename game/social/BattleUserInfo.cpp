/*
 * Fills one player panel from either of two sources: a RankPlayer row whose totals come ready
 * made, or PlayerData and WarData with the totals computed here. Both paths share the helpers for
 * name, rating, number format and gauge, and differ in where rank, points and totals come from.
 * myTotals needs no panel: it walks the PvP deck and sums its cards with their bonuses. The gauge
 * and the rating are skipped where the layout lacks their widgets.
 */
#include "social/BattleUserInfo.h"

#include <cmath>

#include "campaign/QuestWidgets.h"
#include "card_ui/CardStats.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "social/GuildMasterFlag.h"
#include "social/PlayerWar.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"

namespace {

// Brings a ladder value down to the points shown on a top-five panel; integer division drops the
// rest, so 12,345,000,000,000 gives 1234.
constexpr std::int64_t kLadderDivisor = 10'000'000'000;
constexpr std::int64_t kLargeTotal = 100'000;
constexpr int kPvpDeck = 3;

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

std::string rankText(std::int32_t rank) {
  return std::to_string(rank) + text("ID_PAGE_NEWBATTLE_MSG_USERDATA_RANK_SUFFIX");
}

// Decides which total the relation bonus raises: attack for these five types, defence for any
// other. Hit points get it either way.
bool relationGoesToAttack(const std::string& armyType) {
  return armyType == "sword" || armyType == "bow" || armyType == "spear" || armyType == "magic" ||
         armyType == "car";
}

float lordTerm(const LordBuffDict& dict, LordLevelStatType stat, LordLevelStatRatioType kind) {
  return LordData::getLordBuff(dict, stat, kind);
}

}  // namespace

void BattleUserInfo::registerType() {
  engine::ComponentRegistry::add<BattleUserInfo>("BattleUserInfo")
      .child("grade", &BattleUserInfo::grade, "grade")
      .child("textLewelName", &BattleUserInfo::textLewelName, "textLewelName")
      .child("textGuildName", &BattleUserInfo::textGuildName, "textGuildName")
      .child("textWeekRank", &BattleUserInfo::textWeekRank, "textWeekRank")
      .child("textTotalAtk", &BattleUserInfo::textTotalAtk, "textTotalAtk")
      .child("textTotalDef", &BattleUserInfo::textTotalDef, "textTotalDef")
      .child("textTotalHP", &BattleUserInfo::textTotalHP, "textTotalHP")
      .field("textRankExp", &BattleUserInfo::textRankExp)
      .field("RankExpGauge", &BattleUserInfo::RankExpGauge)
      .field("txt_elo_title", &BattleUserInfo::txt_elo_title)
      .field("txt_elo", &BattleUserInfo::txt_elo)
      .field("imgGuildMasterLocale", &BattleUserInfo::imgGuildMasterLocale);
}

// 99,999 is written whole, while 123,456 becomes 12 followed by the suffix.
std::string BattleUserInfo::totalText(std::int64_t value) {
  if (value < kLargeTotal) return engine::numbers::formatNumber(value, 0);
  return std::to_string(value / 10'000) + text("ID_COMMON_CONST_MSG_RESOURCE_SUFFIX");
}

// The limit is tested on the float itself: 99,999.5 is still formatted here, while 100,000.7 is
// truncated to 100,000 and written as 10 with the suffix.
std::string BattleUserInfo::totalText(float value) {
  if (value < static_cast<float>(kLargeTotal)) return engine::numbers::formatNumber(value, 0);
  return totalText(static_cast<std::int64_t>(value));
}

// The cut applies to the name alone; the limit for the whole line adds 16 characters for "LV", the
// level and the blank.
void BattleUserInfo::showName(int level, const std::string& name) {
  // The name is the other player's text: cut and shown as typed.
  PlayerText::show(
      textLewelName.get(),
      "LV" + std::to_string(level) + " " + PlayerText::cut(name, PlayerText::kNameChars),
      PlayerText::kNameChars + 16);
}

// Both widgets must exist, or neither is touched. The number is the rank the caller passes, and it
// is visible only when server_mode is "dev".
void BattleUserInfo::showRating(std::int32_t rank) {
  if (!txt_elo_title || !txt_elo) return;
  const bool dev = Setting::server_mode == "dev";
  engine::setActive(txt_elo_title, dev);
  engine::setActive(txt_elo, dev);
  engine::setText(txt_elo, dev ? std::to_string(rank) : std::string());
}

void BattleUserInfo::BuildRankPlayer(const std::shared_ptr<RankPlayer>& rPlayer, bool isTop5) {
  userRankPlayer = rPlayer;
  // A null row replaces the stored one, but the widgets keep what they showed before.
  if (!rPlayer) return;
  const RankPlayer& r = *rPlayer;
  const std::int64_t rankPoint = r.ladder / kLadderDivisor;
  showName(r.level, r.name);
  PlayerText::show(textGuildName.get(),
                   r.guild_name.empty() ? text("ID_COMMON_CONST_MSG_GUILD_NONE") : r.guild_name,
                   PlayerText::kNameChars);
  GuildMasterFlag::show(imgGuildMasterLocale.get(), r.guild_master_locale);
  // One text serves two meanings: ladder points on a top-five panel, otherwise the rank with its
  // suffix.
  engine::setText(textWeekRank, isTop5 ? std::to_string(rankPoint) : rankText(r.rank));
  engine::setText(textTotalAtk, totalText(static_cast<std::int64_t>(r.total_atk)));
  engine::setText(textTotalDef, totalText(static_cast<std::int64_t>(r.total_def)));
  engine::setText(textTotalHP, totalText(static_cast<std::int64_t>(r.total_hp)));
  // exp is a running total over the grades. The icon gets the part earned within this grade: 1,300
  // points with a previous threshold of 1,000 give 300.
  if (BattleGradeIcon* icon = grade.get())
    icon->Build(r.grade, r.exp - WarData::getPrevExp(r.grade));
  SetGauge(r.grade, r.exp);
  showRating(r.rank);
}

void BattleUserInfo::BuildMyInfo() {
  const auto player = PlayerData::get();
  if (!player) return;
  showName(player->level, player->name);
  PlayerText::show(textGuildName.get(), player->getGuildName(), PlayerText::kNameChars);
  GuildMasterFlag::show(imgGuildMasterLocale.get(), player->guild_master_locale);
  // Emptied first, because the rank is written only when war data is there.
  engine::setText(textWeekRank, "");
  const PlayerWar* war = WarData::player_war.get();
  if (war) {
    if (BattleGradeIcon* icon = grade.get())
      icon->Build(war->grade1, war->point1 - WarData::getPrevExp(war->grade1));
    engine::setText(textWeekRank, rankText(player->war_week_rank));
  }
  // The totals come from the deck and need no war data, so they are set even when war is null; the
  // gauge is not.
  setMyTotalStatusNew();
  if (war) SetGauge(war->grade1, war->point1);
  showRating(player->war_week_rank);
}

// Each card adds (base + flat bonuses) * (1 + ratio bonuses) + costume + equipment. A missing deck
// gives zeros, and a slot without a card, model, card data or army model, or with an empty army
// type, adds nothing.
BattleUserInfo::Totals BattleUserInfo::myTotals() {
  Totals t;
  const auto deck = CardData::getDeploy(kPvpDeck);
  if (!deck) return t;
  // Neither depends on the card: taken once for the deck.
  const CardStats::PuzzleShares puzzles = CardStats::puzzleShares();
  const float b = PlayerData::getBanqBufType(1);
  using S = LordLevelStatType;
  using K = LordLevelStatRatioType;
  for (const Deploy::Slot& slot : Deploy::readSlots(deck->card_list)) {
    const int id = slot.cardId;
    if (id < 1) continue;
    const auto model = CardData::getModel(id);
    // Each lookup runs only if the one before it succeeded, so a non-null army proves that model
    // and card are non-null too. The lines below dereference all three.
    const auto card = model ? CardData::get(id, true) : nullptr;
    const auto army = card ? CardData::getArmyModel(id) : nullptr;
    if (!army || army->type.empty()) continue;
    const float r = model->is_relation >= 1 ? RelationData::getRelationLevelIncRateData(
                                                  card->relation_level, card->grade)
                                            : 0.0f;
    const bool toAttack = relationGoesToAttack(army->type);
    // The relation rate joins attack or defence, never both; the hit points below take r itself.
    const float rA = toAttack ? r : 0.0f;
    const float rD = toAttack ? 0.0f : r;
    const bool costume = card->costume >= 1;
    const float cA = costume ? card->getCostumeStat(card->costume, "base_atk") : 0.0f;
    const float cD = costume ? card->getCostumeStat(card->costume, "base_def") : 0.0f;
    const float cH = costume ? card->getCostumeStat(card->costume, "base_hp") : 0.0f;
    // Keep this call ahead of the reads of addAtk, addDef and addHp on the next line.
    card->procEquipStat(false);
    const float eA = card->addAtk, eD = card->addDef, eH = card->addHp;
    // Looked up for each card because it depends on the army, unlike the puzzle and banquet shares
    // above.
    const LordBuffDict lord = LordData::getLordBuffDict(*army, true);
    const float atk = army->getAttack(card->level, card->reinforce, false, false, true);
    const float def = army->getDefence(card->level, card->reinforce, false, false, true);
    const float hp = army->getHp(card->level, card->reinforce, false, false, true);
    // Ratios are summed before they multiply, and costume and equipment stay outside the product.
    // Base 100 with flat bonuses of 15, ratios of 0.3 in all, costume 20 and equipment 3 gives 115
    // * 1.3 + 23 = 172.5.
    const float a = (atk + army->getResearchAtkFixPlus() + lordTerm(lord, S::AtkUp, K::add)) *
                        (1.0f + army->getResearchAtkRatioPlus() + rA + puzzles.atk + b +
                         lordTerm(lord, S::AtkUp, K::ratio)) +
                    cA + eA;
    // Attack loses its fraction card by card, while defence and hit points keep theirs in the sum:
    // two cards of 10.6 add 20 to attack but about 21.2 to defence.
    t.atk += static_cast<std::int32_t>(std::trunc(a));
    t.def += (def + army->getResearchDefFixPlus() + lordTerm(lord, S::DefUp, K::add)) *
                 (1.0f + army->getResearchDefRatioPlus() + rD + puzzles.def +
                  lordTerm(lord, S::DefUp, K::ratio)) +
             cD + eD;
    t.hp += (hp + army->getResearchHpFixPlus() + lordTerm(lord, S::HpUp, K::add)) *
                (1.0f + army->getResearchHpRatioPlus() + r + puzzles.hp +
                 lordTerm(lord, S::HpUp, K::ratio)) +
            cH + eH;
  }
  return t;
}

void BattleUserInfo::setMyTotalStatusNew() {
  const Totals t = myTotals();
  // The cast is needed: a 32-bit integer converts equally well to either parameter type of
  // totalText, so the call would be ambiguous without it.
  engine::setText(textTotalAtk, totalText(static_cast<std::int64_t>(t.atk)));
  engine::setText(textTotalDef, totalText(t.def));
  engine::setText(textTotalHP, totalText(t.hp));
}

// Takes the running total and works within the grade. With thresholds 1,000 and 1,500, an exp of
// 1,300 is written as "300/500" and draws 0.6 * 74 = 44.4 wide.
void BattleUserInfo::SetGauge(int gradeNumber, int exp) {
  if (!textRankExp || !RankExpGauge) return;
  const int prev = WarData::getPrevExp(gradeNumber);
  const int span = WarData::getNextExp(gradeNumber) - prev;
  const int cur = exp - prev;
  // The span test also guards the division below against zero.
  if (WarData::isMaxGrade(gradeNumber) || span == 0) {
    engine::setText(textRankExp, "MAX");
    questui::setWidth(RankExpGauge, kGaugeWidth);
    return;
  }
  engine::setText(textRankExp, std::to_string(cur) + "/" + std::to_string(span));
  // Not clamped: points beyond the grade draw a longer bar.
  questui::setWidth(RankExpGauge, static_cast<float>(cur) / static_cast<float>(span) * kGaugeWidth);
}

void BattleUserInfo::BuildVoidData(bool visible) {
  for (engine::Object* child : object()->children()) child->setActive(visible);
}
