#pragma once
// Puts the cash shop popup ("pay_new") into the client.

class CashShopModule {
public:
  static void install();
};
