/*
 * Runs the package offer screen: a column of tabs on one side, and on the other either the chosen
 * offer's banner or its level reward rows. onEnable reads the preselected offer, buildTabs numbers
 * the offers from 1 into tabDict, and Build redraws everything for curIdx, so a tab tap or an
 * update from IapLogic only needs to call Build again. buildBanner leaves selectedIap, isBuy and
 * isPremiumGet behind, and the purchase chain reads them: onClickBuy, the restriction check,
 * completeCheckPlayerRestrict, the confirmation, then onConfirm. The callbacks handed out as
 * lambdas hold a Handle instead of a raw pointer, so one that arrives after the popup is gone does
 * nothing.
 */
#include "purchase/PackagePopup.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"
#include "purchase/PayPopup.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shell/TabButton.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::grey;
using packview::setPressable;
using packview::setText;
using packview::text;

constexpr const char* kSide = "side";
constexpr const char* kLevelContent = "side/objLevelView/scrollLevel/view/content";

std::string newKey(const Iap& iap) {
  return std::string(PackagePopup::kNewPrefix) + iap.code;
}

// A text that is no number reads as 0: not seen yet.
bool seen(const Iap& iap) {
  return engine::KeyValueStore::current().getInt(newKey(iap)) >= 1;
}

// Gives null when the loaded asset is not a Template, because the dynamic cast fails. onEnable
// tests the stored pointers, so a failed load is tried again at the next opening.
std::shared_ptr<const engine::Template> loadTemplate(const char* path) {
  return std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

// onEnable and onDisable both build the delegate here, so that remove is given the same object and
// method pair that add was given.
engine::Delegate<void()> buildDelegate(PackagePopup* popup) {
  return engine::Delegate<void()>::bind(popup, &PackagePopup::Build);
}

// A handle whose object is gone or was never bound is skipped, so callers need no checks of their
// own.
void setShown(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* w = o.get()) w->setActive(on);
}
template <class T>
void setShown(const engine::Handle<T>& c, bool on) {
  if (T* w = c.get()) w->object()->setActive(on);
}
template <class T>
bool shown(const engine::Handle<T>& c) {
  const T* w = c.get();
  return w && w->object()->activeSelf();
}

void topOf(const engine::Handle<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1);
}

}  // namespace

// Paths are relative to the popup's root and have to match the layout. The UiActions names below
// are the strings through which the layout's buttons reach these methods.
void PackagePopup::registerType() {
  engine::ComponentRegistry::add<PackagePopup>("PackagePopup")
      .child("scrollRectTab", &PackagePopup::scrollRectTab, "scrollTab")
      .child("trContentTab", &PackagePopup::trContentTab, "scrollTab/view/content")
      .child("objBanner", &PackagePopup::objBanner, std::string(kSide) + "/objBanner")
      .child("imgBanner", &PackagePopup::imgBanner, std::string(kSide) + "/objBanner/imgBanner")
      .child("textDetail", &PackagePopup::textDetail, std::string(kSide) + "/objBanner/textDetail")
      .child("textDetailNHN", &PackagePopup::textDetailNHN,
             std::string(kSide) + "/objBanner/textDetailNHN")
      .child("textPrice", &PackagePopup::textPrice, std::string(kSide) + "/objBanner/textPrice")
      .child("imgIcon", &PackagePopup::imgIcon, std::string(kSide) + "/objBanner/imgIcon")
      .child("btnBuy", &PackagePopup::btnBuy, std::string(kSide) + "/objBanner/btnBuy")
      .child("textBtn", &PackagePopup::textBtn, std::string(kSide) + "/objBanner/btnBuy/textBtn")
      .child("imgBtnIconMixi", &PackagePopup::imgBtnIconMixi,
             std::string(kSide) + "/objBanner/btnBuy/imgBtnIconMixi")
      .child("btnDetail", &PackagePopup::btnDetail, std::string(kSide) + "/objBanner/btnDetail")
      .child("objLevelView", &PackagePopup::objLevelView, std::string(kSide) + "/objLevelView")
      .child("scrollRectLevel", &PackagePopup::scrollRectLevel,
             std::string(kSide) + "/objLevelView/scrollLevel")
      .child("trContentLevel", &PackagePopup::trContentLevel, kLevelContent);
  engine::UiActions::add<PackagePopup>("onClickBuy", &PackagePopup::onClickBuy);
  engine::UiActions::add<PackagePopup>("onClickDetail", &PackagePopup::onClickDetail);
  engine::UiActions::add<PackagePopup>("onClose", &PackagePopup::onClose);
}

void PackagePopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

// The preselected offer must be known before buildTabs, which turns it into curIdx, and the
// templates must be loaded before it, since it places tabs from them. Build comes last because it
// draws from tabDict and curIdx.
void PackagePopup::onEnable() {
  // The flag keeps the popup from being added to the updater twice, and onDisable removes it only
  // when it is set.
  if (!m_subscribed) {
    IapLogic::packageUpdater.add(buildDelegate(this));
    m_subscribed = true;
  }
  engine::Handle<PackagePopup> self(this);
  IapLogic::popupCallback = [self] {
    if (PackagePopup* p = self.get()) p->Build();
  };
  // Cleared first so that the choice of an earlier opening does not carry over. It stays null when
  // there are no arguments or when the first one holds some other type, and buildTabs then takes
  // the first offer.
  selectIap = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* iap = std::any_cast<IapPtr>(&args[0])) selectIap = *iap;
  }
  if (!objTabButton) objTabButton = loadTemplate(kTabTemplate);
  if (!objLevelSlot) objLevelSlot = loadTemplate(kLevelTemplate);
  // With no offers buildTabs has already hidden the side, so there is nothing for Build to draw.
  if (buildTabs()) Build();
  TextureLoader::loadComplete();
}

void PackagePopup::onDisable() {
  if (m_subscribed) IapLogic::packageUpdater.remove(buildDelegate(this));
  m_subscribed = false;
  IapLogic::popupCallback = nullptr;
}

// Returns false when there is nothing to sell. Only onEnable calls this; later calls of Build work
// on the tabDict and tabs left here.
bool PackagePopup::buildTabs() {
  tabDict.clear();
  const auto& list = IapLogic::packageList;
  if (!list || list->empty()) {
    // Nothing to sell: the tabs and the side of an earlier opening go.
    questui::detachRows(curTabButtonItemList, object());
    tabCount = 0;
    setShown(objBanner, false);
    setShown(objLevelView, false);
    selectedIap = nullptr;
    return false;
  }
  // Keys start at 1 and follow the list's order, so three offers get 1, 2 and 3. The same key
  // links an offer in tabDict to its tab in curTabButtonItemList and to curIdx.
  int key = 1;
  for (const auto& iap : *list) tabDict[key++] = iap;
  if (!selectIap) {
    selectIap = tabDict.begin()->second;
    curIdx = 1;
  } else {
    // Offers are matched by code, not by pointer, so an Iap object from another list still finds
    // its tab. With no match the first tab stays chosen; with the same code twice the later tab
    // wins.
    curIdx = 1;
    for (const auto& [k, iap] : tabDict)
      if (iap && iap->code == selectIap->code) curIdx = k;
  }
  questui::detachRows(curTabButtonItemList, object());
  tabCount = 0;
  for (const auto& [k, iap] : tabDict) {
    TabButton* tab =
        questui::placeRow(curTabButtonItemList, k, objTabButton, trContentTab.get());
    // Without a tab object the loop ends, and tabCount holds only the tabs really placed. tabDict
    // still lists every offer.
    if (!tab) break;
    tab->Clear();
    tab->BuildIap(k, iap, [self = engine::Handle<PackagePopup>(this)](int clicked) {
      if (PackagePopup* p = self.get()) p->onClickTab(clicked);
    });
    ++tabCount;
  }
  // The list's fitter sizes the content from the tabs now in it.
  if (engine::Object* content = trContentTab.get()) {
    // The height is set to 0 before the forced rebuild, so the size of an earlier, longer list is
    // not the starting point.
    content->setHeight(0);
    engine::LayoutPass::forceRebuild(*content);
  }
  topOf(scrollRectTab);
  return true;
}

void PackagePopup::onClickTab(int selectIdx) {
  curIdx = selectIdx;
  Build();
}

