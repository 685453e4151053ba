/*
 * Polls the server for a ticker message and plays it as a timed sequence on an image and a text.
 * Two countdowns drive it: one ends in a poll, the other in a repeat of the message held in
 * nowTickerMsg. A showing runs setTickerMsg, viewTickerMsg, fadeOffTickerMsg and endTickerMsg,
 * with doRolling in between for wide texts. setup must run first, because it finds the scene
 * objects and attaches both countdowns.
 */
#include "shell/TickerBand.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Game.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "shell/TickerMsg.h"

namespace {

constexpr std::string_view kBandPath = "/캔버스/tickerMessage/ticker_message";
constexpr std::string_view kImagePath = "/캔버스/tickerMessage/ticker_message/img_bg";
constexpr std::string_view kTextPath = "/캔버스/tickerMessage/ticker_message/img_bg/txt_message";

// The delayed steps of one showing, stopped when a new showing starts.
constexpr const char* kView = "viewTickerMsg";
constexpr const char* kFadeOff = "fadeOffTickerMsg";
constexpr const char* kEnd = "endTickerMsg";
constexpr const char* kRolling = "doRolling";

engine::Handle<TickerBand> g_band;

}  // namespace

void TickerBand::installStartupHooks() {
  StartupHooks::get().tickerBandSetup = [](Game& host) { setup(host); };
}

TickerBand* TickerBand::current() {
  return g_band.get();
}

TickerBand* TickerBand::setup(Game& host) {
  engine::Object* owner = host.object();
  TickerBand* band = owner->getComponent<TickerBand>();
  if (!band) band = owner->addComponent<TickerBand>();
  g_band = band;

  engine::Engine& engine = engine::Engine::get();
  band->tickerMsgObj = engine.tryFind(kBandPath);
  if (engine::Object* image = engine.tryFind(kImagePath))
    band->tickerMsgImage = image->getComponent<engine::Image>();
  if (engine::Object* text = engine.tryFind(kTextPath))
    band->tickerMsgTxt = text->getComponent<engine::Text>();
  if (!band->tickerMsgImage.get() || !band->tickerMsgTxt.get())
    Log::w("[TickerBand] the band's picture or text is missing; messages are polled but not shown");
  band->fadeBand(0, 0);

  // The countdowns can end after the band is gone, so their callbacks hold a handle and test it on
  // each call instead of capturing the pointer.
  engine::Handle<TickerBand> self(band);
  Game::getTickerTimer.setCompleteCallback([self] {
    if (TickerBand* b = self.get()) b->callbackGetTickerMsg();
  });
  Game::repeatTickerTimer.setCompleteCallback([self] {
    if (TickerBand* b = self.get()) b->callbackRepeatTickerMsg();
  });
  band->startRoutine("getFirstTickerMsg", band->getFirstTickerMsg());
  return band;
}

engine::Routine TickerBand::getFirstTickerMsg() {
  std::string sceneName;
  // The name is checked once a second. The wait also follows the matching check, so the first poll
  // comes about one second after the main scene is seen.
  while (sceneName != "scMain") {
    sceneName = SceneControl::getCurSceneName().value_or(std::string());
    co_await engine::wait::seconds(1);
  }
  callbackGetTickerMsg();
}

void TickerBand::callbackGetTickerMsg() {
  // Only an answered poll re-arms the countdown: a poll skipped for want of
  // a player record, or answered with a server error (which shows its
  // popup), ends the polling for the run.
  engine::Handle<TickerBand> self(this);
  TickerMsgLogic::doGetTickerMsg([self] {
    if (TickerBand* b = self.get()) b->resultGetTickerMsg();
  });
}

void TickerBand::resultGetTickerMsg() {
  // An unchanged message leaves the running showing and its repeat countdown alone. A withdrawn
  // one becomes null here: a showing under way still plays to its end, and endTickerMsg then sets
  // no repeat.
  if (TickerMsgData::isChanged(nowTickerMsg)) {
    nowTickerMsg = TickerMsgData::getTickerMsg();
    Game::repeatTickerTimer.tickOff();
    if (nowTickerMsg) setTickerMsg();
  }
  Game::getTickerTimer.setCount(kPollSeconds);
}

