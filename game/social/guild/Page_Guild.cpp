/*
 * Runs the guild page: the guild list for a player without a guild, and the list, timeline,
 * members and join requests for a member. Build decides the mode from the player's guild id, and
 * procTab hides everything and then draws the tab in curTab from the records in GuildData. Buttons
 * mostly send a request and leave the drawing to the updaters subscribed in onEnable and removed
 * in onDisable. List rows are made once per place and reused, with surplus rows parked hidden
 * under the page. The timeline's polls run only while it is wanted, so leaving the tab or the page
 * stops them.
 */
#include "social/guild/Page_Guild.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "purchase/CashPanel.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/GuildMasterFlag.h"
#include "social/RankLogic.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildListItem.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "social/guild/GuildMemberListItem.h"
#include "social/guild/GuildReqListItem.h"
#include "social/guild/TimeSlot.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using T = GuildLooks;

// F cannot be deduced from the arguments, so callers name the signature. onDisable builds fresh
// delegates to remove the ones onEnable added, which relies on the same page and method giving an
// equal delegate.
template <class F>
engine::Delegate<F> bound(Page_Guild* page, void (Page_Guild::*method)()) {
  return engine::Delegate<F>::bind(page, method);
}

std::shared_ptr<Player> player() {
  return PlayerData::get();
}

// 0 without a player, which the callers treat like having no guild, since they test for ids below
// 1.
std::int32_t ownGuildId() {
  const auto p = player();
  return p ? p->guild_id : 0;
}

std::shared_ptr<const engine::Template> loadTemplate(const char* path) {
  auto tpl = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
  // A failed load is logged and gives null; rowAt then makes no row and the list builders stop,
  // leaving the list empty.
  if (!tpl) Log::e("guild page: no row template \"", path, "\"");
  return tpl;
}

// The row kept at `place`, made from `tpl` under `parent` the first time.
template <class Row>
Row* rowAt(std::map<int, engine::Handle<Row>>& rows, int place,
           const std::shared_ptr<const engine::Template>& tpl, engine::Object* parent) {
  // Indexing adds an empty handle for a new place, so a first use and a handle that no longer
  // gives a row both go on to make one.
  if (Row* kept = rows[place].get()) return kept;
  engine::Object* made = tpl && parent ? tpl->instantiate(parent) : nullptr;
  Row* row = made ? made->getComponent<Row>() : nullptr;
  // A failed attempt is stored as null too, so the next draw tries this place again.
  rows[place] = row;
  return row;
}

// Rows from `from` on go back under the page, hidden and cleared, for a
// later draw; the rows before stay in their list, in place order, and are
// drawn again there.
template <class Row>
void detachRows(std::map<int, engine::Handle<Row>>& rows, engine::Object* page, int from) {
  // The map is ordered by place, so this starts at the first surplus row. With five rows kept and
  // three drawn, from is 4 and rows 4 and 5 are put away; from 1 puts away the whole list.
  for (auto it = rows.lower_bound(from); it != rows.end(); ++it)
    if (Row* r = it->second.get()) {
      r->object()->setActive(false);
      r->object()->setParent(page, false);
      r->Clear();
    }
}

template <class Row>
void attach(Row* row, engine::Object* parent) {
  // A row that comes back from under the page goes to the end. Builders attach in rising place
  // order, so rows 4 and 5 return behind 1 to 3 and the order on screen stays that of the places.
  // A row already in the list is not moved.
  if (row->object()->parent() != parent) {
    row->object()->setParent(parent, false);
    row->object()->setAsLastSibling();
  }
  row->object()->setActive(true);
}

void setSize(const engine::ObjectHandle& o, float w, float h) {
  if (engine::Object* obj = o.get()) obj->setSizeDelta({ w, h });
}

}  // namespace

