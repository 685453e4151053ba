// The relation scene over loopback, in the client booted as the runner
// boots it (RunnerBootTest): a returning player whose relation tutorial is
// still ahead loads the scene, the list, the room, the gift panel and
// "relationLevelup" are laid out so that each control can be tapped at
// three screen shapes; the tutorial plays in the first room and its step
// reaches the world; a flower lifts card 1001 to relation level 2 and the
// level-up popup follows the reaction.

#include <gtest/gtest.h>

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "growth/Gift.h"
#include "growth/RelationData.h"
#include "growth/relation/ImgRelationCard.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationPopupGift.h"
#include "protocol/Comm.h"
#include "story/TutorialScript.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class RelationLoopbackTest : public ReturningHomeTest {
protected:
  void settle() {
    for (int tries = 0; tries < 20; ++tries) {
      frameUntil([] { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }, 600);
      for (int i = 0; i < 10; ++i) frame();
      if (Comm::httpExcuters.empty()) break;
    }
  }
  static Page_Relation_New* page() { return Page_Relation_New::instance; }
  static engine::Object* shownPopup(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict) {
      if (layer.stack.empty() || layer.stack.back()->key != key) continue;
      engine::Object* go = layer.stack.back()->go.get();
      if (go && go->activeInHierarchy()) return go;
    }
    return nullptr;
  }
  // Presses the tutorial's lines on until its overlay ends.
  void pressLines() {
    auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(frameUntil([overlay] { return overlay->playing; }, 300));
    for (int i = 0; i < 20 && overlay->playing; ++i) {
      frameUntil(
          [overlay] {
            return !overlay->playing ||
                   (overlay->btnSkip && overlay->btnSkip->object()->activeInHierarchy());
          },
          300);
      overlay->onClick();
      for (int f = 0; f < 5; ++f) frame();
    }
    ASSERT_TRUE(frameUntil([overlay] { return !overlay->playing; }, 300));
  }

};

TEST_F(RelationLoopbackTest, TheTutorialAndAGiftThatRaisesTheLevelPlayInLaidOutScreens) {
  playToHome();
  SceneControl::loadRelationScene();
  ASSERT_TRUE(frameUntil(
      [] { return page() && !page()->list_go_img_rel_card.empty() && !page()->roomShown(); }, 600));
  settle();
  EXPECT_EQ(audit(page()->object()), "") << "the list";

  ImgRelationCard* entry = nullptr;
  for (const auto& h : page()->list_go_img_rel_card)
    if (auto* e = h->getComponent<ImgRelationCard>(); e->curCard && e->curCard->card_id == 1001)
      entry = e;
  ASSERT_NE(entry, nullptr);
  entry->onClickThis();
  ASSERT_TRUE(frameUntil([] { return page()->roomShown(); }, 600));
  pressLines();
  ASSERT_TRUE(frameUntil([this] { return world.relationTutorial() == 1; }, 600));
  ASSERT_TRUE(frameUntil([] { return page()->go_tutorial_layer->activeInHierarchy(); }, 600));
  // The world grants the flowers as it answers; the client stores them when
  // the answer arrives, some frames later.
  EXPECT_TRUE(frameUntil(
      [] {
        const auto flowers = RelationData::getGiftOne(1);
        return flowers && flowers->count >= 5;
      },
      600))
      << "the tutorial's flowers";
  settle();
  EXPECT_EQ(audit(page()->go_tutorial_layer.get()), "") << "the help layer over the room";
  page()->closeTutorialLayer();
  settle();
  ASSERT_TRUE(page()->isOpenGiftList);
  EXPECT_EQ(audit(page()->object()), "") << "the room";

  page()->onClickGiftOne(1);
  auto* panel = page()->go_popup_gift->getComponent<RelationPopupGift>();
  ASSERT_TRUE(panel->object()->activeInHierarchy());
  settle();
  EXPECT_EQ(audit(page()->object()), "") << "the gift panel";

  panel->onClickGift(0);
  ASSERT_TRUE(frameUntil([] { return CardData::get(1001, true)->relation_level == 2; }, 600));
  EXPECT_EQ(shownPopup("relationLevelup"), nullptr) << "the reaction plays first";
  ASSERT_TRUE(frameUntil([] { return shownPopup("relationLevelup") != nullptr; }, 300));
  settle();
  EXPECT_EQ(audit(shownPopup("relationLevelup")), "") << "relationLevelup";
  const auto gifts = world.server().requestsTo("card/doGiftNew");
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].param("giftId"), std::optional<std::string>("1"));
  EXPECT_EQ(gifts[0].param("cnt"), std::optional<std::string>("1"));
}

}  // namespace
