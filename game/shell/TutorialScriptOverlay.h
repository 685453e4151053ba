#pragma once
// What the page and popup manager asks of the tutorial speech overlay. The
// story subsystem's overlay component implements it and registers itself
// with GameView::registerTutorialScript when its object is created.

#include <functional>
#include <memory>
#include <string>

class Quest2;

class TutorialScriptOverlay {
public:
  virtual ~TutorialScriptOverlay() = default;
  // Hides the overlay and empties its text.
  virtual void Clear() = 0;
  // Plays the script of a tutorial quest step.
  virtual void Build(std::shared_ptr<Quest2> quest, bool openPopup) = 0;
  // Remembers the quest whose script follows the one playing.
  virtual void setNextScript(std::shared_ptr<Quest2> quest) = 0;
  // Plays a feature tutorial and calls back at its end.
  virtual void BuildAnim(std::function<void()> callback, const std::string& type, int idx) = 0;
};
