#pragma once
// What the skeletal-model stand-ins share: skeleton data and material, the
// starting animation, the animation state with its tracks, tint colour and
// slot colours, bounds and bone positions. SkeletonAnimation (an object in
// the world) and SkeletonGraphic (an interface widget) are the two kinds.
//
// initialize() builds the state from the data: tracks cleared, slot colours
// back to white, the starting animation (if the data has it) on track 0 with
// the starting loop flag. It runs by itself when the component first wakes
// with data; after a change of data, the caller runs it. While the component
// is enabled on an active object the state advances in the animation phase,
// by the frame's scaled time (or unscaled, when asked) times timeScale().
//
// Most steps only move the tracks' time. A skeleton on scaled time whose
// coming steps can fire nothing (no event, completion or switch due for a
// while) is passed over by the list that steps the skeletons, and makes up
// the steps it missed, each as the frame it belongs to would have made it,
// before its state is read or changed, and when it is due to step again. So
// what any reader sees is the same, bit for bit, as if it had stepped every
// frame; a battle's skeletons are reached a few times a second instead of
// every frame.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ColorAccess.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace detail {
template <class T>
class ActiveList;
}

struct SkeletonSlot {
  std::string name;
  Color color;
};

class SkeletonComponent : public Component, public Colorable, private AnimationState::Deferral {
public:
  // The list that steps the skeletons may pass a skeleton over.
  static constexpr bool kDefersSteps = true;

  SkeletonComponent() = default;
  // A copy takes the settings; its state is built afresh when it wakes.
  SkeletonComponent(const SkeletonComponent& other);
  SkeletonComponent& operator=(const SkeletonComponent&) = delete;

  const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_data.asset; }
  bool hasSkeletonData() const { return m_data.asset != nullptr; }
  // Takes effect at the next initialize().
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  void clearSkeletonData() { setSkeletonData(nullptr); }
  const std::shared_ptr<const Material>& material() const { return m_material.asset; }
  void setMaterial(std::shared_ptr<const Material> material);

  const std::string& startingAnimation() const { return m_startingAnimation; }
  void setStartingAnimation(std::string name) { m_startingAnimation = std::move(name); }
  bool startingLoop() const { return m_startingLoop; }
  void setStartingLoop(bool loop) { m_startingLoop = loop; }

  void initialize();
  // Built from data by the last initialize().
  bool isValid() const { return m_state.data() != nullptr; }
  AnimationState& state() { return m_state; }
  const AnimationState& state() const { return m_state; }
  bool hasAnimation(std::string_view name) const {
    return m_data.asset && m_data.asset->hasAnimation(name);
  }

  // The tint of the whole skeleton; alpha is its fourth channel.
  Color color() const { return m_color; }
  void setColor(Color c) { m_color = c; }
  float alpha() const { return m_color.a; }
  void setAlpha(float a) { m_color.a = a; }
  // Multiplies the frame time; negative counts as 0.
  float timeScale() const { return m_timeScale; }
  void setTimeScale(float s) {
    m_state.settle(true);
    m_timeScale = s > 0 ? s : 0;
  }
  bool unscaledTime() const { return m_unscaledTime; }
  void setUnscaledTime(bool unscaled) {
    m_state.settle(true);
    m_unscaledTime = unscaled;
  }

  // Whether skeletons are passed over while their steps would only move
  // time (on by default). Off, every running skeleton steps every frame, as
  // the tests that check the two agree compare.
  static void setDeferQuietSteps(bool on);
  // Whether this skeleton is being passed over now.
  bool stepsPutOff() const { return m_madeUpTo != 0; }

  // The slots of the data, in data order, each with its colour.
  const std::vector<SkeletonSlot>& slots() const { return m_slots; }
  SkeletonSlot* findSlot(std::string_view name);
  bool setSlotColor(std::string_view name, Color c);
  void setAllSlotColors(Color c);
  void setAllSlotAlpha(float a);

  // Mirrors the drawn skeleton in x (a right-side unit faces left). Only the
  // skeleton turns: the object's transform, its children and the half-extents
  // stay as they are; bone world positions follow the mirror.
  bool mirrorX() const { return m_mirrorX; }
  void setMirrorX(bool mirrored) { m_mirrorX = mirrored; }

  // In skeleton space, as the data has it (unmirrored); nothing when the
  // data has no such bone.
  std::optional<Vec3> bonePosition(std::string_view bone) const;
  // Through the mirror and the object's transform.
  std::optional<Vec3> boneWorldPosition(std::string_view bone) const;
  // Half-extents of the drawn picture in world units: the data's times the
  // absolute world scale (a mirrored skeleton is as wide as the other).
  Vec3 worldHalfExtents() const;

  Color tweenColor() const override { return m_color; }
  void setTweenColor(Color c) override { m_color = c; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // The fields scene files may set, for the registrations of the two kinds.
  template <class T>
  static void describe(ComponentTypeBuilder<T>& type) {
    type.field("skeletonData", &SkeletonComponent::m_data)
        .field("material", &SkeletonComponent::m_material)
        .field("animationName", &SkeletonComponent::m_startingAnimation)
        .field("loop", &SkeletonComponent::m_startingLoop)
        .field("timeScale", &SkeletonComponent::m_timeScale)
        .field("color", &SkeletonComponent::m_color)
        .field("unscaledTime", &SkeletonComponent::m_unscaledTime)
        .field("mirrorX", &SkeletonComponent::m_mirrorX);
  }

  // For the list that steps the running skeletons: starts loading what the
  // next step reads while the one before it runs.
  void prefetchStep() const {
    __builtin_prefetch(&m_timeScale);
    m_state.prefetch();
  }

private:
  friend class detail::ActiveList<SkeletonComponent>;
  void step();
  // Makes the steps put off, up to the run the list says this skeleton has
  // had; with `resume`, steps every frame again.
  void makeUp(bool resume) override;
  void makeUpThrough(std::uint64_t run);
  // After a step: passes the skeleton over while its steps stay quiet.
  void deferWhileQuiet();

  AssetRef<SkeletonData> m_data;
  AssetRef<Material> m_material;
  std::string m_startingAnimation;
  bool m_startingLoop { false };
  Color m_color;
  bool m_mirrorX { false };

  // What step() reads, together.
  bool m_unscaledTime { false };
  float m_timeScale { 1 };
  AnimationState m_state;
  std::vector<SkeletonSlot> m_slots;
  bool m_initialized { false };
  // The last run of the list whose step the state has had while steps are
  // put off; 0 while it steps every frame.
  std::uint64_t m_madeUpTo { 0 };
};

// A skeleton drawn in the world (units, effects).
class SkeletonAnimation : public SkeletonComponent {};

// A skeleton drawn as an interface widget (portraits, lottery figures).
class SkeletonGraphic : public SkeletonComponent {};

}  // namespace engine
