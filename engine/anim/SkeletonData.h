#pragma once
// Skeleton data for the skeletal-model stand-in: what the game reads of a
// character's rig, without meshes. A small JSON file per skeleton:
//
//   {
//     "animations": {
//       "idle":   { "duration": 1.0 },
//       "attack": { "duration": 0.6, "events": [ { "time": 0.3, "name": "hit" } ] }
//     },
//     "bounds": [40, 60],                      half-extents of the drawn picture
//     "bones": { "effect_pos": [0, 30] },      positions in skeleton space
//     "slots": ["body", "weapon"],
//     "material": "hero_Material"              or "atlases": [{ "name", "materials": [..] }]
//   }
//
// Every member is optional. Entries that do not make sense (a negative or
// missing duration, an event outside its animation, a bone without two
// numbers) are skipped with a warning; a text that is not a JSON object is
// an error. Decoding never throws.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

struct SkeletonEventData {
  float time { 0 };
  std::string name;
};

struct SkeletonAnimationData {
  std::string name;
  float duration { 0 };
  // By time; equal times keep file order.
  std::vector<SkeletonEventData> events;
};

struct SkeletonAtlas {
  std::string name;
  std::vector<std::shared_ptr<const Material>> materials;
};

class SkeletonData : public Asset {
public:
  struct DecodeResult {
    std::shared_ptr<SkeletonData> data;
    // Why there is no data.
    std::string error;
    // Entries skipped on the way.
    std::vector<std::string> warnings;
  };

  explicit SkeletonData(std::string name) : Asset(std::move(name)) {}
  AssetKind kind() const override { return AssetKind::SkeletonData; }

  static DecodeResult decode(std::string_view name, std::string_view json);
  // The AssetDecoders form: null (and a log line) for unreadable bytes.
  static std::shared_ptr<Asset> decodeAsset(std::string_view name,
                                            std::span<const std::uint8_t> bytes);

  // In file order.
  const std::vector<SkeletonAnimationData>& animations() const { return m_animations; }
  const SkeletonAnimationData* findAnimation(std::string_view name) const;
  bool hasAnimation(std::string_view name) const { return findAnimation(name) != nullptr; }

  Vec2 halfExtents() const { return m_halfExtents; }
  std::optional<Vec2> bonePosition(std::string_view bone) const;
  const std::vector<std::pair<std::string, Vec2>>& bones() const { return m_bones; }
  const std::vector<std::string>& slotNames() const { return m_slots; }
  const std::vector<SkeletonAtlas>& atlases() const { return m_atlases; }
  // The first material of the first atlas; null when there is none.
  std::shared_ptr<const Material> firstMaterial() const;

  // For code that builds data without a file (tests, tools).
  void addAnimation(SkeletonAnimationData animation);
  void setHalfExtents(Vec2 e) { m_halfExtents = e; }
  void setBone(std::string name, Vec2 position);
  void addSlot(std::string name) { m_slots.push_back(std::move(name)); }
  void addAtlas(SkeletonAtlas atlas) { m_atlases.push_back(std::move(atlas)); }

private:
  std::vector<SkeletonAnimationData> m_animations;
  Vec2 m_halfExtents;
  std::vector<std::pair<std::string, Vec2>> m_bones;
  std::vector<std::string> m_slots;
  std::vector<SkeletonAtlas> m_atlases;
};

template <>
struct AssetKindOf<SkeletonData> {
  static constexpr AssetKind value = AssetKind::SkeletonData;
};

}  // namespace engine
