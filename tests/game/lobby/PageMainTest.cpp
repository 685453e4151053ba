// The home page on its own, over the fake transport: the menu's gates, the
// tutorial locks and the character's slide-out, the badges and texts, the
// side widgets and the banner carousel.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/io/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "lobby/CharPoint.h"
#include "lobby/EventMain.h"
#include "lobby/EventMainSlot.h"
#include "lobby/Funevent.h"
#include "lobby/FuneventData.h"
#include "lobby/Page_Main.h"
#include "protocol/DataDic.h"
#include "protocol/GameEvent.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "shell/Game.h"
#include "shell/GameFocus.h"
#include "shell/SelectPoint.h"
#include "story/PlayerTutorial.h"
#include "story/PlayerTutorialData.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using namespace lobbytest;

// The qcode is derived from the step, so step 4 becomes quest 104, and setQuest can name it as the
// main quest without a separate argument. A test picks its situation through idx and state; cond
// matters only where the stage key is checked.
std::shared_ptr<Quest2> tutorialQuest(int idx, int state, const std::string& cond = "") {
  auto q = std::make_shared<Quest2>();
  q->qcode = 100 + idx;
  q->type = "tutorial";
  q->group_id = 1;
  q->idx = idx;
  q->state = state;
  q->cond = cond;
  return q;
}

std::shared_ptr<GameEvent> event(int id, const std::string& type = "notice") {
  auto e = std::make_shared<GameEvent>();
  e->id = id;
  e->type = type;
  return e;
}

