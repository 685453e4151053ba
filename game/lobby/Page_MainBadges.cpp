// The home page's tutorial locks and guidance, its badges and quest labels.

#include <string>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "equipment/EquipData.h"
#include "growth/PlayerLordData.h"
#include "growth/ResearchData.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/EventMain.h"
#include "lobby/EventMainSlot.h"
#include "lobby/Funevent.h"
#include "lobby/FuneventData.h"
#include "lobby/Page_Main.h"
#include "protocol/GameEvent.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "shell/Game.h"
#include "shell/GameFocus.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"

namespace {

void show(const engine::ObjectHandle& o, bool on) {
  engine::setActive(o, on);
}

int storedInt(const std::string& key) {
  return engine::KeyValueStore::current().getInt(key);
}

std::string storedText(const std::string& key) {
  return engine::KeyValueStore::current().getString(key, "");
}

// A null object or one without an Image is skipped, so callers can pass handles that resolve to
// nothing. Turning gray off sets a null material; it does not bring back a material the image had
// before it was grayed.
void setGray(engine::Object* o, bool gray) {
  if (!o) return;
  if (auto* image = o->getComponent<engine::Image>())
    image->setMaterial(gray ? ImageLoader::grayMaterial : nullptr);
}

// Callers must expect null: it comes back when the stored main quest code is below 1, and the
// lookup itself may find nothing.
std::shared_ptr<Quest2> mainQuest() {
  if (Quest2Data::mainQuestQcode < 1) return nullptr;
  return Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
}

// The first main group not yet claimed; one past the last when all are.
int currentMainGroup(bool lastWhenAllClaimed) {
  const int first = Value::getValueInt("ValueMainQuestStartId");
  const int count = Quest2Data::getMainQuestGroupCount();
  // While the player's quest record is absent, no group can count as claimed, so the first group
  // is returned.
  for (int g = first; g < first + count; ++g)
    if (!Quest2Data::playerQuest2 || !Quest2Data::playerQuest2->chkMainQuestComplete(g)) return g;
  // With a start id of 1 and 10 groups, all claimed, this gives 10 when lastWhenAllClaimed is set
  // and 11 when it is not. With no groups at all both forms give the start id.
  return lastWhenAllClaimed && count > 0 ? first + count - 1 : first + count;
}

// The player's main quests of group g: how many, and how many claimable
// or done.
std::pair<int, int> mainGroupCounts(int g) {
  int n = 0, m = 0;
  for (const auto& q : Quest2Data::getMainQuestList()) {
    if (!q || q->group_id != g) continue;
    ++n;
    // States 2 and 3 both count here, whereas the daily and weekly tallies in clearQuestData count
    // only states above 2. A main quest therefore moves its label on before its reward is claimed.
    if (q->state >= 2) ++m;
  }
  return { n, m };
}

std::string progress(int x, int y) {
  return " <color=#ffefdd>" + std::to_string(x) + "/" + std::to_string(y) + "</color>";
}

}  // namespace

// --- Tutorial locks and guidance ---

void Page_Main::setLook(const engine::ObjectHandle& button, const engine::ObjectHandle& icon,
                        bool locked) {
  // A missing button ends the call before the icon is touched, so button and icon never show
  // different states. The icon handle may be empty; setGray ignores it.
  engine::Object* b = button.get();
  if (!b) return;
  if (engine::Object* lock = b->tryFind("lock")) lock->setActive(locked);
  setGray(b, locked);
  setGray(icon.get(), locked);
  if (auto* btn = b->getComponent<engine::Button>()) btn->setInteractable(!locked);
}

// Every menu button the tutorial can lock, with its icon, locked or open.
void Page_Main::setMenuLocked(bool locked) {
  const std::pair<engine::ObjectHandle*, engine::ObjectHandle*> lockable[] = {
    { &btnStory, nullptr },           { &btnCard, &imgbtnCard },
    { &btnGift, &imgbtnGift },        { &btnResearch, &imgbtnResearch },
    { &btnQuest, &imgbtnQuest },      { &btnCollection, &imgbtnCollection },
    { &btnGuild, &imgbtnGuild },      { &btnShop, &imgbtnShop },
    { &btnGacha, &imgbtnGacha },      { &btnAdjutant, &imgbtnAdjutant },
    { &btnEquipForge, &imgbtnEquipForge },
  };
  // The story button has no icon of its own in the table, so an empty handle stands in for it.
  for (const auto& [button, icon] : lockable)
    setLook(*button, icon ? *icon : engine::ObjectHandle {}, locked);
}

