#pragma once
// What the package views share: an offer's price caption and banner, the
// sold-out test, picking offers out of the package list by key, and the buy
// road (restriction check, yes/no confirmation, store purchase).

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "purchase/Iap.h"

namespace packview {

// The tier's price with its sign; "ERROR" for an offer paid in dia; empty
// without the offer or its tier.
std::string priceCaption(const IapPtr& iap);
// The offer's banner "payment/" + image on the raw image.
void loadBanner(const IapPtr& iap, engine::RawImage* banner);
// The main-banner variant: "a.png" gives "payment/a_main.png"; an image name
// without a dot takes the plain path.
std::string mainBannerPath(const std::string& image);
bool isSoldOut(const IapPtr& iap);
// Any buy record for the offer.
bool isBought(const IapPtr& iap);
// The last entry of the package list whose key passes the test.
IapPtr lastPackage(const std::function<bool(const std::string& key)>& matches);
IapPtr lastPackageKeyed(const std::string& key);

// "click", then the restriction check; `allowed` runs when paying is allowed.
void startBuyRoad(const IapPtr& iap, std::function<void()> allowed);
// The confirmation of an allowed purchase: "Decision" with the offer's title
// and price, `yes` on yes.
void confirmPurchase(const IapPtr& iap, std::function<void()> yes);

}  // namespace packview
