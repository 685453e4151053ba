#pragma once
// The built-in templates of list cells and slots, loaded once at start-up
// and handed out by key; screens copy them into their lists. Main thread
// only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class Object;
}

class PrefabLoader {
public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  // Loads the template of every row of the table under its key.
  static void init();
  // Loads the template at the path and keeps it under the key (none when
  // the path holds no template).
  static void save(const std::string& path, const std::string& key);
  // The loaded template; none for a key outside the table.
  static TemplatePtr load(const std::string& key);
  // A new copy of the template at the active scene's root; null when there
  // is none.
  static engine::Object* initPrefab(const std::string& key);
  // A new copy under `parent` (null: left at the root), moved to
  // `siblingIndex` unless it is -1, at local and anchored position zero and
  // unit scale. Null when there is no template.
  static engine::Object* getPrefabUi(const std::string& key, engine::Object* parent,
                                     int siblingIndex);

  // Back to before init (tests).
  static void reset() { _prefab_obj.clear(); }

  // Template key -> built-in path.
  static const std::vector<std::pair<std::string, std::string>> _prefab_data;
  static std::unordered_map<std::string, TemplatePtr> _prefab_obj;
};