// Resets to the look of a finished tutorial: menu open, arrows hidden, story guide shown.
// BuildTutorial calls it first on each run, so an arrow or lock from the previous step cannot
// linger.
void Page_Main::ClearTutorial() {
  setMenuLocked(false);
  for (auto* arrow : { &arrowCard, &arrowGift, &arrowResearch, &arrowGacha, &arrowStory,
                       &arrowSynthesis, &arrowBattle })
    show(*arrow, false);
  show(storyGuide, true);
  // This has to follow setMenuLocked(false), which would otherwise switch the lock and the gray
  // off again. Only the look changes; the button keeps the interactable state that setLook gave
  // it.
  if (!gatePassed("ValueRelationOpenSection", "ValueRelationOpenStage", false)) {
    // Gray, yet the menu still answers the tap with its notice.
    if (engine::Object* b = btnGift.get()) {
      if (engine::Object* lock = b->tryFind("lock")) lock->setActive(true);
      setGray(b, true);
    }
    setGray(imgbtnGift.get(), true);
    show(imgNewRelation, false);
  }
}

// Locks everything first and then opens what the current step needs, so with no main quest the
// whole menu stays locked. Step 1 opens story; 2 story and gacha; 3 story and card; 4 story alone;
// 5 and 6 story and card; from 7 on, story, card and quest.
void Page_Main::tutorialLockBtn() {
  setMenuLocked(true);
  const auto quest = mainQuest();
  if (!quest) return;
  const int idx = quest->idx;
  if (idx >= 1) setUnlocked(btnStory, {});
  if (idx == 2) setUnlocked(btnGacha, imgbtnGacha);
  if (idx >= 3 && idx != 4) setUnlocked(btnCard, imgbtnCard);
  if (idx >= 7) setUnlocked(btnQuest, imgbtnQuest);
}

void Page_Main::BuildTutorial() {
  ClearTutorial();
  // This arrow depends on readyTutorial() alone and is set before the tutorial check, so it can
  // also show for a player whose tutorial value is already 1 or more.
  if (PlayerTutorialData::readyTutorial()) show(arrowBattle, true);
  if (!player || player->tutorial >= 1) return;
  tutorialLockBtn();
  const auto quest = mainQuest();
  // In states 2 and 3 the menu keeps its locks but gets no arrow. For a quest in state 2,
  // mainQuestCallBack leads on to the popup instead.
  if (!quest || quest->state == 2 || quest->state == 3) return;
  engine::ObjectHandle* arrow = nullptr;
  switch (quest->idx) {
    case 2: arrow = &arrowGacha; break;
    case 3:
    case 5:
    case 7: arrow = &arrowCard; break;
    case 10: arrow = &arrowSynthesis; break;
    case 1:
    case 4:
    case 6:
    case 8:
    case 9: arrow = &arrowStory; break;
    default: break;
  }
  if (!arrow) return;
  show(*arrow, true);
  // On step 1 the story guide stays visible beside the arrow. On steps 4, 6, 8 and 9 the arrow
  // replaces it.
  if (arrow == &arrowStory && quest->idx > 1) show(storyGuide, false);
}

void Page_Main::mainQuestCallBack() {
  const auto record = AttendanceLogic::getPlayerAttendance();
  show(btn_event_attendance, record && record->btype_id >= 1);
  // The player must be refreshed before BuildTutorial, which reads the tutorial value from it. If
  // no current data exists, the previous player is kept.
  if (auto current = PlayerData::get()) player = current;
  BuildTutorial();
  // doTutoIng keeps a second popup from being started while one is under way. It is taken here and
  // given back at the end only when there is nothing to present; on the popup path it stays set
  // when this method returns.
  if (Quest2Data::doTutoIng) return;
  Quest2Data::doTutoIng = true;
  const auto q = mainQuest();
  const bool newPlayer = player && player->tutorial < 1;
  // Three cases open the popup: a quest in state 2, step 10 in state 3, and, for a player still in
  // the tutorial, step 1 in state 1.
  if (q && (q->state == 2 || (q->state == 3 && q->idx == 10) ||
            (newPlayer && q->idx == 1 && q->state == 1))) {
    hideMainChar(q, true);
    return;
  }
  Quest2Data::doTutoIng = false;
}

void Page_Main::placeChar(float x) {
  if (engine::Object* frame = mainCharRect.get()) frame->setAnchoredPosition({ x, kCharY });
}

