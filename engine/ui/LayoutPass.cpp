#include "engine/ui/LayoutPass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

struct Participant {
  Handle<Component> component;
  LayoutParticipant* participant { nullptr };
};

std::vector<Participant>& tracked() {
  static std::vector<Participant> list;
  return list;
}

struct Entry {
  LayoutParticipant* participant { nullptr };
  // The participant's own object.
  const Object* object { nullptr };
  // The topmost object of the participant's tree.
  const Object* top { nullptr };
  int depth { 0 };
  // Position in the tracked list: equal depths keep that order.
  std::size_t index { 0 };
};

// The live, running participants under `root` when given, else in every
// tree or, with `changedOnly`, in the trees marked changed; forgets the ones that are
// gone or switched off, which track themselves again when they come back.
// Equal depths keep the tracked list's order whatever the scope, so a pass
// over some trees does, tree by tree, what a pass over all of them does.
void collect(const Object* root, bool changedOnly, std::vector<Entry>& out) {
  auto& list = tracked();
  out.clear();
  std::erase_if(list, [](const Participant& t) {
    const Component* c = t.component.get();
    return !c || !c->isActiveAndEnabled();
  });
  for (const Participant& t : list) {
    const Object* o = t.component->object();
    if (root && o != root && !o->isChildOf(root)) continue;
    int depth = 0;
    const Object* top = o;
    for (; top->parent(); top = top->parent()) ++depth;
    if (changedOnly && !top->layoutDirty()) continue;
    out.push_back({ t.participant, o, top, depth, out.size() });
  }
  // What is taken now is laid out now; a change the pass itself makes
  // marks its tree again for the next one.
  if (!root)
    for (const Entry& e : out) e.top->clearLayoutDirty();
}

// Whether what a participant on `o` reads may have changed since `seen`:
// the object itself, its children, or an ancestor's rectangle (which the
// object's own rectangle and its stretched children's follow).
bool changedSince(const Object* o, std::uint64_t seen) {
  if (o->layoutChildrenChangedAt() > seen) return true;
  for (const Object* a = o; a; a = a->parent())
    if (a->layoutSelfChangedAt() > seen) return true;
  return false;
}

}  // namespace

void LayoutPass::layout(const Object* root, bool changedOnly) {
  // The pass runs every frame: the outermost one reuses one list, so a warm
  // frame allocates nothing. A rebuild asked for from inside a pass gets its own.
  static std::vector<Entry> reused;
  static bool inPass = false;
  std::vector<Entry> own;
  std::vector<Entry>& entries = inPass ? own : reused;
  struct PassMark {
    bool& flag;
    bool was;
    ~PassMark() { flag = was; }
  } mark { inPass, inPass };
  inPass = true;
  collect(root, changedOnly, entries);
  if (entries.empty()) return;
  // Within the changed trees, a step whose inputs have not changed since it
  // last began is left out; checked as the step comes, so that what an
  // earlier step of this pass changed counts. The stamp is taken before the
  // step, so a change the step makes itself brings it back in the next pass.
  // (A root canvas's step also reads the screen, whose change lays out
  // everything; a scroll view's last step always runs.)
  auto due = [changedOnly](const Entry& e, std::uint64_t& at) {
    if (changedOnly && !changedSince(e.object, at)) return false;
    at = Object::layoutStamp();
    return true;
  };
  for (const Entry& e : entries)
    if (due(e, e.participant->m_preparedAt)) e.participant->beforeLayout();
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const Entry& e : entries)
    if (due(e, e.participant->m_sizedAt)) e.participant->computeSize();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (due(*it, it->participant->m_placedAt)) it->participant->placeChildren();
  for (const Entry& e : entries) e.participant->afterLayout();
}

void LayoutPass::run() {
  // A frame in which nothing the layout reads has changed since the last
  // pass began, that pass itself having changed nothing, is left as it is:
  // the pass would place everything where it stands. Otherwise only the
  // trees something changed in are laid out: a tree's participants read
  // only their own tree (and the screen), so the others would stay where
  // they stand. The first pass, a new screen size and a change of unknown
  // place lay out everything.
  static std::uint64_t seen = 0;
  static bool ranOnce = false;
  static Vec2 screen;
  const std::uint64_t stamp = Object::layoutStamp();
  const Vec2 size = Screen::size();
  if (ranOnce && stamp == seen && size == screen) return;
  const bool everything = !ranOnce || size != screen || Object::layoutChangedEverywhere();
  ranOnce = true;
  seen = stamp;
  screen = size;
  Object::clearLayoutChangedEverywhere();
  layout(nullptr, !everything);
}

void LayoutPass::forceRebuild(Object& root) {
  layout(&root);
}

void LayoutPass::track(Component& component, LayoutParticipant& participant) {
  // Tracked afresh: the next pass sizes and places it whatever changed.
  participant.m_preparedAt = 0;
  participant.m_sizedAt = 0;
  participant.m_placedAt = 0;
  auto& list = tracked();
  for (const Participant& t : list)
    if (t.component.get() == &component) return;
  list.push_back({ Handle<Component>(&component), &participant });
}

}  // namespace engine
