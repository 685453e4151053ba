// The shipped tutorial popup's row of step cards: width, scroll position
// and progress count by the main quest's step.

#include "StoryFixture.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/ui/ScrollRect.h"
#include "story/TutoPopup.h"

namespace {

// The quest tables are static state shared with other tests, so they are reset both before the
// scene loads and again at teardown.
class TutoPopupTest : public storytest::StoryTest {
protected:
  void SetUp() override {
    StoryTest::SetUp();
    Quest2Data::reset();
    GameView::init();
    engine::Engine::get().registerSceneFile(
        "scMain", storytest::fs::path(CLIENT_ASSETS_DIR) / "scenes" / "scMain.scene.json");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    ASSERT_TRUE(stepUntil([&] { return op->isDone(); }));
    std::vector<std::shared_ptr<Quest2Model>> rows;
    // Ten steps of group 7, idx 1 to 10. They supply the total of 10 that the popup reports as
    // questCount and prints after the slash.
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

  // Makes step idx the main quest and has the popup show it. Each step gets its own qcode (step 5
  // is 705), and mainQuestQcode must name the quest just stored. Returns null if the scene has no
  // such popup.
  TutoPopup* showAt(int idx, int state) {
    auto quest = std::make_shared<Quest2>();
    quest->qcode = 700 + idx;
    quest->group_id = 7;
    quest->idx = idx;
    quest->state = state;
    quest->type = "tutorial";
    Quest2Data::setQuest2One(quest, false);
    Quest2Data::mainQuestQcode = quest->qcode;
    engine::Object* o = engine::Engine::get().tryFind("/캔버스/popup/tutorial");
    if (!o) return nullptr;
    // Switching off first makes the switch on a real change, even when the previous case left the
    // popup open.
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
  // In state 1 the step itself is not counted yet, so step 5 gives 4 of 10; step 10 in state 3
  // counts itself and gives 10. The scroll runs from 0 at step 1 through 5/11, about 0.4545, to
  // its end at 1, already reached by step 9.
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
    // The same popup serves all four cases, so a build that appended its cards anew would hold 20
    // by the second.
    EXPECT_EQ(p->curTutorialListItem.size(), 10u) << "cards are reused between builds";
  }
}

}  // namespace
