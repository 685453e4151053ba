// The mix over loopback through the installed subsystem and the shipped
// main scene: page "mix" lists the sample world's recipes, a grade material
// is chosen in "mix_select", "mix_info" sends the card mix with its four
// card ids and the page redraws on the card store's notice; the scroll
// recipe sends its id alone; a card recipe without materials goes through
// "mix_card", which sends it and reveals the made card behind the door.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "protocol/PlayerData.h"
#include "shell/BasePopup.h"
#include "shell/L.h"
#include "shop/GachaCardSlot.h"
#include "synthesis/CardSlot.h"
#include "synthesis/MixInfoPopup.h"
#include "synthesis/MixListItem.h"
#include "synthesis/MixModel.h"
#include "synthesis/MixPopup.h"
#include "synthesis/MixSelectPopup.h"
#include "synthesis/Page_Mix.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class MixLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  template <class T>
  static T* shownPopup(const std::string& key) {
    auto type = GameView::popupTypeMap.find(key);
    if (type == GameView::popupTypeMap.end()) return nullptr;
    const GameView::PopupData* layer = GameView::popupDataDict.get(type->second);
    const GameView::ViewPtr* entry = layer ? layer->popupMap.get(key) : nullptr;
    engine::Object* go = entry && *entry ? (*entry)->go.get() : nullptr;
    return go && go->activeInHierarchy() ? go->getComponent<T>() : nullptr;
  }

  Page_Mix* openMix() {
    GameView::loadPage("mix", true);
    settle();
    auto it = GameView::pageMap.find("mix");
    engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<Page_Mix>() : nullptr;
  }

  // The row of the recipe, among the rows shown.
  static MixListItem* rowOf(Page_Mix& page, int recipeId) {
    for (auto& [place, handle] : page.curListItem)
      if (MixListItem* row = handle.get();
          row && row->object()->activeInHierarchy() && row->model && row->model->id == recipeId)
        return row;
    return nullptr;
  }

  static bool click(engine::Object* o) {
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->click();
  }

  // The item-get overlay ends on a tap anywhere (here Return).
  void tapThroughItemGet() {
    for (int i = 0; i < 10 && GameView::IS_ITEM_EFFECT_OPEN; ++i) {
      engine::Input::current().press(engine::Key::Return);
      frame(1);
      engine::Input::current().release(engine::Key::Return);
      frame(5);
    }
    EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
    settle();
  }

  // Recipe 1's materials as the client's records hold them: a copy of
  // 1002, and both it and 1001 fully reinforced.
  static void readyMaterialsInTheClient() {
    auto main = CardData::get(1002, true);
    auto any = CardData::get(1001, true);
    ASSERT_TRUE(main && any);
    main->reinforce = 5;
    main->exp = main->prev_exp + 1;
    any->reinforce = 5;
  }

  std::optional<testkit::StandInRequest> lastRequest(const std::string& action) {
    std::optional<testkit::StandInRequest> found;
    for (const auto& r : world.server().requests())
      if (r.action == action) found = r;
    return found;
  }
};

