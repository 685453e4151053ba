/*
 * Checks the view's bookkeeping of popups, pages and keys: popups stack up per layer, a page
 * replaces the one open in its group, and Back and Enter are routed to one receiver. A popup opens
 * over several frames and holds a lock meanwhile, during which further requests wait; the tests
 * therefore step until opening() is false before relying on the result. Layers must be registered
 * before their popups, and the order of registration later decides which layer gets a key. State
 * is static in GameView, so tables that need a fresh world per row call TearDown() and SetUp()
 * themselves.
 */
#include "shell/GameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "engine/core/Engine.h"
#include "shell/Loading.h"

using viewtest::EnableLog;
using viewtest::ViewTest;

namespace {

// Writes down the name of each object as it is disabled. The list is shared by all instances and
// survives a test, so a test has to clear it before it counts.
class DisableLog : public engine::Component {
public:
  void onDisable() override { closed().push_back(object()->name()); }
  static std::vector<std::string>& closed() {
    static std::vector<std::string> names;
    return names;
  }
};

// Lists a layer's popups from the bottom of its stack to the top; an unknown layer gives an empty
// list, the same as a layer with nothing open.
std::vector<std::string> stackKeys(int type) {
  std::vector<std::string> keys;
  if (const auto* layer = GameView::popupDataDict.get(type))
    for (const auto& entry : layer->stack) keys.push_back(entry->key);
  return keys;
}

}  // namespace

using GameViewTest = ViewTest;

// While A is opening, at most three requests wait. B, C and D fill the places and E and F are
// dropped; once A is done the newest goes first, so the full order is A, D, C, B.
TEST_F(GameViewTest, WaitingRequestsOpenNewestFirstAndExtrasAreDropped) {
  makeLayer(1);
  for (const char* key : { "A", "B", "C", "D", "E", "F" }) makePopup(key, 1);

  GameView::loadPopupSimple("A", std::nullopt);
  ASSERT_TRUE(opening());
  for (const char* key : { "B", "C", "D", "E", "F" }) GameView::loadPopupSimple(key, std::nullopt);
  EXPECT_EQ(GameView::popupStackDelay.size(), 3u);
  // Waiting requests are not open popups.
  EXPECT_EQ(GameView::getPopupCount(), 1);

  // Both conditions are needed, because a popup counts as open from the moment it starts opening:
  // the count reaches 4 while B is still on its way.
  ASSERT_TRUE(stepUntil([] { return !opening() && GameView::getPopupCount() == 4; }));
  EXPECT_EQ(EnableLog::opened(), (std::vector<std::string> { "A", "D", "C", "B" }));
  EXPECT_EQ(stackKeys(1), (std::vector<std::string> { "A", "D", "C", "B" }));
  EXPECT_FALSE(popupObject("E")->activeSelf());
  EXPECT_FALSE(popupObject("F")->activeSelf());
  EXPECT_TRUE(GameView::popupStackDelay.empty());
}

TEST_F(GameViewTest, CoveredPopupIsParkedUnderPoolAndComesBackUnderCover) {
  engine::Object* cover = makeLayer(0);
  engine::Object* pool = GameView::popupDataDict.get(0)->popupPool.get();
  makePopup("A", 0);
  makePopup("B", 0);

  GameView::loadPopupSimple("A", std::nullopt);
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  GameView::loadPopupSimple("B", std::nullopt);
  ASSERT_TRUE(stepUntil([] { return !opening(); }));

  engine::Object* a = popupObject("A");
  engine::Object* b = popupObject("B");
  // A covered popup moves under the layer's pool but keeps its own active flag. Coming back is
  // then only a change of parent, with no second enabling.
  EXPECT_EQ(a->parent(), pool);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(b->parent(), cover);
  EXPECT_TRUE(GameView::isTopPopup(0, "B"));

  b->getComponent<Popup>()->closePopup();
  EXPECT_EQ(a->parent(), cover);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(cover->activeSelf());
  // Parked and brought back without being rebuilt.
  EXPECT_EQ(EnableLog::opened(), (std::vector<std::string> { "A", "B" }));

  // Any popup of the layer closes the layer's top one.
  b->getComponent<Popup>()->closePopup();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(cover->activeSelf());
}

