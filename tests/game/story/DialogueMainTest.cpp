/*
 * Checks how a dialogue script becomes a queue of steps, each with a speaker, a text or a wait,
 * and the stage actions that come before it. The text is split into lines and built into the
 * static queue of DialogueMain, from which the tests take a copy. Recorded actions and expected
 * ones are both turned into strings of one form, so a mismatch can be read directly. Queue, cast
 * and picture set are static, so each parse has to start them afresh and they are reset after each
 * test.
 */
#include "story/DialogueMain.h"

#include <gtest/gtest.h>

#include "story/Dialogue.h"

namespace {

using Type = DScript::DAction::DActionType;
using W = DScript::DWaitType;

class DialogueMainTest : public ::testing::Test {
protected:
  void TearDown() override { DialogueMain::reset(); }

  // Returns a copy and leaves the queue full, so a test can still take steps from it with
  // nextScript() afterwards.
  static std::vector<DScript> parse(std::string_view text, const std::string& player = "P") {
    DialogueMain::makeDData(player, DialogueMain::splitLines(text));
    return { DialogueMain::dq.begin(), DialogueMain::dq.end() };
  }

  // Every action of a step as "type:c:port:data...".
  static std::vector<std::string> actions(const DScript& s) {
    // A step without an action list gives the same empty result as one with an empty list; where
    // the difference matters, a test looks at actionList itself.
    std::vector<std::string> out;
    if (!s.actionList) return out;
    for (const auto& a : *s.actionList) {
      std::string t =
          std::to_string(static_cast<int>(a.type)) + ":" + a.c + ":" + std::to_string(a.port);
      for (const auto& d : a.data.value_or(std::vector<std::string> {})) t += ":" + d;
      out.push_back(t);
    }
    return out;
  }
  // Must build exactly the form actions() builds, including the empty parts, or equal actions
  // would compare as different.
  static std::string act(Type t, const std::string& c = {}, int port = 0,
                         std::vector<std::string> data = {}) {
    std::string s = std::to_string(static_cast<int>(t)) + ":" + c + ":" + std::to_string(port);
    for (const auto& d : data) s += ":" + d;
    return s;
  }
};

// Cast lines are id, shown name and image, up to "#start". They make no steps, so index 0 in a
// case is the first step of its body.
constexpr const char* kCast = "A 에이 imgA\nB 비 imgB\nC 씨 imgC\n#start\n";

std::string withCast(const std::string& body) {
  return std::string(kCast) + body;
}

TEST_F(DialogueMainTest, LineEndingsAndBlankLinesGiveTheSameSteps) {
  const auto lf = parse("A a imgA\n#start\nport1 A\nA hello\n- narration\n");
  const auto crlf =
      parse("A a imgA\r\n#start\r\n\r\nport1 A\r\n\r\n\r\nA hello\r\n- narration\r\n");
  // A byte order mark, lone carriage returns and no ending on the last line. If the mark stayed,
  // the first id would not be "A" and "port1 A" would find nobody. The literal is split after \xBF
  // because the A that follows is a hex digit and would be read as part of the escape.
  const auto bom = parse(
      "\xEF\xBB\xBF"
      "A a imgA\r#start\rport1 A\rA hello\r- narration");
  for (const auto* other : { &crlf, &bom }) {
    ASSERT_EQ(lf.size(), other->size());
    for (std::size_t i = 0; i < lf.size(); ++i) {
      EXPECT_EQ(actions(lf[i]), actions((*other)[i]));
      EXPECT_EQ(lf[i].text, (*other)[i].text);
      EXPECT_EQ(lf[i].textName, (*other)[i].textName);
    }
  }
  EXPECT_EQ(DialogueMain::charImageDict.size(), 1u);
}

TEST_F(DialogueMainTest, RecordsTheLightingOfEachLine) {
  struct Case {
    const char* name;
    std::string body;
    // The actions of the step at `index`, and its speaker and text.
    std::size_t index;
    std::vector<std::string> expected;
    std::string speaker;
    std::optional<std::string> text;
  };
  // The builder tracks who is lit and records only changes. In "A one", "B two" the second step
  // darkens A and lights B; after clear_say it only lights B. A port entry is lit at once, a side
  // entry is not, so the speaker still needs a light. One lit portrait gives dark, two give
  // dark_all. In "hi $0$nthere|smile", $0 becomes P, $n a line break, and the part after the bar a
  // state action.
  const Case cases[] = {
    { "a second entry in one slot hides the first",
      "port1 A\nport1 B\nB hi\n",
      0,
      // B is lit by its entry, so its line lights nobody anew.
      { act(Type::show, "A", 1), act(Type::hide, "A"), act(Type::show, "B", 1) },
      "비",
      "hi" },
    { "side entries light only the speaker",
      "side_in A,B\nA hi\n",
      0,
      { act(Type::side_in, "A,B", 0, { "A", "B" }), act(Type::light, "A") },
      "에이",
      "hi" },
    { "one speaker's second line records nothing", "A one\nA two\n", 1, {}, "에이", "two" },
    { "a change of speaker darkens the lit one",
      "A one\nB two\n",
      1,
      { act(Type::dark, "A"), act(Type::light, "B") },
      "비",
      "two" },
    { "an unknown word speaks, keeps the bar, darkens the lit",
      "A one\n행인 어이|거기\n",
      1,
      { act(Type::dark, "A") },
      "행인",
      "어이|거기" },
    { "two lit darken together for a passer-by",
      "port1 A\nport3 B\nX hey\n",
      0,
      { act(Type::show, "A", 1), act(Type::show, "B", 3),
        act(Type::dark_all, "", 0, { "A", "B" }) },
      "X",
      "hey" },
    { "a cast line's animation follows",
      "A hi $0$nthere|smile\n",
      0,
      { act(Type::light, "A"), act(Type::state, "A", 0, { "smile" }) },
      "에이",
      "hi P\nthere" },
    { "narration darkens and has no speaker",
      "A one\n- far away\n",
      1,
      { act(Type::dark, "A") },
      "",
      "far away" },
    { "the player speaks under their name", "0 me $0\n", 0, {}, "P", "me P" },
    { "tsay lights every unlit one on stage",
      "side_in A,B\ntsay 모두|가자\n",
      0,
      { act(Type::side_in, "A,B", 0, { "A", "B" }), act(Type::light_all, "", 0, { "A", "B" }) },
      "모두",
      "가자" },
    { "clear_say lets the next line darken nobody",
      "A one\nclear_say\nB two\n",
      1,
      { act(Type::light, "B") },
      "비",
      "two" },
    { "bgm_on ends its step, so bg opens the next",
      "bgm_on m1\nbg b1\nA hi\n",
      1,
      { act(Type::bg, "b1"), act(Type::light, "A") },
      "에이",
      "hi" },
    { "a pose on an empty slot records nothing",
      "state2 wave\nA hi\n",
      0,
      { act(Type::light, "A") },
      "에이",
      "hi" },
    { "fout clears the text and waits", "fout 2\n", 0, { act(Type::clear_text) }, "", {} },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto steps = parse(withCast(c.body));
    // Stops before a missing step is read, as the queue may be shorter than the case expects.
    ASSERT_GT(steps.size(), c.index);
    EXPECT_EQ(actions(steps[c.index]), c.expected);
    EXPECT_EQ(steps[c.index].textName, c.speaker);
    EXPECT_EQ(steps[c.index].text, c.text);
  }
}

TEST_F(DialogueMainTest, WaitsPicturesAndTheClosingStep) {
  const auto steps =
      parse(withCast("wait 0\nfin 1.5\nwipe_in 2\nbg b1\nimg p1\nwhite_out\n"
                     "white_out p2\nbg b1\n"));
  // Each of the three wait lines is a step, the picture lines gather in one, and the closing
  // fade-out of one second is added at the end.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].wait, 0.0f);
  EXPECT_EQ(steps[1].waitType, W::fin);
  EXPECT_FLOAT_EQ(steps[1].wait, 1.5f);
  EXPECT_EQ(steps[2].waitType, W::wipe_in);
  EXPECT_EQ(actions(steps[3]),
            (std::vector<std::string> { act(Type::bg, "b1"), act(Type::img, "p1"),
                                        act(Type::white_out, ""), act(Type::white_out, "p2"),
                                        act(Type::bg, "b1") }));
  // Pictures in order of first use, without repeats: b1 is shown twice but listed once, and the
  // white_out without a picture adds nothing.
  EXPECT_EQ(DialogueMain::bgSet, (std::vector<std::string> { "b1", "p1", "p2" }));
  EXPECT_TRUE(Dialogue::hasImg);
  EXPECT_EQ(steps[4].waitType, W::fout);
  EXPECT_EQ(steps[4].wait, 1.0f);
  EXPECT_FALSE(steps[4].actionList);

  // A background alone does not set the flag, and the true of the parse before must not remain.
  parse(withCast("bg b1\n"));
  EXPECT_FALSE(Dialogue::hasImg);
}

// Without "#start" the whole text counts as header, so even valid stage and speech lines give no
// steps.
TEST_F(DialogueMainTest, WithoutStartOnlyTheClosingStep) {
  const auto steps = parse("A a imgA\nport1 A\nA hello\n");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].waitType, W::fout);
}

