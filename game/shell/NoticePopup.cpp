/*
 * Shows the notices as a list of reused slots and swaps to a detail view when one is tapped.
 * Enabling the popup installs the callback that a slot's tap reaches through NoticeData, then
 * builds the list; disabling removes it. mode and curModel record which view is up: viewNotice
 * sets them, closeViewObj resets them, and Build reads them to choose what to show.
 */
#include "shell/NoticePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiActions.h"
#include "shell/NoticeData.h"
#include "shell/NoticeSlot.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void NoticePopup::registerType() {
  // scrollContent and scrollRect name the same object: the first serves as parent of the slots,
  // the second is resized in scrollUpdate.
  engine::ComponentRegistry::add<NoticePopup>("NoticePopup")
      .child("scrollRectPos", &NoticePopup::scrollRectPos, "scroll")
      .child("scrollContent", &NoticePopup::scrollContent, "scroll/Viewport/Content")
      .child("scrollRect", &NoticePopup::scrollRect, "scroll/Viewport/Content")
      .child("objView", &NoticePopup::objView, "view")
      .child("scrollRectPosView", &NoticePopup::scrollRectPosView, "view/scroll")
      .child("textTitle", &NoticePopup::textTitle, "view/textTitle")
      .child("textDetail", &NoticePopup::textDetail, "view/scroll/Viewport/Content/textDetail");
  engine::UiActions::add<NoticePopup>("onClickViewBack", &NoticePopup::onClickViewBack);
  engine::UiActions::add<NoticePopup>("onClose", &NoticePopup::onClose);
}

void NoticePopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void NoticePopup::onEnable() {
  // The template is kept between openings. If the load or the cast fails it stays null, BuildList
  // creates no slots, and the next enable tries again.
  if (!listitem)
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kSlotPath, engine::AssetKind::Template));
  // The callback holds a handle and tests it at each call, so it does nothing once the popup is
  // gone.
  NoticeData::callbackViewNotice =
      [self = engine::Handle<NoticePopup>(this)](const std::shared_ptr<NoticeModel>& notice) {
        if (NoticePopup* popup = self.get()) popup->viewNotice(notice);
      };
  // Set before Build so that the list branch runs; a curModel left from an earlier opening is then
  // ignored, and closeViewObj drops it.
  mode = 1;
  Build();
  closeViewObj();
  TextureLoader::loadComplete();
}

void NoticePopup::onDisable() {
  NoticeData::callbackViewNotice = nullptr;
}

void NoticePopup::showList(bool on) {
  if (engine::ScrollRect* s = scrollRectPos.get()) s->object()->setActive(on);
}

void NoticePopup::Build() {
  if (mode == 1) {
    showList(true);
  } else {
    showList(false);
    if (curModel) viewNotice(curModel);
  }
  BuildList();
}

void NoticePopup::BuildList() {
  // Every slot is detached first and the loop below attaches those in use. After five notices and
  // then three, slots 4 and 5 stay in the map, out of the list, ready for reuse.
  for (auto& [position, handle] : curNoticeListItem) {
    engine::Object* slotObject = handle.get();
    if (!slotObject) continue;
    slotObject->setParent(nullptr, false);
    if (auto* slot = slotObject->getComponent<NoticeSlot>()) slot->Clear();
  }
  const std::vector<std::shared_ptr<NoticeModel>> notices = NoticeData::getNoticeList();
  if (notices.empty()) return;
  noticeCount = 0;
  int position = 0;
  for (const auto& notice : notices) {
    ++position;
    // A new position gets an empty handle here, so one null test covers slots not yet made and
    // slots since destroyed.
    engine::Object* slotObject = curNoticeListItem[position].get();
    if (!slotObject) {
      if (!listitem) break;
      slotObject = listitem->instantiate(scrollContent.get());
      if (!slotObject) break;
      curNoticeListItem[position] = engine::ObjectHandle(slotObject);
    }
    slotObject->setParent(scrollContent.get(), false);
    if (auto* slot = slotObject->getComponent<NoticeSlot>()) slot->Build(notice);
    ++noticeCount;
  }
  scrollUpdate();
}

void NoticePopup::scrollUpdate() {
  // Three notices give 3 * 108 + 500 = 824.
  if (engine::Object* content = scrollRect.get())
    content->setHeight(static_cast<float>(noticeCount) * kSlotHeight + kListPadding);
  if (engine::ScrollRect* s = scrollRectPos.get()) s->setVerticalNormalizedPosition(1);
}

void NoticePopup::viewNotice(const std::shared_ptr<NoticeModel>& notice) {
  // Build passes curModel itself, so this can be a self-assignment, which shared_ptr allows.
  curModel = notice;
  showList(false);
  if (engine::Object* view = objView.get()) view->setActive(true);
  mode = 2;
  if (engine::Text* t = textTitle.get()) t->setText(notice ? notice->title : std::string());
  if (engine::Text* t = textDetail.get()) t->setText(notice ? notice->detail : std::string());
  if (engine::ScrollRect* s = scrollRectPosView.get()) s->setVerticalNormalizedPosition(1);
}

void NoticePopup::closeViewObj() {
  curModel.reset();
  if (engine::Object* view = objView.get()) view->setActive(false);
  mode = 1;
}

void NoticePopup::onClickViewBack() {
  closeViewObj();
  mode = 1;
  // Rebuilding the slots also refreshes their "new" marks, so the notice just opened loses its
  // mark.
  Build();
}

void NoticePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