// One object can stand in the stack twice. Each opening adds an entry and replaces the arguments,
// so after passing 0 and then 1 the popup holds 1.
TEST_F(GameViewTest, SameKeyOpenedTwiceNeedsTwoCloses) {
  engine::Object* cover = makeLayer(1);
  auto* coverImage = cover->getComponent<engine::RawImage>();
  // Red is a colour the test can recognise later, to show that the opening did not repaint the
  // cover.
  coverImage->setColor({ 1, 0, 0, 1 });
  makePopup("A", 1);

  for (int i = 0; i < 2; ++i) {
    GameView::loadPopupSimple("A", GameView::Args { i });
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  EXPECT_EQ(GameView::getPopupCount(), 2);
  EXPECT_EQ(*GameView::argInt(popupObject("A")->getComponent<Popup>()->getData()->data, 0), 1);
  // The quick path leaves the cover's colour alone.
  EXPECT_EQ(coverImage->color().r, 1.0f);

  GameView::unloadPopup(1);
  // The first close switches the shared object off although its other entry remains, so the layer
  // still counts A as its top popup and keeps the cover up until the second close.
  EXPECT_FALSE(popupObject("A")->activeSelf());
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_TRUE(GameView::isTopPopup(1, "A"));

  GameView::unloadPopup(1);
  EXPECT_EQ(GameView::getPopupCount(), 0);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(GameView::isTopPopup(1, "A"));
}

// With pictures still to load, the popup is active but fully transparent and so is its cover. Only
// the end of loading starts the visible part of the opening.
TEST_F(GameViewTest, LoadingWaitPathStaysHiddenUntilPicturesArriveThenDims) {
  engine::Object* cover = makeLayer(0);
  Popup* popup = makePopup("A", 0, /*loads=*/false);
  int lastCalls = 0;
  GameView::popupLoadLastCallback = [&] { ++lastCalls; };

  GameView::loadPopupSimple("A", std::nullopt);
  auto* coverImage = cover->getComponent<engine::RawImage>();
  EXPECT_EQ(coverImage->color().a, 0.0f);
  // Passing frames alone must not finish the opening; it waits for loadComplete().
  step(10);
  EXPECT_TRUE(opening());
  EXPECT_EQ(popup->group->alpha(), 0.0f);

  TextureLoader::loadComplete();
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  EXPECT_EQ(popup->group->alpha(), 1.0f);
  // The cover ends at 0.7 opacity and the popup at full scale and opacity. Both are read after the
  // opening has ended, so the values in between are not fixed here.
  EXPECT_FLOAT_EQ(coverImage->color().a, 0.7f);
  EXPECT_EQ(popup->object()->localScale().x, 1.0f);
  EXPECT_EQ(lastCalls, 1);
  // The listener has to be gone after use, or the next end of loading would run it again for this
  // popup.
  EXPECT_TRUE(GameView::loadingCallBack.empty());
}

// An opening that is cut off can no longer finish by itself, so its lock must be given back in
// another way, or the waiting request would never open.
TEST_F(GameViewTest, CutOffOpeningReleasesTheLockForLaterPopups) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas may capture nothing, and a row can be recognised
    // below by comparing its pointer.
    void (*cut)(engine::Object* opening);
  };
  const Case cases[] = {
    { "deactivated", [](engine::Object* o) { o->setActive(false); } },
    { "destroyed", [](engine::Object* o) { engine::destroy(o); } },
    { "layer forgotten", [](engine::Object*) { GameView::ClearPopup(0); } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the whole world for each row, since a stuck opening from one row would block the
    // next.
    TearDown();
    SetUp();
    makeLayer(0);
    makeLayer(2);
    Popup* stuck = makePopup("stuck", 0, /*loads=*/false);
    makePopup("next", 2);

    GameView::loadPopupSimple("stuck", std::nullopt);
    GameView::loadPopupSimple("next", std::nullopt);
    ASSERT_EQ(GameView::popupStackDelay.size(), 1u);

    c.cut(stuck->object());
    // A destroyed or deactivated object is noticed only as frames run, so one passes before the
    // lock is looked at.
    step();
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
    // The waiting request was released and opened.
    EXPECT_TRUE(GameView::isTopPopup(2, "next"));
    // Forgetting layer 0 removes its stack, which leaves just "next" to count. In the other two
    // rows the entry for "stuck" stays in its layer's stack, so the count is 2.
    EXPECT_EQ(GameView::getPopupCount(), c.cut == cases[2].cut ? 1 : 2);
  }
}

