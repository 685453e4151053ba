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
  int depth { 0 };
  // Position in the tracked list: equal depths keep that order.
  std::size_t index { 0 };
};

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// The live, running participants (under `root` when given); forgets the
// ones that are gone or switched off, which track themselves again when
// they come back.
void collect(const Object* root, std::vector<Entry>& out) {
  auto& list = tracked();
  out.clear();
  std::erase_if(list, [](const Participant& t) {
    const Component* c = t.component.get();
    return !c || !c->isActiveAndEnabled();
  });
  for (const Participant& t : list) {
    const Object* o = t.component->object();
    if (root && o != root && !o->isChildOf(root)) continue;
    out.push_back({ t.participant, depthOf(*o), out.size() });
  }
}

}  // namespace

void LayoutPass::layout(const Object* root) {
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
  collect(root, entries);
  if (entries.empty()) return;
  for (const Entry& e : entries) e.participant->beforeLayout();
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const Entry& e : entries) e.participant->computeSize();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->participant->placeChildren();
  for (const Entry& e : entries) e.participant->afterLayout();
}

void LayoutPass::run() {
  // A frame in which nothing the layout reads has changed since the last
  // pass began, that pass itself having changed nothing, is left as it is:
  // the pass would place everything where it stands.
  static std::uint64_t seen = 0;
  static bool ranOnce = false;
  static Vec2 screen;
  const std::uint64_t stamp = Object::layoutStamp();
  const Vec2 size = Screen::size();
  if (ranOnce && stamp == seen && size == screen) return;
  ranOnce = true;
  seen = stamp;
  screen = size;
  layout(nullptr);
}

void LayoutPass::forceRebuild(Object& root) {
  layout(&root);
}

void LayoutPass::track(Component& component, LayoutParticipant& participant) {
  auto& list = tracked();
  for (const Participant& t : list)
    if (t.component.get() == &component) return;
  list.push_back({ Handle<Component>(&component), &participant });
}

}  // namespace engine
