/*
 * Drives the ticker band through a faked server, frame by frame, from the poll to what appears on
 * screen. SetUp builds the band's objects by hand, resets the static timers and scene state, and
 * hooks a bare Game root to the tick generator and the band. A test then picks an answer, sets the
 * scene name and steps through seconds of frames, reading text, alpha and position from the shared
 * text component. The elapsed times add up within a test, so changing one wait shifts the checks
 * after it.
 */
#include "shell/TickerBand.h"

#include "engine/core/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "shell/Game.h"
#include "shell/SceneControl.h"
#include "shell/TickGenerator.h"
#include "shell/TickerMsg.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using testkit::FakeAnswer;

// Empty overrides keep the Game base's own awake, start and update from running, so the tests see
// just what SetUp wires to this root.
class TickerRoot : public Game {
public:
  void awake() override {}
  void start() override {}
  void update() override {}
};

constexpr const char* kPoll = "/game/tickerMsg/doGetTickerMsg";

// The text goes into the XML unescaped, so it must hold no markup characters. A repeat of 0 stands
// for a message that is shown once.
std::string tickerAnswer(int id, const std::string& text, int repeat) {
  return playertest::answer("<ticker_msg><id>" + std::to_string(id) + "</id><detail_ko>" + text +
                            "</detail_ko><repeat_time>" + std::to_string(repeat) +
                            "</repeat_time><has_data>1</has_data></ticker_msg>");
}

class TickerBandTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    engine::UiModule::install();
    SceneControl::reset();
    TickGenerator::reset();
    Game::reset();
    // The helper seconds() counts ten frames to a second, so this step and that factor must change
    // together: 2.5 s gives int(25.5) = 25 frames of 0.1 s.
    stepper.setDt(0.1f);
    Setting::locale = "KO";  // the answers carry the Korean text
    // The band as the loading scene lays it out: 1000 wide, text size 24.
    auto* canvas = engine::Object::create("캔버스");
    auto* holder = engine::Object::create("tickerMessage", canvas);
    auto* band = engine::Object::create("ticker_message", holder);
    auto* bg = engine::Object::create("img_bg", band);
    bg->setSize(1000, 48);
    image = bg->addComponent<engine::Image>();
    auto* txt = engine::Object::create("txt_message", bg);
    txt->setSize(960, 40);
    text = txt->addComponent<engine::Text>();
    text->setFontSize(24);

    root = engine::Object::create("Game")->addComponent<TickerRoot>();
    TickGenerator::init(root);
    // A poll is sent only while a player record exists; one test below takes it away again to show
    // that.
    PlayerData::set(player(5), true);
    ticker = TickerBand::setup(*root);
  }
  void TearDown() override {
    Game::reset();
    TickGenerator::reset();
    SceneControl::reset();
    PlayerRoadTest::TearDown();
  }

  // Matches on part of the path, so the host and the query string do not matter.
  int polls() const {
    int n = 0;
    for (const auto& url : urls())
      if (url.find("tickerMsg/doGetTickerMsg") != std::string::npos) ++n;
    return n;
  }
  // Enters the main scene and lets the first poll be answered.
  void firstPoll(const std::string& answerText) {
    fake->answer(kPoll, FakeAnswer::ok(answerText));
    SceneControl::sceneName = "scMain";
    // Thirty frames are 3 s, enough for the first poll; the two frames after it let the answer
    // reach the band before a test reads it.
    ASSERT_TRUE(stepUntil([&] { return polls() == 1; }, 30));
    step(2);
  }
  // Seconds of frames at the test's step.
  void seconds(double s) { step(static_cast<int>(s * 10 + 0.5)); }
  float alpha() const { return text->color().a; }
  float x() const { return text->object()->localPosition().x; }

  TickerRoot* root { nullptr };
  TickerBand* ticker { nullptr };
  engine::Image* image { nullptr };
  engine::Text* text { nullptr };
};

TEST_F(TickerBandTest, PollsOnceTheMainSceneIsReachedThenEverySixtySeconds) {
  fake->answer(kPoll, FakeAnswer::ok(tickerAnswer(1, "hello", 0)));
  SceneControl::sceneName = "scTitle";
  seconds(5);
  EXPECT_EQ(polls(), 0);
  SceneControl::sceneName = "scMain";
  seconds(2.5);
  EXPECT_EQ(polls(), 1);
  // Other scenes later do not restart the wait.
  SceneControl::sceneName = "scDefence";
  // This ends 61.5 s after the main scene was entered and the next wait ends at 63.5 s. With 60 s
  // between polls, the checks place the first one between 1.5 s and 2.5 s after entry.
  seconds(59);
  EXPECT_EQ(polls(), 1);
  seconds(2);
  EXPECT_EQ(polls(), 2);
}

