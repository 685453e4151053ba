// The shipped tutorial popup's row of step cards: width, scroll position
// and progress count by the main quest's step.

#include "StoryFixture.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/ui/ScrollRect.h"
#include "shell/ConstMsg.h"
#include "story/TutoPopup.h"
#include "story/TutorialScript.h"

namespace {

// Runs the tutorial popup and the speech overlay of the shipped main scene against made-up quest
// data. The set-up loads the scene and gives quest group 7 ten steps; showAt() then makes one step
// the main quest and reopens the popup so that it builds for that step. The overlay tests further
// down reuse this fixture for its scene and press through the lines of each feature tutorial.
class TutoPopupTest : public storytest::StoryTest {
protected:
  void SetUp() override {
    StoryTest::SetUp();
    Quest2Data::reset();
    GameView::init();
    // The base set-up registered a bare stand-alone scMain; this puts the shipped file under the
    // same name, so it has to come after that set-up and before the load.
    engine::Engine::get().registerSceneFile(
        "scMain", storytest::fs::path(CLIENT_ASSETS_DIR) / "scenes" / "scMain.scene.json");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    ASSERT_TRUE(stepUntil([&] { return op->isDone(); }));
    std::vector<std::shared_ptr<Quest2Model>> rows;
    for (int i = 1; i <= 10; ++i) {
      auto row = std::make_shared<Quest2Model>();
      row->group_id = 7;
      row->idx = i;
      rows.push_back(row);
    }
    Quest2Data::setModel(rows);
  }
  void TearDown() override {
    Quest2Data::reset();
    StoryTest::TearDown();
  }

  TutoPopup* showAt(int idx, int state) {
    auto quest = std::make_shared<Quest2>();
    // Gives each step its own code, such as 705 for step 5, which mainQuestQcode then points at.
    quest->qcode = 700 + idx;
    quest->group_id = 7;
    quest->idx = idx;
    quest->state = state;
    quest->type = "tutorial";
    Quest2Data::setQuest2One(quest, false);
    Quest2Data::mainQuestQcode = quest->qcode;
    engine::Object* o = engine::Engine::get().tryFind("/캔버스/popup/tutorial");
    if (!o) return nullptr;
    // Switched off first because activating an object that is already active does nothing, and the
    // popup would keep the previous step's build.
    o->setActive(false);
    o->setActive(true);
    return o->getComponent<TutoPopup>();
  }
};

TEST_F(TutoPopupTest, RowWidthScrollAndCountFollowTheStep) {
  struct Case {
    int idx;
    int state;
    float position;
    const char* count;
  };
  // At state 1 the step itself is not counted, so step 5 shows 4 done; at state 3 it is, so step
  // 10 shows 10. The scroll position stays within 0 and 1, and step 9 already reaches the end.
  const Case cases[] = { { 1, 1, 0.0f, "(0/10)" },
                         { 5, 1, 5.0f / 11.0f, "(4/10)" },
                         { 9, 1, 1.0f, "(8/10)" },
                         { 10, 3, 1.0f, "(10/10)" } };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    TutoPopup* p = showAt(c.idx, c.state);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->questCount, 10);
    EXPECT_EQ(p->scrollContent->sizeDelta().x, 2800);
    EXPECT_NEAR(p->scrollRectPos->horizontalNormalizedPosition(), c.position, 1e-5);
    EXPECT_EQ(p->textlastCount->text(), c.count);
    // Still ten after the fourth build in this loop, so a rebuild must not append cards.
    EXPECT_EQ(p->curTutorialListItem.size(), 10u) << "cards are reused between builds";
  }
}

}  // namespace

namespace {

class TutorialScriptTest : public TutoPopupTest {
protected:
  TutorialScript* overlay() const {
    return dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  }
  // The lines the overlay shows, pressed one by one, until it is idle.
  std::vector<std::string> pressAll() {
    std::vector<std::string> out;
    TutorialScript* o = overlay();
    // The limit of ten rounds ends the loop even if the overlay never becomes idle.
    for (int guard = 0; guard < 10 && o->playing; ++guard) {
      if (!stepUntil([o] { return !o->playing || o->btnSkip->object()->activeInHierarchy(); }, 60))
        break;
      if (!o->playing) break;
      // Read before the click, which moves the overlay on to its next line.
      out.push_back(o->textDetail->text());
      o->onClick();
      step(1);
      // The overlay is still playing while it leaves; without this exit the last line could be
      // collected twice.
      if (!o->msgLock) break;  // the last line was pressed: the overlay leaves
    }
    stepUntil([o] { return !o->playing; }, 60);
    return out;
  }
};

TEST_F(TutorialScriptTest, FeatureTutorialsPlayTheirLinesThenCallBack) {
  ConstMsg::txt_tower_tuto = { "탑 1", "탑 2", "탑 3" };
  // Synthesis lines are looked up by index: 4 has two, while 8 has none and must still call back
  // once.
  ConstMsg::txtSynthesisTuto = { { 4, { "합성 4", "합성 7" } } };
  struct Case {
    const char* type;
    int idx;
    std::vector<std::string> lines;
  };
  const Case cases[] = { { "tower", 9, { "탑 1", "탑 2", "탑 3" } },
                         { "synthesis", 4, { "합성 4", "합성 7" } },
                         { "somewhere", 0, { "test1", "test2", "test3" } },
                         { "synthesis", 8, {} } };
  ASSERT_NE(overlay(), nullptr) << "the shipped main scene carries the overlay";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.idx));
    int calls = 0;
    // The callback holds a reference to calls, so pressAll() has to see the overlay idle before
    // this round ends.
    overlay()->BuildAnim([&] { ++calls; }, c.type, c.idx);
    EXPECT_EQ(pressAll(), c.lines);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlay()->objCover->activeSelf());
  }
}

}  // namespace
