/*
 * Runs three popups: levelling an item up, pointing the player to sources of missing materials,
 * and upgrading an item to its next model. On enable each reads its arguments from the Popup on
 * its object. The level-up and upgrade popups show the current state beside the next one and pass
 * the item id to EquipLogic on OK. The answer comes back through callbackEquipPopupSe, on which
 * they fetch the item again from EquipData by id, since the record they hold may have been
 * replaced. The forge helpers share the gate test and the material cells between them.
 */
#include "equipment/EquipLevelupPopups.h"

#include <any>
#include <string>

#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLines.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/SmithLevelup.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Reads one popup argument, or null when the popup, its data or the index is missing. The any_cast
// matches the exact type only, so an opener has to pass std::function<void()> itself, not a bare
// lambda. The pointer leads into the popup's own data, so callers copy the value.
template <class T>
const T* argument(const engine::Handle<Popup>& popup, std::size_t index) {
  const Popup* p = popup.get();
  if (!p || !p->getData() || !p->getData()->data) return nullptr;
  const auto& args = *p->getData()->data;
  return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

void close(const engine::Handle<Popup>& popup) {
  if (Popup* p = popup.get()) p->closePopup();
}

void click() { SoundManager::playSound(SoundManager::kEffect, "click"); }
void clickBack() { SoundManager::playSound(SoundManager::kEffect, "click_back"); }

// Any n other than 1 selects the second trait.
EquipLines::TraitLine curLine(const EquipTraitFields& f, int n) {
  return n == 1 ? EquipLines::TraitLine { f.curEquipTrait1Name, f.curEquipTrait1Cover,
                                          f.curEquipTrait1Condition }
                : EquipLines::TraitLine { f.curEquipTrait2Name, f.curEquipTrait2Cover,
                                          f.curEquipTrait2Condition };
}
EquipLines::TraitLine nextLine(const EquipTraitFields& f, int n) {
  return n == 1 ? EquipLines::TraitLine { f.nextEquipTrait1Name, f.nextEquipTrait1Cover,
                                          f.nextEquipTrait1Condition }
                : EquipLines::TraitLine { f.nextEquipTrait2Name, f.nextEquipTrait2Cover,
                                          f.nextEquipTrait2Condition };
}

// Registers the trait fields that both equipment popups inherit, so P has to derive from
// EquipTraitFields. The builder is returned so that the popup can chain its own fields.
template <class P>
engine::ComponentTypeBuilder<P>& traitFields(engine::ComponentTypeBuilder<P>& b) {
  using F = EquipTraitFields;
  return b.field("curEquipTrait1Name", &F::curEquipTrait1Name)
      .field("curEquipTrait2Name", &F::curEquipTrait2Name)
      .field("curEquipTrait1Cover", &F::curEquipTrait1Cover)
      .field("curEquipTrait2Cover", &F::curEquipTrait2Cover)
      .field("curEquipTrait1Condition", &F::curEquipTrait1Condition)
      .field("curEquipTrait2Condition", &F::curEquipTrait2Condition)
      .field("nextEquipTrait1Name", &F::nextEquipTrait1Name)
      .field("nextEquipTrait2Name", &F::nextEquipTrait2Name)
      .field("nextEquipTrait1Cover", &F::nextEquipTrait1Cover)
      .field("nextEquipTrait2Cover", &F::nextEquipTrait2Cover)
      .field("nextEquipTrait1Condition", &F::nextEquipTrait1Condition)
      .field("nextEquipTrait2Condition", &F::nextEquipTrait2Condition);
}

void showCost(const std::shared_ptr<RewardItem>& cost, const engine::Handle<engine::RawImage>& image,
              const engine::Handle<engine::Text>& amount) {
  // Without a cost item the image and amount keep what they showed before.
  if (!cost) return;
  cost->setRewardImageNew(image.get(), true, nullptr);
  engine::setText(amount, Number::commaInt(cost->amount));
}

// Section and stage gate of a feature: locked while the player has not
// passed the opening stage of the opening section.
bool gateLocked(const char* sectionKey, const char* stageKey) {
  auto player = PlayerData::get();
  // With no player loaded the gate counts as open.
  if (!player) return false;
  const int a = Value::getValueInt(sectionKey);
  const int b = Value::getValueInt(stageKey);
  // With section 3 and stage 5 as the opening point, a player at section 2 is locked, at section 3
  // stage 5 still locked, at section 3 stage 6 open, and at section 4 open whatever the stage.
  return player->last_section < a || (player->last_section == a && player->last_stage <= b);
}

void gateNotice(const char* msgKey, const char* sectionKey, const char* stageKey) {
  const int a = Value::getValueInt(sectionKey);
  const int b = Value::getValueInt(stageKey);
  // The message gets the section less one: a configured 3 is shown as 2. The stage is passed as it
  // is.
  GameView::loadNotice(L::get(msgKey, { std::to_string(a - 1), std::to_string(b) }).value_or(""));
}

}  // namespace