// Ties the page's handles to child paths of its layout and its button actions to methods; the
// strings have to match the layout exactly. The four row containers are only declared as expected
// here, because lookUpRows finds them itself.
void Page_Guild::registerType() {
  engine::ComponentRegistry::add<Page_Guild>("Page_Guild")
      .field("btnSelectTab", &Page_Guild::btnSelectTab)
      .field("btnClickTab", &Page_Guild::btnClickTab)
      .field("sortDropTab", &Page_Guild::sortDropTab)
      .child("objScrollList", &Page_Guild::objScrollList, "스크롤-리스트")
      .child("listRightPanel", &Page_Guild::listRightPanel, "listRight")
      .child("inputSearch", &Page_Guild::inputSearch, "listRight/inputSearch")
      .child("btnMakeGUild", &Page_Guild::btnMakeGUild, "listRight/btnMake")
      .child("sortAppearBtnTxt", &Page_Guild::sortAppearBtnTxt, "listRight/sortBtn/textSort")
      .child("sortBtnDrop", &Page_Guild::sortBtnDrop, "listRight/sortDrop")
      .child("objBlank", &Page_Guild::objBlank, "blank")
      .child("textBlankMsg", &Page_Guild::textBlankMsg, "blank/textBlank")
      .child("objMembnerlList", &Page_Guild::objMembnerlList, "스크롤-연맹원")
      .child("guildMemberRighrPanel", &Page_Guild::guildMemberRighrPanel, "right")
      .child("guildMemberRighrUpPrevPanel", &Page_Guild::guildMemberRighrUpPrevPanel, "right/prev")
      .child("guildMemberRighrUpInfPanel", &Page_Guild::guildMemberRighrUpInfPanel, "right/inf")
      .child("objReqList", &Page_Guild::objReqList, "스크롤-가입요청")
      .child("guildReqRighrPanel", &Page_Guild::guildReqRighrPanel, "requestsRight")
      .child("btnAllCance", &Page_Guild::btnAllCance, "requestsRight/btnAllCancel")
      .child("imgSdChar", &Page_Guild::imgSdChar, "right/prev/imgSdChar")
      .child("imgInfSdChar", &Page_Guild::imgInfSdChar, "right/inf/imgInfSdChar")
      .child("textGuildName", &Page_Guild::textGuildName, "right/prev/textGuildName")
      .child("textGuildLevel", &Page_Guild::textGuildLevel, "right/prev/textGuildLevel")
      .child("textGuildRank", &Page_Guild::textGuildRank, "right/prev/textGuildRank")
      .child("textGuildPoint", &Page_Guild::textGuildPoint, "right/prev/textGuildPoint")
      .child("textGuildMember", &Page_Guild::textGuildMember, "right/prev/textGuildMember")
      .child("textGuildNotice", &Page_Guild::textGuildNotice, "right/prev/textGuildNotice")
      .child("imageMyGuildMasterLocale", &Page_Guild::imageMyGuildMasterLocale,
             "right/prev/imgFlag")
      .child("trGauge", &Page_Guild::trGauge, "right/prev/gauge/bar")
      .child("textInfWeekPoint", &Page_Guild::textInfWeekPoint, "right/inf/textInfWeekPoint")
      .child("textInfMonthPoint", &Page_Guild::textInfMonthPoint, "right/inf/textInfMonthPoint")
      .child("textInfMyRank", &Page_Guild::textInfMyRank, "right/prev/textInfMyRank")
      .child("objTimeLine", &Page_Guild::objTimeLine, "타임라인")
      .child("scrollTimeLineRect", &Page_Guild::scrollTimeLineRect, "타임라인/스크롤-타임라인")
      .child("timeLineTopBack", &Page_Guild::timeLineTopBack, "타임라인/back")
      .child("inputMsg", &Page_Guild::inputMsg, "타임라인/inputMsg")
      .child("objBanq", &Page_Guild::objBanq, "타임라인/banq")
      .child("textSilverJoin", &Page_Guild::textSilverJoin, "타임라인/banq/btnJoin/textSilverJoin")
      .child("textBufName", &Page_Guild::textBufName, "타임라인/banq/textBufName")
      .child("textBufType", &Page_Guild::textBufType, "타임라인/banq/textBufType")
      .child("imgBufAtk", &Page_Guild::imgBufAtk, "타임라인/banq/imgBufAtk")
      .child("imgBufExp", &Page_Guild::imgBufExp, "타임라인/banq/imgBufExp")
      .child("textOpenName", &Page_Guild::textOpenName, "타임라인/banq/textOpenName")
      .child("imgGradeIconMaster", &Page_Guild::imgGradeIconMaster, "타임라인/banq/imgMaster")
      .child("imgGradeIconSubMaster", &Page_Guild::imgGradeIconSubMaster, "타임라인/banq/imgSub")
      .child("textGrade", &Page_Guild::textGrade, "타임라인/banq/textGrade")
      .child("textInCount", &Page_Guild::textInCount, "타임라인/banq/textInCount")
      .child("textRemain", &Page_Guild::textRemain, "타임라인/banq/textRemain")
      .child("btnJoin", &Page_Guild::btnJoin, "타임라인/banq/btnJoin")
      .child("btnJoinSilverBG", &Page_Guild::btnJoinSilverBG, "타임라인/banq/btnJoin/silverBg")
      .child("objSilverPanel", &Page_Guild::objSilverPanel, "silverPanel")
      .child("cashPanel", &Page_Guild::cashPanel, "cashPanel")
      .expect(kGuildRows)
      .expect(kMemberRows)
      .expect(kRequestRows)
      .expect(kTimeRows);
  engine::UiActions::add<Page_Guild>("onClickTab", &Page_Guild::onClickTab);
  engine::UiActions::add<Page_Guild>("onBack", &Page_Guild::onBack);
  engine::UiActions::add<Page_Guild>("onClickGuildMake", &Page_Guild::onClickGuildMake);
  engine::UiActions::add<Page_Guild>("onClickAllCancel", &Page_Guild::onClickAllCancel);
  engine::UiActions::add<Page_Guild>("onClickGuildInfo", &Page_Guild::onClickGuildInfo);
  engine::UiActions::add<Page_Guild>("onClickGuildManage", &Page_Guild::onClickGuildManage);
  engine::UiActions::add<Page_Guild>("sendMsg", &Page_Guild::sendMsg);
  engine::UiActions::add<Page_Guild>("onClickOpenBanq", &Page_Guild::onClickOpenBanq);
  engine::UiActions::add<Page_Guild>("onClickSearchList", &Page_Guild::onClickSearchList);
  engine::UiActions::add<Page_Guild>("onClickReqRecomList", &Page_Guild::onClickReqRecomList);
  engine::UiActions::add<Page_Guild>("onClickReqRankList", &Page_Guild::onClickReqRankList);
  engine::UiActions::add<Page_Guild>("onClickReqLevelList", &Page_Guild::onClickReqLevelList);
  engine::UiActions::add<Page_Guild>("onClickBanqIn", &Page_Guild::onClickBanqIn);
  engine::UiActions::add<Page_Guild>("onClickOpenRank", &Page_Guild::onClickOpenRank);
  engine::UiActions::add<Page_Guild>("onClickSortAppearBtn", &Page_Guild::onClickSortAppearBtn);
}

