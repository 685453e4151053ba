/*
 * Fills a row of reward slots and moves an aim along them until a planned number of moves is used
 * up. The order of calls matters: prepare resets the plan and the move count, one of the two fill
 * methods places the rewards and adds the target's distance to the plan, and startRoulette sets
 * the aim going. From there each finished tween calls rollingAim again, with curMoveCount and
 * maxMoveCount as the shared state. The final call shows the finish effect, and a delayed
 * endAction raises the flag that isEnd reports.
 */
#include "battle_ui/result/RouletteManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "battle/requests/InterDefence.h"
#include "battle_ui/result/DRouletteItemSlot.h"
#include "campaign/StageModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"

namespace {

// The index is not checked here, so callers must keep it below the list's size.
DRouletteItemSlot* slotAt(const std::vector<engine::ObjectHandle>& slots, int i) {
  engine::Object* o = slots[static_cast<std::size_t>(i)].get();
  return o ? o->getComponent<DRouletteItemSlot>() : nullptr;
}

engine::Object* aimChild(const engine::ObjectHandle& aim, const char* name) {
  engine::Object* o = aim.get();
  return o ? o->findChild(name) : nullptr;
}

const std::vector<std::shared_ptr<RewardItem>>* displayRewards() {
  const auto& stage = InterDefence::stageModel;
  return stage ? &stage->displayRewardList : nullptr;
}

bool isPuzzle(const RewardItem& r) {
  return r.type && *r.type == "Puzzle";
}

}  // namespace

void RouletteManager::registerType() {
  engine::ComponentRegistry::add<RouletteManager>("RouletteManager")
      .field("aimObj", &RouletteManager::aimObj)
      .field("rouletteSlot", &RouletteManager::rouletteSlot);
}

// What the scene has set wins; the searches only fill gaps. A slot that isn't found is skipped, so
// without "slot3" the object "slot4" lands at index 2.
void RouletteManager::awake() {
  if (!aimObj.get()) aimObj = object()->findChild("aim");
  if (engine::Object* arrow = aimChild(aimObj, "화살표"))
    if (auto* anim = arrow->getComponent<engine::Animator>(); anim && !anim->controller())
      anim->setController(std::dynamic_pointer_cast<const engine::AnimatorController>(
          engine::Resources::load(kArrowController, engine::AssetKind::Animator)));
  if (rouletteSlot.empty())
    for (int i = 1; i <= ITEM_NUM; ++i)
      if (engine::Object* s = object()->findChild("slot" + std::to_string(i)))
        rouletteSlot.emplace_back(s);
}

void RouletteManager::prepare() {
  if (engine::Object* light = aimChild(aimObj, "선택빛")) light->setActive(false);
  for (int i = 0; i < slotCount(); ++i)
    if (DRouletteItemSlot* s = slotAt(rouletteSlot, i)) s->Clear();
  // 5 * 3 = 15 moves, full cycles only. placeRewards adds the rest on top, so this reset has to
  // come before each fill.
  maxMoveCount = ITEM_NUM * MAX_SPIN;
  curMoveCount = 0;
}

bool RouletteManager::checkSpecialReward(const RewardItem& reward) {
  const auto* shown = displayRewards();
  if (!shown || !reward.type) return false;
  const RewardItem* decides = nullptr;
  // The loop runs on after a match so that the last one decides: with silver advertised as 100 and
  // then 200, a reward of 100 silver is not special.
  for (const auto& d : *shown)
    if (d && d->type == reward.type && d->id == reward.id) decides = d.get();
  if (!decides) return false;
  return *reward.type != "Silver" || decides->amount == reward.amount;
}

int RouletteManager::getSpecialCount(const std::vector<RewardItem>& rewards) {
  return static_cast<int>(std::count_if(rewards.begin(), rewards.end(), &checkSpecialReward));
}