TEST_F(GameViewTest, PopupClosedBeforeOverlayGoesStopsListening) {
  engine::Object* cover = makeLayer(0);
  Popup* popup = makePopup("A", 0, /*loads=*/false);
  GameView::loadPopupSimple("A", std::nullopt);
  ASSERT_FALSE(GameView::loadingCallBack.empty());

  // Closing must do two things at once: stop listening for the end of loading and release the
  // lock.
  popup->closePopup();
  EXPECT_TRUE(GameView::loadingCallBack.empty());
  EXPECT_FALSE(opening());

  // The late end of loading must find no listener; otherwise it would dim a cover that has no
  // popup on it.
  TextureLoader::loadComplete();
  step(5);
  EXPECT_EQ(cover->getComponent<engine::RawImage>()->color().a, 0.0f);
  EXPECT_EQ(popup->group->alpha(), 0.0f);
}

TEST_F(GameViewTest, RegistrationRules) {
  makeLayer(0);
  makeLayer(2);
  Popup* first = makePopup("X", 0);
  makePopup("X", 2);
  // The key was registered on layer 0 first, and the second registration on layer 2 does not move
  // it.
  EXPECT_EQ(GameView::popupTypeMap.at("X"), 0);
  GameView::loadPopupSimple("X", GameView::Args { std::string("kept") });
  EXPECT_TRUE(first->object()->activeSelf());
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  GameView::unloadPopup(0);

  // A new object under a known key takes over its entry and arguments.
  Popup* again = makePopup("X", 0);
  EXPECT_EQ(again->getData(), first->getData());
  EXPECT_EQ(again->getData()->go.get(), again->object());
  EXPECT_EQ(*GameView::argText(again->getData()->data, 0), "kept");

  // Unknown keys and keys of forgotten layers change nothing.
  GameView::isOpenPopup = true;
  // The lock is set by hand so that a known key would be put in the waiting list. An unknown one
  // must be refused before that, or it would wait for nothing.
  GameView::loadPopupSimple("nope", std::nullopt);
  EXPECT_TRUE(GameView::popupStackDelay.empty());
  GameView::isOpenPopup = false;
  GameView::ClearPopup(0);
  GameView::ClearPopup(2);
  // With both layers forgotten, the key may still be known but has nowhere to open.
  GameView::loadPopupSimple("X", std::nullopt);
  EXPECT_FALSE(opening());
  EXPECT_EQ(GameView::getPopupCount(), 0);
}

TEST_F(GameViewTest, ALayersCoverShowsOnlyWhileAPopupIsOpenOnIt) {
  // A scene's layer comes with its cover switched on in the file; nothing
  // is open on it, so the cover is put away rather than lying over the
  // screen below.
  engine::Object* cover = makeLayer(3);
  EXPECT_FALSE(cover->activeSelf());
  makePopup("A", 3);
  GameView::loadPopupSimple("A", std::nullopt);
  // The cover is up as soon as the popup is requested, before the opening has finished.
  EXPECT_TRUE(cover->activeSelf());
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  // The same layer's cover object loaded again while a popup is open on
  // it stays up.
  engine::Object* again = makeLayer(3);
  EXPECT_TRUE(again->activeSelf());
  GameView::unloadPopup(3);
  // The close switches off the cover object registered last, so the layer has taken it over from
  // the earlier one.
  EXPECT_FALSE(again->activeSelf());
}

// Resetting the view takes away the state that SetUp prepared. The popup is still switched off, so
// it does not lie open on the screen, but it gets no data entry and its key stays unknown.
TEST_F(GameViewTest, RegistrationBeforeInitIsRefused) {
  GameView::reset();
  Popup* popup = makePopup("A", 1);
  EXPECT_FALSE(popup->object()->activeSelf());
  EXPECT_EQ(popup->getData(), nullptr);
  GameView::loadPopupSimple("A", std::nullopt);
  EXPECT_FALSE(opening());
}

