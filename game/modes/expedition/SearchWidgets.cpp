/*
 * Fills the list widgets of an expedition page from ids and flags handed in by the caller. For the
 * area and card widgets, Build wipes what the last use left, looks the row up in SearchData or
 * CardData, sets texts and marks at once, and passes pictures and skeletons to TextureLoader with
 * the widget's own component as the load target. The progress slot only switches two marks. A
 * widget can therefore be built again for another id, and an id without a row ends in a blank or
 * default look.
 */
#include "modes/expedition/SearchWidgets.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "modes/expedition/SearchData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The counter goes up just before the request it stands for. A missing target returns first and
// leaves the counter alone.
void requestPicture(const std::string& folder, const std::string& key, engine::RawImage* target) {
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(folder, key, ImageLoader::procImgMain, LoadTarget(target), "png");
}

}  // namespace

// --- SearchSlot ---

void SearchSlot::registerType() {
  engine::ComponentRegistry::add<SearchSlot>("SearchSlot")
      .child("txtStar", &SearchSlot::txtStar, "txtStar")
      .child("txtTime", &SearchSlot::txtTime, "txtTime")
      .child("txtName", &SearchSlot::txtName, "txtName")
      .child("bg", &SearchSlot::bg, "bg");
}

void SearchSlot::Clear() {
  model.reset();
  engine::setText(txtStar, "");
  engine::setText(txtTime, "");
  engine::setText(txtName, "");
  engine::setEnabled(bg, false);
}

void SearchSlot::Build(std::int32_t areaId) {
  // Clearing first means that an early return below leaves a blank slot with a null model, not the
  // previous area.
  Clear();
  if (areaId == 0) return;
  model = SearchData::getSearchModel(areaId);
  if (!model) return;
  engine::setText(txtStar, model->starText());
  engine::setText(txtTime, model->timeText());
  engine::setText(txtName, model->name);
  BuildBgImage();
}

void SearchSlot::BuildBgImage() {
  if (model) requestPicture("bg", model->image, bg.get());
}

// --- SearchCharSlot ---

void SearchCharSlot::registerType() {
  engine::ComponentRegistry::add<SearchCharSlot>("SearchCharSlot")
      .child("objEmpty", &SearchCharSlot::objEmpty, "objEmpty")
      .child("objSummon", &SearchCharSlot::objSummon, "objSummon")
      .child("charView", &SearchCharSlot::charView, "charView")
      .child("carView", &SearchCharSlot::carView, "carView")
      .child("txtDesc", &SearchCharSlot::txtDesc, "txtDesc");
}

void SearchCharSlot::Clear() {
  engine::setActive(objEmpty, false);
  engine::setActive(objSummon, false);
  engine::setActive(charView, false);
  engine::setActive(carView, false);
  engine::setText(txtDesc, "");
}

void SearchCharSlot::Build(const std::shared_ptr<SearchModel>& area, std::int32_t place,
                           std::int32_t cardId, bool animate) {
  Clear();
  // An id without a row ends up like an id below 1: card is null and the empty mark shows.
  const auto card = cardId < 1 ? nullptr : CardData::getModel(cardId);
  if (!card) {
    engine::setActive(objEmpty, true);
  } else {
    engine::setActive(objSummon, animate);
    engine::SkeletonGraphic* view =
        card->getArmyTypeStr() == "car" ? carView.get() : charView.get();
    if (view) {
      // The old skeleton is dropped before the new one is asked for, so a reused slot does not go
      // on showing the previous card.
      view->clearSkeletonData();
      view->setStartingAnimation("idle");
      view->object()->setActive(true);
      TextureLoader::reqCount += 1;
      TextureLoader::requestDSpineObject("ArmyBase", card->getImage(false),
                                         ImageLoader::procArmySpineUI, LoadTarget(view));
    }
  }
  // Runs for an empty place too, as the text belongs to the area and not to the card.
  if (area) engine::setText(txtDesc, area->slotDesc(place));
}

// --- SearchProgressSlot ---

void SearchProgressSlot::registerType() {
  engine::ComponentRegistry::add<SearchProgressSlot>("SearchProgressSlot")
      .child("objDone", &SearchProgressSlot::objDone, "objDone")
      .child("objBlank", &SearchProgressSlot::objBlank, "objBlank");
}

void SearchProgressSlot::Build(std::int32_t flag) {
  engine::setActive(objDone, flag >= 1);
  engine::setActive(objBlank, flag < 1);
}

// --- SearchSmallChar ---

void SearchSmallChar::registerType() {
  engine::ComponentRegistry::add<SearchSmallChar>("SearchSmallChar")
      .child("imgChar", &SearchSmallChar::imgChar, "imgChar");
}

// Collects bg1, bg2 and so on until a name is missing, so a gap ends the list: bg1, bg2, bg4 gives
// two entries. Entry i holds the child numbered i + 1. The result is kept for later calls; an
// empty one is searched for again.
void SearchSmallChar::findBackgrounds() {
  if (!backgrounds.empty()) return;
  for (int grade = 1;; ++grade) {
    engine::Object* bgObject = object()->tryFind("bg" + std::to_string(grade));
    if (!bgObject) return;
    backgrounds.emplace_back(bgObject);
  }
}

void SearchSmallChar::Clear() {
  findBackgrounds();
  for (const auto& background : backgrounds) engine::setActive(background, false);
  engine::setEnabled(imgChar, false);
}

void SearchSmallChar::Build(std::int32_t cardId) {
  Clear();
  const auto card = cardId == 0 ? nullptr : CardData::getModel(cardId);
  std::size_t shown = 0;
  if (card) {
    const auto held = CardData::get(cardId, true);
    // The held card's grade wins over the table's. With five backgrounds, grade 3 gives index 2,
    // while grade 0 or 6 keeps index 0.
    const std::int32_t grade = held ? held->grade : card->grade;
    if (grade >= 1 && static_cast<std::size_t>(grade) <= backgrounds.size())
      shown = static_cast<std::size_t>(grade - 1);
    requestPicture("CardBase", card->getImage(false), imgChar.get());
  }
  if (shown < backgrounds.size()) engine::setActive(backgrounds[shown], true);
}
