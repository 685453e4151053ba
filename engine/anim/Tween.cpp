#include "engine/anim/Tween.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/anim/ColorAccess.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SlabPool.h"

namespace engine {
namespace detail {

enum class TweenKind { Move, MoveBy, Shake, Scale, RotateBy, Colors, Value, ColorValue };

struct TweenState : Tracked {
  // Records come from the engine's slab pool: the hundreds of knock-backs,
  // fades and shakes a battle makes each second reuse freed slots instead
  // of going to the heap.
  static void* operator new(std::size_t size) { return SlabPool::allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    SlabPool::deallocate(block, size);
  }

  TweenKind kind { TweenKind::Move };
  // The runner's count bucket of the target's address.
  std::uint32_t bucket { 0 };
  TweenOptions options;
  ObjectHandle target;
  bool hasTarget { false };

  // Creation order: the runner steps its records in it.
  std::uint64_t sequence { 0 };
  // Waiting off the step list for its inactive target (see Runner::park).
  bool parked { false };
  // Found waiting in this step; parked when the step ends.
  bool toPark { false };
  std::int64_t madeInFrame { 0 };
  double lastReal { 0 };
  double elapsed { 0 };
  bool started { false };
  bool ended { false };

  // Move, Scale: from/to. "From" kinds fill both when made; the others read
  // `from` when they start.
  bool fromFixed { false };
  Vec3 from;
  Vec3 to;
  // MoveBy, RotateBy, Shake: what has been applied so far.
  float appliedShare { 0 };
  Vec3 appliedOffset;
  std::uint32_t noise { 0 };

  struct ColorTarget {
    Handle<Component> component;
    Color from;
    Color to;
  };
  std::vector<ColorTarget, SlabAllocator<ColorTarget>> colors;
  bool alphaOnly { false };
  Color colorAim;

  std::function<float()> getValue;
  std::function<void(float)> setValue;
  float valueFrom { 0 };
  float valueTo { 0 };
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
  Color colorFrom;
  Color colorTo;
};

}  // namespace detail

namespace {

using detail::TweenKind;
using detail::TweenState;

Vec3 lerp(Vec3 a, Vec3 b, float s) {
  return a + (b - a) * s;
}
float lerp(float a, float b, float s) {
  return a + (b - a) * s;
}
Color lerp(Color a, Color b, float s) {
  return { lerp(a.r, b.r, s), lerp(a.g, b.g, s), lerp(a.b, b.b, s), lerp(a.a, b.a, s) };
}

Vec3 positionOf(const Object& o, Space space) {
  return space == Space::Local ? o.localPosition() : o.position();
}
void placeAt(Object& o, Space space, Vec3 p) {
  if (space == Space::Local)
    o.setLocalPosition(p);
  else
    o.setPosition(p);
}

// A small generator of the tweens' own (xorshift32), seeded per shake.
float nextNoise(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s) / 4294967295.0f * 2.0f - 1.0f;
}

std::uint32_t nextShakeSeed() {
  static std::uint32_t counter = 0;
  std::uint32_t z = ++counter * 0x9E3779B9u;
  z ^= z >> 16;
  z *= 0x85EBCA6Bu;
  z ^= z >> 13;
  return z ? z : 1u;
}

class Runner {
public:
  static Runner& get() {
    static Runner runner;
    return runner;
  }

  TweenState& make(TweenKind kind, Object* target, TweenOptions options) {
    ensureSystem();
    auto state = std::make_unique<TweenState>();
    state->kind = kind;
    state->options = std::move(options);
    if (!(state->options.duration >= 0)) state->options.duration = 0;
    if (!(state->options.delay >= 0)) state->options.delay = 0;
    state->target = target;
    state->hasTarget = target != nullptr;
    if (target) target->markBranch();
    state->bucket = bucketOf(target);
    state->madeInFrame = Time::frameCount();
    state->lastReal = Time::realTime();
    state->sequence = ++m_made;
    ++m_perBucket[state->bucket];
    m_tweens.push_back(std::move(state));
    return *m_tweens.back();
  }

  ~Runner() { Object::setActivationWatcher(nullptr); }

  // A tween with neither delay nor duration lands on its aim inside the call
  // that makes it; its completion still waits for the animation phase.
  void jumpIfInstant(TweenState& t) {
    if (t.options.delay > 0 || t.options.duration > 0) return;
    if (t.hasTarget && !t.target.alive()) return;
    begin(t);
    apply(t, 1, 1);
  }

