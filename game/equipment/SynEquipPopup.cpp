/*
 * Lets the player pick pieces to feed into one target piece of equipment, then shows the outcome
 * in a second popup. Taps and tab changes edit dicSelectedID, recompute turns it into silver, a
 * count and a goal exp, and update slides the shown exp to that goal through DrawGauge. The target
 * arrives as the popup's first argument and must have a model before the build methods run. OK
 * hands the selection to EquipLogic, whose callback runs Rebuild, so list and gauge start again
 * from the fresh piece. Both popups take their bar widths from forge::expGauge.
 */
#include "equipment/SynEquipPopup.h"

#include <algorithm>
#include <any>
#include <functional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipHooks.h"
#include "equipment/EquipLines.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/ForgeTabs.h"
#include "equipment/GrowthPotionPopup.h"
#include "equipment/Page_Equip.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// The pointer form of any_cast gives null instead of throwing when the first argument has another
// type. The result points into the popup's own data, so callers copy the shared_ptr rather than
// keep the pointer.
const std::shared_ptr<Equip>* equipArgument(const engine::Handle<Popup>& popup) {
  const Popup* p = popup.get();
  if (!p || !p->getData() || !p->getData()->data || p->getData()->data->empty()) return nullptr;
  return std::any_cast<std::shared_ptr<Equip>>(&p->getData()->data->front());
}

void close(const engine::Handle<Popup>& popup) {
  if (Popup* p = popup.get()) p->closePopup();
}

// A negative width hides the bar, while 0 keeps it active but empty. The height is left as it was.
void setWidth(const engine::ObjectHandle& bar, float width) {
  engine::Object* o = bar.get();
  if (!o) return;
  o->setActive(width >= 0);
  if (width >= 0) o->setSizeDelta({ width, o->sizeDelta().y });
}

const char* const kWeaponTabs[] = { "ALL", "SWORD", "SPEAR", "BOW", "MAGIC", "SHIELD", "HORSE",
                                    "CAR" };
// Runs parallel to kWeaponTabs: the same index gives the caption key and the use type to filter
// by. Entry 0 is the unfiltered tab and is not looked up by applyFilter.
const char* const kWeaponUse[] = { "", "sword", "spear", "bow", "magic", "shield", "horse", "car" };
const char* const kArmorTabs[] = { "ALL", "LIGHT", "HEAVY" };
const char* const kSortTabs[] = { "GRADEHIGH", "GRADELOW", "LEVELHIGH", "LEVELLOW" };

// WEAPON and SWORD give the key ID_PAGE_SYNEQUIP_MSG_WEAPONTAB_SWORD. A key without a text gives
// an empty caption.
std::string caption(const char* group, const char* name) {
  return L::get(std::string("ID_PAGE_SYNEQUIP_MSG_") + group + "TAB_" + name).value_or("");
}

std::string countText(std::size_t n) {
  return L::get("ID_PAGE_SYNEQUIP_MSG_SELECTED_COUNT",
                { "<color=#ffc74e>" + std::to_string(n) + "</color>" })
      .value_or("");
}

// Sort choice n as the feeding list orders it.
void sortForFeeding(std::vector<std::shared_ptr<Equip>>& list, int choice) {
  Page_Equip::sortList(list, choice, true);
}

}  // namespace

