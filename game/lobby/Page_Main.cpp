/*
 * Runs the lobby's main page: it binds the scene, draws the player's state and sends taps on to
 * pages, popups and requests. Showing the page installs callbacks and update subscriptions, then
 * draws; hiding it takes them off again. Later changes to player or quest data come back through
 * drawPage, which redraws from a fresh PlayerData. Most taps are checked against the tutorial
 * state, and some menu entries also against campaign progress. Attendance is started from the draw
 * and held to one start per showing.
 */
#include "lobby/Page_Main.h"

#include <algorithm>
#include <string>

#include "battle/requests/InterDefence.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/EventMain.h"
#include "lobby/EventMainSlot.h"
#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "purchase/IapLogic.h"
#include "rewards/ResourceItem.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/NoticeData.h"
#include "shell/PlayerText.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// An entry can be empty, so test it before calling, as onEnable and drawPage do.
Page_Main::Hooks Page_Main::hooks;
// Keeps the page key while the guild preload is awaited. Being static, it can be read by a
// callback that holds no pointer to the page.
std::string Page_Main::tempKey;

namespace {

// An unknown key gives empty text here, not the key itself.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

void notice(const char* key) {
  GameView::loadNotice(text(key));
}

// Null when no main quest is set (a code below 1), so callers have to test the result.
std::shared_ptr<Quest2> mainQuest() {
  if (Quest2Data::mainQuestQcode < 1) return nullptr;
  return Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
}

// Each number is stored as an int, and the popup must cast it back to exactly that type.
GameView::Args intArgs(const std::vector<int>& values) {
  GameView::Args out;
  for (int v : values) out.emplace_back(v);
  return out;
}

}  // namespace

