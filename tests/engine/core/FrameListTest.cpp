// What the per-frame lists and the scene-file cache must keep exactly: a
// destruction asked for in the middle of a frame is seen by the rest of that
// frame's calls, and a scene file changed on disk is read again.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace coretest;

namespace {

class Early : public Recorder {
public:
  using Recorder::Recorder;
  static constexpr int kExecutionOrder = -10;
};

class FrameListTest : public CoreTest {};

TEST_F(FrameListTest, DestructionAskedMidFrameStopsLaterCallsOfThatFrame) {
  auto* killer = Object::create("killer")->addComponent<Early>("k");
  Object* doomed = Object::create("doomed");
  doomed->addComponent<Recorder>("d");
  Object* parent = Object::create("parent");
  Object* saved = Object::create("saved", parent);
  saved->addComponent<Recorder>("s");
  Object* lost = Object::create("lost", parent);
  lost->addComponent<Recorder>("l");
  Object* keeper = Object::create("keeper");
  auto* keeperRecorder = keeper->addComponent<Recorder>("c");
  step();
  take();

  // The whole object, a subtree (one child moved out again at once) and a
  // single component, all asked for by a component that runs first.
  killer->onUpdate = [&](Recorder&) {
    destroy(doomed);
    destroy(parent);
    saved->setParent(nullptr);
    destroy(keeperRecorder);
    killer->onUpdate = nullptr;
  };
  step();
  EXPECT_EQ(take(),
            (Events { "k.update", "s.update", "k.lateUpdate", "s.lateUpdate", "c.onDisable",
                      "c.onDestroy", "d.onDisable", "d.onDestroy", "l.onDisable", "l.onDestroy" }));
  step();
  EXPECT_EQ(take(), (Events { "k.update", "s.update", "k.lateUpdate", "s.lateUpdate" }));
}

TEST_F(FrameListTest, ASceneFileChangedOnDiskIsReadAgain) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("frame-list-scenes-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "cached.scene.json";
  auto load = [&] {
    auto op = eng().loadScene("cached", LoadMode::Single);
    for (int i = 0; i < 10 && !op->isDone(); ++i) step();
    EXPECT_FALSE(op->failed()) << op->error();
    Scene* s = eng().findScene("cached");
    return s && !s->roots().empty() ? s->roots().front()->name() : std::string("(none)");
  };
  eng().registerSceneFile("cached", file);
  std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": "first"}]})";
  EXPECT_EQ(load(), "first");
  EXPECT_EQ(load(), "first");
  std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": "second one"}]})";
  EXPECT_EQ(load(), "second one");
  std::ofstream(file, std::ios::trunc) << R"({"objects": )";
  auto broken = eng().loadScene("cached", LoadMode::Single);
  for (int i = 0; i < 10 && !broken->isDone(); ++i) step();
  EXPECT_TRUE(broken->failed());
  EXPECT_EQ(broken->error(), "not valid JSON");
  std::filesystem::remove_all(folder);
}

}  // namespace