  void step() {
    const std::int64_t frame = Time::frameCount();
    const double real = Time::realTime();
    // Tweens made while this runs are appended and wait for the next frame;
    // a parked one its target wakes is put back in order (see unpark).
    m_stepping = true;
    m_end = m_tweens.size();
    for (m_at = 0; m_at < m_end; ++m_at) advance(*m_tweens[m_at], frame, real);
    m_stepping = false;
    // Ended records are let go only once both lists are whole again: what
    // their callables hold may destroy objects, whose watch comes back here.
    sweep(m_tweens, true);
    if (m_parkedEnded) {
      m_parkedEnded = false;
      sweep(m_parked, false);
    }
    m_dropped.clear();
  }

  // Moves a list's ended records to m_dropped and, with `parking`, the ones
  // found waiting to the parked list; the rest keep their order.
  void sweep(std::vector<std::unique_ptr<TweenState>>& list, bool parking) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::unique_ptr<TweenState>& t = list[i];
      if (t->ended) {
        --m_perBucket[t->bucket];
        if (!parking) --m_parkedPerBucket[t->bucket];
        m_dropped.push_back(std::move(t));
      } else if (parking && t->toPark) {
        t->toPark = false;
        t->parked = true;
        ++m_parkedPerBucket[t->bucket];
        m_parked.push_back(std::move(t));
      } else {
        if (kept != i) list[kept] = std::move(t);
        ++kept;
      }
    }
    list.resize(kept);
  }

  // Ends a record where it is; a parked one leaves its list at the next step.
  void stop(TweenState& t) {
    if (t.parked && !t.ended) m_parkedEnded = true;
    t.ended = true;
  }

  int stopAll(const Object* target) {
    int stopped = 0;
    // A pool return asks this of every object it parks, and most have no
    // tween among the hundreds running: an empty bucket settles it. The
    // parked list (hidden interface parts) is looked at only when it holds
    // a record of the bucket: what is parked was shown, so it rarely does.
    const std::uint32_t bucket = bucketOf(target);
    if (m_perBucket[bucket] == 0) return 0;
    auto stopIn = [&](auto& list) {
      for (auto& t : list)
        if (t->target.address() == target && !t->ended && t->hasTarget && t->target.alive()) {
          stop(*t);
          ++stopped;
        }
    };
    stopIn(m_tweens);
    if (m_parkedPerBucket[bucket] != 0) stopIn(m_parked);
    return stopped;
  }

  int count(const Object* target) const {
    if (target && m_perBucket[bucketOf(target)] == 0) return 0;
    int n = 0;
    auto tally = [&](const auto& list) {
      for (const auto& t : list)
        if (!t->ended &&
            (!target || (t->target.address() == target && t->hasTarget && t->target.alive())))
          ++n;
    };
    tally(m_tweens);
    tally(m_parked);
    return n;
  }

