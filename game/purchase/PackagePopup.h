#pragma once
// The package list ("package"): one tab per offer of the package list on
// the left; on the right the chosen offer's banner with its price, purchase
// conditions and buy button, or, for the level package the player owns,
// its level rewards. A running premium pass claims its day's dia from here.
// Each tab shows a "new" mark until its offer has been looked at once
// (remembered in the key-value store under "package_new_" + code) and a
// reward mark while a reward waits. Templates "UI/Slot/TabButton" and
// "UI/Slot/LevelRewardSlot" are loaded on the first opening.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "shell/Popup.h"

class LevelRewardSlot;
class TabButton;

class PackagePopup : public engine::Component {
public:
  static constexpr const char* kTabTemplate = "UI/Slot/TabButton";
  static constexpr const char* kLevelTemplate = "UI/Slot/LevelRewardSlot";
  static constexpr const char* kNewPrefix = "package_new_";
  // What the store holds once an offer has been shown.
  static constexpr int kSeen = 10;
  static constexpr float kLevelRowHeight = 108;
  static constexpr float kLevelListMargin = 300;

  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClickTab(int selectIdx);
  void onClickBuy();
  void onClickDetail();
  void onClose();
  void Build();
  void completeCheckPlayerRestrict();
  void onConfirm();

  engine::ObjectHandle trContentTab;
  engine::Handle<engine::ScrollRect> scrollRectTab;
  engine::ObjectHandle trContentLevel;
  engine::Handle<engine::ScrollRect> scrollRectLevel;
  engine::ObjectHandle objBanner;
  engine::ObjectHandle objLevelView;
  engine::Handle<engine::RawImage> imgBanner;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textDetailNHN;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> textBtn;
  engine::Handle<engine::Text> textPrice;
  engine::Handle<engine::Image> imgIcon;
  std::shared_ptr<const engine::Template> objTabButton;
  std::shared_ptr<const engine::Template> objLevelSlot;
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Image> imgBtnIconMixi;
  engine::Handle<engine::Button> btnDetail;
  IapPtr selectIap;
  int curIdx { 1 };
  std::map<int, IapPtr> tabDict;
  std::map<int, engine::Handle<TabButton>> curTabButtonItemList;
  int tabCount { 0 };
  bool isPremiumGet { false };
  IapPtr selectedIap;
  bool isBuy { false };
  std::map<int, engine::Handle<LevelRewardSlot>> curLevelItemList;
  int levelCount { 0 };

private:
  bool buildTabs();
  void buildLevelList();
  void buildBanner(const IapPtr& iap);
  void greyBuy();
  bool m_subscribed { false };
};

namespace packview {
void registerPackagePopup();
}  // namespace packview