namespace forge {

// next_exp is a running total, so progress within a level is measured from the previous row's
// next_exp. The filled part alternates between bar 1 at even levels and bar 2 at odd ones, with a
// full bar before it. Without a row for the level, the bars stay hidden and the text empty, but
// the level is still set.
ExpGauge expGauge(int grade, int rarity, float exp) {
  ExpGauge g;
  const int whole = static_cast<int>(exp);
  g.level = EquipData::getEnhancebyExp(grade, rarity, whole);
  const auto row = EquipData::getEnhanceModel(grade, rarity, g.level);
  if (!row) return g;
  // A negative next_exp marks the last level. It must be caught before the span is computed, as it
  // is no real threshold. The bars filled are those the level's parity would use, all at full
  // width.
  if (row->next_exp < 0) {
    if (g.level == 1) g.bar[0] = kExpGaugeWidth;
    else if (g.level % 2 == 1) g.bar[1] = g.bar[2] = kExpGaugeWidth;
    else g.bar[0] = g.bar[1] = kExpGaugeWidth;
    g.text = "MAX";
    return g;
  }
  const auto prev = g.level > 1 ? EquipData::getEnhanceModel(grade, rarity, g.level - 1) : nullptr;
  // There is no earlier threshold to subtract here, so only the first bar is used and the text
  // shows total exp. With exp 50 and next_exp 100 the bar is 50 * 374 / 100 = 187 wide and the
  // text is "50/100".
  if (g.level <= 1 || !prev) {
    g.bar[0] = row->next_exp > 0 ? exp * kExpGaugeWidth / static_cast<float>(row->next_exp) : 0;
    g.text = std::to_string(whole) + "/" + std::to_string(row->next_exp);
    return g;
  }
  // Example at level 2 with exp 150, a previous next_exp of 100 and an own next_exp of 300: the
  // span is 200, the fill 50 * 374 / 200 = 93.5, and the text "50/200". Bar 0 is full, bar 1 is
  // 93.5 wide and bar 2 hidden. A span of 0 or less shows a full bar and avoids the division.
  const int span = row->next_exp - prev->next_exp;
  const float fill =
      span > 0 ? (exp - static_cast<float>(prev->next_exp)) * kExpGaugeWidth / static_cast<float>(span)
               : kExpGaugeWidth;
  if (g.level % 2 == 1) {
    g.bar[1] = kExpGaugeWidth;
    g.bar[2] = fill;
  } else {
    g.bar[0] = kExpGaugeWidth;
    g.bar[1] = fill;
  }
  g.text = std::to_string(whole - prev->next_exp) + "/" + std::to_string(span);
  return g;
}

}  // namespace forge

void SynEquipPopup::registerType() {
  using P = SynEquipPopup;
  engine::ComponentRegistry::add<P>("SynEquipPopup")
      .field("slotNewParent", &P::slotNewParent)
      .field("equipDataName", &P::equipDataName)
      .field("equipDataDesc", &P::equipDataDesc)
      .field("equipDataLevel", &P::equipDataLevel)
      .field("equipDataExp", &P::equipDataExp)
      .field("equipDataExpGauge1", &P::equipDataExpGauge1)
      .field("equipDataExpGauge2", &P::equipDataExpGauge2)
      .field("equipDataExpGauge3", &P::equipDataExpGauge3)
      .field("equipDataOption", &P::equipDataOption)
      .field("equipDataOptionValue", &P::equipDataOptionValue)
      .field("equipDataOptionLocked", &P::equipDataOptionLocked)
      .field("equipDataOptionValueLevelUP", &P::equipDataOptionValueLevelUP)
      .field("effectGauge", &P::effectGauge)
      .field("listEquip", &P::listEquip)
      .field("EquipSlot", &P::EquipSlot)
      .field("appearCondTabBtn", &P::appearCondTabBtn)
      .field("textAppearCondTabBtn", &P::textAppearCondTabBtn)
      .field("iconAppearCondTabBtn", &P::iconAppearCondTabBtn)
      .field("condTab", &P::condTab)
      .field("condTabWeapon", &P::condTabWeapon)
      .field("condTabArmor", &P::condTabArmor)
      .field("condTabSort", &P::condTabSort)
      .field("synEquipMoney", &P::synEquipMoney)
      .field("synEquipCount", &P::synEquipCount);
  using E = engine::UiActions;
  E::add<P>("onClickAppearTab", &P::onClickAppearTab);
  E::add<P>("onClickWeaponTab", &P::onClickWeaponTab);
  E::add<P>("onClickArmorTab", &P::onClickArmorTab);
  E::add<P>("onClickSortTab", &P::onClickSortTab);
  E::add<P>("onOK", &P::onOK);
  E::add<P>("onClose", &P::onClose);
}

