#pragma once
// The costume boutique (page key "boutique"): the army characters with
// costumes on sale; for the chosen one, its own look and one entry per sale
// line with a preview, the bonus line, the price or the equip state and the
// sale countdown. Buying, wearing and taking off redraw it through
// CostumeLogic::callbackCostume. Also the two entry widgets, the costume
// entry being shared with the army card popup.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/CopiedTimer.h"
#include "shop/CostumeData.h"

class Card;
class CardModel;
class CashPanel;
class EventPointPanel;
class MedalPanel;
class TowerMedalPanel;
class SilverPanel;

class BoutiqueCharSlot : public engine::Component {
public:
  static void registerType();
  void Build(std::shared_ptr<CardModel> model, std::shared_ptr<Card> card);
  void onClick();

  std::function<void(int cardId)> callbackClick;
  engine::Handle<engine::RawImage> imgCharBG, imgChar, imgCharFrame, imgCharType;
  std::vector<engine::ObjectHandle> star;
  engine::Handle<engine::Text> charName, charCost;
  engine::ObjectHandle selected;
  std::shared_ptr<CardModel> curModel;
};

class BoutiqueShopSlot : public engine::Component {
public:
  // Preview scale and place by army type: car 7, horse 2, the rest.
  static constexpr engine::Vec3 charNormal { 0.52f, 0.52f, 1 };
  static constexpr engine::Vec3 charHorse { 0.48f, 0.48f, 1 };
  static constexpr engine::Vec3 charCar { 0.45f, 0.45f, 1 };
  static constexpr engine::Vec3 charPosCar { 0, 175, 0 };
  static constexpr engine::Vec3 charPosNormal { 0, 190, 0 };
  static constexpr std::size_t kBuy = 0, kEquip = 1, kRelease = 2;

  static void registerType();
  void onDisable() override;

  void Build(std::shared_ptr<CostumeShopModel> line, std::shared_ptr<Card> card);
  void BuildOriginal(std::shared_ptr<CardModel> model, std::shared_ptr<Card> card);
  // One bonus: its text, then the value (a card name for "summon_unit")
  // in green; the empty text for a word not known.
  static std::string getStatusOption(const std::string& word, int value);
  // The countdown line of that many seconds left.
  static std::string remainText(int seconds);

  void onClickBuy();
  void doBuy();
  void onClickBuyInfo();
  void BuyInfo();
  void onClickEquip();
  void onClickRelease();
  void updateCounter();
  void completeCounter();

  engine::Handle<engine::Text> cosName, cosStatus, cosRemain, cosCost, cosEquipText;
  std::vector<engine::ObjectHandle> objButton;
  std::vector<engine::ObjectHandle> objTag;
  std::vector<engine::ObjectHandle> objCostType;
  engine::ObjectHandle objRemain, objSelected, objCosStatus;
  engine::Handle<engine::SkeletonGraphic> spineChar;
  engine::Handle<engine::RawImage> imgBG;

  std::shared_ptr<CostumeModel> curModel;
  std::shared_ptr<CostumeShopModel> curShopModel;
  std::shared_ptr<CardModel> curCardmodel;
  std::shared_ptr<Card> curCard;
  CopiedTimer timer;

private:
  void preview(int armyType, const std::string& skeleton);
  void showButton(std::size_t index, bool on);
  void hideAll();
};

class Page_Boutique : public engine::Component {
public:
  static int selectedCardID;

  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void BuildTop();
  void BuildCharSlot();
  void BuildShopSlot(int cardId);
  void callbackCostume();
  void onBack();

  engine::Handle<EventPointPanel> ePointPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<MedalPanel> medalPanel;
  engine::Handle<TowerMedalPanel> tmedalPanel;
  engine::ObjectHandle charSlotItem, shopSlotItem;
  engine::ObjectHandle charSlotScroll, shopSlotScroll;

  std::map<int, engine::ObjectHandle> charSlotDict;
  std::map<int, engine::ObjectHandle> shopSlotDict;
  std::optional<CostumeData::Grouping> costumeShopCardID;

private:
  engine::Object* shopEntry(int key);
};
