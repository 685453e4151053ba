#pragma once
// The small HP bar above a lane unit: one of four styles by side, grade
// and boss flag, with a grade plate, the level in one or two digits, up to
// six buff icons and one card-combination icon. It sits on the pooled
// "HpBarObject"; the styles, sprites and slots are set on that template.
//
// Fields set in the scene: "normalHpBar", "grade4HpBar", "grade5HpBar",
// "bossHpBar" (objects, each with a child "게이지" and, but for the boss
// style, "등급판" with "num0/num0", "num1/num0", "num1/num1"), "gradeBg",
// "levelFont", "img_bufs" (sprite lists), "playerNormal", "playerHigh",
// "enemyNormal", "enemyHigh" (sprites), "sr_bufs" (sprite renderers) and
// "spr_combination_icon".

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/units/DUnit.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/SpriteRenderer.h"

class CombinationModel;

class DUnitHpBar final : public engine::Component {
public:
  static void registerType();

  // Chooses and dresses the style for the unit.
  void initHpBar(const DUnit& unit);
  // The gauge's x scale becomes hp / maxHp, within 0..1.
  void updateHpBar();
  void clearBufs();
  // The buff upkeep's refill: between beginBufs() and endBufs() each onBuf
  // takes the next slot, and a slot that shows the same icon as before is
  // left alone; endBufs() clears the slots left over.
  void beginBufs() { cnt_buf = 0; }
  void endBufs();
  // A combination buff's icon ("AtkUp", "DefUp").
  void onBuf(std::string_view effName);
  // A buff or debuff icon of a stat.
  void onBuf(std::string_view type, DUnit::Stat stat);
  void offBuf() {}
  void onCombinationBuff(const CombinationModel& comb_model);
  void offCombinationBuff();
  // After the buff upkeep: the icon shows the side's first active
  // combination (null: none), whatever combination it showed before.
  void refreshCombinationBuff(const CombinationModel* comb_model);

  engine::ObjectHandle getTargetHpBar() const { return targetHpBar; }
  engine::ObjectHandle getTargetHpGauge() const { return targetHpGauge; }
  int getBufCount() const { return cnt_buf; }
  // Whether the combination icon was last put on.
  bool combinationIconShown() const { return combinationIconOn; }
  void detach(const DUnit* u) {
    if (unit == u) unit = nullptr;
  }

  engine::ObjectHandle normalHpBar;
  engine::ObjectHandle grade4HpBar;
  engine::ObjectHandle grade5HpBar;
  engine::ObjectHandle bossHpBar;
  std::vector<engine::AssetRef<engine::Sprite>> gradeBg;
  engine::AssetRef<engine::Sprite> playerNormal;
  engine::AssetRef<engine::Sprite> playerHigh;
  engine::AssetRef<engine::Sprite> enemyNormal;
  engine::AssetRef<engine::Sprite> enemyHigh;
  std::vector<engine::AssetRef<engine::Sprite>> levelFont;
  std::vector<engine::AssetRef<engine::Sprite>> img_bufs;
  std::vector<engine::Handle<engine::SpriteRenderer>> sr_bufs;
  engine::Handle<engine::SpriteRenderer> spr_combination_icon;

private:
  void fillSlot(int icon);
  // Puts the combination's icon on, with no sprite while its picture has
  // not come in.
  static void showCombinationIcon(engine::SpriteRenderer& r, const CombinationModel& comb_model);

  // Cleared by the unit when it goes.
  const DUnit* unit { nullptr };
  engine::ObjectHandle targetHpBar;
  engine::ObjectHandle targetHpGauge;
  int cnt_buf { 0 };
  // Whether the combination icon was last put on (it may already have been
  // showing), so the frame's ask changes nothing while it holds.
  bool combinationIconOn { false };
  // What each buff slot shows, so a refill that puts the same icon back
  // touches nothing: kSlotClear (hidden, no sprite) or an icon index, -1
  // for a shown slot without one.
  static constexpr int kBufSlots = 6;
  static constexpr signed char kSlotClear = -2;
  std::array<signed char, kBufSlots> slotIcon { kSlotClear, kSlotClear, kSlotClear,
                                               kSlotClear, kSlotClear, kSlotClear };
};