// --- Showing and hiding ---

void Page_Guild::onEnable() {
  // A grade change that has not been acknowledged may be announced again on a new visit.
  m_gradeNoticeOut = false;
  if (ownGuildId() < 1) {
    curTab = 1;
  } else {
    // A member starts on the timeline, so its chat and banquet lists are asked for right away.
    curTab = 2;
    requestTimeline();
  }
  lookUpRows();
  // Keeps a repeated enable from adding the same callbacks twice, which would draw the page twice
  // per update.
  if (!m_subscribed) {
    PlayerData::onCallBack.add(bound<void()>(this, &Page_Guild::Build));
    GuildData::guildListUpdater.add(bound<void()>(this, &Page_Guild::procTab));
    GuildData::chatUpdater.add(bound<void()>(this, &Page_Guild::BuildTimeLine));
    m_subscribed = true;
  }
  if (curTab == 1) {
    // 0 stands for the plain list, so the sort label matches the list requested here.
    sortnum = 0;
    GuildLogic::reqGuildList(1);
    Build();
  } else {
    // A member's page is not drawn from here; the draw comes through one of the callbacks added
    // above, which is why they are added before this request.
    GuildLogic::reqGuildMemberList();
  }
}

void Page_Guild::lookUpRows() {
  // Runs once per page object. It comes before any draw in onEnable because the list builders need
  // both the templates and the containers.
  if (!m_first) return;
  m_guildRow = loadTemplate(kGuildRowTemplate);
  m_memberRow = loadTemplate(kMemberRowTemplate);
  m_requestRow = loadTemplate(kRequestRowTemplate);
  m_timeRow = loadTemplate(kTimeRowTemplate);
  m_guildRows = object()->tryFind(kGuildRows);
  m_memberRows = object()->tryFind(kMemberRows);
  m_requestRows = object()->tryFind(kRequestRows);
  m_timeRows = object()->tryFind(kTimeRows);
  m_first = false;
}

void Page_Guild::onDisable() {
  // Without this, updates arriving later would go on drawing a page that is no longer shown.
  if (m_subscribed) {
    PlayerData::onCallBack.remove(bound<void()>(this, &Page_Guild::Build));
    GuildData::guildListUpdater.remove(bound<void()>(this, &Page_Guild::procTab));
    GuildData::chatUpdater.remove(bound<void()>(this, &Page_Guild::BuildTimeLine));
    m_subscribed = false;
  }
  stopPolls();
  timer.setCount(-1);
  if (engine::Object* o = objSilverPanel.get())
    if (auto* panel = o->getComponent<SilverPanel>()) panel->OnEnd();
}

// The chat and banquet lists, each answer arming its poll again while the
// timeline wants them.
void Page_Guild::requestTimeline() {
  // The flag is raised before the requests go out, so their answers find it set and arm the next
  // poll.
  GuildData::pollsWanted = true;
  GuildLogic::reqSendList();
  PlayerLogic::reqBanqList();
}

void Page_Guild::stopPolls() {
  // Clearing the flag keeps an answer still on its way from arming a poll again; the two counts
  // below end the waits already armed.
  GuildData::pollsWanted = false;
  GuildData::chatTimer.setCount(-1);
  GuildData::banqTimer.setCount(-1);
}

// --- Drawing ---

void Page_Guild::Build() {
  // curMode is 0 before the first draw, 1 without a guild and 2 for a member. This runs on each
  // player update, so it also catches joining and leaving a guild while the page is open.
  const auto p = player();
  if (p) {
    if (engine::Object* o = objSilverPanel.get())
      if (auto* panel = o->getComponent<SilverPanel>()) panel->Build(p->silver, true);
    if (engine::Object* o = cashPanel.get())
      if (auto* panel = o->getComponent<CashPanel>()) panel->Build(p->cash, true);
  }
  // A player who has just lost the guild is moved back to the guild list, whatever tab was open.
  if (!p || p->guild_id < 1) {
    curMode = 1;
    curTab = 1;
    procTab();
    return;
  }
  // Going from 1 to 2 means the player joined while the page was open, so the timeline data has to
  // be asked for now. Going from 0 to 2 skips this, since onEnable has already asked.
  if (curMode == 1) {
    curTab = 2;
    requestTimeline();
    GuildLogic::reqGuildMemberList();
  }
  // Has to be set before procTab, which calls Build again for as long as the mode is 0.
  curMode = 2;
  gradeChangeNotice();
  procTab();
}