// Clears the choice and the tabs but neither the cells nor the gauge. Callers must build those
// afterwards, and the list build then sorts by the tab set here.
void SynEquipPopup::reset() {
  closeDrops();
  dicSelectedID.clear();
  curWeaponTab = curArmorTab = curSortTab = 0;
  writeCaptions();
  engine::setText(synEquipMoney, "0");
  engine::setText(synEquipCount, countText(0));
}

void SynEquipPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // Registered before the early return below, so onDisable has a matching entry to remove even
  // when no target was given.
  m_answer = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &SynEquipPopup::Rebuild));
  reset();
  const auto* target = equipArgument(basePopup);
  selectEquip = target ? *target : nullptr;
  const auto m = selectEquip ? selectEquip->model() : nullptr;
  if (!m) return;
  // Must be set before BuildEquipData draws the gauge. DrawGauge plays the level effect when the
  // level exceeds oldLevel, so a stale lower value would play it merely on opening.
  oldLevel = EquipData::getEnhancebyExp(m->grade, m->rarity, selectEquip->exp);
  BuildEquipData();
  BuildEquipList();
  TextureLoader::loadComplete();
}

void SynEquipPopup::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_answer);
  effect = false;
  clearCells();
}

// Destroys the cell objects, not just the handles. A handle whose cell is already gone is skipped.
// It runs both before a new list is built and when the popup is disabled.
void SynEquipPopup::clearCells() {
  for (auto& c : listObjEquip)
    if (SynEquipSlot* cell = c.get()) engine::destroy(cell->object());
  listObjEquip.clear();
  eList.clear();
}

// Needs selectEquip with a model, as both are used unchecked. The icon object is created once and
// only refilled on later calls.
void SynEquipPopup::BuildEquipData() {
  const Equip& e = *selectEquip;
  const auto m = e.model();
  if (!slotNew) slotNew = equipSlotNew::create(slotNewParent.get());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(selectEquip, 0);
  engine::setText(equipDataName, m->GetName());
  engine::setText(equipDataDesc, m->GetDesc());
  // Setting both values to the piece's own exp makes the gauge jump there, with no slide left to
  // run.
  directCurrExp = directNextExp = static_cast<float>(e.exp);
  DrawGauge();
  // The base stat is never locked; the two traits open at enhance 10 and 20. At enhance 12 the
  // second line is open and the third still locked.
  const bool locks[3] = { false, e.enhance < 10, e.enhance < 20 };
  for (std::size_t i = 0; i < equipDataOptionLocked.size() && i < 3; ++i)
    engine::setActive(equipDataOptionLocked[i], locks[i]);
  const std::string names[3] = { EquipLines::statName(m->effect_type), EquipLines::traitDesc(e.trait),
                                 EquipLines::traitDesc(e.trait2) };
  for (std::size_t i = 0; i < equipDataOption.size() && i < 3; ++i)
    engine::setText(equipDataOption[i], names[i]);
  for (std::size_t i = 0; i < equipDataOptionValue.size() && i < 3; ++i)
    engine::setText(equipDataOptionValue[i], i == 0 ? EquipLines::formatN1(e.add_value) : "");
  // All tab buttons are hidden first because the target's type may differ from the last one shown.
  // The weapon or armor button then appears by type, and the sort button for any type.
  for (auto& b : appearCondTabBtn) engine::setActive(b, false);
  const std::string type = m->type;
  if (type == "weapon" && !appearCondTabBtn.empty()) engine::setActive(appearCondTabBtn[0], true);
  if (type == "armor" && appearCondTabBtn.size() > 1) engine::setActive(appearCondTabBtn[1], true);
  if (appearCondTabBtn.size() > 2) engine::setActive(appearCondTabBtn[2], true);
}

