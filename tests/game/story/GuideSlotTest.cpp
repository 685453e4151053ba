// The guide label of the shipped speech overlay: the text of the key its
// object sets, in the current language, from its creation on.

#include "StoryFixture.h"

#include <fstream>
#include <sstream>

#include "shell/L.h"
#include "story/GuideSlot.h"
#include "story/TutorialScript.h"

namespace {

class GuideSlotTest : public storytest::StoryTest {
protected:
  void TearDown() override {
    L::reset();
    StoryTest::TearDown();
  }
  // Loads the shipped main scene with the sample world's text table.
  void loadMainScene() {
    std::ifstream in(storytest::kWorldBundles / "src" / "locale_ko" / "L_KO.txt", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    L::procData(table.str());
    GameView::init();
    engine::Engine::get().registerSceneFile(
        "scMain", storytest::fs::path(CLIENT_ASSETS_DIR) / "scenes" / "scMain.scene.json");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    ASSERT_TRUE(stepUntil([&] { return op->isDone(); }));
  }
  GuideSlot* label() const {
    engine::Object* o = engine::Engine::get().tryFind("/캔버스/tutoScript/objDialog/btnSkip/guide");
    return o ? o->getComponent<GuideSlot>() : nullptr;
  }
};

TEST_F(GuideSlotTest, TheOverlaysButtonShowsItsGuideTextWithEachLine) {
  loadMainScene();
  GuideSlot* guide = label();
  ASSERT_NE(guide, nullptr) << "the shipped overlay's next-line button carries the label";
  ASSERT_NE(guide->textMsg.get(), nullptr);
  EXPECT_EQ(guide->localeId, "ID_POPUP_TUTORIAL_SCRIPT_MSG_NEXT");

  // Built once it first shows, with the button, line by line; it leaves
  // with the overlay.
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(guide->object()->activeInHierarchy());
  int calls = 0;
  overlay->BuildAnim([&] { ++calls; }, "somewhere", 0);
  ASSERT_TRUE(stepUntil([&] { return overlay->btnSkip->object()->activeInHierarchy(); }, 120));
  EXPECT_TRUE(guide->object()->activeInHierarchy());
  EXPECT_EQ(guide->textMsg->text(), "다음");
  overlay->onClick();
  step(1);
  EXPECT_TRUE(guide->object()->activeInHierarchy()) << "the second line";
  for (int i = 0; i < 2; ++i) {
    overlay->onClick();
    step(1);
  }
  ASSERT_TRUE(stepUntil([&] { return calls == 1; }, 240));
  EXPECT_FALSE(guide->object()->activeInHierarchy());
}

TEST_F(GuideSlotTest, EachBuildShowsTheTextOfTheKeySetOrNothing) {
  loadMainScene();
  GuideSlot* guide = label();
  ASSERT_NE(guide, nullptr);
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
    { "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_1", "여기는 합성 화면입니다." },
    { "", "" },
    { "ID_PAGE_SYNTHESIS_MSG_POPUP_CONFIRM", "합성하시겠습니까?\n재료 카드는 사라집니다." },
    // A key the table lacks: empty (logged), never the previous text.
    { "ID_NOT_IN_THE_TABLE", "" },
    { "ID_POPUP_TUTORIAL_SCRIPT_MSG_NEXT", "다음" },
  };
  for (const Case& c : cases) {
    guide->localeId = c.key;
    guide->Build();
    EXPECT_EQ(guide->textMsg->text(), c.text) << c.key;
  }
  guide->Clear();
  EXPECT_EQ(guide->textMsg->text(), "");

  // With no table loaded yet every key finds nothing.
  L::reset();
  guide->localeId = "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_1";
  guide->Build();
  EXPECT_EQ(guide->textMsg->text(), "");
}

}  // namespace
