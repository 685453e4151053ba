// The army card popup's equipment section: the weapon, armour and other
// slots, the selected item's level, experience and options, the buttons to
// the equipment popups and the forge, and the light of a slot whose item
// another screen changed.

#include <functional>
#include <string>

#include "card_ui/CardInfoEquipSlot.h"
#include "card_ui/CardInfoParts.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "equipment/Page_Equip.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

namespace {

using cardinfo::childOf;
using cardinfo::componentAt;
using troopui::shown;
using troopui::text;

void click() { SoundManager::playSound(SoundManager::kEffect, "click"); }

const char* effectLabel(int effectType) {
  switch (effectType) {
  case 1: return "ID_COMMON_CONST_MSG_EQUIP_ATK";
  case 2: return "ID_COMMON_CONST_MSG_EQUIP_DEF";
  case 3: return "ID_COMMON_CONST_MSG_EQUIP_HP";
  default: return nullptr;
  }
}

}  // namespace

// Has to run once per popup, as onEnable does on the first opening: the option and button lists
// are appended to, so a second run would double them. Missing parts are made by childOf and
// componentAt, so the handles are filled even when the scene lacks them.
void CardInfoPopup::bindEquipParts(engine::Object* root) {
  engine::Object* info = objEquipInfo.get() ? objEquipInfo.get() : childOf(root, "objEquipInfo");
  objEquipInfo = engine::ObjectHandle(info);
  auto slotAt = [&](const char* name) {
    CardInfoEquipSlot* s = componentAt<CardInfoEquipSlot>(info, name);
    return engine::Handle<CardInfoEquipSlot>(s);
  };
  weaponSlot = slotAt("weaponSlot");
  armorSlot = slotAt("armorSlot");
  otherSlot = slotAt("otherSlot");
  existEquipData = engine::ObjectHandle(childOf(info, "existEquipData"));
  noneExistEquipData = engine::ObjectHandle(childOf(info, "noneExistEquipData"));
  engine::Object* data = existEquipData.get();
  equipDataName = componentAt<engine::Text>(data, "equipDataName");
  equipDataDesc = componentAt<engine::Text>(data, "equipDataDesc");
  equipDataLevel = componentAt<engine::Text>(data, "equipDataLevel");
  equipDataExp = componentAt<engine::Text>(data, "equipDataExp");
  equipDataExpGauge = engine::ObjectHandle(childOf(data, "equipDataExpGauge"));
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    engine::Object* option = childOf(data, "equipDataOption" + n);
    equipDataOption.emplace_back(componentAt<engine::Text>(option, "text"));
    equipDataOptionValue.emplace_back(componentAt<engine::Text>(option, "value"));
    equipDataOptionLocked.emplace_back(childOf(option, "locked"));
  }
  textEquipTrait1Condition = componentAt<engine::Text>(data, "textEquipTrait1Condition");
  textEquipTrait2Condition = componentAt<engine::Text>(data, "textEquipTrait2Condition");
  for (int i = 0; i < 5; ++i) {
    engine::Button* b = componentAt<engine::Button>(info, "equipManagementButton" + std::to_string(i));
    // Called for its effect: it makes the button's "text" child when there is none.
    componentAt<engine::Text>(b->object(), "text");
    equipManagementButton.emplace_back(b);
  }
}

// Types 0, 1 and 2 stand for equip1, equip2 and equip3. Other types give null, which is what the
// click handlers get when equiptype matches no word and they pass -1.
std::shared_ptr<Equip> CardInfoPopup::wornEquip(int type) const {
  if (!selectCard) return nullptr;
  switch (type) {
  case 0: return EquipData::getEquip(selectCard->equip1);
  case 1: return EquipData::getEquip(selectCard->equip2);
  case 2: return EquipData::getEquip(selectCard->equip3);
  default: return nullptr;
  }
}

