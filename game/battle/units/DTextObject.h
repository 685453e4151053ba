#pragma once
// The floating text over a unit's HP bar, on the pooled "TextObject"
// template: a trait's name when it fires, the evade text of a missed
// strike, or a condition word when a condition lands. Condition texts run
// their own tweens; trait and evade texts restart the template's animator,
// whose clip calls playTraitText_1 (the tween chain that ends with
// endTextPlay), so each such text frees its unit's entry when it ends.

#include <memory>
#include <string>
#include <vector>

#include "battle/units/DUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

class DTrait;

class DTextObject : public engine::Component {
public:
  enum class TextType : int { TRAIT = 0, MISS = 1, CONDITION = 2 };
  enum class CondID : int { STUN = 0, FREEZE = 1, IMMUNE = 2, ELECTRIC = 3 };

  // The component type and the methods its clip and tweens call by name.
  static void registerType();

  engine::Handle<engine::SpriteRenderer> textImage;
  std::vector<engine::AssetRef<engine::Sprite>> TextArray;
  std::vector<engine::AssetRef<engine::Sprite>> img_trait;
  engine::Handle<engine::SpriteRenderer> sr_trait;
  engine::Handle<engine::TextMesh> txt_trait;
  engine::Handle<engine::Animator> anim;

  // An evade text with that line.
  void initUIText(const std::string& text, DUnit* owner);
  void initTraitText(const DTrait& trait, DUnit* owner);
  void initCondText(DUnit::UnitCond cond);
  void runTextAnimation();
  void playCondText_1();
  void playCondText_2();
  void playTraitText_1();
  void playTraitText_2();
  void playTraitText_3();
  void endBlock() { blocked = false; }
  // Frees the unit's entry for the text and returns the object to the pool.
  void endTextPlay();

  TextType getTextType() const { return textType; }
  bool isBlocked() const { return blocked; }

private:
  std::weak_ptr<DUnit> unit;
  TextType textType { TextType::TRAIT };
  bool blocked { false };
};