// The list is taken by value, so the replacements and the later swap leave the caller's rewards
// alone.
void RouletteManager::initRouletteItem(std::vector<RewardItem> rewards, int targetNum) {
  const auto* shown = displayRewards();
  std::vector<RewardItem> advertised;
  if (shown)
    for (const auto& d : *shown)
      if (d) advertised.push_back(*d);
  const int n = static_cast<int>(advertised.size());
  const int goal = std::min(n, SPECIAL_REWARD_NUM);
  // Entries 1 to 4 (of those the list has) take advertised rewards; the won
  // reward at 0 and puzzles stay. The replacements are bounded, since
  // advertised rewards that another advertised entry overrules never count.
  const int last = std::min(static_cast<int>(rewards.size()) - 1, ITEM_NUM - 1);
  // Draws that hit a puzzle do not count as tries, so the loop below would never end if entries 1
  // to `last` were all puzzles.
  const bool replaceable =
      last >= 1 && std::any_of(rewards.begin() + 1, rewards.begin() + last + 1,
                               [](const RewardItem& r) { return !isPuzzle(r); });
  // Two advertised rewards allow 4 * 2 = 8 replacements. With none, the goal and this bound are
  // both 0, so the loop is not entered and `k % n` never divides by zero.
  const int maxTries = (ITEM_NUM - 1) * n;
  int k = 0;
  while (replaceable && k < maxTries && getSpecialCount(rewards) < goal) {
    const int i = engine::Random::current().range(1, last + 1);
    RewardItem& entry = rewards[static_cast<std::size_t>(i)];
    if (isPuzzle(entry)) continue;
    entry = advertised[static_cast<std::size_t>(k % n)];
    ++k;
  }
  placeRewards(rewards, targetNum, true);
}

void RouletteManager::initRouletteItemMain(std::vector<RewardItem> rewards, int targetNum) {
  placeRewards(rewards, targetNum, false);
}

void RouletteManager::placeRewards(std::vector<RewardItem>& rewards, int targetNum,
                                   bool markSpecial) {
  const int count = static_cast<int>(rewards.size());
  // The won reward arrives at index 0 and trades places with the entry at the target. This must
  // precede the slot loop, which maps list index to slot index directly.
  if (targetNum >= 0 && targetNum < count && count > 0)
    std::swap(rewards[static_cast<std::size_t>(targetNum)], rewards[0]);
  for (int s = 0; s < slotCount(); ++s) {
    DRouletteItemSlot* slot = slotAt(rouletteSlot, s);
    if (!slot) continue;
    if (s >= count) {
      slot->Clear();
      continue;
    }
    const RewardItem& r = rewards[static_cast<std::size_t>(s)];
    slot->onBuild(r, markSpecial && checkSpecialReward(r), false);
  }
  if (targetNum >= 0 && targetNum < slotCount())
    targetPos = rouletteSlot[static_cast<std::size_t>(targetNum)];
  rewardNum = targetNum;
  // With five slots and target 2 the plan is 15 + 3 = 18 moves; the last has index 17, and 17 % 5
  // = 2 is the target.
  maxMoveCount += targetNum + 1;
  engine::Object* aim = aimObj.get();
  engine::Object* first = slotCount() > 0 ? rouletteSlot[0].get() : nullptr;
  if (aim && first) aim->setPosition(first->position());
}

void RouletteManager::startRoulette() {
  endFlag = false;
  rollingAim();
}

void RouletteManager::rollingAim() {
  if (curMoveCount >= maxMoveCount) {
    showFinishEffect();
    return;
  }
  engine::Object* aim = aimObj.get();
  if (!aim || slotCount() == 0) return;
  engine::Object* slot = rouletteSlot[static_cast<std::size_t>(curMoveCount % slotCount())].get();
  const engine::Vec3 at = aim->position();
  // Only x follows the slot; the aim keeps its own height and depth. An empty slot handle still
  // uses up a move, with the aim standing still.
  const float x = slot ? slot->position().x : at.x;
  // A duration of 0 makes the aim jump, and the delay sets the pace. The first move has no delay,
  // so 18 moves take about 17 * 0.1 = 1.7 seconds.
  engine::Tween::moveTo(aim, { x, at.y, at.z },
                        { .duration = 0,
                          .delay = curMoveCount == 0 ? 0 : kStepSeconds,
                          .ease = engine::Ease::Linear,
                          .onComplete = [self = engine::Handle<RouletteManager>(this)] {
                            if (RouletteManager* r = self.get()) r->rollingAim();
                          } });
  // Raised last, because the slot index and the first-move delay above are taken from the count
  // before this move.
  ++curMoveCount;
}

void RouletteManager::showFinishEffect() {
  if (engine::Object* light = aimChild(aimObj, "선택빛")) light->setActive(true);
  if (engine::Object* arrow = aimChild(aimObj, "화살표"))
    if (auto* anim = arrow->getComponent<engine::Animator>()) anim->setTrigger("arrowPlay");
  // The handle is looked up again when the delay is over, so a roulette destroyed in the meantime
  // is not touched.
  callLater("endAction", kEndDelaySeconds, [self = engine::Handle<RouletteManager>(this)] {
    if (RouletteManager* r = self.get()) r->endAction();
  });
}