// Fills the three slots, then opens on the first one that holds an item. The slot marks are set
// last because BuildEquipData clears them.
void CardInfoPopup::buildEquipSection() {
  if (!selectCard) return;
  engine::Handle<CardInfoPopup> self(this);
  CardInfoEquipSlot* slots[] = { weaponSlot.get(), armorSlot.get(), otherSlot.get() };
  for (int t = 0; t < 3; ++t)
    if (CardInfoEquipSlot* s = slots[t]) {
      // The slot keeps this callback, so the popup is reached through a handle and a press after
      // it is gone does nothing.
      s->callback = [self](int type) {
        if (CardInfoPopup* me = self.get()) me->BuildEquipData(type);
      };
      s->Build(wornEquip(t), t);
    }
  shown(objEquipInfo, true);
  for (auto* o : { &objTalentInfo, &objDescInfo, &objCostumeInfo, &existEquipData,
                   &noneExistEquipData })
    shown(*o, false);
  for (const auto& b : equipManagementButton) shown(b, false);
  // In a preview the slots show their items but cannot be pressed, and the data panels and the
  // buttons stay hidden.
  const bool preview = info != 0;
  for (CardInfoEquipSlot* s : slots)
    if (s)
      if (engine::Button* b = s->btnSelect.get()) b->setInteractable(!preview);
  if (preview) return;
  // With no item at all, 0 stays and the weapon slot opens on the empty panel. If equip1 is empty
  // and equip2 and equip3 are worn, first becomes 1.
  int first = 0;
  for (int t = 0; t < 3; ++t)
    if (wornEquip(t)) {
      first = t;
      break;
    }
  BuildEquipData(first);
  for (int t = 0; t < 3; ++t)
    if (CardInfoEquipSlot* s = slots[t]) shown(s->selected, t == first);
}

