/*
 * Runs the popup in which the player picks materials for a forge slot and starts production.
 * onEnable reads the slot number from the popup's data and builds one cell for each material the
 * smith's table names. A click changes the cell's amount and the step total shared by all cells,
 * then calls back into the popup, which refreshes the best grade, the equipment count and the
 * buttons. onOK checks the inventory room, joins the cells' rewards into one text and sends it
 * with the slot. The shared total must return to 0 whenever the cells are rebuilt, or it no longer
 * matches their amounts.
 */
#include "equipment/EquipProducePopup.h"

#include <any>
#include <map>

#include "campaign/StageScreenHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/ForgeTabs.h"
#include "equipment/SmithLevelup.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Steps chosen over all cells together, so kMaxSteps limits the whole order and not one material.
// It equals the sum of the cells' amounts divided by kStep.
int EquipProduceMaterialSlot::allCount = 0;

namespace {

const engine::Color kImageOn { 1, 1, 1, 1 };
const engine::Color kImageOff { 0.4f, 0.4f, 0.4f, 1 };

void tint(const engine::Handle<engine::Image>& img, engine::Color c) {
  if (engine::Image* i = img.get()) i->setColor(c);
}

void interactable(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* button = b.get()) button->setInteractable(on);
}

}  // namespace

// --- One material ---

void EquipProduceMaterialSlot::registerType() {
  using S = EquipProduceMaterialSlot;
  // The strings are the names under which fields and actions are looked up, so renaming a member
  // doesn't require changing them, but changing a string breaks whatever refers to it.
  engine::ComponentRegistry::add<S>("EquipProduceMaterialSlot")
      .field("imgMaterial", &S::imgMaterial)
      .field("txtMaterialCount", &S::txtMaterialCount)
      .field("imgButtonUP", &S::imgButtonUP)
      .field("imgButtonDOWN", &S::imgButtonDOWN)
      .field("objDisable", &S::objDisable)
      .field("txtDisable", &S::txtDisable)
      .field("imgBG", &S::imgBG)
      .field("imgFrame", &S::imgFrame);
  engine::UiActions::add<S>("onClickUP", &S::onClickUP);
  engine::UiActions::add<S>("onClickDOWN", &S::onClickDOWN);
}

void EquipProduceMaterialSlot::showCount() {
  engine::setText(txtMaterialCount, std::to_string(currItem ? currItem->amount : 0) + "/" +
                                        std::to_string(materialCount));
}

// Takes the item over and uses its amount as the quantity chosen so far, not the quantity owned,
// which goes to materialCount. A null item leaves the cell's look and buttons unchanged.
void EquipProduceMaterialSlot::Build(std::shared_ptr<RewardItem> mat, bool canUse,
                                     const std::string& reason) {
  currItem = std::move(mat);
  if (!currItem) return;
  currItem->amount = 0;
  usable = canUse;
  auto model = EquipData::getEquipMaterialModel(currItem->id);
  if (model) {
    // Raised once for each request actually made; a material with no model makes no request and
    // isn't counted.
    ++TextureLoader::reqCount;
    TextureLoader::request("Equip", model->image, &ImageLoader::procImgMain, imgMaterial.get(),
                           "png");
  }
  auto owned = EquipData::getPlayerEquipMaterial(currItem->id);
  materialCount = owned ? owned->count : 0;
  showCount();
  const engine::Color c = usable ? kImageOn : kImageOff;
  tint(imgBG, c);
  tint(imgFrame, c);
  if (engine::RawImage* img = imgMaterial.get()) img->setColor(c);
  if (engine::Text* t = txtMaterialCount.get())
    t->setColor(usable ? forge::kLabelOn : forge::kLabelOff);
  engine::setActive(objDisable, !usable);
  // reason is the smith level the material needs, passed as text by onEnable.
  if (!usable) engine::setText(txtDisable, reason + forge::text("ID_COMMON_CONST_MSG_SORT_LEVEL_BTN_NAME"));
  setButtons(usable, usable);
}

// A locked cell keeps both buttons off whatever the popup asks for, so the popup can send the same
// request to all its cells.
void EquipProduceMaterialSlot::setButtons(bool up, bool down) {
  interactable(imgButtonUP, usable && up);
  interactable(imgButtonDOWN, usable && down);
}

