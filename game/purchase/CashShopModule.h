#pragma once
// Puts the cash shop popup ("pay_new") into the client, with the stage
// pages' road to it and the web flavour's shop page.

class CashShopModule {
public:
  static void install();
  // The deployment's web shop page in the system browser; without an
  // address, or with one that is no http(s) address, a logged line only.
  static void openWebShop();
};