private:
  void ensureSystem() {
    if (m_registered) return;
    m_registered = true;
    Engine::get().addSystem(
        Phase::Animation, "tweens", [] { Runner::get().step(); }, 0);
    Object::setActivationWatcher([](Object& o) { Runner::get().unpark(o); });
  }

  // A tween whose target is inactive waits: it does not move, and on scaled
  // or unscaled time nothing of it changes until the target is active again
  // (or destroyed) at the start of some later step. Hidden interface objects
  // keep such tweens for a whole battle, so they wait off the step list,
  // and the target tells the runner when to look at them again.
  static void park(TweenState& t) {
    t.toPark = true;
    t.target->watchActivation();
  }

  // The target of parked tweens woke, began to be destroyed or went: they go
  // back into the step list where their creation order puts them. In a step,
  // one that lands after the record being stepped moves in this step, as it
  // would have had it never left.
  void unpark(const Object& target) {
    for (auto& t : m_tweens)
      if (t->toPark && t->target.address() == &target) t->toPark = false;
    if (m_parked.empty()) return;
    auto woken = std::stable_partition(
        m_parked.begin(), m_parked.end(),
        [&](const std::unique_ptr<TweenState>& t) { return t->target.address() != &target; });
    for (auto it = woken; it != m_parked.end(); ++it) {
      (*it)->parked = false;
      --m_parkedPerBucket[(*it)->bucket];
      const auto at = std::lower_bound(
          m_tweens.begin(), m_tweens.end(), (*it)->sequence,
          [](const std::unique_ptr<TweenState>& t, std::uint64_t s) { return t->sequence < s; });
      const auto index = static_cast<std::size_t>(at - m_tweens.begin());
      m_tweens.insert(at, std::move(*it));
      // Older than every record made in this step, so it lands among the
      // ones that move in it: before the one being stepped it waits for the
      // next step, as it would have in place.
      if (m_stepping) {
        ++m_end;
        if (index <= m_at) ++m_at;
      }
    }
    m_parked.erase(woken, m_parked.end());
  }

  static void advance(TweenState& t, std::int64_t frame, double real) {
    if (t.ended) return;
    // An object asked to be destroyed is gone for its tweens, even while it
    // lasts to the end of the frame.
    if (t.hasTarget && (!t.target.alive() || t.target->isDestroying())) {
      t.ended = true;
      return;
    }
    double dt = 0;
    switch (t.options.time) {
      case TimeMode::Scaled:
        dt = Time::deltaTime();
        break;
      case TimeMode::Unscaled:
        dt = Time::unscaledDeltaTime();
        break;
      case TimeMode::Real:
        dt = std::max(0.0, real - t.lastReal);
        break;
    }
    t.lastReal = real;
    if (frame <= t.madeInFrame) return;
    if (t.hasTarget && !t.target->activeInHierarchy()) {
      // Real time reads the clock each step, so those stay on the list.
      if (t.options.time != TimeMode::Real) park(t);
      return;
    }

    t.elapsed += dt;
    const double delay = t.options.delay;
    if (t.elapsed < delay) return;
    if (!t.started) begin(t);
    const double duration = t.options.duration;
    const float share =
        duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (t.elapsed - delay) / duration));
    const float eased = t.kind == TweenKind::Shake ? share : evaluate(t.options.ease, share);
    apply(t, share, eased);
    if (share >= 1) complete(t);
  }

  static void begin(TweenState& t) {
    t.started = true;
    Object* o = t.target.get();
    switch (t.kind) {
      case TweenKind::Move:
        if (!t.fromFixed && o) t.from = positionOf(*o, t.options.space);
        break;
      case TweenKind::Scale:
        if (!t.fromFixed && o) t.from = o->localScale();
        break;
      case TweenKind::Colors:
        if (!t.fromFixed && o) collectColors(t, *o);
        break;
      case TweenKind::Value:
        if (t.getValue) t.valueFrom = t.getValue();
        break;
      case TweenKind::ColorValue:
        if (t.getColor) t.colorFrom = t.getColor();
        break;
      case TweenKind::MoveBy:
      case TweenKind::Shake:
      case TweenKind::RotateBy:
        break;
    }
  }

  static void collectColors(TweenState& t, Object& o) {
    t.colors.clear();
    for (Component* c : ColorAccess::targets(o, t.options.includeChildren)) {
      const Color now = ColorAccess::get(*c).value_or(Color {});
      t.colors.push_back({ c, now, t.alphaOnly ? now.withAlpha(t.colorAim.a) : t.colorAim });
    }
  }

  static void apply(TweenState& t, float share, float eased) {
    Object* o = t.target.get();
    switch (t.kind) {
      case TweenKind::Move:
        if (o) placeAt(*o, t.options.space, lerp(t.from, t.to, eased));
        break;
      case TweenKind::MoveBy:
        if (o) {
          const Vec3 step = t.to * (eased - t.appliedShare);
          placeAt(*o, t.options.space, positionOf(*o, t.options.space) + step);
        }
        t.appliedShare = eased;
        break;
      case TweenKind::Shake: {
        Vec3 offset;
        if (share < 1) {
          const float left = 1 - share;
          offset = { t.to.x * left * nextNoise(t.noise), t.to.y * left * nextNoise(t.noise),
                     t.to.z * left * nextNoise(t.noise) };
        }
        if (o)
          placeAt(*o, t.options.space, positionOf(*o, t.options.space) + offset - t.appliedOffset);
        t.appliedOffset = offset;
        break;
      }
      case TweenKind::Scale:
        if (o) o->setLocalScale(lerp(t.from, t.to, eased));
        break;
      case TweenKind::RotateBy:
        if (o) {
          const Vec3 step = t.to * (eased - t.appliedShare);
          o->setLocalRotation(o->localRotation() * Quat::euler(step));
        }
        t.appliedShare = eased;
        break;
      case TweenKind::Colors:
        for (auto& c : t.colors)
          if (Component* comp = c.component.get())
            ColorAccess::set(*comp, lerp(c.from, c.to, eased));
        break;
      case TweenKind::Value:
        if (t.setValue) t.setValue(lerp(t.valueFrom, t.valueTo, eased));
        break;
      case TweenKind::ColorValue:
        if (t.setColor) t.setColor(lerp(t.colorFrom, t.colorTo, eased));
        break;
    }
  }

  // The state outlives this call: ended tweens leave the list only after the
  // whole run, so a completion may start, stop or count tweens freely.
  static void complete(TweenState& t) {
    t.ended = true;
    const TweenOptions& o = t.options;
    ObjectHandle receiver;
    if (!o.completeMessage.empty())
      receiver = o.completeTarget.address() ? o.completeTarget : t.target;
    guarded("completion", [&] {
      if (o.onComplete) o.onComplete();
    });
    if (Object* r = receiver.get())
      guarded("completion message", [&] { Messages::send(*r, o.completeMessage, o.completeArg); });
  }

  template <class F>
  static void guarded(const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Console::write(LogLevel::Exception, std::string("tween ") + what + " failed: " + e.what());
    } catch (...) {
      Console::write(LogLevel::Exception, std::string("tween ") + what + " failed");
    }
  }

  // Records in the list (ended ones until the run drops them) per bucket of
  // target addresses; a bucket at 0 holds no tween of any object hashed to it.
  static constexpr int kBucketBits = 14;
  static std::uint32_t bucketOf(const Object* o) {
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o));
    return static_cast<std::uint32_t>(((a >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
  }

  // Stepped each frame, in creation order.
  std::vector<std::unique_ptr<TweenState>> m_tweens;
  // Waiting for their inactive targets, in no order.
  std::vector<std::unique_ptr<TweenState>> m_parked;
  // Ended in the last step, let go at its end.
  std::vector<std::unique_ptr<TweenState>> m_dropped;
  std::array<std::uint32_t, 1u << kBucketBits> m_perBucket {};
  // The same for the parked list alone.
  std::array<std::uint32_t, 1u << kBucketBits> m_parkedPerBucket {};
  std::uint64_t m_made { 0 };
  // The step in progress: the record being stepped and the end of the ones
  // that move in it.
  std::size_t m_at { 0 };
  std::size_t m_end { 0 };
  bool m_stepping { false };
  bool m_parkedEnded { false };
  bool m_registered { false };
};

TweenHandle handleOf(TweenState& t) {
  return TweenHandle(Handle<Tracked>(&t));
}

bool refuseNull(const Object* target, const char* kind) {
  if (target) return false;
  Console::warning(std::string("tween ") + kind + " without a target ignored");
  return true;
}

TweenHandle positional(TweenKind kind, Object* target, Vec3 to, TweenOptions options,
                       const char* name) {
  if (refuseNull(target, name)) return {};
  auto& r = Runner::get();
  TweenState& t = r.make(kind, target, std::move(options));
  t.to = to;
  if (kind == TweenKind::Shake) t.noise = nextShakeSeed();
  r.jumpIfInstant(t);
  return handleOf(t);
}

}  // namespace

