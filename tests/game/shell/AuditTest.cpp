// The slot audit and the scene audit: with every landed part installed
// (and the shipped scenes loaded) nothing is missing, and leaving one
// part's install out shows up as exactly its rows. The navigation audit:
// every page and popup has a way in, waits for a screen not built yet, or
// is listed with its reason; a binding taken out of a loaded copy shows as
// the screens it alone led to. And the layout audit
// over every page and popup the shipped scenes carry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneLoopbackTest.h"
#include "ShellTestSupport.h"
#include "card_ui/Page_Troop.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFaults.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "growth/LordData.h"
#include "growth/PlayerLordData.h"
#include "modes/expedition/SearchModel.h"
#include "modes/expedition/SearchPage.h"
#include "modes/expedition/SearchRewardBox.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/NavigationAudit.h"
#include "shell/SceneAudit.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shop/GachaData.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/Page_Guild.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorldGuild.h"
#include "title/TitleMain.h"
#include "title/TitleMinigame.h"

namespace {

std::set<std::string> names(const std::vector<const SlotAudit::Slot*>& slots) {
  std::set<std::string> out;
  for (const SlotAudit::Slot* s : slots) out.insert(s->name);
  return out;
}

std::set<std::string> names(const std::vector<const SceneAudit::Row*>& rows) {
  std::set<std::string> out;
  for (const SceneAudit::Row* r : rows) out.insert(r->name);
  return out;
}

}  // namespace

TEST(SlotAuditTest, EveryBuiltOwnerFillsItsSlotsAndAMissingInstallShows) {
  // Every row names its slot once and an owner.
  std::set<std::string> seen;
  for (const SlotAudit::Slot& s : SlotAudit::slots()) {
    EXPECT_TRUE(seen.insert(s.name).second) << s.name;
    EXPECT_FALSE(s.owner.empty()) << s.name;
  }
  installGameModules();
  EXPECT_TRUE(SlotAudit::unfilled().empty()) << SlotAudit::report();
  EXPECT_EQ(SlotAudit::report().find("EMPTY"), std::string::npos);

  // As if the title's install line were gone: what it fills reads empty,
  // and the audit names exactly those slots.
  TitleMain::reset();
  EXPECT_EQ(names(SlotAudit::unfilled()),
            (std::set<std::string> {
                "TitleMain::hooks.showLoginButtons", "TitleMain::hooks.pauseMiniGame",
                "TitleMain::hooks.masterDataReady", "TitleMain::hooks.preLoadTroopInfoTexture" }));
  EXPECT_NE(SlotAudit::report().find("TitleMain::hooks.pauseMiniGame\ttitle\tEMPTY"),
            std::string::npos);
  // Before any install nothing is owed: every empty slot waits for its owner.
  resetGameModules();
  EXPECT_TRUE(SlotAudit::unfilled().empty());
  EXPECT_NE(SlotAudit::report().find("TitleMain::hooks.pauseMiniGame\ttitle\twaits for its owner"),
            std::string::npos);
}

class SceneAuditTest : public LoadingSceneTest {
protected:
  void SetUp() override {
    LoadingSceneTest::SetUp();
    GameView::reset();
    SceneControl::reset();
    engine::installEngineModules();
    installGameModules();
  }
  void TearDown() override {
    resetGameModules();
    LoadingSceneTest::TearDown();
  }
  // Loads the shipped scenes the table names, each above the loading scene.
  void loadScenes(const std::vector<std::string>& scenes) {
    loadLoadingScene();
    for (const std::string& name : scenes) {
      if (name == "scLoading") continue;
      auto op = engine::Engine::get().loadScene(name, engine::LoadMode::Additive);
      ASSERT_TRUE(frameUntil([&] { return op->isDone(); }, 30)) << name;
      ASSERT_FALSE(op->failed()) << name << ": " << op->error();
    }
    frame(2);
  }
};

TEST_F(SceneAuditTest, ShippedScenesRegisterEveryBuiltOverlayPopupAndPage) {
  const std::vector<std::string> scenes = SceneAudit::scenes();
  EXPECT_EQ(std::set<std::string>(scenes.begin(), scenes.end()),
            (std::set<std::string> { "scLoading", "scTitle", "scMain", "scDefence", "scDialogue",
                                     "scGacha", "scBattleRoom", "scRelation", "scInfinite",
                                     "scTower", "scSearch" }));
  loadScenes(scenes);
  EXPECT_TRUE(SceneAudit::unregistered().empty()) << SceneAudit::report();
  // Every field the shipped scenes bind finds its object.
  for (const auto& line : engine::Console::lines())
    EXPECT_EQ(line.text.find("scene '"), std::string::npos) << line.text;
  // The title minigame is bound into the title scene.
  engine::Object* title = engine::Engine::get().tryFind("TitleMain");
  ASSERT_NE(title, nullptr);
  engine::Object* game = title->getComponent<TitleMain>()->titleMiniGame.get();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game->getComponent<TitleMinigame>(), nullptr);
}

