#include "engine/anim/SkeletonComponent.h"

#include <cmath>

#include "engine/anim/ActiveList.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

detail::ActiveList<SkeletonComponent>& running() {
  static detail::ActiveList<SkeletonComponent> list("rigs", 100);
  return list;
}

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
  running().leave(this);
}

void SkeletonComponent::step() {
  const double dt = m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  m_state.advance(dt * m_timeScale);
}

}  // namespace engine
