// The slot audit and the scene audit: with every landed part installed
// (and the shipped scenes loaded) nothing is missing, and leaving one
// part's install out shows up as exactly its rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ShellTestSupport.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/ProtocolHooks.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/SceneAudit.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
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
                                     "scGacha" }));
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

TEST_F(SceneAuditTest, AShippedSceneLeftOutShowsAsItsMissingRows) {
  loadScenes({ "scLoading", "scTitle" });
  std::set<std::string> fromMain;
  for (const SceneAudit::Row& r : SceneAudit::rows())
    if ((r.scene == "scMain" || r.scene == "scDefence" || r.scene == "scDialogue" ||
         r.scene == "scGacha") &&
        r.ownerBuilt)
      fromMain.insert(r.name);
  EXPECT_EQ(names(SceneAudit::unregistered()), fromMain);
  EXPECT_NE(SceneAudit::report().find("popup notice\tshell\tscMain\tMISSING"), std::string::npos);
}