namespace forge {

bool forgeLocked() {
  // With stageDistrict off the forge is open and the player's progress is not looked at.
  return Game::stageDistrict && gateLocked("ValueForgenOpenSection", "ValueForgeOpenStage");
}

int upgradeEffectIndex(int rarity) {
  // Uses the last digit of the rarity, less 2, and not below 0: rarity 14 gives 2, 12 gives 0, and
  // 11 would give -1 and so becomes 0.
  const int i = rarity % 10 - 2;
  return i < 0 ? 0 : i;
}

void fillMaterials(const engine::ObjectHandle& templ, const engine::ObjectHandle& container,
                   std::vector<engine::ObjectHandle>& cells,
                   const std::vector<std::shared_ptr<RewardItem>>& materials) {
  // Cells are reused between calls, so each is hidden first; otherwise a shorter list would leave
  // cells of the previous item showing.
  for (auto& c : cells) engine::setActive(c, false);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i]) continue;
    if (i >= cells.size()) {
      // Without a template or a successful copy the fill ends here, and the remaining materials
      // are not shown.
      engine::Object* tpl = templ.get();
      engine::Object* o = tpl ? engine::Object::instantiate(*tpl, container.get()) : nullptr;
      if (!o) return;
      cells.emplace_back(o);
    }
    engine::Object* o = cells[i].get();
    EquipMaterialSlot* cell = o ? o->getComponent<EquipMaterialSlot>() : nullptr;
    if (!cell) continue;
    // The cell is filled before it is switched on, so it does not appear with its former content.
    cell->Build(*materials[i]);
    o->setActive(true);
  }
}

}  // namespace forge

// --- Level-up ---

void EquipLevelupPopup::registerType() {
  using P = EquipLevelupPopup;
  // The builder is kept in a variable so that the shared trait fields and the popup's own can go
  // into the same registration.
  auto b = engine::ComponentRegistry::add<P>("EquipLevelupPopup");
  traitFields(b)
      .field("curEquipSlotParent", &P::curEquipSlotParent)
      .field("textCurEquipName", &P::textCurEquipName)
      .field("textCurEquipBaseStat", &P::textCurEquipBaseStat)
      .field("nextEquipSlotParent", &P::nextEquipSlotParent)
      .field("textNextEquipName", &P::textNextEquipName)
      .field("textNextEquipBaseStat", &P::textNextEquipBaseStat)
      .field("materialSlot", &P::materialSlot)
      .field("slotContainer", &P::slotContainer)
      .field("levelupCostImage", &P::levelupCostImage)
      .field("levelupCostAmount", &P::levelupCostAmount);
  using E = engine::UiActions;
  // These names are the keys under which UI actions find the handlers, so a renamed method must
  // still be registered under the name the UI uses.
  E::add<P>("onOK", &P::onOK);
  E::add<P>("onClose", &P::onClose);
  E::add<P>("onClickEquipTraitInfo", &P::onClickEquipTraitInfo);
}

void EquipLevelupPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The returned token is kept because onDisable needs it to remove this listener.
  m_answer = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &EquipLevelupPopup::callbackClose));
  const auto* equip = argument<std::shared_ptr<Equip>>(basePopup, 0);
  const auto* action = argument<std::function<void()>>(basePopup, 1);
  // Both members are set again on every enable, to null or empty if the argument is missing, so
  // nothing carries over from an earlier opening.
  selectEquip = equip ? *equip : nullptr;
  closeCallback = action ? *action : std::function<void()> {};
  Build();
  TextureLoader::loadComplete();
}

void EquipLevelupPopup::onDisable() {
  // Without this the store of callbacks would still hold a listener bound to a disabled popup, and
  // each new enable would add another.
  EquipLogic::callbackEquipPopupSe.remove(m_answer);
}

void EquipLevelupPopup::Build() {
  const Equip* e = selectEquip.get();
  const auto m = e ? e->model() : nullptr;
  // Without an item or its model the popup keeps its present content.
  if (!e || !m) return;
  const int level = e->enhance;
  const std::string stat = EquipLines::statName(m->effect_type) + " ";
  // The icons are created once and refilled afterwards, because Build runs again after a level-up.
  if (!curEquipSlot) curEquipSlot = equipSlotNew::create(curEquipSlotParent.get());
  if (!nextEquipSlot) nextEquipSlot = equipSlotNew::create(nextEquipSlotParent.get());
  if (equipSlotNew* icon = curEquipSlot.get()) icon->Build(selectEquip, 0);
  engine::setText(textCurEquipName, m->GetName());
  engine::setText(textCurEquipBaseStat, stat + EquipLines::formatN1(e->add_value));

  // No owned item exists at the next level, so this icon is built from the model and a level
  // number.
  if (equipSlotNew* icon = nextEquipSlot.get()) icon->Build(*m, level + 1);
  engine::setText(textNextEquipName, m->GetName());
  const auto nextRow = EquipData::getEnhanceModel(m->grade, m->rarity, level + 1);
  // The next stat is the row's add_value times the model's base_value: 1.5 times 200 gives 300.
  // Without a next row only the stat's name is shown.
  engine::setText(textNextEquipBaseStat,
                  stat + (nextRow ? EquipLines::formatN1(nextRow->add_value * m->base_value)
                                  : std::string()));

  // The row of the current level, not the next, carries the price of the step up. If it is
  // missing, the material cells are all hidden.
  const auto row = EquipData::getEnhanceModel(m->grade, m->rarity, level);
  forge::fillMaterials(materialSlot, slotContainer, materialSlots,
                       row ? row->GetLevelupMaterials() : std::vector<std::shared_ptr<RewardItem>> {});
  if (row) showCost(row->GetLevelupCostItem(), levelupCostImage, levelupCostAmount);

  // The same item is described twice, at its present level and one above, so that the two columns
  // can be compared.
  EquipLines::buildTraits(*e, level, curLine(*this, 1), curLine(*this, 2));
  EquipLines::buildTraits(*e, level + 1, nextLine(*this, 1), nextLine(*this, 2));
}

void EquipLevelupPopup::onOK() {
  click();
  const Equip* e = selectEquip.get();
  const auto m = e ? e->model() : nullptr;
  const auto row = m ? EquipData::getEnhanceModel(m->grade, m->rarity, e->enhance) : nullptr;
  // A row implies that the item and its model exist, which is why e can be used below without
  // another test.
  if (!row) return;
  for (const auto& material : row->GetLevelupMaterials())
    if (material && material->GetPlayerItemCount() < material->amount) return warn();
  const auto cost = row->GetLevelupCostItem();
  // The cost is tested after the materials. The first shortage found opens the warning, and no
  // request is sent.
  if (cost && cost->GetPlayerItemCount() < cost->amount) return warn();
  EquipLogic::doEquipLevelupNew(e->id);
}