TEST_F(SceneAuditTest, EveryShippedSceneAndTemplateBindsEveryPathItsComponentsExpect) {
  namespace fs = std::filesystem;
  engine::SceneFaults::reset();
  std::vector<std::string> scenes = SceneAudit::scenes();
  for (const auto& file : fs::directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "scenes")) {
    const std::string name = file.path().filename().string();
    const auto dot = name.find(".scene.json");
    if (dot != std::string::npos &&
        std::find(scenes.begin(), scenes.end(), name.substr(0, dot)) == scenes.end())
      scenes.push_back(name.substr(0, dot));
  }
  loadScenes(scenes);
  std::size_t templates = 0;
  for (const auto& file :
       fs::recursive_directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "resources")) {
    if (file.path().string().find(".prefab.json") == std::string::npos) continue;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto t = engine::Template::parse(file.path().filename().string(), text, &error);
    ASSERT_NE(t, nullptr) << file.path() << ": " << error;
    engine::Object* copy = t->instantiate(nullptr);
    ASSERT_NE(copy, nullptr) << file.path();
    engine::destroy(copy);
    ++templates;
  }
  frame(1);
  EXPECT_GT(templates, 100u);
  std::string listing;
  for (const std::string& line : engine::SceneFaults::lines()) listing += line + "\n";
  EXPECT_EQ(listing, "") << engine::SceneFaults::summary();
}

TEST_F(SceneAuditTest, AShippedSceneLeftOutShowsAsItsMissingRows) {
  loadScenes({ "scLoading", "scTitle" });
  std::set<std::string> fromMain;
  for (const SceneAudit::Row& r : SceneAudit::rows())
    if ((r.scene == "scMain" || r.scene == "scDefence" || r.scene == "scDialogue" ||
         r.scene == "scGacha" || r.scene == "scBattleRoom" || r.scene == "scRelation" ||
         r.scene == "scInfinite" || r.scene == "scTower" || r.scene == "scSearch") &&
        r.ownerBuilt)
      fromMain.insert(r.name);
  EXPECT_EQ(names(SceneAudit::unregistered()), fromMain);
  EXPECT_NE(SceneAudit::report().find("popup notice\tshell\tscMain\tMISSING"), std::string::npos);
}