bool TweenHandle::running() const {
  const auto* s = static_cast<const TweenState*>(m_state.get());
  return s && !s->ended;
}

void TweenHandle::stop() {
  if (auto* s = static_cast<TweenState*>(m_state.get())) Runner::get().stop(*s);
}

TweenHandle Tween::moveTo(Object* target, Vec3 aim, TweenOptions options) {
  return positional(TweenKind::Move, target, aim, std::move(options), "moveTo");
}

TweenHandle Tween::moveBy(Object* target, Vec3 amount, TweenOptions options) {
  return positional(TweenKind::MoveBy, target, amount, std::move(options), "moveBy");
}

TweenHandle Tween::moveFrom(Object* target, Vec3 from, TweenOptions options) {
  if (refuseNull(target, "moveFrom")) return {};
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::Move, target, std::move(options));
  t.fromFixed = true;
  t.from = from;
  t.to = positionOf(*target, t.options.space);
  placeAt(*target, t.options.space, from);
  r.jumpIfInstant(t);
  return handleOf(t);
}

TweenHandle Tween::shakePosition(Object* target, Vec3 amount, TweenOptions options) {
  return positional(TweenKind::Shake, target, amount, std::move(options), "shakePosition");
}

TweenHandle Tween::scaleTo(Object* target, Vec3 aim, TweenOptions options) {
  return positional(TweenKind::Scale, target, aim, std::move(options), "scaleTo");
}

