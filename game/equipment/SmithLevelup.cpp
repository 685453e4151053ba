/*
 * Runs the popup that compares a smith's present level with the next and asks for the level-up.
 * SmithLevelupPopup::Build reads both level rows from EquipData, gives each to a SmithLevel view,
 * makes a cell per needed material and finally applies the chosen material tab. That last step has
 * both views work out their grade chances and marks the differences on the next level's side.
 * SmithLevel::Build has to run before BuildProb, which uses the row and materials it stored.
 * EquipLogic::callbackEquipPopupSe triggers both the animation and a rebuild while the popup is
 * enabled.
 */
#include "equipment/SmithLevelup.h"

#include <any>
#include <cstdio>
#include <sstream>

#include "campaign/StageScreenHooks.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/ForgeTabs.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace forge {

// Reads words of the form grade*weight: "1*50 2*-30" gives (1, 50) and (2, -30). The extra
// character in the pattern catches trailing text, so "1*50x" yields three matches and is dropped,
// as is "1*" with only one.
std::vector<std::pair<int, int>> gradeWeights(const std::string& text) {
  std::vector<std::pair<int, int>> out;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    int g = 0, w = 0;
    char rest = 0;
    if (std::sscanf(item.c_str(), "%d*%d%c", &g, &w, &rest) == 2) out.emplace_back(g, w);
  }
  return out;
}

// Keeps the order of the text and leaves out empty entries, so callers can use each item without a
// null test.
std::vector<std::shared_ptr<RewardItem>> materialList(const std::string& text) {
  std::vector<std::shared_ptr<RewardItem>> out;
  for (auto& item : equipRewardList(text))
    if (item && item->type == "EquipMaterial") out.push_back(item);
  return out;
}

}  // namespace forge

namespace {

const engine::Color kImageOn { 1, 1, 1, 1 };
const engine::Color kImageOff { 0.4f, 0.4f, 0.4f, 1 };

// Null when either the object or its skeleton is missing; callers test it and go on without the
// animation.
engine::SkeletonComponent* skeletonOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<engine::SkeletonComponent>() : nullptr;
}

std::string percent(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", v);
  return buf;
}

}  // namespace

// --- One level view ---

void SmithLevel::registerType() {
  using S = SmithLevel;
  engine::ComponentRegistry::add<S>("SmithLevel")
      .field("levelTitle", &S::levelTitle)
      .field("objMat", &S::objMat)
      .field("objMatSelected", &S::objMatSelected)
      .field("imgMat", &S::imgMat)
      .field("gradeRate", &S::gradeRate)
      .field("option", &S::option);
}

// A null row empties the material list and leaves currModel null, which makes BuildProb show
// dashes instead of chances of the former level.
void SmithLevel::Build(const std::shared_ptr<SmithLevelModel>& slModel) {
  currModel = slModel;
  for (auto& o : objMat) engine::setActive(o, false);
  tabEmmList.clear();
  if (!slModel) return;
  engine::setText(levelTitle, slModel->smith_name + " LV " + std::to_string(slModel->level));
  const auto items = equipRewardList(slModel->able_material);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (!item || item->type != "EquipMaterial") continue;
    auto material = EquipData::getEquipMaterialModel(item->id);
    // A material beyond the view's places, or without a row, is skipped.
    if (!material || i >= objMat.size()) continue;
    engine::setActive(objMat[i], true);
    if (i < imgMat.size()) {
      ++TextureLoader::reqCount;
      TextureLoader::request("Equip", material->image, &ImageLoader::procImgMain, imgMat[i].get(),
                             "png");
    }
    tabEmmList.push_back(material);
  }
  engine::setText(option, slModel->bonus);
}

