// The values the result panels show: the starting fills taken when the
// battle is prepared, the defeat tip, the header written from the end
// answer, and the reward slots of every mode.

#include <cmath>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "cards/Card.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "title/LoadTarget.h"

using namespace resultparts;

namespace {

bool isTestMap() {
  return InterDefence::map && InterDefence::map->isTest;
}

// A bar fill of num over den; a level or grade of size 0 shows no progress.
float ratio(float num, float den) {
  return den == 0 ? 0.0f : num / den;
}

// Rounds to the nearest whole number with halves going away from zero, so 2.5 is written as 3.
std::string whole(float v) {
  return std::to_string(static_cast<long long>(std::lround(v)));
}

// Without a model the answer is 0, which puts the dungeon on the below-1000 side of each test in
// startInfiniteValues.
int infiniteSeq() {
  return InterDefence::infiniteInfoModel ? InterDefence::infiniteInfoModel->seq : 0;
}

}  // namespace

// --- At preparation ---

void PopupDefenceOver::startStageExpFill() {
  const auto player = PlayerData::get();
  if (isTestMap() || !player) return;
  // The bar covers the current level only: with prev_exp 100, next_exp 300 and exp 150 the fill is
  // 50 / 200 = 0.25. A level of size 0 leaves the bar as it is.
  const float den = static_cast<float>(player->next_exp - player->prev_exp);
  if (den == 0) return;
  const float r = static_cast<float>(player->exp - player->prev_exp) / den;
  // At the top level next_exp is -1, which makes the divisor negative; the lower bound then keeps
  // the fill at 0.
  setFill(ImageExp, std::max(r, 0.0f));
}

void PopupDefenceOver::startWarValues() {
  if (isTestMap()) return;
  setStageText(InterDefence::stageName);
  // Saved before the battle changes the player, so InitGameOver can still write the old level.
  // userOrgGrade below does the same for the war grade.
  if (const auto player = PlayerData::get()) userOrgLevel = player->level;
  const BattleHooks& hooks = BattleHooks::get();
  const auto war = hooks.warStanding ? hooks.warStanding() : std::nullopt;
  if (!war) return;
  // State 1 reads the first set of values and state 3 the second; any other state has grade 0 and
  // an empty bar.
  userOrgGrade = war->state == 1 ? war->grade1 : war->state == 3 ? war->grade2 : 0;
  userGrade = userOrgGrade;
  float f = 0;
  if (war->state == 1 || war->state == 3) {
    const bool first = war->state == 1;
    const float point = static_cast<float>(first ? war->point1 : war->point2);
    const float base = static_cast<float>(first ? war->next_grade_point1 : war->next_grade_point2);
    const float p = static_cast<float>(hooks.warPrevExp ? hooks.warPrevExp(userOrgGrade) : 0);
    const float n = static_cast<float>(hooks.warNextExp ? hooks.warNextExp(userOrgGrade) : 0);
    // The fill is the way from this grade's lower bound to the next: point 1250 between 1000 and
    // 1500 gives 0.5. If both bounds are equal, as when neither hook is set, next_grade_point is
    // the divisor, and ratio turns a divisor of 0 into an empty bar.
    f = n != p ? ratio(point - p, n - p) : ratio(point - p, base);
  }
  // The outcome is not known yet at preparation, so the win and the defeat bar get the same start.
  setFill(warImageExp, std::max(f, 0.0f));
  setFill(warLoseImageExp, std::max(f, 0.0f));
}

void PopupDefenceOver::startInfiniteValues() {
  const bool infinite = mode(Mode::INFINITE);
  const int seq = infiniteSeq();
  const int wave = WaveLogic::getCurWave();
  show(go_result_victory_canvas, !infinite);
  // Below 1000 the dungeon's title combines the stage name with the wave; from 1000 up, and in
  // other modes, the name stands alone.
  const std::string title = infinite && seq < 1000
                                ? uiparts::tr("ID_PAGE_DEFENCE_MSG_INFINITE_STAGE_TEXT",
                                              { InterDefence::stageName, std::to_string(wave) })
                                : InterDefence::stageName;
  setText(txt_area_title_win, title);
  setText(txt_area_title_lose, title);
  // Marks 1 to 5 light up to the current wave: wave 3 shows three, wave 5 and beyond all five.
  // This part runs in every mode, so it also resets what an earlier dungeon left.
  for (int k = 1; k <= 5; ++k) {
    show(list_area_on_win[k - 1], k <= wave);
    show(list_area_on_lose[k - 1], k <= wave);
  }
  // Uses the same limit as the title and the advice below, since above 999 and at least 1000 are
  // the same for whole numbers. All three have to change together.
  const bool strip = !(infinite && seq > 999);
  show(infinite_victory_area_img, strip);
  show(infinite_lose_area_img, strip);
  if (!infinite) return;
  // All four are hidden first and then one is shown for each result, so a choice made for another
  // dungeon does not stay visible.
  for (const H* h : { &go_advice_text_win, &go_advice_text_win_lvup, &go_advice_text_defeat,
                      &go_advice_text_defeat_lvup })
    show(*h, false);
  const bool lvup = seq >= 1000;
  show(lvup ? go_advice_text_win_lvup : go_advice_text_win, true);
  show(lvup ? go_advice_text_defeat_lvup : go_advice_text_defeat, true);
}