void EquipProduceMaterialSlot::onClickUP() {
  // Two limits apply: the shared step total and the stock. If kStep were 10 and 25 were owned, two
  // clicks would reach 20 and the third, needing 30, would change nothing.
  if (currItem && usable && allCount < kMaxSteps) {
    const int a = currItem->amount + kStep;
    if (materialCount >= a) {
      currItem->amount = a;
      ++allCount;
    }
    showCount();
  }
  // Called even when the click changed nothing; the popup then just recomputes the same state.
  if (callback) callback();
}

void EquipProduceMaterialSlot::onClickDOWN() {
  // Amounts move only in whole kSteps, so an amount above 0 is at least one step and can't fall
  // below 0. The shared total drops with it to stay in line.
  if (currItem && currItem->amount > 0) {
    currItem->amount -= kStep;
    --allCount;
    showCount();
  }
  if (callback) callback();
}

// --- The popup ---

void EquipProducePopup::registerType() {
  using P = EquipProducePopup;
  engine::ComponentRegistry::add<P>("EquipProducePopup")
      .field("MatSlot", &P::MatSlot)
      .field("slotList", &P::slotList)
      .field("maxGrade", &P::maxGrade)
      .field("equipCount", &P::equipCount)
      .field("btnOK", &P::btnOK)
      .field("titleName", &P::titleName);
  engine::UiActions::add<P>("onOK", &P::onOK);
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("onClickGoShop", &P::onClickGoShop);
}

void EquipProducePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const Popup* p = basePopup.get();
  // Each link may be missing, so the argument is reached one check at a time. The pointer form of
  // any_cast gives null for a value that isn't an int instead of throwing, and the slot then falls
  // back to 0.
  const auto* data = p && p->getData() ? &p->getData()->data : nullptr;
  const std::any* arg = data && *data && !(*data)->empty() ? &(**data)[0] : nullptr;
  const int* key = arg ? std::any_cast<int>(arg) : nullptr;
  selectedSlot = key ? *key : 0;
  const char* kinds[] = { "ID_COMMON_CONST_MSG_EQUIP_TYPE1", "ID_COMMON_CONST_MSG_EQUIP_TYPE2",
                          "ID_COMMON_CONST_MSG_EQUIP_TYPE3" };
  // Slot 203 gives kind 2 and the third label. A kind above 2 shows the title without a kind.
  const int kind = selectedSlot / 100;
  const std::string title = forge::text("ID_POPUP_PRODUCE_MSG_TITLE_NAME");
  engine::setText(titleName, kind >= 0 && kind <= 2 ? forge::text(kinds[kind]) + " " + title : title);
  // The total and the old cells go before new cells are made, since the popup may be enabled more
  // than once.
  EquipProduceMaterialSlot::allCount = 0;
  clearCells();
  const int smithId = Value::getValueInt("ValueBasicSmith");
  auto smith = EquipData::getPlayerSmith(smithId);
  const auto* unlocks = smith ? EquipData::getSmithNextMaterial(smithId) : nullptr;
  engine::Object* tpl = MatSlot.get();
  if (unlocks && tpl)
    for (const auto& [id, need] : *unlocks) {
      engine::Object* o = engine::Object::instantiate(*tpl, slotList.get());
      auto* cell = o->getComponent<EquipProduceMaterialSlot>();
      // The cells are copies of one template, so if the first lacks the component the rest would
      // too; the copy is destroyed and the loop ends.
      if (!cell) {
        engine::destroy(o);
        break;
      }
      o->setActive(true);
      auto material = std::make_shared<RewardItem>();
      material->setEquipMaterial(id, 0);
      // smith can't be null here, because unlocks is only set when the smith was found. need is
      // the level at which the material opens.
      cell->Build(material, smith->level >= need, std::to_string(need));
      // The callback holds a handle and not a bare pointer, so a click that arrives after the
      // popup is gone does nothing.
      cell->callback = [self = engine::Handle<EquipProducePopup>(this)] {
        if (auto* popup = self.get()) popup->callbackMaterialButton();
      };
      // Build has turned both buttons on for a usable cell; nothing is chosen yet, so down is
      // switched off again.
      cell->setButtons(true, false);
      currMatSlotList.emplace_back(cell);
    }
  engine::setText(maxGrade, "");
  engine::setText(equipCount, forge::text("ID_POPUP_PRODUCE_MSG_EQUIP_AMOUNT", { "0" }));
  if (engine::Button* b = btnOK.get()) forge::setButton(b->object(), false);
  TextureLoader::loadComplete();
}

