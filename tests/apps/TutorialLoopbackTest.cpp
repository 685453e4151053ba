// The new player's road through the story scene and the tutorial popup,
// over loopback with the game's modules installed and the shipped scenes:
// the opening story plays line by line after the name, then the home page;
// there the home page opens "new_tuto" by itself, which plays each step's
// speech in the overlay and claims the step (then the group) against the
// sample world when the speech ends.

#include "RunnerBootTest.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardPopup.h"
#include "story/TutoPopup.h"
#include "story/TutorialScript.h"

namespace {

class TutorialLoopbackTest : public RunnerBootTest {
protected:
  void afterStep() override { playerOn = !home; }

  TutorialScript* overlay() const {
    return dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  }
  TutoPopup* popup() const {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("new_tuto"))
        if (engine::Object* go = (*entry)->go.get())
          return go->activeInHierarchy() ? go->getComponent<TutoPopup>() : nullptr;
    return nullptr;
  }
  // Confirms a claim's reward popups, as a player taps them away.
  void tapRewards() {
    if (GameView::isOpenPopup) return;
    for (auto& [type, layer] : GameView::popupDataDict) {
      if (layer.stack.empty()) continue;
      engine::Object* go = layer.stack.back()->go.get();
      if (!go || !go->activeInHierarchy()) continue;
      if (auto* list = go->getComponent<RewardPopup>())
        list->onClickEnter();
      else if (auto* one = go->getComponent<RewardGetPopup>())
        one->onClickEnter();
    }
  }
  // Waits for the overlay's line and presses its button; the line shown.
  std::string pressLine() {
    TutorialScript* o = overlay();
    if (!o) return "<no overlay>";
    if (!frameUntil(
            [&] {
              tapRewards();
              return o->btnSkip && o->btnSkip->object()->activeInHierarchy();
            },
            900))
      return "<no line>";
    const std::string text = o->textDetail->text();
    o->onClick();
    frame();
    return text;
  }
  std::vector<std::string> pressScript(int lines) {
    std::vector<std::string> out;
    for (int i = 0; i < lines; ++i) out.push_back(pressLine());
    return out;
  }

  bool home { false };
};

TEST_F(TutorialLoopbackTest, TheOpeningStoryThenEachStepsSpeechAndItsClaim) {
  player.skipErrand();
  ASSERT_TRUE(frameUntil([this] { return player.reachedHome(); }, 6000)) << trace.str();
  home = true;
  const std::string t = trace.str();
  const auto op = t.find("story \"OP\" for \"Sample\"");
  ASSERT_NE(op, std::string::npos) << t;
  EXPECT_LT(t.find("type \"Sample\""), op);
  EXPECT_LT(op, t.find("story line 레온: 일어났구나, Sample."));
  EXPECT_LT(t.find("story line 모두: 함께 성을 지켜요!"), t.rfind("scene scMain"));

  // The home page's first draw loads the quest list, slides the character
  // out and opens the step popup by itself.
  ASSERT_TRUE(frameUntil([this] { return popup() != nullptr; }, 600));
  ASSERT_EQ(Quest2Data::mainQuestQcode, testkit::SampleWorld::kTutorialStep1);
  int characterBack = 0;
  Quest2Data::mainPageShowChar = [&] { ++characterBack; };
  TutoPopup* p = popup();
  EXPECT_EQ(p->questCount, 2);
  EXPECT_EQ(p->scrollContent->sizeDelta().x, 560);
  EXPECT_EQ(p->textlastCount->text(), "(0/2)");
  EXPECT_TRUE(Quest2Data::stateTutoPopup);

  // The speech's line over the popup: its button takes the tap at its
  // centre, the text above it takes none.
  ASSERT_TRUE(frameUntil(
      [this] {
        TutorialScript* o = overlay();
        return o && o->btnSkip && o->btnSkip->object()->activeInHierarchy();
      },
      900));
  EXPECT_EQ(audit(overlay()->object()), "");

  // Step 1 is claimable: its second speech, then the claim.
  EXPECT_EQ(pressScript(2),
            (std::vector<std::string> { "첫 전투를 마쳤구나!", "보상을 받아 가렴." }));
  ASSERT_TRUE(frameUntil([this] { return world.tutorialProgress() == 1; }, 300));
  EXPECT_EQ(characterBack, 1);
  // The rebuild shows step 2 with every step done: the group's first
  // speech plays, then the group claim.
  EXPECT_EQ(pressScript(2), (std::vector<std::string> { "어서 와, Sample. 첫 전투를 치러 보자.",
                                                        "스테이지에서 공격을 누르면 돼." }));
  ASSERT_TRUE(frameUntil([this] { return world.tutorialProgress() == 2; }, 300));
  ASSERT_TRUE(frameUntil(
      [&] {
        tapRewards();
        return p->curQuest && p->curQuest->state == 4;
      },
      300));
  EXPECT_EQ(p->textlastCount->text(), "(2/2)");
  EXPECT_TRUE(p->objCompleteKo->activeSelf());
  // The finished group's speech plays once and claims nothing.
  EXPECT_EQ(pressScript(2),
            (std::vector<std::string> { "첫 전투를 마쳤구나!", "보상을 받아 가렴." }));
  frameUntil([this] { return !overlay()->playing; }, 120);
  EXPECT_EQ(world.server().requestsTo("quest2/doComplete").size(), 1u);
  EXPECT_EQ(world.server().requestsTo("quest2/doCompleteGroup").size(), 1u);
  auto me = PlayerData::get();
  ASSERT_TRUE(me);
  EXPECT_EQ(me->tutorial, 1);

  // Closing a finished group reloads the quest list.
  const std::size_t lists = world.server().requestsTo("quest2/Quest2List").size();
  p->onClose();
  ASSERT_TRUE(frameUntil(
      [&] { return world.server().requestsTo("quest2/Quest2List").size() == lists + 1; }, 300));
  EXPECT_FALSE(Quest2Data::stateTutoPopup);
  EXPECT_FALSE(Quest2Data::tutoDoChkComplete);

  // A step whose speech has no record ends after 0.2 s, claiming through
  // the popup's slot.
  int claims = 0;
  Quest2Data::tutoDoChkComplete = [&] { ++claims; };
  auto silent = std::make_shared<Quest2>();
  silent->state = 1;
  silent->script1 = 999;
  overlay()->Build(silent, false);
  EXPECT_TRUE(Quest2Data::scriptOn);
  step = 0.05f;
  frame();
  frame();
  EXPECT_EQ(claims, 0);
  frameUntil([&] { return claims > 0; }, 4);
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(Quest2Data::scriptOn);
  Quest2Data::tutoDoChkComplete = nullptr;
  Quest2Data::mainPageShowChar = nullptr;
}

}  // namespace
