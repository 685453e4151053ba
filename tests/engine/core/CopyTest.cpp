/*
 * Checks what Object::instantiate() makes of an object tree: its handles and callbacks, active
 * flags, hooks and placement. makeCell() builds a source tree whose Cell points at itself, at its
 * children and at an object outside; the tests copy that tree and look at where the copy's
 * references lead. Hooks show up in the shared event list, which take() reads and empties.
 */
#include "CoreTestSupport.h"
#include "engine/core/CallbackList.h"

using namespace engine;
using namespace coretest;

namespace {

class CopyTest : public CoreTest {};

// A list cell: references into its own tree and out of it.
class Cell : public Component {
public:
  int count { 0 };
  std::string title;
  ObjectHandle self;
  ObjectHandle icon;
  ObjectHandle outside;
  Handle<Recorder> iconRecorder;
  Handle<Recorder> outsideRecorder;
  std::vector<ObjectHandle> parts;
  CallbackList<> clicked;

  void onClick() { ++clicks; }
  // Counted per cell, so a test can tell whether the copy or the source received the click.
  int clicks { 0 };
};

struct Fixture {
  Object* outside {};
  Object* cell {};
  Object* icon {};
  Cell* data {};
};

Fixture makeCell() {
  Fixture f;
  f.outside = Object::create("outside");
  auto* outsideRecorder = f.outside->addComponent<Recorder>("outside");
  f.cell = Object::create("cell");
  // Inactive before the recorder is added to the icon, so the source runs no hooks while it is
  // built. The outside object is active, and its recorder does log awake and onEnable.
  f.cell->setActive(false);
  f.cell->setLocalPosition({ 5, 6, 0 });
  f.icon = Object::create("icon", f.cell);
  Object* label = Object::create("label", f.cell);
  label->setActive(false);
  auto* iconRecorder = f.icon->addComponent<Recorder>("icon");
  f.data = f.cell->addComponent<Cell>();
  f.data->count = 7;
  f.data->title = "카드";
  f.data->self = f.cell;
  f.data->icon = f.icon;
  f.data->outside = f.outside;
  f.data->iconRecorder = iconRecorder;
  f.data->outsideRecorder = outsideRecorder;
  // Two targets inside the tree and one outside, in one vector: a copy has to decide element by
  // element.
  f.data->parts = { f.icon, label, f.outside };
  f.data->clicked.add(Delegate<void()>::bind(f.data, &Cell::onClick));
  return f;
}

TEST_F(CopyTest, CopyRemapsReferencesIntoItsOwnTree) {
  Fixture f = makeCell();
  Object* list = Object::create("list");
  Object* copy = Object::instantiate(*f.cell, list);
  auto* data = copy->getComponent<Cell>();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data, f.data);
  Object* copyIcon = copy->findChild("icon");
  ASSERT_NE(copyIcon, nullptr);

  EXPECT_EQ(data->count, 7);
  EXPECT_EQ(data->title, "카드");
  EXPECT_EQ(data->self.get(), copy);
  EXPECT_EQ(data->icon.get(), copyIcon);
  EXPECT_EQ(data->iconRecorder.get(), copyIcon->getComponent<Recorder>());
  EXPECT_EQ(data->outside.get(), f.outside) << "targets outside the tree are kept";
  EXPECT_EQ(data->outsideRecorder.get(), f.outside->getComponent<Recorder>());
  ASSERT_EQ(data->parts.size(), 3u);
  EXPECT_EQ(data->parts[0].get(), copyIcon);
  EXPECT_EQ(data->parts[1].get(), copy->findChild("label"));
  EXPECT_EQ(data->parts[2].get(), f.outside);

  data->clicked.invoke();
  EXPECT_EQ(data->clicks, 1) << "a callback bound inside the tree follows the copy";
  EXPECT_EQ(f.data->clicks, 0);
  EXPECT_EQ(f.data->icon.get(), f.icon) << "the source is untouched";
}

TEST_F(CopyTest, FlagsAndHooksFollowTheSource) {
  Fixture f = makeCell();
  // Drops the events that the outside recorder logged in makeCell().
  take();
  Object* hidden = Object::instantiate(*f.cell, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->findChild("label")->activeSelf());
  EXPECT_TRUE(take().empty()) << "an inactive copy runs nothing";

  f.cell->setActive(true);
  take();
  Object* shown = Object::instantiate(*f.cell, nullptr);
  // The caller can set the copy up right after: its hooks already ran.
  EXPECT_EQ(take(), (Events { "icon.awake", "icon.onEnable" }));
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_FALSE(shown->findChild("label")->activeInHierarchy());
}

TEST_F(CopyTest, Placements) {
  Fixture f = makeCell();
  Object* holder = Object::create("holder");
  holder->setLocalPosition({ 100, 0, 0 });
  Object::create("first", holder);
  Object::create("second", holder);

  // The holder sits at x = 100: keeping the local placement puts the copy at world x = 105, and
  // keeping the world one gives it a local x of -95.
  Object* local = Object::instantiate(*f.cell, holder, CopyPlacement::keepLocal());
  EXPECT_TRUE(nearlyEqual(local->localPosition(), { 5, 6, 0 }));
  Object* world = Object::instantiate(*f.cell, holder, CopyPlacement::keepWorld());
  EXPECT_TRUE(nearlyEqual(world->position(), { 5, 6, 0 }));
  // The scale of 3 shows that reset() goes back to a scale of one instead of taking over the
  // source's. Index 1 puts this copy between first and second.
  f.cell->setLocalScale({ 3, 3, 3 });
  Object* reset = Object::instantiate(*f.cell, holder, CopyPlacement::reset(1));
  EXPECT_TRUE(nearlyEqual(reset->localPosition(), {}));
  EXPECT_EQ(reset->localScale(), Vec3::one());
  EXPECT_EQ(reset->siblingIndex(), 1);
  EXPECT_EQ(holder->childCount(), 5u);
}

TEST_F(CopyTest, CopyUnderItsOwnSourceIsFine) {
  Fixture f = makeCell();
  Object* copy = Object::instantiate(*f.cell, f.cell);
  EXPECT_EQ(copy->parent(), f.cell);
  EXPECT_EQ(copy->getComponent<Cell>()->self.get(), copy);
  // These are the icon and the label. The copy hangs under the tree it was taken from, so a walk
  // that met the new child would go on copying it.
  EXPECT_EQ(copy->childCount(), 2u) << "the copy does not contain itself";
}

}  // namespace
