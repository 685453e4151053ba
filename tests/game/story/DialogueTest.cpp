// The shipped story scene played frame by frame.

#include "StoryFixture.h"

#include "engine/anim/SkeletonComponent.h"
#include "protocol/DataDic.h"
#include "story/DialogueMain.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"

namespace {

using storytest::StoryTest;

// Writes short story scripts, plays them in the shipped dialogue scene and checks what the story
// shows after an exact number of frames. Each script is this cast block, with one line of id,
// shown name and portrait per member, followed by the steps after #start. play() stores the text
// under a story name and loads the scene. The tests then step frames, press keys or click
// controls, and read the speaker, the line and the story's fields. A test that plays several
// scripts unloads the scene between rounds, because play() finds it by name.
constexpr const char* kCast = "leader 레온 s0_leader\naria 아리아 s0_aria\n#start\n";

std::string cast(const std::string& body) {
  return std::string(kCast) + body;
}

// The first n characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t n) {
  // Counts lead bytes only, since UTF-8 continuation bytes have the form 10xxxxxx. The cut falls
  // on the lead byte of character n + 1, so no character is split: 20 Hangul syllables of three
  // bytes each give i = 60. A text with fewer than n characters comes back whole.
  std::size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen++ == n) break;
  }
  return s.substr(0, i);
}

class DialogueTest : public StoryTest {
protected:
  // Steps until a line has begun.
  bool untilSpeaker(const std::string& who, float dt = 1 / 60.0f) {
    // Gives up after 600 frames, which is 10 s at 1/60 and 40 s at 1/15.
    return stepUntil([&] { return speaker() == who; }, 600, dt);
  }
};

TEST_F(DialogueTest, TypesEqualTextAtEqualTimesWhateverTheFrameRate) {
  // 28 syllables, more than the 20 that are due after 0.2 s, so the line is still being typed when
  // it is read.
  const std::string korean = "가나다라마바사아자차카타파하가나다라마바사아자차카타파하";
  std::string shown[2];
  const float rates[2] = { 1 / 15.0f, 1 / 60.0f };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(play("typing" + std::to_string(i), cast("leader " + korean + "\n"), rates[i]));
    ASSERT_TRUE(untilSpeaker("레온", rates[i]));
    // The frame the line began in counts: 0.2 s in all.
    step(static_cast<int>(std::lround(0.2f / rates[i])) - 1, rates[i]);
    // Read before the unload, because line() looks at the live story. The frame counts behind it
    // are 3 - 1 = 2 at 1/15 and 12 - 1 = 11 at 1/60; lround keeps a quotient just below a whole
    // number from losing a frame.
    shown[i] = line();
    engine::Engine::get().unloadScene("scDialogue");
    step(2, rates[i]);
  }
  EXPECT_EQ(shown[0], firstChars(korean, 20));
  EXPECT_EQ(shown[1], shown[0]);
}

TEST_F(DialogueTest, ATapCompletesTheLineAndTheNextAdvances) {
  for (engine::Key key : { engine::Key::Return, engine::Key::KeypadEnter }) {
    SCOPED_TRACE(engine::toString(key));
    ASSERT_TRUE(
        play("tap", cast("leader 첫 줄은 아주 길어서 한 번에 다 보이지 않습니다\naria 둘째 줄\n")));
    ASSERT_TRUE(untilSpeaker("레온"));
    // A press lasts two frames, far too few to type this line at 20 characters per 0.2 s, so the
    // full text can only come from the tap.
    press(key);
    EXPECT_EQ(line(), "첫 줄은 아주 길어서 한 번에 다 보이지 않습니다");
    EXPECT_TRUE(story->nextArrow->activeSelf());
    // Default steps are 0.1 s long, so this waits 3 s for an advance that must not come.
    step(30);
    EXPECT_EQ(speaker(), "레온") << "the completing tap does not advance";
    press(key);
    EXPECT_TRUE(untilSpeaker("아리아"));
    engine::Engine::get().unloadScene("scDialogue");
    step(2);
  }
}

