#pragma once
// The controller of the main scene "scMain". Each time the scene opens it
// releases the start-in-progress switches of the battle and the lottery,
// lets popups open again and chooses the first page: the page a battle asked
// to return to, the tutorial battle or the name page for a player without a
// name, the page a mode scene asked for, or the home page "main".
//
// The battle, campaign, story and lottery subsystems are built later; what
// this needs of them goes through `GameMain::hooks`, which they fill. An
// empty slot reads as "nothing there" (no page to return to, no tutorial
// section, no switch to clear).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"

class GameMain : public engine::Component {
public:
  // The tutorial battle's inputs (the battle hand-off record's fields).
  struct TutorialBattle {
    std::optional<std::int32_t> sectionId;
    std::int32_t sectionIdx { 1 };
    std::int32_t stageType { 1 };
    std::int32_t defenceType { 1 };
    std::int32_t stageIdx { 1 };
  };

  struct Hooks {
    // DefenceLogic.isProcNow = false and GachaLogic.isGachaProcNow = false.
    std::function<void()> clearDefenceProcNow;
    std::function<void()> clearGachaProcNow;
    // The battle state back to None.
    std::function<void()> setDefenceStateNone;
    // MapData's prev_page_key and tutorialSectionId.
    std::function<std::optional<std::string>()> prevPageKey;
    std::function<std::optional<std::int32_t>()> tutorialSectionId;
    // The story hand-off (playerName, textName, textName2).
    std::function<void(const std::string& playerName, std::optional<std::string> textName,
                       std::optional<std::string> textName2)>
        setInterDialogue;
    // Fills the battle hand-off (onDefence on), clears the retry switch and
    // starts the battle of type DEFENCE (1), no instant clear, once.
    std::function<void(const TutorialBattle&)> startTutorialBattle;
  };
  static Hooks hooks;

  static void registerType();

  void awake() override;
  void start() override;

  // The first page the scene opens; none when the tutorial battle starts
  // instead. Reads the same state as `start`.
  struct FirstPage {
    std::optional<std::string> key;
    bool loading { true };
    bool music { true };
  };
  static FirstPage chooseFirstPage();

  // --- Set in the scene ---
  engine::Handle<engine::CanvasScaler> go_canvas;

  // Back to the start of a run (tests).
  static void reset();
};
