/*
 * Turns the player's VIP level and the level table into a button, a row of tabs and a benefit
 * page. The level comes from the current player and the table rows from PlayerData, both looked up
 * anew at each build. VipPopup holds the selected level and rebuilds everything when it changes:
 * it clears and builds each tab with a callback, and a click on a tab comes back through that
 * callback to select another level. Clear must run before a tab's Build, which only switches parts
 * on.
 */
#include "purchase/Vip.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "purchase/PackViewSupport.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::text;

// A fraction shown as a percentage in the general number form (0.05: "5").
std::string percent(float fraction) {
  // The stream's default format drops trailing zeros and keeps at most six significant digits:
  // 0.125 becomes "12.5" and 0.5 becomes "50".
  std::ostringstream out;
  out << fraction * 100.0f;
  return out.str();
}

std::shared_ptr<Player> currentPlayer() {
  return PlayerData::get();
}

// Without a player the level counts as 0, the same as for a player who has no VIP level yet.
int playerVip() {
  auto p = currentPlayer();
  return p ? p->vip : 0;
}

void setAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.get()) g->setAlpha(alpha);
}

// Switches the object that carries the component; an empty handle is skipped, so a layout may lack
// the part.
template <class C>
void show(const engine::Handle<C>& c, bool on) {
  if (C* w = c.get()) w->object()->setActive(on);
}

// The digit indexes the sprite table without a check, so callers must pass 0 to 9.
void showDigit(const engine::Handle<engine::Image>& image, int digit) {
  engine::Image* i = image.get();
  if (!i) return;
  i->setSprite(ImageLoader::vipNumSprite[static_cast<std::size_t>(digit)]);
  i->object()->setActive(true);
}

}  // namespace

// --- The level table ---

void VipModel::init() {
  Bean::setBeanFieldData<VipModel>(
      "vipModel",
      { Bean::field("level", &VipModel::level), Bean::field("ap_max", &VipModel::ap_max),
        Bean::field("battle_atk", &VipModel::battle_atk),
        Bean::field("battle_def", &VipModel::battle_def),
        Bean::field("battle_hp", &VipModel::battle_hp), Bean::field("get_exp", &VipModel::get_exp),
        Bean::field("tower_key", &VipModel::tower_key),
        Bean::field("war_point", &VipModel::war_point),
        Bean::field("talent_open", &VipModel::talent_open),
        Bean::field("deploy_penalty", &VipModel::deploy_penalty),
        Bean::field("free_gacha", &VipModel::free_gacha),
        Bean::field("instant_ticket", &VipModel::instant_ticket),
        Bean::field("next", &VipModel::next), Bean::field("reward", &VipModel::reward),
        Bean::field("reward_detail", &VipModel::reward_detail) });
}

// Splits the reward text at blanks and parses each piece by itself, so one bad piece does not cost
// the others. With an empty text rewardList is left as it was.
void VipModel::procReward() {
  if (reward.empty()) return;
  std::vector<RewardItem> items;
  std::istringstream pieces(reward);
  std::string piece;
  while (pieces >> piece) {
    RewardParse parsed = RewardItem::parse(piece);
    if (!parsed.reward) {
      Log::w("[VipModel] a reward piece of level", level, "does not read; left out:", parsed.error);
      continue;
    }
    items.push_back(std::move(*parsed.reward));
  }
  // The list is replaced only after the loop. If no piece could be read it is present but empty,
  // which differs from never having been set.
  rewardList = std::move(items);
}

std::string VipModel::detailText() const {
  struct Line {
    const char* key;
    std::string value;
    bool shown;
  };
  // The order here is the order on screen. The four float benefits are fractions shown as
  // percentages, the others plain integers; a benefit of 0 or less gets no line.
  const Line lines[] = {
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_BATTLE_ATK", percent(battle_atk), battle_atk > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_BATTLE_DEF", percent(battle_def), battle_def > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_BATTLE_HP", percent(battle_hp), battle_hp > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_EXP", percent(get_exp), get_exp > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_AP", std::to_string(ap_max), ap_max > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_MEDAL", std::to_string(war_point), war_point > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_INSTANT_TICKET", std::to_string(instant_ticket),
      instant_ticket > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_FREE_GACHA", std::to_string(free_gacha), free_gacha > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_TOWER_KEY", std::to_string(tower_key), tower_key > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_TALENT", std::to_string(talent_open), talent_open > 0 },
    { "ID_POPUP_VIP_MSG_VIP_BENEFIT_DEPLOY_PENALTY", std::to_string(deploy_penalty),
      deploy_penalty > 0 },
  };
  std::string out;
  for (const Line& line : lines)
    if (line.shown) out += "- " + text(line.key, { line.value }) + "\n";
  // The colour tag opened here is closed in the return statement, so the title, the reward text
  // and the item lines all share the colour.
  out += "\n<color=#620000>" + text("ID_POPUP_VIP_MSG_REACH_REWARD_TITLE_NOTICE") + "\n";
  if (!reward_detail.empty()) out += reward_detail + "\n";
  if (rewardList)
    for (const RewardItem& item : *rewardList) out += item.getDetail() + "\n";
  return out + "</color>";
}

