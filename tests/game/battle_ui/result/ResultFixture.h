#pragma once
// What the result screen tests share: the shipped battle scene with the
// popup prepared, a player, a text table that shows its keys and
// arguments, the request road on a scripted transport (the quest refresh),
// a host for scene changes whose battle teardown counts the ways out, and
// the popup clock driven by frames in the result state.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/requests/DefenceLogic.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/QuestLogic2.h"
#include "campaign/StageModel.h"
#include "engine/core/Input.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"
#include "tests/game/battle_ui/BattleUiFixture.h"

namespace resulttest {

using P = PopupDefenceOver;
using Mode = InterDefence::DefenceType;
using State = DefenceMain::DefenceState;

inline std::string xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

class ResultTest : public uitest::BattleUiTest {
protected:
  static constexpr const char* kBase = "http://game.test/game/";

  void SetUp() override {
    BattleUiTest::SetUp();
    // Only the battle scene is there to load: a way out that goes on to the
    // main scene finds none, so no home page asks the road for anything,
    // whatever an earlier case of the process registered.
    const std::filesystem::path scenes =
        std::filesystem::path(::testing::TempDir()) / ("result-scenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(scenes);
    std::error_code ec;
    // A folder left by an earlier run whose process had this number may
    // hold a link into another checkout, or one that points nowhere now.
    std::filesystem::remove(scenes / "scDefence.scene.json", ec);
    std::filesystem::create_symlink(
        std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes" / "scDefence.scene.json",
        scenes / "scDefence.scene.json", ec);
    engine::Engine::get().setSceneFolder(scenes);
    GameView::reset();
    // The scene's popups register as in the shipped client, whatever an
    // earlier case registered.
    GameView::registerComponents();
    GameView::init();
    SceneControl::reset();
    MapData::reset();
    InterDialogue::reset();
    QuestLogic2::reset();
    DefenceLogic::reset();
    WaveLogic::reset();
    DefenceStage::reset();
    Game::keyPush = true;
    L::dict = L::Dict {};
    for (const char* key :
         { "ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT3", "ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT1",
           "ID_PAGE_DEFENCE_MSG_INFINITE_STAGE_TEXT" })
      (*L::dict)[key] = std::string(key) + ":$0:$1";
    (*L::dict)["ID_DEFENCE_FAIL_MSG_"] = "ID_DEFENCE_FAIL_MSG_";
    for (int n = 1; n <= 8; ++n)
      (*L::dict)["ID_DEFENCE_FAIL_MSG_STAGE_" + std::to_string(n)] =
          "stage tip " + std::to_string(n);

    fake = std::make_unique<testkit::FakeTransport>();
    Web::setTransport(fake.get());
    engine::Engine::get().addPoller(fake.get());
    host = engine::Object::create("host")->addComponent<engine::Component>();
    engine::Engine::get().dontDestroyOnLoad(host->object());
    Comm::init(*host);
    Comm::initUrl(kBase);
    GameData::init();
    SceneControl::init(host, nullptr);
    SceneControl::unloadChk = false;
    waysOut = 0;
    SceneControl::hooks.battleTeardown = [this] { ++waysOut; };

    auto player = std::make_shared<Player>();
    player->name = "Ann";
    player->level = 5;
    player->prev_exp = 100;
    player->exp = 175;
    player->org_exp = 150;
    player->next_exp = 200;
    PlayerData::set(player, true);
    InterDefence::stageName = "Stage 1-1";
    auto stage = std::make_shared<StageModel>();
    stage->section_id = 2;
    stage->idx = 3;
    stage->next_stage = 4;
    InterDefence::stageModel = stage;
    InterDefence::sectionId = 2;
    InterDefence::stageIdx = 3;
  }
  void TearDown() override {
    Web::setTransport(nullptr);
    if (fake) engine::Engine::get().removePoller(fake.get());
    Comm::reset();
    GameData::reset();
    L::reset();
    GameView::reset();
    SceneControl::reset();
    InterDefence::reset();
    PlayerData::reset();
    BattleUiTest::TearDown();
  }

  // The scene loaded and the popup prepared for the current mode and
  // player; the battle then shows its result.
  void preparedResult() {
    loadBattleScene();
    ASSERT_NE(P::instance.get(), nullptr);
    P::prepare();
    DefenceMain::setDefenceState(State::Result);
  }

  // Frames of the popup clock (the state must let it run).
  static void clock(float seconds) { BattleUiTest::seconds(seconds); }

  // The quest refresh answers with a list, or with a server error.
  void questsAnswer(bool ok) {
    fake->enqueue("/game/quest2/Quest2List",
                  testkit::FakeAnswer::ok(ok ? xml("<quest2_list></quest2_list>")
                                             : xml("<message type=\"3\">ID_ERR</message>")));
  }
  int sent(const std::string& action) const {
    int n = 0;
    for (const auto& r : fake->requests())
      if (r.url.find(action) != std::string::npos) ++n;
    return n;
  }
  // Until the road is quiet, and a few frames more.
  void settle() {
    for (int i = 0; i < 120 && fake->pending() > 0; ++i) frame();
    frame(3);
  }

  static void press(const std::vector<engine::Key>& keys) {
    for (engine::Key k : keys) engine::Input::current().press(k);
    frame();
    for (engine::Key k : keys) engine::Input::current().release(k);
    frame();
  }

  static void show(const engine::ObjectHandle& o, bool on) { uiparts::show(o, on); }

  static std::shared_ptr<RewardItem> item(const std::string& type, int id, int amount) {
    return std::make_shared<RewardItem>(type, id, amount);
  }

  std::unique_ptr<testkit::FakeTransport> fake;
  engine::Component* host { nullptr };
  int waysOut { 0 };
};

}  // namespace resulttest
