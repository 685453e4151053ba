/*
 * Moves materials between listed card tiles and the slot tiles, and guards the send button. Tile
 * state is copied into plain Material values, the tap rule works on those copies, and they are
 * written back to the tiles when the rule answers Added. The caller's `have` map ties a chosen
 * card id to its list tile: tapListed fills it and releaseSlot looks the tile up there to reset
 * it, so both need the same map.
 */
#include "synthesis/MaterialSteps.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisModel.h"

namespace synthesis {

std::string text(const std::string& key) {
  return L::get(key).value_or("");
}

void notice(const std::string& key) {
  GameView::loadNotice(text(key));
}

void sound(const char* name) {
  SoundManager::playSound(SoundManager::kEffect, name);
}

// Works for any number of tiles: those past the fifth are left out, and missing or dead ones stay
// default materials.
std::array<Material, 5> slotMaterials(const SlotTiles& slots) {
  std::array<Material, 5> out {};
  for (std::size_t i = 0; i < out.size() && i < slots.size(); ++i)
    if (const ArmyInfoSlot* s = slots[i].get(); s && s->getCardInfo() != 0) out[i] = s->material();
  return out;
}

// A null recipe adds no stored points, so the sum is then the slots' points alone.
long long totalPoints(const SynthesisModel* recipe, const SlotTiles& slots) {
  long long total = recipe ? SynthesisData::storedPoint(recipe->id) : 0;
  for (const auto& handle : slots)
    if (const ArmyInfoSlot* slot = handle.get(); slot && slot->getCardInfo() != 0)
      total += slot->getSynMakePoint();
  return total;
}

int filledSlots(const SlotTiles& slots) {
  int filled = 0;
  for (const auto& handle : slots)
    if (const ArmyInfoSlot* s = handle.get(); s && s->getCardInfo() != 0) ++filled;
  return filled;
}

void showInSlot(ArmyInfoSlot& slot, int cardId, const Material& m, const SlotLook& look) {
  slot.object()->setActive(true);
  slot.Clear(true);
  slot.Build(cardId, 0);
  slot.setMaterial(m);
  if (!look.bonusType.empty()) slot.setImgBonus(look.bonusType);
  slot.BuildSynthesisExp(look.single);
  slot.unCheck();
  slot.onStartEffectView();
}

int tapListed(ArmyInfoSlot& tile, const SlotTiles& slots, HaveMap& have, const SlotLook& look,
              const std::function<bool()>& limitCheck) {
  // Comes before limitCheck, so a used-up card gives the error sound without the limit being
  // consulted.
  if (tile.addAll >= 10) {
    sound("error_001");
    return -1;
  }
  if (tile.getCardInfo() == 0) return -1;
  if (limitCheck && !limitCheck()) return -1;
  std::array<Material, 5> materials = slotMaterials(slots);
  std::map<int, int> selected;
  // Maps each chosen card id to the index of the slot holding it: with cards 7 and 9 in slots 0
  // and 1, id 9 gives 1.
  for (const auto& [id, listed] : have) {
    int at = 0;
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (materials[i].cardId == id) at = static_cast<int>(i);
    selected[id] = at;
  }
  Material listed = tile.material();
  const Material before = listed;
  int slotIdx = -1;
  const TapResult r = tap(tile.tapInput(), listed, materials, selected, slotIdx);
  if (r == TapResult::Ignored) return -1;
  if (r == TapResult::WholeUsed) {
    sound("error_001");
    return -1;
  }
  if (r == TapResult::Full) {
    sound("error_001");
    notice(noticeOf(r));
    return -1;
  }
  // Refusals handled below are heard as a click followed by the error; the returns above skip the
  // click.
  sound("click");
  if (r != TapResult::Added) {
    // The refusal leaves the counters as they were.
    tile.setMaterial(before);
    sound("error_001");
    notice(noticeOf(r));
    return -1;
  }
  tile.setMaterial(listed);
  // Remembers the list tile under its card id, which is how releaseSlot finds it later.
  have[tile.getCardInfo()] = engine::Handle<ArmyInfoSlot>(&tile);
  if (slotIdx >= 0 && slotIdx < static_cast<int>(slots.size()))
    if (ArmyInfoSlot* slot = slots[static_cast<std::size_t>(slotIdx)].get())
      showInSlot(*slot, tile.getCardInfo(), materials[static_cast<std::size_t>(slotIdx)], look);
  tile.BuildSynthesisExpBot();
  tile.unCheck();
  return slotIdx;
}

bool releaseSlot(ArmyInfoSlot& slot, HaveMap& have) {
  // The id and the list tile are fetched before anything is cleared, because the rebuild and the
  // erase below depend on them.
  const int id = slot.getCardInfo();
  if (id == 0) return false;
  auto it = have.find(id);
  ArmyInfoSlot* listed = it != have.end() ? it->second.get() : nullptr;
  slot.Clear(false);
  slot.synPlusExp = slot.synMinExp = slot.addAll = 0;
  slot.object()->setActive(false);
  // A list tile that is unknown or gone is skipped; the slot is emptied and the card leaves `have`
  // all the same.
  if (listed) {
    listed->synPlusExp = listed->synMinExp = listed->addAll = 0;
    listed->Clear(false);
    listed->Build(id, 0);
    listed->unCheck();
  }
  if (it != have.end()) have.erase(it);
  return true;
}

int tutorialState() {
  const auto& q = Quest2Data::playerQuest2;
  // Without quest counters this gives 0, which inTutorial counts as being in the tutorial.
  return q ? q->do_synthesis : 0;
}

bool inTutorial() {
  const int state = tutorialState();
  return state == 0 || state == 1;
}

void confirmSend(int curPercent, std::function<void()> send) {
  sound("click");
  // In state 1 a gauge of 80 gets the notice and 100 gets the question; in state 2 a gauge of 80
  // gets the question too.
  if (!inTutorial() || curPercent >= 100) {
    GameView::loadPopupSimple("Decision",
                              GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                               text("ID_PAGE_SYNTHESIS_MSG_POPUP_CONFIRM"),
                                               GameView::Action(std::move(send)) });
    return;
  }
  notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
}

}  // namespace synthesis
