#pragma once
// One requester waiting for an asset load, and the table of everyone waiting,
// by sharing key. The first request for a key starts the load; later ones
// only join, and the load's end serves them all in joining order, each with
// its own target. Each closed form keeps a table of its own, so a texture
// and a text asset with the same path never share a load.
//
//   TextureLoaderCallback<true, Texture>                texture + target
//   TextureLoaderCallback<false, TextAsset>             text
//   TextureLoaderCallback<false, AudioClip>             sound clip
//   TextureLoaderCallback<true, SkeletonData>           skeleton + target
//   TextureLoaderCallback<true, SkeletonData, Material> skeleton, material + target

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Routine.h"
#include "title/LoadTarget.h"

template <bool HasIdentifier, class... Results>
class TextureLoaderCallback {
public:
  using Callback =
      std::conditional_t<HasIdentifier,
                         std::function<void(std::shared_ptr<const Results>..., const LoadTarget&)>,
                         std::function<void(std::shared_ptr<const Results>...)>>;

  TextureLoaderCallback(std::string key, Callback callback) requires(!HasIdentifier)
      : key(std::move(key)), callback(std::move(callback)) {}
  TextureLoaderCallback(std::string key, LoadTarget identifier,
                        Callback callback) requires HasIdentifier
      : key(std::move(key)),
        identifier(std::move(identifier)),
        callback(std::move(callback)) {}

  // Joins the waiting list of the key. The first to join starts `routine` on
  // the host and gets its handle; a later one drops it unstarted. When the
  // host cannot run routines (none yet, or its object is inactive) no load
  // can come, so the key's list is dropped again: `joined` is false and
  // `released` says how many requesters it held.
  struct JoinResult {
    engine::RoutineHandle routine;
    bool joined { true };
    std::size_t released { 0 };
  };
  JoinResult joinOrStart(engine::Component* host, engine::Routine routine) const {
    auto& list = table()[key];
    list.push_back(*this);
    if (list.size() != 1) return {};
    const engine::Object* o = host ? host->object() : nullptr;
    if (!o || !o->activeInHierarchy() || o->isDestroying()) return { {}, false, drop(key) };
    return { host->startRoutine(std::move(routine)), true, 0 };
  }

  // Calls everyone waiting under this record's key, in joining order, then
  // forgets the key, so the next request for it starts afresh. A waiter
  // with a failure handler gets that instead of a delivery of nothing (the
  // first result decides: a skeleton's material is optional); returns how
  // many did.
  std::size_t OnCompleted(std::shared_ptr<const Results>... results) const {
    auto it = table().find(key);
    if (it == table().end()) {
      engine::Console::error("##TextureLoader Callback Not Exist : key=" + key);
      return 0;
    }
    // Taken out first: a handler may request the same key again.
    std::vector<TextureLoaderCallback> waiting = std::move(it->second);
    table().erase(it);
    const bool missing = std::get<0>(std::forward_as_tuple(results...)) == nullptr;
    std::size_t failures = 0;
    for (const auto& w : waiting) {
      if (missing && w.failed) {
        ++failures;
        w.failed();
        continue;
      }
      if (!w.callback) continue;
      if constexpr (HasIdentifier)
        w.callback(results..., w.identifier);
      else
        w.callback(results...);
    }
    return failures;
  }

  // Drops the key's waiting list; only the failure handlers are called.
  // How many were waiting.
  static std::size_t drop(const std::string& key) {
    auto it = table().find(key);
    if (it == table().end()) return 0;
    std::vector<TextureLoaderCallback> waiting = std::move(it->second);
    table().erase(it);
    for (const auto& w : waiting)
      if (w.failed) w.failed();
    return waiting.size();
  }
  static std::size_t waitingCount(const std::string& key) {
    auto it = table().find(key);
    return it == table().end() ? 0 : it->second.size();
  }
  static void clearAll() { table().clear(); }

  std::string key;
  LoadTarget identifier;
  Callback callback;
  // Called when the load ends without the asset; may run while the host
  // is being torn down, so it only records the failure.
  std::function<void()> failed;

private:
  static std::unordered_map<std::string, std::vector<TextureLoaderCallback>>& table() {
    static std::unordered_map<std::string, std::vector<TextureLoaderCallback>> waiting;
    return waiting;
  }
};

// The five closed forms the loader uses.
namespace engine {
class SkeletonData;
}
using TextureWaiting = TextureLoaderCallback<true, engine::Texture>;
using TextWaiting = TextureLoaderCallback<false, engine::TextAsset>;
using SoundWaiting = TextureLoaderCallback<false, engine::AudioClip>;
using SpineWaiting = TextureLoaderCallback<true, engine::SkeletonData>;
using SpineMaterialWaiting = TextureLoaderCallback<true, engine::SkeletonData, engine::Material>;