void EquipLevelupPopup::warn() {
  clickBack();
  // The action is copied before closing, so it does not depend on this popup afterwards. It goes
  // on as argument 0 of the warning popup, which runs it when the player leaves for another page.
  const std::function<void()> action = closeCallback;
  close(basePopup);
  GameView::loadPopupSimple("warningEquipLevelup", GameView::Args { action });
}

void EquipLevelupPopup::onClose() {
  clickBack();
  close(basePopup);
}

void EquipLevelupPopup::onClickEquipTraitInfo(int index) {
  EquipLines::openTraitInfo(selectEquip.get(), index);
}

// Runs when the level-up is answered. Despite its name it closes the popup only at the last level;
// otherwise it redraws for the next step.
void EquipLevelupPopup::callbackClose() {
  if (!selectEquip) return;
  auto fresh = EquipData::getEquip(selectEquip->id);
  if (!fresh) return;
  selectEquip = fresh;
  const auto m = fresh->model();
  const auto row = m ? EquipData::getEnhanceModel(m->grade, m->rarity, fresh->enhance) : nullptr;
  // A negative next_exp marks the last level, where nothing is left to buy here. An item with an
  // upgrade_id is then offered the upgrade popup.
  if (row && row->next_exp < 0) {
    close(basePopup);
    if (m->upgrade_id > 0) GameView::loadPopupSimple("upgradeequip", GameView::Args { fresh });
  } else {
    Build();
  }
  // Loaded last in both cases. The local pointer keeps the item alive whether or not this popup
  // has been closed.
  GameView::loadPopupSimple("syn_equip_result", GameView::Args { fresh });
}

// --- Where materials come from ---

void WarningEquipLevelupPopup::registerType() {
  using P = WarningEquipLevelupPopup;
  engine::ComponentRegistry::add<P>("WarningEquipLevelupPopup")
      .field("forgeCover", &P::forgeCover)
      .field("infiniteCover", &P::infiniteCover);
  using E = engine::UiActions;
  E::add<P>("onClickForge", &P::onClickForge);
  E::add<P>("onClickInfinite", &P::onClickInfinite);
  E::add<P>("onClickShop", &P::onClickShop);
  E::add<P>("onClickGacha", &P::onClickGacha);
  E::add<P>("onOK", &P::onOK);
}

void WarningEquipLevelupPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const auto* action = argument<std::function<void()>>(basePopup, 0);
  // The action came from the popup that opened this one, and may be empty.
  closeCallback = action ? *action : std::function<void()> {};
  const bool locked = forge::forgeLocked();
  engine::setActive(forgeCover, locked);
  engine::setActive(infiniteCover, locked);
}

void WarningEquipLevelupPopup::leaveFor(const char* page) {
  // The opener's action runs first, while this popup is still open; then it closes and the page
  // loads.
  if (closeCallback) closeCallback();
  close(basePopup);
  GameView::loadPage(page, true);
}

void WarningEquipLevelupPopup::onClickForge() {
  click();
  // The gate is tested again on the click, so the handler does not rely on the cover to stop it. A
  // locked forge gives a notice and the popup stays open.
  if (forge::forgeLocked())
    return gateNotice("ID_COMMON_ERROR_MSG_ENTER_EQUIPFORGE", "ValueForgenOpenSection",
                      "ValueForgeOpenStage");
  leaveFor("equip");
}

void WarningEquipLevelupPopup::onClickInfinite() {
  click();
  // Uses its own section and stage values, apart from the forge's. The way there is SceneControl
  // and not a page load, so leaveFor and the close action are not involved.
  if (Game::stageDistrict && gateLocked("ValueInfiniteOpenSection", "ValueInfiniteOpenStage"))
    return gateNotice("ID_PAGE_MAIN_MSG_INFINITE_STAGECONDITION", "ValueInfiniteOpenSection",
                      "ValueInfiniteOpenStage");
  close(basePopup);
  SceneControl::loadInfinite();
}

void WarningEquipLevelupPopup::onClickShop() {
  click();
  leaveFor("shop");
}