namespace {

// The audit's line for a key.
const NavigationAudit::Entry* entry(const std::vector<NavigationAudit::Entry>& all,
                                    const std::string& key) {
  for (const auto& e : all)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace

TEST_F(SceneAuditTest, EveryShippedScreenHasAWayInOrIsListedWithItsReason) {
  loadScenes(SceneAudit::scenes());
  EXPECT_TRUE(NavigationAudit::tableProblems().empty())
      << ::testing::PrintToString(NavigationAudit::tableProblems());
  EXPECT_TRUE(NavigationAudit::missing().empty()) << NavigationAudit::report();
  EXPECT_TRUE(NavigationAudit::staleNoOpener().empty())
      << ::testing::PrintToString(NavigationAudit::staleNoOpener());

  const auto all = NavigationAudit::listing();
  ASSERT_GT(all.size(), 100u);
  using S = NavigationAudit::State;
  // The three bindings of the home page, found in the scene.
  for (const auto& [key, button] : std::vector<std::pair<std::string, std::string>> {
           { "card", "/캔버스/page/main/menu/btnDeck" },
           { "mix", "/캔버스/page/main/menu/btnMix" },
           { "main_banner", "/캔버스/page/main/mainBanner" } }) {
    const auto* e = entry(all, key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(e->state, S::Reached) << key;
    const bool found = std::any_of(e->roads.begin(), e->roads.end(), [&](const auto& r) {
      return r.way == NavigationAudit::Way::SceneButton && r.from == "main" &&
             r.by.find(button) != std::string::npos;
    });
    EXPECT_TRUE(found) << key << "\n" << NavigationAudit::report();
  }
  // The card tiles' awakening button, read from their template.
  const auto* awake = entry(all, "awake");
  ASSERT_NE(awake, nullptr);
  EXPECT_EQ(awake->state, S::Reached);
  ASSERT_FALSE(awake->roads.empty());
  EXPECT_EQ(awake->roads.front().from, "card");
  // The PvP season page, behind the home page's battle button, leads on to
  // the deck page (and from it the card list) and the reward list.
  const auto* season = entry(all, "battle");
  ASSERT_NE(season, nullptr);
  EXPECT_EQ(season->state, S::Reached) << NavigationAudit::report();
  for (const char* key : { "card_deploy", "card_info", "battle_reward" }) {
    const auto* e = entry(all, key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(e->state, S::Reached) << key << ": " << e->note;
  }
  for (const char* key : { "card_deploy", "battle_reward" }) {
    const auto* e = entry(all, key);
    const bool fromSeason = std::any_of(e->roads.begin(), e->roads.end(),
                                        [](const auto& r) { return r.from == "battle"; });
    EXPECT_TRUE(fromSeason) << key;
  }
  // The hero mileage popup's button stays hidden: no way in, listed so.
  const auto* mileage = entry(all, "hero_mileage");
  ASSERT_NE(mileage, nullptr);
  EXPECT_EQ(mileage->state, S::NoOpener);
  EXPECT_TRUE(mileage->roads.empty());
  EXPECT_NE(NavigationAudit::report().find("popup hero_mileage\tno opener"), std::string::npos);
}

TEST_F(SceneAuditTest, TheModeScenesArePlacesAndTheHomeQuestButtonOpensTheQuestList) {
  loadScenes(SceneAudit::scenes());
  const auto all = NavigationAudit::listing();
  using S = NavigationAudit::State;
  for (const std::string& place : NavigationAudit::places()) {
    const auto* e = entry(all, place);
    ASSERT_NE(e, nullptr) << place;
    EXPECT_EQ(e->kind, "scene");
    EXPECT_EQ(e->state, S::Reached) << place << "\n" << NavigationAudit::report();
  }
  // The expedition scene by the hub's button; the tower floor popup by a
  // button of the tower scene.
  const auto* search = entry(all, "scSearch");
  EXPECT_TRUE(std::any_of(search->roads.begin(), search->roads.end(), [](const auto& r) {
    return r.from == "battleroad" &&
           r.by.find("/캔버스/page/battleroad/btnSearch") != std::string::npos && r.refused.empty();
  })) << NavigationAudit::report();
  const auto* quest = entry(all, "quest_main");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->state, S::Reached);
  EXPECT_TRUE(std::any_of(quest->roads.begin(), quest->roads.end(), [](const auto& r) {
    return r.from == "main" && r.by.find("/캔버스/page/main/menu/btnQuest") != std::string::npos;
  })) << NavigationAudit::report();
  // The home page's own buttons for the other resources, the adjutant
  // screen and the lord page.
  for (const auto& [key, button] : { std::pair { "resource", "/캔버스/page/main/top/btnEtc" },
                                     std::pair { "adjutant", "/캔버스/page/main/menu/btnAdjutant" },
                                     std::pair { "lord", "/캔버스/page/main/menu/btnLord" } }) {
    const auto* e = entry(all, key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(e->state, S::Reached) << key << "\n" << NavigationAudit::report();
    const auto byButton = [&](const auto& r) {
      return r.from == "main" && r.by.find(button) != std::string::npos && r.refused.empty();
    };
    EXPECT_TRUE(std::any_of(e->roads.begin(), e->roads.end(), byButton))
        << key << "\n" << NavigationAudit::report();
  }
  // A button the home page shows only while its event runs counts, said so.
  EXPECT_NE(NavigationAudit::report().find(
                "btn_funevent, shown by its screen while the event switch \"fun\" is on"),
            std::string::npos);
}

TEST_F(SceneAuditTest, AHiddenOrCoveredButtonIsNoRoadAndAnUnregisteredKeyIsAProblem) {
  loadScenes(SceneAudit::scenes());
  engine::Scene* main = engine::Engine::get().findScene("scMain");
  ASSERT_NE(main, nullptr);
  // The hub's expedition button hidden: the expedition scene has no way in.
  engine::Object* search = main->tryFind("캔버스/page/battleroad/btnSearch");
  ASSERT_NE(search, nullptr);
  search->setActive(false);
  const std::vector<std::string> missing = NavigationAudit::missing();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "scSearch"), missing.end())
      << NavigationAudit::report();
  EXPECT_NE(NavigationAudit::report().find("btnSearch (not counted: hidden ("), std::string::npos)
      << NavigationAudit::report();
  search->setActive(true);
  EXPECT_TRUE(NavigationAudit::missing().empty()) << NavigationAudit::report();

  // A home button bound to a key nothing registers.
  engine::Object* quest = main->tryFind("캔버스/page/main/menu/btnQuest");
  ASSERT_NE(quest, nullptr);
  auto* button = quest->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(NavigationAudit::tableProblems().empty())
      << ::testing::PrintToString(NavigationAudit::tableProblems());
  engine::PersistentCall call;
  call.target = engine::ObjectHandle(main->tryFind("캔버스/page/main"));
  call.component = "Page_Main";
  call.method = "clickMenu";
  call.argument = std::string("quest");
  button->onClick.addPersistentCall(call);
  const auto problems = NavigationAudit::tableProblems();
  EXPECT_NE(::testing::PrintToString(problems).find(
                "button /캔버스/page/main/menu/btnQuest opens \"quest\", which no page or popup "
                "registers"),
            std::string::npos)
      << ::testing::PrintToString(problems);
}

// The home page as a player past the tutorial stands on it: every button
// of it that leads somewhere takes a finger's tap; one a picture covers
// does not.
class FingerAuditTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
};

TEST_F(FingerAuditTest, TheShownHomePagesRoadsTakeATapAndACoveredButtonIsNone) {
  ASSERT_EQ(GameView::curPageKey, std::optional<std::string>("main"));
  std::vector<std::string> refused;
  int roads = 0;
  for (const NavigationAudit::Road& r : NavigationAudit::sceneRoads())
    if (r.from == "page:main") {
      ++roads;
      if (!r.refused.empty()) refused.push_back(r.by + ": " + r.refused);
    }
  EXPECT_GT(roads, 20);
  EXPECT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
  const auto reachedByMix = [] {
    for (const NavigationAudit::Road& r : NavigationAudit::sceneRoads())
      if (r.to == "page:mix" && r.from == "page:main") return r.refused;
    return std::string("no road");
  };
  EXPECT_EQ(reachedByMix(), "");
  engine::Scene* main = engine::Engine::get().findScene("scMain");
  engine::Object* mix = main ? main->tryFind("캔버스/page/main/menu/btnMix") : nullptr;
  ASSERT_NE(mix, nullptr);
  engine::Object* cover = engine::Object::create("cover", mix->parent());
  cover->makeRect();
  cover->setAnchors({ 0, 0 }, { 1, 1 });
  cover->setSizeDelta({ 4000, 4000 });
  cover->addComponent<engine::Image>();
  EXPECT_EQ(reachedByMix(), "covered by " + cover->path());
  cover->setActive(false);
  EXPECT_EQ(reachedByMix(), "");
}

TEST_F(SceneAuditTest, ABindingTakenOutShowsAsTheScreensOnlyItLedTo) {
  loadScenes(SceneAudit::scenes());
  engine::Scene* main = engine::Engine::get().findScene("scMain");
  ASSERT_NE(main, nullptr);
  engine::Object* mix = main->tryFind("캔버스/page/main/menu/btnMix");
  ASSERT_NE(mix, nullptr);
  auto* button = mix->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick = engine::UiEvent<> {};
  // The mix page goes, and with it what only its rows open.
  EXPECT_EQ(NavigationAudit::missing(),
            (std::vector<std::string> { "mix", "mix_card", "mix_info", "mix_select" }))
      << NavigationAudit::report();
  EXPECT_NE(NavigationAudit::report().find("page mix\tNO WAY IN"), std::string::npos);
}

namespace {

// Every page and popup of the shipped scenes, each opened by its key on the
// home page of a player past the tutorial (the sample world's data), laid
// out so that a player can use it at 4:3, 16:9 and 19.5:9. The scripted
// player's road covers only some of them; this covers the rest. The
// screens read the sample world's text table, as the runner's client reads
// it from the world's locale bundle, so a label the code writes shows. The
// ticker band passes over every screen while a ticker message runs, as
// meant: the screens are audited with none running.
class EveryScreenLayoutTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    world.server().setAnswer("tickerMsg/doGetTickerMsg",
                             testkit::StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                                         "<result></result>"));
    MainSceneLoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(readSampleTexts());
  }
  void TearDown() override {
    L::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // Screens whose page-loading cover stays until their own flow ends (a
  // draw's scene, the boutique's list answer): the gacha and shop loopback
  // tests (tests/shop) audit them at the three screens as a player reaches
  // them.
  static bool byFlowOnly(const std::string& key) {
    static const std::set<std::string> keys { "gacha", "gacha_in", "gacha_list", "boutique" };
    return keys.count(key) > 0;
  }

  // The first card of the player's deck (0 for none).
  static int firstDeckCard() {
    auto player = PlayerData::get();
    auto deck = player ? CardData::getDeploy(player->deck) : nullptr;
    if (deck)
      for (const Deploy::Slot& slot : Deploy::readSlots(deck->card_list))
        if (slot.cardId > 0) return slot.cardId;
    return 0;
  }

  // What a popup is opened with where every caller gives it something (none
  // for the rest), so that the rows a player taps are there: the granted
  // rewards' popup shows a reward list, the equipment list a card's pieces,
  // the skill conditions a skill card's.
  static std::optional<GameView::Args> argumentsOf(const std::string& key) {
    if (key == "attachment")
      if (auto card = CardData::get(firstDeckCard(), true))
        return GameView::Args { std::string("weapon"), card->getArmyType(), 1, card->card_id };
    if (key == "pvp_skill_cond")
      if (auto card = CardData::get(2001, true)) return GameView::Args { card, 2, 12 };
    // The lord popups show the sample world's first lord.
    if (key == "lord_buff") return GameView::Args { PlayerLordData::getPlayerLord(1) };
    if (key == "lord_reset")
      return GameView::Args { PlayerLordData::getPlayerLord(1), GameView::Action() };
    if (key == "lord_cond_card_list") return GameView::Args { LordData::getLordMainModel(1) };
    if (key == "lord_reset_complete")
      return GameView::Args { LordData::getTotalLordPointForLevelup(1, 2) };
    // A guild row opens its guild; a member row, the member's profile.
    if (key == "guild_info") {
      auto guild = std::make_shared<Guild>();
      guild->id = testkit::SampleGuild::kRequestGuild;
      guild->name = "Crows";
      guild->master_name = "Haru";
      guild->intro = "We are Crows";
      guild->is_public = 1;
      guild->level = 1;
      guild->cur_member = 3;
      guild->max_member = 20;
      guild->next_exp = 1000;
      guild->contribution = 250;
      return GameView::Args { guild };
    }
    if (key == "guild_member") return GameView::Args { 201 };
    // The war state's answer opens the season result with 2 and the grade.
    if (key == "battle_result") return GameView::Args { 2, 5 };
    // The attendance popup opens on the regular track, as on a first login;
    // a mileage track's reward popup on the track its slot shows.
    if (key == "attendance") return GameView::Args { 1 };
    if (key == "mileagereward")
      if (auto track = GachaData::getMileageModelOne(1)) return GameView::Args { track };
    // The older expedition's end shows the area it was on.
    if (key == "search_reward") {
      auto area = std::make_shared<SearchModel>();
      area->name = "Hill";
      area->use_time = 90;
      area->difficult = 3;
      return GameView::Args { area, GameView::Action() };
    }
    // The home page's ranking button opens on the normal campaign's tab.
    if (key == "ranking") return GameView::Args { 7 };
    if (key == "rewardget")
      return GameView::Args { L::get("ID_POPUP_ITEMGET_MSG_TITLE_NAME").value_or(std::string()),
                              RewardManager::RewardList {
                                  std::make_shared<RewardItem>("Silver", 0, 1500),
                                  std::make_shared<RewardItem>("Cash", 0, 30) } };
    return std::nullopt;
  }

  // A problem line as the backlog lists it: its spans and screen size left
  // out, so that one entry stands for every screen shape and place.
  static std::string entryOf(const std::string& line) {
    static const std::regex spans(R"( ?(over )?-?\d+\.\.-?\d+ x -?\d+\.\.-?\d+| \(\d+ x \d+\)$)");
    return std::regex_replace(line, spans, "");
  }
  // What the shipped scenes are still to be mended for, one entry a line
  // (testing/fixtures/layout-backlog.txt): a problem listed there is let
  // be, every other fails; an entry is taken out once its screen is mended
  // (run with an empty list, the tests name every problem).
  static const std::set<std::string>& backlog() {
    static const std::set<std::string> entries = [] {
      std::set<std::string> out;
      std::ifstream in(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" /
                       "layout-backlog.txt");
      for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.insert(line);
      return out;
    }();
    return entries;
  }
  static void expectLaidOut(const std::map<std::string, std::string>& problems) {
    for (const auto& [key, found] : problems) {
      std::string left;
      std::istringstream lines(found);
      for (std::string line; std::getline(lines, line);)
        if (!backlog().contains(entryOf(line))) left += line + "\n";
      EXPECT_EQ(left, "") << key;
    }
  }

  // Every screen is audited strictly: blank controls, crossed pictures and
  // a row's buttons past it fail here unless the backlog lists them.
  const testkit::LayoutAudit::Strict strict;

  // The expedition page's detail of a searching and an idle slot, and its
  // result with three opened boxes.
  void auditSearchViews(SearchPage& page, std::map<std::string, std::string>& problems) {
    page.onClickSlot(1);
    page.closeTutorialLayer();
    frame(2);
    problems["scSearch detail, searching"] = auditEveryDevice(page.object());
    page.onClickSlot(3);
    page.closeTutorialLayer();
    frame(2);
    problems["scSearch detail, idle"] = auditEveryDevice(page.object());
    // A kind's panel, opened by a tap on the kind, beside the kind it
    // explains.
    for (const int kind : { 1, 3, 5 }) {
      page.onClickRewardSlot(kind);
      frame(2);
      problems["scSearch detail, kind panel " + std::to_string(kind)] =
          auditEveryDevice(page.object());
      page.showRewardInfoPopup(false);
      page.clearSlotRewardTextColor();
    }
    page.build();
    page.buildResult("s0*100,s0*200,s0*300", "1,1,3");
    frameUntil([&] { return page.isAllRewardOpen; }, 300);
    problems["scSearch result"] = auditEveryDevice(page.goMidResult.get());
    // A reward's picture 190 units below its chest, where it once landed, is
    // off the skeleton it sits on: the audit names both.
    ASSERT_FALSE(page.list_reward_box.empty());
    const SearchRewardBox* box = page.list_reward_box.front().get();
    engine::Object* reward = box ? box->obj_reward.get() : nullptr;
    ASSERT_NE(reward, nullptr);
    const engine::Vec3 on = reward->localPosition();
    reward->setLocalPosition({ on.x, on.y - 190, on.z });
    frame();
    const std::string off =
        testkit::LayoutAudit::describe(testkit::LayoutAudit::check(page.goMidResult.get()));
    EXPECT_NE(off.find(reward->path() + "/imgReward: picture"), std::string::npos) << off;
    EXPECT_NE(off.find("off its box " + box->object()->path() + " "), std::string::npos) << off;
    reward->setLocalPosition(on);
    frame();
    page.onClickOk();
  }

  static bool pageLoadingShown() {
    const LoadingPage* cover = GameView::loadingPageObj.get();
    return cover && cover->object()->activeInHierarchy();
  }
  static engine::Object* shown(const GameView::ViewPtr& view) {
    engine::Object* go = view ? view->go.get() : nullptr;
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  static engine::Object* topPopup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty())
        if (engine::Object* go = shown(layer.stack.back())) return go;
    return nullptr;
  }
  // Opens the popup, audits it at the three shapes and closes it again.
  std::string auditOpened(const std::string& key, std::optional<GameView::Args> args) {
    GameView::loadPopup(key, std::move(args));
    settle();
    frame(40);
    engine::Object* popup = topPopup();
    std::string found = popup ? auditEveryDevice(popup) : "does not show\n";
    closeEveryPopup();
    return found;
  }
  void closeEveryPopup() {
    for (int round = 0; round < 4 && GameView::getPopupCount() > 0; ++round) {
      std::vector<int> types;
      for (auto& [type, layer] : GameView::popupDataDict) types.push_back(type);
      for (const int type : types) GameView::unloadAllPopup(type);
      settle();
    }
  }
};

