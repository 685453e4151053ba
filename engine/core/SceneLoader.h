#pragma once
// Builds objects from scene files and scene fragments (JSON).
//
// A scene file lists root objects; a fragment (a list-cell template) holds
// one object under "root" (or is that object itself):
//
//   { "objects": [ {
//       "name": "캔버스", "active": true, "tag": "",
//       "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//       "quaternion": [0, 0, 0, 1],
//       "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "size": [1280, 720] },
//       "components": [ { "type": "Popup", "enabled": true,
//                         "fields": { "key": "pay_new", "type": 1, "cover": "캔버스/#cover" } } ],
//       "children": [ ... ] } ] }
//
// Everything but "name" is optional. References to objects and components
// are paths whose first segment names a root of the scene (of the fragment).
// The loader never throws: what it cannot use (an unknown component type or
// field, a value of the wrong kind, a reference to nothing) is logged as a
// scene fault (SceneFaults) and skipped, and the field keeps the code's
// default. After the file's objects, it binds each child a component type
// expects; a child (or its component) the file lacks is a scene fault too,
// and nothing is made in its place.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace engine {

class Object;
class Scene;
class SceneData;

class SceneLoader {
public:
  // Used for AssetRef fields; without one, references keep only their text.
  static void setAssetResolver(AssetResolver resolver);
  static const AssetResolver& assetResolver();

  // Builds the file's objects into `scene`, which is not yet active. False,
  // with the reason, when the text is not a scene file at all.
  static bool buildScene(std::string_view text, Scene& scene, std::string* error = nullptr);
  // The same from a scene file already parsed.
  static bool buildParsedScene(const nlohmann::json& doc, Scene& scene,
                               std::string* error = nullptr);
  // The same from a scene file's compiled form (what a scene load uses).
  static bool buildSceneData(const SceneData& data, Scene& scene, std::string* error = nullptr);
  // Builds one object tree from an object description, in no scene (so
  // inactive, with no hooks run). Null, with the reason, when it cannot.
  static Object* buildTree(const nlohmann::json& object, std::string* error = nullptr);
  // The same from an object description's compiled form (the root of
  // SceneData::compile(object)): the same tree, made faster.
  static Object* buildTreeData(const SceneData& object, std::string* error = nullptr);
  // Makes the expected children missing below the components of the tree
  // and points the bound reference fields at them: for code that builds a
  // tree on purpose (a fixture, a cell made in code), never for a file.
  static void createExpected(Object& root);
  // Points the bound reference fields of the tree's components at the
  // expected children that are there; each one that is not (or lacks the
  // component it should carry) is reported as a scene fault, with `where`
  // before its path, unless `setByFile` says the file sets the field the
  // child would fill.
  static void bindExpected(
      Object& root, std::string_view where = {},
      const std::function<bool(const Component&, const std::string&)>& setByFile = {});
};

}  // namespace engine
