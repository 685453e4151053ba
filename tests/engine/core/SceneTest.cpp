/*
 * Checks how scenes load, unload and fail, how scene files and templates turn into objects, and
 * how the component registry keeps names. Most tests start an operation, step frames until it is
 * done, then look at the object tree, the recorded hook events and the console text. Hook events
 * gather in one log, which a test empties before the part it wants to compare. The asset resolver
 * is static state, so the fixture takes it away again after each test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneFaults.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

using namespace engine;
using namespace coretest;

namespace {

const std::filesystem::path kScenes = std::filesystem::path(CLIENT_TESTING_DIR) / "scenes";

// A component with one text field. It is also the type that typed handles and expected children
// ask for in the tests.
class TestLabel : public Component {
public:
  std::string text;
};

enum class Mode { Off, On, Auto };

// Has one member for each kind of value the loader is tested on. The initializers differ from what
// the tests expect out of core_panel (count 3 against 9, speed 1.5 against 0.25, Off against
// Auto), so a field the loader skipped shows up as its default.
class TestPanel : public Component {
public:
  int count { 3 };
  float speed { 1.5f };
  bool flag { false };
  std::string title { "default" };
  Vec2 offset;
  Vec3 position;
  Color tint;
  ObjectHandle target;
  Handle<TestLabel> label;
  // Bound through child() and not field(): the path "header/caption" below the panel's own object
  // fills it, and it stays null when the file has no such child.
  Handle<TestLabel> caption;
  // An object handle, so its expected child is a bare object with no component type to go with it.
  ObjectHandle content;
  AssetRef<Sprite> icon;
  std::vector<AssetRef<Sprite>> icons;
  std::vector<int> numbers;
  Mode mode { Mode::Off };
};

void registerTypes() {
  ComponentRegistry::add<TestLabel>("TestLabel").field("text", &TestLabel::text);
  ComponentRegistry::add<Recorder>("Recorder").field("label", &Recorder::label);
  // Three kinds of binding: field() ties a key in the file to a member, child() ties a handle to a
  // path below the object, and expect() asks for a child with a given component but has no member
  // to put it in.
  ComponentRegistry::add<TestPanel>("TestPanel")
      .field("count", &TestPanel::count)
      .field("speed", &TestPanel::speed)
      .field("flag", &TestPanel::flag)
      .field("title", &TestPanel::title)
      .field("offset", &TestPanel::offset)
      .field("position", &TestPanel::position)
      .field("tint", &TestPanel::tint)
      .field("target", &TestPanel::target)
      .field("label", &TestPanel::label)
      .field("icon", &TestPanel::icon)
      .field("icons", &TestPanel::icons)
      .field("numbers", &TestPanel::numbers)
      .field("mode", &TestPanel::mode)
      .child("caption", &TestPanel::caption, "header/caption")
      .child("content", &TestPanel::content, "scroll/mask/content")
      .expect("footer", "TestLabel");
}

// Reads in binary so that the bytes reach the decoder unchanged. A file that cannot be opened
// gives an empty string and no error, so it is up to the caller to check what comes of it.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SceneTest : public CoreTest {
protected:
  void SetUp() override {
    // The base fixture is set up before eng() is used here, and TearDown goes the other way round.
    CoreTest::SetUp();
    registerTypes();
    eng().setSceneFolder(kScenes);
  }
  void TearDown() override {
    // A resolver left in place would reach into later tests, and
    // AssetReferencesKeepTheirTextWithoutAResolver counts on there being none.
    SceneLoader::setAssetResolver(nullptr);
    CoreTest::TearDown();
  }

  // A scene of one root with a recorder, by code.
  static void addScene(const std::string& name) {
    // The name is captured by value because the builder runs later, when the scene loads. Callers
    // pass string literals, so the string behind the reference is a temporary that is gone once
    // addScene returns.
    eng().registerScene(name,
                        [name](Scene& s) { s.createRoot(name)->addComponent<Recorder>(name); });
  }

  // Steps at most ten frames, and none if the operation is already done. Failed operations count
  // as done too, so tests that care must ask failed() as well. The ASSERT leaves only this helper;
  // the calling test goes on.
  static void runUntilDone(const std::shared_ptr<SceneOperation>& op) {
    for (int i = 0; i < 10 && !op->isDone(); ++i) step();
    ASSERT_TRUE(op->isDone());
  }
};

TEST_F(SceneTest, LoadCompletesOnALaterFrameWithHooksBeforeDone) {
  addScene("scTitle");
  auto* watcher = Object::create("watcher")->addComponent<Component>();
  auto op = eng().loadScene("scTitle", LoadMode::Additive);
  // The operation goes in as a parameter, not as a capture. A coroutine copies its parameters into
  // its own frame, while captures stay in the lambda object, a temporary that is destroyed at the
  // end of this statement, long before the routine resumes.
  watcher->startRoutine([](std::shared_ptr<SceneOperation> o) -> Routine {
    co_await o;
    note("done");
  }(op));
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0);
  // The first frame only moves progress to somewhere between 0 and 1; the second one activates the
  // scene and finishes the operation.
  step();
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0);
  EXPECT_LT(op->progress(), 1);
  EXPECT_EQ(eng().tryFind("/scTitle"), nullptr) << "not there before it activates";
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  // The whole first frame of the new scene is in this list. The waiting routine resumes after the
  // updates and before lateUpdate, so code that awaits a load finds the scene's objects already
  // awake and started.
  EXPECT_EQ(take(), (Events { "scTitle.awake", "scTitle.onEnable", "scTitle.start",
                              "scTitle.update", "done", "scTitle.lateUpdate" }));
  EXPECT_NE(eng().findScene("scTitle"), nullptr);
}

TEST_F(SceneTest, AdditiveAndUnloadWithAPersistentObject) {
  for (const char* n : { "A", "B", "C" }) addScene(n);
  runUntilDone(eng().loadScene("A", LoadMode::Single));
  Object* keeper = Object::create("keeper");
  keeper->addComponent<Recorder>("keeper");
  eng().dontDestroyOnLoad(keeper);
  runUntilDone(eng().loadScene("B", LoadMode::Additive));
  // Handles, not raw pointers, because some of these objects are about to be destroyed and alive()
  // must still be answerable afterwards.
  ObjectHandle a(eng().find("/A")), b(eng().find("/B")), k(keeper);
  ASSERT_TRUE(a && b);
  // Drops the events of the loads, so that the first entry of the next take() belongs to the
  // unload.
  take();

  auto unload = eng().unloadScene("A");
  EXPECT_FALSE(unload->isDone());
  runUntilDone(unload);
  // Only the first two entries are compared: the recorders of B and keeper go on writing their
  // updates into the same log.
  const Events afterUnload = take();
  EXPECT_EQ(afterUnload.front(), "A.onDisable");
  EXPECT_EQ(afterUnload[1], "A.onDestroy");
  EXPECT_FALSE(a.alive());
  EXPECT_TRUE(b.alive());
  EXPECT_EQ(eng().findScene("A"), nullptr);

  runUntilDone(eng().loadScene("C", LoadMode::Single));
  EXPECT_FALSE(b.alive()) << "a single load destroys the other scenes";
  EXPECT_TRUE(k.alive()) << "but not the persistent objects";
  EXPECT_EQ(eng().find("/keeper"), keeper);
  EXPECT_NE(eng().find("/C"), nullptr);
  EXPECT_EQ(eng().activeScene(), eng().findScene("C"));
  EXPECT_EQ(eng().scenes().size(), 2u);  // C and the persistent one
}

TEST_F(SceneTest, UnknownOrUnreadableScenesFailAsValues) {
  auto unknown = eng().loadScene("nowhere");
  // No step has run yet: a name that leads to no scene fails within the call itself. Failure is
  // reported through the operation, which also counts as done, so code waiting for it is not left
  // hanging.
  EXPECT_TRUE(unknown->isDone());
  EXPECT_TRUE(unknown->failed());
  auto broken = eng().loadScene("core_broken", LoadMode::Additive);
  runUntilDone(broken);
  EXPECT_TRUE(broken->failed());
  EXPECT_EQ(eng().findScene("core_broken"), nullptr);
  // The folder has a scene of this name, but it was not loaded here, and unloading needs a loaded
  // scene. This too is settled without a frame.
  auto notLoaded = eng().unloadScene("core_panel");
  EXPECT_TRUE(notLoaded->isDone());
  EXPECT_TRUE(notLoaded->failed());
}

TEST_F(SceneTest, FileFieldsExpectedChildrenAndBadEntries) {
  // The fault counts are static, so they start from zero here and the count checked below comes
  // from this load.
  SceneFaults::reset();
  // Stands in for real assets: every sprite reference but "ui/missing" gives a sprite without a
  // texture, named after its reference. That name is what the icon check below reads back.
  SceneLoader::setAssetResolver([](AssetKind kind, std::string_view ref) -> std::shared_ptr<Asset> {
    if (kind != AssetKind::Sprite || ref == "ui/missing") return nullptr;
    return std::make_shared<Sprite>(std::string(ref), nullptr, Rect {});
  });
  runUntilDone(eng().loadScene("core_panel", LoadMode::Additive));
  Object* panelObject = eng().find("/캔버스/panel");
  ASSERT_NE(panelObject, nullptr);
  auto* p = panelObject->getComponent<TestPanel>();
  ASSERT_NE(p, nullptr);
  Object* other = eng().find("/캔버스/other");

  EXPECT_EQ(p->count, 9);
  EXPECT_FLOAT_EQ(p->speed, 0.25f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->title, "제목");
  EXPECT_EQ(p->offset, (Vec2 { 1, 2 }));
  EXPECT_EQ(p->position, (Vec3 { 1, 2, 3 }));
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  EXPECT_FLOAT_EQ(p->tint.g, 0);
  // The alpha is an 8-bit channel scaled to the range 0 to 1: 128 / 255 is about 0.502, not
  // exactly one half.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
  // Both references lead to the same object. The object handle holds the object itself, the typed
  // handle its TestLabel component.
  EXPECT_EQ(p->target.get(), other);
  EXPECT_EQ(p->label.get(), other->getComponent<TestLabel>());
  EXPECT_EQ(p->numbers, (std::vector<int> { 1, 2, 3 }));
  EXPECT_EQ(p->mode, Mode::Auto);
  ASSERT_TRUE(p->icon);
  EXPECT_EQ(p->icon->name(), "ui/icon");
  ASSERT_EQ(p->icons.size(), 3u) << "a missing picture keeps its place in the list";
  EXPECT_TRUE(p->icons[0] && p->icons[2]);
  EXPECT_FALSE(p->icons[1]);
  // An entry that did not resolve still keeps the text of its reference, so it can be told which
  // picture is missing.
  EXPECT_EQ(p->icons[1].reference, "ui/missing");

  // Expected children the file leaves out are scene faults, each named,
  // and nothing is made in their place...
  EXPECT_EQ(panelObject->tryFind("header/caption"), nullptr);
  EXPECT_EQ(p->caption.get(), nullptr);
  EXPECT_EQ(panelObject->tryFind("footer"), nullptr);
  // At least two, for the caption and the footer. The count is not exact because the camera object
  // in this scene carries a TestPanel as well, which can add faults of its own.
  EXPECT_GE(SceneFaults::count(SceneFault::MissingObject), 2u) << SceneFaults::summary();
  EXPECT_TRUE(Console::contains("TestPanel expects 'header/caption' (TestLabel), which is not there"));
  EXPECT_TRUE(Console::contains("TestPanel expects 'footer' (TestLabel), which is not there"));
  // ...a child whose field the file points elsewhere is none...
  EXPECT_EQ(panelObject->tryFind("scroll/mask/content"), nullptr);
  // The file binds content to "custom", so the path given at registration is neither looked for
  // nor built.
  EXPECT_EQ(p->content.get(), panelObject->findChild("custom"));
  // ...and code that builds a tree on purpose makes them by its own call.
  SceneLoader::createExpected(*panelObject);
  // The call above makes the whole chain, header and then caption, adds the TestLabel and fills
  // the panel's handle, which was null until now.
  Object* caption = panelObject->find("header/caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(p->caption.get(), caption->getComponent<TestLabel>());
  EXPECT_NE(panelObject->find("footer")->getComponent<TestLabel>(), nullptr);

  // What the loader could not use is logged and the code's default kept.
  EXPECT_TRUE(Console::contains("noSuchField"));
  EXPECT_TRUE(Console::contains("NoSuchType"));
  auto* cameraPanel = eng().find("/카메라")->getComponent<TestPanel>();
  ASSERT_NE(cameraPanel, nullptr);
  // 1.5 and 3 are the initializers in TestPanel, while the disabled state and the position below
  // do come from the file.
  EXPECT_FLOAT_EQ(cameraPanel->speed, 1.5f);
  EXPECT_EQ(cameraPanel->count, 3);
  EXPECT_FALSE(cameraPanel->enabled());
  EXPECT_TRUE(nearlyEqual(eng().find("/카메라")->position(), { 0, 0, -10 }));
}

TEST_F(SceneTest, AssetReferencesKeepTheirTextWithoutAResolver) {
  runUntilDone(eng().loadScene("core_panel", LoadMode::Additive));
  auto* p = eng().find("/캔버스/panel")->getComponent<TestPanel>();
  EXPECT_EQ(p->icon.reference, "ui/icon");
  EXPECT_FALSE(p->icon);
  EXPECT_EQ(p->icons.size(), 3u);
}

TEST_F(SceneTest, TemplatesDecodeAndInstantiateWithHooks) {
  const std::string text = readFile(kScenes / "core_cell.fragment.json");
  // A view of the string's bytes without a copy, so text has to stay alive and unchanged while the
  // decoder reads.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  auto asset = AssetDecoders::decode(AssetKind::Template, "cell", bytes);
  auto cell = std::dynamic_pointer_cast<Template>(asset);
  ASSERT_NE(cell, nullptr);

  Object* grid = Object::create("grid");
  grid->makeRect();
  ComponentRegistry::add<Recorder>("Recorder");
  Object* a = cell->instantiate(grid);
  // Puts the copy at child index 0, ahead of the first one, which was appended without a
  // placement.
  Object* b = cell->instantiate(grid, CopyPlacement::reset(0));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(grid->child(0), b);
  auto* pa = a->getComponent<TestPanel>();
  EXPECT_EQ(pa->count, 4);
  EXPECT_EQ(pa->target.get(), a->findChild("icon")) << "paths start at the fragment's root";
  EXPECT_EQ(pa->label.get(), a->findChild("icon")->getComponent<TestLabel>());
  // Each copy refers to its own icon child. Handles carried over unchanged from the template would
  // make both copies share one target.
  EXPECT_NE(b->getComponent<TestPanel>()->target.get(), pa->target.get());
  EXPECT_EQ(pa->caption.get(), nullptr) << "a template's missing child is not made either";
  EXPECT_EQ(a->tryFind("header/caption"), nullptr);
  EXPECT_GE(SceneFaults::count(SceneFault::MissingObject), 1u);
  EXPECT_FLOAT_EQ(a->width(), 200);
  EXPECT_TRUE(a->activeInHierarchy());

  // Well-formed JSON that does not describe a fragment. Parsing it directly and decoding it by
  // kind both answer with null.
  const std::string junk = "{\"root\": 5}";
  EXPECT_EQ(Template::parse("junk", junk), nullptr);
  EXPECT_EQ(
      AssetDecoders::decode(AssetKind::Template, "junk",
                            std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size())),
      nullptr);
}

TEST_F(SceneTest, ADestroyedTemplateCopyServesTheNextOneAsAFreshCopy) {
  const std::string text = readFile(kScenes / "core_cell.fragment.json");
  auto cell = Template::parse("cell", text);
  ASSERT_NE(cell, nullptr);
  // A type of its own, not Recorder again: a type holds one name, so registering Recorder as
  // "TestWatch" would take the name "Recorder" away from it.
  struct Watch : Recorder {
    using Recorder::Recorder;
  };
  ComponentRegistry::add<Watch>("TestWatch");
  Object* grid = Object::create("grid");
  grid->makeRect();

  // Stays untouched throughout, as the measure of what a new copy looks like.
  Object* fresh = cell->instantiate(grid);
  Object* a = cell->instantiate(grid);
  ASSERT_TRUE(fresh && a);
  // A life's worth of changes: fields, names, flags, placement, a child and
  // a component of its own, a child switched off.
  auto* pa = a->getComponent<TestPanel>();
  pa->count = 99;
  pa->title = "changed";
  // Points out of the copy on purpose. The reused copy must refer to its own icon again, not to
  // the grid.
  pa->target = grid;
  a->setName("used");
  a->setLocalScale({ 3, 3, 3 });
  a->findChild("icon")->setActive(false);
  a->findChild("icon")->getComponent<TestLabel>()->text = "x";
  Object* extra = Object::create("extra", a);
  extra->addComponent<Recorder>("extra");
  a->addComponent<Recorder>("added");
  // Taken while the object lives. The same memory comes back as b later, and these handles must
  // still read as none then, so a handle cannot go by the address alone.
  const ObjectHandle oldA(a);
  const Handle<TestPanel> oldPanel(pa);
  destroy(a);
  // The copy is retired by the time this frame has run, and only then is the next one asked for.
  step();
  EXPECT_FALSE(oldA) << "the old life's handles read as none";
  events().clear();

  Object* b = cell->instantiate(grid);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b, a) << "the retired copy is reused";
  EXPECT_FALSE(oldA);
  EXPECT_FALSE(oldPanel);
  EXPECT_EQ(b->name(), "cell");
  EXPECT_EQ(b->childCount(), fresh->childCount()) << "the child added in the last life is gone";
  EXPECT_EQ(b->findChild("extra"), nullptr);
  ASSERT_NE(b->findChild("icon"), nullptr);
  EXPECT_TRUE(b->findChild("icon")->activeInHierarchy());
  EXPECT_EQ(b->findChild("icon")->getComponent<TestLabel>()->text, "★");
  EXPECT_EQ(b->getComponent<Recorder>(), nullptr) << "the added component is gone";
  auto* pb = b->getComponent<TestPanel>();
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->count, 4);
  // Back to the initializer in TestPanel, not the "changed" of the life before.
  EXPECT_EQ(pb->title, "default");
  EXPECT_EQ(pb->target.get(), b->findChild("icon")) << "references into the copy point into it";
  EXPECT_EQ(pb->label.get(), b->findChild("icon")->getComponent<TestLabel>());
  EXPECT_TRUE(nearlyEqual(b->localScale(), { 1, 1, 1 }));
  EXPECT_TRUE(b->activeInHierarchy());

  // A second copy while the first lives is a new one.
  EXPECT_NE(cell->instantiate(grid), b);

  // The hooks of a reused copy run as for a new one.
  auto watched = Template::parse("w", R"({"name":"w","components":[{"type":"TestWatch"}]})");
  // This first life goes through a full frame and is then destroyed, and its events are dropped.
  // The start and awake in the final list can therefore only come from the second life. The label
  // "r" is the recorder's own default, as the template sets none.
  Object* w = watched->instantiate(grid);
  step();
  destroy(w);
  step();
  events().clear();
  EXPECT_EQ(watched->instantiate(grid), w);
  step();
  EXPECT_EQ(take(), (Events { "r.awake", "r.onEnable", "r.start", "r.update", "r.lateUpdate" }));
}

TEST_F(SceneTest, ExpectedChildrenComeBeforeHooks) {
  // A screen reads its bound children in awake; the loader must have made them.
  struct Screen : TestPanel {
    // Looks at the handle during awake itself. A check after the load could not tell whether the
    // child was bound before or after the hook ran.
    void awake() override { note(caption ? "caption ready" : "caption missing"); }
  };
  ComponentRegistry::add<Screen>("TestScreen").child("caption", &Screen::caption, "header/caption");
  // Registered under a name that differs from the file's, so the scene is found by its
  // registration and not by its file name.
  eng().registerSceneFile("screen", kScenes / "core_screen.scene.json");
  runUntilDone(eng().loadScene("screen", LoadMode::Additive));
  EXPECT_EQ(take(), (Events { "caption ready" }));
}

}  // namespace

namespace {
// Two types that nothing else here registers, so passing their names around does not disturb the
// types the fixture relies on.
struct RenamedA : engine::Component {};
struct RenamedB : engine::Component {};
}  // namespace

// A type holds one name: registering it again under another drops the old
// one, and a type whose name another took over keeps none of it.
TEST(ComponentRegistry, NamesFollowTheLatestRegistration) {
  using engine::ComponentRegistry;
  ComponentRegistry::add<RenamedA>("RenamedOld");
  ComponentRegistry::add<RenamedA>("RenamedNew");
  // This pointer is kept through all the registrations below, which is only valid because an entry
  // stays where it is when its type loses its name.
  const engine::ComponentType* a = ComponentRegistry::find("RenamedNew");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ComponentRegistry::find("RenamedOld"), nullptr);

  // The name changes hands: a lookup now gives the entry of RenamedB, and the entry of RenamedA
  // lives on but is marked as not registered.
  ComponentRegistry::add<RenamedB>("RenamedNew");
  const engine::ComponentType* b = ComponentRegistry::find("RenamedNew");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_FALSE(a->registered);

  ComponentRegistry::add<RenamedA>("RenamedAgain");
  EXPECT_EQ(ComponentRegistry::find("RenamedNew"), b);
  // Registering the type again revives its old entry under the new name instead of making a second
  // one.
  EXPECT_EQ(ComponentRegistry::find("RenamedAgain"), a);
  EXPECT_TRUE(a->registered && b->registered);

  const auto names = ComponentRegistry::names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "RenamedAgain"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "RenamedOld"), 0);
}

TEST_F(SceneTest, AChildWithoutAPositionSitsAtItsAnchorsWhateverTheParentsPivot) {
  // With the pivot at (1, 1) the parent's local origin lies in that corner and not in its centre.
  // Reading a missing position as local (0, 0) would put the child's pivot there, when its anchors
  // ask for the parent's full 240 by 56.
  eng().registerScene("rects", [](Scene& scene) {
    ASSERT_TRUE(SceneLoader::buildScene(R"({ "objects": [ {
      "name": "corner",
      "rect": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [240, 56] },
      "children": [
        { "name": "fill", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
        { "name": "placed", "position": [5, 6, 0], "rect": { "size": [10, 10] } } ] } ] })",
                                        scene));
  });
  runUntilDone(eng().loadScene("rects", LoadMode::Additive));
  Object* corner = eng().find("/corner");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->find("fill")->worldRect(), corner->worldRect());
  EXPECT_EQ(corner->find("fill")->anchoredPosition(), (Vec2 { 0, 0 }));
  // A position the file gives is kept as the local position.
  EXPECT_EQ(corner->find("placed")->localPosition().x, 5);
}

// A component that holds something with an identity of its own, so it has
// no copy: a copy made anew would show none of its fields.
class TestTimer : public Component {
public:
  // Has to be written out: declaring a copy constructor, even a deleted one, takes away the
  // implicit default constructor that addComponent needs here.
  TestTimer() = default;
  TestTimer(const TestTimer&) = delete;
  TestTimer& operator=(const TestTimer&) = delete;
  std::string title;
};

TEST_F(SceneTest, WhatHoldsAComponentThatCannotBeCopiedIsRefusedNamingTypeAndObject) {
  ComponentRegistry::add<TestTimer>("TestTimer").field("title", &TestTimer::title);
  // The timer sits on the child, so the error must name the full path "/cell/remain" and not just
  // the root. The label on the root can be copied and is no cause for refusal.
  const std::string tree =
      R"({"name": "cell", "components": [{"type": "TestLabel"}],
          "children": [{"name": "remain", "components": [{"type": "TestTimer"}]}]})";

  const auto file = std::filesystem::path(::testing::TempDir()) / "core_uncopyable.scene.json";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the load reads it.
  std::ofstream(file) << R"({"objects": [)" << tree << "]}";
  eng().registerSceneFile("core_uncopyable", file);
  auto op = eng().loadScene("core_uncopyable", LoadMode::Additive);
  runUntilDone(op);
  // Only after the operation is done, since a load takes several frames. Removed earlier, the file
  // might be missing when read, and the load would fail for the wrong reason.
  std::filesystem::remove(file);
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("TestTimer on /cell/remain"), std::string::npos) << op->error();
  EXPECT_EQ(eng().findScene("core_uncopyable"), nullptr);

  std::string error;
  auto fragment = Template::parse("cell", tree);
  // Parsing succeeds; the refusal comes only when a copy is asked for.
  ASSERT_NE(fragment, nullptr);
  EXPECT_EQ(fragment->instantiate(nullptr), nullptr);
  EXPECT_EQ(SceneLoader::buildTree(nlohmann::json::parse(tree), &error), nullptr);
  EXPECT_NE(error.find("TestTimer on /cell/remain"), std::string::npos) << error;

  // Code may still put one on an object, but a copy of it is refused.
  Object* cell = Object::create("cell");
  Object::create("remain", cell)->addComponent<TestTimer>();
  // The failures above may have logged the same text, which would satisfy the check below even if
  // this refusal said nothing.
  Console::clear();
  EXPECT_EQ(Object::instantiate(*cell), nullptr);
  EXPECT_TRUE(Console::contains("TestTimer on /cell/remain")) << "a scene object, by its path";
}