TEST_F(EveryScreenLayoutTest, EveryPageIsLaidOutAtThreeAspectRatios) {
  // The home page's own loading cover goes first.
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  // The lord page's guide, shown on a first visit, covers the page until
  // closed; the page is audited as it is seen afterwards.
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  std::map<std::string, std::string> problems;
  // By copy: a screen's flow may register views again under the loop.
  std::vector<std::string> keys;
  for (const auto& [key, view] : GameView::pageMap) keys.push_back(key);
  for (const std::string& key : keys) {
    if (key == "main" || byFlowOnly(key)) continue;
    GameView::loadPage(key, false);
    settle();
    frameUntil([] { return !pageLoadingShown(); }, 600);
    // What the page opens by itself over it is audited with the popups.
    closeEveryPopup();
    frame(40);
    if (engine::Object* page = shown(GameView::pageMap[key]))
      problems[key] = auditEveryDevice(page);
    else
      problems[key] = "does not show\n";
    GameView::unloadPage(key);
    GameView::loadPage("main", false);
    settle();
    frameUntil([] { return !pageLoadingShown(); }, 600);
  }
  ASSERT_FALSE(problems.empty());
  expectLaidOut(problems);
}

// The popups in four parts, each its own case: every popup opened, drawn at
// three shapes and closed is the longest audit, and a part of it keeps one
// case well inside the time a case is given on a loaded machine.
class EveryPopupLayoutTest : public EveryScreenLayoutTest,
                             public ::testing::WithParamInterface<int> {};