// Adds the chosen material's bonus to the level's weights and shows each grade's part of the sum.
// A table "1*60 2*30" with the bonus "1*-20 3*10" becomes 40, 30 and 10, in total 80, shown as
// 50.00%, 37.50% and 12.50%.
void SmithLevel::BuildProb(int matTab) {
  for (std::size_t i = 0; i < objMatSelected.size(); ++i)
    engine::setActive(objMatSelected[i], static_cast<int>(i) == matTab);
  // Dashes go in first, so a grade that is absent or ends with weight 0 keeps one.
  for (auto& t : gradeRate) engine::setText(t, "-");
  probDic.clear();
  // On this way out probTotal keeps its old value, but probDic is empty, so share answers 0 for
  // every grade.
  if (!currModel || matTab < 0 || matTab >= static_cast<int>(objMatSelected.size()) ||
      currModel->grade_table.empty())
    return;
  // A grade repeated in the table takes its last weight, while repeated grades in the bonus add
  // up.
  for (auto [g, w] : forge::gradeWeights(currModel->grade_table)) probDic[g] = w;
  if (matTab < static_cast<int>(tabEmmList.size()) && tabEmmList[matTab])
    for (auto [g, d] : forge::gradeWeights(tabEmmList[matTab]->gradebonus)) {
      auto it = probDic.find(g);
      // Negative weights count as none, for a grade the table adds as well.
      probDic[g] = std::max((it == probDic.end() ? 0 : it->second) + d, 0);
    }
  probTotal = 0;
  for (auto [g, w] : probDic) probTotal += w;
  // Grades count from 1 and places from 0. A grade without a place is not shown but still counts
  // in the total, so the visible percentages can add up to less than 100.
  for (auto [g, w] : probDic)
    if (w >= 1 && g >= 1 && g <= static_cast<int>(gradeRate.size()))
      engine::setText(gradeRate[g - 1], percent(w * 100.0 / probTotal));
}

// Gives the unrounded fraction, so the popup can tell apart chances whose two-decimal texts look
// the same.
double SmithLevel::share(int grade) const {
  auto it = probDic.find(grade);
  if (it == probDic.end() || probTotal <= 0) return 0;
  return static_cast<double>(it->second) / probTotal;
}

// --- Needed-material cells ---

void SmithLevelupSlot::registerType() {
  using S = SmithLevelupSlot;
  engine::ComponentRegistry::add<S>("SmithLevelupSlot")
      .field("imgMat", &S::imgMat)
      .field("txtAmount", &S::txtAmount)
      .field("txtName", &S::txtName);
}

// Needed amount first, then the owned one, in red when short: 5 needed and 3 owned read "5/3". A
// material the player has no record of counts as 0. The popup reads complete afterwards to decide
// on its button.
void SmithLevelupSlot::Build(const EquipMaterialModel& emModel, int amount) {
  ++TextureLoader::reqCount;
  TextureLoader::request("Equip", emModel.image, &ImageLoader::procImgMain, imgMat.get(), "png");
  engine::setText(txtName, emModel.GetName());
  auto owned = EquipData::getPlayerEquipMaterial(emModel.id);
  const int have = owned ? owned->count : 0;
  complete = have >= amount;
  engine::setText(txtAmount, complete ? std::to_string(amount) + "/" + std::to_string(have)
                                      : std::to_string(amount) + "/<color=#fc4d30>" +
                                            std::to_string(have) + "</color>");
}

void EquipMaterialSlot::registerType() {
  using S = EquipMaterialSlot;
  engine::ComponentRegistry::add<S>("EquipMaterialSlot")
      .field("itemSlot", &S::itemSlot)
      .field("itemName", &S::itemName);
}

// onBuild must come first, because the owned count is appended to the amount text it leaves
// behind. Without a slot only the name is set.
void EquipMaterialSlot::Build(const RewardItem& material) {
  ItemSlot* slot = itemSlot.get();
  if (slot) {
    slot->onBuild(material, false);
    if (engine::Text* amount = slot->textAmount.get()) {
      amount->setFontSize(18);
      amount->setColor(forge::kLabelOn);
      const int owned = material.GetPlayerItemCount();
      const std::string have = std::to_string(owned);
      amount->setText(amount->text() + "/" +
                      (owned < material.amount ? "<color=#fc4d30>" + have + "</color>" : have));
    }
  }
  engine::setText(itemName, material.getName());
}

// --- The popup ---

