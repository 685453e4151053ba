#pragma once
// The boss cut-in: a full-width introduction of a boss when a boss group of
// the spawn script becomes active. It holds the battle in Pause while it
// plays (1.5 s), shows a colour effect chosen by the boss, switches to the
// boss music, and queues bosses that arrive meanwhile: the next one follows
// without resuming play in between.
//
// Lives on "캔버스/하단부모/하단/보스컷신". The panel has "이미지", "배경",
// "이름백판", "보스 이름", "보스헤더" and "멘트".

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ArmyModel;

class DBossCutScene : public engine::Component {
public:
  static constexpr int MAX_SCENE = 1;
  static constexpr float kIntro = 0.5f;
  static constexpr float kHold = 1.0f;

  struct BossColor {
    std::string_view word;
    int index { 0 };
  };
  // "blue" 3, "green" 2, "red" 0, "violet" 4 (also every key not listed),
  // "yellow" 1.
  static BossColor bossColor(std::string_view image);

  static void registerType();

  void awake() override;
  void onDestroy() override;

  void prepare();
  // Plays the boss's cut-in, or queues it behind the one playing; dropped
  // unless the battle is in Play with no result.
  void showCutScene(std::shared_ptr<const ArmyModel> army);
  void playCutScene(std::shared_ptr<const ArmyModel> army);
  void playCutScene1(engine::Object* panel);
  void returnCutScene1(engine::Object* panel);

  std::vector<engine::ObjectHandle> bossCutScene;
  std::vector<engine::ObjectHandle> bossColorEffect;
  engine::ObjectHandle currentColorEffect;
  std::deque<std::shared_ptr<const ArmyModel>> queue;
  bool isCutPlaying { false };

  static inline engine::Handle<DBossCutScene> instance;
  static inline int cutCount = 0;
};
