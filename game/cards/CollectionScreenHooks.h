#pragma once
// What the collection page asks of screens that land later; each owner
// fills its slots in its install. Empty: the step does nothing (a member
// cell stays empty, a read-out keeps its text).

#include <functional>

namespace engine {
class Object;
}

struct CollectionScreenHooks {
  // card_ui: DeploySlot::Init on the deck-slot cell carried by `cell`.
  std::function<void(engine::Object* cell)> initMemberSlot;
  // card_ui: DeploySlot::Clear then DeploySlot::BuildCollection(cardId):
  // the card's art, grade background and frame, army-type icon, name and
  // cost, greyed when the player does not hold it.
  std::function<void(engine::Object* cell, int cardId)> buildMemberSlot;
  // purchase: SilverPanel::Build(silver, true) on the read-out `panel`.
  std::function<void(engine::Object* panel, int silver)> silverPanelBuild;
  // purchase: CashPanel::Build(cash, true) on the read-out `panel`.
  std::function<void(engine::Object* panel, int cash)> cashPanelBuild;

  static CollectionScreenHooks& get();
};
