/*
 * Lets the player pick a set number of rewards from a package and claims the mail with that
 * choice. Showing the popup reads its arguments, clears the old picks, then builds one cell per
 * reward. A tapped cell calls back into chkAddReward, which changes the pick count, the pick list
 * and the cell's mark together, then opens or shuts the claim button. Cells are kept and reused
 * between showings.
 */
#include "lobby/PackageItemPopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/MailLogic.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kContent = "sr_pack_item/tr_scroll_content";

// The cast needs exactly std::int32_t; an argument of another type counts as left out.
std::optional<std::int32_t> intArg(const GameView::Args& args, std::size_t i) {
  if (i >= args.size()) return std::nullopt;
  if (const auto* v = std::any_cast<std::int32_t>(&args[i])) return *v;
  return std::nullopt;
}

float widthOf(const engine::Handle<engine::Text>& t) {
  const engine::Text* text = t.get();
  return text ? text->object()->width() : 0;
}

}  // namespace

void PackageItemPopup::registerType() {
  engine::ComponentRegistry::add<PackageItemPopup>("PackageItemPopup")
      .field("go_pack_item_slot", &PackageItemPopup::go_pack_item_slot)
      .child("txt_popup_title", &PackageItemPopup::txt_popup_title, "txt_popup_title")
      .child("txt_popup_info", &PackageItemPopup::txt_popup_info, "txt_popup_info")
      .child("bg_popup", &PackageItemPopup::bg_popup, "bg_popup")
      .child("sr_pack_item", &PackageItemPopup::sr_pack_item, "sr_pack_item")
      .child("tr_scroll_content", &PackageItemPopup::tr_scroll_content, kContent)
      .child("GLGroup", &PackageItemPopup::GLGroup, kContent)
      .child("btn_cover", &PackageItemPopup::btn_cover, "btn_cover")
      .child("btn_ok", &PackageItemPopup::btn_ok, "btn_ok");
  engine::UiActions::add<PackageItemPopup>("onClickReward", &PackageItemPopup::onClickReward);
  engine::UiActions::add<PackageItemPopup>("onClose", &PackageItemPopup::onClose);
}

void PackageItemPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void PackageItemPopup::onEnable() {
  // The resource is loaded only when the scene supplies no cell template, and is kept for later
  // showings. It stays null if the asset is missing or of another kind.
  if (!go_pack_item_slot && !slotResource)
    slotResource = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kSlotTemplate, engine::AssetKind::Template));
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (auto v = intArg(args, 0)) mailId = *v;
    if (auto v = intArg(args, 1)) popup_type = *v;
    // A package that names no count still lets one reward be picked.
    if (auto v = intArg(args, 2)) REWARD_AMOUNT = std::max(1, *v);
  }
  // The arguments have to be read before this, since clear tests the claim button against
  // REWARD_AMOUNT and build looks up popup_type.
  clear();
  build();
  TextureLoader::loadComplete();
}

// Alignment, fit and scrolling change together: a short row sits centred and still, a long one
// starts at the left and takes its preferred width so that it can be scrolled.
void PackageItemPopup::setRowFit(bool scrolls) {
  if (engine::GridLayoutGroup* grid = GLGroup.get()) {
    grid->setChildAlignment(scrolls ? engine::TextAnchor::MiddleLeft
                                    : engine::TextAnchor::MiddleCenter);
    if (auto* fit = grid->object()->getComponent<engine::ContentSizeFitter>())
      fit->setHorizontalFit(scrolls ? engine::FitMode::PreferredSize
                                    : engine::FitMode::Unconstrained);
  }
  if (engine::ScrollRect* scroll = sr_pack_item.get()) scroll->setHorizontal(scrolls);
}

void PackageItemPopup::clear() {
  // Cells are hidden, not destroyed, and build takes them up again by their place.
  for (auto& [place, cell] : dic_reward_slot)
    if (PackageItemSlot* c = cell.get()) c->object()->setActive(false);
  cnt_reward_slot = 0;
  if (engine::GridLayoutGroup* grid = GLGroup.get()) grid->object()->setWidth(0);
  setRowFit(false);
  temp_amount = 0;
  is_btn_lock = false;
  list_selected_slot.clear();
  if (engine::Object* content = tr_scroll_content.get()) {
    engine::Vec3 at = content->localPosition();
    at.x = 0;
    content->setLocalPosition(at);
  }
  // Comes after the count is reset: 0 picks against a needed number of at least 1 shuts the claim.
  enableClickReward();
}