void WarningEquipLevelupPopup::onClickGacha() {
  click();
  leaveFor("gacha");
}

void WarningEquipLevelupPopup::onOK() {
  // Only closes; the opener's action is not run.
  clickBack();
  close(basePopup);
}

// --- Upgrade ---

void UpgradeEquipPopup::registerType() {
  using P = UpgradeEquipPopup;
  auto b = engine::ComponentRegistry::add<P>("UpgradeEquipPopup");
  traitFields(b)
      .field("slotNewParent", &P::slotNewParent)
      .field("upgradeSlotNewParent", &P::upgradeSlotNewParent)
      .field("selectName", &P::selectName)
      .field("selectStat", &P::selectStat)
      .field("nextName", &P::nextName)
      .field("nextStat", &P::nextStat)
      .field("sliverCost", &P::sliverCost)
      .field("materialSlot", &P::materialSlot)
      .field("slotContainer", &P::slotContainer)
      .field("gradeupCostImage", &P::gradeupCostImage)
      .field("gradeupCostAmount", &P::gradeupCostAmount)
      .field("go_eff", &P::go_eff)
      .field("txt_eff_name", &P::txt_eff_name)
      .field("go_bg_eff", &P::go_bg_eff)
      .field("img_main", &P::img_main)
      .field("img_frame", &P::img_frame)
      .field("txt_level", &P::txt_level)
      .field("txt_info", &P::txt_info);
  using E = engine::UiActions;
  E::add<P>("onOK", &P::onOK);
  E::add<P>("onClose", &P::onClose);
  E::add<P>("onClickEquipTraitInfo", &P::onClickEquipTraitInfo);
}

void UpgradeEquipPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  m_answer = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &UpgradeEquipPopup::callbackClose));
  // The result effect is switched on by callbackClose, so it has to be hidden again each time the
  // popup opens.
  engine::setActive(go_eff, false);
  const auto* equip = argument<std::shared_ptr<Equip>>(basePopup, 0);
  selectEquip = equip ? *equip : nullptr;
  Build();
  TextureLoader::loadComplete();
}

void UpgradeEquipPopup::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_answer);
}

// Returns the trait that follows this one, or 0 when there is no step record or no positive next
// id.
int UpgradeEquipPopup::nextTrait(int traitId) {
  auto step = CardData::GetTraitEnhanceModel(traitId);
  return step && step->next_id > 0 ? step->next_id : 0;
}

// A missing upgrade model or level-1 row leaves the upgraded column empty.
void UpgradeEquipPopup::Build() {
  const Equip* e = selectEquip.get();
  const auto m = e ? e->model() : nullptr;
  if (!e || !m) return;
  if (!slotNew) slotNew = equipSlotNew::create(slotNewParent.get());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(selectEquip, 0);
  engine::setText(selectName, m->GetName());
  engine::setText(selectStat,
                  EquipLines::statName(m->effect_type) + " " + EquipLines::formatN1(e->add_value));
  engine::setText(sliverCost, std::to_string(m->upgrade_silver));

  forge::fillMaterials(materialSlot, slotContainer, materialSlots, m->GetGradeupMaterials());
  showCost(m->GetUpgradeCostItem(), gradeupCostImage, gradeupCostAmount);
  EquipLines::buildTraits(*e, e->enhance, curLine(*this, 1), curLine(*this, 2));

  const auto u = m->upgrade_id > 0 ? EquipData::getEquipModel(m->upgrade_id) : nullptr;
  // An upgraded item is previewed at level 1, so its stat and traits come from that row of the new
  // model's grade and rarity.
  const auto r1 = u ? EquipData::getEnhanceModel(u->grade, u->rarity, 1) : nullptr;
  if (!u || !r1) {
    for (const auto& t : { nextName, nextStat, nextEquipTrait1Name, nextEquipTrait2Name })
      engine::setText(t, "");
    // The icon exists only if an earlier Build got past this point, so there may be nothing to
    // hide.
    if (equipSlotNew* icon = upgradeSlotNew.get()) icon->object()->setActive(false);
    return;
  }
  if (!upgradeSlotNew) upgradeSlotNew = equipSlotNew::create(upgradeSlotNewParent.get());
  if (equipSlotNew* icon = upgradeSlotNew.get()) {
    // An earlier Build may have hidden the icon, so it is switched on before being filled.
    icon->object()->setActive(true);
    icon->Build(*u, 0);
  }
  engine::setText(nextName, u->GetName());
  engine::setText(nextStat, EquipLines::statName(u->effect_type) + " " +
                                EquipLines::formatN1(u->base_value * r1->add_value));
  EquipLines::buildTraits(*e, r1->enhance, nextLine(*this, 1), nextLine(*this, 2));
  // The names are written after buildTraits, which receives the same text fields, so that the
  // names of the following traits are the ones left showing.
  engine::setText(nextEquipTrait1Name, EquipLines::traitName(nextTrait(e->trait)));
  engine::setText(nextEquipTrait2Name, EquipLines::traitName(nextTrait(e->trait2)));
}

