#pragma once
// The component of every popup object (and of each layer's "#cover" and
// "#pool" objects): registers the object with the page and popup manager
// when created, holds the back and Enter callbacks the feature code sets,
// and runs the popup's opening: the wait for the page-loading overlay, the
// dim cover and a short scale pop-in on unscaled time. The opening holds
// the manager's one-opening-at-a-time lock until it completes; an opening
// cut off (the object switched off or destroyed, its layer forgotten)
// releases the lock, so later popups still open.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/GameView.h"

class Popup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onDisable() override;

  // This popup's manager entry; its `data` is the argument array of the
  // latest opening.
  const GameView::ViewPtr& getData() const { return data; }
  // Closes the top popup of this popup's layer.
  void closePopup();

  // --- The two openings ---
  // Loading wait: hidden until the page-loading overlay goes away.
  void onPopupLoadStart();
  void onPopupLoadEnd();
  // Quick: no waiting, no dimming.
  void onPopupLoadOnly();
  void completeMove();
  void completeMoveSimple();
  // The pop-in; mode 1 ends in completeMove, others in completeMoveSimple.
  engine::Routine onStartPopupTween(int mode);

  // True from the start of an opening until it completes or is cut off.
  bool isOpening() const { return m_opening; }
  // Ends a running opening without releasing the manager's lock: the
  // manager is closing this popup and releases the lock itself. True when
  // an opening was running.
  bool abandonOpening();

  // --- Set in the scene ---
  std::string key;
  int type { 0 };
  bool popupDirection { true };

  // --- Set at creation ---
  GameView::ViewPtr data;
  engine::Handle<engine::CanvasGroup> group;

  // --- Set by feature code ---
  std::function<void()> callbackEnter;
  // Empty: the back key closes the popup.
  std::function<void()> callbackEscape;

private:
  void subscribe();
  void unsubscribe();

  bool m_opening { false };
  engine::RoutineHandle m_tween;
};