void SynEquipPopup::BuildEquipList() {
  clearCells();
  const auto m = selectEquip->model();
  eList = EquipData::getEquipList(selectEquip->id, m ? m->type : std::string());
  sortForFeeding(eList, curSortTab);
  engine::Object* tpl = EquipSlot.get();
  if (!tpl) return;
  for (const auto& e : eList) {
    engine::Object* o = engine::Object::instantiate(*tpl, listEquip.get());
    SynEquipSlot* cell = o ? o->getComponent<SynEquipSlot>() : nullptr;
    // A clone without a SynEquipSlot could be neither filled nor tracked in listObjEquip, so it is
    // destroyed at once instead of staying in the list as an empty cell.
    if (!cell) {
      if (o) engine::destroy(o);
      continue;
    }
    o->setActive(true);
    cell->Build(e);
    // The cell holds a handle, not a raw this, so a click that comes after the popup is gone does
    // nothing.
    cell->callbackClick = [self = engine::Handle<SynEquipPopup>(this)](SynEquipSlot& c) {
      if (SynEquipPopup* p = self.get()) p->callbackClickSlot(c);
    };
    listObjEquip.emplace_back(cell);
  }
}

// Also removes the selection marks, so callers must have emptied dicSelectedID first or marks and
// choice would disagree. The target's type decides which tab row applies. Experience fodder stays
// visible under any weapon or armor tab, and a tab value outside the tested range shows
// everything.
void SynEquipPopup::applyFilter() {
  const auto m = selectEquip ? selectEquip->model() : nullptr;
  const std::string type = m ? m->type : std::string();
  for (auto& h : listObjEquip) {
    SynEquipSlot* cell = h.get();
    if (!cell) continue;
    engine::setActive(cell->selected, false);
    const auto& e = cell->getEquip();
    bool shown = true;
    if (e && type == "weapon" && curWeaponTab > 0 && curWeaponTab < 8) {
      shown = e->getMainType() == "equipExpUp" || e->chkUseType(kWeaponUse[curWeaponTab]);
    } else if (e && type == "armor" && curArmorTab > 0 && curArmorTab < 3) {
      const auto em = e->model();
      shown = e->getMainType() == "equipExpUp" ||
              (em && em->icontype == (curArmorTab == 1 ? 8 : 9));
    }
    cell->object()->setActive(shown);
  }
}

void SynEquipPopup::writeCaptions() {
  if (!textAppearCondTabBtn.empty() && curWeaponTab >= 0 && curWeaponTab < 8)
    engine::setText(textAppearCondTabBtn[0], caption("WEAPON", kWeaponTabs[curWeaponTab]));
  if (textAppearCondTabBtn.size() > 1 && curArmorTab >= 0 && curArmorTab < 3)
    engine::setText(textAppearCondTabBtn[1], caption("ARMOR", kArmorTabs[curArmorTab]));
  if (textAppearCondTabBtn.size() > 2 && curSortTab >= 0 && curSortTab < 4)
    engine::setText(textAppearCondTabBtn[2], caption("SORT", kSortTabs[curSortTab]));
}

void SynEquipPopup::markTabs() {
  auto mark = [](const std::vector<engine::ObjectHandle>& marks, int cur) {
    for (std::size_t i = 0; i < marks.size(); ++i)
      engine::setActive(marks[i], static_cast<int>(i) == cur);
  };
  mark(condTabWeapon, curWeaponTab);
  mark(condTabArmor, curArmorTab);
  mark(condTabSort, curSortTab);
}

void SynEquipPopup::closeDrops() {
  // There may be fewer icons than panels; a panel without one is closed with an empty handle.
  for (std::size_t i = 0; i < condTab.size(); ++i)
    forge::closeDrop(condTab[i], i < iconAppearCondTabBtn.size() ? iconAppearCondTabBtn[i]
                                                                 : engine::ObjectHandle {});
}

