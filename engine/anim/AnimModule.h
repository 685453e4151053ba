#pragma once
// Start-up registrations of the animation module; the runner calls both
// once, before assets load and scenes are read. Calling again is harmless.

namespace engine {

class AnimModule {
public:
  // Skeleton data (AssetKind::SkeletonData) and animator controllers
  // (AssetKind::Animator) for AssetDecoders.
  static void registerDecoders();
  // "SkeletonAnimation", "SkeletonGraphic", "Animator" and "ParticleSystem"
  // for scene files, with their fields.
  static void registerComponents();
};

}  // namespace engine
