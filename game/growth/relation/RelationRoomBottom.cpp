/*
 * Drives the gift-group buttons, their like and dislike markers and the tab switch. Build resets
 * the bar through Clear, requests the pictures and ends in BuildGiftList, which sets markers and
 * then lets checkToggle hide whatever belongs to the other tab. Markers depend on is_open_list,
 * which Clear switches off, so they first appear when setOpenList runs after Build. A tab switch
 * goes through BuildGiftList again with the card kept in cur_card.
 */
#include "growth/relation/RelationRoomBottom.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationData.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationRequests.h"
#include "growth/relation/RelationText.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

namespace {

// A missing parent or child gives null, which leaves the button's handle empty instead of stopping
// the setup.
engine::Object* childOf(const engine::ObjectHandle& parent, const std::string& path) {
  engine::Object* p = parent.get();
  return p ? p->tryFind(path) : nullptr;
}

}  // namespace

void RelationRoomBottom::registerType() {
  engine::ComponentRegistry::add<RelationRoomBottom>("RelationRoomBottom")
      .child("go_btn_gifts", &RelationRoomBottom::go_btn_gifts, "go_btn_gifts")
      .child("go_img_goods", &RelationRoomBottom::go_img_goods, "go_img_goods")
      .child("go_img_bads", &RelationRoomBottom::go_img_bads, "go_img_bads")
      .child("img_toggle_food", &RelationRoomBottom::img_toggle_food, "img_toggle_food")
      .child("img_toggle_doll", &RelationRoomBottom::img_toggle_doll, "img_toggle_doll")
      .child("txt_toggle", &RelationRoomBottom::txt_toggle, "txt_toggle")
      .field("imgNew", &RelationRoomBottom::imgNew);
  engine::UiActions::add<RelationRoomBottom>("onClickToggle", &RelationRoomBottom::onClickToggle);
}

void RelationRoomBottom::setPage(Page_Relation_New* page) {
  if (!PRN.get()) PRN = page;
}

void RelationRoomBottom::findButtons() {
  // The lookup runs once: the lists keep their 14 entries from then on, and later Clear calls
  // return here.
  if (!list_btn_gifts.empty()) return;
  list_btn_gifts.resize(cnt_btn_gifts);
  img_btn_gifts.resize(cnt_btn_gifts);
  img_selects.resize(cnt_btn_gifts);
  img_goods.resize(cnt_btn_gifts);
  img_bads.resize(cnt_btn_gifts);
  for (int n = 1; n <= cnt_btn_gifts; ++n) {
    // Lists are indexed from 0 and scene names from 1: group 14 sits at index 13 as "btnGift14".
    const auto i = static_cast<std::size_t>(n - 1);
    const std::string button = "btnGift" + std::to_string(n);
    list_btn_gifts[i] = childOf(go_btn_gifts, button);
    if (engine::Object* img = childOf(go_btn_gifts, button + "/img_gift"))
      img_btn_gifts[i] = img->getComponent<engine::RawImage>();
    img_selects[i] = childOf(go_btn_gifts, button + "/img_select");
    img_goods[i] = childOf(go_img_goods, "good" + std::to_string(n));
    img_bads[i] = childOf(go_img_bads, "bad" + std::to_string(n));
    engine::setActive(img_goods[i], false);
    engine::setActive(img_bads[i], false);
  }
}

void RelationRoomBottom::Clear() {
  findButtons();
  for (const auto& m : img_goods) engine::setActive(m, false);
  for (const auto& m : img_bads) engine::setActive(m, false);
  // False stands for the tab of groups 1-7 and true for 8-14, as tabShows reads it; the name does
  // not tell which.
  isFood = false;
  engine::setActive(img_toggle_doll, false);
  engine::setActive(img_toggle_food, true);
  engine::setText(txt_toggle, relation::text("ID_PAGE_RELATION_MSG_BOTTOM_TOGGLE_FOOD"));
  clearSelectsAll();
  is_open_list = false;
}

void RelationRoomBottom::Build(const std::shared_ptr<Card>& card) {
  // Clear has to come first: it finds the buttons on the first call, and the picture loop below
  // indexes img_btn_gifts.
  Clear();
  cur_card = card;
  const auto& groups = RelationData::getGiftGroupModelList();
  if (groups.size() > static_cast<std::size_t>(cnt_btn_gifts))
    Log::e("relation room: " + std::to_string(groups.size()) + " gift groups, the bar shows " +
           std::to_string(cnt_btn_gifts));
  // Pictures and badges go by position in the list, while showSelectOne goes by group id. The two
  // agree only if group n stands at position n - 1, so an empty entry is skipped without moving
  // the later ones up.
  for (std::size_t i = 0; i < groups.size() && i < static_cast<std::size_t>(cnt_btn_gifts); ++i) {
    const auto& group = groups[i];
    if (!group) continue;
    relation::requestRoomPicture("Gift", group->image, LoadTarget(img_btn_gifts[i].get()), "png");
    if (i < imgNew.size()) engine::setActive(imgNew[i], RelationData::getGiftNewGroup(group->id));
  }
  BuildGiftList(card);
}

