// The shipped screens as a player meets them, drawn: each is laid out so
// that every control can be tapped at its centre at 4:3, 16:9 and 19.5:9,
// its texts fit their boxes, and its picture matches the kept golden
// screenshot (scripts/update-goldens rewrites them on purpose), closely
// enough that one badge more or less shows.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RunnerBootTest.h"
#include "battle/DefenceMain.h"
#include "cards/CardData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Drawing.h"
#include "engine/render/Frame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "growth/Gift.h"
#include "growth/RelationData.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationPopupGift.h"
#include "lobby/MailLogic.h"
#include "modes/expedition/SearchPage.h"
#include "protocol/Comm.h"
#include "shell/Game.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "social/WarData.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildListItem.h"
#include "social/guild/Page_Guild.h"
#include "testing/GoldenImage.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorldGuild.h"

namespace {

class ScreensTest : public RunnerBootTest {
protected:
  void beforeLoading() override {
    ASSERT_TRUE(engine::Drawing::enable());
    playerOn = false;
  }
  void TearDown() override {
    engine::Drawing::disable();
    RunnerBootTest::TearDown();
  }

  // Plays until `shown` holds after a step (before the player answers it),
  // then lets the screen settle (slides and fades) without the player.
  void reach(const std::function<bool()>& shown, const char* what, int maxFrames = 1200) {
    m_until = shown;
    playerOn = true;
    ASSERT_TRUE(frameUntil([this] { return !playerOn; }, maxFrames)) << what << "\n" << trace.str();
    m_until = nullptr;
    for (int i = 0; i < 40; ++i) frame();
  }
  void afterStep() override {
    if (m_until && playerOn && m_until()) playerOn = false;
  }

  // The ticker band comes and goes as the server's message is polled in
  // wall time, the stamina clocks of the home page (also seen dimmed under
  // its popups), the stage page and the battle room's battle-point clock
  // count wall time, and the home rank line turns on the second's tick, as
  // do the buff bar's timed bonuses (which of them shows, and their times
  // left): they are left out of the pictures (where
  // the band lies is held by the home page's test).
  std::unique_ptr<engine::Frame> draw() {
    auto picture =
        engine::Frame::create(int(engine::Screen::width()), int(engine::Screen::height()));
    std::vector<engine::Object*> hidden;
    for (const char* path :
         { "/캔버스/tickerMessage", "/캔버스/page/main/top/apPanel/remain",
           "/캔버스/page/stage/top/apPanel/remain", "/캔버스/page/main/side/textRank",
           "/캔버스/page/main/cards/bufMain", "/캔버스/page/battle_room/bp/imgBgRemain" })
      if (engine::Object* o = shownAt(path)) {
        o->setActive(false);
        hidden.push_back(o);
      }
    engine::SceneRenderer().draw(*picture);
    for (engine::Object* o : hidden) o->setActive(true);
    return picture;
  }
  std::string golden(const std::string& name) { return testkit::compareGolden(*draw(), name); }

  // Light pixels of the picture inside the object's rectangle (the texts of
  // these screens are white on dark panels).
  static int inkIn(const engine::Frame& picture, const engine::Object& o) {
    const auto* canvas = o.getComponentInParent<engine::Canvas>();
    const engine::Rect r = o.worldRect();
    const engine::Vec2 a = canvas->worldToScreen({ r.x, r.y, 0 });
    const engine::Vec2 b = canvas->worldToScreen({ r.x + r.width, r.y + r.height, 0 });
    int ink = 0;
    for (int y = int(float(picture.height()) - b.y); y < int(float(picture.height()) - a.y); ++y)
      for (int x = int(a.x); x < int(b.x); ++x) {
        const engine::Rgba p = picture.pixel(x, y);
        ink += p.r > 200 && p.g > 200 && p.b > 200;
      }
    return ink;
  }

  std::function<bool()> m_until;

