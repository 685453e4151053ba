#pragma once
// The tutorial speech overlay over the main scene's pages and popups: a
// guide's portrait slides in from the left, a dialog box shows one line at
// a time, and each press of its button (or the back key) shows the next;
// after the last line it closes. It plays the speech of a tutorial quest
// step (Build: the quest store's script record chosen by the step's state)
// or a feature's built-in lines (BuildAnim, with a callback at the end).
//
// A step whose speech has no lines ends at once, as a step without a
// speech does (after 0.2 s). A Build or BuildAnim asked while a script
// plays waits for its end. A feature index outside its lists plays
// nothing and runs the callback.
//
// Scene children: "charView" (SkeletonGraphic), "objDialog",
// "objDialog/textDetail" (Text), "objCover", "objDialog/btnSkip" (Button,
// bound to onClick; its guide label "guide" is a GuideSlot).

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/TutorialScriptOverlay.h"

namespace engine {
class SkeletonGraphic;
class SkeletonData;
class Material;
}  // namespace engine
class Quest2;
class ScriptQuestModel;

class TutorialScript : public engine::Component, public TutorialScriptOverlay {
public:
  static void registerType();

  void awake() override;

  void Clear() override;
  void Build(std::shared_ptr<Quest2> quest, bool openPopup) override;
  void setNextScript(std::shared_ptr<Quest2> quest) override { nextQuest = std::move(quest); }
  void BuildAnim(std::function<void()> callback, const std::string& type, int idx) override;

  void onClick();
  void onViewMsg();
  void onEnd();
  void procCharSpineLeader(std::shared_ptr<const engine::SkeletonData> data,
                           std::shared_ptr<const engine::Material> material);

  // The portrait's height and the ends of its slide.
  static constexpr float kPortraitY = -1150;
  static constexpr float kOffStage = -600;
  static constexpr float kOnStage = 110;

  engine::Handle<engine::SkeletonGraphic> charView;
  engine::ObjectHandle objDialog;
  engine::Handle<engine::Text> textDetail;
  engine::ObjectHandle objCover;
  engine::Handle<engine::Button> btnSkip;

  std::shared_ptr<Quest2> nextQuest;
  bool openType { false };
  bool chkLoadedSpine { false };
  std::shared_ptr<ScriptQuestModel> scriptModel;
  std::deque<std::string> msgQueue;
  bool isPlayTutoAnim { false };
  std::function<void()> tutoCallback;
  bool msgLock { true };
  // A script (step or feature) is showing.
  bool playing { false };

private:
  struct Pending {
    std::shared_ptr<Quest2> quest;
    bool openPopup { false };
    bool anim { false };
    std::function<void()> callback;
    std::string type;
    int idx { 0 };
  };
  engine::Routine stepRoutine();
  engine::Routine featureRoutine();
  engine::Routine delayedEnd();
  engine::Routine slide(float to, float speed);
  void requestPortrait(const std::string& image);
  void placePortrait(float x);
  void showDialog();
  void runPending();

  std::deque<Pending> m_pending;
};