constexpr int kPopupParts = 4;

TEST_P(EveryPopupLayoutTest, EveryPopupIsLaidOutAtThreeAspectRatios) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  std::map<std::string, std::string> problems;
  std::vector<std::string> keys;
  for (const auto& [key, type] : GameView::popupTypeMap) keys.push_back(key);
  for (std::size_t at = 0; at < keys.size(); ++at) {
    const std::string& key = keys[at];
    if (byFlowOnly(key) || static_cast<int>(at % kPopupParts) != GetParam()) continue;
    problems[key] = auditOpened(key, argumentsOf(key));
  }
  ASSERT_FALSE(problems.empty());
  expectLaidOut(problems);
}

INSTANTIATE_TEST_SUITE_P(Parts, EveryPopupLayoutTest, ::testing::Range(0, kPopupParts));

// The infinite scene, loaded in place of the main scene: its lobby page and
// the popups of its own layer.
TEST_F(EveryScreenLayoutTest, TheInfiniteSceneIsLaidOutAtThreeAspectRatios) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  SceneControl::loadInfinite();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
  settle();
  engine::Scene* scene = engine::Engine::get().findScene("scInfinite");
  ASSERT_NE(scene, nullptr);
  std::map<std::string, std::string> problems;
  problems["page infinite"] = auditEveryDevice(scene->tryFind("캔버스/page/infinite"));
  const auto floor = InfiniteData::getInfiniteInfoModel(1);
  ASSERT_TRUE(floor);
  const std::vector<std::shared_ptr<RewardItem>> rewards {
    std::make_shared<RewardItem>("Silver", 0, 100), std::make_shared<RewardItem>("Cash", 0, 5)
  };
  for (const auto& [key, args] : std::vector<std::pair<std::string, GameView::Args>> {
           { "use_inf_instant_select", GameView::Args { floor } },
           { "use_inf_instant_result", GameView::Args { rewards } },
           { "autorepeat", GameView::Args { 2, floor } },
           { "reward", GameView::Args { rewards, std::any() } },
           { "enterinfinite", GameView::Args { 1, 1 } },
           { "iteminfinite", GameView::Args {} },
           { "item_info_infinite", GameView::Args { RewardItem("Silver", 0, 100) } } }) {
    ASSERT_EQ(GameView::popupTypeMap[key], 2) << key;
    problems[key] = auditOpened(key, args);
  }
  problems["enterinfinite level-up"] = auditOpened("enterinfinite", GameView::Args { 2, 1001 });
  expectLaidOut(problems);
}

