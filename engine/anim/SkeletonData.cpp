/*
 * Turns JSON text into skeleton data: animations with timed events, half-extents, bones, slots and
 * atlases. decode() parses the text and gives no data when it is not a JSON object; otherwise
 * Reader fills the data section by section. A bad part is mostly skipped with a warning, so one
 * wrong bone leaves the rest usable. decodeAsset() takes raw bytes and sends the warnings and the
 * error to the console. The lookups by name are linear scans that give null or nothing for an
 * unknown name.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A number that fits a float, so that nothing downstream meets an infinity.
bool finiteNumber(const Json& j) {
  // The type test comes first because get<double>() throws on most other types. The range is
  // tested as a double: 1e39 is a valid double but does not fit a float.
  return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Accepts [2, 3] or {"x": 2, "y": 3}; a list of three numbers is refused, not cut short.
std::optional<Vec2> readPair(const Json& j) {
  if (j.is_array() && j.size() == 2 && finiteNumber(j[0]) && finiteNumber(j[1]))
    return Vec2 { j[0].get<float>(), j[1].get<float>() };
  if (j.is_object() && j.contains("x") && j.contains("y") && finiteNumber(j["x"]) &&
      finiteNumber(j["y"]))
    return Vec2 { j["x"].get<float>(), j["y"].get<float>() };
  return std::nullopt;
}

class Reader {
public:
  Reader(SkeletonData& data, std::vector<std::string>& warnings)
      : m_data(data), m_warnings(warnings) {}

  void read(const Json& root) {
    if (root.contains("animations")) animations(root["animations"]);
    if (root.contains("bounds")) bounds(root["bounds"]);
    if (root.contains("bones")) bones(root["bones"]);
    if (root.contains("slots")) slots(root["slots"]);
    // Atlases go in before the short "material" form. firstMaterial() looks at the front atlas, so
    // when both are given the first atlas of the list decides.
    if (root.contains("atlases")) atlases(root["atlases"]);
    if (root.contains("material")) material(root["material"]);
  }

private:
  void warn(std::string text) { m_warnings.push_back(std::move(text)); }

  void animations(const Json& j) {
    if (j.is_object()) {
      for (const auto& [name, body] : j.items()) animation(name, body);
    } else if (j.is_array()) {
      for (const auto& body : j) {
        if (body.is_object() && body.contains("name") && body["name"].is_string())
          animation(body["name"].get<std::string>(), body);
        else
          warn("an animation without a name skipped");
      }
    } else {
      warn("\"animations\" is neither an object nor a list");
    }
  }

  void animation(const std::string& name, const Json& body) {
    // The contains() test must stand before the lookups, because operator[] on a const Json needs
    // the key to exist.
    if (name.empty() || !body.is_object() || !body.contains("duration") ||
        !finiteNumber(body["duration"]) || body["duration"].get<double>() < 0) {
      warn("animation '" + name + "' skipped: it needs a duration of 0 or more");
      return;
    }
    if (m_data.hasAnimation(name)) {
      warn("animation '" + name + "' repeated; the first one is kept");
      return;
    }
    SkeletonAnimationData a;
    a.name = name;
    a.duration = body["duration"].get<float>();
    if (body.contains("events")) {
      const Json& events = body["events"];
      if (!events.is_array()) warn("events of '" + name + "' are not a list");
      // Events of the wrong type count as an empty list, so the animation itself is still added.
      for (const auto& e : events.is_array() ? events : Json::array()) {
        if (!e.is_object() || !e.contains("time") || !finiteNumber(e["time"]) ||
            !e.contains("name") || !e["name"].is_string()) {
          warn("an event of '" + name + "' without a time and a name skipped");
          continue;
        }
        const float t = e["time"].get<float>();
        // Both ends are included: with a duration of 1.5, an event at 1.5 is kept and one at 1.6
        // is skipped.
        if (t < 0 || t > a.duration) {
          warn("event '" + e["name"].get<std::string>() + "' of '" + name +
               "' lies outside the animation; skipped");
          continue;
        }
        a.events.push_back({ t, e["name"].get<std::string>() });
      }
    }
    m_data.addAnimation(std::move(a));
  }

  void bounds(const Json& j) {
    // On failure the half-extents keep the value they had.
    if (auto e = readPair(j); e && e->x >= 0 && e->y >= 0)
      m_data.setHalfExtents(*e);
    else
      warn("\"bounds\" needs two half-extents of 0 or more");
  }

  void bones(const Json& j) {
    if (!j.is_object()) {
      warn("\"bones\" is not an object");
      return;
    }
    for (const auto& [name, value] : j.items()) {
      if (auto p = readPair(value))
        m_data.setBone(name, *p);
      else
        warn("bone '" + name + "' needs two numbers");
    }
  }

  void slots(const Json& j) {
    if (!j.is_array()) {
      warn("\"slots\" is not a list");
      return;
    }
    for (const auto& s : j) {
      if (s.is_string())
        m_data.addSlot(s.get<std::string>());
      else
        warn("a slot that is not a name skipped");
    }
  }

  void atlases(const Json& j) {
    if (!j.is_array()) {
      warn("\"atlases\" is not a list");
      return;
    }
    for (const auto& a : j) {
      if (!a.is_object()) {
        warn("an atlas that is not an object skipped");
        continue;
      }
      // Name and materials are optional here, and an entry in materials that is not text is passed
      // over without a warning.
      SkeletonAtlas atlas;
      if (a.contains("name") && a["name"].is_string()) atlas.name = a["name"].get<std::string>();
      if (a.contains("materials") && a["materials"].is_array())
        for (const auto& m : a["materials"])
          if (m.is_string()) atlas.materials.push_back(makeMaterial(m.get<std::string>()));
      m_data.addAtlas(std::move(atlas));
    }
  }

  // The short form: one atlas named after the skeleton with one material.
  void material(const Json& j) {
    if (!j.is_string()) {
      warn("\"material\" is not a name");
      return;
    }
    SkeletonAtlas atlas;
    atlas.name = m_data.name();
    atlas.materials.push_back(makeMaterial(j.get<std::string>()));
    m_data.addAtlas(std::move(atlas));
  }

  // Makes a new Material per call, so the same name in two atlases gives two separate objects.
  static std::shared_ptr<const Material> makeMaterial(std::string name) {
    return std::make_shared<Material>(std::move(name), "Skeleton");
  }

  SkeletonData& m_data;
  std::vector<std::string>& m_warnings;
};

}  // namespace

SkeletonData::DecodeResult SkeletonData::decode(std::string_view name, std::string_view json) {
  DecodeResult result;
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    result.error = "skeleton '" + std::string(name) + "' is not JSON";
    return result;
  }
  if (!root.is_object()) {
    result.error = "skeleton '" + std::string(name) + "' is not a JSON object";
    return result;
  }
  auto data = std::make_shared<SkeletonData>(std::string(name));
  Reader(*data, result.warnings).read(root);
  result.data = std::move(data);
  return result;
}

std::shared_ptr<Asset> SkeletonData::decodeAsset(std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto result = decode(name, text);
  for (const auto& w : result.warnings)
    Console::warning("skeleton '" + std::string(name) + "': " + w);
  if (!result.data) Console::error(result.error);
  return result.data;
}

// The pointer goes into m_animations, so a later addAnimation() can leave it dangling.
const SkeletonAnimationData* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& a : m_animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::optional<Vec2> SkeletonData::bonePosition(std::string_view bone) const {
  for (const auto& [name, p] : m_bones)
    if (name == bone) return p;
  return std::nullopt;
}

std::shared_ptr<const Material> SkeletonData::firstMaterial() const {
  // Later atlases are not searched: if the front one has no materials, the result is null.
  if (m_atlases.empty() || m_atlases.front().materials.empty()) return nullptr;
  return m_atlases.front().materials.front();
}

void SkeletonData::addAnimation(SkeletonAnimationData animation) {
  // Puts the events in time order. The sort is stable, so two events at 0.5 keep the order they
  // were given in.
  std::stable_sort(
      animation.events.begin(), animation.events.end(),
      [](const SkeletonEventData& a, const SkeletonEventData& b) { return a.time < b.time; });
  m_animations.push_back(std::move(animation));
}

void SkeletonData::setBone(std::string name, Vec2 position) {
  // A repeated bone takes the last position given, unlike a repeated animation in the JSON, where
  // the first is kept.
  for (auto& [n, p] : m_bones)
    if (n == name) {
      p = position;
      return;
    }
  m_bones.emplace_back(std::move(name), position);
}

}  // namespace engine
