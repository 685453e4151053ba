#pragma once
// The root component of the battle scene ("메인"): it fits the screen,
// hands itself and the stage to the battle controller and starts the set-up,
// pans and pinches the camera during play, hosts the battle's timed routines
// (delayed skills, castle arrows and skill damage, the tutorial's closing
// fade), passes the result on to the end request and tidies up when the
// scene is left.
//
// The delayed routines take the action to run as a callable, so the skill
// effects start them without this component knowing their type:
//   Defence::startDelayed("delayCastleAttack", delay, [eff] { eff->playCastleAttack(); });
// They run on the battle controller's host (DefenceMain::mb, this component
// once the scene is up). The action runs in the first frame whose elapsed
// time (the sum of the engine's frame times since the start, 0 in the
// starting frame) has reached the delay; a delay of 0 or less, or no active
// host, runs it inside startDelayed.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasScaler;
class Image;
}  // namespace engine

class Defence : public engine::Component {
public:
  // The root of the loaded battle scene and its pause popup
  // ("캔버스/옵션창"), set when its object is created.
  static inline engine::Handle<Defence> instance;
  static inline engine::ObjectHandle pausePopup;

  // Card back, outline and class pictures for the hand views.
  std::vector<engine::AssetRef<engine::Sprite>> backTexture;
  std::vector<engine::AssetRef<engine::Sprite>> outlineTexture;
  std::vector<engine::AssetRef<engine::Sprite>> classTexture;
  // Shown for a test map.
  engine::ObjectHandle testEvent;
  // Two fingers are down (or were, until every finger left): no panning.
  bool moveLock { false };
  // The cover of the tutorial's closing fade.
  engine::Handle<engine::Image> go_tuto_fade;
  // Hidden when the battle starts.
  engine::ObjectHandle go_blizzard;
  engine::Handle<engine::CanvasScaler> go_canvas;
  float lastMouseX { -1 };
  // The closing fade: alpha from fadeStart to fadeEnd as fadeTime goes 0 to
  // 1.
  float fadeStart { 0 };
  float fadeEnd { 1 };
  float fadeTime { 0 };

  static void registerType();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // The battle is decided: the test tool's own scene, else the mode's end
  // request.
  static void defenceEnd(int result);
  // Before the battle scene unloads: the lane, the interface and the
  // loading camera.
  static void uninitDefence();
  // A stage battle's banner text, then the set-up (the scene may bind it).
  void defencePrepare();

  // --- Timed routines ---
  // Starts the named delayed routine ("delaySkillTime",
  // "delayCastleAttack", "delaySkillDamage") on DefenceMain::mb; without an
  // active host the action runs at once rather than never. Any other name
  // runs nothing and is logged.
  static void startDelayed(std::string_view name, float delay, std::function<void()> action);
  static engine::Routine delaySkillTime(float delay, std::function<void()> playSkill);
  static engine::Routine delayCastleAttack(float delay, std::function<void()> playCastleAttack);
  static engine::Routine delaySkillDamage(float delay, std::function<void()> doSkillEffect);
  // The tutorial's closing fade (2 s), then the main scene.
  engine::Routine tutoFadeOut();
  // Starts tutoFadeOut on the loaded scene root.
  static void startTutoFadeOut();

private:
  static engine::Routine delayed(float delay, std::function<void()> action);
  void touchCamera();
  engine::Object* sceneObject(std::string_view path) const;
};