// The message opens once per change: not again while it shows or while
// its acknowledgement is on its way.
void Page_Guild::gradeChangeNotice() {
  const auto& own = GuildData::player_guild;
  // With no change pending the flag is dropped, so a later change is announced again.
  if (!own || own->prev_grade < 1 || own->prev_grade == own->grade) {
    m_gradeNoticeOut = false;
    return;
  }
  if (m_gradeNoticeOut) return;
  // Build comes here on each player update, so the flag goes up before the popup opens.
  m_gradeNoticeOut = true;
  // The text follows the new grade: a change from 1 to 2 picks the PRIVUP key. A grade outside 1
  // to 3 opens the popup with an empty message.
  const char* key = own->grade == 1   ? "ID_POPUP_GUILD_MSG_GRADECHANGE_PRIVDOWN"
                    : own->grade == 2 ? "ID_POPUP_GUILD_MSG_GRADECHANGE_PRIVUP"
                    : own->grade == 3 ? "ID_POPUP_GUILD_MSG_GRADECHANGE_AUTHMASTER"
                                      : nullptr;
  GameView::loadBasePopupSimple(T::text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                key ? T::text(key) : std::string(),
                                [] { GuildLogic::reqNoticeChangeGrade(); });
}

void Page_Guild::initAll() {
  // A clean start for procTab: each tab then switches on just the panels it needs, and nothing of
  // the former tab stays visible.
  for (const auto* o :
       { &objScrollList, &listRightPanel, &objMembnerlList, &guildMemberRighrPanel, &objReqList,
         &guildReqRighrPanel, &btnMakeGUild, &btnAllCance, &objBlank, &objTimeLine, &objBanq })
    engine::setActive(*o, false);
  for (auto* t :
       { &textGuildName, &textGuildLevel, &textGuildRank, &textGuildPoint, &textGuildMember,
         &textGuildNotice, &textInfWeekPoint, &textInfMonthPoint, &textInfMyRank })
    engine::setText(*t, "");
  engine::setActive(imageMyGuildMasterLocale, false);
  // Search works only with the guild list, so showGuildListPanel is what makes the field usable
  // again.
  if (inputSearch) inputSearch->setInteractable(false);
}

void Page_Guild::initTab() {
  // Each tab has two objects, one for the selected look and one for the pressable look; both go
  // off here and procTab turns on one of them.
  for (const auto& o : btnSelectTab) engine::setActive(o, false);
  for (const auto& o : btnClickTab) engine::setActive(o, false);
}

void Page_Guild::showGuildListPanel() {
  engine::setActive(objScrollList, true);
  engine::setActive(listRightPanel, true);
  if (inputSearch) inputSearch->setInteractable(true);
  engine::setActive(btnMakeGUild, true);
  // The sort menu is closed on each draw, so a new list answer also closes a menu left open.
  engine::setActive(sortBtnDrop, false);
  BuildGuildList();
}

void Page_Guild::procTab() {
  // Not drawn yet (a member's first visit, a list answer before the player
  // change): the mode is the player's, decided as Build decides it, and
  // the timeline's polls run on.
  if (curMode == 0) {
    // Build sets the mode to 1 or 2 and calls back into procTab, so this detour happens once.
    Build();
    return;
  }
  initAll();
  initTab();
  // Tabs count from 1 and the arrays from 0, so tab 2 is index 1. Tab 0 would wrap to a huge
  // index, hence the test for at least 1 before it is used below.
  const auto tabIndex = [](int tab) { return static_cast<std::size_t>(tab - 1); };
  if (curTab >= 1 && tabIndex(curTab) < btnSelectTab.size())
    engine::setActive(btnSelectTab[tabIndex(curTab)], true);
  // Without a guild there is just the list: the other tab buttons stay hidden and no timeline
  // needs its polls.
  if (curMode != 2) {
    showGuildListPanel();
    stopPolls();
    // Ends the loading that onClickTab opens with startLoading.
    TextureLoader::loadComplete();
    return;
  }
  // The current tab keeps its selected look; the others get their pressable one.
  for (std::size_t i = 0; i < btnClickTab.size(); ++i)
    if (i != tabIndex(curTab)) engine::setActive(btnClickTab[i], true);
  switch (curTab) {
    case 1:
      showGuildListPanel();
      break;
    case 2:
      // The panel has to be active before BuildTimeLine runs, because that returns at once while
      // the timeline is not active in the hierarchy.
      engine::setActive(objTimeLine, true);
      if (engine::Object* line = objTimeLine.get()) {
        // The timeline has two versions of this part, and webMBGA decides which one shows.
        if (engine::Object* o = line->findChild("오브젝트")) o->setActive(!Game::webMBGA);
        if (engine::Object* o = line->findChild("btn_make_banq_mbga")) o->setActive(Game::webMBGA);
      }
      engine::setActive(guildMemberRighrPanel, true);
      BuildTimeLine();
      TextureLoader::loadComplete();
      break;
    case 3:
      engine::setActive(objMembnerlList, true);
      engine::setActive(guildMemberRighrPanel, true);
      BuildGuildMemberList();
      break;
    case 4:
      engine::setActive(objReqList, true);
      engine::setActive(guildReqRighrPanel, true);
      engine::setActive(btnAllCance, true);
      BuildGuildReqList();
      break;
    default:
      break;
  }
  // Polling is of use to the timeline alone, so any other tab stops it; coming back to tab 2
  // through onClickTab starts it again.
  if (curTab != 2) {
    stopPolls();
    TextureLoader::loadComplete();
  }
  // In a guild that anyone joins at once there are no requests to answer, so the fourth tab goes.
  // This comes last because the code above may have switched its objects on, and both arrays must
  // hold index 3.
  if (GuildData::guild && GuildData::guild->is_public < 1 && btnSelectTab.size() >= 4 &&
      btnClickTab.size() >= 4) {
    engine::setActive(btnSelectTab[3], false);
    engine::setActive(btnClickTab[3], false);
  }
}