// --- Texts ---

void PopupDefenceOver::setAdviceText() {
  // Builds a translation key from the mode and a random number: a stage battle that draws 4 asks
  // for ID_DEFENCE_FAIL_MSG_STAGE_4. Each range has to match the texts that exist for its mode,
  // and a mode not listed asks for the bare prefix.
  std::string key = "ID_DEFENCE_FAIL_MSG_";
  engine::Random& random = BattleRandom::cosmetic();
  switch (InterDefence::type) {
    case Mode::DEFENCE:
    case Mode::INFINITE:
      key += "STAGE_" + std::to_string(random.range(1, 9));
      break;
    case Mode::PVP:
      key += "PVP_" + std::to_string(random.range(1, 4));
      break;
    case Mode::TOWER:
      key += "TOWER_" + std::to_string(random.range(1, 5));
      break;
    default:
      break;
  }
  setText(TextAdvice, uiparts::tr(key));
}

void PopupDefenceOver::setAdviceText(const std::string& text) {
  setText(TextAdvice, text);
}

void PopupDefenceOver::setStageText(const std::string& name) {
  // Stored as well as shown, because startInfiniteValues builds its titles from this shared name.
  InterDefence::stageName = name;
  setText(startText, name);
}

void PopupDefenceOver::setPlayPoint() {
  // Shows the difference between the two totals, so 40 before and 55 now reads +15.
  setText(pointText,
          "+" + std::to_string(InterDefence::cur_playpoint - InterDefence::prev_playpoint));
}

void PopupDefenceOver::setGradeImage(std::shared_ptr<const engine::Texture> texture,
                                     const LoadTarget& target) {
  // Runs as the loader's callback, so the target may no longer be there; a missing object or one
  // without a RawImage is skipped.
  engine::Object* o = target.get<engine::Object>();
  if (auto* raw = o ? o->getComponent<engine::RawImage>() : nullptr) raw->setTexture(texture);
}

// --- The header from the end answer ---

void PopupDefenceOver::InitGameOver() {
  if (mode(Mode::DEFENCE) || mode(Mode::INFINITE)) {
    const auto player = PlayerData::get();
    if (!player) return;
    // A next_exp of -1 marks the top level, which has no next bound. The size of the level before
    // it stands in as the need, and the text reads MAX instead of numbers.
    const bool top = player->next_exp == -1;
    userName = player->name;
    userLevel = player->level;
    userCurExp = static_cast<float>(player->exp - player->prev_exp);
    userNeedExp = static_cast<float>(top ? player->prev_exp - player->prev_se_exp
                                         : player->next_exp - player->prev_exp);
    // Measured from org_exp, not from the start of the level: exp 1250, prev_exp 1200, next_exp
    // 1400 and org_exp 1180 show 50/200 and +70.
    userGainExp = static_cast<float>(player->exp - player->org_exp);
    setText(TextName, userName);
    // Writes the level saved at preparation, while userLevel already holds the new one.
    setText(TextLevel, "LV. " + std::to_string(userOrgLevel));
    setText(textExp, top ? std::string("MAX") : whole(userCurExp) + "/" + whole(userNeedExp));
    setText(ExpNotice, "+" + whole(userGainExp));
    return;
  }
  if (!mode(Mode::PVP)) return;
  const BattleHooks& hooks = BattleHooks::get();
  const auto war = hooks.warStanding ? hooks.warStanding() : std::nullopt;
  if (!war || war->state < 1 || war->state > 4) return;
  // States 1 and 2 read the first set of points, 3 and 4 the second. This is wider than in
  // startWarValues, which accepts only 1 and 3.
  const bool first = war->state <= 2;
  const int point = first ? war->point1 : war->point2;
  const int previous = first ? war->prev_point1 : war->prev_point2;
  userGrade = first ? war->grade1 : war->grade2;
  // The picture shows the grade from before the battle, although userGrade has just taken the new
  // one and the bounds below are those of the new grade.
  gradePicture(userOrgGrade, warGradeImage);
  const int p = hooks.warPrevExp ? hooks.warPrevExp(userGrade) : 0;
  const int n = hooks.warNextExp ? hooks.warNextExp(userGrade) : 0;
  userCurExp = static_cast<float>(point - p);
  userNeedExp = static_cast<float>(n - p);
  userGainExp = static_cast<float>(point - previous);
  setText(warTextExp, whole(userCurExp) + "/" + whole(userNeedExp));
  setText(warExpNotice, "+" + whole(userGainExp));
  gradePicture(userOrgGrade, warLoseGradeImage);
  setText(warLoseTextExp, whole(userCurExp) + "/" + whole(userNeedExp));
  // Written without a plus, unlike the win text, so a loss of 15 points reads -15.
  setText(warLoseExpNotice, whole(userGainExp));
}