  static engine::Object* shownAt(const char* path) {
    engine::Object* o = engine::Engine::get().find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  static bool quiet() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }
  static engine::Object* in(const char* scene, const char* path) {
    engine::Scene* s = engine::Engine::get().findScene(scene);
    engine::Object* o = s ? s->tryFind(path) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
  }
};

TEST_F(ScreensTest, TheTitlesScreensAreLaidOutAboveTheTitleAndMatchTheirPictures) {
  ASSERT_TRUE(
      frameUntil([] { return GameView::isTopPopup(1, "agree") && !GameView::isOpenPopup; }, 600));
  for (int i = 0; i < 40; ++i) frame();
  // The shared layer lies above the title scene loaded after it: the
  // agreement's button is what a tap at its centre reaches, not the title's
  // background.
  engine::Object* agree = shownAt("/캔버스/popup_shared/#cover/agree/btnAgree");
  ASSERT_NE(agree, nullptr);
  const auto centre = engine::HitTest::screenCenter(*agree);
  ASSERT_TRUE(centre);
  const auto hits = engine::HitTest::raycastAll(*centre);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object->getComponentInParent<engine::Button>(),
            agree->getComponent<engine::Button>());
  EXPECT_EQ(audit(agree->parent()), "");
  EXPECT_EQ(golden("title-agreement"), "");
  // Its Korean texts are drawn with the font, inside their rectangles.
  const auto picture = draw();
  for (const char* path : { "/캔버스/popup_shared/#cover/agree/txtTitle",
                            "/캔버스/popup_shared/#cover/agree/btnAgree/txtBtnAgree1" })
    EXPECT_GT(inkIn(*picture, *shownAt(path)), 100) << path;

  reach([] { return shownAt("/캔버스/popup_shared/#cover/Decision") != nullptr; },
        "the guest question");
  EXPECT_EQ(audit(shownAt("/캔버스/popup_shared/#cover/Decision")), "");
  EXPECT_EQ(golden("title-guest-question"), "");

  reach([] { return shownAt("/메인/타이틀/selectServerButton") != nullptr; }, "the server list");
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("title-servers"), "");

  // The bundles' download refused: the touch screen, the minigame shown
  // with the title's own start button.
  reach(
      [] {
        engine::Object* detail = shownAt("/캔버스/popup_shared/#cover/Decision/detail");
        const auto* text = detail ? detail->getComponent<engine::Text>() : nullptr;
        return text && text->text().find("다운로드") != std::string::npos;
      },
      "the download question");
  engine::Object* no = shownAt("/캔버스/popup_shared/#cover/Decision/btnNo");
  ASSERT_NE(no, nullptr);
  ASSERT_TRUE(no->getComponent<engine::Button>()->click());
  ASSERT_TRUE(frameUntil([] { return shownAt("/메인/타이틀/titleMiniGame/buttonStart"); }, 120));
  for (int i = 0; i < 40; ++i) frame();
  ASSERT_NE(shownAt("/메인/타이틀/선택/buttonStart"), nullptr);
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("title-touch"), "");
}

// A new player's name page, before the name is typed: its field and its
// confirm button.
TEST_F(ScreensTest, TheNamePageIsLaidOutAndMatchesItsPicture) {
  reach([] { return GameView::curPageKey == std::optional<std::string>("create") && quiet(); },
        "the name page", 6000);
  engine::Object* page = in("scMain", "캔버스/page/create");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(audit(page), "");
  EXPECT_EQ(golden("name"), "");
}

}  // namespace

namespace {

// A returning player's road to a stage battle: the home page, the stage
// page, the battle's HUD at a fixed point of its clock (seeded) and its
// result screen.
class StageScreensTest : public ScreensTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override {
    ScreensTest::beforeLoading();
    player.playStageBattle(1, 1);
    player.setStageBattleSeed(7);
  }
};

// The first shown badge of the screen: a small red square.
engine::Object* firstBadge(engine::Object& screen) {
  for (engine::Image* image : screen.getComponentsInChildren<engine::Image>()) {
    const engine::Color c = image->color();
    engine::Object* o = image->object();
    if (o->activeInHierarchy() && image->enabled() && c.r > 0.8f && c.g < 0.4f && c.b < 0.4f &&
        o->width() <= 40 && o->height() <= 40)
      return o;
  }
  return nullptr;
}