void SmithLevelupPopup::registerType() {
  using P = SmithLevelupPopup;
  engine::ComponentRegistry::add<P>("SmithLevelupPopup")
      .field("currLevel", &P::currLevel)
      .field("nextLevel", &P::nextLevel)
      .field("arrow", &P::arrow)
      .field("levelMatSlot", &P::levelMatSlot)
      .field("levelMatSlotParent", &P::levelMatSlotParent)
      .field("levelupButton", &P::levelupButton)
      .field("levelupSilver", &P::levelupSilver)
      .field("smithName", &P::smithName)
      .field("charView", &P::charView)
      .field("levelupEffect", &P::levelupEffect);
  engine::UiActions::add<P>("onClickSmithLevelMaterial", &P::onClickSmithLevelMaterial);
  engine::UiActions::add<P>("onOK", &P::onOK);
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("onClickGoShop", &P::onClickGoShop);
}

void SmithLevelupPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The hook may be unset, so it is tested before the call; onClickGoShop later calls it with
  // true.
  if (const auto& shop = StageScreenHooks::get().setShopFromEventStage) shop(false);
  // Two entries in the same list, one for the animation and one for the data; each has its own
  // token and needs its own removal in onDisable.
  m_anim = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &SmithLevelupPopup::callbackLevelUP));
  m_build = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &SmithLevelupPopup::Build));
  const Popup* p = basePopup.get();
  const auto* data = p && p->getData() ? &p->getData()->data : nullptr;
  // The smith's id is the first popup argument. Missing data, an empty list or a value that is not
  // an int ends in id 0, since the pointer form of any_cast returns null instead of throwing.
  const std::any* arg = data && *data && !(*data)->empty() ? &(**data)[0] : nullptr;
  const int* id = arg ? std::any_cast<int>(arg) : nullptr;
  smithID = id ? *id : 0;
  curMatTab = 0;
  if (engine::SkeletonComponent* view = skeletonOf(charView)) {
    // The idle loop is set before the skeleton is requested, so it is already in place when the
    // loader fills the view.
    view->setStartingAnimation("idle");
    view->setStartingLoop(true);
    view->object()->setActive(false);
    auto model = EquipData::getSmithModel(smithID);
    if (model) {
      ++TextureLoader::reqCount;
      TextureLoader::requestDSpineObject("ArmyBase", model->image, &ImageLoader::procArmySpineUI,
                                         view);
    }
  }
  Build();
  // Called last, after the skeleton request above and the image requests made inside Build.
  TextureLoader::loadComplete();
}

void SmithLevelupPopup::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_anim);
  EquipLogic::callbackEquipPopupSe.remove(m_build);
}

// Each lookup depends on the one before. An unknown smith leaves both rows null and blanks the
// texts; a smith at level 3 compares rows 3 and 4, and one whose next row does not exist shows
// only the present level.
void SmithLevelupPopup::Build() {
  auto smith = EquipData::getPlayerSmith(smithID);
  auto cur = smith ? EquipData::getSmithLevelModel(smithID, smith->level) : nullptr;
  auto next = cur ? EquipData::getSmithLevelModel(smithID, smith->level + 1) : nullptr;
  engine::setText(smithName,
                  cur ? "LV " + std::to_string(smith->level) + " " + cur->smith_name : std::string());
  if (SmithLevel* view = currLevel.get()) view->Build(cur);
  engine::setText(levelupSilver, cur ? std::to_string(cur->levelup_silver) : std::string());
  // Cells of the previous build are destroyed first; otherwise each rebuild would add another set
  // beside them.
  for (auto& o : levelMatList)
    if (engine::Object* obj = o.get()) engine::destroy(obj);
  levelMatList.clear();
  SmithLevel* nextView = nextLevel.get();
  if (next) {
    engine::setActive(arrow, true);
    if (nextView) {
      nextView->object()->setActive(true);
      nextView->Build(next);
    }
    engine::setActive(levelupButton, true);
    // Starts true, so a level that needs no materials leaves the button usable; a single short
    // cell turns it off for good.
    bool enough = true;
    engine::Object* tpl = levelMatSlot.get();
    for (const auto& item : forge::materialList(cur->levelup_material)) {
      auto material = EquipData::getEquipMaterialModel(item->id);
      engine::Object* o = tpl && material ? engine::Object::instantiate(*tpl, levelMatSlotParent.get())
                                          : nullptr;
      SmithLevelupSlot* cell = o ? o->getComponent<SmithLevelupSlot>() : nullptr;
      // A material that cannot be shown counts as not met, so the button stays off rather than
      // hiding a need from the player.
      if (!cell) {
        if (o) engine::destroy(o);
        enough = false;
        continue;
      }
      cell->Build(*material, item->amount);
      o->setActive(true);
      levelMatList.emplace_back(o);
      enough = enough && cell->complete;
    }
    if (engine::Object* b = levelupButton.get()) {
      if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(enough);
      for (auto* img : b->getComponentsInChildren<engine::Image>(true))
        img->setColor(enough ? kImageOn : kImageOff);
      for (auto* t : b->getComponentsInChildren<engine::Text>(true))
        t->setColor(enough ? forge::kLabelOn : forge::kLabelOff);
    }
  } else {
    engine::setActive(arrow, false);
    // Switching the view off also tells onClickSmithLevelMaterial that there is no next level to
    // compare.
    if (nextView) nextView->object()->setActive(false);
    engine::setActive(levelupButton, false);
  }
  // The views were just refilled, so the chances and marks are worked out again for the tab the
  // player had chosen.
  onClickSmithLevelMaterial(curMatTab);
}