TEST_F(DialogueTest, ControlsNeverAdvanceAndAutoWaitsBySpeed) {
  ASSERT_TRUE(
      play("auto", cast("auto_on\nhide_on\nleader 하나\nleader 둘\nleader 셋\nleader 넷\n")));
  ASSERT_TRUE(untilSpeaker("레온"));
  testkit::FrameStepper stepper(1 / 60.0f);
  testkit::UiDriver ui(stepper);
  const std::string lower = "/캔버스/대화메인/공통/공통하단/";
  step(10);
  // The baseline for the checks below: they prove that no control advanced only if this line was
  // already up.
  ASSERT_EQ(line(), "하나");
  ASSERT_TRUE(ui.click(lower + "자동진행버튼")) << ui.lastError();
  EXPECT_TRUE(story->autoStart);
  EXPECT_EQ(line(), "하나");
  EXPECT_EQ(story->autoSpeed, 6.0f);
  // Each shown speed control selects the next speed; none advances.
  struct Case {
    const char* control;
    float seconds;
  };
  // The order matters: each row presses the control that the row before left showing, so the speed
  // goes from 6 to 4.5, to 3 and back to 6.
  const Case cases[] = { { "boost_button/boost_1", 4.5f },
                         { "boost_button/boost_2", 3.0f },
                         { "boost_button/boost_off", 6.0f } };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(ui.invokeClick(lower + c.control)) << ui.lastError();
    EXPECT_EQ(story->autoSpeed, c.seconds);
    EXPECT_EQ(line(), "하나");
  }
  // Hiding the window stops auto mode; the press that shows it again does
  // not advance.
  ASSERT_TRUE(ui.click(lower + "숨김버튼")) << ui.lastError();
  EXPECT_FALSE(story->isClickable);
  EXPECT_FALSE(story->autoStart);
  // A press on the bare middle of the canvas, which would count as a tap on the line if the window
  // were showing.
  ui.clickAt({ 640, 360 });
  EXPECT_TRUE(story->isClickable);
  EXPECT_EQ(line(), "하나");
}

TEST_F(DialogueTest, SlidesTakeTheirFrames) {
  struct Case {
    const char* script;
    const char* id;
    float slotX;
    int frames;
  };
  // The line after lights leader, so aria shows that a slide leaves unlit.
  const Case cases[] = { { "side_in leader,aria\nleader 끝\n", "aria", 400, 32 },
                         { "mid_in aria\nleader 끝\n", "aria", 0, 40 } };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The frame count in the name keeps the two scripts apart in the loader's memory.
    ASSERT_TRUE(play(std::string("slide") + std::to_string(c.frames), cast(c.script)));
    ASSERT_TRUE(stepUntil([&] { return story->loadCount == 0 && story->playHandle.running(); }));
    engine::Object* port = story->portObject.at(c.id)->object();
    // Portraits wait at x = -1200, so the first change marks frame 1 of the slide. For 32 frames,
    // 30 more make 31 and the portrait is still short of its slot; one more must put it there
    // exactly.
    ASSERT_TRUE(stepUntil([&] { return port->localPosition().x != -1200; }, 5, 1 / 60.0f));
    step(c.frames - 2, 1 / 60.0f);
    EXPECT_NE(port->localPosition().x, c.slotX);
    step(1, 1 / 60.0f);
    EXPECT_EQ(port->localPosition().x, c.slotX);
    EXPECT_EQ(story->portObject.at(c.id)->color().r, 0.5f) << "arrives unlit";
    engine::Engine::get().unloadScene("scDialogue");
    step(2);
  }
  // A wipe-in of factor 1 on a canvas 1280 wide is open after 23 frames.
  Setting::canvasWidth = 1280;
  ASSERT_TRUE(play("wipe", cast("wipe_in 1\nleader 끝\n")));
  engine::Object* curtain = story->maskRect2.get();
  ASSERT_TRUE(stepUntil([&] { return curtain->sizeDelta().x > 0; }, 30, 1 / 60.0f));
  // The curtain was first seen drawn on frame 1, so 21 more make 22 and it is still partly closed.
  // The next step is frame 23.
  step(21, 1 / 60.0f);
  EXPECT_GT(curtain->sizeDelta().x, 0);
  step(1, 1 / 60.0f);
  EXPECT_EQ(curtain->sizeDelta().x, 0);
}

TEST_F(DialogueTest, TheBackKeyEndsAStoryWithoutPicturesAndMarksItSeen) {
  ASSERT_TRUE(play("back", cast("leader 하나\nleader 둘\n")));
  ASSERT_TRUE(untilSpeaker("레온"));
  press(engine::Key::Escape);
  EXPECT_TRUE(storyOver());
  ASSERT_TRUE(stepUntil([] { return engine::Engine::get().findScene("scMain") != nullptr; }, 20));
  EXPECT_TRUE(DataDic::chkFirstStory("back"));
  // Reads the raw entry too: a prefix joined to the story name. The spelling has to stay as it is,
  // since an entry saved under one key is not found under another. The fixture opens a fresh
  // in-memory store, so the value comes from this run.
  EXPECT_EQ(engine::KeyValueStore::current().getInt("srory_f_back"), 10);
}

TEST_F(DialogueTest, WithPicturesSkipGoesToThePictureThenEnds) {
  ASSERT_TRUE(
      play("pictures",
           cast("leader 하나는 길게 써서 두 프레임에 다 보이지 않는다\nleader 둘\nimg bg_castle\n"
                "leader 그림\nleader 뒤\n")));
  ASSERT_TRUE(untilSpeaker("레온"));
  // The skip is only noted here and acts when the current step ends. The line must be long enough
  // to be still typing at the first Return, or that press would already end the step.
  press(engine::Key::Escape);
  EXPECT_FALSE(storyOver()) << "a story with pictures is never ended at once";
  press(engine::Key::Return);  // completes
  press(engine::Key::Return);  // ends the step: the skip acts
  // The jump passes over the second line and stops at the picture, so the next text seen is the
  // one after img.
  ASSERT_TRUE(stepUntil([&] { return line() == "그림"; }, 60, 1 / 60.0f));
  EXPECT_TRUE(story->imgReach);
  // With the picture reached, a second skip has nothing left to stop at. One Return is enough this
  // time because the short line is already complete.
  press(engine::Key::Escape);
  press(engine::Key::Return);
  EXPECT_TRUE(stepUntil([&] { return storyOver(); }, 10, 1 / 60.0f));
}