// Binds members to scene paths and action names to methods. The long lists are tables of member
// pointers, so a new button or badge takes a row here and a matching member.
void Page_Main::registerType() {
  auto t = engine::ComponentRegistry::add<Page_Main>("Page_Main");
  // The player panel.
  t.child("silverPanel", &Page_Main::silverPanel, "top/silverPanel")
      .child("cashPanel", &Page_Main::cashPanel, "top/cashPanel")
      .child("apPanel", &Page_Main::apPanel, "top/apPanel")
      .child("textName", &Page_Main::textName, "top/textName")
      .child("textGuild", &Page_Main::textGuild, "top/textGuild")
      .child("textLevel", &Page_Main::textLevel, "top/textLevel")
      .child("textExp", &Page_Main::textExp, "top/textExp")
      .child("imgGauge", &Page_Main::imgGauge, "top/gauge")
      .child("textNotice", &Page_Main::textNotice, "notice/btnNotice/textNotice")
      .child("textRank", &Page_Main::textRank, "side/textRank")
      .child("textCardGet", &Page_Main::textCardGet, "side/cardGet/textCardGet")
      .child("cvGroupCardGet", &Page_Main::cvGroupCardGet, "side/cardGet");
  // The menu; every button carries its lock picture "lock".
  struct Menu {
    const char* field;
    engine::ObjectHandle Page_Main::*button;
    const char* icon;
    engine::ObjectHandle Page_Main::*image;
  };
  // Battle and story have no separate icon, hence the null pairs; the loop skips the icon for
  // them.
  static const Menu menu[] = {
    { "btnBattle", &Page_Main::btnBattle, nullptr, nullptr },
    { "btnStory", &Page_Main::btnStory, nullptr, nullptr },
    { "btnCard", &Page_Main::btnCard, "imgbtnCard", &Page_Main::imgbtnCard },
    { "btnGift", &Page_Main::btnGift, "imgbtnGift", &Page_Main::imgbtnGift },
    { "btnResearch", &Page_Main::btnResearch, "imgbtnResearch", &Page_Main::imgbtnResearch },
    { "btnQuest", &Page_Main::btnQuest, "imgbtnQuest", &Page_Main::imgbtnQuest },
    { "btnCollection", &Page_Main::btnCollection, "imgbtnCollection",
      &Page_Main::imgbtnCollection },
    { "btnGuild", &Page_Main::btnGuild, "imgbtnGuild", &Page_Main::imgbtnGuild },
    { "btnShop", &Page_Main::btnShop, "imgbtnShop", &Page_Main::imgbtnShop },
    { "btnGacha", &Page_Main::btnGacha, "imgbtnGacha", &Page_Main::imgbtnGacha },
    { "btnAdjutant", &Page_Main::btnAdjutant, "imgbtnAdjutant", &Page_Main::imgbtnAdjutant },
    { "btnEquipForge", &Page_Main::btnEquipForge, "imgbtnEquipForge",
      &Page_Main::imgbtnEquipForge },
  };
  // For "btnCard" this binds "menu/btnCard", expects an Image and a Button on it and an Image on
  // "menu/btnCard/lock", then binds imgbtnCard to "menu/btnCard/icon".
  for (const Menu& m : menu) {
    const std::string path = std::string("menu/") + m.field;
    t.child(m.field, m.button, path).expect(path, "Image").expect(path, "Button");
    t.expect(path + "/lock", "Image");
    if (m.icon) t.child(m.icon, m.image, path + "/icon").expect(path + "/icon", "Image");
  }
  t.child("textLock", &Page_Main::textLock, "menu/btnBattle/textLock");
  struct Named {
    const char* field;
    engine::ObjectHandle Page_Main::*member;
    const char* path;
  };
  static const Named objects[] = {
    { "arrowCard", &Page_Main::arrowCard, "menu/btnCard/arrow" },
    { "arrowGift", &Page_Main::arrowGift, "menu/btnGift/arrow" },
    { "arrowResearch", &Page_Main::arrowResearch, "menu/btnResearch/arrow" },
    { "arrowGacha", &Page_Main::arrowGacha, "menu/btnGacha/arrow" },
    { "arrowStory", &Page_Main::arrowStory, "menu/btnStory/arrow" },
    { "arrowSynthesis", &Page_Main::arrowSynthesis, "menu/btnCard/arrowSynthesis" },
    { "arrowBattle", &Page_Main::arrowBattle, "menu/btnBattle/arrow" },
    { "storyGuide", &Page_Main::storyGuide, "menu/btnStory/guide" },
    { "mainCharRect", &Page_Main::mainCharRect, "mainChar" },
    { "btn_quiz", &Page_Main::btn_quiz, "events/btn_quiz" },
    { "btn_blackFriday", &Page_Main::btn_blackFriday, "events/btn_blackFriday" },
    { "btn_funevent", &Page_Main::btn_funevent, "events/btn_funevent" },
    { "btn_funevent2", &Page_Main::btn_funevent2, "events/btn_funevent2" },
    { "btn_funevent3", &Page_Main::btn_funevent3, "events/btn_funevent3" },
    { "btnPackageKo", &Page_Main::btnPackageKo, "events/btnPackageKo" },
    { "btnPackageJp", &Page_Main::btnPackageJp, "events/btnPackageJp" },
    { "btn_hero_mileage", &Page_Main::btn_hero_mileage, "events/btn_hero_mileage" },
    { "go_main_day", &Page_Main::go_main_day, "bg/go_main_day" },
    { "eff_main_day", &Page_Main::eff_main_day, "bg/eff_main_day" },
    { "go_main_night", &Page_Main::go_main_night, "bg/go_main_night" },
    { "eff_main_night", &Page_Main::eff_main_night, "bg/eff_main_night" },
    { "objDialog", &Page_Main::objDialog, "mainChar/objDialog" },
    { "objOverChar", &Page_Main::objOverChar, "mainChar/objOverChar" },
    { "charView", &Page_Main::charView, "mainChar/charView" },
    { "btnLeft", &Page_Main::btnLeft, "cards/btnLeft" },
    { "btnRight", &Page_Main::btnRight, "cards/btnRight" },
    { "trPointList", &Page_Main::trPointList, "cards/points" },
    { "bufMain", &Page_Main::bufMain, "cards/bufMain" },
    { "pCharSDStory", &Page_Main::pCharSDStory, "menu/btnStory/sd" },
    { "pCharSDWar", &Page_Main::pCharSDWar, "menu/btnBattle/sd" },
    { "imgNewCard", &Page_Main::imgNewCard, "menu/btnCard/new" },
    { "imgNewRelation", &Page_Main::imgNewRelation, "menu/btnGift/new" },
    { "imgNewCg", &Page_Main::imgNewCg, "menu/btnCollection/new" },
    { "imgNewQuest", &Page_Main::imgNewQuest, "menu/btnQuest/new" },
    { "imgNewAttendanceMonth", &Page_Main::imgNewAttendanceMonth, "drawer/mid/attendance/new" },
    { "imgNewAttendanceWeek", &Page_Main::imgNewAttendanceWeek, "drawer/mid/btn_event_attendance/new" },
    { "imgNewFolder", &Page_Main::imgNewFolder, "drawer/btnMidIconsOpen/new" },
    { "img_alarm_package", &Page_Main::img_alarm_package, "events/package/new" },
    { "imgNewLevelPackage", &Page_Main::imgNewLevelPackage, "events/levelPackage/new" },
    { "imgNewPremium", &Page_Main::imgNewPremium, "events/premium/new" },
    { "imgNewApPremium", &Page_Main::imgNewApPremium, "events/apPremium/new" },
    { "imgNewHeroMileage", &Page_Main::imgNewHeroMileage, "events/btn_hero_mileage/new" },
    { "imgNewProduce", &Page_Main::imgNewProduce, "menu/btnEquipForge/new" },
    { "iconAlarmLord", &Page_Main::iconAlarmLord, "menu/btnLord/new" },
    { "imgNewResearch", &Page_Main::imgNewResearch, "menu/btnResearch/new" },
    { "imgNewFunevent", &Page_Main::imgNewFunevent, "events/btn_funevent/new" },
    { "imgNewFunevent2", &Page_Main::imgNewFunevent2, "events/btn_funevent2/new" },
    { "img_new_funevent3", &Page_Main::img_new_funevent3, "events/btn_funevent3/new" },
    { "imgNewSyn", &Page_Main::imgNewSyn, "menu/btnCard/newSyn" },
    { "imgGachaFree", &Page_Main::imgGachaFree, "menu/btnGacha/free" },
    { "objNewChapter", &Page_Main::objNewChapter, "menu/btnStory/newChapter" },
    { "imgNewQuestDaily", &Page_Main::imgNewQuestDaily, "quests/daily/new" },
    { "imgNewQuestWeekly", &Page_Main::imgNewQuestWeekly, "quests/weekly/new" },
    { "imgNewQuestMain", &Page_Main::imgNewQuestMain, "quests/main/new" },
    { "objRemainMail", &Page_Main::objRemainMail, "side/post/new" },
    { "objNewSearch1", &Page_Main::objNewSearch1, "events/search/new" },
    { "cover_daily_quest", &Page_Main::cover_daily_quest, "quests/daily/cover" },
    { "img_complete_daily_quest", &Page_Main::img_complete_daily_quest, "quests/daily/complete" },
    { "cover_weekly_quest", &Page_Main::cover_weekly_quest, "quests/weekly/cover" },
    { "img_complete_weekly_quest", &Page_Main::img_complete_weekly_quest,
      "quests/weekly/complete" },
    { "transPresent", &Page_Main::transPresent, "side/presents" },
    { "objMidIcons", &Page_Main::objMidIcons, "drawer/mid" },
    { "btnMidIconsOpen", &Page_Main::btnMidIconsOpen, "drawer/btnMidIconsOpen" },
    { "btnMidIconsClose", &Page_Main::btnMidIconsClose, "drawer/btnMidIconsClose" },
    { "btn_event_attendance", &Page_Main::btn_event_attendance, "drawer/mid/btn_event_attendance" },
  };
  for (const Named& n : objects) t.child(n.field, n.member, n.path);
  t.child("textDialog", &Page_Main::textDialog, "mainChar/objDialog/textDialog")
      .child("txt_main_quest", &Page_Main::txt_main_quest, "quests/main/txt_main_quest")
      .child("txt_daily_quest", &Page_Main::txt_daily_quest, "quests/daily/txt_daily_quest")
      .child("txt_weekly_quest", &Page_Main::txt_weekly_quest, "quests/weekly/txt_weekly_quest")
      .child("eventMain", &Page_Main::eventMain, "eventMain")
      .field("cardGetPeriod", &Page_Main::cardGetPeriod);

  using A = engine::UiActions;
  // Registered apart from the table below because it takes the menu key as an argument, while the
  // table holds methods without arguments.
  A::add<Page_Main>("clickMenu", &Page_Main::clickMenu);
  struct Action {
    const char* name;
    void (Page_Main::*method)();
  };
  // The action name matches the method name except for "onDialog", which runs onDialogRandom.
  static const Action actions[] = {
    { "onViewBattle", &Page_Main::onViewBattle },
    { "onClickBattle", &Page_Main::onClickBattle },
    { "onClickNotice", &Page_Main::onClickNotice },
    { "clickDevPopup", &Page_Main::clickDevPopup },
    { "clickOption", &Page_Main::clickOption },
    { "clickPost", &Page_Main::clickPost },
    { "clickQuest", &Page_Main::clickQuest },
    { "clickPackage", &Page_Main::clickPackage },
    { "clickMainQuest", &Page_Main::clickMainQuest },
    { "clickDailyQuest", &Page_Main::clickDailyQuest },
    { "clickWeeklyQuest", &Page_Main::clickWeeklyQuest },
    { "clickAchievement", &Page_Main::clickAchievement },
    { "clickPackagePopup", &Page_Main::clickPackagePopup },
    { "clickPackageNew", &Page_Main::clickPackageNew },
    { "clickApPremium", &Page_Main::clickApPremium },
    { "clickPremiumNew", &Page_Main::clickPremiumNew },
    { "clickMainBanner", &Page_Main::clickMainBanner },
    { "clickHeroMileage", &Page_Main::clickHeroMileage },
    { "onClickAttendance", &Page_Main::onClickAttendance },
    { "onClickEventAttendance", &Page_Main::onClickEventAttendance },
    { "onClickQuiz", &Page_Main::onClickQuiz },
    { "onClickBlackFriday", &Page_Main::onClickBlackFriday },
    { "onClickFunevent", &Page_Main::onClickFunevent },
    { "onClickFunevent2", &Page_Main::onClickFunevent2 },
    { "onClickFunevent3", &Page_Main::onClickFunevent3 },
    { "openEtc", &Page_Main::openEtc },
    { "onClickTutorial", &Page_Main::onClickTutorial },
    { "onClickRank", &Page_Main::onClickRank },
    { "onClickEventBtn", &Page_Main::onClickEventBtn },
    { "onClickTutorialBtn", &Page_Main::onClickTutorialBtn },
    { "onClickChar", &Page_Main::onClickChar },
    { "onClickFade", &Page_Main::onClickFade },
    { "onDialog", &Page_Main::onDialogRandom },
    { "clickLeft", &Page_Main::clickLeft },
    { "clickRight", &Page_Main::clickRight },
    { "onClickCardGetPopup", &Page_Main::onClickCardGetPopup },
    { "onClickMidOpen", &Page_Main::onClickMidOpen },
    { "onClickMidClose", &Page_Main::onClickMidClose },
  };
  for (const Action& a : actions) A::add<Page_Main>(a.name, a.method);
}