void RelationRoomBottom::BuildGiftList(const std::shared_ptr<Card>& card) {
  // With the list closed or no card, no marker is set, but checkToggle still runs so that the
  // buttons match the tab.
  if (is_open_list && card) {
    if (auto model = card->model()) {
      std::vector<int> outside;
      for (int id : model->getGoodGiftList()) {
        if (hasButton(id))
          showGoodImg(id);
        else
          outside.push_back(id);
      }
      for (int id : model->getBadGiftList()) {
        if (hasButton(id))
          showBadImg(id);
        else
          outside.push_back(id);
      }
      if (!outside.empty())
        Log::e("relation room: card " + std::to_string(card->card_id) + " names " +
               std::to_string(outside.size()) + " gift group(s) outside 1-14, first " +
               std::to_string(outside.front()));
    }
  }
  checkToggle();
}

void RelationRoomBottom::show(const std::vector<engine::ObjectHandle>& list, int groupId, bool on) {
  const auto i = static_cast<std::size_t>(groupId - 1);
  // For id 0 the index above wraps to a huge value, so both tests must pass before it is used. The
  // size test also covers a list that findButtons has not filled yet.
  if (hasButton(groupId) && i < list.size()) engine::setActive(list[i], on);
}

void RelationRoomBottom::showGoodImg(int groupId) {
  show(img_goods, groupId, true);
}

void RelationRoomBottom::showBadImg(int groupId) {
  show(img_bads, groupId, true);
}

bool RelationRoomBottom::tabShows(int groupId) const {
  return isFood ? groupId > kTabSize : groupId <= kTabSize;
}

void RelationRoomBottom::checkToggle() {
  for (int n = 1; n <= cnt_btn_gifts; ++n) {
    const bool on = tabShows(n);
    show(list_btn_gifts, n, on);
    if (!on) {
      // Markers hang under their own parents, not under the buttons, so hiding a button leaves its
      // marker up. With groups 1-7 showing, a liked group 9 is marked by BuildGiftList and hidden
      // again here.
      show(img_goods, n, false);
      show(img_bads, n, false);
    }
  }
}

// Closes the list without resetting the tab or the chosen group's frame, which Clear would do.
void RelationRoomBottom::clearImoImage() {
  for (const auto& m : img_goods) engine::setActive(m, false);
  for (const auto& m : img_bads) engine::setActive(m, false);
  is_open_list = false;
}

void RelationRoomBottom::setOpenList() {
  is_open_list = true;
  BuildGiftList(cur_card);
}

void RelationRoomBottom::onClickToggle() {
  SoundManager::playSound(2, "click");
  isFood = !isFood;
  engine::setActive(img_toggle_doll, isFood);
  engine::setActive(img_toggle_food, !isFood);
  engine::setText(txt_toggle, relation::text(isFood ? "ID_PAGE_RELATION_MSG_BOTTOM_TOGGLE_DOLL"
                                                    : "ID_PAGE_RELATION_MSG_BOTTOM_TOGGLE_FOOD"));
  // Rebuilding is needed because checkToggle switched off the markers of the tab that now comes
  // up, and it only hides markers, never shows them.
  BuildGiftList(cur_card);
  // The chosen group's button leaves with its tab, so the gift panel and the frame go as well.
  if (Page_Relation_New* page = PRN.get()) page->hidePopupGift();
  clearSelectsAll();
}

void RelationRoomBottom::showSelectOne(int groupId) {
  clearSelectsAll();
  if (!hasButton(groupId)) {
    Log::e("relation room: gift group " + std::to_string(groupId) + " has no button");
    return;
  }
  const auto i = static_cast<std::size_t>(groupId - 1);
  show(img_selects, groupId, true);
  engine::Object* badge = i < imgNew.size() ? imgNew[i].get() : nullptr;
  if (badge && badge->activeSelf()) {
    // The entry in RelationData goes together with the badge, because Build sets the badge from
    // that data.
    RelationData::deleteGiftNewGroup(groupId);
    badge->setActive(false);
  }
}

void RelationRoomBottom::clearSelectsAll() {
  for (const auto& f : img_selects) engine::setActive(f, false);
}