TEST_F(GameViewTest, UnloadAllPopupClosesNewestFirst) {
  engine::Object* cover = makeLayer(1);
  for (const char* key : { "A", "B", "C", "D" }) {
    makePopup(key, 1)->object()->addComponent<DisableLog>()->setEnabled(true);
    GameView::loadPopupSimple(key, std::nullopt);
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  // Only the disables caused by the next call may count, so names logged while the popups opened
  // over one another are dropped.
  DisableLog::closed().clear();
  GameView::unloadAllPopup(1);
  EXPECT_EQ(DisableLog::closed(), (std::vector<std::string> { "D", "C", "B", "A" }));
  EXPECT_FALSE(cover->activeSelf());
  // A layer that was never registered must be accepted quietly.
  GameView::unloadAllPopup(9);
}

TEST_F(GameViewTest, PagesReplaceTheirGroupAndReloadRebuilds) {
  // Builds a page in the given group. Key and group are set while the object is inactive, so they
  // are in place when it is switched on.
  auto page = [&](const std::string& key, int group) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    auto* p = o->addComponent<Page>();
    p->key = key;
    p->group = group;
    o->addComponent<EnableLog>();
    o->setActive(true);
    return o;
  };
  engine::Object* home = page("main", 0);
  engine::Object* shop = page("shop", 0);
  engine::Object* band = page("band", 1);
  // Registering switches a page off, so nothing shows until it is loaded.
  EXPECT_FALSE(home->activeSelf());

  GameView::loadPage("main", false);
  GameView::loadPage("band", false);
  GameView::loadPage("shop", false);
  // Loading "shop" closes "main" because both are in group 0, while "band" in group 1 stays open.
  EXPECT_FALSE(home->activeSelf());
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_TRUE(band->activeSelf());
  EXPECT_EQ(GameView::curPageKey, "shop");

  // The page is already open, so the second entry in the log shows that it was switched off and on
  // again and not left as it was.
  GameView::loadPage("shop", false);
  EXPECT_EQ(std::count(EnableLog::opened().begin(), EnableLog::opened().end(), "shop"), 2);

  // Unknown keys must leave the open page and the current key as they are.
  GameView::loadPage("nope", false);
  GameView::unloadPage("nope");
  EXPECT_EQ(GameView::curPageKey, "shop");
}

TEST_F(GameViewTest, ArgumentEntriesOfAnotherTypeCountAsNone) {
  // The entries are, by index: text, whole number, empty, action and fraction. Each reader below
  // is tried on a matching entry, on one of another type, or past the end.
  const GameView::Args args { std::string("t"), 5, std::any(), GameView::Action([] {}), 2.5f };
  const std::optional<GameView::Args> a = args;
  EXPECT_EQ(*GameView::argText(a, 0), "t");
  EXPECT_EQ(GameView::argText(a, 1), nullptr);
  EXPECT_EQ(GameView::argInt(a, 0), std::nullopt);
  EXPECT_EQ(GameView::argInt(a, 1), 5);
  EXPECT_FALSE(GameView::argAction(a, 2));
  EXPECT_TRUE(GameView::argAction(a, 3));
  // Index 9 lies beyond the five entries and counts as none, so callers need not check the length
  // first.
  EXPECT_EQ(GameView::argInt(a, 9), std::nullopt);
  // argTextForm turns numbers into text, unlike argText, which gives null for the same entry. The
  // fraction comes out as "2.5", without padding zeros.
  EXPECT_EQ(GameView::argTextForm(a, 1), "5");
  EXPECT_EQ(GameView::argTextForm(a, 4), "2.5");
  EXPECT_EQ(GameView::argText(std::nullopt, 0), nullptr);
}

// --- Back and Enter keys ---

namespace {

// One counter for each place a key press may end up, so a test can see both who received it and
// who did not.
struct KeyWorld {
  int popupEscapes = 0;
  int pageEscapes = 0;
  int storyHooks = 0;
  int itemEffectCloses = 0;
  int baseCallbacks = 0;
  int noAnswers = 0;
  int exits = 0;
  int towerBacks = 0;
};

}  // namespace