TEST_F(MixLoopbackTest, ACardMixThroughTheSelectionAndTheConfirmation) {
  // Both materials fully reinforced with the copies the recipe asks for,
  // in the world as in the client.
  world.holdCard(
      "<card><card_id>1002</card_id><level>3</level><grade>2</grade><exp>1</exp></card>");
  readyMaterialsInTheClient();
  // The recipe's card is held only as a lost record: not listed until the
  // player has it again.
  auto made = CardData::dict.get(1003);
  ASSERT_TRUE(made && *made);
  {
    Page_Mix* first = openMix();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rowOf(*first, 1), nullptr);
    GameView::loadPage("main", true);
    settle();
  }
  (*made)->is_deleted = 0;

  Page_Mix* page = openMix();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->listCount, 2);
  MixListItem* row = rowOf(*page, 1);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->slots.size(), 4u);
  EXPECT_FALSE(row->slots[1]->curModel) << "the grade place waits for a choice";
  EXPECT_FALSE(row->isReady());
  EXPECT_FALSE(row->slots[2]->object()->activeSelf());

  ASSERT_TRUE(click(row->slots[1]->object()));
  settle();
  auto* select = shownPopup<MixSelectPopup>("mix_select");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->selectGrade, 1);
  EXPECT_EQ(select->selectCount, 2);
  ASSERT_GE(select->slotCount, 1);
  MixArmySelect* candidate = select->curCardListDic[1].get();
  ASSERT_NE(candidate, nullptr);
  ASSERT_EQ(candidate->selectCard->card_id, 1001);
  EXPECT_TRUE(candidate->isClickable);
  candidate->onClickSelect();
  settle();
  EXPECT_EQ(shownPopup<MixSelectPopup>("mix_select"), nullptr);
  ASSERT_TRUE(row->slots[1]->curModel);
  EXPECT_EQ(row->slots[1]->curModel->id, 1001);
  EXPECT_TRUE(row->isReady());

  ASSERT_TRUE(click(row->btnMix->object()));
  settle();
  auto* info = shownPopup<MixInfoPopup>("mix_info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->textPrice->text(), "500");
  EXPECT_TRUE(info->imgSilver->object()->activeSelf());
  world.server().clearRequests();
  info->doMixArmy();
  settle();
  const auto sent = lastRequest("card/doMix");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->param("id"), std::optional<std::string>("1"));
  EXPECT_EQ(sent->param("cids"), std::optional<std::string>("1002,1001,0,0"));
  EXPECT_EQ(shownPopup<MixInfoPopup>("mix_info"), nullptr) << "it closes without waiting";
  // The card store's notice redrew the page: the choice is gone.
  row = rowOf(*page, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->slots[1]->curModel);
  // The world's records: the copies spent (1001 held 40), the recipe's card made.
  EXPECT_EQ(CardData::get(1002, true)->getRealCount(), 0);
  EXPECT_EQ(CardData::get(1001, true)->getRealCount(), 38);
  ASSERT_TRUE(CardData::get(1003, true));
  EXPECT_EQ(CardData::get(1003, true)->is_deleted, 0);
  EXPECT_EQ(PlayerData::get()->silver, 500);
}

// The client's records may promise materials the server no longer counts:
// the mix is refused, the server's message shows, and the client keeps the
// materials and the silver it had.
TEST_F(MixLoopbackTest, AMixTheServerFindsNoMaterialsForShowsItsMessageAndKeepsThem) {
  readyMaterialsInTheClient();
  (*CardData::dict.get(1003))->is_deleted = 0;
  const int silver = PlayerData::get()->silver;
  Page_Mix* page = openMix();
  ASSERT_NE(page, nullptr);
  MixListItem* row = rowOf(*page, 1);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(click(row->slots[1]->object()));
  settle();
  auto* select = shownPopup<MixSelectPopup>("mix_select");
  ASSERT_NE(select, nullptr);
  select->curCardListDic[1]->onClickSelect();
  settle();
  ASSERT_TRUE(row->isReady());
  ASSERT_TRUE(click(row->btnMix->object()));
  settle();
  auto* info = shownPopup<MixInfoPopup>("mix_info");
  ASSERT_NE(info, nullptr);
  world.server().clearRequests();
  info->doMixArmy();
  settle();
  ASSERT_TRUE(lastRequest("card/doMix"));
  // The refusal's popup, with the world's message (its text when the text
  // table is loaded; this login skips the title's, so the key).
  auto* refusal = shownPopup<BasePopup>("Base");
  ASSERT_NE(refusal, nullptr);
  const char* key = "ID_COMMON_CONST_MSG_LACK_MATERIAL";
  EXPECT_EQ(refusal->detail->text(), L::get(key).value_or(key));
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN) << "nothing was made";
  EXPECT_EQ(CardData::get(1002, true)->getRealCount(), 1);
  EXPECT_EQ(CardData::get(1001, true)->exp, 40);
  EXPECT_EQ(PlayerData::get()->silver, silver);
  refusal->onYes();
  settle();
  EXPECT_EQ(shownPopup<BasePopup>("Base"), nullptr);
  EXPECT_TRUE(rowOf(*page, 1)) << "the page stays";
}