TEST_F(DialogueMainTest, SubstitutesInTextsNotInNames) {
  const auto steps = parse("A $0님 imgA\n#start\nA $0$n끝\ntsay $0|$0\n", "플레이어");
  // The $0 in a cast name or in the name before tsay's bar stays as typed; in the text $0 becomes
  // the player's name and $n a line break.
  EXPECT_EQ(steps[0].textName, "$0님");
  EXPECT_EQ(steps[0].text, "플레이어\n끝");
  EXPECT_EQ(steps[1].textName, "$0");
  EXPECT_EQ(steps[1].text, "플레이어");

  // A name is shown as typed among the line's colour tags.
  const auto marked = parse("#start\nA <color=#ff0000>$0</color>님\n", "<b>왕</b>$n");
  ASSERT_FALSE(marked.empty());
  // The name is wrapped in noparse so that its own tags show as letters, while the script's colour
  // tag still works. A $n inside the name is not replaced either.
  EXPECT_EQ(marked[0].text, "<color=#ff0000><noparse><b>왕</b>$n</noparse></color>님");
}

TEST_F(DialogueMainTest, SkipsMalformedLinesAndGoesOn) {
  const char* bad[] = {
    "wait",           // no argument
    "wait soon",      // not a number
    "font_size big",  // not a whole number
    "bg",             // no picture
    "port1 Z",        // not in the cast
    "side_in A",      // one id
    "mid_in Q",       // not in the cast
    "tsay no bar",    // no "|"
    "A",              // a speaker without text
    "- \xC3\x28",     // invalid UTF-8
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    const auto steps = parse(withCast(std::string(line) + "\nB fine\n"));
    // One step for "B fine" and the closing one: the bad line leaves neither a step nor an action,
    // and lights nobody.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].text, "fine");
    EXPECT_EQ(actions(steps[0]), (std::vector<std::string> { act(Type::light, "B") }));
  }
  // A portrait on stage does not enter again by a slide.
  const auto steps = parse(withCast("mid_in A\nside_in A,B\nmid_in A\nB hi\n"));
  // The side entry is refused as a whole because A already stands there. B therefore never enters,
  // and its line still records a light.
  EXPECT_EQ(actions(steps[0]),
            (std::vector<std::string> { act(Type::mid_in, "A"), act(Type::light, "B") }));
  // A header line without an image is left out of the cast.
  parse("A 에이\nB 비 imgB\n#start\n");
  EXPECT_EQ(DialogueMain::charImageDict.keys(), (std::vector<std::string> { "B" }));
}

TEST_F(DialogueMainTest, NextImgScriptDropsStepsBeforeThePicture) {
  parse(withCast("A one\nA two\nimg p1\nA three\nA four\n"));
  auto first = DialogueMain::nextScript();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "one");
  // "two" is dropped on the way to the step that shows p1, which is also the step that speaks
  // "three".
  auto picture = DialogueMain::nextImgScript();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->text, "three");
  // No further picture follows, so the search uses up "four" and the closing step and leaves the
  // queue empty.
  EXPECT_EQ(DialogueMain::nextImgScript(), std::nullopt);
  EXPECT_EQ(DialogueMain::nextScript(), std::nullopt);
}

}  // namespace