// Each mode scene, entered from the home page as the returning player: its
// page, and every popup of its own layer opened by key with its arguments,
// at the three shapes; the tower's page not joined and again in a run.
TEST_F(EveryScreenLayoutTest, EveryModeSceneAndItsLayerIsLaidOutAtThreeAspectRatios) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  struct ModeScene {
    const char* scene;
    void (*load)();
    const char* page;
  };
  const auto towerArgs = [](const std::string& key) -> std::optional<GameView::Args> {
    if (key == "firstRewardTower") return GameView::Args { 1 };
    if (key == "towerboss") return GameView::Args {};
    return argumentsOf(key);
  };
  for (const ModeScene& m :
       { ModeScene { "scTower", &SceneControl::loadTower, "캔버스/page/tower" },
         ModeScene { "scSearch", &SceneControl::loadSearchScene, "캔버스/page/search" } }) {
    m.load();
    ASSERT_TRUE(frameUntil([&] { return SceneControl::getCurSceneName() == m.scene; }, 600))
        << m.scene;
    settle();
    frameUntil([] { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }, 600);
    closeEveryPopup();
    frame(40);
    engine::Scene* scene = engine::Engine::get().findScene(m.scene);
    engine::Object* page = scene ? scene->tryFind(m.page) : nullptr;
    ASSERT_NE(page, nullptr) << m.scene;
    std::map<std::string, std::string> problems;
    problems[std::string(m.scene) + " page"] = auditEveryDevice(page);
    if (std::string(m.scene) == "scSearch") {
      // No layer of its own: the page's detail and result views instead.
      auditSearchViews(*page->getComponent<SearchPage>(), problems);
      expectLaidOut(problems);
      continue;
    }
    const std::optional<int> layer = SceneControl::popupLayerOf(m.scene);
    ASSERT_TRUE(layer) << m.scene;
    std::vector<std::string> keys;
    for (const auto& [key, type] : GameView::popupTypeMap)
      if (type == *layer) keys.push_back(key);
    ASSERT_FALSE(keys.empty()) << m.scene;
    for (const std::string& key : keys) {
      GameView::loadPopup(key, towerArgs(key));
      settle();
      frame(40);
      engine::Object* popup = topPopup();
      problems[key] = popup ? auditEveryDevice(popup) : "does not show\n";
      closeEveryPopup();
    }
    expectLaidOut(problems);
    if (std::string(m.scene) != "scTower") continue;
    // In a run: the floor panel and the deck buttons.
    TowerLogic::doTowerJoinNew(1, false);
    ASSERT_TRUE(frameUntil(
        [] {
          return TowerLogic::playerTower &&
                 TowerLogic::playerTower->status == TowerLogic::STATUS_IN &&
                 Comm::httpExcuters.empty();
        },
        600));
    closeEveryPopup();
    frame(40);
    EXPECT_EQ(auditEveryDevice(page), "") << "the tower page in a run";
  }
}

