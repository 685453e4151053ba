#pragma once
// The ticker band of the loading scene, shown above every other scene. Once
// the main scene has been reached it polls the server's ticker message
// every 60 seconds; a changed message is shown at once: the band fades in,
// a text too wide for the band scrolls through it from right to left, the
// band fades out, and the message comes back after its repeat interval
// until the server replaces or withdraws it. A poll that is skipped (no
// player yet) or answered with an error still re-arms the 60 seconds.
//
// A component the start-up adds to the root object's object; the two
// countdowns are the root object's (Game::getTickerTimer, repeatTickerTimer).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Game;
class TickerMsg;

class TickerBand : public engine::Component {
public:
  // Fills the root object's ticker slot with setup.
  static void installStartupHooks();
  // Adds the band to the host's object, finds the band's objects, hides
  // them, attaches the countdowns and starts the wait for the main scene.
  static TickerBand* setup(Game& host);
  // The band on the root object; null before setup.
  static TickerBand* current();

  engine::Routine getFirstTickerMsg();
  void callbackGetTickerMsg();
  void resultGetTickerMsg();
  void callbackRepeatTickerMsg();

  // The showing sequence.
  void setTickerMsg();
  void viewTickerMsg();
  void fadeOffTickerMsg();
  void endTickerMsg();
  engine::Routine doRolling();

  // Width of the text box for a message: the font size per two bytes of the
  // message's UTF-8 form, integer division.
  static int estimateWidth(std::string_view text, int fontSize);

  engine::ObjectHandle tickerMsgObj;
  engine::Handle<engine::Image> tickerMsgImage;
  engine::Handle<engine::Text> tickerMsgTxt;
  std::shared_ptr<TickerMsg> nowTickerMsg;
  bool isRolling { false };
  float endRollingPos { 0 };

  static constexpr int kPollSeconds = 60;
  static constexpr float kFadeSeconds = 2;
  static constexpr float kStillSeconds = 10;
  static constexpr float kRollSpeed = 50;
  // A text wider than the band minus this margin scrolls.
  static constexpr float kBandMargin = 40;

private:
  void fadeBand(float alpha, float seconds);
  void stopSequence();
};
