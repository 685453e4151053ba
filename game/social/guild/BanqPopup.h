#pragma once
// "banq": the buffs a banquet can grant, attack (type 1) or experience
// (type 2), one GuildBufSlot row each in table order, and the button that
// opens a banquet with the best buff of the shown type the player's level
// allows. While the opener's cooldown runs the button is greyed and the
// time left shows. A type press redraws the price, the button and the
// list along with the mark.
//
// Children: "btnMake" with "textPrice", "imgBg" with "textRemain",
// "scroll/mask/content" (the rows' parent); field "objSelectTab" (one mark
// per type). Actions "onClickType" (1, 2), "onClickMake", "onClose",
// "onClickOpen".

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/guild/GuildBufSlot.h"

class BufModel;

class BanqPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/BufSlotBanq";

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build();
  void procStatus();
  void makeBufId();
  void BuildList();
  void initSlot();
  void updateCounter();
  void onClickType(int type);
  void onClickMake();
  void onClose();
  void onClickOpen();

  int curBufType { 1 };
  std::shared_ptr<BufModel> curModel;
  std::map<int, engine::Handle<GuildBufSlot>> curBufItemList;
  std::vector<engine::ObjectHandle> objSelectTab;
  engine::ObjectHandle btnMake, imgBg, scrollContent;
  engine::Handle<engine::Text> textPrice, textRemain;
  engine::Handle<Popup> basePopup;
};