// The guild page's join requests with a request row drawn: laid out whole,
// and its refuse button 20 units past the row's end fails, naming the
// button and its row.
TEST_F(EveryScreenLayoutTest, TheGuildRequestRowKeepsItsButtonsAndOnePastItFails) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  GameView::loadPage("guild", false);
  settle();
  frameUntil([] { return !pageLoadingShown(); }, 600);
  closeEveryPopup();
  engine::Object* page = shown(GameView::pageMap["guild"]);
  ASSERT_NE(page, nullptr);
  auto request = std::make_shared<GuildReq>();
  request->id = 1;
  request->guild_id = testkit::SampleGuild::kRequestGuild;
  request->player_id = 301;
  request->sender = "Haru";
  request->title = "Let me in";
  GuildData::setGuildReqList(GuildData::List<GuildReq> { request });
  // The request tab of a guild's leader.
  auto* guild = page->getComponent<Page_Guild>();
  guild->curMode = 2;
  guild->curTab = 4;
  guild->procTab();
  frame(10);
  engine::Object* rows = page->tryFind(Page_Guild::kRequestRows);
  ASSERT_TRUE(rows && !rows->children().empty());
  engine::Object* row = rows->children().front();
  engine::Object* refuse = row->tryFind("btnNo");
  ASSERT_TRUE(refuse && refuse->activeInHierarchy());
  expectLaidOut({ { "the guild requests", auditEveryDevice(page) } });
  const engine::Vec2 at = refuse->anchoredPosition();
  const float past = row->worldRect().x + row->worldRect().width -
                     (refuse->worldRect().x + refuse->worldRect().width) + 20;
  refuse->setAnchoredPosition({ at.x + past, at.y });
  frame();
  const std::string found = testkit::LayoutAudit::describe(testkit::LayoutAudit::check(page));
  EXPECT_NE(found.find(refuse->path() + ": control"), std::string::npos) << found;
  EXPECT_NE(found.find("past its row " + row->path() + " "), std::string::npos) << found;
  refuse->setAnchoredPosition(at);
  frame();
  GuildData::setGuildReqList(std::nullopt);
}