void Page_Main::awake() {
  // The cast leaves null if the resource is missing or is not a template.
  charPointTemplate = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load("UI/COMMON/CharPoint", engine::AssetKind::Template));
}

// --- Show and hide ---

void Page_Main::onEnable() {
  // The timer's callback is bound to this page, and onDisable empties it again.
  remainSearchTimer.setCompleteCallback(
      TickGenerator::callback::bind(this, &Page_Main::newSearchCompleteCallback));
  remainSearchTimer.setCount(checkNewSearchTime());
  if (EventMainSlot* slot = eventMain.get()) slot->setEventSystem();
  // Runs once in the life of this page object, not on each showing. A store purchase result still
  // waiting is handed on here.
  if (!chkFirst) {
    chkFirst = true;
    loadSmallChars();
    if (!IapLogic::onestore_purchase_result.empty())
      IapLogic::onestoreClientPurchased(IapLogic::onestore_purchase_result);
  }
  engine::setActive(objDialog, false);
  midClose(false);
  // Has to come before drawPage, which can reach doAttendance and there call the mainPageCallback
  // installed here.
  setHooks();
  // Lets attendance start again for this showing; set after drawPage, it would undo the mark that
  // doAttendance leaves.
  callAttendance = false;
  Quest2Data::scriptOn = false;
  setCardList();
  // Blanks the notice and hides badges, so it must run before drawPage fills them.
  onClear();
  subscribe(true);
  drawPage();
  BuildPresent();
  LoadPrevData();
  BuildDayNight();
  if (hooks.clearCurGachaModel) hooks.clearCurGachaModel();
  // Both package buttons are hidden before the one for the locale is shown: "JP" gets its own,
  // every other locale the Ko button.
  engine::setActive(btnPackageKo, false);
  engine::setActive(btnPackageJp, false);
  engine::setActive(Setting::locale == "JP" ? btnPackageJp : btnPackageKo, true);
  // The page can be shown many times; the test keeps a second ticker from starting beside a
  // running one.
  if (!m_cardGet.running()) m_cardGet = startRoutine(cardGetTicker());
  TextureLoader::loadComplete();
}