void EquipProducePopup::clearCells() {
  // The handle check skips cells that were already destroyed elsewhere.
  for (auto& c : currMatSlotList)
    if (auto* cell = c.get()) engine::destroy(cell->object());
  currMatSlotList.clear();
}

void EquipProducePopup::onDisable() {
  clearCells();
}

// Sums grade weights from the smith's level row and from the chosen materials, then returns the
// highest grade whose sum is at least 1. If the smith gives grade 3 a weight of 50 and grade 4 a
// weight of 0, and a material adds 5 to grade 4, the result is 4. It returns 0 when nothing is
// chosen or the smith's level row is missing.
int EquipProducePopup::bestGrade() const {
  const int smithId = Value::getValueInt("ValueBasicSmith");
  auto smith = EquipData::getPlayerSmith(smithId);
  auto level = smith ? EquipData::getSmithLevelModel(smithId, smith->level) : nullptr;
  if (!level) return 0;
  std::map<int, int> weights;
  for (const auto& c : currMatSlotList) {
    const auto* cell = c.get();
    const auto& item = cell ? cell->GetRewardItem() : nullptr;
    // Only materials with at least one step count. Beyond that the amount doesn't matter, as more
    // steps don't scale the weights.
    if (!item || item->amount < EquipProduceMaterialSlot::kStep) continue;
    for (auto [g, w] : forge::gradeWeights(level->grade_table)) weights[g] += w;
    if (auto material = EquipData::getEquipMaterialModel(item->id))
      for (auto [g, w] : forge::gradeWeights(material->gradebonus)) weights[g] += w;
  }
  int best = 0;
  for (auto [g, w] : weights)
    if (w >= 1 && g > best) best = g;
  return best;
}

void EquipProducePopup::callbackMaterialButton() {
  const int best = bestGrade();
  // Only grades 1 to 6 have a label; anything else, including the 0 for no choice, clears the
  // text.
  engine::setText(maxGrade, best >= 1 && best <= 6
                                ? forge::text(("ID_COMMON_CONST_MSG_EQUIP_GRADE" +
                                               std::to_string(best)).c_str())
                                : std::string());
  const int steps = EquipProduceMaterialSlot::allCount;
  if (engine::Button* b = btnOK.get()) forge::setButton(b->object(), steps >= 1);
  engine::setText(equipCount,
                  forge::text("ID_POPUP_PRODUCE_MSG_EQUIP_AMOUNT", { std::to_string(steps) }));
  // Down is offered on all usable cells once any step is chosen; a cell still at 0 ignores the
  // click in onClickDOWN.
  const bool up = steps < EquipProduceMaterialSlot::kMaxSteps;
  for (auto& c : currMatSlotList)
    if (auto* cell = c.get()) cell->setButtons(up, steps > 0);
}

void EquipProducePopup::onOK() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const int steps = EquipProduceMaterialSlot::allCount;
  if (steps == 0) return;
  auto player = PlayerData::get();
  const int limit = player ? player->equipcount : 0;
  // Pieces in production count as well as owned ones. With a limit of 100, 95 owned and 3 in
  // production, 2 steps fit exactly and 3 are refused. With no player record the limit is 0 and
  // the order is refused. The popup stays open so the choice can be reduced.
  if (limit < EquipData::getEquipListAll() + EquipData::getProduceCountAll() + steps) {
    GameView::loadPopupSimple(
        "Base", GameView::Args { forge::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                 forge::text("ID_POPUP_PRODUCE_MSG_NOTENOUGH_INVEN") });
    return;
  }
  // The text must be complete before the popup closes, because onDisable destroys the cells it is
  // read from. The separator goes only between entries, never at the front.
  std::string mat;
  for (const auto& c : currMatSlotList) {
    const auto* cell = c.get();
    if (!cell || !cell->GetRewardItem()) continue;
    if (!mat.empty()) mat += "_";
    mat += cell->GetRewardItem()->getRewardString();
  }
  EquipLogic::doProduce(selectedSlot, mat);
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EquipProducePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EquipProducePopup::onClickGoShop() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Popup* p = basePopup.get()) p->closePopup();
  // The slot may be empty, so it is tested first. The flag is set before the shop page is loaded,
  // so that it is already in place when the page opens.
  if (const auto& shop = StageScreenHooks::get().setShopFromEventStage) shop(true);
  GameView::loadPage("shop", true);
}