TEST_F(StageScreensTest, TheHomeStageBattleAndResultScreensAreLaidOutAndMatchTheirPictures) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("home"), "");
  // The ticker band lies clear of the currency panels.
  const auto boxOf = [](const char* path) {
    engine::Object* o = engine::Engine::get().find(path);
    return o ? o->worldRect() : engine::Rect {};
  };
  const engine::Rect band = boxOf("/캔버스/tickerMessage/ticker_message");
  for (const char* panel : { "/캔버스/page/main/top/silverPanel", "/캔버스/page/main/top/cashPanel",
                             "/캔버스/page/main/top/apPanel" }) {
    const engine::Rect p = boxOf(panel);
    ASSERT_GT(p.width, 0) << panel;
    EXPECT_TRUE(band.y + band.height <= p.y || p.y + p.height <= band.y ||
                band.x + band.width <= p.x || p.x + p.width <= band.x)
        << panel;
  }
  // One badge less is a different picture.
  engine::Object* badge = firstBadge(*in("scMain", "캔버스/page/main"));
  ASSERT_NE(badge, nullptr);
  badge->setActive(false);
  EXPECT_NE(testkit::compareGoldenOnly(*draw(), "home"), "");
  badge->setActive(true);

  reach([] { return GameView::curPageKey == std::optional<std::string>("stage") && quiet(); },
        "the stage page");
  EXPECT_EQ(audit(in("scMain", "캔버스/page/stage")), "");
  EXPECT_EQ(golden("stage"), "");

  // Five seconds into the battle by its own clock, the HUD slid in.
  reach(
      [] {
        return DefenceMain::state == DefenceMain::DefenceState::Play &&
               DefenceMain::curTime >= 5.0f;
      },
      "the battle");
  engine::Object* hud = in("scDefence", "캔버스");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(audit(hud), "");
  EXPECT_EQ(golden("battle"), "");

  reach(
      [] {
        return DefenceMain::state == DefenceMain::DefenceState::Result &&
               (in("scDefence", "캔버스/결과창/승리창/보상 창/승리창 버튼") ||
                in("scDefence", "캔버스/결과창/승리창/보상 창/튜토리얼 승리창 버튼") ||
                in("scDefence", "캔버스/결과창/패배창/패배창 버튼") ||
                in("scDefence", "캔버스/결과창/패배창/튜토리얼 패배창 버튼"));
      },
      "the result screen", 12000);
  EXPECT_EQ(audit(in("scDefence", "캔버스/결과창")), "");
  EXPECT_EQ(golden("battle-result"), "");
}

}  // namespace

namespace {

// The stores and lists a returning player opens from home, each drawn once
// it has settled: the boutique, the cash shop, the post box, the troop page
// and the forge.
class StoreScreensTest : public ScreensTest {
protected:
  bool returningPlayer() const override { return true; }
  static bool coverDown() {
    const LoadingPage* cover = GameView::loadingPageObj.get();
    return !cover || !cover->object()->activeInHierarchy();
  }
  // Steps until the screen shows, its answers are in and its cover is down,
  // then lets it settle.
  void settleOn(const std::function<bool()>& shown, const char* what) {
    ASSERT_TRUE(frameUntil([&] { return shown() && quiet() && coverDown(); }, 1200)) << what;
    for (int i = 0; i < 40; ++i) frame();
  }
  // A popup's object by its key, wherever the manager keeps it, when shown.
  static engine::Object* popup(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key))
        if (engine::Object* o = (*entry)->go.get(); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  void backHome() {
    for (auto& [type, layer] : GameView::popupDataDict) GameView::unloadAllPopup(type);
    GameView::loadPage("main", false);
    settleOn([] { return in("scMain", "캔버스/page/main") != nullptr; }, "home again");
  }
};

// The card page's tiles show what they hold: each card its name, cost and
// experience, an empty deck place its plus.
TEST_F(StoreScreensTest, TheStoresPostBoxCardAndTroopPagesAndForgeMatchTheirPictures) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  for (const auto& [key, name] : { std::pair { "boutique", "boutique" }, { "card", "card" },
                                   { "card_troop", "troop" }, { "equip", "forge" } }) {
    GameView::loadPage(key, false);
    const std::string path = std::string("캔버스/page/") + key;
    settleOn([&] { return in("scMain", path.c_str()) != nullptr; }, key);
    EXPECT_EQ(audit(), "") << key;
    EXPECT_EQ(golden(name), "");
    backHome();
  }

  GameView::loadPopupSimple("pay_new", GameView::Args { std::any(1) });
  settleOn([] { return popup("pay_new") != nullptr; }, "the cash shop");
  ASSERT_NE(popup("pay_new"), nullptr);
  EXPECT_EQ(audit(popup("pay_new")), "");
  // Its AP panel's clock counts in wall time.
  if (engine::Object* clock = popup("pay_new")->tryFind("top/apPanel/remain"))
    clock->setActive(false);
  EXPECT_EQ(golden("cash-shop"), "");
  backHome();