// Both sides start hidden and only the one that fits the offer is shown again, so a curIdx without
// an offer leaves the side empty. The isNew and isGet flags are written into the Iap objects that
// the tabs were given in buildTabs, which is why they are settled before procinfo runs.
void PackagePopup::Build() {
  setShown(objBanner, false);
  setShown(objLevelView, false);
  setShown(imgIcon, false);
  const auto player = PlayerData::get();
  const int playerLevel = player ? player->level : 0;
  const int levelReward = player ? player->level_reward : 0;
  for (const auto& [k, iap] : tabDict) {
    if (!iap) continue;
    iap->isNew = seen(*iap) ? 0 : 1;
    // A pass has a reward waiting only while it still runs (premium of at least 1) and the claim
    // is open (premiumPoss of at least 1). Without player data the result is 0.
    if (iap->key == "premium1")
      iap->isGet = player && player->premium >= 1 && player->premiumPoss >= 1 ? 1 : 0;
    else if (iap->key == "premium2")
      iap->isGet = player && player->premium2 >= 1 && player->premiumPoss2 >= 1 ? 1 : 0;
    // One level reward that is reached and has no player record is enough for the mark. For a
    // player at level 20 with rows at 10, 20 and 30, where only 10 has a record, the row at 20
    // sets isGet to 1; the row at 30 does not count yet.
    if (iap->type == 12 && levelReward > 0) {
      iap->isGet = 0;
      if (const auto rows = IapLogic::getLevelRewardList())
        for (const auto& row : *rows)
          if (row && !IapLogic::getPlayerLevelOne(row->id) && row->level <= playerLevel)
            iap->isGet = 1;
    }
  }
  auto selected = tabDict.find(curIdx);
  const IapPtr iap = selected != tabDict.end() ? selected->second : nullptr;
  // Showing an offer counts as looking at it. The loop above has just set isNew to 1 for an unseen
  // offer, so it is cleared here before the tabs are redrawn. The store is written only the first
  // time, not on every Build.
  if (iap) {
    iap->isNew = 0;
    if (!seen(*iap)) engine::KeyValueStore::current().setInt(newKey(*iap), kSeen);
  }
  for (auto& [k, tab] : curTabButtonItemList)
    if (TabButton* t = tab.get()) {
      // All tabs are turned off and refreshed first; the chosen one is turned on last, so exactly
      // that tab can end up selected.
      t->turnOff();
      t->procinfo();
    }
  // The selection image covers the chosen tab's button: it takes no taps.
  for (auto& [k, tab] : curTabButtonItemList)
    if (TabButton* t = tab.get()) setPressable(t->btnClick, k != curIdx);
  if (auto tab = curTabButtonItemList.find(curIdx); tab != curTabButtonItemList.end())
    if (TabButton* t = tab->second.get()) t->turnOn();
  if (iap) {
    // A type 12 offer shows its reward rows only once level_reward is above 0. Before that it goes
    // through buildBanner like any other offer on sale.
    if (iap->type == 12 && levelReward > 0)
      buildLevelList();
    else
      buildBanner(iap);
  }
  TextureLoader::loadComplete();
}

// Rows are kept in curLevelItemList by number and reused on later calls; new ones are made only
// when the list is longer than before.
void PackagePopup::buildLevelList() {
  setShown(objBanner, false);
  setShown(objLevelView, true);
  auto rows = IapLogic::getLevelRewardList();
  if (!rows || rows->empty()) return;
  // Equal levels keep the catalogue's order.
  std::stable_sort(rows->begin(), rows->end(), [](const auto& a, const auto& b) {
    // A null entry counts as level 0 and so sorts to the front instead of being dereferenced.
    return (a ? a->level : 0) < (b ? b->level : 0);
  });
  // Every row is switched off first and the loop below switches on those it fills, so going from
  // eight rewards to five leaves three rows hidden.
  for (auto& [k, row] : curLevelItemList)
    if (LevelRewardSlot* r = row.get()) r->object()->setActive(false);
  levelCount = 0;
  int number = 1;
  for (const auto& model : *rows) {
    // The index operator adds an empty handle for a new number, which get() reports as null, and
    // so the row is made.
    LevelRewardSlot* row = curLevelItemList[number].get();
    if (!row) {
      row = questui::makeRow<LevelRewardSlot>(nullptr, objLevelSlot, trContentLevel.get());
      if (!row) break;
      curLevelItemList[number] = row;
    }
    row->Clear();
    row->Build(model);
    row->object()->setParent(trContentLevel.get(), false);
    // Moving each row to the end in loop order makes the order on screen follow the sorted list,
    // even for reused rows.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    ++levelCount;
    ++number;
  }
  // The height is worked out from the rows placed: five rows give 108 * 5 + 300 = 840.
  if (engine::Object* content = trContentLevel.get())
    content->setHeight(kLevelRowHeight * static_cast<float>(levelCount) + kLevelListMargin);
  topOf(scrollRectLevel);
}

