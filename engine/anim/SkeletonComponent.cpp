/*
 * Steps skeleton animations and saves the work while nothing can fire. step() advances the state,
 * then deferWhileQuiet() asks the list to pass the skeleton over for as long as the state expects
 * to stay quiet. makeUpThrough() replays the missed steps from the list's frame records, either
 * when step() runs again or when makeUp() is called through the state's deferral. Code that ends a
 * deferral must reset both m_madeUpTo and the state's deferral pointer.
 */
#include "engine/anim/SkeletonComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/ActiveList.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

using List = detail::ActiveList<SkeletonComponent>;

List& running() {
  static List list("rigs", 100);
  return list;
}

bool g_deferQuietSteps = true;

}  // namespace

SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other),
      Colorable(other),
      m_data(other.m_data),
      m_material(other.m_material),
      m_startingAnimation(other.m_startingAnimation),
      m_startingLoop(other.m_startingLoop),
      m_color(other.m_color),
      m_mirrorX(other.m_mirrorX),
      m_unscaledTime(other.m_unscaledTime),
      m_timeScale(other.m_timeScale) {}

void SkeletonComponent::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  m_data.reference = data ? data->name() : std::string();
  m_data.asset = std::move(data);
}

void SkeletonComponent::setMaterial(std::shared_ptr<const Material> material) {
  m_material.reference = material ? material->name() : std::string();
  m_material.asset = std::move(material);
}

void SkeletonComponent::initialize() {
  m_initialized = true;
  const auto& data = m_data.asset;
  m_state.setData(data);
  m_slots.clear();
  if (!data) return;
  for (const auto& name : data->slotNames()) m_slots.push_back({ name, Color {} });
  if (m_startingAnimation.empty()) return;
  if (data->hasAnimation(m_startingAnimation))
    m_state.setAnimation(0, m_startingAnimation, m_startingLoop);
  else
    Console::warning("skeleton '" + data->name() + "' has no starting animation '" +
                     m_startingAnimation + "'");
}

SkeletonSlot* SkeletonComponent::findSlot(std::string_view name) {
  for (auto& s : m_slots)
    if (s.name == name) return &s;
  return nullptr;
}

bool SkeletonComponent::setSlotColor(std::string_view name, Color c) {
  SkeletonSlot* s = findSlot(name);
  if (s) s->color = c;
  return s != nullptr;
}

void SkeletonComponent::setAllSlotColors(Color c) {
  for (auto& s : m_slots) s.color = c;
}

void SkeletonComponent::setAllSlotAlpha(float a) {
  for (auto& s : m_slots) s.color.a = a;
}

std::optional<Vec3> SkeletonComponent::bonePosition(std::string_view bone) const {
  if (!m_data.asset) return std::nullopt;
  const auto p = m_data.asset->bonePosition(bone);
  if (!p) return std::nullopt;
  return toVec3(*p);
}

std::optional<Vec3> SkeletonComponent::boneWorldPosition(std::string_view bone) const {
  auto p = bonePosition(bone);
  if (!p) return p;
  // The mirror belongs to skeleton space, so x is negated before the object's transform applies: a
  // bone at x 2 goes in as -2.
  if (m_mirrorX) p->x = -p->x;
  if (!object()) return p;
  return object()->transformPoint(*p);
}

Vec3 SkeletonComponent::worldHalfExtents() const {
  if (!m_data.asset) return {};
  const Vec2 e = m_data.asset->halfExtents();
  const Vec3 s = object() ? object()->lossyScale() : Vec3::one();
  return { e.x * std::abs(s.x), e.y * std::abs(s.y), 0 };
}

void SkeletonComponent::awake() {
  if (!m_initialized && m_data.asset) initialize();
}

void SkeletonComponent::onEnable() {
  running().join(this);
}

void SkeletonComponent::onDisable() {
  // Steps put off are made up before leaving, because makeUp() asks the list for this skeleton's
  // last run.
  m_state.settle(true);
  running().leave(this);
}

void SkeletonComponent::setDeferQuietSteps(bool on) {
  g_deferQuietSteps = on;
}

void SkeletonComponent::step() {
  // Due again (its bound reached, or something it could fire near): the
  // steps it was passed over in come first, then this frame's.
  if (m_madeUpTo != 0) {
    // runs() - 1 leaves out the run in progress, whose step follows below. Put off after run 40
    // and due in run 44, the skeleton makes up 41 to 43 here.
    makeUpThrough(running().runs() - 1);
    m_madeUpTo = 0;
    m_state.setDeferral(nullptr);
  }
  const double dt = m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  m_state.advanceAt(dt * m_timeScale, Time::frameCount());
  // Skeletons on unscaled time are not put off, because makeUpThrough() rebuilds the steps from
  // the recorded deltaTime, which is the scaled one.
  if (!m_unscaledTime && g_deferQuietSteps) deferWhileQuiet();
}

void SkeletonComponent::deferWhileQuiet() {
  const double quiet = m_state.quietFor();
  if (!(quiet > 0)) return;
  // In frame time.
  const double span =
      m_timeScale > 0 ? quiet / m_timeScale : std::numeric_limits<double>::infinity();
  // A quiet time of 1.2 at a time scale of 2 lasts 0.6 in frame time; at scale 0 the tracks stand
  // still, hence infinity. A result of 0 means the skeleton was not put off and goes on stepping.
  m_madeUpTo = running().defer(this, span);
  if (m_madeUpTo != 0) m_state.setDeferral(this);
}

void SkeletonComponent::makeUpThrough(std::uint64_t run) {
  const List& list = running();
  // The list passes a skeleton over for fewer runs than it keeps records of.
  const std::uint64_t from = std::max(m_madeUpTo, list.firstKept() - 1);
  // Also keeps the unsigned subtraction below from wrapping.
  if (run <= from) return;
  // Each step as its frame made it: that frame's time and number.
  double dts[List::kHistory];
  const std::size_t count = static_cast<std::size_t>(run - from);
  for (std::size_t k = 0; k < count; ++k)
    dts[k] = static_cast<double>(list.record(from + 1 + k).deltaTime) * m_timeScale;
  // Noted before the state advances, so a nested call for the same run returns at once instead of
  // making the steps twice.
  m_madeUpTo = run;
  // The fallback starts again from the first step, so it relies on advanceQuietly() leaving the
  // state untouched when it returns false.
  if (m_state.advanceQuietly(dts, count, list.record(from + 1).frame)) return;
  // One of them fires something after all: they are made one by one, and
  // what the handlers read is the state as made up so far.
  m_state.setDeferral(nullptr);
  for (std::size_t k = 0; k < count; ++k)
    m_state.advanceAt(dts[k], list.record(from + 1 + k).frame);
  m_state.setDeferral(this);
}

void SkeletonComponent::makeUp(bool resume) {
  List& list = running();
  if (m_madeUpTo != 0) makeUpThrough(list.lastRunFor(this));
  // Without resume the skeleton stays put off, and the next catch-up starts from the run just
  // reached.
  if (!resume) return;
  m_madeUpTo = 0;
  m_state.setDeferral(nullptr);
  list.undefer(this);
}

}  // namespace engine