TweenHandle Tween::scaleFrom(Object* target, Vec3 from, TweenOptions options) {
  if (refuseNull(target, "scaleFrom")) return {};
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::Scale, target, std::move(options));
  t.fromFixed = true;
  t.from = from;
  t.to = target->localScale();
  target->setLocalScale(from);
  r.jumpIfInstant(t);
  return handleOf(t);
}

TweenHandle Tween::rotateBy(Object* target, Vec3 degrees, TweenOptions options) {
  return positional(TweenKind::RotateBy, target, degrees, std::move(options), "rotateBy");
}

namespace {

TweenHandle colors(Object* target, Color aim, bool alphaOnly, bool from, TweenOptions options,
                   const char* name) {
  if (refuseNull(target, name)) return {};
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::Colors, target, std::move(options));
  t.alphaOnly = alphaOnly;
  t.colorAim = aim;
  if (from) {
    t.fromFixed = true;
    for (Component* c : ColorAccess::targets(*target, t.options.includeChildren)) {
      const Color now = ColorAccess::get(*c).value_or(Color {});
      const Color start = alphaOnly ? now.withAlpha(aim.a) : aim;
      t.colors.push_back({ c, start, now });
      ColorAccess::set(*c, start);
    }
  }
  r.jumpIfInstant(t);
  return handleOf(t);
}

}  // namespace

TweenHandle Tween::fadeTo(Object* target, float alpha, TweenOptions options) {
  return colors(target, Color::white().withAlpha(alpha), true, false, std::move(options), "fadeTo");
}

TweenHandle Tween::fadeFrom(Object* target, float alpha, TweenOptions options) {
  return colors(target, Color::white().withAlpha(alpha), true, true, std::move(options),
                "fadeFrom");
}

TweenHandle Tween::colorTo(Object* target, Color aim, TweenOptions options) {
  return colors(target, aim, false, false, std::move(options), "colorTo");
}

TweenHandle Tween::colorFrom(Object* target, Color from, TweenOptions options) {
  return colors(target, from, false, true, std::move(options), "colorFrom");
}

TweenHandle Tween::value(Object* owner, float from, float to, std::function<void(float)> set,
                         TweenOptions options) {
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::Value, owner, std::move(options));
  t.valueFrom = from;
  t.valueTo = to;
  t.setValue = std::move(set);
  r.jumpIfInstant(t);
  return handleOf(t);
}

TweenHandle Tween::valueTo(Object* owner, std::function<float()> get,
                           std::function<void(float)> set, float aim, TweenOptions options) {
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::Value, owner, std::move(options));
  t.getValue = std::move(get);
  t.setValue = std::move(set);
  t.valueTo = aim;
  r.jumpIfInstant(t);
  return handleOf(t);
}

TweenHandle Tween::colorTo(Object* owner, std::function<Color()> get,
                           std::function<void(Color)> set, Color aim, TweenOptions options) {
  auto& r = Runner::get();
  TweenState& t = r.make(TweenKind::ColorValue, owner, std::move(options));
  t.getColor = std::move(get);
  t.setColor = std::move(set);
  t.colorTo = aim;
  r.jumpIfInstant(t);
  return handleOf(t);
}

int Tween::stopAll(Object* target) {
  return target ? Runner::get().stopAll(target) : 0;
}

int Tween::stopAllBelow(Object* root) {
  // Every object holding a tween is marked with its ancestors, so a branch
  // without the mark holds none; once its tweens are stopped, it has none.
  if (!root || !root->branchMarked()) return 0;
  root->clearBranchMark();
  int stopped = Runner::get().stopAll(root);
  for (Object* child : root->children()) stopped += stopAllBelow(child);
  return stopped;
}

int Tween::count(const Object* target) {
  return target ? Runner::get().count(target) : 0;
}

int Tween::count() {
  return Runner::get().count(nullptr);
}

}  // namespace engine