// Clearing isBuy matters as much as the look of the button: onClickBuy returns on it before any
// restriction check starts.
void PackagePopup::greyBuy() {
  setPressable(btnBuy, false);
  grey(btnBuy, true);
  isBuy = false;
}

// Starts from an offer that can be bought and then takes away what its price, purchase conditions
// or running pass do not allow. The order counts: the running pass branch overrides the price,
// button text and hideBuy set earlier. iap must not be null.
void PackagePopup::buildBanner(const IapPtr& iap) {
  const bool webFlag = Game::webNHN || Game::webMBGA;
  setShown(objBanner, true);
  setShown(objLevelView, false);
  setShown(imgIcon, false);
  isBuy = true;
  selectedIap = iap;
  isPremiumGet = false;
  setText(textBtn, text("ID_POPUP_PAYMENT_MSG_BUY_BTN_NAME"));
  setShown(imgBtnIconMixi, false);

  // Without a price row the price stays empty and nothing can be bought.
  const auto row = IapData::getIapMoney(iap->tier);
  const std::string tierPrice = row ? row->getMoneyToString() : std::string();
  bool priced = static_cast<bool>(row);
  std::string price = tierPrice;
  // On the two web platforms the buy button gives way to the textDetailNHN line, unless a branch
  // below sets hideBuy back to false, as dia-priced offers and a running pass do.
  bool hideBuy = webFlag;
  // The price comes from the offer's own money field, so a missing price row does not block the
  // purchase and priced becomes true.
  if (iap->ccode == "CASH") {
    price = Number::commaInt(iap->money);
    setShown(imgIcon, true);
    hideBuy = false;
    priced = true;
  } else if (iap->ccode == "JPY") {
    const payslot::YenPrice yen = payslot::yenPrice(*iap);
    price = yen.text;
    setShown(imgBtnIconMixi, yen.pointIcon);
  }
  setText(textPrice, price);

  ImageLoader::LoadTextureWeb("/payment/" + iap->image, imgBanner.get());
  setPressable(btnBuy, priced);
  grey(btnBuy, false);
  if (!priced) isBuy = false;
  setShown(btnDetail, iap->key == "pack4");

  const auto player = PlayerData::get();
  // cond_type 1 is a single purchase: any purchase record for this code greys the button, whatever
  // its count.
  if (iap->cond_type == 1) {
    if (IapLogic::getBuyOne(iap->code)) {
      greyBuy();
      setText(textDetailNHN, text("ID_POPUP_NEWBATTLE_MSG_NHN_ONEBUY"));
    } else {
      setText(textDetailNHN, text("ID_POPUP_NEWBATTLE_MSG_NHN_ONLYONE"));
    }
    setText(textDetail, text("ID_POPUP_PACKAGE_MSG_LEVEL_PACKAGE_DETAIL"));
  } else if (iap->cond_type == 2) {
    // cond_type 2 sells up to cond_buy times and, if cond_level is at least 1, only up to that
    // player level. A cond_level below 1 means no level limit and picks the shorter notice.
    const auto record = IapLogic::getBuyOne(iap->code);
    const int limit = iap->cond_buy;
    const int maxLevel = iap->cond_level;
    const int level = player ? player->level : 0;
    const std::string notice =
        maxLevel >= 1 ? text("ID_POPUP_PACKAGE_MSG_LEVEL_COND_CHK_NOTICE1",
                             { std::to_string(maxLevel), std::to_string(limit) })
                      : text("ID_POPUP_PACKAGE_MSG_COND_CHK_NOTICE2", { std::to_string(limit) });
    setText(textDetail, notice);
    const int count = record ? record->count : 0;
    const bool overLevel = maxLevel >= 1 && level > maxLevel;
    std::string state;
    // The purchase limit is tested before the level. With a limit of 3 and a top level of 30,
    // three purchases give the sold-out text even at level 31, one purchase at level 31 gives the
    // level text, and one purchase at level 30 gives the remaining text with the button left
    // alone.
    if (record && count >= limit) {
      state = "ID_POPUP_PACKAGE_MSG_NHN_BUYALL";
      greyBuy();
    } else if (overLevel) {
      state = "ID_POPUP_PACKAGE_MSG_NHN_UNDERLV30";
      greyBuy();
    } else if (record && (maxLevel < 1 || count > 0)) {
      state = "ID_POPUP_PACKAGE_MSG_NHN_REMAIN";
    } else {
      state = "ID_POPUP_PACKAGE_MSG_NHN_FULL";
    }
    // This text is seen only when hideBuy stays true; the last line of the method shows either the
    // button or this line, not both.
    setText(textDetailNHN, text(state));
  } else if (iap->type == 1 && (iap->key == "premium1" || iap->key == "premium2")) {
    const bool second = iap->key == "premium2";
    // days is above 0 only when player is set, so the branch for a running pass may use player
    // without another check.
    const int days = player ? (second ? player->premium2 : player->premium) : 0;
    if (days <= 0) {
      setText(textDetail, text("ID_POPUP_PACKAGE_MSG_COND_CHK_NOTICE2", { "1" }));
      setText(textDetailNHN, text("ID_POPUP_PACKAGE_MSG_NHN_FULL"));
    } else {
      // While the pass runs the button is for claiming: the price field shows the premiumAt time
      // and the button text the dia to be had.
      setShown(imgBtnIconMixi, false);
      setText(textPrice, ClientTime::getTimeToStr(second ? player->premiumAt2 : player->premiumAt));
      setText(textBtn,
              text("ID_POPUP_PACKAGE_MSG_GET_REWARD_NOTICE",
                   { std::to_string(second ? player->premiumCash2 : player->premiumCash) }));
      if ((second ? player->premiumPoss2 : player->premiumPoss) >= 1) {
        // Made pressable again because the price check above may have switched it off, and a claim
        // needs no price.
        setPressable(btnBuy, true);
        isPremiumGet = true;
      } else {
        setPressable(btnBuy, false);
        grey(btnBuy, true);
      }
      setText(textDetail, text("ID_POPUP_PACKAGE_MSG_PREMIUM_DETAIL", { std::to_string(days) }));
      // Keeps the button visible on the web platforms too, where the claim would otherwise be out
      // of reach.
      hideBuy = false;
    }
  }
  setShown(btnBuy, !hideBuy);
  setShown(textDetailNHN, hideBuy);
}

