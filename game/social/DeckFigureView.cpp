/*
 * Draws a stored deck as animated figures, each with its card's name. bySlot keys a layout's
 * figures by deck slot; showRankDeck hides them, places the row's cards and hands each to show,
 * which sets scale and name and requests the skeleton. Every skeleton request raises
 * TextureLoader::reqCount before it is made, the one for the default skeleton included.
 */
#include "social/DeckFigureView.h"

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/L.h"
#include "shop/CostumeData.h"
#include "social/DeckFigures.h"
#include "social/RankPlayer.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

// A slot with no figure, or with a figure index past the end of the vector, gets no entry. A
// layout with fewer figures therefore works, and callers must expect missing slots.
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

namespace {

constexpr const char* kDefaultSkeleton = "default";
constexpr const char* kNameBox = "cardName";

// The box and name under the figure, made once, held at the screen's size
// against the figure's own scale (its sign included: the name never reads
// mirrored).
void nameBox(engine::Object& figure, const std::string& name) {
  engine::Object* box = figure.findChild(kNameBox);
  if (!box) {
    box = engine::Object::create(kNameBox, &figure);
    box->setAnchors({ 0, 0 }, { 1, 1 });
    box->setSizeDelta({ 0, 0 });
    auto* back = box->addComponent<engine::Image>();
    // Neither box nor label takes raycasts, so a press on the name reaches what lies beneath.
    back->setRaycastTarget(false);
    engine::Object* label = engine::Object::create("textName", box);
    label->setAnchors({ 0, 0 }, { 1, 1 });
    label->setSizeDelta({ -8, 0 });
    auto* t = label->addComponent<engine::Text>();
    if (L::currentFont) t->setFont(L::currentFont);
    t->setFontSize(16);
    t->setWrap(true);
    t->setRaycastTarget(false);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
  }
  // A child's scale is multiplied by its parent's, so the box takes the reciprocal: a figure at x
  // -0.25 gives the box -4, and the product is 1. A zero scale uses 1 to avoid dividing by zero.
  const engine::Vec3 s = figure.localScale();
  const auto inverse = [](float v) { return v == 0 ? 1.0f : 1.0f / v; };
  box->setLocalScale({ inverse(s.x), inverse(s.y), 1 });
  if (engine::Object* label = box->findChild("textName"))
    if (auto* t = label->getComponent<engine::Text>()) t->setText(name);
  box->setActive(true);
}

// Passes no failure callback, so a default skeleton that fails too ends the matter instead of
// being asked for again.
void showDefault(const LoadTarget& target) {
  TextureLoader::reqCount += 1;
  TextureLoader::requestDSpineObject("ArmyBase", kDefaultSkeleton, ImageLoader::procArmySpineUI,
                                     target);
}

}  // namespace

void DeckFigureView::show(engine::SkeletonGraphic* figure, int cardId, int grade,
                          const std::string& image, engine::Vec3 standardSize) {
  if (!figure) return;
  // The same figure serves one deck after another, so the previous skeleton and material are
  // cleared before the new ones are requested.
  figure->clearSkeletonData();
  figure->setMaterial(nullptr);
  figure->setStartingAnimation("idle");
  const float scale = CardData::getArmyScale(cardId, grade);
  // Set before nameBox, which reads this scale in order to undo it. With standardSize.x of -0.25
  // and an army scale of 1.2, x becomes -0.3.
  figure->object()->setLocalScale(
      { standardSize.x * scale, standardSize.y * scale, standardSize.z * scale });
  const auto model = CardData::getModel(cardId);
  nameBox(*figure->object(), model ? model->GetName1() : std::string());
  TextureLoader::reqCount += 1;
  // A skeleton that cannot be had (none of that name, a failed bundle)
  // gives way to the default one, so the figure still shows.
  TextureLoader::requestDSpineObject(
      "ArmyBase", image, ImageLoader::procArmySpineUI, LoadTarget(figure),
      [](const LoadTarget& target) {
        // The target is resolved again here, because the figure may be gone by the time the
        // failure is reported.
        if (target.get<engine::SkeletonGraphic>()) showDefault(target);
      });
}

void DeckFigureView::showRankDeck(const RankPlayer& row, const Figures& figures,
                                  engine::Vec3 standardSize) {
  hide(figures);
  // Without a costume list the map stays empty, and each card keeps its model's own image.
  const RankPlayer::Pairs costumes =
      row.costume_list.empty() ? RankPlayer::Pairs {} : row.getCostumeMap();
  const RankPlayer::Pairs grades = row.getCardGradeMap();
  for (const DeckFigures::Placed& p : DeckFigures::place(row.card_list)) {
    auto figure = figures.find(p.slot);
    // A card whose slot has no figure in this layout is passed over, as is one without a model.
    if (figure == figures.end()) continue;
    const auto model = CardData::getModel(p.cardId);
    if (!model) continue;
    std::string image = model->getImage(false);
    // The costume image wins only if the row names a costume for this card and that costume has a
    // model.
    if (const std::int32_t* c = costumes.get(p.cardId))
      if (auto costume = CostumeData::getCostumeModel(*c)) image = costume->cos_image;
    // The grade stored in the row comes first; the model's grade stands in when the row has none
    // for this card.
    const std::int32_t* g = grades.get(p.cardId);
    show(figure->second.get(), p.cardId, g ? *g : model->grade, image, standardSize);
  }
}