// Shows the item of one slot, or the empty panel, and records the choice in select_equip_type and
// equiptype for the click handlers. It leaves all three slot marks off; the caller sets the right
// one afterwards.
void CardInfoPopup::BuildEquipData(int type) {
  if (!selectCard) return;
  for (CardInfoEquipSlot* s : { weaponSlot.get(), armorSlot.get(), otherSlot.get() })
    if (s) shown(s->selected, false);
  // Without is_exist the buttons shown further down stay grey and cannot be pressed, raw images
  // included in the grey look.
  const bool owned = selectCard->is_exist;
  for (const auto& b : equipManagementButton) {
    shown(b, false);
    cardinfo::setButton(b, owned, !owned, nullptr, true);
  }
  static const char* const kWords[] = { "weapon", "armor", "other" };
  std::shared_ptr<Equip> item;
  if (type >= 0 && type <= 2) {
    // When type is out of range, equiptype keeps its former word and item stays null, which leads
    // to the empty panel.
    item = wornEquip(type);
    equiptype = kWords[type];
  }
  select_equip_type = type;
  auto button = [this](int i) -> engine::Button* {
    return i < static_cast<int>(equipManagementButton.size())
               ? equipManagementButton[static_cast<std::size_t>(i)].get()
               : nullptr;
  };
  auto showButton = [&](int i) {
    if (engine::Button* b = button(i)) b->object()->setActive(true);
  };
  // Which buttons appear depends on the slot: 2 and 4 when it is empty, 3 and 4 when it is filled,
  // plus 0 or 1 by the enhancement at the end.
  if (!item) {
    shown(existEquipData, false);
    shown(noneExistEquipData, true);
    showButton(2);
    showButton(4);
    return;
  }
  shown(existEquipData, true);
  shown(noneExistEquipData, false);
  showButton(3);
  showButton(4);
  const auto model = EquipData::getEquipModel(item->equip_id);
  engine::setText(equipDataName, model ? model->GetName() : std::string());
  engine::setText(equipDataDesc, model ? model->GetDesc() : std::string());
  engine::setText(equipDataLevel, "LV " + std::to_string(item->enhance));
  // A negative value means there is no further step: the text reads MAX and the gauge keeps its
  // full width.
  const int next = item->getRealNextExp();
  float width = kEquipGaugeWidth;
  if (next < 0) {
    engine::setText(equipDataExp, "MAX");
  } else {
    // With 30 held and 120 needed the gauge takes a quarter of its width and the text reads
    // 30/120.
    const int cur = item->getRealExp();
    // A span of 0 never divides: full when anything is held, else empty.
    width = next == 0 ? (cur > 0 ? kEquipGaugeWidth : 0.0f)
                      : static_cast<float>(cur) * kEquipGaugeWidth / static_cast<float>(next);
    engine::setText(equipDataExp, std::to_string(cur) + "/" + std::to_string(next));
  }
  if (engine::Object* bar = equipDataExpGauge.get()) bar->setWidth(width);

  const int level1 = Value::getValueInt("ValueGetEquipTrait1Level");
  const int level2 = Value::getValueInt("ValueGetEquipTrait2Level");
  if (equipDataOptionLocked.size() >= 3) {
    shown(equipDataOptionLocked[0], false);
    // Were the two levels 10 and 20, an item at 5 would have both covers, at 10 just the last one,
    // at 20 none. The option at index 0 has no level to reach.
    shown(equipDataOptionLocked[1], item->enhance < level1 && item->enhance < level2);
    shown(equipDataOptionLocked[2], item->enhance < level2);
  }
  if (equipDataOption.size() >= 3 && equipDataOptionValue.size() >= 3) {
    const std::string value = engine::numbers::formatNumber(item->add_value, 1);
    const char* label = effectLabel(model ? model->effect_type : 0);
    engine::setText(equipDataOption[0], (label ? text(label) : std::string()) + " +" + value);
    engine::setText(equipDataOptionValue[0], value);
    const auto t1 = CardData::getTraitModel(item->trait);
    const auto t2 = CardData::getTraitModel(item->trait2);
    engine::setText(equipDataOption[1], t1 ? t1->GetName() : std::string());
    engine::setText(equipDataOption[2], t2 ? t2->GetName() : std::string());
    engine::setText(equipDataOptionValue[1], "");
    engine::setText(equipDataOptionValue[2], "");
  }
  engine::setText(textEquipTrait1Condition, L::replaceArgs(text("ID_COMMON_CONST_MSG_EQUIP_REQUIRE10"),
                                                           { std::to_string(level1) }));
  engine::setText(textEquipTrait2Condition, L::replaceArgs(text("ID_COMMON_CONST_MSG_EQUIP_REQUIRE20"),
                                                           { std::to_string(level2) }));
  // At full enhancement button 1 takes the place of button 0. It can be pressed when the model has
  // an upgrade_id of 1 or more and the card is owned; this replaces the setting made in the loop
  // above.
  if (item->isMaxEnhance()) {
    if (engine::Button* b = button(1)) {
      b->object()->setActive(true);
      const bool upgrade = model && model->upgrade_id >= 1;
      b->setInteractable(upgrade && owned);
      // The second colour is the first with red, green and blue at 0.4 of their strength, so an
      // item with no upgrade gets a dimmed label.
      const engine::Color colour = upgrade ? engine::Color { 1.0f, 0.9372549f, 0.8666667f, 1.0f }
                                           : engine::Color { 0.4f, 0.37490198f, 0.34666666f, 1.0f };
      for (engine::Text* t : b->object()->getComponentsInChildren<engine::Text>(true))
        t->setColor(colour);
    }
  } else {
    showButton(0);
  }
}

// Switching the tab builds the section, which selects a slot of its own; the wanted type is
// therefore built after it. BuildEquipData clears the marks, so the mark is set last.
void CardInfoPopup::onClickMiniEquip(int type) {
  click();
  if (viewMode != 3) onClickDescMode(3);
  BuildEquipData(type);
  if (type >= 0 && type <= 2) {
    CardInfoEquipSlot* slots[] = { weaponSlot.get(), armorSlot.get(), otherSlot.get() };
    for (int t = 0; t < 3; ++t)
      if (slots[t]) shown(slots[t]->selected, t == type);
  }
}

