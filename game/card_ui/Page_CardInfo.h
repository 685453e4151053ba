#pragma once
// The card list page ("card_info"): the player's cards, all or one army
// type or the skill cards, as a grid of card tiles (template "army_slot"),
// with the type's name and description, the count shown against every
// card owned, and a button to the deck page. A tap on a tile is the tile's
// own (it opens the card's information). The page sends no request.
//
// Objects are found once by path under the page (see the constants in the
// source); tiles are made on demand and reused.

#include <map>
#include <string>

#include "card_ui/CardPages.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class ArmyInfoSlot;

class Page_CardInfo : public engine::Component {
public:
  static constexpr int kTabs = 8;
  static constexpr int kPerRow = 5;
  static constexpr float kRowHeight = 195.f;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Build();
  void BuildTop();
  void onClickTab(int tabNum);
  void onClickDeployl(int tabNum);
  void onClickDeploy() { onClickDeployl(0); }
  void onClose();

  int getCurTab() const { return curTab; }
  int getSlotCount() const { return slotCount; }
  ArmyInfoSlot* tile(int k) const;

private:
  void init();

  bool isSet { false };
  int curTab { 1 };
  std::map<int, engine::Handle<ArmyInfoSlot>> curCardListDic;
  int slotCount { 0 };
  std::map<int, engine::Handle<engine::Button>> tabButtonDic;
  std::map<int, engine::ObjectHandle> tabSelectDic;
  cardpages::StoreListeners m_stores;

  engine::Handle<engine::ScrollRect> scroll;
  engine::ObjectHandle listParent, topSilver, topCash, emptyMark;
  engine::Handle<engine::Text> textType, textCount, textDetail, deployLabel;
  engine::ObjectHandle tutoLevel, tutoBack, tutoDeploy, tutoReinforce, tutoLevelArr;
};
