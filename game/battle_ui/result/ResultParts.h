#pragma once
// The small steps the result screen and start banner repeat: finding their
// objects in the battle scene, showing, fading and sliding them, the battle
// effect sounds, and the reward slots' operations. Every step takes an
// empty handle as nothing to do.

#include <memory>
#include <string>
#include <string_view>

#include "battle/requests/InterDefence.h"
#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "protocol/Response.h"

class RewardItem;

namespace resultparts {

using H = engine::ObjectHandle;
using Mode = InterDefence::DefenceType;

inline bool mode(Mode m) {
  return InterDefence::type == m;
}

// The object at the path in the popup's scene (every scene without the
// popup); a miss is logged and gives an empty handle.
H at(std::string_view path);
H below(const H& parent, std::string_view path);

void show(const H& o, bool on);
bool shown(const H& o);
void setText(const H& o, const std::string& text);
// The alpha of the object's own colourable components, at once or over
// the duration (unscaled: ignoring the time scale).
void alphaNow(const H& o, float alpha);
void fade(const H& o, float alpha, float duration, bool unscaled);
void fadeIn(const H& o, float duration);
// Moves from its place + offset back to its place.
void slideIn(const H& o, engine::Vec3 offset, float duration,
             engine::Ease ease = engine::Ease::OutExpo);
// Moves from its place to its place + offset.
void slideOut(const H& o, engine::Vec3 offset, float duration,
              engine::Ease ease = engine::Ease::OutExpo);

// A battle effect sound ("mp3").
void effect(std::string_view name);
void music(std::string_view name);

// The picture "BattleGrade"/<grade>.png into the target's raw image.
void gradePicture(int grade, const H& target);

// --- Reward slots (DefenceRewardSlot on the slot object) ---
void slotHide(const H& slot);
void slotInit(const H& slot, const BeanPtr& item, bool isSpecial, bool firstSlot);
void slotShow(const H& slot);
// The item the slot was set up with; null for an empty slot.
std::shared_ptr<RewardItem> slotItem(const H& slot);
// RouletteManager::prepare on the roulette object.
void roulettePrepare(const H& roulette);

}  // namespace resultparts
