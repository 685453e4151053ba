#include "social/DeckFigureView.h"

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shop/CostumeData.h"
#include "social/DeckFigures.h"
#include "social/RankPlayer.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

DeckFigureView::Figures DeckFigureView::bySlot(const std::vector<Figure>& figures) {
  Figures out;
  for (int slot = 0; slot < Deploy::kSlots; ++slot) {
    const int figure = DeckFigures::figureOf(slot);
    if (figure < 0) continue;
    const auto at = static_cast<std::size_t>(figure);
    if (at < figures.size()) out[slot] = figures[at];
  }
  return out;
}

void DeckFigureView::hide(const Figures& figures) {
  for (const auto& [slot, figure] : figures) engine::setActive(figure, false);
}

void DeckFigureView::show(engine::SkeletonGraphic* figure, int cardId, int grade,
                          const std::string& image, engine::Vec3 standardSize) {
  if (!figure) return;
  figure->clearSkeletonData();
  figure->setMaterial(nullptr);
  figure->setStartingAnimation("idle");
  const float scale = CardData::getArmyScale(cardId, grade);
  figure->object()->setLocalScale(
      { standardSize.x * scale, standardSize.y * scale, standardSize.z * scale });
  TextureLoader::reqCount += 1;
  TextureLoader::requestDSpineObject("ArmyBase", image, ImageLoader::procArmySpineUI,
                                     LoadTarget(figure));
}

void DeckFigureView::showRankDeck(const RankPlayer& row, const Figures& figures,
                                  engine::Vec3 standardSize) {
  hide(figures);
  const RankPlayer::Pairs costumes =
      row.costume_list.empty() ? RankPlayer::Pairs {} : row.getCostumeMap();
  const RankPlayer::Pairs grades = row.getCardGradeMap();
  for (const DeckFigures::Placed& p : DeckFigures::place(row.card_list)) {
    auto figure = figures.find(p.slot);
    if (figure == figures.end()) continue;
    const auto model = CardData::getModel(p.cardId);
    if (!model) continue;
    std::string image = model->getImage(false);
    if (const std::int32_t* c = costumes.get(p.cardId))
      if (auto costume = CostumeData::getCostumeModel(*c)) image = costume->cos_image;
    const std::int32_t* g = grades.get(p.cardId);
    show(figure->second.get(), p.cardId, g ? *g : model->grade, image, standardSize);
  }
}