void Page_Main::hideMainChar(std::shared_ptr<Quest2> quest, bool type) {
  // m_slideChar is shared with onClickTutorialBtn and onClickFade, so starting one slide stops the
  // one before it and two routines never move things at once.
  stopRoutine(m_slideChar);
  m_slideChar = startRoutine(hideStartAni(std::move(quest), type));
}

engine::Routine Page_Main::hideStartAni(std::shared_ptr<Quest2> quest, bool type) {
  float x = kCharX;
  placeChar(x);
  while (true) {
    co_await engine::wait::nextFrame();
    // The distance is tested before each move, so the last move may pass the end point by up to
    // one frame's step. The popup opens only after the slide is over; with type false the
    // character just slides away.
    if (x <= kCharX - kSlideDistance) break;
    x -= kSlideSpeed * engine::Time::deltaTime();
    placeChar(x);
  }
  if (type) GameView::loadPopupSimple("new_tuto", GameView::Args { quest });
}

void Page_Main::showMainChar() {
  placeChar(kCharX);
}

void Page_Main::onClickTutorialBtn() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  stopRoutine(m_slideChar);
  m_slideChar = startRoutine(onStartTutoBtn());
}

engine::Routine Page_Main::onStartTutoBtn() {
  const auto quest = mainQuest();
  // With no main quest the routine ends before the character is moved. Otherwise the quest read
  // here is the one handed to the popup, even if the current quest changes during the slide.
  if (!quest) co_return;
  float x = kCharX;
  placeChar(x);
  while (true) {
    co_await engine::wait::nextFrame();
    if (x <= kCharX - kSlideDistance) break;
    x -= kSlideSpeed * engine::Time::deltaTime();
    placeChar(x);
  }
  // The flag is raised just before the popup loads, so mainQuestCallBack will not start another
  // one on top of it.
  Quest2Data::doTutoIng = true;
  GameView::loadPopupSimple("new_tuto", GameView::Args { quest });
  co_await engine::wait::nextFrame();
}

// --- Badges ---

void Page_Main::BuildBadges() {
  if (!player) return;
  const bool done = player->tutorial >= 1;
  show(imgNewCard, CardData::chkCardDeployNew() && done);
  const bool relationOpen = gatePassed("ValueRelationOpenSection", "ValueRelationOpenStage", false);
  // The first clause lights the badge once the gate is open and stays true until the stored alarm
  // value is no longer 0; it does not wait for the tutorial to end. ClearTutorial also writes this
  // badge, so whichever runs last decides what is seen.
  show(imgNewRelation, (storedInt(show_open_relation_alarm_key) == 0 && relationOpen) ||
                           (CardData::chkCardRelationNew() && done));
  const bool collection =
      (CollectionData::getCompletePuzzle() != nullptr || CollectionData::canGetCollectionReward()) &&
      done;
  show(imgNewCg, collection);
  const bool normal = Quest2Data::remainNormal >= 1;
  const bool month = AttendanceLogic::getAttendanceAbleMonth();
  const bool week = AttendanceLogic::getAttendanceAbleWeek();
  show(imgNewQuest, normal);
  show(imgNewAttendanceMonth, month);
  show(imgNewAttendanceWeek, week);
  // The folder badge sums up the four checks above, so a new source shown inside it has to be
  // added here as well.
  show(imgNewFolder, normal || week || collection || month);
  show(img_alarm_package, player->getPrimiumGet() || player->getLevelPackageGet());
  show(imgNewLevelPackage, player->getLevelPackageGet() != 0);
  show(imgNewPremium, player->getPrimiumGet() != 0);
  show(imgNewApPremium, player->getApPremiumGet() != 0);
  show(imgNewHeroMileage, hooks.heroMileageGet && hooks.heroMileageGet());
  show(imgNewProduce, EquipData::existNewEquip());
  show(iconAlarmLord, PlayerLordData::hasCanOpenLord());
  show(imgNewResearch, ResearchData::canOpenResearch(-1));

  // All three are hidden first because a missing event record skips its block below, and a badge
  // lit by an earlier build would then stay on.
  show(imgNewFunevent, false);
  show(imgNewFunevent2, false);
  show(img_new_funevent3, false);
  // Each clause pairs a spending threshold with a ticket count still below 1. With use_ap at 60
  // and no AP ticket the badge lights; once get_ap_ticket is 1, that clause drops out and the
  // other two decide.
  if (auto f = FuneventData::getFunevent())
    show(imgNewFunevent, (f->use_ap >= 60 && f->get_ap_ticket < 1) ||
                             (f->use_dia >= 100 && f->get_dia_ticket < 1) ||
                             (f->use_silver >= 10000 && f->get_silver_ticket < 1));
  if (auto f = Funevent2Data::getFunevent2())
    show(imgNewFunevent2,
         (f->use_search >= 5 && f->search_state < 1) || (f->use_enemy >= 500 && f->enemy_state < 1) ||
             (f->use_gift >= 5 && f->gift_state < 1) ||
             (f->small_pocket >= 5 &&
              f->group2_total_quantity < Funevent2RewardData::getGroupTotalQuantity(2)) ||
             f->big_pocket >= 7);
  if (auto f = FuneventData::getFunevent3()) {
    const int maxDaily = Value::getValueInt("MaxDailyFunevent3");
    const int maxLast = Value::getValueInt("MaxLastFunevent3");
    // A counter at or above its limit lights the badge only while its own reward field is 0. With
    // a limit of 3, a count of 3 and a reward field of 0 it is lit; when the field changes, that
    // counter no longer matters.
    const bool daily = (f->cnt_daily1 >= maxDaily && f->get_reward1 == 0) ||
                       (f->cnt_daily2 >= maxDaily && f->get_reward2 == 0) ||
                       (f->cnt_daily3 >= maxDaily && f->get_reward3 == 0);
    const bool last = (f->cnt_last1 >= maxLast && f->get_last_reward1 == 0) ||
                      (f->cnt_last2 >= maxLast && f->get_last_reward2 == 0) ||
                      (f->cnt_last3 >= maxLast && f->get_last_reward3 == 0);
    show(img_new_funevent3, daily || last);
  }
  show(imgNewSyn, done && (storedText("synthesisSR") == "SR" || storedText("synthesisSSR") == "SSR"));
  // An unset hook and a hook without an answer both end up as nullopt, which keeps the badge off.
  const std::optional<int> free2 = hooks.gachaFree2 ? hooks.gachaFree2() : std::nullopt;
  show(imgGachaFree, free2 && done && *free2 >= 1);
  // The mark shows on the first stage of a section until that section's key is stored as 1 or
  // more. For section 4 the key is chap_open_4.
  show(objNewChapter, player->last_stage == 1 &&
                          storedInt("chap_open_" + std::to_string(player->last_section)) < 1);
}