// Builds a world with two popup layers, six pages and hooks that only count. build() is not part
// of SetUp(), so each test calls it, and the precedence table does so again for every row.
class BackKeyTest : public ViewTest {
public:
  // The shared layer 1 registers before the main scene's layer 0, as when
  // the loading scene comes first.
  void build() {
    makeLayer(1);
    makeLayer(0);
    makeBase(1);
    makeDecision(1);
    makePopup("P1", 1);
    makePopup("P0", 0);
    for (const char* key : { "main", "create", "card_troop", "shop", "relation", "other" })
      page(key);
    SceneControl::init(host, nullptr);
    // The scene name is set directly, which lets a row pretend to be in another scene without
    // loading one.
    SceneControl::sceneName = "scMain";
    GameView::backKeyHooks.gameExit = [this] { ++w.exits; };
    GameView::backKeyHooks.towerClickBack = [this] { ++w.towerBacks; };
    // Reports a tutorial step for the whole fixture, which is what keeps the relation page in
    // place when Back is pressed on it.
    GameView::backKeyHooks.relationTutorialStep = [] { return std::optional<int>(1); };
  }
  void page(const std::string& key) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    o->addComponent<Page>()->key = key;
    o->setActive(true);
  }
  // Waits for the opening to finish, so a key pressed afterwards meets a settled stack and not a
  // held lock.
  void open(const std::string& key, std::optional<GameView::Args> args = std::nullopt) {
    GameView::loadPopupSimple(key, std::move(args));
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  void show(const std::string& key) { GameView::loadPage(key, false); }
  KeyWorld w;
};