// --- Rewards ---

void PopupDefenceOver::setCardRewards(const Rewards& cards) {
  // Each call replaces the earlier set. Entries that are not cards, null ones included, are
  // skipped, and of two cards with the same id the later one stays.
  cardRewardsDict.clear();
  for (const BeanPtr& bean : cards)
    if (auto card = std::dynamic_pointer_cast<Card>(bean)) cardRewardsDict[card->card_id] = card;
}

// Gives 0 for a card that is not in the set. setReward empties the set when it ends, so the
// amounts can be read only between setCardRewards and that point.
int PopupDefenceOver::getDuplicateCardRewardAmount(int cardId) {
  const auto it = cardRewardsDict.find(cardId);
  return it != cardRewardsDict.end() && it->second ? it->second->duplicate_card_reward_amount : 0;
}

void PopupDefenceOver::setReward(const Rewards& rewards) {
  const int n = static_cast<int>(rewards.size());
  cntReward = n;
  // Three rewards choose the long reveal in playWinNext and afterRoulette; cntReward tells two
  // rewards from the remaining cases.
  isFirst = n == 3;
  // Only the first of exactly two rewards may carry the silver hot-time
  // mark.
  if (n >= 1 && n <= 3)
    for (int i = 0; i < n; ++i) slotInit(rewardSlots[i], rewards[i], false, i == 0 && n == 2);
  cardRewardsDict.clear();
}

void PopupDefenceOver::setWarReward(const BeanPtr& reward, int result) {
  const bool win = result == static_cast<int>(DefenceMain::DefenceResult::Win);
  slotInit(win ? warRewardSlot : warLoseRewardSlot, reward, false, false);
}

void PopupDefenceOver::setTowerReward(const Rewards& rewards) {
  // The panel has three slots, so further rewards never reach towerRewardSlot.
  const std::size_t n = std::min<std::size_t>(rewards.size(), 3);
  for (std::size_t i = 0; i < n; ++i) slotInit(towerRewardSlot[i], rewards[i], false, false);
  towerItemGet.clear();
  auto entry = [&rewards](std::size_t i) {
    return i < rewards.size() ? std::dynamic_pointer_cast<RewardItem>(rewards[i]) : nullptr;
  };
  // The second reward goes to the effect list only if it is a puzzle, the fourth whatever its
  // type. With four rewards the first three fill the slots and the fourth appears only in the list
  // that towerWinBtnAppear opens.
  if (auto second = entry(1); second && second->type == "TowerPuzzle")
    towerItemGet.push_back(second);
  if (auto fourth = entry(3)) towerItemGet.push_back(fourth);
}

namespace {

void fillInfiniteSlots(const std::vector<engine::ObjectHandle>& slots,
                       const PopupDefenceOver::Rewards& rewards) {
  // Hidden before filling so that slots from a longer earlier list do not stay up; the smaller of
  // the two sizes then keeps both lists in range.
  for (const H& slot : slots) show(slot, false);
  const std::size_t n = std::min(rewards.size(), slots.size());
  const auto& init = BattleHooks::get().initInfiniteRewardSlot;
  for (std::size_t k = 0; k < n; ++k) {
    if (init) init(slots[k].get(), rewards[k]);
    const auto item = std::dynamic_pointer_cast<RewardItem>(rewards[k]);
    // Counts are stored from 1, so the reward at index 0 goes under 1. A reward that is not a
    // RewardItem is stored as 0.
    WaveLogic::setCntReward(static_cast<int>(k) + 1, item ? item->amount : 0);
  }
}

}  // namespace

void PopupDefenceOver::setInfiniteReward(const Rewards& rewards, bool, int) {
  fillInfiniteSlots(infinite_reward_item_win, rewards);
}

void PopupDefenceOver::setInfiniteLoseReward(const Rewards& rewards) {
  fillInfiniteSlots(infinite_reward_item_lose, rewards);
}
