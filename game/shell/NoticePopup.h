#pragma once
// The notice popup ("notice"): a scrolling list of notice slots, newest
// first, and a detail view of one notice. Opened with no arguments.

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/NoticeModel.h"
#include "shell/Popup.h"

class NoticePopup : public engine::Component {
public:
  static void registerType();

  static constexpr std::string_view kSlotPath = "UI/ListItem/NoticeSlot";
  static constexpr float kSlotHeight = 108;
  static constexpr float kListPadding = 500;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void BuildList();
  void scrollUpdate();
  void viewNotice(const std::shared_ptr<NoticeModel>& notice);
  void closeViewObj();
  void onClickViewBack();
  void onClose();
  void onClear() {}

  // --- Set in the scene ---
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle scrollRect;
  engine::Handle<engine::ScrollRect> scrollRectPos;
  engine::ObjectHandle objView;
  engine::Handle<engine::ScrollRect> scrollRectPosView;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDetail;

  // --- Held by the popup ---
  std::shared_ptr<const engine::Template> listitem;
  engine::Handle<Popup> basePopup;
  // 1 list, 2 detail.
  int mode { 1 };
  std::shared_ptr<NoticeModel> curModel;
  // List position, from 1 -> slot object kept for reuse.
  std::map<int, engine::ObjectHandle> curNoticeListItem;
  int noticeCount { 0 };

private:
  void showList(bool on);
};
