/*
 * Shows which kinds of scroll a list of talents needs. Build clears the row, counts the talents
 * per kind, then places one icon for each kind with a count above zero.
 */
#include "rewards/ScrollView.h"

#include "engine/ui/HandleOps.h"

void ScrollView::registerType() {
  engine::ComponentRegistry::add<ScrollView>("ScrollView")
      .field("imgScroll", &ScrollView::imgScroll)
      .field("smallScroll", &ScrollView::smallScroll);
}

void ScrollView::Clear() {
  for (const auto& slot : imgScroll) engine::setEnabled(slot, false);
}

void ScrollView::Build(const std::vector<std::shared_ptr<TraitMainModel>>& ableTraitList) {
  Clear();
  if (ableTraitList.empty()) return;
  atkScroll = defScroll = supScroll = 0;
  for (const auto& trait : ableTraitList) {
    if (!trait) continue;
    // Each talent counts for one kind at most, the first it needs.
    if (trait->atk_scroll >= 1)
      ++atkScroll;
    else if (trait->def_scroll >= 1)
      ++defScroll;
    else if (trait->support_scroll >= 1)
      ++supScroll;
  }
  // The slot index moves only for kinds that are needed, while the sprite index is fixed per kind.
  // Counts of 2, 0, 1 put sprite 0 in the first slot and sprite 2 in the second.
  std::size_t next = 0;
  auto place = [&](int count, std::size_t sprite) {
    if (count < 1) return;
    // Slots or sprites missing from the scene leave the icon out.
    if (next >= imgScroll.size()) return;
    // The index advances before the null check, so an unset slot loses its icon and the next kind
    // takes the slot after it.
    engine::Image* slot = imgScroll[next++].get();
    if (!slot) return;
    if (sprite < smallScroll.size()) slot->setSprite(smallScroll[sprite].asset);
    slot->setEnabled(true);
  };
  place(atkScroll, 0);
  place(defScroll, 1);
  place(supScroll, 2);
}