void SynEquipPopup::onClickAppearTab(int index) {
  markTabs();
  if (index < 0 || index >= static_cast<int>(condTab.size())) return;
  engine::Object* panel = condTab[index].get();
  // The open state is read before closeDrops, which would erase it. A tap on an open panel thus
  // only closes it, and a tap on a closed one leaves it as the only panel open.
  const bool open = panel && panel->activeSelf();
  closeDrops();
  if (!open)
    forge::toggleDrop(condTab[index], index < static_cast<int>(iconAppearCondTabBtn.size())
                                          ? iconAppearCondTabBtn[index]
                                          : engine::ObjectHandle {});
}

void SynEquipPopup::onClickWeaponTab(int tab) {
  curWeaponTab = tab;
  // Dropping the choice first lets recompute bring silver and count back to 0 and slide the gauge
  // to the target's own exp. Otherwise pieces hidden by the new filter would still be fed.
  dicSelectedID.clear();
  closeDrops();
  recompute();
  applyFilter();
  writeCaptions();
}

void SynEquipPopup::onClickArmorTab(int tab) {
  curArmorTab = tab;
  dicSelectedID.clear();
  closeDrops();
  recompute();
  applyFilter();
  writeCaptions();
}

void SynEquipPopup::onClickSortTab(int tab) {
  curSortTab = tab;
  dicSelectedID.clear();
  closeDrops();
  recompute();
  // The order is fixed when the cells are built, so a new sort needs new cells. These start out
  // active, which is why applyFilter must run after the build.
  if (selectEquip) BuildEquipList();
  applyFilter();
  writeCaptions();
}

// A tap on a chosen cell removes it. This comes before the limit check so that pieces can still be
// taken out at the last level. A new ordinary piece is added at once, while fodder waits until the
// count popup calls report.
void SynEquipPopup::callbackClickSlot(SynEquipSlot& cell) {
  isSelectedRemove = false;
  const int id = cell.getEquipID();
  if (dicSelectedID.contains(id)) {
    dicSelectedID.erase(id);
    engine::setActive(cell.selected, false);
    // Tells synEquipResult that the entry was just taken out. Without it the same call would add
    // the piece again.
    isSelectedRemove = true;
    synEquipResult(cell, 0);
    return;
  }
  if (isExpLimit()) return;
  if (cell.getEquip() && cell.getEquip()->getMainType() == "equipExpUp") {
    // Declared with the Action type rather than auto: a std::any gives its value back only under
    // the exact stored type, and a lambda has a type of its own.
    GrowthPotionPopup::Action report =
        [self = engine::Handle<SynEquipPopup>(this)](SynEquipSlot& c, int count) {
          if (SynEquipPopup* p = self.get()) p->synEquipResult(c, count);
        };
    GameView::loadPopupSimple("GrowthPotion",
                              GameView::Args { engine::Handle<SynEquipSlot>(&cell), directNextExp,
                                               selectEquip, report });
    return;
  }
  synEquipResult(cell, 0);
}

void SynEquipPopup::synEquipResult(SynEquipSlot& cell, int potionCount) {
  if (!isSelectedRemove) {
    // Checked again because a fodder count arrives later through report, when the slide may have
    // carried the shown exp to the last level.
    if (isExpLimit()) return;
    const auto& e = cell.getEquip();
    // The cap counts entries, not units: a stack of 50 fodder takes one of the 20 places. Beyond
    // the cap a tap changes nothing. An ordinary piece goes in with its whole count.
    if (e && dicSelectedID.size() < kMaxEntries) {
      const bool fodder = e->getMainType() == "equipExpUp";
      dicSelectedID.set(e->id, fodder ? potionCount : e->count);
      engine::setActive(cell.selected, true);
    }
  }
  isSelectedRemove = false;
  recompute();
}

