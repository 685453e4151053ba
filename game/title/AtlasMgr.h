#pragma once
// The built-in sprite atlases, loaded once at start-up, and the small
// number-to-name tables through which screens pick grade backgrounds,
// frames, army-type icons and level digits out of them. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"

class AtlasMgr {
public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  // Loads every sprite of every atlas of the table, by atlas key and name.
  static void init();
  // Null when the atlas key or the sprite name is not there.
  static SpritePtr getAtlasSprite(const std::string& atlasKey, const std::string& spriteName);
  // The sprite the index names in its table, in that atlas; null for an
  // index outside the table.
  static SpritePtr getSpriteGradeBg(const std::string& atlasKey, int index);
  static SpritePtr getSpriteFrame(const std::string& atlasKey, int index);
  static SpritePtr getSpriteArmyIcon(const std::string& atlasKey, int index);
  static SpritePtr getSpriteFrameDeploy(const std::string& atlasKey, int index);
  static SpritePtr getSpriteLevelNum(const std::string& atlasKey, int index);

  // Back to before init (tests).
  static void reset() { _sprite_dic.clear(); }

  // Atlas key -> built-in path.
  static const std::vector<std::pair<std::string, std::string>> _atlas_data;
  static std::unordered_map<std::string, std::unordered_map<std::string, SpritePtr>> _sprite_dic;

  static const std::array<std::string_view, 5> _grade_bg_name;
  static const std::array<std::string_view, 5> _out_frame_name;
  static const std::array<std::string_view, 8> _army_icon_name;
  static const std::array<std::string_view, 5> _out_frame_deploy_name;
  static const std::array<std::string_view, 10> _main_level_num;
};
