#pragma once
// "event": the running events as a column of tabs; the selected one shows
// its banner or heading, period and text, and a quest event its quests
// with gauges and claims, plus the row of the group's reward. Argument:
// the GameEvent to select (one not among the tabs leaves tab 1 selected).
// Looking at a tab marks the event seen ("event_new_" + id holds 10).
//
// Scene children: "scrollTab" (ScrollRect) with the tab column
// "scrollTab/view/content"; "scrollQuest" (ScrollRect) with the content
// "scrollQuest/view/content" holding "objBanner" (with "imgBanner",
// RawImage), "objTopTitle" ("textTitle", "textDate", "textDetail"),
// "objMidTitle" ("textTitleSe", "textDateSe", "textDetailSe") and the
// quest block "nest". Templates "UI/Slot/TabButton" and
// "UI/Slot/EventQuestSlot". Action "onClose".

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/EventQuestSlot.h"
#include "protocol/GameEvent.h"
#include "shell/Popup.h"
#include "shell/TabButton.h"

class EventPopup : public engine::Component {
public:
  static constexpr const char* kTabTemplate = "UI/Slot/TabButton";
  static constexpr const char* kQuestTemplate = "UI/Slot/EventQuestSlot";
  static constexpr float kRowHeight = 125;
  static constexpr float kBannerTop = 350;
  static constexpr float kPlainTop = 222;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClickTab(int key);
  void Build();
  void onClose();
  static std::string newKey(std::int32_t eventId) { return "event_new_" + std::to_string(eventId); }

  engine::ObjectHandle trContentTab;
  engine::Handle<engine::ScrollRect> scrollRectTab;
  engine::ObjectHandle trContentQuest;
  engine::ObjectHandle trContentNest;
  engine::Handle<engine::ScrollRect> scrollRectQuest;
  engine::ObjectHandle objBanner;
  engine::ObjectHandle objTopTitle;
  engine::ObjectHandle objMidTitle;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDate;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textTitleSe;
  engine::Handle<engine::Text> textDateSe;
  engine::Handle<engine::Text> textDetailSe;
  engine::Handle<engine::RawImage> imgBanner;
  std::shared_ptr<const engine::Template> objTabButton;
  std::shared_ptr<const engine::Template> objQuestSlot;
  engine::Handle<Popup> basePopup;
  bool reposition { true };
  std::shared_ptr<GameEvent> selectEvent;
  int curIdx { 1 };
  std::map<int, std::shared_ptr<GameEvent>> tabDict;
  std::map<int, engine::Handle<TabButton>> curTabButtonItemList;
  int tabCount { 0 };
  std::map<int, engine::Handle<EventQuestSlot>> curQuestItemList;

private:
  bool buildTabs();
  void buildSide(GameEvent& event);
  void buildQuests(GameEvent& event, float blockTop);
  EventQuestSlot* rowAt(int key);
  void scrollQuestToTop();
  bool m_subscribed { false };
};