namespace vip {

// A player at level 0 is looked up as well, so a table row for level 0 would take effect.
int deployPenalty() {
  auto row = PlayerData::getVipModel<VipModel>(playerVip());
  return row ? row->deploy_penalty : 0;
}

int freeGacha() {
  auto row = PlayerData::getVipModel<VipModel>(playerVip());
  return row ? row->free_gacha : 0;
}

void registerAll() {
  VipBtn::registerType();
  VipTab::registerType();
  VipPopup::registerType();
}

}  // namespace vip

// --- The button ---

void VipBtn::registerType() {
  engine::ComponentRegistry::add<VipBtn>("VipBtn")
      .child("textRemain", &VipBtn::textRemain, "textRemain")
      .child("imgNum1", &VipBtn::imgNum1, "imgNum1")
      .child("imgNum2", &VipBtn::imgNum2, "imgNum2");
  engine::UiActions::add<VipBtn>("onClick", &VipBtn::onClick);
}

void VipBtn::Clear() {
  if (engine::Text* t = textRemain.get()) t->setText({});
  show(imgNum1, false);
  show(imgNum2, false);
}

void VipBtn::Build() {
  // Cleared before the player test, so that without a player the button shows nothing instead of
  // the last level.
  Clear();
  auto p = currentPlayer();
  if (!p) return;
  const int level = p->vip;
  // A level past two digits (or below 0) has no sprites: both stay hidden.
  if (level >= 0 && level <= 99) {
    // The tens image is used only from 10 on: level 7 shows just imgNum2, level 42 shows 4 and 2,
    // and level 0 shows a single 0.
    if (level > 9) showDigit(imgNum1, level / 10);
    showDigit(imgNum2, level % 10);
  } else {
    Log::w("[VipBtn] VIP level outside 0-99:", level);
  }
  // The remaining experience is written even when the level had no sprites.
  if (engine::Text* t = textRemain.get())
    t->setText(text("ID_COMMON_PAGE_MSG_VIP_REMAIN_DETAIL", { std::to_string(p->vip_remain) }));
}

void VipBtn::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("vip", std::nullopt);
}

// --- A level tab ---

void VipTab::registerType() {
  engine::ComponentRegistry::add<VipTab>("VipTab")
      .child("imgBg", &VipTab::imgBg, "imgBg")
      .child("cvimgBg", &VipTab::cvimgBg, "imgBg")
      .child("imgOwn", &VipTab::imgOwn, "imgOwn")
      .child("cvimgOwn", &VipTab::cvimgOwn, "imgOwn")
      .child("textName", &VipTab::textName, "textName")
      .child("cvName", &VipTab::cvName, "textName")
      .child("selectImage", &VipTab::selectImage, "selectImage");
  engine::UiActions::add<VipTab>("onClickTab", &VipTab::onClickTab);
}

// Returns the tab to a neutral state: both backgrounds hidden, alphas full, no level and no
// callback, so a click on it does nothing until the next Build.
void VipTab::Clear() {
  show(imgBg, false);
  show(imgOwn, false);
  for (const auto* g : { &cvimgBg, &cvimgOwn, &cvName }) setAlpha(*g, 1.0f);
  if (engine::Text* t = textName.get()) t->setText({});
  packview::show(selectImage, false);
  selected = false;
  callback = nullptr;
  vip = 0;
}

void VipTab::Build(int level, bool isSelected, std::function<void(int)> onTab) {
  vip = level;
  selected = isSelected;
  callback = std::move(onTab);
  if (engine::Text* t = textName.get()) t->setText("VIP " + std::to_string(level));
  // The player's own level uses a different background from the other levels. Only the chosen one
  // is switched on, which is why the other must already be hidden.
  const bool own = level == playerVip();
  const auto& group = own ? cvimgOwn : cvimgBg;
  show(own ? imgOwn : imgBg, true);
  // Unselected tabs are dimmed, the player's own one less than the rest.
  setAlpha(group, own ? 0.7f : 0.4f);
  setAlpha(cvName, own ? 0.7f : 0.4f);
  // Selection overrides the dimming, so the selected tab has full alpha whether or not it is the
  // player's own level.
  if (selected) {
    setAlpha(group, 1.0f);
    setAlpha(cvName, 1.0f);
    packview::show(selectImage, true);
  }
}