void UpgradeEquipPopup::onOK() {
  click();
  // The popup stays open after sending; the answer arrives in callbackClose.
  if (selectEquip) EquipLogic::doUpgrade(selectEquip->id);
}

void UpgradeEquipPopup::onClose() {
  clickBack();
  close(basePopup);
}

void UpgradeEquipPopup::onClickEquipTraitInfo(int index) {
  const Equip* e = selectEquip.get();
  // Indexes 1 and 2 are the item's present traits, 3 and 4 the ones after the upgrade; other
  // values do nothing.
  if (index == 1 || index == 2) return EquipLines::openTraitInfo(e, index);
  if (index != 3 && index != 4) return;
  click();
  const int next = e ? nextTrait(index == 3 ? e->trait : e->trait2) : 0;
  // A trait with no successor plays the click but opens nothing.
  if (next < 1) return;
  if (auto row = CardData::getTraitModel(next))
    GameView::loadPopupSimple("equip_trait_info", GameView::Args { row });
}

// Shows the result of the upgrade over the popup without closing it. The item keeps its id but now
// has the new model, so the effect is filled from the fetched record.
void UpgradeEquipPopup::callbackClose() {
  if (!selectEquip) return;
  auto fresh = EquipData::getEquip(selectEquip->id);
  if (!fresh) return;
  selectEquip = fresh;
  // Only one background may show, so those left from an earlier upgrade are switched off first.
  for (auto& fx : go_bg_eff) engine::setActive(fx, false);
  const auto n = fresh->model();
  if (!n) return;
  const int digit = n->rarity % 10;
  engine::setText(txt_eff_name, n->GetName());
  TextureLoader::request("Equip", n->image, &ImageLoader::procImgMain, img_main.get(), "png");
  // The frame picture follows the last digit of the rarity: 14 loads "frame_equip_4".
  TextureLoader::request("Equip", "frame_equip_" + std::to_string(digit), &ImageLoader::procImgMain,
                         img_frame.get(), "png");
  engine::setText(txt_level, "LV " + std::to_string(fresh->enhance));
  const int i = forge::upgradeEffectIndex(n->rarity);
  // A rarity beyond the list of backgrounds shows none.
  if (i < static_cast<int>(go_bg_eff.size())) engine::setActive(go_bg_eff[i], true);
  // Text keys are used for grades 1 to 5. Rarity 14 gives index 2 and so the key ending in GRADE3;
  // a higher index leaves the text unchanged.
  if (i <= 4) {
    const std::string grade = "ID_POPUP_UPGRADE_EQUIP_MSG_EFF_INFO_GRADE" + std::to_string(i + 1);
    engine::setText(txt_info, L::get("ID_POPUP_UPGRADE_EQUIP_MSG_EFF_INFO",
                                     { L::get(grade).value_or("") })
                                  .value_or(""));
  }
  // Switched on last, after its name, level and text are set.
  engine::setActive(go_eff, true);
}