  MailLogic::reqMailPopup();
  settleOn([] { return popup("post_main") != nullptr; }, "the post box");
  ASSERT_NE(popup("post_main"), nullptr);
  EXPECT_EQ(audit(popup("post_main")), "");
  // The mail's dates and time left are the wall clock's.
  engine::Object* rows = popup("post_main")->tryFind("scrollRectPos/view/content");
  ASSERT_NE(rows, nullptr);
  // Its rows read the mails' own titles, not a text table's marks.
  ASSERT_FALSE(rows->children().empty());
  for (engine::Object* row : rows->children())
    for (engine::Text* text : row->getComponentsInChildren<engine::Text>()) {
      EXPECT_EQ(text->text().find("empty key"), std::string::npos) << row->name();
      EXPECT_EQ(text->text().find("★★★"), std::string::npos) << row->name();
    }
  for (engine::Object* row : rows->children())
    for (const char* clock : { "textDate", "textDeadline" })
      if (engine::Object* o = row->tryFind(clock)) o->setActive(false);
  EXPECT_EQ(golden("post"), "");
}

}  // namespace

namespace {

// The lord page as a returning player sees it after its guide: both lords,
// their buttons by state, the lord points and the open lords' buff lines.
TEST_F(StoreScreensTest, TheLordPageMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  GameView::loadPage("lord", false);
  settleOn([] { return in("scMain", "캔버스/page/lord") != nullptr; }, "the lord page");
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("lord"), "");
}

// The guild list of a player in no guild: the sample world's three guilds,
// the full one's row greyed, which no tap reaches.
TEST_F(StoreScreensTest, TheGuildListWithAFullGuildMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  GameView::loadPage("guild", false);
  const auto page = [] {
    engine::Object* o = in("scMain", "캔버스/page/guild");
    return o ? o->getComponent<Page_Guild>() : nullptr;
  };
  settleOn([&] { return page() && page()->guildListCount == 3; }, "the guild list");
  EXPECT_EQ(audit(), "");
  const GuildListItem* full = nullptr;
  for (const auto& [index, item] : page()->curGuildListItem)
    if (item && item->myGuild && item->myGuild->cur_member >= item->myGuild->max_member)
      full = item.get();
  ASSERT_NE(full, nullptr);
  ASSERT_NE(full->btnSlot.get(), nullptr);
  bool listed = false;
  for (const auto& c : testkit::LayoutAudit::controls())
    if (c.object == full->btnSlot.get()) {
      listed = true;
      EXPECT_FALSE(c.reachable);
      EXPECT_EQ(c.why, "not interactable");
    }
  EXPECT_TRUE(listed);
  EXPECT_EQ(golden("guild-list"), "");
}

// The mode hub as a returning player sees it once its expedition check has
// answered: the four modes' record lines, the tower key count and the
// expedition counter.
TEST_F(StoreScreensTest, TheModeHubMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  GameView::loadPage("battleroad", false);
  settleOn([] { return in("scMain", "캔버스/page/battleroad") != nullptr; }, "the mode hub");
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("mode-hub"), "");
}

// A member of the sample world's open guild on its timeline: the members'
// lines and notices (a Korean name and one with markup shown as typed), the
// player's guild panel and the open banquet with its join button.
class GuildScreensTest : public StoreScreensTest {
protected:
  void beforeLoading() override {
    StoreScreensTest::beforeLoading();
    ASSERT_TRUE(world.keepGuild({ "Wolves", { { "id", testkit::SampleGuild::kOpenGuild } } }));
  }
};

TEST_F(GuildScreensTest, TheGuildTimelineMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  GameView::loadPage("guild", false);
  settleOn(
      [] {
        engine::Object* o = in("scMain", "캔버스/page/guild/타임라인/banq");
        return o != nullptr && GuildData::getChatList().has_value();
      },
      "the guild timeline");
  EXPECT_EQ(audit(), "");
  // The banquet's countdown runs in wall time.
  if (engine::Object* clock = in("scMain", "캔버스/page/guild/타임라인/banq/textRemain"))
    clock->setActive(false);
  EXPECT_EQ(golden("guild"), "");
}

// A returning player's battle room, drawn once the war state has arrived:
// the player's side, the nine opponents, the season's buttons.
class BattleRoomScreensTest : public ScreensTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override {
    ScreensTest::beforeLoading();
    player.skipErrand();
  }
};

TEST_F(BattleRoomScreensTest, TheBattleRoomIsLaidOutAndMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadBattleRoom();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && in("scBattleRoom", "캔버스/page/battle_room/playerside"); }, 1200));
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("battle-room"), "");
}

