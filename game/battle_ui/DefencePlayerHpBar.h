#pragma once
// A castle health bar of the top bar: the side's face, its grade
// background, the bar scaled by health over maximum (not capped at 1), and
// in PvP the side's pool as a percentage, which also fires the side's
// health-triggered skill cards once each.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "title/LoadTarget.h"

class DMBase;

class DefencePlayerHpBar : public engine::Component {
public:
  static constexpr int kDefaultFace = 4500;

  static void registerType();

  void init(DMBase& side, int id);
  void updateHp(float hp, float maxHp);
  void updatePvpHp(DMBase& side);
  // The selected lord's face card; 4500 without a selected lord or its row.
  static int getLordMainCardId();
  static void imageLoaded(std::shared_ptr<const engine::Texture> texture, const LoadTarget& to);

  // hp over maxHp, at least 0; 0 for a maximum of 0.
  static float ratio(float hp, float maxHp);

  engine::Handle<engine::RawImage> imgCharBg;
  engine::Handle<engine::RawImage> imgCharFace;
  engine::ObjectHandle hpBar;
  engine::ObjectHandle trHpBar;
  engine::Handle<engine::Text> txt_pvpHp;
};
