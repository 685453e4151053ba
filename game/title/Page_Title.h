#pragma once
// The simple title page: a version line and a loading image that gives way
// to a "tap" image once the title unlocks it. Both images breathe (fade to
// 0.2 and back, one second each way with a one-second hold) until `pageEnd`
// is set; the cycle under way finishes first.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Page_Title : public engine::Component {
public:
  static void registerType();

  void start() override;

  // Clears `processLock` and swaps the loading image for the tap image.
  void unlock();

  // --- Set in the scene ---
  engine::Handle<engine::Text> textVersion;
  engine::Handle<engine::Image> imgLoading;
  engine::Handle<engine::Image> imgTab;

  // --- State ---
  bool pageEnd { false };
  bool processLock { false };

  // Tuning: the faded alpha, the fade and the hold, in scaled seconds.
  float fadeAlpha { 0.2f };
  float fadeSeconds { 1.0f };
  float holdSeconds { 1.0f };

private:
  engine::Routine blink();
  engine::Routine fadeTo(float alpha);
};