// The PvP season page of a returning player, drawn once the war state has
// arrived: BP, grade and its bar, the phase, the two opponent cards and the
// buttons. Its refill, refresh and season countdowns and the phase's dates
// follow the wall clock; they are left out.
TEST_F(BattleRoomScreensTest, ThePvpSeasonPageMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  GameView::loadPage("battle", false);
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && WarData::player_war && in("scMain", "캔버스/page/battle/objMyInfo"); },
      1200));
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(audit(), "");
  for (const char* clock :
       { "캔버스/page/battle/imgBgRemain", "캔버스/page/battle/textRefresh",
         "캔버스/page/battle/textBattlePeriodSe", "캔버스/page/battle/textBattlePeriod" })
    if (engine::Object* o = in("scMain", clock)) o->setActive(false);
  EXPECT_EQ(golden("pvp-season"), "");
}

// The battle room's battle log and season reward popups, opened by taps:
// the log's rows with their grade points and no guild flag on a row
// without a guild; the season result with its grade emblem's points.
TEST_F(BattleRoomScreensTest, TheBattleLogAndTheSeasonRewardMatchTheirPictures) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadBattleRoom();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && in("scBattleRoom", "캔버스/page/battle_room/playerside"); }, 1200));
  for (int i = 0; i < 40; ++i) frame();
  const auto open = [this](const char* button, const char* popup) {
    EXPECT_EQ(tap(in("scBattleRoom", button)), "") << button;
    EXPECT_TRUE(frameUntil(
        [popup] { return topPopup() && topPopup()->name() == popup && quiet(); }, 600))
        << popup;
    for (int i = 0; i < 40; ++i) frame();
  };
  open("캔버스/page/battle_room/menu/btnLog", "battle_log");
  EXPECT_EQ(golden("battle-log"), "");
  EXPECT_EQ(tap(topPopup() ? topPopup()->tryFind("btnClose") : nullptr), "");
  EXPECT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  open("캔버스/page/battle_room/menu/btnReward", "rank_war");
  EXPECT_EQ(golden("rank-war"), "");
}

// A returning player's tower, not joined: the floor column from floor 1,
// the difficulty chooser and its summary, the join button.
class TowerScreensTest : public BattleRoomScreensTest {};

TEST_F(TowerScreensTest, TheTowerIsLaidOutAndMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadTower();
  ASSERT_TRUE(
      frameUntil([] { return quiet() && in("scTower", "캔버스/page/tower/none/btnIn"); }, 1200));
  // The doors of the floors opened at the login play no effect; the page
  // has settled once its images are in.
  for (int i = 0; i < 150; ++i) frame();
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("tower"), "");
}

// A returning player's expedition detail of idle slot 3: the map's name
// and stars, the five reward kinds at 0% before a card is chosen, the four
// empty places, the duration and the recruit-all and start buttons. The
// map list's countdowns run on the clock; the detail of an idle slot has
// none.
class SearchScreensTest : public BattleRoomScreensTest {};

TEST_F(SearchScreensTest, TheExpeditionDetailIsLaidOutAndMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadSearchScene();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && in("scSearch", "캔버스/page/search/goMid1/listMap/map3"); }, 1200));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(tap(in("scSearch", "캔버스/page/search/goMid1/listMap/map3")), "");
  EXPECT_EQ(tap(in("scSearch", "캔버스/page/search/go_tutorial_layer/btnClose")), "");
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(audit(), "");
  EXPECT_EQ(golden("search"), "");
}

// The same player's collection of complete slot 2: the result over the map
// list, every box open with its reward's picture and line under it.
TEST_F(SearchScreensTest, TheExpeditionResultIsLaidOutAndMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadSearchScene();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && in("scSearch", "캔버스/page/search/goMid1/listMap/map2"); }, 1200));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(tap(in("scSearch", "캔버스/page/search/goMid1/listMap/map2")), "");
  EXPECT_EQ(tap(in("scSearch", "캔버스/page/search/go_tutorial_layer/btnClose")), "");
  EXPECT_EQ(tap(in("scSearch", "캔버스/page/search/goMid2/btnReward")), "");
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && SearchPage::instance && SearchPage::instance->isAllRewardOpen; },
      1200));
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(audit(in("scSearch", "캔버스/page/search/goMidResult")), "");
  // Slot 1's countdown under the result runs on the clock: left out.
  engine::Object* clock = in("scSearch", "캔버스/page/search/goMid1/listMap/map1/txtProgress");
  ASSERT_NE(clock, nullptr);
  clock->setActive(false);
  EXPECT_EQ(golden("search-result"), "");
  clock->setActive(true);
}