// The preview is not capped: the piece that crosses the last level adds
// all its exp.
void SynEquipPopup::recompute() {
  if (!selectEquip) return;
  // The sums are 64-bit and the factors are widened before multiplying, since unit value times
  // count can exceed an int.
  long long exp = selectEquip->exp;
  long long silver = 0;
  for (const auto& [id, n] : dicSelectedID) {
    auto e = EquipData::getEquip(id);
    // An id that can no longer be found adds no silver or exp, though it still counts as an entry
    // in the text below.
    if (!e) continue;
    silver += static_cast<long long>(e->silver) * n;
    exp += static_cast<long long>(e->syn_exp) * n;
  }
  engine::setText(synEquipMoney, std::to_string(silver));
  engine::setText(synEquipCount, countText(dicSelectedID.size()));
  directNextExp = static_cast<float>(exp);
  // The speed is four times the distance left, in exp per second, so the slide takes a quarter of
  // a second whatever its length. From 500 to 1050 it is 2200 per second. Starting from the shown
  // exp lets a new choice take over in the middle of a slide, and a removal gives a negative
  // speed.
  tick = (directNextExp - directCurrExp) * 4;
  effect = true;
}

// True also means that the notice popup has been opened, so callers just return. The level is
// taken from directCurrExp, the exp the gauge shows at that moment. A missing model or row counts
// as no limit.
bool SynEquipPopup::isExpLimit() {
  const auto m = selectEquip ? selectEquip->model() : nullptr;
  if (!m) return false;
  const int level = EquipData::getEnhancebyExp(m->grade, m->rarity, static_cast<int>(directCurrExp));
  const auto row = EquipData::getEnhanceModel(m->grade, m->rarity, level);
  if (!row || row->next_exp >= 0) return false;
  GameView::loadPopupSimple(
      "Base", GameView::Args { L::get("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME").value_or(""),
                               L::get("ID_PAGE_SYNEQUIP_MSG_EXP_MAX").value_or("") });
  return true;
}

// The gauge slides once a frame while a change is pending.
void SynEquipPopup::update() {
  if (!effect) return;
  directCurrExp += engine::Time::deltaTime() * tick;
  // A frame step can overshoot in either direction, so the value is set exactly to the goal once
  // passed. A speed of 0 would never pass it and therefore ends the slide at once.
  if ((tick > 0 && directCurrExp > directNextExp) || (tick < 0 && directCurrExp < directNextExp) ||
      tick == 0) {
    directCurrExp = directNextExp;
    effect = false;
  }
  DrawGauge();
}

void SynEquipPopup::DrawGauge() {
  const auto m = selectEquip ? selectEquip->model() : nullptr;
  if (!m) return;
  const forge::ExpGauge g = forge::expGauge(m->grade, m->rarity, directCurrExp);
  if (oldLevel < g.level) {
    // Switching off and on restarts an effect that is still active from the previous level. It
    // plays only when the level rises, but oldLevel follows drops too, so climbing back plays it
    // again.
    engine::setActive(effectGauge, false);
    engine::setActive(effectGauge, true);
  }
  oldLevel = g.level;
  const auto row = EquipData::getEnhanceModel(m->grade, m->rarity, g.level);
  // The gain is the stat at the previewed level minus the present one, shown only above the
  // piece's real level. With a base of 100, a row add_value of 1.3 and a present add_value of 120
  // it is 100 * 1.3 - 120 = 10.
  engine::setText(equipDataOptionValueLevelUP,
                  g.level > selectEquip->enhance && row
                      ? "+" + EquipLines::formatN1(m->base_value * row->add_value -
                                                   selectEquip->add_value)
                      : std::string());
  engine::setText(equipDataLevel, "LV " + std::to_string(g.level));
  setWidth(equipDataExpGauge1, g.bar[0]);
  setWidth(equipDataExpGauge2, g.bar[1]);
  setWidth(equipDataExpGauge3, g.bar[2]);
  engine::setText(equipDataExp, g.text);
}

void SynEquipPopup::onOK() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // An empty choice sends nothing. The popup stays open, and its choice is cleared only when
  // Rebuild runs.
  if (selectEquip && !dicSelectedID.empty()) EquipLogic::doLevelUP(selectEquip->id, dicSelectedID);
}

