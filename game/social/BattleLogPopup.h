#pragma once
// "battle_log": the player's PvP battles, one row each in log order, or
// the empty-log panel. Rows are copies of "UI/ListItem/BattleLogSlot", kept
// for the next showing.
//
// Fields: "scrollContent" (when the scene leaves it unset, the child
// "스크롤/마스크/리스트"), "objBlank" with child text "textMsg". Actions
// "onClose", "openHelp".

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/BattleLogSlot.h"

class BattleLogPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/BattleLogSlot";
  static constexpr const char* kScrollContent = "스크롤/마스크/리스트";
  static constexpr float kRowHeight = 108;

  static void registerType();

  void onEnable() override;
  void onClose();
  void openHelp();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle objBlank;
  engine::Handle<engine::Text> textMsg;
  std::shared_ptr<const engine::Template> listitem;
  std::map<int, engine::Handle<BattleLogSlot>> curLogItemList;
  int rewardCount { 0 };
};
