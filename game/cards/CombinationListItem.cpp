/*
 * Fills one row of the combination list for a given deck. Build stores the combination, decides
 * from the deck's card ids whether it is ready, and then sets the member cells, texts, gauge and
 * level stars to match. The result stays in is_ready for the list to count, and the stored
 * combination is what ClickButtonInfo hands to the "combination_info" popup.
 */
#include "cards/CombinationListItem.h"

#include <algorithm>
#include <string>

#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

void CombinationListItem::registerType() {
  engine::ComponentRegistry::add<CombinationListItem>("CombinationListItem")
      .field("text_combination_name", &CombinationListItem::text_combination_name)
      .field("text_ready", &CombinationListItem::text_ready)
      .field("text_combination_level", &CombinationListItem::text_combination_level)
      .field("text_combination_info", &CombinationListItem::text_combination_info)
      .field("flag_cover", &CombinationListItem::flag_cover)
      .field("view_card_list", &CombinationListItem::view_card_list)
      .field("img_level_gauge", &CombinationListItem::img_level_gauge)
      .field("level_guide_star", &CombinationListItem::level_guide_star);
  engine::UiActions::add<CombinationListItem>("ClickButtonInfo",
                                              &CombinationListItem::ClickButtonInfo);
}

void CombinationListItem::Build(int deploy_index, std::shared_ptr<CombinationModel> model) {
  comb_model = std::move(model);
  if (!comb_model) return;
  const CombinationModel& m = *comb_model;
  engine::setText(text_combination_name, m.getName().value_or(std::string()));
  std::vector<int> ids;
  if (auto deck = CardData::getDeploy(deploy_index)) ids = deck->getDeployCardList();
  // A missing or empty deck is not ready. The check on ids matters for a combination without
  // readable members, which activeCombination accepts for any ids.
  is_ready = !ids.empty() && m.activeCombination(ids);

  // Hide every cell first: a reused row may have shown more members before. The loop below turns
  // on just the cells it fills, and members beyond the cells set in the scene are not shown.
  for (const auto& cell : view_card_list)
    if (CombinationCardSlot* c = cell.get()) c->object()->setActive(false);
  const std::vector<int> members = m.getCardIds();
  for (std::size_t i = 0; i < members.size() && i < view_card_list.size(); ++i) {
    CombinationCardSlot* cell = view_card_list[i].get();
    if (!cell) continue;
    cell->Build(CardData::getModel(members[i]));
    // The grey goes by the deck alone, so a card the player holds but has not placed is grey too.
    cell->setDeploy(std::find(ids.begin(), ids.end(), members[i]) != ids.end());
    cell->object()->setActive(true);
  }

  engine::setText(text_ready,
                  is_ready ? "<color=#c6ff00>READY</color>" : "<color=#e0e0e0>OFF</color>");
  engine::setActive(flag_cover, !is_ready);
  const int level = m.getLevel(false);
  const int k = static_cast<int>(members.size());
  // The grade sum the level stands for, and at least the sum for level 1: with 3 members, level 2
  // shows 6 and level 0 shows 3.
  engine::setText(text_combination_level, std::to_string(level * k < 1 ? k : level * k));
  if (engine::Image* gauge = img_level_gauge.get()) {
    const int a = m.getTotalCardGrade(false);
    const int b = m.getTotalCardGrade(true);
    // The held grade sum as a share of the highest possible one: 9 of 18 fills half. The test on b
    // also keeps the division away from zero.
    gauge->setFillAmount(a < 1 || b < 1 ? 0.0f : static_cast<float>(a) / static_cast<float>(b));
    gauge->setMaterial(is_ready ? nullptr : ImageLoader::grayMaterial);
  }
  // Star i stands for level i + 1. In a ready row at level 2 the first two stars are uncovered; in
  // a row that is not ready all are covered. With 3 members the labels read 3, 6, 9 and so on.
  for (std::size_t i = 0; i < level_guide_star.size(); ++i) {
    engine::Object* star = level_guide_star[i].get();
    if (!star) continue;
    if (engine::Object* cover = star->findChild("cover"))
      cover->setActive(!is_ready || static_cast<int>(i) >= level);
    if (engine::Object* label = star->findChild("Text"))
      if (auto* t = label->getComponent<engine::Text>())
        t->setText(std::to_string(k * (static_cast<int>(i) + 1)));
  }
  engine::setText(text_combination_info, m.getInfo(level));
}

void CombinationListItem::ClickButtonInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (comb_model) GameView::loadPopupSimple("combination_info", GameView::Args { comb_model });
}
