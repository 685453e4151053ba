#pragma once
// What the package views share: an offer's price caption and banner, the
// sold-out test, picking offers out of the package list by key, and the buy
// road (restriction check, yes/no confirmation, store purchase).

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"

namespace packview {

// The localised text of key with "$0", "$1" filled; empty when it is missing.
std::string text(std::string_view key, const std::vector<std::string>& args = {});
void setText(const engine::Handle<engine::Text>& t, const std::string& value);
void setPressable(const engine::Handle<engine::Button>& b, bool on);
// The button's component on or off: off, it takes no presses at all.
void setSwitchedOn(const engine::Handle<engine::Button>& b, bool on);
void show(const engine::Handle<engine::Object>& o, bool on);
// The button's image drawn grey or normal.
void grey(const engine::Handle<engine::Button>& b, bool on);

// Row objects of a list by row index, each made from the template under the
// row parent the first time its index is filled.
using RowMap = std::map<int, engine::Handle<engine::Object>>;
// The row at `index`, shown; none without a template.
engine::Object* rowAt(RowMap& rows, int index, const engine::Handle<engine::Object>& templ,
                      const engine::Handle<engine::Object>& parent);
void hideRows(RowMap& rows);

// A component or object under `root` by its path; none when absent.
template <class T>
engine::Handle<T> childOf(engine::Object& root, const std::string& path) {
  engine::Object* o = root.tryFind(path);
  return engine::Handle<T>(o ? o->getComponent<T>() : nullptr);
}
inline engine::Handle<engine::Object> objectOf(engine::Object& root, const std::string& path) {
  return engine::Handle<engine::Object>(root.tryFind(path));
}

// The shops' numbered tab buttons "tabs/tab<n>" and their selected twins
// "tabs/tab<n>_select", n from 1.
std::string tabPath(int tab, bool selected);
template <std::size_t N>
void bindTabs(engine::Object& root, std::array<engine::Handle<engine::Button>, N>& normal,
              std::array<engine::Handle<engine::Button>, N>& selected) {
  for (int tab = 1; tab <= static_cast<int>(N); ++tab) {
    normal[tab - 1] = childOf<engine::Button>(root, tabPath(tab, false));
    selected[tab - 1] = childOf<engine::Button>(root, tabPath(tab, true));
  }
}

// The tier's price with its sign; "ERROR" for an offer paid in dia; empty
// without the offer or its tier.
std::string priceCaption(const IapPtr& iap);
// The offer's banner "/payment/" + image on the raw image.
void loadBanner(const IapPtr& iap, engine::RawImage* banner);
// The main-banner variant: "a.png" gives "/payment/a_main.png"; an image name
// without a dot takes the plain path.
std::string mainBannerPath(const std::string& image);
bool isSoldOut(const IapPtr& iap);
// Any buy record for the offer.
bool isBought(const IapPtr& iap);
// The last entry of the package list whose key passes the test.
IapPtr lastPackage(const std::function<bool(const std::string& key)>& matches);
IapPtr lastPackageKeyed(const std::string& key);

// The one road every offer is bought along. "click", then the server's
// restriction check, whose allowed answer runs `allowed`; an offer paid in
// dia skips the check (`checked` false) and goes on to `allowed` at once.
void startBuyRoad(const IapPtr& iap, std::function<void()> allowed, bool checked = true);
// The question of the confirmation: its title and text.
struct Confirmation {
  std::string title;
  std::string detail;
};
// The offer's title, and its price in the dia-purchase text.
Confirmation confirmationOf(const Iap& iap);
// The confirmation of an allowed purchase: "Decision" with the title and
// text (by default the offer's), `yes` on yes; "no" only closes it. With
// `pointIcon` the box shows the web-point icon on its "yes" button.
void confirmPurchase(const IapPtr& iap, std::function<void()> yes);
void confirmPurchase(const Confirmation& question, std::function<void()> yes,
                     bool pointIcon = false);

}  // namespace packview
