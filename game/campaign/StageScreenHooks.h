#pragma once
// What the stage page, the event stage page and the instant-clear popups ask
// of subsystems that land later; each owner fills its slots in its install.
// Empty: the step does nothing (a panel keeps what it shows, nothing opens,
// no bonus event runs, the event stage is not over).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

struct StageScreenHooks {
  // --- purchase: the top bar's read-outs and the purchase popup ---
  // ApPanel::Build(player, true) on the panel carried by `panel`.
  std::function<void(engine::Object* panel)> apPanelBuild;
  // SilverPanel::Build(silver, true) / CashPanel::Build(cash, true).
  std::function<void(engine::Object* panel, int silver)> silverPanelBuild;
  std::function<void(engine::Object* panel, int cash)> cashPanelBuild;
  // The panel's OnEnd when its page hides.
  std::function<void(engine::Object* panel)> panelEnd;
  // Opens the purchase popup "pay_new" on the page `tab` (4: stamina).
  std::function<void(int tab)> openPay;

  // --- lobby: running events ---
  // EventMain::isEndEventStage().
  std::function<bool()> isEndEventStage;
  // One entry of a dungeon bonus event list (EventMain dungeonExpList,
  // dungeonSilverList, dungeonPointList).
  struct BonusEvent {
    std::string value1;
    std::int64_t end_at { 0 };
  };
  enum class Bonus { Exp, Silver, Point };
  std::function<std::vector<BonusEvent>(Bonus list)> bonusEvents;

  // --- shop: ShopData::from_eventStage, so that the shop's back button
  // returns to the event stage page ---
  std::function<void(bool)> setShopFromEventStage;

  // --- equipment: the `image` of the equipment material row of `id` ---
  std::function<std::optional<std::string>(int id)> equipMaterialImage;

  static StageScreenHooks& get();
  static void reset() { get() = StageScreenHooks {}; }
};