void SynEquipPopup::Rebuild() {
  if (!selectEquip) return;
  // The piece is fetched again by id because the held pointer may be to the state before feeding.
  // If it cannot be found, the popup stays as it was.
  auto fresh = EquipData::getEquip(selectEquip->id);
  if (!fresh) return;
  selectEquip = fresh;
  reset();
  // Stops a slide still running towards the old preview before BuildEquipData sets the gauge to
  // the new exp.
  effect = false;
  BuildEquipData();
  BuildEquipList();
  GameView::loadPopupSimple("syn_equip_result", GameView::Args { fresh });
}

void SynEquipPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (const auto& clear = EquipHooks::get().clearTroopSelected) clear();
  close(basePopup);
}

// --- The result ---

void SynEquipResultPopup::registerType() {
  using P = SynEquipResultPopup;
  engine::ComponentRegistry::add<P>("SynEquipResultPopup")
      .field("txt_name", &P::txt_name)
      .field("txtGaugeLevel", &P::txtGaugeLevel)
      .field("equipDataExp", &P::equipDataExp)
      .field("equipDataExpGauge", &P::equipDataExpGauge)
      .field("textCurEquipBaseStat", &P::textCurEquipBaseStat)
      .field("slotNewParent", &P::slotNewParent)
      .field("curEquipTrait1Name", &P::curEquipTrait1Name)
      .field("curEquipTrait2Name", &P::curEquipTrait2Name)
      .field("curEquipTrait1Condition", &P::curEquipTrait1Condition)
      .field("curEquipTrait2Condition", &P::curEquipTrait2Condition)
      .field("curEquipTrait1Cover", &P::curEquipTrait1Cover)
      .field("curEquipTrait2Cover", &P::curEquipTrait2Cover)
      .field("uifxHeroItemLVUP", &P::uifxHeroItemLVUP);
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("onClickEquipTraitInfo", &P::onClickEquipTraitInfo);
}

void SynEquipResultPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const auto* arg = equipArgument(basePopup);
  select_equip = arg ? *arg : nullptr;
  const auto m = select_equip ? select_equip->model() : nullptr;
  if (!m) return;
  const Equip& e = *select_equip;
  if (!slotNew) slotNew = equipSlotNew::create(slotNewParent.get());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(select_equip, 0);
  engine::setText(txt_name, m->GetName());
  engine::setText(txtGaugeLevel, "LV " + std::to_string(e.enhance));
  // One bar: the fill of the level the exp reaches.
  const forge::ExpGauge g = forge::expGauge(m->grade, m->rarity, static_cast<float>(e.exp));
  // expGauge spreads the level over three bars but only one is shown here, so the partly filled
  // one is picked: bar 0 at level 1, bar 1 at even levels, bar 2 at odd ones. At level 3 with bars
  // -1, 374 and 93.5 the width is 93.5. The last level is always drawn full.
  float width = g.bar[0];
  if (g.text != "MAX" && g.level > 1) width = g.level % 2 == 1 ? g.bar[2] : g.bar[1];
  if (g.text == "MAX") width = forge::kExpGaugeWidth;
  // setWidth hides a bar with a negative width, so the floor of 0 keeps this one visible but empty
  // when expGauge found no row.
  setWidth(equipDataExpGauge, std::max(width, 0.0f));
  engine::setText(equipDataExp, g.text);
  engine::setText(textCurEquipBaseStat,
                  EquipLines::statName(m->effect_type) + " " + EquipLines::formatN1(e.add_value));
  EquipLines::buildTraits(e, e.enhance, { curEquipTrait1Name, curEquipTrait1Cover, curEquipTrait1Condition },
                          { curEquipTrait2Name, curEquipTrait2Cover, curEquipTrait2Condition });
  engine::setActive(uifxHeroItemLVUP, true);
  TextureLoader::loadComplete();
}

void SynEquipResultPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // onEnable switches the effect on, so it has to be off by then for the next opening to start it
  // anew.
  engine::setActive(uifxHeroItemLVUP, false);
  close(basePopup);
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}

void SynEquipResultPopup::onClickEquipTraitInfo(int index) {
  EquipLines::openTraitInfo(select_equip.get(), index);
}