class PageMainTest : public LobbyTest {
protected:
  // The base set-up goes first, because the lines below hang their objects on the canvas and
  // overwrite shared state.
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    canvas->addComponent<engine::Canvas>();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    Page_Main::registerType();
    EventMainSlot::registerType();
    CharPoint::registerType();
    SelectPoint::registerType();
    // Short texts replace the whole dictionary, so a test can compare a complete notice. The
    // placeholders take the gate's numbers: "battle at $0-$1" is expected to come out as "battle
    // at 2-5".
    L::dict = L::Dict { { "ID_COMMON_TUTORIAL_MSG_ERROR_CONST", "tutorial first" },
                        { "ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT", "not now" },
                        { "ID_COMMON_ERROR_MSG_BATTLE_IN_BATTLE", "battle at $0-$1" },
                        { "ID_COMMON_ERROR_MSG_BATTLE_IN_SEARCH", "relation at $0-$1" },
                        { "ID_COMMON_ERROR_MSG_ENTER_EQUIPFORGE", "forge at $0-$1" },
                        { "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER", "Tower" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_TOWER_ALERT_MSG", "no tower rank" },
                        { "ID_COMMON_RANK_MSG_WAR_NAME_NOTICE", "War" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG", "no war rank" },
                        { "ID_POPUP_RANK_MSG_INF_COMMON_BTN_BTN_NAME", "Infinite" },
                        { "ID_PAGE_INFINITE_MSG_RANKING_NORANK", "unranked" },
                        { "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", "#$0" } };
    // Popups are registered with 1, the same index under which clearPopups and the step popup test
    // look in popupDataDict.
    for (const char* key : { "new_tuto", "pay_new", "pay_package", "card_log", "daily_quest" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
    for (const char* key : { "battle", "stage", "equip", "shop", "lord", "guild", "quest" })
      GameView::registerPage(engine::Object::create(key, canvas), key, 0);
    // These thresholds drive the menu cases. The section values are one higher than the section a
    // notice names: 3 and 5 for battle are announced as 2-5.
    Value::setValueModel({ value("ValuePVPOpenSection", 3), value("ValuePVPOpenStage", 5),
                           value("ValueRelationOpenSection", 2),
                           value("ValueRelationOpenStage", 3),
                           value("ValueForgenOpenSection", 2), value("ValueForgeOpenStage", 4) });
    Game::stageDistrict = true;
    // The first draw since login does not wait for the quest list here.
    Quest2Data::firstQuestChk = true;
    Game::first_login = false;
  }
  // What is undone here is static and would otherwise leak into the next test: the quest lists,
  // the focus hooks, the quiz address, the key and the installed browser.
  void TearDown() override {
    Quest2Data::reset();
    PlayerTutorialData::reset();
    IapLogic::reset();
    GameFocus::reset();
    Game::open_naver = false;
    Game::first_login = false;
    Setting::quizUrl.clear();
    Setting::baseGameUrl.clear();
    DataDic::aesKey.clear();
    engine::Platform::reset();
    LobbyTest::TearDown();
  }

  // The number is stored as text, so a caller can write a plain int.
  static std::shared_ptr<V> value(const std::string& key, int v) {
    auto row = std::make_shared<V>();
    row->key = key;
    row->value = std::to_string(v);
    return row;
  }

  // Each call installs a fresh player instead of editing the old one, so fields set earlier do not
  // carry over. A tutorial of 0 means the player is still inside it, 1 that it is done.
  void setPlayer(int tutorial, int section = 1, int stage = 1) {
    auto p = player(10);
    p->tutorial = tutorial;
    p->last_section = section;
    p->last_stage = stage;
    PlayerData::set(p, true);
  }

  // The list holds just this quest, and mainQuestQcode has to match its qcode for the page to
  // treat it as the main one. A test that wants no main quest leaves this call out.
  void setQuest(const std::shared_ptr<Quest2>& q) {
    Quest2Data::setQuest2List(Quest2Data::List<Quest2> { q }, true);
    Quest2Data::mainQuestQcode = q->qcode;
  }

  // The page with its expected children, shown.
  Page_Main* show() {
    engine::Object* o = engine::Object::create("main", canvas);
    // The object stays inactive until its component and expected children exist, because
    // activating it runs the page's showing, which draws into those children.
    o->setActive(false);
    auto* page = o->addComponent<Page_Main>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    return page;
  }

  void clearPopups() { GameView::popupDataDict[1].stack.clear(); }
  // An empty handle counts as hidden. Only the object's own flag is read, so an inactive parent
  // makes no difference.
  static bool shown(const engine::ObjectHandle& o) { return o && o->activeSelf(); }
  // This asks whether the button takes a tap, not how it looks; the gift button is drawn gray and
  // still counts as unlocked.
  static bool locked(const engine::ObjectHandle& b) {
    return !b->getComponent<engine::Button>()->interactable();
  }
};

TEST_F(PageMainTest, TheMenuOpensThroughItsGatesAndTheTutorial) {
  struct Case {
    int tutorial, section, stage;
    bool featureTutorial;
    std::string questCond;  // "-": no main quest
    std::string key;
    std::string notice;  // "" when none
    std::string page;    // the page shown after, "" when none
  };
  // The gates are tried on both sides. Battle refuses 3-4 and opens at 3-5, where its stage value
  // is 5; the forge refuses 2-4 and opens at 2-5, although its stage value is 4. With tutorial 0
  // the stage key depends on the main quest's condition: do_stage is refused, while do_dungeon_fix
  // or no quest at all goes through. A running feature tutorial blocks shop and stage but leaves
  // guild, battle and quest open.
  const Case cases[] = {
    { 1, 3, 4, false, "-", "battle", "battle at 2-5", "" },
    { 1, 3, 5, false, "-", "battle", "", "battle" },
    { 1, 2, 4, false, "-", "equip", "forge at 1-4", "" },
    { 1, 2, 5, false, "-", "equip", "", "equip" },
    { 1, 2, 2, false, "-", "relation", "relation at 1-3", "" },
    { 0, 1, 1, false, "-", "quest", "", "" },
    { 0, 1, 1, false, "-", "lord", "tutorial first", "" },
    { 0, 1, 1, false, "do_stage", "stage", "not now", "" },
    { 0, 1, 1, false, "do_dungeon_fix", "stage", "", "stage" },
    { 0, 1, 1, false, "-", "stage", "", "stage" },
    { 1, 5, 5, true, "-", "shop", "tutorial first", "" },
    { 1, 5, 5, true, "-", "stage", "tutorial first", "" },
    { 1, 5, 5, true, "-", "guild", "", "guild" },
    { 1, 5, 5, true, "-", "battle", "", "battle" },
    { 1, 5, 5, true, "-", "quest", "", "quest" },
  };
  // One page serves all the cases, so everything a click reads or leaves behind has to be renewed
  // inside the loop.
  Page_Main* page = show();
  for (const Case& c : cases) {
    setPlayer(c.tutorial, c.section, c.stage);
    Quest2Data::reset();
    // The flag is put back after the reset, just as SetUp left it, so that no case depends on what
    // the reset does to it.
    Quest2Data::firstQuestChk = true;
    if (c.questCond != "-") setQuest(tutorialQuest(4, 1, c.questCond));
    PlayerTutorialData::reset();
    if (c.featureTutorial) {
      auto t = std::make_shared<PlayerTutorial>();
      t->state = 0;
      // The key is a value-initialised type, and the entry's state of 0 makes it count as a
      // tutorial still in progress.
      PlayerTutorialData::player_tutorial_dict[PLAYER_TUTORIAL_TYPE {}] = t;
    }
    clearPopups();
    // Without this a click that opens nothing would still show the previous case's page and pass
    // or fail for the wrong reason.
    GameView::curPageKey.reset();
    page->clickMenu(c.key);
    const auto opened = popupsOpened();
    const std::string label = c.key + " at " + std::to_string(c.section) + "-" +
                              std::to_string(c.stage) + " tutorial " + std::to_string(c.tutorial);
    // A refused click must open exactly one notice and an accepted one none, hence the comparison
    // with the whole list and not just its last entry.
    if (c.notice.empty())
      EXPECT_TRUE(opened.empty()) << label;
    else
      EXPECT_EQ(opened, std::vector<std::string> { "Base '' '" + c.notice + "'" }) << label;
    EXPECT_EQ(GameView::curPageKey.value_or(""), c.page) << label;
  }
}

TEST_F(PageMainTest, TheRelationKeyMarksItsBadgeAndLeavesForTheRelationScene) {
  // 2-3 just meets the relation gate set up above; the case table covers 2-2, one stage short.
  setPlayer(1, 2, 3);
  Page_Main* page = show();
  // Cleared so that a key left by an earlier showing cannot be mistaken for the result of the
  // click.
  GameView::curPageKey.reset();
  page->clickMenu("relation");
  EXPECT_EQ(engine::KeyValueStore::current().getInt("show_open_relation_alarm"), 1);
  EXPECT_FALSE(GameView::curPageKey.has_value()) << "no page is shown";
}

TEST_F(PageMainTest, TutorialStepsUnlockTheirButtonsAndPointAtTheNext) {
  setPlayer(0);
  Page_Main* page = show();
  setQuest(tutorialQuest(4, 1));
  // Changing the quest store is followed by an explicit redraw each time, so every check below
  // describes the quest set just before it. Step 4 in state 1 leaves the story as the way forward
  // and keeps cards and gacha shut.
  page->drawPage();
  EXPECT_FALSE(locked(page->btnStory));
  EXPECT_TRUE(locked(page->btnCard));
  EXPECT_TRUE(locked(page->btnGacha));
  EXPECT_TRUE(shown(page->arrowStory));
  EXPECT_FALSE(shown(page->storyGuide));

  setQuest(tutorialQuest(2, 1));
  page->drawPage();
  EXPECT_FALSE(locked(page->btnStory));
  EXPECT_FALSE(locked(page->btnGacha));
  EXPECT_TRUE(shown(page->arrowGacha));
  // The same step moves from state 1 to state 2. The button stays open, but the arrow goes, as
  // there is nothing left to do behind it.
  setQuest(tutorialQuest(2, 2));
  page->drawPage();
  EXPECT_FALSE(locked(page->btnGacha));
  EXPECT_FALSE(shown(page->arrowGacha));

  // A veteran: everything open, the gift button gray until the relation gate.
  setPlayer(1, 2, 2);
  // 2-2 is one stage short of the relation gate at 2-3, so the gift button's lock picture is on
  // while the button itself still responds.
  page->drawPage();
  EXPECT_FALSE(locked(page->btnCard));
  EXPECT_FALSE(locked(page->btnGift)) << "gray, yet it answers the tap";
  EXPECT_TRUE(page->btnGift->tryFind("lock")->activeSelf());
}

TEST_F(PageMainTest, AClaimableStepSlidesTheCharacterOutAndOpensTheStepPopup) {
  struct Case {
    int idx, state;
    bool slides;
  };
  // State alone does not decide. Step 2 slides in state 2, step 10 in state 3 and step 1 already
  // in state 1, whereas step 9 in state 3 and step 4 in state 1 leave the character where it is.
  for (const Case& c : { Case { 2, 2, true }, Case { 10, 3, true }, Case { 9, 3, false },
                         Case { 1, 1, true }, Case { 4, 1, false } }) {
    setPlayer(0);
    clearPopups();
    Quest2Data::reset();
    Quest2Data::firstQuestChk = true;
    // The quest must be in the store before the page is shown, since the showing itself starts the
    // slide.
    setQuest(tutorialQuest(c.idx, c.state));
    // The showing's attendance step hands over to the tutorial.
    Page_Main* page = show();
    EXPECT_EQ(Quest2Data::doTutoIng, c.slides) << c.idx << "/" << c.state;
    if (!c.slides) {
      // Each case builds its own page, so the old one is hidden before the next; the sliding cases
      // do the same at their end.
      page->object()->setActive(false);
      continue;
    }
    engine::Object* frame = page->mainCharRect.get();
    // A few frames are enough to leave the starting place without arriving, and the position is
    // kept to compare against the repeated call.
    step(3);
    const float x = frame->anchoredPosition().x;
    EXPECT_LT(x, Page_Main::kCharX);
    // A second call mid-slide only redraws the locks.
    page->mainQuestCallBack();
    // Had the second call started the slide over, the character would have jumped back to the
    // right and x would have grown.
    EXPECT_LE(frame->anchoredPosition().x, x);
    // The popup opens only once the slide is over, so frames are run until it appears, with 600 as
    // the limit. The assertion stops the test here because the lines below read the top of the
    // popup stack.
    ASSERT_TRUE(stepUntil([] { return !popupsOpened().empty(); }, 600));
    // A single popup also shows that the repeated call in mid-slide did not queue another.
    EXPECT_EQ(popupsOpened().size(), 1u);
    EXPECT_EQ(GameView::popupDataDict[1].stack.back()->key, "new_tuto");
    EXPECT_LE(frame->anchoredPosition().x, Page_Main::kCharX - Page_Main::kSlideDistance);
    EXPECT_EQ(frame->anchoredPosition().y, Page_Main::kCharY);
    // The character stays out after the popup has opened; this call is what brings it back to its
    // resting place.
    Quest2Data::mainPageShowChar();
    EXPECT_EQ(frame->anchoredPosition().x, Page_Main::kCharX);
    page->object()->setActive(false);
  }
}

TEST_F(PageMainTest, TheEventButtonOpensTheLaterOfTheFirstNewAndTheFirstReadyEvent) {
  setPlayer(1);
  Page_Main* page = show();
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // An event is tied to its quest through the id: value1 and the quest's group_id are the same
  // number. The stored flag runs the other way round from its name, 0 meaning new and 1 already
  // seen. A quest in state 2 makes the event ready.
  auto questEvent = [&](int id, bool isNew, bool ready) {
    auto e = event(id, "quest_event");
    e->value1 = std::to_string(id);
    store.setInt("event_new_" + std::to_string(id), isNew ? 0 : 1);
    auto q = std::make_shared<Quest2>();
    q->qcode = 900 + id;
    q->type = "event";
    q->group_id = id;
    q->state = ready ? 2 : 1;
    Quest2Data::setQuest2One(q, false);
    return e;
  };
  struct Case {
    bool aNew, aReady, bNew, bReady;
    int expected;
  };
  // In the first case event 1 is the first ready and event 2 the first new, so 2 wins by position.
  // The second swaps the roles with the same result. In the third both searches stop at event 1.
  for (const Case& c : { Case { false, true, true, false, 2 }, Case { true, false, false, true, 2 },
                         Case { true, true, false, false, 1 } }) {
    // The reset has to come before the events are built, because questEvent writes their quests
    // into this same store.
    Quest2Data::reset();
    EventMain::validList = { questEvent(1, c.aNew, c.aReady), questEvent(2, c.bNew, c.bReady) };
    page->BuildEventStatus();
    ASSERT_TRUE(page->readyEvent);
    EXPECT_EQ(page->readyEvent->id, c.expected);
  }
}

TEST_F(PageMainTest, BadgesFollowTheirStores) {
  setPlayer(1);
  Page_Main* page = show();
  struct Fun {
    int useAp, ticket;
    bool badge;
  };
  // The badge needs 60 points used and the ticket not yet taken: 59 is one short, and at 60 a
  // ticket of 1 switches it off again.
  for (const Fun& f : { Fun { 59, 0, false }, Fun { 60, 0, true }, Fun { 60, 1, false } }) {
    auto record = std::make_shared<Funevent>();
    record->use_ap = f.useAp;
    record->get_ap_ticket = f.ticket;
    FuneventData::setFunevent(record);
    page->drawPage();
    EXPECT_EQ(shown(page->imgNewFunevent), f.badge) << f.useAp << " " << f.ticket;
  }

  // Expedition maps: the soonest of those searching starts the countdown; a
  // finished one shows the badge at once.
  std::vector<int> status { 1, 1, 0, 0, 0 }, left { 30, 10, 0, 0, 0 };
  // The maps are numbered from 1, hence the i - 1 into the vectors. The lambdas hold references,
  // so editing status or left later changes what the page sees.
  GameFocus::hooks.hasPlayerSearch = [] { return true; };
  GameFocus::hooks.searchMapStatus = [&](int i) { return status[i - 1]; };
  GameFocus::hooks.searchMapRemainTime = [&](int i) { return left[i - 1]; };
  // Maps 1 and 2 are searching with 30 and 10 left, and the smaller value is returned. The three
  // maps in state 0 are passed over, otherwise their 0 would win.
  EXPECT_EQ(page->checkNewSearchTime(), 10);
  EXPECT_FALSE(shown(page->objNewSearch1));
  // Map 3 becomes finished while the other two still search. That takes precedence: the result is
  // -1, no countdown, and the badge is lit.
  status[2] = 2;
  EXPECT_EQ(page->checkNewSearchTime(), -1);
  EXPECT_TRUE(shown(page->objNewSearch1));
}

TEST_F(PageMainTest, ThePanelDayAndNightAndTheRankReadOut) {
  auto p = player(10);
  p->tutorial = 1;
  p->exp = 50;
  p->prev_exp = 50;
  p->next_exp = 150;
  p->name = "<color=red>왕</color>";
  PlayerData::set(p, true);
  Page_Main* page = show();
  // Experience is shown relative to the current level: 50 - 50 gained out of 150 - 50 needed.
  EXPECT_EQ(page->textExp->text(), "0/100");
  EXPECT_EQ(page->textName->text(), p->name) << "the name is shown as typed";
  // Rich text is off for the name, so markup typed into it appears as characters and cannot colour
  // the panel.
  EXPECT_FALSE(page->textName->richText());
  EXPECT_EQ(page->imgGauge->width(), 0);
  // The player is edited in place; the store holds this same object, so a redraw is enough. At 100
  // the level is half done, 50 of 100, and the gauge is 107 wide.
  p->exp = 100;
  page->drawPage();
  EXPECT_EQ(page->imgGauge->width(), 107);
  // A next_exp of -1 stands for no further level, and the figures give way to a fixed word.
  p->next_exp = -1;
  page->drawPage();
  EXPECT_EQ(page->textExp->text(), "MAX");

  struct Hour {
    int h, m;
    bool night;
  };
  // The cases sit on the edges: night lasts up to 5:59 and begins again at 19:00, day starts at
  // 6:00 sharp.
  for (const Hour& t : { Hour { 5, 59, true }, Hour { 19, 0, true }, Hour { 6, 0, false },
                         Hour { 18, 30, false } }) {
    // With a zero offset the frozen hour is also the local hour, whatever zone the machine is in.
    engine::Clock::setLocalOffset(std::chrono::seconds(0));
    engine::Clock::freeze(engine::Clock::fromCivil(2024, 3, 1, t.h, t.m));
    // The background is chosen when the page is shown, so hiding and showing it makes it look at
    // the clock again.
    page->object()->setActive(false);
    page->object()->setActive(true);
    EXPECT_EQ(shown(page->go_main_night), t.night) << t.h << ":" << t.m;
    EXPECT_EQ(shown(page->go_main_day), !t.night) << t.h << ":" << t.m;
  }

  // Each update moves the read-out on by one, from tower to war to infinite, and the fourth call
  // proves that it wraps. A rank of 1000 is cut to 999+, and 0 means unranked, which war and
  // infinite word differently.
  p->tower_rank = 1000;
  p->war_rank = 0;
  p->infinite_rank = 0;
  std::vector<std::string> shownRanks;
  for (int i = 0; i < 4; ++i) {
    page->updateCardGet();
    shownRanks.push_back(page->textRank->text());
  }
  EXPECT_EQ(shownRanks, (std::vector<std::string> { "Tower #999+", "no war rank",
                                                    "Infinite unranked", "Tower #999+" }));
}

TEST_F(PageMainTest, CardNewsShowsOnlyAnEntryNewInEveryField) {
  setPlayer(1);
  Page_Main* page = show();
  std::vector<Page_Main::CardNews> news { { 1, 7, "Ann", 1, "got A", "Ann got A" } };
  // The hook copies the vector on each call but refers to the test's own, so entries pushed later
  // appear at the next update.
  Page_Main::hooks.cardGetNews = [&] { return std::optional(news); };
  page->updateCardGet();
  EXPECT_EQ(page->textCardGet->text(), "Ann got A");
  news.push_back({ 2, 7, "Bob", 2, "got B", "Bob got B" });  // the same player
  page->updateCardGet();
  // Bob's entry is new in everything except the 7 it shares with Ann's, and that one match is
  // enough to keep Ann's on display.
  EXPECT_EQ(page->lastCharOne->idx, 1);
  news.push_back({ 3, 8, "Cy", 3, "got C", "Cy got C" });
  page->updateCardGet();
  EXPECT_EQ(page->lastCharOne->idx, 3);
  EXPECT_EQ(page->textCardGet->text(), "Cy got C");
}

TEST_F(PageMainTest, TheQuizLinkCarriesTheEscapedCipheredId) {
  auto p = player(10);
  p->id = 4242;
  p->tutorial = 1;
  PlayerData::set(p, true);
  Page_Main* page = show();
  // The provider ends up as the last parameter of the link.
  Setting::provider = "aos";
  // Without a key nothing opens.
  page->onClickQuiz();
  auto browser = std::make_unique<engine::LocalSystemBrowser>();
  // The platform takes ownership of the browser in the next line, so a plain pointer is kept to
  // read what was opened. It must not be used after the platform is reset.
  engine::LocalSystemBrowser* seen = browser.get();
  engine::Platform::instance().setBrowser(std::move(browser));
  page->onClickQuiz();
  EXPECT_TRUE(seen->opened().empty());

  DataDic::aesKey = "0123456789abcdef0123456789abcdef";
  // The expected text is made with the same cipher and escaping functions as the product uses. The
  // test therefore checks what is enciphered and where it goes in the link, not the cipher itself.
  const std::string cipher = engine::urlEscape(*DataDic::AES_encrypt("4242", DataDic::aesKey));
  Setting::quizUrl = "https://q.example/quiz/QuizMain.page?enc_data=";
  page->onClickQuiz();
  // With no quiz address set, the link is built from the game's base address. The path is appended
  // as it is, so the base's closing slash remains and two slashes meet.
  Setting::quizUrl.clear();
  Setting::baseGameUrl = "https://g.example/game/";
  page->onClickQuiz();
  EXPECT_EQ(seen->opened(),
            (std::vector<std::string> {
                "https://q.example/quiz/QuizMain.page?enc_data=" + cipher + "&provider=aos",
                "https://g.example//quiz/QuizMain.page?enc_data=" + cipher + "&provider=aos" }));
}

TEST_F(PageMainTest, MarkersBeyondTheCurrentCardsAreHidden) {
  setPlayer(1);
  Page_Main* page = show();
  for (int i = 0; i < 4; ++i)
    page->objPointList.push_back(page->charPointTemplate->instantiate(page->trPointList.get()));
  // Four markers are made by hand and this test adds no cards, so none of them has a card to stand
  // for.
  page->setCardList();
  for (const auto& marker : page->objPointList) EXPECT_FALSE(marker->activeSelf());
}

// Deriving from the page's fixture gives the banners the same registered pages, popups and
// clean-up, which their taps need.
class EventMainSlotTest : public PageMainTest {
protected:
  // value2 decides how banner2 is read: with "page" it is a page key, with "pack" or nothing it is
  // the number handed to a payment popup. A value1 of "monday" ties the banner to a pack being on
  // sale.
  std::shared_ptr<GameEvent> banner(int id, const std::string& value1, const std::string& value2,
                                    const std::string& banner2) {
    auto e = event(id, "banner");
    e->value1 = value1;
    e->value2 = value2;
    e->banner1 = "banner" + std::to_string(id);
    e->banner2 = banner2;
    return e;
  }
  // Build is left to the test, so the banner list can be set first and swapped later on the same
  // slot.
  EventMainSlot* slot() {
    engine::Object* o = engine::Object::create("eventMain", canvas);
    auto* s = o->addComponent<EventMainSlot>();
    engine::SceneLoader::createExpected(*o);
    return s;
  }
  // Dots are counted only while they still hang under the content, so an entry left in the map
  // with no dot or a detached one does not count.
  int dotsShown(EventMainSlot* s) {
    int n = 0;
    for (auto& [k, dot] : s->curpoints) n += dot && dot->parent() == s->content.get();
    return n;
  }
};

TEST_F(EventMainSlotTest, AMondayBannerWithoutItsPackIsSkipped) {
  setPlayer(1);
  EventMain::bannerEventList = { banner(1, "", "page", "shop"), banner(2, "monday", "", "3"),
                                 banner(3, "", "", "3") };
  EventMainSlot* s = slot();
  s->Build();
  // Three banners go in and two remain. The keys close up behind the skipped one, which is why key
  // 2 leads to banner 3.
  EXPECT_EQ(s->totalCount, 2);
  EXPECT_EQ(s->dict.at(2)->id, 3);
  EXPECT_EQ(dotsShown(s), 2);
}

TEST_F(EventMainSlotTest, ASingleBannerStaysAndTapsOpenTheirTargets) {
  setPlayer(1);
  EventMain::bannerEventList = { banner(1, "", "page", "shop") };
  EventMainSlot* s = slot();
  s->Build();
  const engine::Vec3 at = s->objImg->localPosition();
  // With one banner there is nowhere to slide to, so both calls must leave the position alone and
  // taps enabled, which they are not during a slide.
  s->goLeft();
  s->goRight();
  EXPECT_TRUE(s->clickEnable);
  EXPECT_EQ(s->objImg->localPosition(), at);
  s->onTap();
  EXPECT_EQ(GameView::curPageKey.value_or(""), "shop");

  struct Case {
    std::string value1, value2, banner2;
    std::string opened;
  };
  // The monday mark outranks value2: that banner says "pack" and yet opens pay_new. A target that
  // is not a number, "x3" or nothing, opens no popup.
  for (const Case& c : { Case { "", "", "3", "pay_new 3" }, Case { "", "pack", "5", "pay_package 5" },
                         Case { "monday", "pack", "2", "pay_new 2" }, Case { "", "", "x3", "" },
                         Case { "", "", "", "" } }) {
    clearPopups();
    // A fresh list for each case keeps the monday pack from staying on sale in the cases after it.
    IapLogic::packageList = std::make_shared<IapLogic::IapList>();
    if (c.value1 == "monday") {
      auto pack = std::make_shared<Iap>();
      pack->key = "mondayPack1";
      IapLogic::packageList->push_back(pack);
    }
    EventMain::bannerEventList = { banner(1, c.value1, c.value2, c.banner2) };
    s->Build();
    s->onTap();
    const auto opened = popupsOpened();
    EXPECT_EQ(opened.empty() ? "" : opened.front(), c.opened) << c.banner2;
  }
  // No banner under the current key: nothing.
  clearPopups();
  // The single banner sits under key 1, so 5 finds nothing, and the tap has to cope with the
  // missing entry.
  s->curIdx = 5;
  s->onTap();
  EXPECT_TRUE(popupsOpened().empty());
}

TEST_F(EventMainSlotTest, AShortDragOnTheMaskIsATapAndALongOneSlides) {
  setPlayer(1);
  // Screen and slot sizes are fixed by hand, so the drag distances below are measured against
  // known rectangles.
  engine::Screen::setSize(1280, 720);
  EventMain::bannerEventList = { banner(1, "", "", "3"), banner(2, "", "", "4") };
  EventMainSlot* s = slot();
  s->object()->setSize(360, 160);
  s->btnEvent->setSize(360, 160);
  s->btnEvent->addComponent<engine::Image>();
  s->Build();
  s->setEventSystem();
  step();
  const auto centre = engine::HitTest::screenCenter(*s->btnEvent.get());
  ASSERT_TRUE(centre);
  engine::Input& input = engine::Input::current();
  input.pointerDown(centre->x, centre->y);
  // A frame runs between press and release so that the slot sees them as two events.
  step();
  // Moving 100 to the side still counts as a tap on the current banner; the 200 further down is
  // taken as a slide.
  input.pointerUp(centre->x + 100, centre->y);
  step();
  EXPECT_EQ(popupsOpened(), std::vector<std::string> { "pay_new 3" });
  // Presses go to an open popup, not to the strip.
  clearPopups();
  input.pointerDown(centre->x, centre->y);
  step();
  input.pointerUp(centre->x - 200, centre->y);
  step();
  EXPECT_FALSE(s->clickEnable) << "sliding";
  // The index moves on when the slide starts, not when it ends: it is already 2 while taps are
  // still disabled.
  EXPECT_EQ(s->curIdx, 2);
}

TEST_F(EventMainSlotTest, EachBannerPictureIsAskedOncePerSetAndOneThatNeverComesStaysEmpty) {
  setPlayer(1);
  std::vector<std::string> asked;
  // The hook answers within the request itself, so all loading is finished when Build returns and
  // no frames have to be run.
  ImageLoader::requestWebHook = [&](const std::string& path, auto answer) {
    asked.push_back(path.substr(path.rfind('/') + 1));
    answer(ImageLoader::WebImageAnswer {});  // the world has none of them
  };
  const int covers = TextureLoader::reqCount;
  EventMain::bannerEventList = { banner(1, "", "", "3"), banner(2, "", "", "4"),
                                 banner(3, "", "", "5") };
  EventMainSlot* s = slot();
  s->Build();
  // Banner 1 is in the middle and the strip is circular, so its neighbours are 3 and 2. These are
  // all three banners, each asked for once.
  EXPECT_EQ(asked, (std::vector<std::string> { "banner3", "banner1", "banner2" }));
  EXPECT_EQ(TextureLoader::reqCount, covers) << "the cover comes down";
  EXPECT_FALSE(s->imgMid->enabled());
  // Redraws and a slide's end show what was kept.
  s->Build();
  s->Build();
  s->onCompleteMove();
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_FALSE(s->imgRight->enabled());
  // Another set asks again.
  EventMain::bannerEventList = { banner(1, "", "", "3"), banner(4, "", "", "4") };
  s->Build();
  // Two more requests make five. Banner 1 is asked for again although it was in the old set, and
  // banner 4, now the neighbour on both sides, only once.
  EXPECT_EQ(asked.size(), 5u);
  // The hook refers to the local vector, so it must be gone before the test returns.
  ImageLoader::requestWebHook = nullptr;
}

}  // namespace
