/*
 * Fills the gift cells from RelationData, keeps the amount to give, and hands a tapped gift with
 * that amount to the page's doGift. Build sets the panel up for one group and remembers its id, so
 * the callback placed in CardLogic while the panel is enabled can run the same Build again. Taps
 * read arr_gift, which Build fills cell by cell, so nothing can be given before a Build.
 */
#include "growth/relation/RelationPopupGift.h"

#include <string>

#include "cards/CardLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/Gift.h"
#include "growth/RelationData.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationRequests.h"
#include "growth/relation/RelationText.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

void RelationPopupGift::registerType() {
  engine::ComponentRegistry::add<RelationPopupGift>("RelationPopupGift")
      .field("cells", &RelationPopupGift::cellObjects)
      .field("img_gifts", &RelationPopupGift::img_gifts)
      .field("txt_gifts", &RelationPopupGift::txt_gifts)
      .field("img_bg", &RelationPopupGift::img_bg)
      .child("txt_cnt", &RelationPopupGift::txt_cnt, "txt_cnt")
      .field("pos", &RelationPopupGift::pos);
  engine::UiActions::add<RelationPopupGift>("onClickBtnCntPlus",
                                            &RelationPopupGift::onClickBtnCntPlus);
  engine::UiActions::add<RelationPopupGift>("onClickBtnCntMinus",
                                            &RelationPopupGift::onClickBtnCntMinus);
  engine::UiActions::add<RelationPopupGift>("onClickGift", &RelationPopupGift::onClickGift);
}

void RelationPopupGift::onEnable() {
  // The slot captures a handle instead of `this`, so a call that comes after the panel is gone
  // finds null and does nothing.
  engine::Handle<RelationPopupGift> self(this);
  CardLogic::rel_popup_gift_callback = [self] {
    if (RelationPopupGift* panel = self.get()) panel->buildCallback();
  };
}

void RelationPopupGift::onDisable() {
  CardLogic::rel_popup_gift_callback = nullptr;
}

void RelationPopupGift::init(Page_Relation_New* prn) {
  // The first page is kept as long as its handle resolves; only after that does a later call
  // replace it.
  if (!PRN.get()) PRN = prn;
}

// Steps 1, 10, 100, ALL and back to 1: 100 * 10 = 1000 is over 999 and becomes kAll.
int RelationPopupGift::countUp(int count) {
  if (count == kAll) return 1;
  const int next = count * 10;
  return next > 999 ? kAll : next;
}

// Steps ALL, 1000, 100, 10, 1 and back to ALL, since 1 / 10 is 0 in integers. 1000 is reached only
// on the way down; plus turns it into ALL.
int RelationPopupGift::countDown(int count) {
  if (count == kAll) return 1000;
  const int next = count / 10;
  return next < 1 ? kAll : next;
}

void RelationPopupGift::showCount() {
  engine::setText(txt_cnt, cnt_need == kAll ? std::string("ALL") : std::to_string(cnt_need));
}

void RelationPopupGift::Build(int groupId) {
  // A redraw through buildCallback passes here too, so it also puts the amount back to 1.
  cnt_need = 1;
  showCount();
  cur_group_id = groupId;
  const auto gifts = RelationData::getGiftListByGroupId(groupId);
  // Entries start null and stay null for a gift without an owned record, which onClickGift then
  // answers with the not-enough message.
  arr_gift.assign(CNT_GIFT, nullptr);
  const std::size_t cells = img_gifts.size();
  for (std::size_t i = 0; i < gifts.size() && i < cells; ++i) {
    const auto& gift = gifts[i];
    relation::requestPicture("Gift", gift->image, LoadTarget(img_gifts[i].get()), "png");
    if (i < img_bg.size())
      relation::requestPicture("CardGradeBg", "bg_gift_" + std::to_string(gift->grade),
                               LoadTarget(img_bg[i].get()), gift->grade == 1 ? "jpg" : "png");
    auto owned = RelationData::getGiftOne(gift->id);
    const engine::Handle<engine::Text> count = i < txt_gifts.size() ? txt_gifts[i] : nullptr;
    engine::setText(count, owned ? std::to_string(owned->count) : std::string("0"));
    if (i < arr_gift.size()) arr_gift[i] = owned;
  }
  // Cells past the group's gifts show nothing of a group chosen before.
  for (std::size_t i = 0; i < cells; ++i) {
    const bool used = i < gifts.size();
    engine::setActive(img_gifts[i], used);
    if (i < img_bg.size()) engine::setActive(img_bg[i], used);
    if (i < txt_gifts.size()) engine::setActive(txt_gifts[i], used);
  }
  for (std::size_t i = 0; i < cellObjects.size(); ++i)
    engine::setActive(cellObjects[i], i < gifts.size());
  placeAt(groupId);
}

void RelationPopupGift::placeAt(int groupId) {
  if (groupId < 1 || groupId > 2 * kAnchors) {
    Log::e("relation gift panel: gift group " + std::to_string(groupId) + " has no anchor");
    return;
  }
  // Group 9 gives k = 2 and so pos[1], the same spot as group 2.
  const int k = groupId <= kAnchors ? groupId : groupId - kAnchors;
  const auto at = static_cast<std::size_t>(k - 1);
  if (at < pos.size()) object()->setLocalPosition(pos[at]);
}

void RelationPopupGift::buildCallback() {
  Build(cur_group_id);
}

void RelationPopupGift::onClickBtnCntPlus() {
  SoundManager::playSound(2, "click");
  cnt_need = countUp(cnt_need);
  showCount();
}

void RelationPopupGift::onClickBtnCntMinus() {
  SoundManager::playSound(2, "click");
  cnt_need = countDown(cnt_need);
  showCount();
}

void RelationPopupGift::onClickGift(int idx) {
  SoundManager::playSound(2, "click");
  const auto gift = idx >= 0 && idx < static_cast<int>(arr_gift.size())
                        ? arr_gift[static_cast<std::size_t>(idx)]
                        : nullptr;
  // ALL skips the count test, and doGift receives kAll itself, not a number of gifts. Otherwise 5
  // owned with an amount of 10 falls through to the message.
  if (gift && (cnt_need == kAll || gift->count >= cnt_need)) {
    if (Page_Relation_New* page = PRN.get()) page->doGift(gift->gift_id, cnt_need);
    return;
  }
  GameView::loadBasePopupSimple(relation::text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                                relation::text("ID_POPUP_RELATION_MSG_GIFT_NOT_ENOUGH"), nullptr);
}