TEST_F(DialogueTest, WhatCannotBeHadEndsOrIsSkipped) {
  // No script under the name, and a name that is no asset key: the story
  // ends at once and the next scene loads.
  for (const char* name : { "no_such_story", "../OP", "" }) {
    SCOPED_TRACE(name);
    // The result is not checked: the story may be gone by the time play() returns, and storyOver()
    // counts a null story as over.
    play(name);
    EXPECT_TRUE(stepUntil([&] { return storyOver(); }, 20, 1 / 60.0f));
    EXPECT_TRUE(stepUntil([] { return engine::Engine::get().findScene("scMain") != nullptr; }, 20));
    // Removed so that the next name has to bring the main scene up by itself.
    engine::Engine::get().unloadScene("scMain");
    step(2);
  }
  // A cast member whose portrait the bundle lacks: the story plays on, and
  // what it would do to that portrait is skipped.
  ASSERT_TRUE(play("ghost",
                   "ghost 유령 s0_ghost\n#start\nport1 ghost\nghost 보이지 않는 말\n"
                   "state1 nothing\n- 끝\n"));
  EXPECT_TRUE(untilSpeaker("유령"));
  // The name is shown from the cast line alone; a portrait gets an entry only if it could be
  // loaded.
  EXPECT_FALSE(story->portObject.contains("ghost"));
  press(engine::Key::Return);
  press(engine::Key::Return);
  EXPECT_TRUE(
      stepUntil([&] { return line() == "끝" || story->nextArrow->activeSelf(); }, 60, 1 / 60.0f));
}

}  // namespace

namespace {

TEST_F(DialogueTest, AutoModeAdvancesAfterItsSpeedsWait) {
  constexpr float dt = 1 / 60.0f;
  ASSERT_TRUE(
      play("autotime", cast("auto_on\nleader 하나\nleader 둘\nleader 셋\nleader 넷\n"), dt));
  ASSERT_TRUE(stepUntil([&] { return line() == "하나"; }, 600, dt));
  testkit::FrameStepper stepper(dt);
  testkit::UiDriver ui(stepper);
  const std::string lower = "/캔버스/대화메인/공통/공통하단/";
  ASSERT_TRUE(ui.click(lower + "자동진행버튼")) << ui.lastError();
  struct Case {
    const char* control;  // pressed as the line begins; none for the first speed
    float seconds;
    const char* line;
    const char* next;
  };
  // One play runs through all rows, so each row's line must be the previous row's next. A row
  // starts on the frame its line is first seen complete, which is where its wait is measured from.
  const Case cases[] = { { nullptr, 6.0f, "하나", "둘" },
                         { "boost_button/boost_1", 4.5f, "둘", "셋" },
                         { "boost_button/boost_2", 3.0f, "셋", "넷" } };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    if (c.control) {
      ASSERT_TRUE(ui.invokeClick(lower + c.control)) << ui.lastError();
    }
    // Stops 8 frames short of the nominal wait, for example 270 - 8 = 262 for 4.5 s, and then
    // allows 16 more. The advance may thus fall about 8 frames to either side, which leaves room
    // for typing and clicking.
    step(static_cast<int>(c.seconds * 60) - 8, dt);
    EXPECT_EQ(line(), c.line) << "not yet";
    EXPECT_TRUE(stepUntil([&] { return line() == c.next; }, 16, dt));
  }
}

}  // namespace

namespace {

TEST_F(DialogueTest, LoadsStillMissingAfter41SecondsAreGivenUp) {
  // A picture load that never ends: another load holds the loader's gate.
  TextureLoader::isLoadingTexture = true;
  ASSERT_TRUE(play("stuck", cast("bg bg_castle\nleader 기다림 끝\n")));
  // Makes sure the load is really pending before the time is counted; otherwise the wait would
  // prove nothing.
  ASSERT_TRUE(stepUntil([&] { return story->pendingPictures.count("bg_castle") == 1; }, 20));
  step(390);  // 39 s
  EXPECT_EQ(speaker(), "") << "still waiting";
  ASSERT_TRUE(stepUntil([&] { return speaker() == "레온"; }, 40));
  // Loads that were given up are taken off the count as well, so the story does not go on waiting
  // for them.
  EXPECT_EQ(story->loadCount, 0);
  EXPECT_FALSE(story->bgDict.contains("bg_castle")) << "its background action was skipped";
  TextureLoader::isLoadingTexture = false;
}

}  // namespace