// equiptype is the word left by the last BuildEquipData. onClickEquipChange sends the same
// arguments but with 2 instead of 1 in the third place.
void CardInfoPopup::onClickAttach() {
  click();
  if (!selectCard) return;
  GameView::loadPopupSimple("attachment", GameView::Args { equiptype, selectCard->getArmyType(), 1,
                                                           selectCard->card_id });
}

void CardInfoPopup::onClickEquipChange() {
  click();
  if (!selectCard) return;
  GameView::loadPopupSimple("attachment", GameView::Args { equiptype, selectCard->getArmyType(), 2,
                                                           selectCard->card_id });
}

void CardInfoPopup::onClickSynEquip() {
  click();
  // The reverse of kWords in BuildEquipData; -1 makes wornEquip give null.
  const int type = equiptype == "weapon" ? 0 : equiptype == "armor" ? 1 : equiptype == "other" ? 2 : -1;
  engine::Handle<CardInfoPopup> self(this);
  GameView::loadPopupSimple("equipLevelup",
                            GameView::Args { wornEquip(type), std::function<void()>([self] {
                                               if (CardInfoPopup* me = self.get()) me->onClose();
                                             }) });
}

void CardInfoPopup::onClickUpgradeEquip() {
  click();
  const int type = equiptype == "weapon" ? 0 : equiptype == "armor" ? 1 : equiptype == "other" ? 2 : -1;
  GameView::loadPopupSimple("upgradeequip", GameView::Args { wornEquip(type) });
}

void CardInfoPopup::onClickEquipManage() {
  click();
  const auto player = PlayerData::get();
  const int section = Value::getValueInt("ValueForgeOpenSection");
  const int stage = Value::getValueInt("ValueForgeOpenStage");
  // Progress must be past the stage, not on it. With values 3 and 5, section 3 stage 5 is refused
  // and stage 6 let through, while section 2 is refused at any stage. The notice prints the
  // section less one, here 2. Without stageDistrict or a player there is no check.
  if (Game::stageDistrict && player &&
      (player->last_section < section ||
       (player->last_section == section && player->last_stage <= stage))) {
    GameView::loadNotice(L::replaceArgs(text("ID_PAGE_MAIN_MSG_INFINITE_STAGECONDITION"),
                                        { std::to_string(section - 1), std::to_string(stage) }));
    return;
  }
  onClose();
  // Set before loadPage, so the flag already holds when the page starts.
  Page_Equip::fromCardInfo = true;
  GameView::loadPage("equip", true);
}

// Index 1 picks the first trait and other values the second. An empty slot or a trait without a
// model opens nothing.
void CardInfoPopup::onClickEquipTraitInfo(int index) {
  if (select_equip_type < 0 || select_equip_type > 2) return;
  const auto item = wornEquip(select_equip_type);
  if (!item) return;
  const auto talent = CardData::getTraitModel(index == 1 ? item->trait : item->trait2);
  if (!talent) return;
  GameView::loadPopupSimple("equip_trait_info", GameView::Args { talent });
}

// Registered with EquipLogic while the popup is enabled. The lights go out first, so a null item
// just clears them. A worn id of 0 means an empty slot and is skipped, so it cannot match an item.
void CardInfoPopup::callBackEquipEffect(std::shared_ptr<Equip> item) {
  for (const auto& e : effectEquip) shown(e, false);
  if (!item || !selectCard) return;
  const int worn[] = { selectCard->equip1, selectCard->equip2, selectCard->equip3 };
  for (int i = 0; i < 3 && i < static_cast<int>(effectEquip.size()); ++i)
    if (worn[i] != 0 && item->id == worn[i]) shown(effectEquip[static_cast<std::size_t>(i)], true);
}