// Undoes what onEnable installed. The callbacks in clearHooks hold a bare pointer to this page, so
// leaving one set could call into a page that is gone.
void Page_Main::onDisable() {
  remainSearchTimer.setCompleteCallback({});
  clearHooks();
  subscribe(false);
  GameView::IS_MAIN_BATTLE_MENU_OPEN = false;
  if (hooks.apPanelEnd && apPanel) hooks.apPanelEnd(apPanel.get());
  if (engine::Object* s = silverPanel.get())
    if (auto* p = s->getComponent<SilverPanel>()) p->OnEnd();
  if (engine::Object* c = cashPanel.get())
    if (auto* p = c->getComponent<CashPanel>()) p->OnEnd();
  if (EventMainSlot* slot = eventMain.get()) slot->onHide();
  m_sliding = false;
}

// Callbacks that capture the bare pointer are emptied again by clearHooks. mainPageShowChar is not
// among those, so it holds a handle and does nothing once the page is destroyed.
void Page_Main::setHooks() {
  GameView::onCloseBattleMain = nullptr;
  Quest2Data::doTutoIng = false;
  Quest2Data::stateTutoPopup = false;
  Quest2Data::mainPageCallback = [this] { mainQuestCallBack(); };
  Quest2Data::mainPageShowChar = [h = engine::Handle<Page_Main>(this)] {
    if (Page_Main* page = h.get()) page->showMainChar();
  };
  Quest2Data::attendanceOpen = [this] { doAttendance(); };
  GameView::onCallbackPackageStatus = [this] { BuildPackageStatus(); };
  GameView::onCallbackEventStatus = [this] { BuildEventStatus(); };
  AttendanceLogic::attendGetRewardCallback = [this] { drawPage(); };
}

