/*
 * Takes one server answer in two passes: the stores are filled while the grants are gathered into
 * a Grant, then the result is shown. procRewardManager() drives both; the take functions fill
 * `items` and `extras`, which openPopups() turns into popups by effect type. When the player's
 * level rose, both lists are parked in statics instead, and onAfterItemEffect() picks them up
 * later. The store updates must stay ahead of the early return, which skips only the showing.
 */
#include "rewards/RewardManager.h"

#include <any>
#include <string>
#include <utility>

#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardGrants.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

std::vector<std::shared_ptr<Card>> RewardManager::cardGetList;
std::optional<RewardManager::RewardList> RewardManager::rewardChkList;
std::optional<RewardManager::RewardList> RewardManager::rewardChkSubList;
std::function<void()> RewardManager::levelupEffectCallback;
int RewardManager::effectType = 0;

// The working values of one call.
struct RewardManager::Grant {
  RewardList items;
  // Experience, points and event gains, kept apart because openPopups() chooses by the number of
  // `items`; where both are shown together, these come first.
  RewardList extras;
  // Totals the duplicate-card amounts; only corrects the grade-up count.
  RewardItem duplicateTotal;
  // Stays null unless the answer brought a non-empty card list.
  std::shared_ptr<Card> lastCard;
};

namespace {

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

using RewardGrants::add;
using RewardGrants::append;

void open(const std::string& key, GameView::Args args) {
  GameView::loadPopupSimple(key, std::move(args));
}

void openList(const std::string& key, const RewardManager::RewardList& list) {
  open(key, GameView::Args { list });
}

void openRewardGet(const RewardManager::RewardList& list) {
  open("rewardget", GameView::Args { text("ID_POPUP_ITEMGET_MSG_TITLE_NAME"), list });
}

void openRewardList(const RewardManager::RewardList& list) {
  open("reward", GameView::Args { list, std::any() });
}

bool isArmy(const Card& card) {
  auto model = card.model();
  return model && model->getType() == static_cast<int>(CardType::army);
}

std::optional<int> playerLevel() {
  auto p = PlayerData::get();
  return p ? std::optional<int>(p->level) : std::nullopt;
}

}  // namespace

void RewardManager::reset() {
  cardGetList.clear();
  rewardChkList.reset();
  rewardChkSubList.reset();
  levelupEffectCallback = {};
  effectType = 0;
}

void RewardManager::procRewardManager(const std::optional<ResponseData>& data, int type) {
  if (!data) return;
  // Kept beyond this call, because onAfterItemEffect() still reads it when the level-up panel
  // closes.
  effectType = type;
  // An answer without data has already returned, so it leaves the earlier cards in place.
  cardGetList.clear();
  Grant g;
  // Without a player before the answer there is no level to rise from.
  const std::optional<int> levelBefore = playerLevel();

  takeCards(*data, g);
  takePlayer(*data, g);
  const std::optional<int> levelAfter = playerLevel();
  takeOtherStores(*data, g);
  showCostumes(*data);
  takeMaterialsAndPieces(*data, g);

  // An unset hook counts as no battle. The stores are already filled here; in battle or with
  // kStoreOnly the gathered lists are simply dropped.
  const auto& battleIdle = RewardHooks::get().defenceStateNone;
  if (effectType == kStoreOnly || (battleIdle && !battleIdle())) return;

  SoundManager::playSound(SoundManager::kEffect, "good1");
  // An empty level compares below any number, so a player missing after the answer is no rise.
  // Going from 9 to 10 is one; an unchanged 10 goes to the popups.
  if (levelBefore && levelAfter > levelBefore) {
    append(g.extras, g.items);
    // Both lists are set before the panel starts, since its callback returns at once while
    // `rewardChkList` is empty.
    rewardChkList = g.items;
    rewardChkSubList = g.extras;
    GameView::runLevelupEffectNew(&RewardManager::onAfterItemEffect);
  } else {
    openPopups(g);
  }
  showRewardToasts(*data);
  // Judged by `items` alone; experience or points in `extras` do not count.
  if (effectType == kAllMail && g.items.empty())
    open("Base", GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                  text("ID_POPUP_MAIL_MSG_NO_GET_MAIL_NOTICE"), std::any() });
}

// Each card's reward is made before the store takes the list, so a card new
// to the player counts one more.
void RewardManager::takeCards(const ResponseData& data, Grant& g) {
  auto cards = data.getList<Card>("card_list");
  if (!cards) return;
  for (const auto& card : *cards) {
    auto reward = std::make_shared<RewardItem>(card->getRewardItem());
    const int duplicate = card->duplicate_card_reward_amount;
    auto model = card->model();
    auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
    // Without a grade row there is no grade reward to give: the card stays
    // unmarked and the total as it was.
    if (duplicate > 0 && grade) {
      reward->setDuplicateCardReward(duplicate);
      RewardItem gradeReward = grade->getGachaRewardItem();
      if (gradeReward.type != g.duplicateTotal.type) {
        g.duplicateTotal.type = gradeReward.type;
        g.duplicateTotal.id = gradeReward.id;
      }
      g.duplicateTotal.amount += duplicate;
      card->setDuplicateCardReward(gradeReward);
    }
    g.items.push_back(std::move(reward));
    cardGetList.push_back(card);
  }
  CardData::setList(cards, false);
  CardData::update();
  if (!cards->empty()) g.lastCard = cards->back();
}