// BuildProb rewrites the grade texts each time, so marks never pile up on repeated clicks. A grade
// falling from 40% to 37.5% reads "37.50%▼", a rising one gets "▲", an equal one above zero a
// trailing "-", and one at zero on both sides keeps its plain dash.
void SmithLevelupPopup::onClickSmithLevelMaterial(int tabNum) {
  curMatTab = tabNum;
  SmithLevel* cur = currLevel.get();
  if (cur) cur->BuildProb(tabNum);
  SmithLevel* next = nextLevel.get();
  if (!next || !next->object()->activeSelf()) return;
  next->BuildProb(tabNum);
  for (std::size_t i = 0; i < next->gradeRate.size(); ++i) {
    engine::Text* t = next->gradeRate[i].get();
    if (!t) continue;
    const int g = static_cast<int>(i) + 1;
    // Comparing the fractions directly works for equal chances from different totals: 40 of 80 and
    // 50 of 100 both give exactly 0.5. Without a current view the present chance counts as 0.
    const double b = cur ? cur->share(g) : 0, c = next->share(g);
    if (b > c)
      t->setText("<color=#862919>" + t->text() + "▼</color>");
    else if (b < c)
      t->setText("<color=#454f0c>" + t->text() + "▲</color>");
    else if (b > 0)
      t->setText(t->text() + "-");
  }
}

// Only sends the request; the popup changes when callbackEquipPopupSe runs the two subscribed
// methods.
void SmithLevelupPopup::onOK() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  EquipLogic::doSmithLevelup(smithID);
}

void SmithLevelupPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

// The shop hook is set before the page is loaded, so the page starts with it in force.
void SmithLevelupPopup::onClickGoShop() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Popup* p = basePopup.get()) p->closePopup();
  if (const auto& shop = StageScreenHooks::get().setShopFromEventStage) shop(true);
  GameView::loadPage("shop", true);
}

// Plays the work animation once. The listener is added after initialize, so it sits on the state
// that this call leaves in place, and it holds a handle because the popup may be gone when the
// animation ends.
void SmithLevelupPopup::callbackLevelUP() {
  if (engine::SkeletonComponent* view = skeletonOf(charView)) {
    view->setStartingAnimation("idle_01");
    view->setStartingLoop(false);
    view->initialize();
    if (view->isValid())
      view->state().onComplete.add(
          [self = engine::Handle<SmithLevelupPopup>(this)](const engine::TrackEntry&) {
            if (auto* p = self.get()) p->spineComplete();
          });
  }
  // Off and on again restarts the effect; switching on one that is still active from an earlier
  // level-up would change nothing.
  engine::setActive(levelupEffect, false);
  engine::setActive(levelupEffect, true);
}

// Runs when the single animation ends: puts the smith back into his idle loop, with initialize
// applying the new starting values, and hides the effect.
void SmithLevelupPopup::spineComplete() {
  if (engine::SkeletonComponent* view = skeletonOf(charView)) {
    view->setStartingAnimation("idle");
    view->setStartingLoop(true);
    view->initialize();
  }
  engine::setActive(levelupEffect, false);
}