// A returning player's infinite scene: the material dungeon's floor popup
// opened from the hub, on floor 1 with its rewards and today's buffs.
class InfiniteScreensTest : public BattleRoomScreensTest {};

TEST_F(InfiniteScreensTest, TheInfiniteEntryPopupIsLaidOutAndMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadInfinite();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && in("scInfinite", "캔버스/page/infinite/btnDungeonMaterial"); }, 1200));
  in("scInfinite", "캔버스/page/infinite/btnDungeonMaterial")
      ->getComponent<engine::Button>()
      ->onClick.invoke();
  ASSERT_TRUE(frameUntil(
      [] { return quiet() && GameView::isTopPopup(2, "enterinfinite") && !GameView::isOpenPopup; },
      600));
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(audit(in("scInfinite", "캔버스/popup/#cover/enterinfinite")), "");
  EXPECT_EQ(golden("infinite-entry"), "");
}

// A returning player past the relation tutorial, in the room of card 1001 at
// relation level 12: the second room with its furniture to the console,
// header, gift bar on the raised list.
// The figure walks and reacts on its own random clock; it is left out.
class RelationScreensTest : public StoreScreensTest {
protected:
  void beforeLoading() override {
    StoreScreensTest::beforeLoading();
    world.finishTutorial();
  }
};

TEST_F(RelationScreensTest, ARelationRoomMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadRelationScene();
  settleOn([] { return Page_Relation_New::instance && in("scRelation", "캔버스/page_relation"); },
           "the relation list");
  Page_Relation_New* page = Page_Relation_New::instance;
  // Far enough along for the second room's furniture up to the console.
  auto card = CardData::get(1001, true);
  card->relation_level = 12;
  card->relation_exp = 4000;
  card->relation_prev = 3850;
  card->relation_next = 4500;
  page->OpenRoom(card);
  settleOn([page] { return page->roomShown() && !page->lock_open_room; }, "the room");
  page->onClickGift();
  ASSERT_TRUE(
      frameUntil([page] { return engine::Tween::count(page->go_list_gift.get()) == 0; }, 300));
  settleOn([page] { return page->isOpenGiftList; }, "the raised gift list");
  EXPECT_EQ(audit(page->object()), "");
  engine::Object* figure = in("scRelation", "캔버스/page_relation/room/stage");
  ASSERT_NE(figure, nullptr);
  figure->setActive(false);
  EXPECT_EQ(golden("relation-room"), "");
  figure->setActive(true);
}

// The same room after a gift that raises card 1001 from relation level 8
// to 9: the level-up popup over the second room.
TEST_F(RelationScreensTest, TheRelationLevelUpPopupMatchesItsPicture) {
  reach([this] { return player.reachedHome() && quiet() && in("scMain", "캔버스/page/main"); },
        "the home page");
  SceneControl::loadRelationScene();
  settleOn([] { return Page_Relation_New::instance && in("scRelation", "캔버스/page_relation"); },
           "the relation list");
  Page_Relation_New* page = Page_Relation_New::instance;
  auto card = CardData::get(1001, true);
  card->relation_level = 8;
  card->relation_exp = 1700;
  card->relation_prev = 1350;
  card->relation_next = 1750;
  auto gift = std::make_shared<Gift>();
  gift->gift_id = 1;
  gift->count = 5;
  RelationData::setGiftOne(gift, true);
  page->OpenRoom(card);
  settleOn([page] { return page->roomShown() && !page->lock_open_room; }, "the room");
  world.server().setAnswer(
      "card/doGiftNew",
      testkit::StandInAnswer::xml(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><card><card_id>1001</card_id>"
          "<level>5</level><grade>1</grade><relation_level>9</relation_level>"
          "<relation_exp>1760</relation_exp><relation_prev>1750</relation_prev>"
          "<relation_next>2200</relation_next></card><gift><gift_id>1</gift_id><count>4</count>"
          "<org_count>5</org_count></gift></result>"));
  page->onClickGiftOne(1);
  page->go_popup_gift->getComponent<RelationPopupGift>()->onClickGift(0);
  settleOn(
      [] {
        return in("scRelation", "캔버스/popup/#cover/relationLevelup") != nullptr ||
               in("scRelation", "캔버스/popup/relationLevelup") != nullptr;
      },
      "the level-up popup");
  engine::Object* figure = in("scRelation", "캔버스/page_relation/room/stage");
  ASSERT_NE(figure, nullptr);
  figure->setActive(false);
  EXPECT_EQ(golden("relation-levelup"), "");
  figure->setActive(true);
}

}  // namespace
