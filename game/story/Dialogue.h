#pragma once
// The story scene's controller ("scDialogue"): loads the story named by the
// story hand-off, its cast's portraits ("CharMain") and pictures ("bg"),
// then plays the steps one by one: portraits that enter, light up, darken
// and leave, backgrounds and still pictures, lines typed at 100 characters
// a second that the player advances by tapping (Return and the keypad's
// Enter tap too) or by auto mode, fades, curtain wipes, flashes, music and
// effects. The story ends once, through SceneControl::dialogueEnd.
//
// A portrait or picture that cannot be had counts as arrived; loads still
// missing after 41 s are given up (their names logged), and the actions on
// what did not arrive are skipped. A missing, empty or refused story name
// ends the story at once. Without a hand-off at all the scene plays its own
// sample story "Test".

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "story/DScript.h"

namespace engine {
class SkeletonGraphic;
class SkeletonData;
class Material;
class Texture;
class TextAsset;
}  // namespace engine

class Dialogue : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void start() override;
  void update() override;

  // --- Controls ---
  void onHideChat();
  void onClickAuto();
  void onClickAutoSpeed10();
  void onClickAutoSpeed15();
  void onClickAutoSpeed20();
  void SetAutoSpeed(int type);
  // The back key.
  void skip();

  // --- Loading and playing ---
  engine::Routine InitData();
  engine::Routine playScript();
  void procDialogueText(std::shared_ptr<const engine::TextAsset> text);
  void procCharSpine(const std::string& id, std::shared_ptr<const engine::SkeletonData> data,
                     std::shared_ptr<const engine::Material> material);
  void bgTextureLoaded(std::shared_ptr<const engine::Texture> texture, const std::string& name);
  void unlock() { processLock = false; }

  // Set by the parser when the story has still pictures.
  static bool hasImg;
  // Loads missing this long after the script arrived are given up.
  static constexpr double kLoadLimit = 41.0;
  // The player name of the scene's own sample story.
  static constexpr const char* kTestPlayerName = "테스트";

  // --- Screen objects ---
  engine::ObjectHandle go_canvas;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textContents;
  engine::ObjectHandle nextArrow;
  engine::ObjectHandle objTextWindow;
  engine::ObjectHandle stageCanvas;
  engine::ObjectHandle stageCanvas2;
  engine::Handle<engine::CanvasGroup> stageGroup;
  engine::Handle<engine::CanvasGroup> stageGroup2;
  engine::ObjectHandle portStage;
  engine::Handle<engine::RawImage> bgImage;
  engine::ObjectHandle flameEffect;
  engine::ObjectHandle objFlash;
  engine::ObjectHandle objSkip;
  engine::ObjectHandle objHide;
  engine::ObjectHandle objAuto;
  engine::ObjectHandle objAutoSpeed;
  engine::ObjectHandle objAutoSpeed10;
  engine::ObjectHandle objAutoSpeed15;
  engine::ObjectHandle objAutoSpeed20;
  engine::ObjectHandle objCoverImage;
  engine::Handle<engine::RawImage> imgCoverImage;
  engine::ObjectHandle objMainCover;
  engine::ObjectHandle objGrayCover;
  engine::ObjectHandle objWhiteCover;
  engine::Handle<engine::CanvasGroup> cvWhiteCover;
  engine::ObjectHandle maskRect1;
  engine::Handle<engine::Image> coverRect1;
  engine::ObjectHandle maskRect2;

  // --- State ---
  std::map<std::string, engine::Handle<engine::SkeletonGraphic>> portObject;
  std::map<std::string, std::string> imageNameDict;
  std::map<std::string, std::shared_ptr<const engine::Texture>> bgDict;
  engine::Vec3 portV[3] { { -400, 0, 0 }, { 0, 0, 0 }, { 400, 0, 0 } };
  engine::Vec3 hidePos { -1200, 0, 0 };
  int fontSize { 0 };
  bool processLock { false };
  int loadCount { 0 };
  engine::RoutineHandle playHandle;
  bool imgReach { false };
  bool imgSkip { false };
  bool isClickable { true };
  bool autoStart { false };
  float autoSpeed { 6 };
  float autoTime { 0 };
  // The story has ended (dialogueEnd called); nothing more happens.
  bool ended { false };
  // Loads not yet arrived, by cast id and by picture name.
  std::set<std::string> pendingPortraits;
  std::set<std::string> pendingPictures;

  static constexpr engine::Color kLit { 1, 1, 1, 1 };
  static constexpr engine::Color kDark { 0.5f, 0.5f, 0.5f, 1 };

private:
  enum class Tap { none, tap, skipOnly };
  engine::Routine runAction(DScript::DAction action);
  engine::Routine textPhase(DScript step);
  engine::Routine waitPhase(DScript step);
  Tap tapTest();
  // A press on the hidden window brings it back; true when it did.
  bool reshowOnPress();
  std::optional<DScript> nextStep();
  void endStory();
  void makePortraits();
  void requestPictures();
  void giveUpLoads();
  engine::SkeletonGraphic* portrait(const std::string& id) const;
  engine::Vec3 slotPosition(const std::string& id, int slot) const;
  void placeSkip(float y);
  void setStageAlpha(float a);
};
