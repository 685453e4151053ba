#pragma once
// The shop page's cell: one goods offer of a shop with its picture chosen
// by the goods' reward type, its name, the remaining count of a standing
// offer, the price with its currency icon and the sold-out state. The buy
// button opens "shop_buy"; tapping the goods opens their information.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class RewardItem;
class Shop;
class ShopItem;

class ShopListItem : public engine::Component {
public:
  static void registerType();

  // Fills the cell for the shop page; a null item clears it.
  void Build(std::shared_ptr<Shop> shop, std::shared_ptr<ShopItem> item);
  void setSoldOut();
  void Clear();
  void SetCardPieceCloseCallback(std::function<void()> callback) {
    cardPieceCloseCallback = std::move(callback);
  }
  void setClick(bool on) { onClick = on; }
  void onClickBuy();
  void onClickCard();
  // The same parts for a bare offer (no price, no purchase, no tap) and for
  // a bare reward (no name, count or sold-out mark either).
  void BuildSimple(std::shared_ptr<ShopItem> item);
  void BuildEffectSimple(std::shared_ptr<RewardItem> reward);

  // --- Set in the template ---
  engine::Handle<engine::Image> imgBG;
  engine::Handle<engine::RawImage> imgCashCard;
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Image> imgCash, imgSilver, imgMedal, imgTowerMedal, imgEventPoint,
      imgCostItem;
  engine::Handle<engine::Text> textPrice;
  engine::Handle<engine::Text> textCount;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textDesc;
  engine::Handle<engine::RawImage> imgSlodOut;
  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::RawImage> imgArmyType;
  engine::Handle<engine::RawImage> imgCardPiece;
  engine::Handle<engine::Text> textCost1, textCost2;
  engine::Handle<engine::RawImage> imgFrame, imgFrameBg;
  engine::Handle<engine::Image> imgAtkScroll, imgDefScroll, imgSupportScroll;
  engine::Handle<engine::Image> imgEquip;
  engine::Handle<engine::Text> textEnhance;
  engine::Handle<engine::Image> img_sale;
  engine::Handle<engine::RawImage> imgIconSilver;

  // --- State ---
  std::shared_ptr<Shop> curShop;
  std::shared_ptr<ShopItem> curItem;
  std::shared_ptr<RewardItem> curRewarddItem;
  std::function<void()> cardPieceCloseCallback;
  bool onClick { false };

private:
  enum class Fill { Shop, Simple, Effect };
  // The goods picture of the reward's type; false for a type the cell
  // does not show.
  bool showGoods(const RewardItem& goods, Fill fill);
  // The frame and the parts every fill hides first; false when the goods
  // cannot be shown (the cell is cleared then).
  bool showBareGoods(const RewardItem& goods, Fill fill);
  // The price icon and amount; false for a currency the cell does not know.
  bool showPrice(const RewardItem& price);
  void setCellSize(bool tall);
};
