/*
 * Marks the cash shop as installed for SlotAudit and registers the popup's component type.
 */
#include "purchase/CashShopModule.h"

#include "purchase/PayPopupNew.h"
#include "shell/SlotAudit.h"

void CashShopModule::install() {
  SlotAudit::markInstalled("purchase/cash-shop");
  PayPopupNew::registerType();
}
