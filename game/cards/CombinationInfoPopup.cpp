/*
 * Shows one combination's name and a line of effect text for each level. onEnable takes the
 * combination from the popup's arguments and hands it to Build, which fills both texts or, without
 * a combination, empties them. Both ways through Build end by reporting the load as complete.
 */
#include "cards/CombinationInfoPopup.h"

#include <any>
#include <string>

#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "title/TextureLoader.h"

void CombinationInfoPopup::registerType() {
  engine::ComponentRegistry::add<CombinationInfoPopup>("CombinationInfoPopup")
      .field("text_name", &CombinationInfoPopup::text_name)
      .field("text_info", &CombinationInfoPopup::text_info);
}

void CombinationInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Dropped first, so that a showing without a usable argument does not repeat the last
  // combination. The pointer form of any_cast below yields null for another type instead of
  // throwing.
  comb_model.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* m = std::any_cast<std::shared_ptr<CombinationModel>>(&args[0]))
        comb_model = *m;
  }
  Build(comb_model);
}

void CombinationInfoPopup::Build(const std::shared_ptr<CombinationModel>& model) {
  if (!model) {
    engine::setText(text_name, "");
    engine::setText(text_info, "");
    TextureLoader::loadComplete();
    return;
  }
  engine::setText(text_name, model->getName().value_or(std::string()));
  const int cur = model->getLevel(false);
  // One line per level: a maximum from the master table is bounded as the
  // grade stars are.
  const int max = GradeStarMaker::boundedStars(model->getLevel(true), "combination info");
  const int k = static_cast<int>(model->getCardIds().size());
  std::string lines;
  for (int level = 1; level <= max; ++level) {
    if (level > 1) lines += "\n";
    // The lines start at level 1, so a current level of 0 marks none.
    if (level == cur) lines += "<color=#042985>";
    // The number is the lowest grade sum that reaches the level: with 3 members, level 2 reads
    // "★6".
    lines += "★" + std::to_string(k * level) + ": " + model->getInfo(level);
    if (level == cur)
      lines +=
          L::get("ID_POPUP_COMBINATION_INFO_MSG_CUR_BUFF").value_or(std::string()) + "</color>";
  }
  engine::setText(text_info, lines);
  TextureLoader::loadComplete();
}