// Each row arranges a state, presses Back once and checks who got it. Rows often set up a second
// receiver that would also react, so the result shows which of the two comes first.
TEST_F(BackKeyTest, PrecedenceTable) {
  struct Case {
    const char* name;
    std::function<void(BackKeyTest&)> arrange;
    std::function<void(BackKeyTest&)> check;
    // What Game::keyPush must be after the press: false where the key was consumed, true where it
    // was left for others.
    bool keyPushAfter;
  };
  // Gives the key of the top popup, or "-" both for an empty layer and for one that is not
  // registered.
  const auto top = [](int type) {
    const auto* layer = GameView::popupDataDict.get(type);
    return layer && !layer->stack.empty() ? layer->stack.back()->key : std::string("-");
  };
  const Case cases[] = {
    { "full-screen effect with a close action takes it first",
      [](BackKeyTest& t) {
        t.open("P1");
        GameView::IS_ITEM_EFFECT_OPEN = true;
        GameView::onCloseItemEffect = [&t] { ++t.w.itemEffectCloses; };
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(t.w.itemEffectCloses, 1);
        EXPECT_EQ(top(1), "P1");
      },
      true },
    { "full-screen effect without one ignores the key in battle",
      [](BackKeyTest& t) {
        t.open("P1");
        GameView::IS_ITEM_EFFECT_OPEN = true;
        // In this scene an open stop question would let Back close P1, as a later row shows. P1
        // staying open therefore proves that the effect swallowed the key before that rule was
        // reached.
        GameView::backKeyHooks.infiniteStopPopupOpen = [] { return true; };
        SceneControl::sceneName = "scDefence";
      },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "P1"); }, true },
    { "story hook in the main scene beats open popups",
      [](BackKeyTest& t) {
        t.open("P1");
        SceneControl::enableCallbackEscape([&t] { ++t.w.storyHooks; });
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(t.w.storyHooks, 1);
        EXPECT_EQ(top(1), "P1");
      },
      true },
    { "story hook is not consulted in the infinite scene",
      [](BackKeyTest& t) {
        t.open("P1");
        SceneControl::enableCallbackEscape([&t] { ++t.w.storyHooks; });
        // The story hook is still enabled, so its count of 0 together with P1 closing shows that
        // the scene decides whether it is asked.
        SceneControl::sceneName = "scInfinite";
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(t.w.storyHooks, 0);
        EXPECT_EQ(top(1), "-");
      },
      false },
    { "first registered layer with a popup goes first",
      [](BackKeyTest& t) {
        t.open("P0");
        t.open("P1");
        // The callback on P0 counts, so a press that went to the wrong layer would show even if P0
        // stayed open.
        GameView::popupDataDict.get(0)->stack.back()->go->getComponent<Popup>()->callbackEscape =
            [&t] { ++t.w.popupEscapes; };
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(top(1), "-");
        EXPECT_EQ(top(0), "P0");
        EXPECT_EQ(t.w.popupEscapes, 0);
      },
      false },
    { "popup escape callback runs instead of closing",
      [](BackKeyTest& t) {
        t.open("P0");
        popupObject("P0")->getComponent<Popup>()->callbackEscape = [&t] { ++t.w.popupEscapes; };
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(t.w.popupEscapes, 1);
        EXPECT_EQ(top(0), "P0");
      },
      false },
    { "message closes without its callback",
      [](BackKeyTest& t) {
        // The third argument is the action of the message's own button; Back must close the
        // message without running it.
        GameView::loadBasePopupSimple("t", "d", [&t] { ++t.w.baseCallbacks; });
        ASSERT_TRUE(stepUntil([] { return !opening(); }));
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(top(1), "-");
        EXPECT_EQ(t.w.baseCallbacks, 0);
      },
      false },
    { "question answers no",
      [](BackKeyTest& t) {
        // The entries are title, question, the yes action, left empty, and the no action at index
        // 3. Back has to run the last one and close the question.
        t.open("Decision", GameView::Args { std::string("t"), std::string("q"), std::any(),
                                            GameView::Action([&t] { ++t.w.noAnswers; }) });
      },
      [&](BackKeyTest& t) {
        EXPECT_EQ(t.w.noAnswers, 1);
        EXPECT_EQ(top(1), "-");
      },
      false },
    { "battle scene leaves popups to its screens",
      [](BackKeyTest& t) {
        t.open("P1");
        SceneControl::sceneName = "scDefence";
      },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "P1"); }, true },
    { "battle scene closes the infinite stop question",
      [](BackKeyTest& t) {
        t.open("P1");
        SceneControl::sceneName = "scDefence";
        // The only difference from the row before, where the same popup in the same scene stays
        // open.
        GameView::backKeyHooks.infiniteStopPopupOpen = [] { return true; };
      },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "-"); }, false },
    { "page escape callback",
      [](BackKeyTest& t) {
        t.show("other");
        // Without this callback the page would give way to "main", as the row for any other page
        // shows.
        GameView::pageMap.at("other")->go->getComponent<Page>()->callbackEscape = [&t] {
          ++t.w.pageEscapes;
        };
      },
      [](BackKeyTest& t) { EXPECT_EQ(t.w.pageEscapes, 1); }, false },
    { "home page asks to quit", [](BackKeyTest& t) { t.show("main"); },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "Decision"); }, true },
    { "name page asks to quit", [](BackKeyTest& t) { t.show("create"); },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "Decision"); }, true },
    { "deck page returns to the tower",
      [](BackKeyTest& t) {
        t.show("card_troop");
        SceneControl::TowerGoDeploy = true;
      },
      [](BackKeyTest&) {
        // The flag is cleared along with the return, so a later Back on the deck page does not
        // lead to the tower again.
        EXPECT_FALSE(SceneControl::TowerGoDeploy);
        // The scene change takes some frames, so its name is polled and not read straight after
        // the press.
        EXPECT_TRUE(stepUntil([] { return SceneControl::sceneName == "scTower"; }));
      },
      false },
    { "shop page returns to the battle room",
      [](BackKeyTest& t) {
        t.show("shop");
        SceneControl::BattleRoomGoShop = true;
      },
      [](BackKeyTest&) {
        EXPECT_FALSE(SceneControl::BattleRoomGoShop);
        // Follows the same pattern as the tower's return: the flag is cleared at once and the
        // scene arrives some frames later.
        EXPECT_TRUE(stepUntil([] { return SceneControl::sceneName == "scBattleRoom"; }));
      },
      false },
    { "relation page during its tutorial stays", [](BackKeyTest& t) { t.show("relation"); },
      [](BackKeyTest&) { EXPECT_EQ(GameView::curPageKey, "relation"); }, false },
    { "any other page goes home", [](BackKeyTest& t) { t.show("other"); },
      [](BackKeyTest&) { EXPECT_EQ(GameView::curPageKey, "main"); }, false },
    { "tower scene hands the key to the tower",
      [](BackKeyTest&) { SceneControl::sceneName = "scTower"; },
      [](BackKeyTest& t) { EXPECT_EQ(t.w.towerBacks, 1); }, false },
    { "scene without a code ignores the key",
      [](BackKeyTest& t) {
        t.open("P1");
        SceneControl::sceneName = "scDialogue";
      },
      [&](BackKeyTest&) { EXPECT_EQ(top(1), "P1"); }, true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is rebuilt and the counters are zeroed for each row, because scene names, flags
    // and hooks set by one row would decide the next.
    TearDown();
    SetUp();
    w = {};
    build();
    c.arrange(*this);
    // Set by hand, since no input frame runs here; the value afterwards shows whether the press
    // was consumed.
    Game::keyPush = true;
    GameView::clickBackBtn();
    EXPECT_EQ(Game::keyPush, c.keyPushAfter);
    c.check(*this);
  }
}

