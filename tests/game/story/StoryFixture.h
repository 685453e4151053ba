#pragma once
// What the story tests share: the engine and the game's modules installed,
// the shipped scene files, the sample world's portrait, picture and story
// bundles registered with the loader, and a way to play a story text of a
// test's own in the shipped "scDialogue".

#include <string>

#include "../title/LoaderTestSupport.h"
#include "campaign/InterDialogue.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "story/Dialogue.h"
#include "story/StoryModule.h"

namespace storytest {

namespace fs = std::filesystem;
inline const fs::path kWorldBundles =
    fs::path(CLIENT_TESTING_DIR) / "fixtures" / "server" / "titlebundles";

class StoryTest : public loadertest::LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    engine::Resources::setRoot(loadertest::kAssetResources);
    GameView::reset();
    StartupHooks::reset();
    SceneControl::reset();
    InterDialogue::reset();
    StoryModule::reset();
    engine::Input::current().reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    installGameModules();
    TextureLoader::init(host);
    SceneControl::init(host, nullptr);
    Setting::locale_image = "LOCALE_KO";
    engine::Engine::get().setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::Engine::get().registerScene("scMain", [](engine::Scene& s) { s.createRoot("main"); });
    for (const char* name : { "locale_ko", "charmain", "bg" }) {
      auto opened = engine::AssetBundle::openFile(kWorldBundles / (std::string(name) + ".bundle"));
      ASSERT_TRUE(opened.bundle) << opened.error;
      TextureLoader::addAssetBundle(name, opened.bundle);
    }
  }
  void TearDown() override {
    engine::Input::current().reset();
    GameView::reset();
    SceneControl::reset();
    InterDialogue::reset();
    StoryModule::reset();
    LoaderTest::TearDown();
  }

  // Plays `text` under the story name `name` (or the bundle's story of that
  // name when text is empty) and waits for its first step.
  Dialogue* play(const std::string& name, const std::string& text = {}, float dt = 1 / 60.0f) {
    if (!text.empty())
      TextureLoader::saveToMemory("locale_ko", name,
                                  std::make_shared<engine::TextAsset>(name, text));
    InterDialogue::textName = name;
    InterDialogue::playerName = "플레이어";
    SceneControl::flow = SceneControl::Flow::m2m;
    auto op = engine::Engine::get().loadScene("scDialogue", engine::LoadMode::Additive);
    stepUntil([&] { return op->isDone(); }, 20, dt);
    engine::Scene* scene = engine::Engine::get().findScene("scDialogue");
    engine::Object* root = scene ? scene->tryFind("캔버스") : nullptr;
    story = root ? root->getComponent<Dialogue>() : nullptr;
    return story.get();
  }
  bool storyOver() const { return !story || story->ended; }
  std::string line() const {
    return story && story->textContents ? story->textContents->text() : "";
  }
  std::string speaker() const { return story && story->textName ? story->textName->text() : ""; }
  static void press(engine::Key key, float dt = 1 / 60.0f) {
    engine::Input::current().press(key);
    engine::Input::current().release(key);
    step(2, dt);
  }

  engine::Handle<Dialogue> story;
};

}  // namespace storytest
