/*
 * Loads the sprites of a fixed set of atlases into a two-level map, from atlas key to sprite name,
 * and serves lookups from it. The index getters go through byIndex, which turns a number into a
 * sprite name and then uses the same lookup as getAtlasSprite. init has to run before any lookup,
 * since an empty map answers null for everything.
 */
#include "title/AtlasMgr.h"

#include "engine/io/Resources.h"

// Callers use the first string, which need not match the file name: "card_main" loads from
// card_syn. The table is built during static initialization, so init must not be called from
// another file's static initializer.
const std::vector<std::pair<std::string, std::string>> AtlasMgr::_atlas_data {
  { "card_main", "UI/atlas/card_syn" }, { "main", "UI/atlas/main" },
  { "popup1", "UI/atlas/popup1" },      { "popup2", "UI/atlas/popup2" },
  { "equip", "UI/atlas/equip" },        { "tip1", "UI/atlas/tip1" },
  { "tip2", "UI/atlas/tip2" },          { "tip3", "UI/atlas/tip3" },
  { "tip4", "UI/atlas/tip4" },          { "tip5", "UI/atlas/tip5" },
  { "strip", "UI/atlas/strip" },
};

std::unordered_map<std::string, std::unordered_map<std::string, AtlasMgr::SpritePtr>>
    AtlasMgr::_sprite_dic;

// In these tables the position is the index callers pass, so reordering entries changes which
// sprite a number selects. Index 0 gives "1" here, while in the level digits it gives
// "Main-Level-0".
const std::array<std::string_view, 5> AtlasMgr::_grade_bg_name { "1", "2", "3", "4", "5" };
const std::array<std::string_view, 5> AtlasMgr::_out_frame_name { "info_1", "info_2", "info_3",
                                                                  "info_4", "info_5" };
const std::array<std::string_view, 8> AtlasMgr::_army_icon_name { "skill",  "sword", "horse",
                                                                  "spear",  "bow",   "magic",
                                                                  "shield", "car" };
const std::array<std::string_view, 5> AtlasMgr::_out_frame_deploy_name { "deploy1", "deploy2",
                                                                         "deploy3", "deploy4",
                                                                         "deploy5" };
const std::array<std::string_view, 10> AtlasMgr::_main_level_num {
  "Main-Level-0", "Main-Level-1", "Main-Level-2", "Main-Level-3", "Main-Level-4",
  "Main-Level-5", "Main-Level-6", "Main-Level-7", "Main-Level-8", "Main-Level-9",
};

namespace {

// The table size is a template parameter, so the bound follows each array when entries are added.
template <std::size_t N>
AtlasMgr::SpritePtr byIndex(const std::string& atlasKey,
                            const std::array<std::string_view, N>& names, int index) {
  // The negative test comes first because the cast would turn -1 into a huge number. For a table
  // of 5, indexes 0 to 4 are valid and 5 gives null.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return AtlasMgr::getAtlasSprite(atlasKey, std::string(names[static_cast<std::size_t>(index)]));
}

}  // namespace

void AtlasMgr::init() {
  // Clearing first makes a repeated init a fresh load. Sprites that screens still hold survive it
  // through their shared pointers.
  _sprite_dic.clear();
  for (const auto& [key, path] : _atlas_data) {
    // This creates the inner map even when the atlas yields no sprites, so its key exists and
    // lookups fail on the sprite name instead.
    auto& sprites = _sprite_dic[key];
    for (auto& sprite : engine::Resources::loadAllSprites(path))
      if (sprite) sprites.try_emplace(sprite->name(), sprite);
  }
}

AtlasMgr::SpritePtr AtlasMgr::getAtlasSprite(const std::string& atlasKey,
                                             const std::string& spriteName) {
  // find is used instead of operator[] so that a lookup with an unknown key does not add an empty
  // atlas to the map.
  auto atlas = _sprite_dic.find(atlasKey);
  if (atlas == _sprite_dic.end()) return nullptr;
  auto sprite = atlas->second.find(spriteName);
  return sprite == atlas->second.end() ? nullptr : sprite->second;
}

AtlasMgr::SpritePtr AtlasMgr::getSpriteGradeBg(const std::string& atlasKey, int index) {
  return byIndex(atlasKey, _grade_bg_name, index);
}

AtlasMgr::SpritePtr AtlasMgr::getSpriteFrame(const std::string& atlasKey, int index) {
  return byIndex(atlasKey, _out_frame_name, index);
}

AtlasMgr::SpritePtr AtlasMgr::getSpriteArmyIcon(const std::string& atlasKey, int index) {
  return byIndex(atlasKey, _army_icon_name, index);
}

AtlasMgr::SpritePtr AtlasMgr::getSpriteFrameDeploy(const std::string& atlasKey, int index) {
  return byIndex(atlasKey, _out_frame_deploy_name, index);
}

AtlasMgr::SpritePtr AtlasMgr::getSpriteLevelNum(const std::string& atlasKey, int index) {
  return byIndex(atlasKey, _main_level_num, index);
}
