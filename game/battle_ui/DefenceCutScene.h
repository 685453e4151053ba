#pragma once
// The unit cut-in: a side panel with a portrait, a background and the
// unit's line, sliding in over the top bar when a top-grade unit enters.
// The player's panels come in from the left, the enemy's from the right;
// each side has five panels used in turn, so a sixth cut-in within one
// cut-in's run (about 1.5 s) takes over the first panel where it stands.
//
// Lives on "캔버스/상단/컷씬". Each panel has "텍스트", "이미지", "배경".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ArmyModel;

class DefenceCutScene : public engine::Component {
public:
  enum class ColorType : int { yellow = 0, purple = 1, red = 2, emerald = 3, green = 4, blue = 5 };
  struct CutInInfo {
    engine::ObjectHandle obj;
    ColorType type { ColorType::green };
  };
  static constexpr int kPanels = 5;

  static void registerType();

  static void prepare();
  static void showCutScene(bool isLeft, const ArmyModel& army);
  // The colour's name as army rows write it; "" for a value outside.
  static std::string_view colorName(ColorType type);

  void awake() override;
  void onDestroy() override;
  void showEffect(bool isLeft, std::string_view type);

  // The scene's colour effects: objects and their ColorType values, in
  // pairs by index.
  std::vector<engine::ObjectHandle> playerCutInObjects;
  std::vector<int> playerCutInTypes;
  std::vector<engine::ObjectHandle> enemyCutInObjects;
  std::vector<int> enemyCutInTypes;
  std::vector<CutInInfo> playerCutInList;
  std::vector<CutInInfo> enemyCutInList;

  static inline engine::Handle<DefenceCutScene> instance;
  static inline std::array<engine::ObjectHandle, kPanels> playerCutScene;
  static inline std::array<engine::ObjectHandle, kPanels> enemyCutScene;
  static inline int playerCutCount = 0;
  static inline int enemyCutCount = 0;
  static inline float moveX1 = 0;
  static inline float moveX2 = 0;

private:
  static void playCutScene(engine::Object* panel, bool isLeft);
  static void returnCutScene(engine::Object* panel, bool isLeft);
  static void hideCutScene(engine::Object* panel, bool isLeft);
};