// A pass whose reward is open is claimed at once, without restriction check or confirmation. All
// else needs isBuy and goes through the restriction check, whose callback continues in
// completeCheckPlayerRestrict.
void PackagePopup::onClickBuy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!selectedIap) return;
  const bool pass = selectedIap->type == 1 || selectedIap->type == 2;
  if (pass && isPremiumGet) {
    onConfirm();
    return;
  }
  if (!isBuy) return;
  engine::Handle<PackagePopup> self(this);
  IapLogic::doCheckPlayerRestrict(selectedIap, [self] {
    if (PackagePopup* p = self.get()) p->completeCheckPlayerRestrict();
  });
}

void PackagePopup::completeCheckPlayerRestrict() {
  if (!selectedIap) return;
  const bool pass = selectedIap->type == 1 || selectedIap->type == 2;
  // The state is tested again because Build may have run while the check was under way. A pass
  // that has become claimable stops here instead of being bought again; other offers stop if isBuy
  // has been cleared.
  if (pass ? isPremiumGet : !isBuy) return;
  engine::Handle<PackagePopup> self(this);
  packview::confirmPurchase(
      packview::confirmationOf(*selectedIap),
      [self] {
        if (PackagePopup* p = self.get()) p->onConfirm();
      },
      shown(imgBtnIconMixi));
}

// Reached directly for a claim or from the confirmation for a purchase. isPremiumGet is read at
// this moment, and it decides between claiming and buying a pass.
void PackagePopup::onConfirm() {
  if (!selectedIap) return;
  const bool pass = selectedIap->type == 1 || selectedIap->type == 2;
  if (pass && isPremiumGet)
    IapLogic::doPremium(selectedIap->key);
  else if (selectedIap->type == 15)
    IapLogic::purchaseItem(selectedIap);
  else
    IapLogic::purchase(selectedIap, false);
}

void PackagePopup::onClickDetail() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("gacha_detail",
                            GameView::Args { Value::getValueString("ValuePackage4Detail") });
}

void PackagePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // The status callback belongs to GameView, not to this popup, so nothing of this object is used
  // after closePopup.
  if (Popup* p = basePopup.get()) p->closePopup();
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}

void packview::registerPackagePopup() {
  PackagePopup::registerType();
}
