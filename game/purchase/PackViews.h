#pragma once
// The package offer views inside the cash-shop popups: the premium passes,
// the Monday pack list and its rows, and the level package views with their
// reward rows. Each view picks its offers from the package list by key,
// redraws on player changes while shown, and buys along the common road
// (restriction check, confirmation, store purchase).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "purchase/LevelRewardModel.h"

// What every view shares: the host's redraw (the first given stays), the
// player-change handler while shown, and the offer under the buy road.
class PackView : public engine::Component {
public:
  void initPlayerDataCallback(std::function<void()> action) {
    if (!setPlayerDataCallback) setPlayerDataCallback = std::move(action);
  }
  void onEnable() override;
  void onDisable() override;
  // The host's redraw, then the view's own.
  void setPlayerData();
  virtual void build() = 0;
  // The restriction check passed: the confirmation, whose yes calls onConfirm.
  void completeCheckPlayerRestrict();

  std::function<void()> setPlayerDataCallback;
  IapPtr selected_iap;

protected:
  // Whether the view also holds the purchase layer's redraw slot while shown.
  virtual bool holdsRedrawSlot() const { return false; }
  // Whether a player change rebuilds the view.
  virtual bool rebuildsOnPlayerChange() const { return true; }
  // The buy road for `iap`: the restriction check, then the confirmation.
  void buyRoad(const IapPtr& iap);
  virtual void onConfirm();

private:
  engine::CallbackList<>::Callback m_playerHandler;
};

// The three daily-reward passes "premium1" to "premium3" (the third stays
// blocked here) and their daily dia.
class PremiumPackView : public PackView {
public:
  static void registerType();
  void awake() override;
  void clear();
  void build() override;
  // 1 to 3: the pass's buy or daily button.
  void onClickBuy(int idx);
  void onConfirm() override;

  std::array<engine::Handle<engine::Button>, 3> btn_premium;
  std::array<engine::Handle<engine::Button>, 3> btn_premium_daily;
  std::array<engine::Handle<engine::Text>, 3> txt_premium;
  std::array<engine::Handle<engine::Text>, 3> txt_premium_cash;
  std::array<engine::Handle<engine::Text>, 3> txt_premium_daily;
  std::array<engine::Handle<engine::RawImage>, 3> img_banner;
  std::array<engine::Handle<engine::Object>, 3> cover;
  std::array<engine::Handle<engine::Object>, 3> complete_cover;
  engine::Handle<engine::Object> block_cover2;
  engine::Handle<engine::Object> block_cover3;
  std::array<IapPtr, 3> premium_iap;
  std::array<bool, 3> isPremiumGet {};
  int cur_idx { 0 };

protected:
  bool holdsRedrawSlot() const override { return true; }
};

// Two offers side by side, each with a buy button sold while its flag is set.
class TwoPackView : public PackView {
public:
  void build() override;
  // 1 the first offer, any other value the second.
  void onClickPay(int idx);

  engine::Handle<engine::Button> btn_pay;
  engine::Handle<engine::RawImage> img_banner;
  engine::Handle<engine::Text> txt_btn_pay;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::RawImage> img_banner2;
  engine::Handle<engine::Text> txt_btn_pay2;
  IapPtr select_iap;
  bool isBuy { true };
  IapPtr select_iap2;
  bool isBuy2 { true };

protected:
  template <class View>
  static engine::ComponentTypeBuilder<View> registerTwo(const char* name);
  virtual std::string firstKey() const = 0;
  virtual std::string secondKey() const = 0;
  // Draws one offer's button for its sold-out state (idx 1 or 2).
  virtual void drawOffer(int idx, const IapPtr& iap, bool soldOut) = 0;
};

// The two passes "newPremiumPack1" and "newPremiumPack2".
class NewPremiumPackView : public TwoPackView {
public:
  static void registerType();

protected:
  std::string firstKey() const override { return "newPremiumPack1"; }
  std::string secondKey() const override { return "newPremiumPack2"; }
  void drawOffer(int idx, const IapPtr& iap, bool soldOut) override;
};

// The two gift packs "giftPack1" and "giftPack2", drawn as the new passes
// are: a sold-out pack greyed with its bought text.
class GiftPackView : public NewPremiumPackView {
public:
  static void registerType();

protected:
  std::string firstKey() const override { return "giftPack1"; }
  std::string secondKey() const override { return "giftPack2"; }
};