void Page_Main::BuildQuestCount() {
  show(imgNewQuestDaily, Quest2Data::remainDaily > 0);
  show(imgNewQuestWeekly, Quest2Data::remainWeekly > 0);
  // Here the index past the last group is wanted: when all groups are claimed it should match no
  // quests, and n stays 0. Asking for the last group instead could leave the badge lit for
  // finished quests.
  const auto [n, m] = mainGroupCounts(currentMainGroup(false));
  show(imgNewQuestMain, n > 0 && m >= n);
}

void Page_Main::clearQuestData() {
  const auto cover = [](const Quest2Data::List<Quest2>& list, const engine::ObjectHandle& coverObj,
                        const engine::ObjectHandle& complete) {
    int total = 0, finished = 0;
    for (const auto& q : list) {
      if (!q) continue;
      ++total;
      if (q->state > 2) ++finished;
    }
    // An empty list also lands here, since 0 equals 0: it is covered, but the completion image
    // stays hidden because total is 0.
    if (finished == total) {
      show(coverObj, true);
      show(complete, total > 0);
    } else {
      show(coverObj, false);
    }
    return std::pair { finished, total };
  };
  // Mind the order of the pairs: cover returns finished before total, while mainGroupCounts
  // returns total before done. Two of five daily quests give dd 2 and d 5, shown as 2/5.
  const auto [dd, d] = cover(Quest2Data::getQuestList(1), cover_daily_quest, img_complete_daily_quest);
  const auto [ww, w] =
      cover(Quest2Data::getWeeklyQuestList(), cover_weekly_quest, img_complete_weekly_quest);
  const int g = currentMainGroup(true);
  const auto model = Quest2Data::getModelOne(g);
  const std::string name = model ? model->GetGroupName() : std::string();
  const auto [n, m] = mainGroupCounts(g);
  engine::setText(txt_main_quest, n < 1 ? name : name + progress(m, n));
  const std::string daily = L::get("ID_PAGE_MAIN_MSG_BTN_DAILY_QUEST").value_or("");
  const std::string weekly = L::get("ID_PAGE_MAIN_MSG_BTN_WEEKLY_QUEST").value_or("");
  engine::setText(txt_daily_quest, d < 1 ? daily : daily + progress(dd, d));
  engine::setText(txt_weekly_quest, w < 1 ? weekly : weekly + progress(ww, w));
}