void Page_Main::clearHooks() {
  GameView::onCloseBattleMain = nullptr;
  GameView::onCallbackPackageStatus = nullptr;
  GameView::onCallbackEventStatus = nullptr;
  Quest2Data::mainPageCallback = nullptr;
  Quest2Data::attendanceOpen = nullptr;
  // This one is set in subscribe, not in setHooks, so clearHooks and subscribe(false) belong
  // together when the page hides.
  Quest2Data::chkCntQuestCallback = nullptr;
  AttendanceLogic::attendGetRewardCallback = nullptr;
}

void Page_Main::subscribe(bool on) {
  using engine::Delegate;
  // The delegates are bound anew on each call; removal relies on them comparing equal to those
  // added earlier, by object and method.
  const auto draw = Delegate<void()>::bind(this, &Page_Main::drawPage);
  const auto buf = Delegate<void()>::bind(this, &Page_Main::refreshBufMain);
  const auto banner = Delegate<void()>::bind(this, &Page_Main::BuildEventBanner);
  const auto status = Delegate<void()>::bind(this, &Page_Main::BuildEventStatus);
  // A repeated call with the same state does nothing, so no update is subscribed twice and drawn
  // twice.
  if (on == m_subscribed) return;
  m_subscribed = on;
  if (!on) {
    EventMain::eventUpdater.remove(buf);
    EventMain::eventUpdater.remove(banner);
    EventMain::eventUpdater.remove(status);
    PlayerData::onCallBack.remove(draw);
    Quest2Data::onQuest2Updater.remove(draw);
    return;
  }
  // In the order the show sequence registers them.
  EventMain::eventUpdater.add(buf);
  // drawPage hangs on both the player and the quest updates, so a change in either redraws the
  // whole page.
  PlayerData::onCallBack.add(draw);
  EventMain::eventUpdater.add(banner);
  Quest2Data::onQuest2Updater.add(draw);
  EventMain::eventUpdater.add(status);
  Quest2Data::chkCntQuestCallback = [this] { clearQuestData(); };
}

void Page_Main::onClear() {
  GameView::IS_MAIN_BATTLE_MENU_OPEN = false;
  for (auto* badge : { &imgNewCard, &imgNewSyn, &imgNewRelation, &imgNewCg })
    engine::setActive(*badge, false);
  engine::setText(textNotice, "");
  engine::setText(textCardGet, "");
  engine::setActive(btn_hero_mileage, false);
  can_click_charView = true;
}

// Loads reward pictures ahead of time for the main quest's group: the group reward and each quest
// in the group that has a reward text. Without a main quest there is nothing to load.
void Page_Main::LoadPrevData() {
  const auto quest = mainQuest();
  if (!quest) return;
  if (!quest->group_reward.empty()) RewardItem(quest->group_reward).preLoadImage();
  if (auto rows = Quest2Data::getQuest2ModelList(quest->group_id))
    for (const auto& row : *rows)
      if (row && !row->reward.empty()) RewardItem(row->reward).preLoadImage();
}

// Day covers the hours 6 to 18, so 18:59 is still day and 19:00 is night, as is 5:59. The local
// clock is read when the page is shown; drawPage does not repeat it, so a page left open keeps its
// background.
void Page_Main::BuildDayNight() {
  const int h = engine::Clock::localCivilNow().hour;
  const bool night = h < 6 || h > 18;
  engine::setActive(go_main_day, !night);
  engine::setActive(eff_main_day, !night);
  engine::setActive(go_main_night, night);
  engine::setActive(eff_main_night, night);
}

// --- Draw ---

void Page_Main::drawPage() {
  // Without player data nothing is drawn and the earlier picture stays. The Build steps further
  // down use player without testing it, so this check must stay in front.
  player = PlayerData::get();
  if (!player) return;
  if (engine::Object* s = silverPanel.get())
    if (auto* p = s->getComponent<SilverPanel>()) p->Build(player->silver, true);
  if (engine::Object* c = cashPanel.get())
    if (auto* p = c->getComponent<CashPanel>()) p->Build(player->cash, true);
  if (hooks.apPanelBuild && apPanel) hooks.apPanelBuild(apPanel.get());
  if (EventMainSlot* slot = eventMain.get()) slot->Build();
  engine::setText(textCardGet, "");
  engine::setText(textRank, "");
  engine::setActive(objRemainMail, MailData::remainReward > 0);
  BuildQuestCount();
  Quest2Data::chkAndSetMainQuest();
  BuildPlayerPanel();
  BuildPackageStatus();
  BuildEventStatus();
  BuildCharSlot();
  startBuildMainChar();
  BuildTutorial();
  setUnlocked(btnBattle, {});
  // The lock text is hidden on every draw; progress for the battle entry is checked on the tap, in
  // clickMenu.
  engine::setActive(textLock, false);
  BuildNotice();
  BuildBadges();
  startCommunity();
  // The first draw fetches the quest list and goes on to attendance when the answer arrives; later
  // draws go there at once.
  if (Quest2Data::firstQuestChk) {
    doAttendance();
  } else {
    // Set before the request, so a redraw while the answer is awaited does not send it again.
    Quest2Data::firstQuestChk = true;
    QuestLogic2::doGetQuest2List([h = engine::Handle<Page_Main>(this)] {
      if (Page_Main* page = h.get()) page->doAttendance();
    });
  }
  // A value of -1 hides the mileage button; an unset hook or no value leaves it as it is.
  if (hooks.gachaNextHero)
    if (auto next = hooks.gachaNextHero(); next && *next == -1)
      engine::setActive(btn_hero_mileage, false);
  BuildEventButtons();
}