void VipTab::onClickTab() {
  // Ignores a cleared tab and the tab already selected, so clicking the open level neither plays
  // the sound nor rebuilds the popup.
  if (vip <= 0 || selected || !callback) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  callback(vip);
}

// --- The popup ---

void VipPopup::registerType() {
  engine::ComponentRegistry::add<VipPopup>("VipPopup")
      .child("textTitle", &VipPopup::textTitle, "textTitle")
      .child("textNotice", &VipPopup::textNotice, "textNotice")
      .child("textVipDetail", &VipPopup::textVipDetail, "textVipDetail")
      .child("cvDetail", &VipPopup::cvDetail, "detail")
      .child("scrollRect", &VipPopup::scrollRect, "detail/scroll")
      .child("textDetail", &VipPopup::textDetail, "detail/scroll/textDetail")
      .expect("tabs");
  engine::UiActions::add<VipPopup>("onClickTab", &VipPopup::onClickTab);
  engine::UiActions::add<VipPopup>("onClose", &VipPopup::onClose);
}

void VipPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  tabBtnArray.clear();
  // The order in which the tabs are found decides their levels, as Build numbers them by position.
  // Moving a tab in the layout changes the level it stands for.
  if (engine::Object* tabs = object()->tryFind("tabs"))
    for (VipTab* tab : tabs->getComponentsInChildren<VipTab>(true)) tabBtnArray.emplace_back(tab);
  // The escape callback takes the same way out as the close action, including the sound.
  if (Popup* popup = basePopup.get()) popup->callbackEscape = [this] { onClose(); };
}

void VipPopup::onEnable() {
  const int level = playerVip();
  // Tabs begin at level 1, so a player at 0 gets the first tab. Each enabling selects the player's
  // level again and forgets the tab picked before.
  curSelected = level == 0 ? 1 : level;
  maxTabLength = static_cast<int>(tabBtnArray.size());
  Build();
}

void VipPopup::Build() {
  // The callbacks hold a handle and test it when called, instead of relying on a bare pointer to
  // the popup.
  engine::Handle<VipPopup> self(this);
  for (std::size_t i = 0; i < tabBtnArray.size(); ++i) {
    VipTab* tab = tabBtnArray[i].get();
    if (!tab) continue;
    // Position 0 is level 1, so the number of tabs sets the highest level that can be picked.
    const int level = static_cast<int>(i) + 1;
    tab->Clear();
    tab->Build(level, level == curSelected, [self](int picked) {
      if (VipPopup* p = self.get()) p->onClickTab(picked);
    });
  }
  const std::string shown = std::to_string(curSelected);
  if (engine::Text* t = textTitle.get())
    t->setText(text("ID_POPUP_VIP_MSG_TITLE_NOTICE_DETAIL", { shown }));
  if (engine::Text* t = textNotice.get()) t->setText(text("ID_POPUP_VIP_MSG_NOTICE_NOTICE_DETAIL"));
  // Full strength marks the level the player really has. A player at 0 sees level 1 selected but
  // its details dimmed, since 1 differs from 0.
  setAlpha(cvDetail, curSelected == playerVip() ? 1.0f : 0.65f);
  // The experience the level below needs to reach the shown one; a level
  // missing from the table leaves its line empty.
  auto below = PlayerData::getVipModel<VipModel>(curSelected - 1);
  // With level 3 shown, the number comes from the next field of the level 2 row; for level 1 it
  // comes from the row of level 0.
  if (engine::Text* t = textVipDetail.get())
    t->setText(below ? "VIP " + shown + " " +
                           text("ID_POPUP_VIP_MSG_VIP_NEXT_EXP", { Number::commaInt(below->next) })
                     : std::string());
  auto row = PlayerData::getVipModel<VipModel>(curSelected);
  if (engine::Text* t = textDetail.get()) t->setText(row ? row->detailText() : std::string());
  TextureLoader::loadComplete();
  // The scroll position is reset after the text is set, so a newly picked level does not open at
  // the place where the last one was left.
  if (engine::ScrollRect* s = scrollRect.get()) s->setVerticalNormalizedPosition(1.0f);
}

void VipPopup::onClickTab(int level) {
  // Only the selection changes here; Build then redraws the tabs, title and details from it, so
  // they cannot disagree.
  curSelected = level;
  Build();
}

void VipPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
