#pragma once
// The gacha list page (page key "gacha_list"): every offered catalogue row
// as a row of its own in a horizontal list, each with its draw, free-draw,
// detail and multi-draw buttons (`GachaListItem`, template "gacha_slot").
// It shares the draw road with the tab page, but a draw's show plays in the
// scene "scGacha", whose exit comes back here through the main scene.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shop/GachaCard.h"
#include "shop/GachaRecords.h"

class Card;
class CashPanel;

class GachaListItem : public engine::Component {
public:
  static void registerType();

  void setData(std::shared_ptr<GachaModel> row);
  void Clear();
  void Build();
  void Build2(std::shared_ptr<GachaModel> twin);

  void onClickGacha();
  void onClickFreeGacha();
  void onClickGachaSe();
  void onClickTenGacha();
  void onClickDetail();

  engine::Handle<engine::Text> txtRemainTime;
  engine::Handle<engine::Button> btnGacha;
  engine::Handle<engine::Button> btnGachaFree;
  engine::Handle<engine::Image> imgBonusIcon;
  engine::Handle<engine::Image> imgGoldIcon;
  engine::Handle<engine::Image> imgGachaPointIcon;
  engine::Handle<engine::Text> txtPrice;
  engine::Handle<engine::Text> txtBtnName;
  engine::Handle<engine::Text> txtBtn10PlayName;
  engine::Handle<engine::Text> txtBtn10CashName;
  engine::Handle<engine::Text> txtBtnFreeName;
  engine::Handle<engine::Image> imgBg;
  std::shared_ptr<GachaModel> model;
  engine::Handle<engine::Button> btnDetail;
  engine::Handle<engine::Button> btnTenPlay;
  engine::Handle<engine::Text> textPriceTenPlay;
  engine::Handle<engine::Button> btnTenCash;
  engine::Handle<engine::Text> textPriceTenCash;
  bool isFirst { true };
  engine::Handle<engine::Image> imgGachaSlotBgText;
  std::shared_ptr<GachaModel> model2;

private:
  // Writes a countdown's remaining seconds as hh:mm:ss.
  void onRemainTimer(int seconds);
};

class Page_Gacha : public engine::Component {
public:
  // The key the page stands under and the show's way back leads to.
  static constexpr const char* kPageKey = "gacha_list";

  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void initPage();
  void updateList();
  void addGachaHero(const std::shared_ptr<Card>& card);
  // Leaves for the show's scene; a draw answered there plays the show again.
  static void startGachaScene();
  void BuildMileage() {}

  void close();
  void onClickPoint();
  void onClickTry();
  void onClickOk();

  engine::ObjectHandle scrollContent;
  engine::ObjectHandle listitem;
  engine::Handle<engine::ScrollRect> scrollRectGacha;
  engine::Handle<CashPanel> cashPanel;
  engine::ObjectHandle arrowClose;
  engine::ObjectHandle arrowSelect;
  engine::ObjectHandle closeGuide;
  std::vector<GachaCard> gachaCardList;
  bool isFirst { true };
  bool firstChkeck { false };
  // Row objects by position from 1.
  std::map<int, engine::ObjectHandle> curGachaListItem;
  bool isPlay { false };
};
