#pragma once
// The gacha page (page key "gacha"): a tab per catalogue row that is not a
// multi-draw twin, in seq order; the shown row's banner, its draw button
// with label and cost, a second button for its twin, the detail button and
// the free-draw state. A draw's answer opens the draw show ("gacha_in").
// Also the tab widget and the detail popup "gacha_detail".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shop/GachaCard.h"
#include "shop/GachaRecords.h"

class Card;
class CashPanel;
class Popup;

class GachaTab : public engine::Component {
public:
  using ClickCallback = std::function<void(const std::shared_ptr<GachaModel>&)>;
  static void registerType();
  // A tab's own button presses it (tabs are copies of one template).
  void awake() override;

  void Build(std::shared_ptr<GachaModel> model, ClickCallback callback);
  void ClickTab();
  void ShowRollOverImage();
  void HideRollOverImage();
  // Shown while the row's kind of free draw is available.
  void CheckAlarmImage();

  engine::Handle<engine::Image> imgTab;
  engine::Handle<engine::Text> txtTab;
  engine::ObjectHandle rollOverImage;
  engine::ObjectHandle alarmImage;
  ClickCallback clickCallback;
  std::shared_ptr<GachaModel> curModel;
};

class Page_Gacha_New : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void InitGachaPage();
  void MakeGachaTab();
  void updateList();
  void SetTopPanel();
  void UpdateGachaBanner(const std::shared_ptr<GachaModel>& model);
  void SetGachaCostImage(const GachaModel& model, engine::Image* image);
  void CheckTutorial();

  void onClickGacha();
  void onClickAddGacha();
  void DoAddGacha();
  void onClickDetail();
  void onClickRefundInfo();
  void close();

  void addGachaHero(const std::shared_ptr<Card>& card);
  void startGachaScene();

  // --- Set in the scene ---
  engine::Handle<CashPanel> cashPanel;
  engine::ObjectHandle arrowSelect;
  engine::ObjectHandle arrowClose;
  engine::ObjectHandle closeGuide;
  engine::ObjectHandle gachaTabContainer;
  engine::ObjectHandle gachaTabDummy;
  engine::Handle<engine::Image> gachaBanner;
  engine::Handle<engine::Text> textBanner;
  engine::Handle<engine::Button> btnGacha;
  engine::Handle<engine::Button> btnAddGacha;
  engine::Handle<engine::Button> btnDetail;
  engine::ObjectHandle freeRemainTime;
  engine::Handle<engine::Text> txtFreeRemainTime;
  engine::Handle<engine::Text> txtBtnGacha;
  engine::Handle<engine::Text> txtAddBtnGacha;
  engine::Handle<engine::Image> gachaCostImage;
  engine::Handle<engine::Image> addGachaCostImage;
  engine::Handle<engine::Text> gachaCostText;
  engine::Handle<engine::Text> addGachaCostText;
  engine::ObjectHandle iconAlarm;

  // --- State ---
  std::vector<engine::ObjectHandle> gachaTabs;
  std::shared_ptr<GachaModel> curGachaModel;
  std::shared_ptr<GachaModel> curAddGachaModel;
  std::vector<std::shared_ptr<GachaModel>> gachaList;
  std::vector<std::shared_ptr<GachaModel>> addGachaList;
  std::vector<GachaCard> gachaCardList;

private:
  void alert(const std::string& message);
};

// The detail popup "gacha_detail": [text].
class GachaDetail : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onClose();

  engine::Handle<engine::Text> textDetail;
  engine::ObjectHandle trContent;
  engine::Handle<engine::ScrollRect> scrollRectT;
  engine::Handle<engine::Button> btnOk;
  engine::Handle<Popup> basePopup;
};