// Row height times the number of rows plus a margin at the end. Ten guilds on tab 1 give 119 * 10
// + 300 = 1490; ten timeline lines on tab 2 give 75 * 10 + 500 = 1250.
float Page_Guild::contentHeight(int tab, int rows) {
  switch (tab) {
    case 1:
      return 119.0f * static_cast<float>(rows) + 300;
    case 2:
      return 75.0f * static_cast<float>(rows) + 500;
    case 3:
      return 131.0f * static_cast<float>(rows) + 500;
    default:
      return 108.0f * static_cast<float>(rows) + 500;
  }
}

void Page_Guild::setContentHeight(engine::Object* content, int rows) {
  if (!content) return;
  // Only the height changes; the width is kept. The row height comes from curTab, so the caller
  // must be drawing the current tab's list.
  content->setSizeDelta({ content->sizeDelta().x, contentHeight(curTab, rows) });
  if (curTab != 2) return;
  // The layout is rebuilt first, so the scroll position set below applies to the new height and
  // not to the old one.
  engine::LayoutPass::forceRebuild(*content);
  if (engine::Object* view = scrollTimeLineRect.get())
    if (auto* scroll = view->getComponent<engine::ScrollRect>())
      scroll->setVerticalNormalizedPosition(0);
}

// Puts the larger contribution first and counts a null guild as 0. Equal values give false both
// ways, which std::sort requires of its comparison.
bool Page_Guild::compareCon(const std::shared_ptr<Guild>& one, const std::shared_ptr<Guild>& two) {
  const std::int32_t a = one ? one->contribution : 0;
  const std::int32_t b = two ? two->contribution : 0;
  return a > b;
}

void Page_Guild::BuildGuildList() {
  guildListCount = 0;
  const char* label = sortnum == 1   ? "ID_PAGE_GUILD_MSG_SORT_FAV"
                      : sortnum == 2 ? "ID_PAGE_GUILD_MSG_SORT_RANK"
                      : sortnum == 3 ? "ID_PAGE_GUILD_MSG_SORT_LEVEL"
                                     : "ID_PAGE_GUILD_MSG_TAB_LIST";
  engine::setText(sortAppearBtnTxt, T::text(label));
  // Marks in the sort menu are cleared here; onClickSortAppearBtn lights the one for the current
  // sortnum.
  for (const auto& mark : sortDropTab) engine::setActive(mark, false);
  auto& list = GuildData::guildList;
  if (!list || list->empty()) {
    engine::setActive(objBlank, true);
    engine::setText(textBlankMsg, T::text("ID_PAGE_GUILD_MSG_NO_GUILD_BLANK_MSG"));
  } else {
    // Sorts the shared list in GuildData itself, not a copy, so the new order stays there after
    // the draw.
    std::sort(list->begin(), list->end(), &Page_Guild::compareCon);
    engine::Object* parent = m_guildRows.get();
    int place = 1;
    for (const auto& guild : *list) {
      GuildListItem* row = rowAt(curGuildListItem, place, m_guildRow, parent);
      // No row means that the template or the container is missing; the count then covers just the
      // rows really drawn.
      if (!row) break;
      row->Clear();
      row->Build(guild);
      attach(row, parent);
      ++guildListCount;
      ++place;
    }
    setContentHeight(parent, guildListCount);
  }
  // Also covers the empty list: the count is 0, so rows from place 1 on are put away.
  detachRows(curGuildListItem, object(), guildListCount + 1);
  // Making a guild is open only to players who have none.
  GuildLooks::setPressable(btnMakeGUild.get(), ownGuildId() < 1);
}

void Page_Guild::BuildTimeLine() {
  // Chat updates call this directly, possibly while another tab is open; nothing is drawn then.
  if (!objTimeLine || !objTimeLine->activeInHierarchy()) return;
  chatCount = 0;
  engine::Object* parent = m_timeRows.get();
  if (const auto& lines = GuildData::getChatList()) {
    int place = 1;
    for (const auto& line : *lines) {
      TimeSlot* row = getCurSlotItem(place);
      if (!row) break;
      // Build sets each part of the row to what this line shows, without
      // hiding first what it shows again.
      row->Build(line);
      attach(row, parent);
      ++chatCount;
      ++place;
    }
  }
  // Lines can become fewer between two polls, so rows beyond the last line are put away on each
  // draw.
  detachRows(curChatListItem, object(), chatCount + 1);
  drawGuildPanel();
  // The height is set after the rows are attached, because on this tab it also rebuilds the layout
  // and resets the scroll position.
  setContentHeight(parent, chatCount);
  drawBanquet();
}

