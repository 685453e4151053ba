#pragma once
// "armyTypeInfo": the army type help of the troop page. One row per army
// type in play, then one per skill type in play, each with its icon, name
// and description (server constants). Rows are made from the template on
// first need and reused at every showing.
//
// Children: "armyTypeInfoSlot" (the row template, an inactive object with
// an ArmyTypeInfoSlot), "slotContainer" (the rows' parent).

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cards/CardType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

// One row. Children: "typeName", "typeDesc" (Text), "typeImage" (RawImage).
class ArmyTypeInfoSlot : public engine::Component {
public:
  static void registerType();
  // type: the enumeration name ("sword", "attack").
  void Build(const std::string& type, bool isArmy);

  engine::Handle<engine::Text> typeName;
  engine::Handle<engine::Text> typeDesc;
  engine::Handle<engine::RawImage> typeImage;
};

class ArmyTypeInfoPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void Build();
  // Fills one row per name from position index on, making rows as needed;
  // gives the position after the last row filled.
  int setSlot(const std::vector<std::string>& types, bool isArmy, int index);
  // The typed form: each value by its enumeration name (other types by
  // their text form).
  template <class T>
  requires(!std::is_same_v<T, std::string>) int setSlot(const std::vector<T>& types, bool isArmy,
                                                        int index) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const T& t : types) names.push_back(typeName(t));
    return setSlot(names, isArmy, index);
  }

  static std::string typeName(ArmyType t);
  static std::string typeName(SKILL_TYPE t);
  template <class T>
  static std::string typeName(const T& t) {
    std::ostringstream out;
    out << t;
    return out.str();
  }

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle armyTypeInfoSlot;
  engine::ObjectHandle slotContainer;
  std::vector<engine::Handle<ArmyTypeInfoSlot>> armyTypeInfoSlots;
};