// The SSR packs "pack4" and "pack6", with their complete covers and info.
class SSRPackView : public TwoPackView {
public:
  static void registerType();
  // 1 or 2: the pack's detail text; other values an empty one.
  void onClickInfo(int idx);

  engine::Handle<engine::Object> cover_complete1;
  engine::Handle<engine::Object> cover_complete2;

protected:
  std::string firstKey() const override { return "pack4"; }
  std::string secondKey() const override { return "pack6"; }
  void drawOffer(int idx, const IapPtr& iap, bool soldOut) override;
};

// One row of the Monday pack list.
class MondayPackSlot : public engine::Component {
public:
  static void registerType();
  void clear();
  void Build(const IapPtr& iap);
  void onClickReward();
  void completeCheckPlayerRestrict();
  void chkIapList();
  void onConfirm();

  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_btn;
  engine::Handle<engine::Text> txt_reward;
  engine::Handle<engine::RawImage> img_reward;
  IapPtr cur_iap;
  bool is_buy { true };
};

// Every offer whose key holds "mondayPack", one row each, collected once.
class MondayPackView : public PackView {
public:
  static void registerType();
  void build() override;

  engine::Handle<engine::Object> go_monday_pack_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  std::vector<IapPtr> list_package;
  std::map<int, engine::Handle<engine::Object>> dic_monday_pack_slot;

private:
  bool m_collected { false };
};

// A reward step of the package popup's level list.
class LevelRewardSlot : public engine::Component {
public:
  static void registerType();
  void Clear();
  void Build(const std::shared_ptr<LevelRewardModel>& model);
  void onClick();

  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Text> textBtnName;
  std::shared_ptr<LevelRewardModel> curModel;
};

// A reward step of a level-up or beginner pack; a preview row is never
// pressable.
class LevelupPackRewardSlot : public engine::Component {
public:
  static void registerType();
  void clear();
  void Build(const std::shared_ptr<LevelRewardModel>& model, bool info);
  void onClickReward();
  void completeGetReward();

  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_info1;
  engine::Handle<engine::Text> txt_info2;
  engine::Handle<engine::Text> txt_reward;
  engine::Handle<engine::Text> txt_btn;
  std::shared_ptr<LevelRewardModel> curModel;
  bool isInfo { false };
};

// The level-up pack for the player's level (or the one owned) beside the
// beginner pack for the level, with the owned pack's reward rows.
class LevelPackView : public PackView {
public:
  static void registerType();
  void clear();
  void build() override;
  // 1 the level-up pack, 2 the beginner pack.
  void onClickPay(int idx);
  void onClickInfo();

  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  engine::Handle<engine::RawImage> banner_img3;
  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Object> go_levelup;
  engine::Handle<engine::Object> go_list_levelup;
  engine::Handle<engine::Object> go_level_reward_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  engine::Handle<engine::Text> txt_pay1;
  engine::Handle<engine::Text> txt_pay2;
  engine::Handle<engine::Text> txt_list_cover;
  engine::Handle<engine::Object> cover_beginner;
  IapPtr select_iap1;
  IapPtr select_iap2;
  std::vector<IapPtr> list_package;
  std::map<int, engine::Handle<engine::Object>> dic_level_reward_slot;

protected:
  bool holdsRedrawSlot() const override { return true; }
  bool rebuildsOnPlayerChange() const override;

private:
  bool m_collected { false };
};

// The pair of packs chosen by cur_idx: 1 the second packs, 2 the third.
class LevelPackViewiOS : public PackView {
public:
  static void registerType();
  void clear();
  void build() override;
  void onClickPay(int idx);
  void setIdx(int idx) { cur_idx = idx; }

  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Text> txt_pay1;
  engine::Handle<engine::Text> txt_pay2;
  IapPtr select_iap1;
  IapPtr select_iap2;
  std::vector<IapPtr> list_package;
  int cur_idx { 1 };

protected:
  bool holdsRedrawSlot() const override { return true; }
  bool rebuildsOnPlayerChange() const override;

private:
  bool m_collected { false };
};

namespace packview {
// The pack of a level: up to 20 the first, 21 to 40 the second, above the third.
int packForLevel(int level);
// Registers every view and row above.
void registerViews();
}  // namespace packview