TEST_F(TickerBandTest, AShortMessageFadesInStaysTenSecondsAndComesBackAfterItsRepeat) {
  firstPoll(tickerAnswer(1, "Short notice", 30));
  EXPECT_EQ(text->text(), "Short notice");
  // 12 bytes: 24 x 6.
  EXPECT_FLOAT_EQ(text->object()->width(), 144);
  // 144 fits inside the 960 wide text object, so the message stands still at x 0 instead of
  // scrolling.
  EXPECT_FALSE(ticker->isRolling);
  seconds(2);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  EXPECT_FLOAT_EQ(x(), 0);
  // Counted from the end of firstPoll, this is 11 s: 2 s at most for the fade-in and 9 s of the
  // ten on show. The next 4 s cover the rest and the fade-out.
  seconds(9);
  EXPECT_FLOAT_EQ(alpha(), 1) << "still shown 10 s after the fade-in";
  seconds(4);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(Game::repeatTickerTimer.count > 0, true);
  seconds(31);
  // Just a non-zero alpha is asked for, because the second showing may still be fading in at this
  // moment.
  EXPECT_GT(alpha(), 0) << "shown again after the repeat interval";
}

TEST_F(TickerBandTest, ALongMessageStartsRightOfTheBandAndScrollsAcrossIt) {
  const std::string longText(100, 'a');  // 24 x 50 = 1200, wider than 960
  firstPoll(tickerAnswer(2, longText, 0));
  ASSERT_TRUE(ticker->isRolling);
  const float start = 1200 / 2 + 1000 / 2;
  // Half the text plus half the band is 600 + 500 = 1100, the distance at which the centred text
  // is wholly outside. It enters at 1100 and leaves at -1100.
  EXPECT_FLOAT_EQ(ticker->endRollingPos, -start);
  EXPECT_NEAR(x(), start, 0.01);
  seconds(2);  // the fade-in; the scroll starts after it
  const float atStart = x();
  seconds(10);
  // At 50 units a second a frame moves the text 5 units, so the tolerance of 10 allows for two
  // frames.
  EXPECT_NEAR(atStart - x(), 500, 10) << "50 units a second";
  // 2200 units take 44 s from the end of the fade-in; then the fade-out.
  seconds(32);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_GT(x(), ticker->endRollingPos);
  // 42 s of the 44 s scroll have passed: 2 s finish it, 2 s cover the fade-out and 1 s is margin.
  seconds(2 + 2 + 1);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FLOAT_EQ(x(), 0) << "back in place for the next showing";
}

TEST_F(TickerBandTest, WithoutARepeatTimeTheMessageShowsOnceAndAnUnchangedPollKeepsIt) {
  firstPoll(tickerAnswer(3, "once", 0));
  seconds(15);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(Game::repeatTickerTimer.is_tick);
  // The same message answers the next polls: nothing starts again.
  seconds(130);
  // About 145 s have passed since the first poll, which leaves room for the polls at 60 s and 120
  // s.
  EXPECT_GE(polls(), 3);
  EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(TickerBandTest, AChangedMessageReplacesTheOneOnShow) {
  firstPoll(tickerAnswer(4, "first", 20));
  fake->answer(kPoll, FakeAnswer::ok(tickerAnswer(5, "second", 20)));
  // Long enough to reach the second poll, which brings id 5 in place of id 4.
  seconds(60);
  EXPECT_EQ(text->text(), "second");
  EXPECT_EQ(ticker->nowTickerMsg->id, 5);
  // A withdrawn message is not hidden at once but never comes back.
  fake->answer(kPoll, FakeAnswer::ok(playertest::answer("")));
  seconds(61);
  EXPECT_EQ(ticker->nowTickerMsg, nullptr);
  // The repeat time was 20 s, so a repeat timer still running would have brought the text back
  // within this minute.
  seconds(60);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(Game::repeatTickerTimer.is_tick);
}

TEST_F(TickerBandTest, ASkippedPollOrAServerErrorEndsThePolling) {
  // No player record: nothing is sent, and nothing re-arms the countdown.
  PlayerData::reset();
  SceneControl::sceneName = "scMain";
  seconds(3);
  EXPECT_EQ(polls(), 0);
  EXPECT_FALSE(Game::getTickerTimer.is_tick);
  PlayerData::set(player(5), true);
  // Two polling intervals pass with the player record back in place, which shows that its return
  // does not restart the countdown.
  seconds(121);
  EXPECT_EQ(polls(), 0);
}

TEST_F(TickerBandTest, AServerErrorShowsItsPopupAndEndsThePolling) {
  fake->answer(kPoll, FakeAnswer::ok(playertest::answer("<message type=\"4\">busy</message>")));
  SceneControl::sceneName = "scMain";
  seconds(3);
  EXPECT_EQ(polls(), 1);
  EXPECT_FALSE(popups.empty()) << "the error answer is shown";
  EXPECT_FALSE(Game::getTickerTimer.is_tick);
  // A good answer is ready from here on, so the count staying at 1 comes from the polling having
  // ended and not from a second error.
  fake->answer(kPoll, FakeAnswer::ok(tickerAnswer(6, "back", 0)));
  seconds(121);
  EXPECT_EQ(polls(), 1);
}

TEST(TickerBandWidth, CountsUtf8BytesTwoToAFontSize) {
  EXPECT_EQ(TickerBand::estimateWidth("abcd", 24), 48);
  // The byte count is halved in whole numbers before the font size is applied: 3 / 2 = 1, so 24
  // and not 36. Nine bytes give 4 x 20 = 80 the same way.
  EXPECT_EQ(TickerBand::estimateWidth("abc", 24), 24);
  // Three Korean syllables: nine bytes, four font sizes.
  EXPECT_EQ(TickerBand::estimateWidth("점검중", 20), 80);
  EXPECT_EQ(TickerBand::estimateWidth("", 20), 0);
}

}  // namespace