TEST_F(MixLoopbackTest, TheScrollRecipeSendsItsIdAlone) {
  Page_Mix* page = openMix();
  ASSERT_NE(page, nullptr);
  MixListItem* row = rowOf(*page, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isReady()) << "a recipe without materials is ready";
  EXPECT_EQ(row->textBtnCostScroll->text(), "10");
  EXPECT_FALSE(row->btnMix->object()->activeSelf());
  ASSERT_TRUE(click(row->btnMixScroll->object()));
  settle();
  auto* info = shownPopup<MixInfoPopup>("mix_info");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->paramStr);
  EXPECT_TRUE(info->imgPowder->object()->activeSelf());
  world.server().clearRequests();
  info->doMixArmy();
  settle();
  const auto sent = lastRequest("card/doMixScroll");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->param("id"), std::optional<std::string>("2"));
  EXPECT_FALSE(sent->param("cids"));
  EXPECT_FALSE(lastRequest("card/doMix"));
}

TEST_F(MixLoopbackTest, ACardOfSilverAloneIsMadeAndRevealedInTheSingleCardPopup) {
  Page_Mix* page = openMix();
  ASSERT_NE(page, nullptr);
  page->clickTab(2);
  settle();
  MixListItem* row = rowOf(*page, 3);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isReady()) << "nothing to gather";
  ASSERT_TRUE(click(row->btnMix->object()));
  settle();
  EXPECT_EQ(shownPopup<MixInfoPopup>("mix_info"), nullptr);
  auto* shown = shownPopup<MixPopup>("mix_card");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(shown->object())), "");
  EXPECT_EQ(shown->modelId, 3);
  EXPECT_EQ(shown->textBtnPrice->text(), "500");
  ASSERT_TRUE(shown->mainSlot && shown->mainSlot->ownCard);
  EXPECT_EQ(shown->mainSlot->ownCard->card_id, 1002);
  EXPECT_FALSE(shown->objBg->activeSelf()) << "the door waits for the answer";

  // Closed before the answer: the answer reveals nothing in a later opening.
  world.server().clearRequests();
  shown->onClickMix();
  shown->onClose();
  settle();
  ASSERT_TRUE(lastRequest("card/doMix"));
  EXPECT_EQ(shownPopup<MixPopup>("mix_card"), nullptr);
  tapThroughItemGet();
  ASSERT_TRUE(click(rowOf(*page, 3)->btnMix->object()));
  settle();
  shown = shownPopup<MixPopup>("mix_card");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->objBg->activeSelf());

  world.server().clearRequests();
  ASSERT_TRUE(click(shown->object()->find("info/btnMix")));
  settle();
  const auto sent = lastRequest("card/doMix");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->param("id"), std::optional<std::string>("3"));
  EXPECT_EQ(sent->param("cids"), std::optional<std::string>(""));
  EXPECT_TRUE(shown->objBg->activeSelf()) << "the door opens on the answer";
  ASSERT_TRUE(frameUntil([shown] { return shown->objChar->activeSelf() && !shown->isPlay; }, 900));
  // The recipe's card: a copy more of the 1002 held.
  ASSERT_TRUE(shown->targetCard && shown->targetCard->card);
  EXPECT_EQ(shown->targetCard->card->card_id, 1002);
  ASSERT_TRUE(shown->gachaCardSlot && shown->gachaCardSlot->ownCard);
  EXPECT_EQ(shown->gachaCardSlot->ownCard->card_id, 1002);
  tapThroughItemGet();
  ASSERT_TRUE(click(shown->object()->find("btnClose")));
  settle();
  EXPECT_EQ(shownPopup<MixPopup>("mix_card"), nullptr);
}

}  // namespace