// Gives the timeline row for a place counted from 1, made on first use, or null when it cannot be
// made.
TimeSlot* Page_Guild::getCurSlotItem(int count) {
  return rowAt(curChatListItem, count, m_timeRow, m_timeRows.get());
}

void Page_Guild::drawBanquet() {
  const auto banq = GuildData::getBanqOne();
  if (!banq) {
    engine::setActive(objBanq, false);
    engine::setActive(timeLineTopBack, false);
    // Without a banquet the scroll view takes the full 400; with one it shrinks to 300 to leave
    // room for the banquet bar above it.
    setSize(scrollTimeLineRect, 888, 400);
    timer.setCount(-1);
    return;
  }
  // Bound on each draw; the tick refreshes the text while time runs, and the completion call
  // writes the last value.
  timer.setTickCallback(bound<void()>(this, &Page_Guild::updateCounter));
  timer.setCompleteCallback(bound<void()>(this, &Page_Guild::updateCounter));
  engine::setActive(objBanq, true);
  engine::setActive(timeLineTopBack, true);
  setSize(scrollTimeLineRect, 888, 300);
  const auto buff = banq->getModel();
  // Without a buff row the price is 0, so silver does not keep anyone from joining.
  const std::int32_t price = buff ? buff->silver : 0;
  engine::setText(textSilverJoin, Number::commaInt(price));
  engine::setText(textBufName, banq->getValueToString() + "%");
  if (buff && buff->type == 1) {
    engine::setActive(imgBufAtk, true);
    engine::setActive(imgBufExp, false);
    engine::setText(textBufType, T::text("ID_PAGE_GUILD_MSG_BANQ_ATK"));
  } else if (buff && buff->type == 2) {
    engine::setActive(imgBufAtk, false);
    engine::setActive(imgBufExp, true);
    engine::setText(textBufType, T::text("ID_PAGE_GUILD_MSG_BANQ_EXP"));
  }
  PlayerText::show(textOpenName.get(), banq->name, PlayerText::kNameChars);
  engine::setActive(imgGradeIconMaster, banq->grade == kGuildMaster);
  engine::setActive(imgGradeIconSubMaster, banq->grade == kGuildSubMaster);
  engine::setText(textGrade, T::gradeName(banq->grade));
  engine::setText(textInCount, std::to_string(banq->count) + "/" + std::to_string(banq->max_count));
  const std::int32_t left = ClientTime::getRemainTime(banq->end_at);
  const auto p = player();
  const auto joinable = [this](bool on) { GuildLooks::setPressable(btnJoin.get(), on); };
  // Comes before the time check: with a price of 500 and 300 silver the button is off and the
  // countdown is blank, whether or not the banquet has ended. A missing player is treated the same
  // way.
  if (!p || p->silver < price) {
    joinable(false);
    timer.setCount(-1);
    engine::setText(textRemain, "");
    return;
  }
  if (left < 1) {
    engine::setText(textRemain, "00:00");
    joinable(false);
    timer.setCount(-1);
    return;
  }
  // Needs a free place and a player who is not in yet: 20 of 20 turns the button off, and so does
  // finding the player's own id in the member list.
  joinable(banq->count < banq->max_count && !banq->chkIn(p->id));
  // updateCounter reads the timer, so the count goes in first; calling it here shows the time
  // without waiting for a tick.
  timer.setCount(left);
  updateCounter();
}

void Page_Guild::updateCounter() {
  // Ticks can still come while another tab hides the banquet bar; the text is left alone then.
  if (!objBanq || !objBanq->activeInHierarchy()) return;
  engine::setText(textRemain, GuildLooks::minutesSeconds(timer.count));
}

std::string Page_Guild::rankText(std::int32_t rank) {
  // A rank below 1 means unranked and gets a text of its own instead of a number.
  if (rank < 1) return T::text("ID_PAGE_INFINITE_MSG_RANKING_NORANK");
  return L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { T::cappedRank(rank) }).value_or("");
}

// The ladder value is divided by 10000000 and the remainder dropped: 123456789012 becomes 12345
// points. The colour tag covers the rank part only, and an unranked guild gets no points at all.
std::string Page_Guild::standingText(std::int32_t rank, std::int64_t ladder) {
  if (rank < 1) return T::text("ID_PAGE_INFINITE_MSG_RANKING_NORANK");
  return "<color=#fff66d>" +
         L::get("ID_POPUP_RANK_MSG_INFINITE_MAIN_RANK_NOTICE", { T::cappedRank(rank) })
             .value_or("") +
         "</color>/" + Number::commaInt(static_cast<int>(ladder / 10000000)) + "P";
}

