#pragma once
// "pieceselect": the choice of which of the seven kinds of level-up pieces
// a "LevelupPieceSelect" reward pays. Arguments: "mail", the mail id and the
// reward's amount; or "present", the present id, the amount, the completion
// callback and the card callback. The amount picks one of six server values
// for the number of pieces (any other amount: 0). The claim goes once a kind
// is chosen.
//
// Scene children: "selected1".."7" (the chosen marks), "slotName1".."7",
// "slotDesc1".."7", "slotAmount1".."7" and "desc" (Text), "btnOK"
// (Button). Actions "onClickTab" (1..7), "onClickOk", "onClose".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/PresentLogic.h"
#include "shell/Popup.h"

class LevelupPieceSelectPopup : public engine::Component {
public:
  static constexpr int kKinds = 7;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void onClickTab(int tab);
  void onClickOk();
  void onClose();
  // The pieces an amount of 1..6 grants; 0 for any other.
  static std::int32_t pieceCount(std::int32_t amount);

  std::vector<engine::ObjectHandle> selected;
  std::vector<engine::Handle<engine::Text>> slotName;
  std::vector<engine::Handle<engine::Text>> slotDesc;
  std::vector<engine::Handle<engine::Text>> slotAmount;
  engine::Handle<engine::Text> desc;
  engine::Handle<engine::Button> btnOK;

  engine::Handle<Popup> basePopup;
  std::string callName;
  std::int32_t id { 0 };
  std::int32_t pieceSelectSize { 0 };
  int curtab { 0 };
  PresentLogic::Callback callbackFunc;
  PresentLogic::CardCallback callbackCardGetFunc;
};
