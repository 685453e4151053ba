#pragma once
// "equip_change" (EquipChange): the older screen for one card and one slot
// kind: the worn piece and a candidate side by side, the free pieces of the
// kind in a list, and a sell mode that picks several free pieces and sells
// them together. Arguments: [slot kind text; std::shared_ptr<Card>; the
// worn std::shared_ptr<Equip> or null]. Every change notice of the store
// redraws it while shown. Its wear, release and exchange buttons only play
// the click: the newer screens wear and take off pieces.
//
// Fields: "textTitle", "textNotice", "textSelectView", "textSelectPrice",
// "textBtnEquip" (Text); "equipSlot", "equipSlot2" (EquipSlot);
// "textEquipName", "textEquipStat", "textEquipTrait" and the same with "2"
// (Text); "equipUse", "equipUse2" (EquipUse); "scrollContent" (the cells'
// parent, also the rectangle whose height follows the list); "listitem"
// (cell template; the resource "UI/Slot/EquipSlot" when unset);
// "objBtnBasic", "objBtnSell" (button groups); "btnSell", "btnEquip".

#include <map>
#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "equipment/EquipSlot.h"
#include "equipment/EquipUse.h"
#include "shell/Popup.h"

class Card;
class Equip;
class EquipModel;

// The piece panel of the older screens: cell, name, stat, trait and marks.
struct EquipPanel {
  engine::Handle<EquipSlot> cell;
  engine::Handle<engine::Text> name;
  engine::Handle<engine::Text> stat;
  engine::Handle<engine::Text> trait;
  engine::Handle<EquipUse> use;

  // With no piece the panel is emptied.
  void build(const std::shared_ptr<Card>& card, const std::shared_ptr<Equip>& piece,
             const std::string& slotType) const;
  // "<stat> +<add_value x 100, half to even>%"; empty for another effect type.
  static std::string statText(const Equip& piece, const EquipModel& model);
};

class EquipChange : public engine::Component {
public:
  static constexpr float kRowHeight = 120;
  static constexpr int kCellsPerRow = 7;
  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void Build();

  void onClose();
  void onClickSellMode();
  void onClickCancelSell();
  void onSellConfirm();
  void onClickEquipConfirm();
  void onClickRelease();
  void onClickExchange();
  void onSelectOne(std::shared_ptr<Equip> piece);
  // The list order: usable by the card first, then rarity, then level.
  bool compareEquip(const Equip& a, const Equip& b) const;
  void scrollUpdate();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<EquipSlot> equipSlot;
  engine::Handle<engine::Text> textEquipName;
  engine::Handle<engine::Text> textEquipStat;
  engine::Handle<engine::Text> textEquipTrait;
  engine::Handle<EquipUse> equipUse;
  engine::Handle<EquipSlot> equipSlot2;
  engine::Handle<engine::Text> textEquipName2;
  engine::Handle<engine::Text> textEquipStat2;
  engine::Handle<engine::Text> textEquipTrait2;
  engine::Handle<EquipUse> equipUse2;
  engine::Handle<engine::Text> textNotice;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle listitem;
  engine::ObjectHandle scrollRectTr;
  engine::ObjectHandle objBtnBasic;
  engine::ObjectHandle objBtnSell;
  engine::Handle<engine::Text> textSelectView;
  engine::Handle<engine::Text> textSelectPrice;
  engine::Handle<engine::Button> btnSell;
  engine::Handle<engine::Button> btnEquip;
  engine::Handle<engine::Text> textBtnEquip;

  std::shared_ptr<Equip> equip;
  std::shared_ptr<EquipModel> model;
  std::shared_ptr<Equip> selectEquip;
  std::shared_ptr<EquipModel> selectEquipModel;
  std::shared_ptr<Card> card;
  std::string type;
  engine::OrderedMap<int, std::shared_ptr<Equip>> selectDict;
  std::map<int, engine::Handle<EquipSlot>> curEquipListItem;
  int equipCount { 0 };
  bool isSell { false };
  bool processLock { false };
  bool chkChange { false };

private:
  void buildList();
  void buildButtons();
  void sellEquip();
  void onSellResult();
  engine::Routine chkSelectEquip(std::shared_ptr<Equip> piece);
  EquipSlot* cellAt(int position);
  engine::CallbackList<>::Callback m_redraw;
  std::shared_ptr<const engine::Template> m_listTemplate;
};