// Call only with player set, as drawPage does.
void Page_Main::BuildPlayerPanel() {
  PlayerText::show(textName.get(), player->name, PlayerText::kNameChars);
  engine::setText(textGuild, player->guild_id < 1 ? text("ID_PAGE_COMMON_MSG_NOGUILD_NOTICE_DETAIL")
                                                  : "[" + player->getGuildName() + "]");
  engine::setText(textLevel, std::to_string(player->level));
  // Experience is shown relative to the current level. With prev_exp 100, next_exp 300 and exp 150
  // the text is "50/200" and the gauge a quarter full. A negative next_exp stands for the top
  // level and shows "MAX".
  const int e = player->exp - player->prev_exp;
  const int n = player->next_exp - player->prev_exp;
  engine::setText(textExp, player->next_exp < 0 ? "MAX"
                                                : std::to_string(e) + "/" + std::to_string(n));
  engine::setEnabled(textExp, true);
  // A level without a span (n of 0 or below) shows an empty gauge.
  const double r = e < 1 || n < 1 ? 0.0 : static_cast<double>(e) / n;
  // The ratio is capped at 1 so that experience beyond the span cannot push the gauge past its
  // full width; the cast drops the fraction of a unit.
  if (engine::Object* g = imgGauge.get())
    g->setSize(static_cast<float>(static_cast<int>(std::min(r, 1.0) * kGaugeWidth)), g->height());
}

// Takes the first text that is not empty: the latest notice's title, then the configured value,
// then the localised default. A notice with an empty title therefore falls through too.
void Page_Main::BuildNotice() {
  std::string line;
  if (auto last = NoticeData::getLastNotice()) line = last->title;
  if (line.empty()) line = Value::getValueString("ValueMainNotice");
  if (line.empty()) line = text("ID_PAGE_MAIN_MSG_MID_NOTICE_MSG");
  engine::setText(textNotice, line);
}

// iOS asks its own event check, every other provider the general one, with the same keys.
void Page_Main::BuildEventButtons() {
  const bool ios = Setting::provider == "ios";
  const auto on = [ios](const char* key) {
    return ios ? EventMain::isiOSEventActive(key) : EventMain::isEventActive(key);
  };
  engine::setActive(btn_quiz, on("quiz"));
  engine::setActive(btn_blackFriday, on("black"));
  engine::setActive(btn_funevent, on("fun"));
  engine::setActive(btn_funevent2, on("fun2"));
  engine::setActive(btn_funevent3, on("fun3"));
}

// --- Menu ---

bool Page_Main::gatePassed(const char* sectionKey, const char* stageKey,
                           bool stageMustBePassed) const {
  // Passes everyone while stage districts are off, and also when no player is known.
  if (!Game::stageDistrict || !player) return true;
  const int s = Value::getValueInt(sectionKey);
  const int t = Value::getValueInt(stageKey);
  // The section decides first and the stage counts only within the same section. For a gate at
  // section 3, stage 5, a player at 2-9 fails and one at 4-1 passes. One at 3-5 passes unless the
  // stage must be passed, which takes 3-6.
  if (player->last_section < s) return false;
  if (player->last_section > s) return true;
  return stageMustBePassed ? player->last_stage > t : player->last_stage >= t;
}

