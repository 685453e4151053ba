#pragma once
// The guild page "guild". Without a guild (mode 1) only the guild list:
// search, the recommended lists by kind and the button that founds a
// guild. In a guild (mode 2) four tabs: 1 the guild list, 2 the timeline
// (chat lines and notices, the open banquet with its join button and
// countdown, the guild panel and the chat input), 3 the members, 4 the join
// requests (not for guilds anyone joins at once; refused to plain members).
// The page keeps no guild data: it draws from GuildData and redraws on its
// notices and the player's. While tab 2 shows, the timeline and banquets
// are polled 10 s after each answer; any other tab, mode 1 or hiding the
// page stops both polls.
//
// Children (paths under the page): "tabs/tabN/select" and "tabs/tabN/btn"
// for tabs 1 to 5; the guild list "스크롤-리스트" with its right panel
// "listRight" ("inputSearch", "btnMake", "sortBtn/textSort", "sortDrop"
// with a "mark" per kind) and the blank panel "blank/textBlank"; the
// members "스크롤-연맹원" and the right panel "right" ("prev" and "inf"
// halves with the guild panel); the requests "스크롤-가입요청" with
// "requestsRight/btnAllCancel"; the timeline "타임라인" ("오브젝트",
// "btn_make_banq_mbga", "back", "스크롤-타임라인", "inputMsg", the banquet
// panel "banq"); "silverPanel", "cashPanel". Row parents as below.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/CopiedTimer.h"
#include "social/guild/GuildListItem.h"
#include "social/guild/GuildMemberListItem.h"
#include "social/guild/GuildReqListItem.h"
#include "social/guild/TimeSlot.h"

class Page_Guild : public engine::Component {
public:
  static constexpr const char* kGuildRowTemplate = "UI/ListItem/GuildListItem";
  static constexpr const char* kMemberRowTemplate = "UI/ListItem/GuildMemberListItem";
  static constexpr const char* kRequestRowTemplate = "UI/ListItem/GuildRequestListItem";
  static constexpr const char* kTimeRowTemplate = "UI/Slot/TimeSlot";
  static constexpr const char* kGuildRows = "스크롤-리스트/마스크/리스트화면";
  static constexpr const char* kMemberRows = "스크롤-연맹원/마스크/리스트화면";
  static constexpr const char* kRequestRows = "스크롤-가입요청/마스크/요청리스트화면";
  static constexpr const char* kTimeRows = "타임라인/스크롤-타임라인/마스크/라인화면";
  static constexpr float kPanelGauge = 114;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void onClear() { initAll(); }
  // The row templates and parents, looked up the first time the page shows.
  void lookUpRows();

  void Build();
  void procTab();
  void BuildTimeLine();
  void BuildGuildList();
  void BuildGuildMemberList();
  void BuildGuildReqList();
  void BuildInfRank();
  void loadMyGuild();
  void updateCounter();
  static bool compareCon(const std::shared_ptr<Guild>& one, const std::shared_ptr<Guild>& two);
  TimeSlot* getCurSlotItem(int count);

  void onClickTab(int tab);
  void onBack();
  void onClickGuildMake();
  void onClickAllCancel();
  void onClickGuildInfo();
  void onClickGuildManage();
  void sendMsg();
  void onClickOpenBanq();
  void onClickSearchList();
  void onClickReqRecomList();
  void onClickReqRankList();
  void onClickReqLevelList();
  void onClickBanqIn();
  void onClickOpenRank();
  void onClickSortAppearBtn();

  // The standing line of a rank and its ladder, and the rank text.
  static std::string standingText(std::int32_t rank, std::int64_t ladder);
  static std::string rankText(std::int32_t rank);
  // The content height of `rows` rows on tab `tab`.
  static float contentHeight(int tab, int rows);

  int curTab { 1 };
  int curMode { 0 };
  int sortnum { 0 };
  int chkRank { 1 };
  std::map<int, engine::Handle<GuildListItem>> curGuildListItem;
  int guildListCount { 0 };
  std::map<int, engine::Handle<GuildMemberListItem>> curGuildMemberListItem;
  int guildMemberListCount { 0 };
  std::map<int, engine::Handle<GuildReqListItem>> curGuildReqListItem;
  int guildReqListCount { 0 };
  std::map<int, engine::Handle<TimeSlot>> curChatListItem;
  int chatCount { 0 };
  CopiedTimer timer;

  std::vector<engine::ObjectHandle> btnSelectTab, btnClickTab, sortDropTab;
  engine::ObjectHandle objScrollList, listRightPanel, btnMakeGUild, sortBtnDrop, objBlank;
  engine::Handle<engine::InputField> inputSearch, inputMsg;
  engine::Handle<engine::Text> sortAppearBtnTxt, textBlankMsg;
  engine::ObjectHandle objMembnerlList, guildMemberRighrPanel, guildMemberRighrUpPrevPanel,
      guildMemberRighrUpInfPanel;
  engine::ObjectHandle objReqList, guildReqRighrPanel, btnAllCance;
  engine::Handle<engine::RawImage> imgSdChar, imgInfSdChar;
  engine::Handle<engine::Text> textGuildName, textGuildLevel, textGuildRank, textGuildPoint,
      textGuildMember, textGuildNotice, textInfWeekPoint, textInfMonthPoint, textInfMyRank;
  engine::Handle<engine::Image> imageMyGuildMasterLocale;
  engine::ObjectHandle trGauge;
  engine::ObjectHandle objTimeLine, scrollTimeLineRect, timeLineTopBack;
  engine::ObjectHandle objBanq, btnJoin, btnJoinSilverBG;
  engine::Handle<engine::Text> textSilverJoin, textBufName, textBufType, textOpenName, textGrade,
      textInCount, textRemain;
  engine::Handle<engine::Image> imgBufAtk, imgBufExp, imgGradeIconMaster, imgGradeIconSubMaster;
  engine::ObjectHandle objSilverPanel, cashPanel;

private:
  void initAll();
  void initTab();
  void showGuildListPanel();
  void requestTimeline();
  void stopPolls();
  void drawGuildPanel();
  void drawBanquet();
  void setContentHeight(engine::Object* content, int rows);
  void gradeChangeNotice();

  bool m_first { true };
  bool m_subscribed { false };
  bool m_gradeNoticeOut { false };
  std::shared_ptr<const engine::Template> m_guildRow, m_memberRow, m_requestRow, m_timeRow;
  engine::ObjectHandle m_guildRows, m_memberRows, m_requestRows, m_timeRows;
};