TEST_F(EveryScreenLayoutTest, TheTroopDeckViewIsLaidOutWholeAndItsOldRowsFail) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  GameView::loadPage("card_troop", false);
  settle();
  frameUntil([] { return !pageLoadingShown(); }, 600);
  closeEveryPopup();
  engine::Object* page = shown(GameView::pageMap["card_troop"]);
  ASSERT_NE(page, nullptr);
  auto* troop = page->getComponent<Page_Troop>();
  // The view changes once the page's own slide has ended.
  frameUntil([troop] { return !troop->lockChangeView; }, 600);
  troop->onClickGotoDeck();
  settle();
  engine::Object* top = page->tryFind("deckContents/deploySlotTop");
  ASSERT_TRUE(frameUntil([top] { return top && top->activeInHierarchy(); }, 600));
  frame(60);
  ASSERT_FALSE(top->children().empty()) << "the deck's slots are built";
  // The list view has slid away below the screen; the deck view, with the
  // page's top panels it lies under, is what a player taps.
  engine::Object* deck = page->tryFind("deckContents");
  expectLaidOut({ { "the deck view", auditEveryDevice(deck) } });
  // The card strip and the buttons below it leave the slots whole: the
  // strip over the bottom row's lower half hid its cards and costs, though
  // their centres stayed clear for a tap.
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
  };
  std::vector<engine::Object*> below { page->tryFind("deckContents/scrollDeploy") };
  for (const char* button : { "normalUI/btnDeployAuto", "btnBubble", "deployBackBtn" })
    below.push_back(deck->tryFind(button));
  std::vector<engine::Object*> slots;
  for (const char* row : { "deploySlotTop", "deploySlotBottom" })
    for (engine::Object* slot : deck->tryFind(row)->children()) slots.push_back(slot);
  for (engine::Object* cost : deck->tryFind("slotCosts")->children()) slots.push_back(cost);
  for (engine::Object* o : below) {
    ASSERT_NE(o, nullptr);
    for (engine::Object* slot : slots)
      EXPECT_TRUE(apart(o->worldRect(), slot->worldRect()))
          << o->name() << " over " << slot->name();
  }
  // Where the top slot row stood, it lay over the top panels and took their
  // taps.
  top->setAnchoredPosition({ 0, 210 });
  frame();
  const std::string before = testkit::LayoutAudit::describe(testkit::LayoutAudit::check(deck));
  EXPECT_NE(before.find("top/panelSilver/btn: covered on its box by"), std::string::npos) << before;
  EXPECT_NE(before.find("top/panelCash/btn: covered on its box by"), std::string::npos) << before;
}

}  // namespace

// A popup audited again after each of its tabs, steps and toggles is pressed:
// what a tab shows, an opened drop-down and a moved page read as the popup
// first did, with nothing of the state left before it shown over the next.
TEST_F(EveryScreenLayoutTest, EveryPopupIsLaidOutAfterEachOfItsTabsAndStepsIsPressed) {
  frameUntil([] { return !pageLoadingShown(); }, 1200);
  const std::vector<std::pair<std::string, std::vector<std::string>>> popups {
    { "CardInfo", { "tabs/btnTab2", "tabs/btnTab3", "tabs/btnTab1", "btnSDMode" } },
    { "achievement", { "btn_tab2", "btn_tab3", "btn_tab4", "btn_tab5", "btn_tab1" } },
    { "quest_main", { "btnTab2", "btnTab3", "btnTab1" } },
    { "pay", { "tabs/tab2", "tabs/tab3", "tabs/tab5", "tabs/tab1" } },
    { "pay_package",
      { "tabs/tab3", "tabs/tab4", "tabs/tab5", "tabs/tab6", "tabs/tab9", "tabs/tab1" } },
    { "pay_new", { "tabs/tab2", "tabs/tab3", "tabs/tab4", "tabs/tab5", "tabs/tab1" } },
    { "attendance", { "btnWeek2", "btnWeek3", "btnWeek1" } },
    { "EquipSelectCondition", { "grades/gradeTab2", "conditions/conditionTab3" } },
    { "synequip", { "appear0", "appear1", "appear2" } },
    { "autorepeat", { "toggleCancelLose" } },
    { "useinstant", { "instantCountAdder/plus", "instantCountAdder/minus" } },
    { "sellskill", { "btnStepUp", "btnStepDown" } },
    { "ranking", { "btnNext", "btnPrev" } },
    { "episode", { "btnScrollRight", "btnScrollLeft" } },
    { "main_quest", { "btn_quest_right" } },
    { "artifice_info", { "btnArrowNext", "btnArrowPrev" } },
    { "enhance", { "full/btnFull" } },
  };
  std::map<std::string, std::string> problems;
  for (const auto& [key, presses] : popups) {
    ASSERT_TRUE(GameView::popupTypeMap.contains(key)) << key;
    GameView::loadPopup(key, argumentsOf(key));
    settle();
    frame(40);
    engine::Object* popup = topPopup();
    ASSERT_NE(popup, nullptr) << key;
    for (const std::string& path : presses) {
      engine::Object* at = popup->tryFind(path);
      engine::Button* button = at ? at->getComponent<engine::Button>() : nullptr;
      ASSERT_NE(button, nullptr) << key << " " << path;
      button->click();
      settle();
      frame(40);
      popup = topPopup();
      ASSERT_NE(popup, nullptr) << key << " closed by " << path;
      problems[key + " after " + path] = auditEveryDevice(popup);
    }
    closeEveryPopup();
  }
  expectLaidOut(problems);
}
