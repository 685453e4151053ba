#include "purchase/CashShopModule.h"

#include <string>

#include "campaign/StageScreenHooks.h"
#include "engine/platform/Platform.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "purchase/BeginnerPackViews.h"
#include "purchase/EventPackPopups.h"
#include "purchase/PackagePopup.h"
#include "purchase/PayPopup.h"
#include "purchase/PayPopupPackage.h"
#include "purchase/PayPopupNew.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SlotAudit.h"
#include "shell/Web.h"

void CashShopModule::openWebShop() {
  const std::string& url = Setting::webShopUrl;
  if (url.empty()) {
    Log::w("[CashShop] no web shop address set: nothing opens");
    return;
  }
  if (!Web::isWebAddress(url)) {
    Log::w("[CashShop] the web shop address is no http or https address: nothing opens");
    return;
  }
  engine::Platform::instance().browser().openUrl(url);
}

void CashShopModule::install() {
  SlotAudit::markInstalled("purchase/cash-shop");
  PayPopupNew::registerType();
  payslot::registerTypes();
  packview::registerBeginnerViews();
  PayPopupPackage::registerType();
  packview::registerEventPackPopups();
  packview::registerPackagePopup();
  ProtocolHooks::get().openWebShop = &CashShopModule::openWebShop;
  StageScreenHooks::get().openPay = [](int tab) {
    GameView::loadPopupSimple("pay_new", GameView::Args { tab });
  };
}