void PackageItemPopup::build() {
  const std::string id = std::to_string(popup_type);
  engine::setText(txt_popup_title, Value::getValueString("ValuePackageTitle" + id));
  engine::setText(txt_popup_info, Value::getValueString("ValuePackageInfo" + id));
  const auto& source = LobbyShopHooks::get().getPackageModel;
  const std::optional<LobbyShopHooks::PackageRows> rows =
      source ? source(popup_type) : std::nullopt;
  // Without rows the cells stay hidden and the background keeps its earlier width.
  if (!rows) return;
  for (const auto& row : *rows) {
    if (!row) continue;
    // A place not used before, or one whose cell has been destroyed, gives null here and gets a
    // new cell. Skipped null rows do not raise the counter, so places run from 0 without gaps.
    PackageItemSlot* cell = dic_reward_slot[cnt_reward_slot].get();
    if (!cell) {
      cell = questui::makeRow<PackageItemSlot>(go_pack_item_slot.get(), slotResource,
                                               tr_scroll_content.get());
      if (!cell) break;
      dic_reward_slot[cnt_reward_slot] = cell;
    }
    cell->build(RewardItem(row->reward), cnt_reward_slot,
                [self = engine::Handle<PackageItemPopup>(this)](PackageItemSlot* s) {
                  if (PackageItemPopup* p = self.get()) p->chkAddReward(s);
                });
    cell->object()->setActive(true);
    ++cnt_reward_slot;
  }
  setScalePopup(cnt_reward_slot);
}

// The widest need sets the background's width. With cells of 180 and spacing of 20, three make a
// row of 600: 600 / 572 * 670 is about 703. Five make 1000, which comes to about 1171 and is cut
// to 1120, still without scrolling. Six make 1200, which reaches the limit, so the row scrolls.
void PackageItemPopup::setScalePopup(int cntSlot) {
  const float titleW = widthOf(txt_popup_title);
  const float infoW = widthOf(txt_popup_info);
  const engine::GridLayoutGroup* grid = GLGroup.get();
  const float cell = grid ? grid->cellSize().x + grid->spacing().x : 0;
  const float rowW = static_cast<float>(cntSlot) * cell;
  setRowFit(rowW >= MAX_POPUP_WIDTH);
  const float scale = std::max(
      { titleW / DEFAULT_TITLE_WIDTH, infoW / DEFAULT_INFO_WIDTH, rowW / DEFAULT_INFO_WIDTH });
  if (engine::Object* bg = bg_popup.get())
    bg->setWidth(std::clamp(scale * DEFAULT_POPUP_WIDTH, MIN_POPUP_WIDTH, MAX_POPUP_WIDTH));
}

void PackageItemPopup::enableClickReward() {
  const bool open = temp_amount >= REWARD_AMOUNT;
  engine::setActive(btn_cover, !open);
  if (engine::Button* b = btn_ok.get()) b->setInteractable(open);
}

// Expects a picked cell: selectSlot flips the mark, so calling this on an unpicked one would mark
// it and take one too many off the count.
void PackageItemPopup::unpick(PackageItemSlot* slot) {
  temp_amount -= 1;
  std::erase_if(list_selected_slot, [slot](const engine::Handle<PackageItemSlot>& s) {
    return s.get() && s->getSlotId() == slot->getSlotId();
  });
  slot->selectSlot();
  enableClickReward();
}

void PackageItemPopup::pick(PackageItemSlot* slot) {
  temp_amount += 1;
  list_selected_slot.emplace_back(slot);
  slot->selectSlot();
  enableClickReward();
}

void PackageItemPopup::chkAddReward(PackageItemSlot* slot) {
  if (!slot) return;
  if (slot->is_selected) {
    unpick(slot);
    return;
  }
  // With a single pick, tapping another cell moves the choice there, so the player need not undo
  // the first. With more, a tap beyond the limit is refused with a short message and the picks
  // stay.
  if (REWARD_AMOUNT < 2) {
    if (!list_selected_slot.empty())
      if (PackageItemSlot* last = list_selected_slot.back().get()) unpick(last);
    pick(slot);
    return;
  }
  if (temp_amount >= REWARD_AMOUNT) {
    GameView::showVolatile(L::get("ID_POPUP_PACKAGE_ITEM_MSG_VOLATILE_OVER_LIMIT")
                               .value_or("ID_POPUP_PACKAGE_ITEM_MSG_VOLATILE_OVER_LIMIT"));
    return;
  }
  pick(slot);
}

std::string PackageItemPopup::selectedText() const {
  std::string out;
  for (const auto& s : list_selected_slot) {
    const PackageItemSlot* cell = s.get();
    // A destroyed cell is skipped before the comma is added, so it leaves no empty entry.
    if (!cell) continue;
    if (!out.empty()) out += ",";
    out += cell->getRewardItem().getRewardString();
  }
  return out;
}

void PackageItemPopup::onClickReward() {
  const std::string text = selectedText();
  if (is_btn_lock) return;
  // Lets one claim through per showing; clear lifts the lock.
  is_btn_lock = true;
  MailLogic::doGetRewardOneCardChoiceTicket(mailId, text);
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void PackageItemPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