void TickerBand::callbackRepeatTickerMsg() {
  setTickerMsg();
}

// The division comes before the multiplication, so an odd last byte is dropped: 7 bytes at size 20
// give 20 * 3 = 60, and ten Korean syllables, 30 bytes, give 300.
int TickerBand::estimateWidth(std::string_view text, int fontSize) {
  // The byte length in the platform's text encoding, UTF-8 here: three
  // bytes for a Korean syllable.
  return fontSize * (static_cast<int>(text.size()) / 2);
}

void TickerBand::setTickerMsg() {
  if (!nowTickerMsg) return;
  // A new showing replaces one still on its way.
  stopSequence();
  const std::string& detail = nowTickerMsg->getDetail();
  engine::Text* text = tickerMsgTxt.get();
  engine::Image* image = tickerMsgImage.get();
  isRolling = false;
  if (text && image) {
    engine::Object* box = text->object();
    const float width = static_cast<float>(estimateWidth(detail, text->fontSize()));
    box->setWidth(width);
    const float bandWidth = image->object()->width();
    // With a band 640 wide, texts over 600 scroll. A width of 800 gives start 400 + 320 = 720,
    // just clear of the band when both are centred, and the roll ends beyond -720.
    if (width > bandWidth - kBandMargin) {
      const float start = width / 2 + bandWidth / 2;
      box->setLocalPosition({ start, 0, 0 });
      endRollingPos = -start;
      isRolling = true;
    }
    text->setText(detail);
  }
  fadeBand(1, kFadeSeconds);
  callLater(kView, kFadeSeconds, [this] { viewTickerMsg(); });
}

void TickerBand::viewTickerMsg() {
  if (isRolling) {
    startRoutine(kRolling, doRolling());
    return;
  }
  // A still message is up for 2 + 10 + 2 = 14 seconds, fades included.
  callLater(kFadeOff, kStillSeconds, [this] { fadeOffTickerMsg(); });
}

engine::Routine TickerBand::doRolling() {
  while (true) {
    engine::Text* text = tickerMsgTxt.get();
    engine::Object* box = text ? text->object() : nullptr;
    // A lost text object ends the roll like a finished one, so the sequence still reaches
    // endTickerMsg and the repeat countdown.
    if (!box || box->localPosition().x < endRollingPos) isRolling = false;
    if (!isRolling) {
      fadeOffTickerMsg();
      co_return;
    }
    const float x = box->localPosition().x - kRollSpeed * engine::Time::deltaTime();
    box->setLocalPosition({ x, 0, 0 });
    co_await engine::wait::nextFrame();
  }
}

void TickerBand::fadeOffTickerMsg() {
  fadeBand(0, kFadeSeconds);
  callLater(kEnd, kFadeSeconds, [this] { endTickerMsg(); });
}

void TickerBand::endTickerMsg() {
  // setTickerMsg places only scrolling texts, so the box returns to the origin for one that fits.
  if (engine::Text* text = tickerMsgTxt.get()) text->object()->setLocalPosition({ 0, 0, 0 });
  // The interval counts from the end of the fade-out, not from the start of the showing.
  if (nowTickerMsg) Game::repeatTickerTimer.setCount(nowTickerMsg->repeat_time);
}

void TickerBand::fadeBand(float alpha, float seconds) {
  const engine::TweenOptions options { .duration = seconds,
                                       .time = engine::TimeMode::Real,
                                       .includeChildren = false };
  // Earlier fades are stopped first, or two tweens would drive the same alpha. Image and text are
  // faded separately because the options leave out children.
  if (engine::Image* image = tickerMsgImage.get()) {
    engine::Tween::stopAll(image->object());
    engine::Tween::fadeTo(image->object(), alpha, options);
  }
  if (engine::Text* text = tickerMsgTxt.get()) {
    engine::Tween::stopAll(text->object());
    engine::Tween::fadeTo(text->object(), alpha, options);
  }
}

void TickerBand::stopSequence() {
  for (const char* step : { kView, kFadeOff, kEnd, kRolling }) stopRoutine(step);
}
