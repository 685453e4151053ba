#pragma once
// The names of the downloadable asset bundles. Screens pass these names, in
// any case, as the folder key of an asset request; the bundle of each is
// the name in lower case.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class BUNDLE_KEY {
  ArmyBase,
  BattleGrade,
  BG,
  BossBase,
  BossEtc,
  CardBase,
  CardBaseCut,
  CardBaseGradeUp,
  CardBody,
  CardFlag,
  CardGradeBG,
  CharacterSD,
  CharLeader,
  CharMain,
  Combination,
  COMMON,
  CutInBg,
  CutInCharacter,
  DefenceBG,
  Equip,
  Gift,
  GradeStat,
  LevelNum,
  Locale_JP,
  Locale_KO,
  LordBase,
  Number,
  Puzzle,
  RelationRoom,
  RelationSD,
  Research,
  ResourcesLarge,
  ResourcesSmall,
  SkillBig,
  Sound,
  Stage,
  Talent,
  TowerBossPuzzle,
};

inline constexpr std::array<std::string_view, 38> kBundleKeyNames {
  "ArmyBase",       "BattleGrade",     "BG",          "BossBase",
  "BossEtc",        "CardBase",        "CardBaseCut", "CardBaseGradeUp",
  "CardBody",       "CardFlag",        "CardGradeBG", "CharacterSD",
  "CharLeader",     "CharMain",        "Combination", "COMMON",
  "CutInBg",        "CutInCharacter",  "DefenceBG",   "Equip",
  "Gift",           "GradeStat",       "LevelNum",    "Locale_JP",
  "Locale_KO",      "LordBase",        "Number",      "Puzzle",
  "RelationRoom",   "RelationSD",      "Research",    "ResourcesLarge",
  "ResourcesSmall", "SkillBig",        "Sound",       "Stage",
  "Talent",         "TowerBossPuzzle",
};

static_assert(kBundleKeyNames.size() == static_cast<std::size_t>(BUNDLE_KEY::TowerBossPuzzle) + 1);

// The name as screens write it ("CardGradeBG").
inline std::string_view toString(BUNDLE_KEY key) {
  return kBundleKeyNames[static_cast<std::size_t>(key)];
}

// The bundle's own name: the key in lower case ("cardgradebg").
inline std::string bundleName(BUNDLE_KEY key) {
  std::string out(toString(key));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