// Checks run from the general to the particular: a pending tutorial, then new players, then
// progress gates. The first refusal ends the tap. Keys with no rule of their own fall through to
// the end and are opened as page names.
void Page_Main::clickMenu(const std::string& key) {
  click();
  // Takes newer player data if there is some and otherwise works with the last known.
  if (auto current = PlayerData::get()) player = current;
  if (!player) return;
  static const char* const kFeatureKeys[] = { "card_troop", "equip", "research", "relation",
                                              "shop",       "gacha", "stage" };
  const bool featureKey = std::find_if(std::begin(kFeatureKeys), std::end(kFeatureKeys),
                                       [&](const char* k) { return key == k; }) !=
                          std::end(kFeatureKeys);
  const bool newPlayer = player->tutorial < 1;
  // The notice names the section less one and the stage unchanged: a gate at section 3, stage 5 is
  // told as 2 and 5.
  const auto refuse = [](const char* msgKey, const char* sectionKey, const char* stageKey) {
    const int s = Value::getValueInt(sectionKey);
    const int t = Value::getValueInt(stageKey);
    GameView::loadNotice(
        L::get(msgKey, { std::to_string(s - 1), std::to_string(t) }).value_or(std::string()));
  };
  if (featureKey && PlayerTutorialData::readyTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  // A new player's tap on quests ends without a notice, unlike the refusals around it.
  if (key == "quest" && newPlayer) return;
  if ((key == "adjutant" || key == "lord") && newPlayer) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  if (key == "battle" && !gatePassed("ValuePVPOpenSection", "ValuePVPOpenStage", false)) {
    refuse("ID_COMMON_ERROR_MSG_BATTLE_IN_BATTLE", "ValuePVPOpenSection", "ValuePVPOpenStage");
    return;
  }
  // A new player may enter the stages when the main quest's condition is "do_dungeon_fix", or when
  // there is no main quest at all.
  if (key == "stage" && newPlayer) {
    const auto quest = mainQuest();
    if (quest && quest->cond != "do_dungeon_fix") {
      notice("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT");
      return;
    }
  }
  if (key == "relation") {
    if (!gatePassed("ValueRelationOpenSection", "ValueRelationOpenStage", false)) {
      refuse("ID_COMMON_ERROR_MSG_BATTLE_IN_SEARCH", "ValueRelationOpenSection",
             "ValueRelationOpenStage");
      return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::current();
    // Remembers on the device that the entry has been opened. The value is written and saved on
    // the first visit alone, so later taps cost no save.
    if (store.getInt(show_open_relation_alarm_key) == 0) {
      store.setInt(show_open_relation_alarm_key, 1);
      store.save();
    }
    TextureLoader::reqCount = 0;
    // This entry is a scene of its own, so it returns here and does not reach loadPage.
    SceneControl::loadRelationScene();
    return;
  }
  if (key == "equip") {
    // Stricter than the battle and relation gates: the named stage itself is not enough, the
    // player has to be beyond it. When passed, the tap goes on to loadPage below.
    if (!gatePassed("ValueForgenOpenSection", "ValueForgeOpenStage", true)) {
      refuse("ID_COMMON_ERROR_MSG_ENTER_EQUIPFORGE", "ValueForgenOpenSection",
             "ValueForgeOpenStage");
      return;
    }
    if (hooks.setEquipFromCardInfo) hooks.setEquipFromCardInfo(false);
  }
  if (key == "guild" && Game::webMBGA) {
    tempKey = key;
    // The page opens only when the preload reports back. The callback captures nothing and reads
    // the key from tempKey, so it does not depend on this page still existing.
    if (hooks.reqGuildPreload)
      hooks.reqGuildPreload(player->guild_id, [] { GameView::loadPage(tempKey, true); });
    return;
  }
  GameView::loadPage(key, true);
}

// --- Buttons ---

bool Page_Main::tutorialRefused() {
  // Returns true when the tap is refused, having already shown the notice, so callers just return.
  // Missing player data counts as refused. As a side effect it refreshes player.
  if (auto current = PlayerData::get()) player = current;
  if (player && player->tutorial >= 1) return false;
  notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
  return true;
}

// The click sounds even when the tap is then refused. No args opens the popup without arguments,
// while a vector such as { 3 } arrives as one int argument.
void Page_Main::popupUnlessTutorial(const std::string& key, std::optional<std::vector<int>> args) {
  click();
  if (tutorialRefused()) return;
  GameView::loadPopupSimple(key, args ? std::optional<GameView::Args>(intArgs(*args))
                                      : std::nullopt);
}

void Page_Main::onViewBattle() {
  click();
  if (auto current = PlayerData::get()) player = current;
  // Tested here and not through tutorialRefused because this button shows a different notice.
  if (!player || player->tutorial < 1) {
    notice("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT");
    return;
  }
  GameView::loadPage("battleroad", true);
}

void Page_Main::onClickBattle() {
  click();
  // Raises a flag for other code to act on; no page or popup is opened here.
  InterDefence::onDefence = true;
}

void Page_Main::onClickNotice() {
  click();
  GameView::loadPopupSimple("notice", std::nullopt);
}

void Page_Main::clickDevPopup() { GameView::loadBasePopupDev(); }
void Page_Main::clickOption() { popupUnlessTutorial("option", std::nullopt); }

void Page_Main::clickPost() {
  click();
  if (tutorialRefused()) return;
  // Goes through MailLogic's request, not straight to a popup.
  MailLogic::reqMailPopup();
}

void Page_Main::clickQuest() { popupUnlessTutorial("quest_main", std::nullopt); }

void Page_Main::clickPackage() {
  click();
  if (tutorialRefused()) return;
  IapLogic::reqPlayerBuy();
}

void Page_Main::clickMainQuest() {
  click();
  if (tutorialRefused()) return;
  // A second gate: a player past the first tutorial can still have another one pending, and the
  // same notice answers both cases.
  if (PlayerTutorialData::readyTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  GameView::loadPopupSimple("main_quest", std::nullopt);
}

void Page_Main::clickDailyQuest() {
  click();
  if (tutorialRefused()) return;
  if (PlayerTutorialData::readyTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  GameView::loadPopupSimple("daily_quest", std::nullopt);
}

void Page_Main::clickWeeklyQuest() {
  click();
  if (tutorialRefused()) return;
  if (PlayerTutorialData::readyTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  // The quest list is fetched first and the popup opens from the callback, unlike the daily one,
  // which opens at once. The callback uses nothing of the page, so it may run after the page has
  // gone.
  QuestLogic2::doGetQuest2List([] { GameView::loadPopupSimple("weekly_quest", std::nullopt); });
}

void Page_Main::clickAchievement() { popupUnlessTutorial("achievement", std::nullopt); }
// This and the next three open the same popup; the number passed is all that tells them apart.
void Page_Main::clickPackagePopup() { popupUnlessTutorial("pay_package", std::vector { 1 }); }
void Page_Main::clickPackageNew() { popupUnlessTutorial("pay_package", std::vector { 3 }); }
void Page_Main::clickApPremium() { popupUnlessTutorial("pay_package", std::vector { 4 }); }
void Page_Main::clickPremiumNew() { popupUnlessTutorial("pay_package", std::vector { 5 }); }
void Page_Main::clickMainBanner() { popupUnlessTutorial("main_banner", std::nullopt); }
void Page_Main::clickHeroMileage() { popupUnlessTutorial("hero_mileage", std::nullopt); }

void Page_Main::onClickAttendance() {
  click();
  if (tutorialRefused()) return;
  // Emptied first so that a callback set by an earlier opening is not carried into this one.
  GameView::callbackAttendanceSe = nullptr;
  AttendanceLogic::doAttendancePopup();
}

void Page_Main::onClickEventAttendance() {
  click();
  if (tutorialRefused()) return;
  GameView::callbackAttendanceSe = nullptr;
  AttendanceLogic::doEventAttendPopup();
}

void Page_Main::onClickBlackFriday() { popupUnlessTutorial("blackfriday", std::nullopt); }
void Page_Main::onClickFunevent() { popupUnlessTutorial("funevent", std::nullopt); }
void Page_Main::onClickFunevent2() { popupUnlessTutorial("funevent2", std::nullopt); }
void Page_Main::onClickFunevent3() { popupUnlessTutorial("funevent3", std::nullopt); }

void Page_Main::openEtc() {
  click();
  // The popup has to cast this argument to exactly the type getResourceList returns. There is no
  // tutorial check on this button.
  GameView::loadPopupSimple("resource", GameView::Args { PlayerData::getResourceList<ResourceItem>() });
}

void Page_Main::onClickTutorial() {
  click();
  GameView::loadPopupSimple("tutorial", std::nullopt);
}

void Page_Main::onClickRank() {
  // A refused tap is silent.
  if (auto current = PlayerData::get()) player = current;
  if (!player || player->tutorial < 1) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  // Played after the check, where the other handlers play it first.
  click();
  if (hooks.requestWarRankOpen) hooks.requestWarRankOpen();
}

void Page_Main::onClickEventBtn() {
  GameView::loadPopupSimple("event", GameView::Args { readyEvent });
}

// --- Attendance ---

void Page_Main::doAttendance() {
  // While the tutorial popup is up nothing happens at all; even clearQuestData is skipped.
  if (Quest2Data::stateTutoPopup) return;
  if (auto current = PlayerData::get()) player = current;
  // The full attendance run needs a player past the tutorial, a first login and no earlier start
  // in this showing. Otherwise just the data is fetched and the main quest callback runs at once.
  if (!player || player->tutorial < 1 || callAttendance || !Game::first_login) {
    AttendanceLogic::doAttendanceDataOnly();
    // Tested because clearHooks empties it on hiding, and the quest list answer can arrive after
    // that.
    if (Quest2Data::mainPageCallback) Quest2Data::mainPageCallback();
  } else {
    // Set before the call, so a redraw set off by the attendance reward lands in the branch above
    // and does not start it again.
    callAttendance = true;
    AttendanceLogic::doAttendance();
  }
  clearQuestData();
}

