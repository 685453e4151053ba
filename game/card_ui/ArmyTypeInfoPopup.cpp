/*
 * Fills a help list with one row per army type followed by one per skill type. Each showing runs
 * Build, which prepares the template and calls setSlot twice; the first call's result is the start
 * position of the second. Rows live in armyTypeInfoSlots and are addressed by position, so the
 * same row object can be refilled at the next showing. The name tables turn enumeration values
 * into the names used as keys for texts and icons.
 */
#include "card_ui/ArmyTypeInfoPopup.h"

#include <array>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The position in each table is the enumeration's number, so the order must match the enumeration:
// ArmyType 4 gives "bow".
constexpr std::array<const char*, 9> kArmyNames { "none",  "sword",  "horse", "spear", "bow",
                                                  "magic", "shield", "car",   "All" };
constexpr std::array<const char*, 6> kSkillNames { "none",   "attack", "defence",
                                                   "support", "recall", "num" };

// Reverse of the skill table: "support" gives 3. An unknown name gives 0, the same as "none".
int skillNumber(const std::string& name) {
  for (std::size_t i = 0; i < kSkillNames.size(); ++i)
    if (name == kSkillNames[i]) return static_cast<int>(i);
  return 0;
}

}  // namespace

std::string ArmyTypeInfoPopup::typeName(ArmyType t) {
  // A negative value becomes a huge unsigned number here, so it fails the range check and comes
  // out as its number in text, as 9 does.
  const auto i = static_cast<std::size_t>(t);
  return i < kArmyNames.size() ? kArmyNames[i] : std::to_string(static_cast<int>(t));
}

std::string ArmyTypeInfoPopup::typeName(SKILL_TYPE t) {
  const auto i = static_cast<std::size_t>(t);
  return i < kSkillNames.size() ? kSkillNames[i] : std::to_string(static_cast<int>(t));
}

void ArmyTypeInfoSlot::registerType() {
  engine::ComponentRegistry::add<ArmyTypeInfoSlot>("ArmyTypeInfoSlot")
      .child("typeName", &ArmyTypeInfoSlot::typeName, "typeName")
      .child("typeDesc", &ArmyTypeInfoSlot::typeDesc, "typeDesc")
      .child("typeImage", &ArmyTypeInfoSlot::typeImage, "typeImage");
}

void ArmyTypeInfoSlot::Build(const std::string& type, bool isArmy) {
  const std::string kind = isArmy ? "ArmyType" : "SkillType";
  // For the army type "sword" the keys are "ValueswordArmyTypeName" and "ValueswordArmyTypeDesc";
  // a skill type has "SkillType" in the middle instead.
  engine::setText(typeName, Value::getValueString("Value" + type + kind + "Name"));
  engine::setText(typeDesc, Value::getValueString("Value" + type + kind + "Desc"));
  const int number =
      isArmy ? static_cast<int>(CardData::getArmyType(type)) : skillNumber(type);
  if (engine::RawImage* icon = typeImage.get())
    ItemPicture::request("CardGradeBG",
                         (isArmy ? "icon_army_type_" : "icon_skill_type_") + std::to_string(number),
                         &ImageLoader::procImgMain, LoadTarget(icon), "jpg");
  // Rows are copied from a template that Build switched off, so each one has to be switched on
  // once filled.
  object()->setActive(true);
}

void ArmyTypeInfoPopup::registerType() {
  engine::ComponentRegistry::add<ArmyTypeInfoPopup>("ArmyTypeInfoPopup")
      .child("armyTypeInfoSlot", &ArmyTypeInfoPopup::armyTypeInfoSlot, "armyTypeInfoSlot")
      .child("slotContainer", &ArmyTypeInfoPopup::slotContainer, "slotContainer");
}

void ArmyTypeInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
  TextureLoader::loadComplete();
}

void ArmyTypeInfoPopup::Build() {
  if (engine::Object* tpl = armyTypeInfoSlot.get()) {
    tpl->setActive(false);
    // The component has to be on the template before any copy is made, since setSlot looks for it
    // on each copy.
    if (!tpl->getComponent<ArmyTypeInfoSlot>()) tpl->addComponent<ArmyTypeInfoSlot>();
  }
  const int next = setSlot(CardData::getAllArmyType(), true, 0);
  setSlot(CardData::getAllSkillType(), false, next);
}

int ArmyTypeInfoPopup::setSlot(const std::vector<std::string>& types, bool isArmy, int index) {
  for (const std::string& name : types) {
    const auto at = static_cast<std::size_t>(index);
    // A row is made when the position is past the end of the list or its old object is gone.
    // Positions rise one at a time and start no further than the list's size, so push_back lands
    // exactly at index. With 7 army rows at 0 to 6, the first skill row goes to 7.
    if (at >= armyTypeInfoSlots.size() || !armyTypeInfoSlots[at].get()) {
      engine::Object* tpl = armyTypeInfoSlot.get();
      engine::Object* parent = slotContainer.get();
      if (!tpl || !parent) return index;
      engine::Object* o = engine::Object::instantiate(*tpl, parent);
      o->setName("row" + std::to_string(index));
      engine::Handle<ArmyTypeInfoSlot> row(o->getComponent<ArmyTypeInfoSlot>());
      if (at < armyTypeInfoSlots.size())
        armyTypeInfoSlots[at] = row;
      else
        armyTypeInfoSlots.push_back(row);
    }
    if (ArmyTypeInfoSlot* row = armyTypeInfoSlots[at].get()) row->Build(name, isArmy);
    ++index;
  }
  return index;
}
