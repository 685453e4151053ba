#pragma once
// A floating number over a unit: a hit's or a heal's amount drawn with the
// digit pictures of its kind, rising and fading out in about half a second.
// Six variants of one to six digits sit side by side in the object, so a
// number needs only picture swaps. A number parks itself in the battle's
// pool of numbers (DefenceObjectPoolManager::GetCopy) when its fade ends, or
// without a pool manager removes itself (the engine keeps the destroyed
// copy for the template's next instance), so a running battle builds no new
// objects once warm. A parked copy keeps the digit images it found.
//
// Children: lengthType[k] holds "num0" (highest digit) to "num" + k, each
// with a SpriteRenderer.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/SpriteRenderer.h"

class NumObject : public engine::Component {
public:
  enum class NumType : int { Dmg = 0, CriDmg = 1, SkillDmg = 2, Heal = 3 };
  static constexpr int kVariants = 6;
  static constexpr const char* kResource = "Defence/NumObject";

  static void registerType();

  // A number from the resource under parent at position (world), started
  // with the amount; null (logged once) when the resource cannot be had.
  static NumObject* make(engine::Object* parent, engine::Vec3 position, int dmg, NumType type);

  void awake() override;

  void Init(int dmg, NumType type);
  void showEffect();
  void dmgEffect();

  // The digits shown, highest first ("999999" at a million and more).
  static std::string digitsFor(int dmg);
  // The same into `out`, without a string; returns how many.
  static int digitsFor(int dmg, char (&out)[8]);

  std::vector<engine::AssetRef<engine::Sprite>> dmgFont;
  std::vector<engine::AssetRef<engine::Sprite>> criFont;
  std::vector<engine::AssetRef<engine::Sprite>> skillFont;
  std::vector<engine::AssetRef<engine::Sprite>> healFont;
  std::vector<engine::ObjectHandle> lengthType;
  int length { 0 };
  NumType type { NumType::Dmg };

private:
  engine::Routine dmgFadeOut();
  std::vector<engine::AssetRef<engine::Sprite>>& font();
  // The digit images of variant k, found when it is first shown.
  std::span<const engine::Handle<engine::SpriteRenderer>> digitImages(int k);

  // The digit images of one variant (k + 1 of them), in fixed room so that
  // finding them allocates nothing.
  struct Digits {
    std::array<engine::Handle<engine::SpriteRenderer>, kVariants> images;
    int count { 0 };
  };
  // The digit images of each variant, found once per life of the copy.
  std::array<Digits, kVariants> m_digits;
};