TEST_F(BackKeyTest, QuitQuestionClosesOnSecondBackAndQuitsOnYes) {
  build();
  show("main");
  GameView::clickBackBtn();
  // The question has to finish opening before the second Back, which is then meant for the
  // question and not for the page under it.
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  ASSERT_TRUE(GameView::isTopPopup(1, "Decision"));
  GameView::clickBackBtn();
  EXPECT_EQ(GameView::getPopupCount(), 0);
  // Closing the question with Back is an answer of no, so the program must still be running.
  EXPECT_EQ(w.exits, 0);

  GameView::clickBackBtn();
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  // Enter gives the question's yes answer, which leads to the gameExit hook.
  GameView::clickEnterBtn();
  EXPECT_EQ(w.exits, 1);
}

// Enter looks through the layers from the other end than Back. Layer 1 is registered before layer
// 0, so with both popups open Enter goes to P0, where Back would have gone to P1.
TEST_F(BackKeyTest, EnterGoesToTheLastLayerWithAnOpenPopup) {
  build();
  int enters0 = 0;
  int enters1 = 0;
  popupObject("P0")->getComponent<Popup>()->callbackEnter = [&] { ++enters0; };
  popupObject("P1")->getComponent<Popup>()->callbackEnter = [&] { ++enters1; };
  open("P1");
  open("P0");

  GameView::clickEnterBtn();
  EXPECT_EQ(enters0, 1);
  EXPECT_EQ(enters1, 0);
  EXPECT_FALSE(Game::keyPush);

  // Ignored while a popup is still opening or a request is in flight.
  Game::keyPush = true;
  // Sets the opening lock by hand to stand for a popup on its way, then releases it so that the
  // next press is held back by the loading alone.
  GameView::isOpenPopup = true;
  GameView::clickEnterBtn();
  GameView::isOpenPopup = false;
  // The component gives addLoading() an overlay to work with, which marks a request as being in
  // flight.
  engine::Object* loading = engine::Object::create("loading", canvas);
  loading->addComponent<Loading>();
  GameView::addLoading();
  GameView::clickEnterBtn();
  // Still one from the first press: neither of the two later presses reached P0, and the key was
  // not consumed either.
  EXPECT_EQ(enters0, 1);
  EXPECT_TRUE(Game::keyPush);
}

// A key may have copies on several layers. The earliest registered is used as long as its object
// exists; then the remaining copy takes over, and when none is left the request returns false.
TEST_F(GameViewTest, AKeyWhoseFirstLayerWentWithItsSceneOpensTheCopyStillLoaded) {
  makeLayer(0);
  makeLayer(3);
  Popup* first = makePopup("A", 0);
  Popup* copy = makePopup("A", 3);
  // While the first copy stands it is the one opened.
  GameView::loadPopupSimple("A", std::nullopt);
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  EXPECT_EQ(stackKeys(0), std::vector<std::string> { "A" });
  GameView::unloadPopup(0);
  // Its scene unloaded, the other layer's copy opens.
  engine::destroy(first->object());
  // The step completes the destruction, so the next request finds the first copy gone.
  step();
  ASSERT_TRUE(GameView::loadPopupSimple("A", std::nullopt));
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  // The popup must be listed on layer 3 only; an entry on layer 0 would refer to the destroyed
  // object.
  EXPECT_TRUE(stackKeys(0).empty());
  EXPECT_EQ(stackKeys(3), std::vector<std::string> { "A" });
  EXPECT_TRUE(copy->object()->activeInHierarchy());
  // Without any copy left nothing opens.
  GameView::unloadPopup(3);
  engine::destroy(copy->object());
  step();
  EXPECT_FALSE(GameView::loadPopupSimple("A", std::nullopt));
}