void RewardManager::takePlayer(const ResponseData& data, Grant& g) {
  auto player = data.get<Player>("player");
  if (!player) return;
  PlayerData::set(player, false);
  // Read back from the store, so the grants below come from the player it now holds.
  auto p = PlayerData::get();
  if (!p) return;
  add(g.extras, "Exp", 0, p->reward_exp);
  RewardGrants::addPlayerFields(*p, RewardGrants::Reader::grant, g.items);
  // Duplicate cards already carry their own amount, so their share is taken off here: duplicates
  // of 10 and 20 that turn into "GradeUpArmyItem" total 30, and a reported 50 adds only 20.
  int gradeUp = p->reward_grade_up_army;
  if (g.duplicateTotal.type == std::optional<std::string>("GradeUpArmyItem"))
    gradeUp -= g.duplicateTotal.amount;
  add(g.items, "GradeUpArmyItem", 0, gradeUp);
  add(g.items, "LordPoint", 0, p->reward_lord_point);
}

void RewardManager::takeOtherStores(const ResponseData& data, Grant& g) {
  RewardGrants::takeEquipAndGifts(data, g.items, true);
  if (std::optional<GachaPointGain> r = RewardGrants::takeGacha(data)) {
    add(g.extras, "Point", 0, r->reward_point);
    add(g.items, "GachaPoint", 0, r->reward_gacha_point);
    add(g.items, "GachaPoint", 2, r->reward_gacha_point_skill);
    add(g.items, "GachaPoint", 3, r->reward_gacha_point_reward);
  }
  if (auto stage = data.get<PlayerEventStage>("player_eventStage")) {
    add(g.extras, "EventPoint", 0, stage->reward_event_point);
    add(g.extras, "EventAp", 0, stage->reward_event_ap);
    PlayerData::setPlayerEventStage(stage);
  }
  RewardGrants::takePuzzles(data, g.items);
}

// Shown whatever the effect type and the battle state.
void RewardManager::showCostumes(const ResponseData& data) {
  const auto& take = RewardHooks::get().takePlayerCostumeList;
  const BeanList* costumes = data.list("player_costume_list");
  if (!costumes || !take) return;
  // One message for each name the hook gives back, not for each record in the list.
  for (const std::string& name : take(*costumes))
    GameView::showVolatile(name + " " + text("ID_COMMON_CONST_MSG_COSTUME_BUY"));
}

void RewardManager::takeMaterialsAndPieces(const ResponseData& data, Grant& g) {
  RewardGrants::takeMaterials(data, g.items);
  RewardGrants::takeCardPieces(data, g.items);
}

void RewardManager::openPopups(Grant& g) {
  const std::size_t n = g.items.size();
  switch (effectType) {
    case kTowerFloor:
      if (n == 1)
        openRewardGet(g.items);
      else
        openRewardList(g.items);
      return;
    case kItemShop:
      // Nothing to show without a first entry.
      if (n > 0)
        open("cardget", GameView::Args { text("ID_POPUP_CARDGET_MSG_TITLE_SHOP"), g.items.front(),
                                         static_cast<int>(n) });
      return;
    case kInstantClear:
      append(g.extras, g.items);
      openList("useinstant", g.extras);
      return;
    case kInfiniteInstantClear:
      append(g.extras, g.items);
      openList("use_inf_instant_result", g.extras);
      return;
    default:
      break;
  }
  // Each card adds an item, so a last card here means the single item is that card. An army card
  // gets its own popup, which takes the card itself and not its reward.
  if (n == 1) {
    if (g.lastCard && isArmy(*g.lastCard))
      open("card_get_in_defence", GameView::Args { g.lastCard });
    else
      openRewardGet(g.items);
    return;
  }
  const std::size_t total = n + g.extras.size();
  if (total == 0) return;
  // A single item was handled above, so a total of 1 means no items and one extra.
  if (total == 1) {
    openRewardGet(g.extras);
    return;
  }
  // Two items and one extra open the item popup with 2, then the list with all 3; all mail opens
  // only the list. No items and three extras also open only the list.
  if (n >= 2 && effectType != kAllMail) openRewardGet(g.items);
  append(g.extras, g.items);
  openRewardList(g.extras);
}

void RewardManager::showRewardToasts(const ResponseData& data) {
  RewardGrants::showPieceToast(data);
  RewardGrants::showListToasts(data, true);
}

void RewardManager::onAfterItemEffect() {
  if (!rewardChkList) return;
  // Instant clear opens its result whatever the size; for other types a lone reward opens nothing,
  // as the test needs at least two.
  if (effectType == kInstantClear) {
    openList("useinstant", rewardChkSubList.value_or(RewardList {}));
  } else if (rewardChkSubList && rewardChkSubList->size() > 1) {
    openRewardList(*rewardChkSubList);
  }
  // Emptied so that a second close shows nothing.
  rewardChkList.reset();
  rewardChkSubList.reset();
}