void Page_Guild::drawGuildPanel() {
  engine::setActive(guildMemberRighrUpPrevPanel, true);
  engine::setActive(guildMemberRighrUpInfPanel, false);
  const Guild* g = GuildData::guild.get();
  // Before the guild record arrives the panel's texts are left as they are; BuildInfRank then just
  // empties its own line.
  if (!g) {
    BuildInfRank();
    return;
  }
  for (engine::RawImage* image : { imgSdChar.get(), imgInfSdChar.get() })
    if (image) {
      // Counted once per picture that exists, just before its request, so a missing child leaves
      // no count without a request.
      TextureLoader::reqCount += 1;
      TextureLoader::request("CardBody", g->image, ImageLoader::procImgMain, LoadTarget(image),
                             "png");
    }
  PlayerText::show(textGuildName.get(), g->name, PlayerText::kNameChars);
  engine::setText(textGuildLevel, std::to_string(g->level));
  engine::setText(textGuildRank, std::to_string(g->rank));
  engine::setText(textGuildPoint, std::to_string(g->contribution));
  PlayerText::show(textGuildNotice.get(), g->notice, PlayerText::kTextChars);
  engine::setText(textGuildMember,
                  std::to_string(g->cur_member) + "/" + std::to_string(g->max_member));
  GuildMasterFlag::show(imageMyGuildMasterLocale.get(), g->getGuildMasterLocale());
  // The bar's width comes from where the contribution lies between prev_exp and next_exp. The
  // values go over as received, including the -1 that next_exp holds at the top level.
  setSize(trGauge,
          static_cast<float>(
              T::experienceWidth(kPanelGauge, g->contribution, g->prev_exp, g->next_exp)),
          18);
  engine::setText(textInfWeekPoint, standingText(g->infinite_week_rank, g->infinite_week_ladder));
  engine::setText(textInfMonthPoint,
                  standingText(g->infinite_month_rank, g->infinite_month_ladder));
  BuildInfRank();
}

// Shows the week rank and the month rank in turn: each call draws one and sets chkRank for the
// other. Since drawGuildPanel ends here, each redraw of the panel switches the line.
void Page_Guild::BuildInfRank() {
  const Guild* g = GuildData::guild.get();
  if (!g) {
    engine::setText(textInfMyRank, "");
    return;
  }
  if (chkRank == 1) {
    engine::setText(textInfMyRank, T::text("ID_PAGE_GUILD_MSG_INF_WEEK_NAME_NOTICE") + " " +
                                       rankText(g->infinite_week_rank));
    chkRank = 2;
  } else {
    engine::setText(textInfMyRank, T::text("ID_PAGE_GUILD_MSG_INF_MONTH_NAME_NOTICE") + " " +
                                       rankText(g->infinite_month_rank));
    chkRank = 1;
  }
}

void Page_Guild::BuildGuildMemberList() {
  guildMemberListCount = 0;
  // Held by value, so the loop below runs over its own copy of the list.
  const auto members = GuildData::getGuildMemberList();
  // With no members known yet the old rows are put away and the right panel is not drawn.
  if (members.empty()) {
    detachRows(curGuildMemberListItem, object(), 1);
    return;
  }
  engine::Object* parent = m_memberRows.get();
  int place = 1;
  for (const auto& member : members) {
    GuildMemberListItem* row = rowAt(curGuildMemberListItem, place, m_memberRow, parent);
    if (!row) break;
    // A reused row may still show another member, so it is cleared before it is built.
    row->Clear();
    row->Build(member);
    attach(row, parent);
    ++guildMemberListCount;
    ++place;
  }
  detachRows(curGuildMemberListItem, object(), guildMemberListCount + 1);
  drawGuildPanel();
  setContentHeight(parent, guildMemberListCount);
}

void Page_Guild::BuildGuildReqList() {
  guildReqListCount = 0;
  const auto& list = GuildData::getGuildReqList();
  // A list not yet received and an empty one look the same: the blank message appears and the rows
  // are put away.
  if (!list || list->empty()) {
    engine::setActive(objBlank, true);
    engine::setText(textBlankMsg, T::text("ID_COMMON_CONST_MSG_GUILD_REQ_NONE"));
    detachRows(curGuildReqListItem, object(), 1);
    return;
  }
  engine::Object* parent = m_requestRows.get();
  int place = 1;
  for (const auto& req : *list) {
    GuildReqListItem* row = rowAt(curGuildReqListItem, place, m_requestRow, parent);
    if (!row) break;
    row->Clear();
    row->Build(req);
    attach(row, parent);
    ++guildReqListCount;
    ++place;
  }
  detachRows(curGuildReqListItem, object(), guildReqListCount + 1);
  setContentHeight(parent, guildReqListCount);
}

// Runs when the guild asked for in onClickTab has arrived. It draws even if the record is not the
// player's own guild, because that click left the drawing to this call.
void Page_Guild::loadMyGuild() {
  const auto& found = GuildData::getGuildOne();
  // Only the player's own guild becomes the page's guild record.
  if (found && found->id == ownGuildId()) GuildData::setGuild(found);
  procTab();
}

// --- Buttons ---