void Page_Main::BuildPackageStatus() {
  if (auto current = PlayerData::get()) player = current;
  if (!player || player->tutorial < 1 || !IapLogic::packageList || IapLogic::packageList->empty())
    return;
  for (const auto& offer : *IapLogic::packageList) {
    if (!offer) continue;
    // An offer counts as new until its package_new_ key is stored as 1 or more. The offers are
    // changed in place, so other readers of packageList see these flags.
    offer->isNew = storedInt("package_new_" + offer->code) < 1 ? 1 : 0;
    if (offer->key == "premium1") offer->isGet = player->premium >= 1 && player->premiumPoss >= 1;
    if (offer->key == "premium2")
      offer->isGet = player->premium2 >= 1 && player->premiumPoss2 >= 1;
    if (offer->type != 12 || player->level_reward <= 0) continue;
    const auto rows = IapLogic::getLevelRewardList();
    if (!rows || rows->empty()) continue;
    for (const auto& row : *rows) {
      if (!row) continue;
      // Looks for a level that is reached but has no player record yet, and stops at the first
      // one. At level 20, with rows 10 (recorded), 20 (not recorded) and 30, row 10 sets 0, row 20
      // sets 1 and the loop ends.
      if (IapLogic::getPlayerLevelOne(row->id) || row->level > player->level) {
        offer->isGet = 0;
        continue;
      }
      offer->isGet = 1;
      break;
    }
  }
}

void Page_Main::BuildEventStatus() {
  if (auto current = PlayerData::get()) player = current;
  if (!player || player->tutorial < 1) return;
  // The pick is made in order of rank: the first ready quest event, else the first new event, else
  // the first event in the list. It stays empty only if the list gives nothing.
  readyEvent.reset();
  bool seenNew = false;
  int ready = 0;
  const auto& events = EventMain::getValidEvents();
  for (const auto& e : events) {
    if (!e) continue;
    e->isNew = storedInt("event_new_" + std::to_string(e->id)) < 1 ? 1 : 0;
    if (e->isNew && !seenNew) {
      seenNew = true;
      readyEvent = e;
    }
    if (e->type != "quest_event") continue;
    e->isReady = 0;
    int group = 0;
    // An empty value1 keeps group 0, and atoi also gives 0 for text that does not start with a
    // number.
    if (!e->value1.empty()) group = std::atoi(e->value1.c_str());
    const auto quests = Quest2Data::getEventQuestList(group);
    if (quests.empty()) continue;
    bool isReady = false;
    int finished = 0;
    for (const auto& q : quests) {
      if (!q) continue;
      if (q->state == 2) {
        isReady = true;
        break;
      }
      if (q->state == 3) ++finished;
    }
    // Without a quest in state 2, the event is ready only if all its quests are in state 3 and the
    // first one names a group reward. The count is held against the full list size, so a null
    // entry keeps this from being true.
    if (!isReady && quests.front() && !quests.front()->group_reward.empty() &&
        finished == static_cast<int>(quests.size()))
      isReady = true;
    if (!isReady) continue;
    e->isReady = 1;
    // Only the first ready event replaces the new one picked above; later ones just get their
    // flag.
    if (ready == 0) readyEvent = e;
    ++ready;
  }
  if (!readyEvent && !events.empty()) readyEvent = events.front();
}

// Returns the shortest remaining time among the five searches in status 1, or -1 when there is
// nothing to wait for. With 300 and 120 left it returns 120. A search in status 2 lights the mark
// and ends the scan with -1, whatever the others have left.
int Page_Main::checkNewSearchTime() {
  show(objNewSearch1, false);
  const GameFocus::Hooks& h = GameFocus::hooks;
  if (!h.hasPlayerSearch || !h.hasPlayerSearch() || !h.searchMapStatus) return -1;
  int best = -1;
  for (int i = 1; i <= 5; ++i) {
    const int status = h.searchMapStatus(i);
    if (status == 2) {
      show(objNewSearch1, true);
      return -1;
    }
    if (status != 1 || !h.searchMapRemainTime) continue;
    const int left = h.searchMapRemainTime(i);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

void Page_Main::newSearchCompleteCallback() {
  if (remainSearchTimer.count < 1) show(objNewSearch1, true);
}

void Page_Main::BuildEventBanner() {
  if (EventMainSlot* slot = eventMain.get()) slot->Build();
}
