#pragma once
// The item shop page (page key "shop"): the server's shops as tabs in idx
// order, the goods of the shown tab in rows of up to four cells, the
// currencies, the shop's level experience, the countdown to the stock
// refresh, the refresh price, the shop keeper and, for the grade-up item
// shop, army-type filter tabs. It leads to the boutique and to a shop's
// detail text.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CashPanel;
class EventPointPanel;
class GradeUpArmyItemPanel;
class MedalPanel;
class TowerMedalPanel;
class Shop;
class ShopItem;
class SilverPanel;
namespace engine {
class Template;
}

class Page_Shop : public engine::Component {
public:
  static constexpr const char* kListItemPath = "UI/ListItem/ShopListItem";
  static constexpr int kRowSize = 4;
  static constexpr float kExpBarWidth = 160;

  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Build();
  void procTab();
  void BuildSlot();
  void updateRefreshTime();
  void clickTab(int tab);
  void clickArmyTypeTab(int tabNum);
  void onBack();
  void onClickPay();
  void onClickRefresh();
  void onClickOnDetail();

  // The first tab by the way the page was reached: 4 from the PvP room, 5
  // from the event-stage page (the flag is cleared) or the grade-up popup,
  // else 1.
  static int chooseFirstTab();
  // The countdown line of that many seconds (whole hours dropped).
  static std::string remainText(int seconds);
  // The shop experience text and bar width.
  struct ExpView {
    std::string text;
    int width { 0 };
  };
  static ExpView expView(const Shop& shop);
  // The goods in rows of kRowSize; a row holding a standing offer is large.
  struct Row {
    bool large { false };
    std::vector<std::shared_ptr<ShopItem>> items;
  };
  static std::vector<Row> makeRows(const std::vector<std::shared_ptr<ShopItem>>& items);
  // The grade-up item shop's goods: cards the player holds that still need
  // pieces, of the chosen army type (0: all).
  static std::vector<std::shared_ptr<ShopItem>> cardPieceGoods(
      std::vector<std::shared_ptr<ShopItem>> items, int armyType);
  std::shared_ptr<Shop> currentShop() const;

  // --- Set in the scene ---
  std::vector<engine::Handle<engine::Button>> btnClickTab;
  std::vector<engine::ObjectHandle> btnSelectTab;
  std::vector<engine::Handle<engine::Text>> textTabName;
  std::vector<engine::Handle<engine::Text>> textSelectTabName;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<MedalPanel> medalPanel;
  engine::Handle<TowerMedalPanel> tmedalPanel;
  engine::Handle<EventPointPanel> eventPointPanel;
  engine::Handle<GradeUpArmyItemPanel> gradeUpArmyItemPanel;
  std::vector<engine::ObjectHandle> costItemButtons;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle listsmall, listlarge;
  engine::ObjectHandle objGauge;
  engine::Handle<engine::Text> textShopExp;
  engine::Handle<engine::Text> textRefreshRemain;
  engine::Handle<engine::Button> btnRefresh;
  engine::Handle<engine::Image> imgIconCash, imgIconSilver;
  engine::Handle<engine::Text> textCost;
  engine::ObjectHandle gaugeSizeRect;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::ObjectHandle armyTypeTab;
  std::vector<engine::ObjectHandle> selectArmyTypeTabs;
  engine::ObjectHandle coverEmptyCardPiece;

  // --- State ---
  std::shared_ptr<const engine::Template> listitem;
  int curArmyTypeTab { 0 };
  int maxTab { 0 };
  int curTab { 1 };
  std::map<int, std::shared_ptr<Shop>> tabShopDict;
  std::vector<engine::ObjectHandle> curListItem;

private:
  void runRefresh();
};