void Page_Guild::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Tab 5 only opens a popup; curTab stays, so the page behind does not change.
  if (tab == 5) {
    GameView::loadBasePopupDev();
    return;
  }
  // Join requests are for sub-masters and masters, so a plain member gets a notice and stays on
  // the current tab.
  if (tab == 4 && GuildData::player_guild && GuildData::player_guild->grade == kGuildMember) {
    GameView::loadNotice(T::text("ID_COMMON_CONST_MSG_GUILD_NO_PRIV_DESC"));
    return;
  }
  // Under webMBGA these two tabs first fetch the guild anew. curTab is set now, but the draw waits
  // for loadMyGuild.
  if (Game::webMBGA && (tab == 2 || tab == 3)) {
    curTab = tab;
    if (tab == 2) requestTimeline();
    GuildLogic::reqGuildMemberList();
    GuildLogic::reqGuildOne(ownGuildId(), [this] { loadMyGuild(); });
    return;
  }
  // The requests go out first, then procTab at the end draws what is already held; the answers
  // redraw it through the updaters. startLoading is matched by the loadComplete in procTab.
  if (tab == 2) {
    TextureLoader::startLoading(0);
    requestTimeline();
    GuildLogic::reqGuildMemberList();
  } else if (tab == 3) {
    TextureLoader::startLoading(0);
    GuildLogic::reqGuildMemberList();
  } else if (tab == 4) {
    TextureLoader::startLoading(0);
    GuildLogic::reqGuildReqList(ownGuildId());
  }
  curTab = tab;
  procTab();
}

void Page_Guild::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

void Page_Guild::onClickGuildMake() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // BuildGuildList already turns the button off for members, but the guild id may have changed
  // since that draw, so it is tested again here.
  if (ownGuildId() > 0) {
    GameView::loadBasePopupSimple(T::text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                  T::text("ID_COMMON_CONST_MSG_GUILD_HAVE_GUILD"), {});
    return;
  }
  GameView::loadPopupSimple("guild_make", std::nullopt);
}

void Page_Guild::onClickAllCancel() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GuildLogic::reqGuildReqAllCancel(ownGuildId());
}

void Page_Guild::onClickGuildInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("guild_info", GameView::Args { GuildData::guild });
}

void Page_Guild::onClickGuildManage() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto& own = GuildData::player_guild;
  // Sub-masters and masters get the management popup; a plain member, or a player whose membership
  // is not loaded, gets "guild_auth".
  GameView::loadPopupSimple(own && own->grade >= kGuildSubMaster ? "guild_manage" : "guild_auth",
                            std::nullopt);
}

void Page_Guild::sendMsg() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::InputField* input = inputMsg.get();
  // An empty field sends nothing; the text is cleared only after it has been handed to reqSendMsg.
  if (!input || input->text().empty()) return;
  GuildLogic::reqSendMsg(input->text());
  input->clear();
}

void Page_Guild::onClickOpenBanq() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("banq", std::nullopt);
}

void Page_Guild::onClickSearchList() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curTab != 1) return;
  // A missing search field counts as empty text and ends in the same notice.
  const std::string text = inputSearch ? inputSearch->text() : std::string();
  if (text.empty()) {
    GameView::loadNotice(T::text("ID_COMMON_CONST_MSG_GUILD_SEARCH_ERROR"));
    return;
  }
  // A search result is shown under the plain list label, and the value has to be in place before
  // the answer triggers a draw.
  sortnum = 0;
  GuildLogic::reqGuildListSearch(1, text);
}

void Page_Guild::onClickReqRecomList() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curTab != 1) return;
  // sortnum both names the list in BuildGuildList's label and picks the mark in the sort menu. It
  // equals the number sent with the request, here and in the next two methods.
  sortnum = 1;
  GuildLogic::reqGuildListOther(1);
}

void Page_Guild::onClickReqRankList() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curTab != 1) return;
  sortnum = 2;
  GuildLogic::reqGuildListOther(2);
}

void Page_Guild::onClickReqLevelList() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curTab != 1) return;
  sortnum = 3;
  GuildLogic::reqGuildListOther(3);
}

void Page_Guild::onClickBanqIn() {
  // Looked up at the click, not kept from the last draw; if the banquet has gone by then, nothing
  // is sent and no sound plays.
  const auto banq = GuildData::getBanqOne();
  if (!banq) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  PlayerLogic::reqJoinBanq(banq->id);
}

void Page_Guild::onClickOpenRank() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The tab is chosen before the request, so it is already set when the ranking opens.
  RankLogic::rankOpenTab = 6;
  RankLogic::requestWarRankOpen();
}

void Page_Guild::onClickSortAppearBtn() {
  if (curTab != 1) return;
  engine::Object* drop = sortBtnDrop.get();
  if (!drop) return;
  // The same button opens and closes the menu.
  drop->setActive(!drop->activeSelf());
  // sortnum counts from 1, so 2 lights the mark at index 1. The plain list, 0, has no mark, and
  // the size test covers a layout with fewer marks.
  if (sortnum > 0 && static_cast<std::size_t>(sortnum) <= sortDropTab.size())
    engine::setActive(sortDropTab[static_cast<std::size_t>(sortnum - 1)], true);
}
