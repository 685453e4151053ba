// The forge page of the shipped main scene against the sample world: the
// tabs, decomposition with its result pages, production from the popup to
// collecting, the countdown, the smith's level-up popup, feeding a piece
// through the key "synequip", the trait information buttons and the focus
// refresh. The stand-in records every action with its parameters.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLevelupPopups.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModule.h"
#include "equipment/EquipProducePopup.h"
#include "equipment/EquipSmallPopups.h"
#include "equipment/GrowthPotionPopup.h"
#include "equipment/ForgeTabs.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "equipment/SmithLevelup.h"
#include "equipment/SynEquipPopup.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/GameFocus.h"
#include "shell/L.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class ForgeLoopbackTest : public MainSceneLoopbackTest {
protected:
  // The text table and the frozen clock are static and are changed by single tests. Undoing them
  // here covers a test that an ASSERT ended early, and it happens before the base class takes down
  // the scene.
  void TearDown() override {
    L::reset();
    EquipModule::reset();
    engine::Clock::reset();
    MainSceneLoopbackTest::TearDown();
  }
  // The newest popup: the shared layer (questions, errors) first.
  static GameView::ViewPtr topView() {
    for (int type : { 1, 0 }) {
      const GameView::PopupData* layer = GameView::popupDataDict.get(type);
      if (layer && !layer->stack.empty()) return layer->stack.back();
    }
    return nullptr;
  }
  // With no popup open the key is an empty string, so a comparison fails with a readable message
  // and nothing is dereferenced.
  static std::string topKey() {
    auto view = topView();
    return view ? view->key : std::string();
  }
  // Null means that no popup is open, that its object is gone or that it lacks the component.
  // Callers that use the result directly check topKey() first.
  template <class T>
  static T* top() {
    auto view = topView();
    return view && view->go.get() ? view->go.get()->getComponent<T>() : nullptr;
  }
  // The result is null unless the page exists and is really shown: a page kept in the map but
  // hidden does not count as open.
  Page_Equip* openForge() {
    GameView::loadPage("equip", true);
    settle();
    auto it = GameView::pageMap.find("equip");
    engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<Page_Equip>() : nullptr;
  }
  // The ASSERT leaves this helper alone, not the test that called it, so a missing question is
  // reported and the test goes on.
  void yes() {
    ASSERT_EQ(topKey(), "Decision");
    top<DecisionPopup>()->onYes();
    settle();
  }
  // A missing object or button reads as not interactable, the same as a disabled one.
  static bool interactable(const engine::ObjectHandle& o) {
    auto* b = o.get() ? o.get()->getComponent<engine::Button>() : nullptr;
    return b && b->interactable();
  }
  // Looks a cell up by the id of the piece it shows, not by position, so sorting does not matter.
  // Null means that the piece is not listed, which several tests check for.
  static SynEquipSlot* cellOf(std::vector<engine::Handle<SynEquipSlot>>& cells, int id) {
    for (auto& c : cells)
      if (c.get() && c->getEquipID() == id) return c.get();
    return nullptr;
  }
  // Reads the newest request of an action. An empty optional is returned if the action was never
  // sent, so a test can tell that from an empty value.
  std::optional<std::string> lastParam(const std::string& action, const std::string& name) {
    auto list = world.server().requestsTo(action);
    return list.empty() ? std::nullopt : list.back().param(name);
  }
  // A finger's tap on a control of the newest popup, and its answers; what
  // went wrong, or empty. A popup it opens shows within `frames`.
  std::string tap(const std::string& control, int frames = 3000) {
    auto view = topView();
    engine::Object* go = view ? view->go.get() : nullptr;
    engine::Object* o = go ? go->tryFind(control) : nullptr;
    if (!o) return "no " + control + " on " + topKey();
    if (!ui.tap(*o)) return ui.lastError();
    // The answers have to arrive first, since an answer can be what opens the next popup. Only
    // then does waiting for the popup to finish opening make sense.
    frameUntil([] { return Comm::httpExcuters.empty(); });
    if (!frameUntil([] { return !GameView::isOpenPopup; }, frames))
      return topKey() + " still opening " + std::to_string(frames) + " frames after the tap";
    frame(2);
    return "";
  }

  // The driver is built from the stepper, and members are initialised in the order of declaration,
  // so the stepper has to stay first.
  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(ForgeLoopbackTest, OpensOnTheLevelUpTabAndEachTabResetsTheChoices) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curTab, 0);
  EXPECT_EQ(page->smithName->text(), "LV 1 Apprentice");
  Page_Equip_SynTab* syn = page->synTabData.get();
  ASSERT_NE(syn, nullptr);
  EXPECT_TRUE(syn->object()->activeInHierarchy());
  // The seven are the five pieces that the decomposition tab lists and the two fodder stacks that
  // filter 4 leaves.
  EXPECT_EQ(syn->listObjEquip.size(), 7u) << "every item, fodder included";
  EXPECT_EQ(syn->listObjEquip[0]->getEquipID(), 501) << "the worn piece first";
  EXPECT_FALSE(interactable(syn->synButton)) << "nothing picked";

  // Choosing a worn piece shows its wearer and the button to take it off, besides enabling the
  // feeding button.
  syn->synSlotClickCallback(*cellOf(syn->listObjEquip, 501));
  EXPECT_TRUE(syn->EquipChar->activeSelf());
  EXPECT_TRUE(syn->removeEquipButton->activeSelf());
  EXPECT_TRUE(interactable(syn->synButton));
  // A change of filter rebuilds the list, and the choice made above is dropped with it.
  syn->onClickFilterTab(4);
  EXPECT_EQ(syn->listObjEquip.size(), 2u) << "the fodder filter";
  EXPECT_EQ(syn->curSynEquip, nullptr);

  // Clicking the tab that is already open resets it as well: the filter goes from 4 back to 0 and
  // the list from 2 back to 7.
  page->onClickTab(0);
  EXPECT_EQ(syn->curFilterTab, 0);
  EXPECT_EQ(syn->listObjEquip.size(), 7u);
  page->onClickTab(1);
  EXPECT_FALSE(syn->object()->activeInHierarchy());
  EXPECT_TRUE(page->decompoTabData->object()->activeInHierarchy());

  page->onBack();
  settle();
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("main"));
}

// A redraw keeps the cells it can: each shows its new item in list order,
// under the list in that order, nothing chosen; cells past the new list go.
TEST_F(ForgeLoopbackTest, ARedrawReusesTheCellsInListOrder) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  Page_Equip_SynTab* syn = page->synTabData.get();
  ASSERT_EQ(syn->listObjEquip.size(), 7u);
  // This copies the handles, not the cells. A handle reads as null once its cell is destroyed,
  // which is how the end of the test tells reused cells from removed ones.
  const std::vector<engine::Handle<SynEquipSlot>> before = syn->listObjEquip;
  // One cell is marked as chosen first, so that the redraw has a mark to clear.
  syn->synSlotClickCallback(*syn->listObjEquip[3].get());
  ASSERT_TRUE(syn->listObjEquip[3]->selected->activeSelf());

  // The expected order is worked out apart from the tab, by sorting a fresh list with the same
  // filter and sort key. An ASSERT in here ends the lambda, not the test.
  const auto shownInOrder = [&](const char* filter, int sort) {
    auto list = EquipData::getEquipList(filter);
    Page_Equip::sortList(list, sort, false);
    ASSERT_EQ(syn->listObjEquip.size(), list.size());
    std::vector<engine::Object*> cells;
    // Cells past the new list can still be among the children until their destruction is carried
    // out, so those being destroyed are skipped. What is left must match the list in number and
    // order.
    for (engine::Object* child : syn->synEquipList->children())
      if (child->activeSelf() && !child->isDestroying() && child->getComponent<SynEquipSlot>())
        cells.push_back(child);
    ASSERT_EQ(cells.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      SynEquipSlot* cell = syn->listObjEquip[i].get();
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->object(), cells[i]);
      EXPECT_EQ(cell->getEquipID(), list[i]->id);
      EXPECT_FALSE(cell->selected->activeSelf());
      EXPECT_EQ(cell->equiped->activeSelf(), list[i]->card_id > 0);
      ASSERT_TRUE(cell->slotNew.get());
      // Fodder shows "x" and its count, a piece shows "LV" and its level. Joining both texts
      // checks in one comparison that the right one is filled and the other one empty, also where
      // the slot has no count text.
      const std::string level = cell->slotNew->txtLevel->text();
      const std::string count = cell->slotNew->txtCount ? cell->slotNew->txtCount->text() : "";
      EXPECT_EQ(level + count, list[i]->getMainType() == "equipExpUp"
                                   ? "x" + std::to_string(list[i]->count)
                                   : "LV " + std::to_string(list[i]->enhance));
    }
  };
  syn->onClickSortTab(1);
  shownInOrder("all", 1);
  syn->onClickFilterTab(4);
  shownInOrder("equipExpUp", 1);
  EXPECT_EQ(syn->listObjEquip[0].get(), before[0].get()) << "the first cells are kept";
  EXPECT_EQ(syn->listObjEquip[1].get(), before[1].get());
  // The surplus cells go away during the following frames, so the handles are read after settling.
  settle();
  for (std::size_t i = 2; i < before.size(); ++i)
    EXPECT_EQ(before[i].get(), nullptr) << "cells past the shorter list are gone";
  // Growing from two cells back to the full list checks the other direction: kept cells and new
  // ones have to stand in one order.
  syn->onClickFilterTab(0);
  shownInOrder("all", 1);
}

TEST_F(ForgeLoopbackTest, DecomposesChosenFreePiecesAndPagesTheResult) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(1);
  Page_Equip_decompoTab* tab = page->decompoTabData.get();
  ASSERT_EQ(tab->listObjEquip.size(), 5u) << "fodder is not listed";
  EXPECT_FALSE(interactable(tab->btnDecompo));
  EXPECT_TRUE(tab->DecompoRewardNoneText->activeSelf());

  tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 501));
  EXPECT_TRUE(tab->listSelectedID.empty()) << "a worn piece is ignored";
  tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 502));
  tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 503));
  // The ids stay in the order of the clicks, and the request below joins them in that order as
  // "502_503".
  EXPECT_EQ(tab->listSelectedID, (std::vector<int> { 502, 503 }));
  EXPECT_EQ(tab->listObjReward.size(), 2u) << "materials 1 and 2, each once";
  // The chosen number stands in colour before the limit of 20 pieces for one decomposition.
  EXPECT_EQ(tab->equipCount->text().find("<color=#ffc74e>2</color>/20") != std::string::npos, true);

  // Rarity 11 and 12 count as high grades: the question comes first.
  tab->onClickDecomposition();
  settle();
  // Nothing may be sent while the question is open; the request goes out after the yes.
  EXPECT_TRUE(world.server().requestsTo("equip/doDecomposition").empty());
  yes();
  EXPECT_EQ(lastParam("equip/doDecomposition", "ids"), std::optional<std::string>("502_503"));
  EXPECT_TRUE(lastParam("equip/doDecomposition", "quest").has_value());
  EXPECT_EQ(EquipData::getEquip(502), nullptr);
  EXPECT_EQ(tab->listObjEquip.size(), 3u);
  EXPECT_TRUE(tab->listSelectedID.empty());
  ASSERT_TRUE(tab->objResultDecomposition->activeSelf());
  // While the result pages show, the back button belongs to them: it closes the result and leaves
  // the page open. Both the flag and the callback have to be cleared by that, or the next back
  // press would still go to the closed result.
  EXPECT_TRUE(GameView::IS_ITEM_EFFECT_OPEN);
  GameView::clickBackBtn();
  EXPECT_FALSE(tab->objResultDecomposition->activeSelf());
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_FALSE(static_cast<bool>(GameView::onCloseItemEffect));
}

TEST_F(ForgeLoopbackTest, DecompositionAsksByGradeAndLevelAndPagesTwelveMaterials) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(1);
  Page_Equip_decompoTab* tab = page->decompoTabData.get();
  auto model = EquipData::getEquipModel(2);
  auto piece = EquipData::getEquip(503);
  struct Case {
    int rarity, level;
    bool asks;
  };
  // Rarity 3 asks even at level 0. Rarity 2 asks from level 10 on, so 9 goes straight to the
  // server.
  for (const Case& c : { Case { 3, 0, true }, Case { 2, 10, true }, Case { 2, 9, false } }) {
    // Earlier requests are cleared so that the count at the end of the pass belongs to this case
    // alone.
    world.server().clearRequests();
    model->rarity = c.rarity;
    piece->enhance = c.level;
    // The model and the piece were changed behind the tab's back, so it is rebuilt, which also
    // drops the choice left from the pass before.
    tab->BuildDecomTab();
    tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 503));
    // A refused request leaves piece 503 in the store, so the test can go on using it after the
    // case that sends without asking.
    world.equipment().refuse("equip/doDecomposition");
    tab->onClickDecomposition();
    settle();
    EXPECT_EQ(topKey() == "Decision", c.asks) << c.rarity << "/" << c.level;
    if (topKey() == "Decision") top<DecisionPopup>()->onNo();
    // Clears the shared layer of whatever the pass left there, so that topKey() starts fresh in
    // the next one.
    GameView::unloadAllPopup(1);
    settle();
    EXPECT_EQ(world.server().requestsTo("equip/doDecomposition").size(), c.asks ? 0u : 1u);
  }

  // 20 chosen: a chosen piece still goes, a 21st is ignored.
  tab->listSelectedID.assign(20, 0);
  for (int i = 0; i < 20; ++i) tab->listSelectedID[static_cast<std::size_t>(i)] = 9000 + i;
  tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 504));
  EXPECT_EQ(tab->listSelectedID.size(), 20u);
  // Now 504 is one of the 20, so the same click takes it out and leaves 19, although the list was
  // full.
  tab->listSelectedID.back() = 504;
  tab->decomSlotClickCallback(*cellOf(tab->listObjEquip, 504));
  EXPECT_EQ(tab->listSelectedID.size(), 19u);

  std::vector<std::shared_ptr<RewardItem>> twelve;
  // The amounts run from 1 to 12, so the text of a cell tells which item it shows.
  for (int i = 0; i < 12; ++i) twelve.push_back(std::make_shared<RewardItem>("EquipMaterial", 1, i + 1));
  tab->callbackDecomposition(twelve);
  // Ten items fit on a page. The first page ends with x10 and shows the button for more, while the
  // other two wait in the buffer.
  EXPECT_TRUE(tab->objResultDecompositionDOWN->activeSelf());
  EXPECT_EQ(tab->amountRewardDecomposition[9]->text(), "x10");
  EXPECT_EQ(tab->buffer.size(), 2u);
  // The second page reuses the same cells: index 1 now shows the twelfth item, and the cells after
  // it are hidden. With nothing left to page, the button goes away.
  tab->onClickDecompositionNext();
  EXPECT_FALSE(tab->objResultDecompositionDOWN->activeSelf());
  EXPECT_EQ(tab->amountRewardDecomposition[1]->text(), "x12");
  EXPECT_FALSE(tab->imgRewardDecomposition[2]->object()->activeSelf());
  GameView::clickBackBtn();
  EXPECT_FALSE(tab->objResultDecomposition->activeSelf());
}

TEST_F(ForgeLoopbackTest, ProducesFinishesNowAndCollects) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(2);
  Page_Equip_ProduceTab* tab = page->produceTabData.get();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(GameFocus::hooks.produceTabShown());
  ProduceSlot* slot1 = tab->slot(1);
  ASSERT_NE(slot1, nullptr);
  EXPECT_EQ(slot1->currslotState, 0);
  // Slot 2 is the next one to open and shows its price. Slot 3 offers nothing until slot 2 is
  // open.
  EXPECT_TRUE(tab->slot(2)->objSlotOpenButton->activeSelf());
  EXPECT_EQ(tab->slot(2)->slotOpenDia->text(), "100");
  EXPECT_FALSE(tab->slot(3)->objSlotOpenButton->activeSelf());

  slot1->onClickProduce();
  settle();
  ASSERT_EQ(topKey(), "equipproduce");
  auto* popup = top<EquipProducePopup>();
  ASSERT_EQ(popup->currMatSlotList.size(), 3u) << "materials 1 and 3 at level 1, 2 at level 2";
  EquipProduceMaterialSlot* mithril = popup->currMatSlotList[1].get();
  EXPECT_FALSE(popup->currMatSlotList[2]->imgButtonUP->interactable()) << "locked";
  EXPECT_TRUE(popup->currMatSlotList[2]->objDisable->activeSelf());
  // Each press adds 100. With 250 owned, the first two presses reach 200 and the third is ignored,
  // as 300 would be more than is held.
  for (int i = 0; i < 3; ++i) mithril->onClickUP();
  EXPECT_EQ(mithril->GetRewardItem()->amount, 200) << "250 owned: two steps";
  // The step count is static and shared by the cells of the popup, so it counts steps of all
  // materials together.
  EXPECT_EQ(EquipProduceMaterialSlot::allCount, 2);
  EXPECT_FALSE(popup->currMatSlotList[2]->imgButtonUP->interactable()) << "still locked";
  popup->onOK();
  settle();
  // Materials that were not used are sent too, with 0, in the order in which the popup lists them:
  // 1, 3, 2.
  EXPECT_EQ(lastParam("equip/doProduce", "mat"), std::optional<std::string>("i1*0_i3*200_i2*0"));
  EXPECT_EQ(lastParam("equip/doProduce", "id"), std::optional<std::string>("1"));
  EXPECT_NE(topKey(), "equipproduce");
  EXPECT_EQ(slot1->currslotState, 1);
  EXPECT_EQ(page->smithState, 1) << "the smith works on an accepted production";

  slot1->onClickImmediate();
  settle();
  yes();
  EXPECT_EQ(lastParam("equip/doProduceImmediately", "id"), std::optional<std::string>("1"));
  // State 0 is an empty slot, 1 a running one and 2 a finished one, as the checks in this test
  // walk through them.
  EXPECT_EQ(slot1->currslotState, 2);
  EXPECT_TRUE(slot1->fxComplete->activeSelf());
  EXPECT_TRUE(tab->alertProduceTab->activeSelf());

  // The limit: held plus the slot's two pieces must fit.
  auto player = PlayerData::get();
  // One free place is too few for two pieces, so the client answers with a message and sends
  // nothing. With two free places the same click goes through.
  player->equipcount = EquipData::getEquipListAll() + 1;
  slot1->onClickComplete();
  settle();
  EXPECT_EQ(topKey(), "Base");
  EXPECT_TRUE(world.server().requestsTo("equip/doProduceComplete").empty());
  GameView::unloadAllPopup(1);
  settle();
  player->equipcount = EquipData::getEquipListAll() + 2;
  // The state is put back to 0 by hand; otherwise the check after closing the result would pass on
  // the value left from the production.
  page->smithState = 0;
  slot1->onClickComplete();
  settle();
  EXPECT_TRUE(lastParam("equip/doProduceComplete", "quest").has_value());
  ASSERT_TRUE(tab->objResultProduce->activeSelf());
  EXPECT_TRUE(tab->objRewardProduceItem[1]->activeSelf());
  EXPECT_FALSE(tab->objRewardProduceItem[2]->activeSelf());
  EXPECT_EQ(slot1->currslotState, 0);
  GameView::clickBackBtn();
  EXPECT_FALSE(tab->objResultProduce->activeSelf());
  EXPECT_EQ(page->smithState, 1) << "closing the result makes the smith work";

  page->onClickTab(0);
  EXPECT_FALSE(GameFocus::hooks.produceTabShown()) << "only a shown tab is rebuilt";
}

// Five slots a kind with two open: only the next one (slot 3) offers its
// opening, at its own price; a finished slot of three pieces is collected
// only while they fit under the limit.
TEST_F(ForgeLoopbackTest, OnlyTheNextLockedSlotOpensAndCollectingRespectsTheLimit) {
  auto maxSlots = Value::getValueModel("MaxPlayerProduce");
  // The model is shared, so its text is kept and put back at the end of the test.
  ASSERT_NE(maxSlots, nullptr);
  const std::string keptMax = maxSlots->value;
  maxSlots->value = "5";
  EquipData::List<ProduceSlotCost> costs;
  // Prices start at slot 2. Each differs from the others, so 100 * 3 + 5 = 305 on slot 3 shows
  // that it took its own row.
  for (int index = 2; index <= 5; ++index) {
    auto c = std::make_shared<ProduceSlotCost>();
    c->type = 1;
    c->index = index;
    c->cost = 100 * index + 5;
    costs.push_back(c);
  }
  EquipData::setProduceSlotCost(costs);
  ASSERT_NE(EquipData::playerProduceCount, nullptr);
  // The costs, the number of open slots and the finished production are all set before the page
  // opens, because the tab reads them when it is built.
  EquipData::playerProduceCount->max_weapon = 2;
  // Slot 1 finished with three pieces.
  auto done = std::make_shared<Produce>();
  done->produce_id = 1;
  // Both times lie far in the past, so the slot shows as finished at once without a countdown.
  done->start_time = 1000;
  done->reward_time = 1001;
  done->reward_count = 3;
  EquipData::setProduceOne(done);

  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(2);
  Page_Equip_ProduceTab* tab = page->produceTabData.get();
  ASSERT_NE(tab, nullptr);
  // Slots 1 and 2 are open, 3 to 5 are covered, and of those just slot 3 has the opening button.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("slot " + std::to_string(n));
    ProduceSlot* slot = tab->slot(n);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->disable->activeSelf(), n > 2);
    EXPECT_EQ(slot->objSlotOpenButton->activeSelf(), n == 3);
  }
  EXPECT_EQ(tab->slot(3)->slotOpenDia->text(), "305");
  EXPECT_EQ(tab->slot(1)->currslotState, 2);

  // 98 held and 3 to collect do not fit under 100; 97 do.
  EquipData::List<Equip> extra;
  // Each new piece has to raise the count, or the loop would not end. That is why it borrows the
  // equip_id of a weapon already in the list.
  for (int id = 90001; EquipData::getEquipListAll() < 98; ++id) {
    auto e = std::make_shared<Equip>();
    e->id = id;
    e->equip_id = EquipData::getEquipList("weapon").front()->equip_id;
    EquipData::setEquipOne(e);
    extra.push_back(e);
  }
  ASSERT_EQ(EquipData::getEquipListAll(), 98);
  PlayerData::get()->equipcount = 100;
  tab->slot(1)->onClickComplete();
  settle();
  EXPECT_EQ(topKey(), "Base");
  EXPECT_TRUE(world.server().requestsTo("equip/doProduceComplete").empty());
  GameView::unloadAllPopup(1);
  settle();
  // One piece fewer makes 97 + 3 = 100: reaching the limit exactly is allowed, while 98 + 3 = 101
  // was not.
  EquipData::delOne(extra.back());
  ASSERT_EQ(EquipData::getEquipListAll(), 97);
  tab->slot(1)->onClickComplete();
  settle();
  EXPECT_EQ(world.server().requestsTo("equip/doProduceComplete").size(), 1u);
  EXPECT_EQ(lastParam("equip/doProduceComplete", "id"), std::optional<std::string>("1"));
  maxSlots->value = keptMax;
}

TEST_F(ForgeLoopbackTest, ProductionPopupStepsAndTheEquipmentLimit) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(2);
  // 2000 is enough for twenty steps of 100, so what stops the presses below is the limit of ten
  // steps and not the stock.
  EquipData::getPlayerEquipMaterial(1)->count = 2000;
  GameView::loadPopupSimple("equipproduce", GameView::Args { 1 });
  settle();
  auto* popup = top<EquipProducePopup>();
  ASSERT_NE(popup, nullptr);
  EquipProduceMaterialSlot* iron = popup->currMatSlotList[0].get();
  iron->onClickDOWN();
  EXPECT_EQ(iron->GetRewardItem()->amount, 0) << "a cell at 0 ignores a down press";
  for (int i = 0; i < 11; ++i) iron->onClickUP();
  EXPECT_EQ(EquipProduceMaterialSlot::allCount, 10);
  // At ten steps in total the up buttons of the other materials are locked too, since the limit
  // counts them together.
  for (auto& c : popup->currMatSlotList) EXPECT_FALSE(c->imgButtonUP->interactable());
  // Seven steps back leave 10 - 7 = 3 and unlock the button again.
  for (int i = 0; i < 7; ++i) iron->onClickDOWN();
  ASSERT_EQ(EquipProduceMaterialSlot::allCount, 3);
  EXPECT_TRUE(popup->currMatSlotList[0]->imgButtonUP->interactable());

  auto player = PlayerData::get();
  // Pieces still in production count against the limit like held ones. There is room for two more,
  // but three are ordered.
  player->equipcount = EquipData::getEquipListAll() + EquipData::getProduceCountAll() + 2;
  popup->onOK();
  settle();
  EXPECT_EQ(topKey(), "Base");
  EXPECT_TRUE(world.server().requestsTo("equip/doProduce").empty());
  // Closing the message uncovers the production popup with its choice intact, so one step down
  // makes the order two pieces and it fits.
  GameView::unloadAllPopup(1);
  settle();
  ASSERT_EQ(topKey(), "equipproduce");
  iron->onClickDOWN();
  popup->onOK();
  settle();
  EXPECT_EQ(lastParam("equip/doProduce", "mat"), std::optional<std::string>("i1*200_i3*0_i2*0"));
}

TEST_F(ForgeLoopbackTest, ACountdownReachingZeroShowsTheSlotFinished) {
  // With the clock frozen, time moves on only where the test advances it, so a slow run cannot
  // finish the slot early.
  engine::Clock::freeze(engine::Clock::utcNow());
  // The server's now, as the client reads it.
  constexpr std::int64_t kAny = 1700000000;
  // getRemainTime() gives the seconds left until a time, so taking them from that same time leaves
  // the present. The constant cancels out and its value does not matter.
  const std::int64_t now = kAny - ClientTime::getRemainTime(kAny);
  auto running = std::make_shared<Produce>();
  running->produce_id = 1;
  running->start_time = now - 10;
  running->reward_time = now + 2;
  running->reward_count = 1;
  EquipData::setProduceOne(running);
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  page->onClickTab(2);
  Page_Equip_ProduceTab* tab = page->produceTabData.get();
  ProduceSlot* slot = tab->slot(1);
  ASSERT_EQ(slot->currslotState, 1);
  // The marks on the tab and in the list of kinds belong to finished slots; a running one leaves
  // both hidden.
  EXPECT_FALSE(tab->alertProduceTab->activeSelf());
  EXPECT_FALSE(tab->alertProduceTypeDropbox[0]->activeSelf());
  // One beat a second on the frozen clock; the server's time may stand a
  // fraction of a second apart, so the count may need one beat more.
  int beats = 0;
  // The cap of five beats makes a countdown that never ends fail the checks below instead of
  // hanging the test.
  while (slot->currslotState == 1 && beats < 5) {
    engine::Clock::advance(std::chrono::seconds(1));
    // The timer is ticked by hand, once for each second advanced, and no frames have to run in
    // between.
    slot->timer->onTick();
    ++beats;
  }
  // Two seconds were left, so finishing after a single beat would be too early.
  EXPECT_GE(beats, 2);
  EXPECT_EQ(slot->currslotState, 2);
  EXPECT_TRUE(slot->fxComplete->activeSelf());
  EXPECT_TRUE(tab->alertProduceTab->activeSelf());
  EXPECT_TRUE(tab->alertProduceTypeDropbox[0]->activeSelf());
}

TEST_F(ForgeLoopbackTest, SmithPopupComparesChancesAndLevelsUp) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr);
  // These are the records the popup reads, not copies, so changing a field here alters what it
  // shows at its next redraw.
  auto level1 = EquipData::getSmithLevelModel(1, 1);
  auto level2 = EquipData::getSmithLevelModel(1, 2);
  page->onClickSmithLevelup();
  settle();
  ASSERT_EQ(topKey(), "smithlevelup");
  auto* popup = top<SmithLevelupPopup>();
  SmithLevel* cur = popup->currLevel.get();
  SmithLevel* next = popup->nextLevel.get();
  // Tab 0 is iron ore, whose bonus 2*5 lifts grade 2: 90 and 15 of 105.
  EXPECT_EQ(cur->gradeRate[0]->text(), "85.71%");
  EXPECT_EQ(cur->gradeRate[1]->text(), "14.29%");
  // On the next level the chances fit 80 and 25 of 105. A falling chance gets one colour and a
  // down arrow, a rising one the other colour and an up arrow.
  EXPECT_EQ(next->gradeRate[0]->text(), "<color=#862919>76.19%▼</color>");
  EXPECT_EQ(next->gradeRate[1]->text(), "<color=#454f0c>23.81%▲</color>");
  EXPECT_TRUE(interactable(popup->levelupButton));

  // Equal tables on both levels give equal chances, which are marked with a plain dash after the
  // number.
  level1->grade_table = "2*50 3*50";
  level2->grade_table = "2*50 3*50";
  popup->onClickSmithLevelMaterial(3);
  EXPECT_EQ(cur->gradeRate[1]->text(), "50.00%");
  EXPECT_EQ(cur->gradeRate[2]->text(), "50.00%");
  EXPECT_EQ(next->gradeRate[2]->text(), "50.00%-");
  // The bonus is added to the weight of its grade: 50 - 60 = -10 for grade 3, which then counts as
  // none. The negative rest is not taken from the total, so grade 2 has 50 of 50, or 100%.
  EquipData::getEquipMaterialModel(1)->gradebonus = "3*-60 4*-20";
  popup->onClickSmithLevelMaterial(0);
  EXPECT_EQ(cur->gradeRate[1]->text(), "100.00%");
  EXPECT_EQ(cur->gradeRate[2]->text(), "-");
  EXPECT_EQ(cur->gradeRate[3]->text(), "-") << "a new grade at -20 counts as none";
  EXPECT_EQ(cur->probTotal, 50);
  // Both weights fall to 0 here. There is no total to divide by, so each grade has to show a dash.
  EquipData::getEquipMaterialModel(1)->gradebonus = "2*-50 3*-50";
  popup->onClickSmithLevelMaterial(0);
  EXPECT_EQ(cur->probTotal, 0);
  for (auto& t : cur->gradeRate) EXPECT_EQ(t->text(), "-");

  // The cost now asks for 50 while 40 are held. The held number turns to the warning colour and
  // the level-up button is disabled.
  level1->levelup_material = "i1*50";
  EquipData::getPlayerEquipMaterial(1)->count = 40;
  popup->Build();
  ASSERT_EQ(popup->levelMatList.size(), 1u);
  auto* cell = popup->levelMatList[0]->getComponent<SmithLevelupSlot>();
  EXPECT_EQ(cell->txtAmount->text(), "50/<color=#fc4d30>40</color>");
  EXPECT_FALSE(interactable(popup->levelupButton));

  level1->levelup_material = "i1*5 i2*2";
  EquipData::getPlayerEquipMaterial(1)->count = 12;
  // Redraws the popup for the new cost; 12 held of the 5 asked are enough again.
  popup->Build();
  ASSERT_TRUE(interactable(popup->levelupButton));
  popup->onOK();
  settle();
  EXPECT_EQ(lastParam("equip/doSmithLevelup", "id"), std::optional<std::string>("1"));
  EXPECT_EQ(EquipData::getPlayerSmith(1)->level, 2);
  EXPECT_EQ(popup->smithName->text(), "LV 2 Journeyman");
  EXPECT_FALSE(popup->levelupButton->activeSelf()) << "the highest level";
  EXPECT_FALSE(popup->nextLevel->object()->activeSelf());
  // The page under the popup has to follow as well, not just the popup that sent the request.
  EXPECT_EQ(page->smithName->text(), "LV 2 Journeyman");
}

// The feeding popup opened by its key: the free weapons and weapon fodder
// of the target's type; a piece goes in with its count, a fodder stack with
// the count the covered popup's "GrowthPotion" chose; OK sends both in the
// order chosen and the answer shows the result.
TEST_F(ForgeLoopbackTest, FeedsAPieceOpenedByKeyWithACountForAStack) {
  ASSERT_NE(openForge(), nullptr);
  auto target = EquipData::getEquip(502);
  ASSERT_TRUE(target);
  // The popup gets the record itself as its argument and takes the type to list from it.
  GameView::loadPopupSimple("synequip", GameView::Args { target });
  settle();
  ASSERT_EQ(topKey(), "synequip");
  auto* feed = top<SynEquipPopup>();
  ASSERT_NE(feed, nullptr);
  EXPECT_NE(cellOf(feed->listObjEquip, 504), nullptr);
  EXPECT_NE(cellOf(feed->listObjEquip, 7), nullptr);
  EXPECT_EQ(cellOf(feed->listObjEquip, 501), nullptr) << "worn";
  EXPECT_EQ(cellOf(feed->listObjEquip, 502), nullptr) << "the target itself";
  EXPECT_EQ(cellOf(feed->listObjEquip, 503), nullptr) << "another slot type";

  // A single piece is chosen at once with a count of 1, without a further popup.
  feed->callbackClickSlot(*cellOf(feed->listObjEquip, 504));
  ASSERT_NE(feed->dicSelectedID.get(504), nullptr);
  EXPECT_EQ(*feed->dicSelectedID.get(504), 1);

  // Id 7 is a fodder stack, so the click opens the count popup over this one and the choice waits
  // for its yes.
  feed->callbackClickSlot(*cellOf(feed->listObjEquip, 7));
  settle();
  ASSERT_EQ(topKey(), "GrowthPotion");
  auto* potion = top<GrowthPotionPopup>();
  ASSERT_NE(potion, nullptr);
  // The count is read before the yes, because the popup closes with it. The test takes the number
  // the popup starts with and does not fix one.
  const int count = potion->getItemCount();
  EXPECT_GE(count, 1);
  potion->onYes();
  settle();
  ASSERT_EQ(topKey(), "synequip");
  ASSERT_NE(feed->dicSelectedID.get(7), nullptr) << "the covered popup kept its selection";
  EXPECT_EQ(*feed->dicSelectedID.get(7), count);

  feed->onOK();
  settle();
  EXPECT_EQ(lastParam("equip/doLevelup", "id"), std::optional<std::string>("502"));
  // Each entry is an id and its count, joined by an underscore in the order of choosing.
  EXPECT_EQ(lastParam("equip/doLevelup", "ids"),
            std::optional<std::string>("504*1_7*" + std::to_string(count)));
  EXPECT_EQ(topKey(), "syn_equip_result");
  EXPECT_TRUE(feed->dicSelectedID.empty()) << "the answer resets the selection";
}

// The worn sword carries two traits. Each trait information button of the
// growth popups, tapped, opens the details of the trait its line names: the
// level-up's columns the sword's own, the upgrade's second column the ones
// its traits step to, with the texts of the text table. The upgrade's
// answer gives the sword those traits.
TEST_F(ForgeLoopbackTest, EachTraitButtonOpensTheDetailsOfItsLinesTrait) {
  // The sample world's text table, as the runner's client reads it from the
  // world's locale bundle.
  L::procData(testkit::SampleWorld::fixtureText("titlebundles/src/locale_ko/L_KO.txt"));
  ASSERT_NE(openForge(), nullptr);
  auto sword = EquipData::getEquip(501);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->trait, 501);
  EXPECT_EQ(sword->trait2, 601);
  struct Trait {
    const char* name;
    const char* info;
  };
  const Trait sharp { "예리함", "공격력이 오릅니다." }, quick { "신속함", "공격 속도가 오릅니다." },
      tough { "강인함", "체력이 오릅니다." }, swift { "재빠름", "공격 속도가 크게 오릅니다." };
  struct Case {
    const char* popup;
    const char* button;
    Trait shows;
  };
  // The cases of one popup stand together on purpose: the loop opens a popup when its key is not
  // on top yet, so later cases tap the one already open.
  const Case cases[] = {
    { "equipLevelup", "btnTraitInfocur1", sharp },  { "equipLevelup", "btnTraitInfocur2", quick },
    { "equipLevelup", "btnTraitInfonext1", sharp }, { "equipLevelup", "btnTraitInfonext2", quick },
    { "syn_equip_result", "btnTrait1", sharp },     { "syn_equip_result", "btnTrait2", quick },
    { "upgradeequip", "btnTraitInfocur1", sharp },  { "upgradeequip", "btnTraitInfocur2", quick },
    { "upgradeequip", "btnTraitInfonext1", tough }, { "upgradeequip", "btnTraitInfonext2", swift },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + " " + c.button);
    if (topKey() != c.popup) {
      GameView::loadPopupSimple(c.popup, GameView::Args { sword });
      settle();
      ASSERT_EQ(topKey(), c.popup);
    }
    // 120 frames is far below the helper's usual wait, so details that are held up by loading are
    // reported here.
    ASSERT_EQ(tap(c.button, 120), "") << "no picture to wait for: the details show at once";
    ASSERT_EQ(topKey(), "equip_trait_info");
    auto* info = top<EquipTraitInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text_name->text(), c.shows.name);
    EXPECT_EQ(info->text_info->text(), c.shows.info);
    ASSERT_EQ(tap("btnClose"), "");
    EXPECT_EQ(topKey(), c.popup) << "the details closed, the popup under them stays";
  }

  // The last cases belong to the upgrade popup, which is still on top, so this is its button.
  ASSERT_EQ(tap("btnOK"), "");
  EXPECT_EQ(lastParam("equip/doUpgrade", "id"), std::optional<std::string>("501"));
  // The record is fetched again, since the answer may have put a new one under the same id. The
  // traits step from 501 to 502 and from 601 to 602, the two the second column named.
  sword = EquipData::getEquip(501);
  EXPECT_EQ(sword->trait, 502);
  EXPECT_EQ(sword->trait2, 602);
}

TEST_F(ForgeLoopbackTest, AShortCostOpensOneWarningAndTheDungeonExitRunsNoOpenerAction) {
  ASSERT_NE(openForge(), nullptr);
  std::shared_ptr<Equip> piece;
  // The piece is looked up by its properties, not by a fixed id, because the cost that has to fall
  // short depends on grade, rarity and level.
  for (const auto& e : EquipData::getEquipList("all")) {
    const auto m = e->model();
    if (m && m->grade == 1 && m->rarity == 11 && e->enhance == 1 && m->main_type == "equip") {
      piece = e;
      break;
    }
  }
  ASSERT_TRUE(piece) << "a level-1 piece of grade 1, rarity 11";
  // Counts how often the action given by the opener has run; both exits are judged by this number.
  int runs = 0;
  const std::function<void()> opener = [&runs] { ++runs; };
  // An ASSERT in here leaves the lambda and not the test, which is why the warning is checked
  // again after each call before it is used.
  const auto warnOnce = [&] {
    GameView::loadPopupSimple("equipLevelup", GameView::Args { piece, opener });
    settle();
    ASSERT_EQ(topKey(), "equipLevelup");
    top<EquipLevelupPopup>()->onOK();
    settle();
    ASSERT_EQ(topKey(), "warningEquipLevelup");
    int warnings = 0, levelups = 0;
    // Both layers are searched to the bottom, as a second warning or a level-up popup left
    // underneath would not show in topKey().
    for (int type : { 0, 1 })
      if (const GameView::PopupData* layer = GameView::popupDataDict.get(type))
        for (const auto& view : layer->stack) {
          warnings += view->key == "warningEquipLevelup";
          levelups += view->key == "equipLevelup";
        }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(levelups, 0) << "the level-up popup closed for the warning";
  };
  // The materials are held (12 of the one asked), the silver is not.
  PlayerData::get()->silver = 0;
  warnOnce();
  EXPECT_TRUE(world.server().requestsTo("equip/doLevelupNew").empty());
  // The shop exit runs the opener's action before leaving.
  ASSERT_NE(top<WarningEquipLevelupPopup>(), nullptr);
  // The action runs inside the click, so the counter is checked before any frame has passed.
  top<WarningEquipLevelupPopup>()->onClickShop();
  EXPECT_EQ(runs, 1);
  settle();
  // The shop exit has left the forge, so the page is loaded again before the second round.
  GameView::loadPage("equip", true);
  settle();

  // The dungeon exit leaves without it.
  warnOnce();
  ASSERT_NE(top<WarningEquipLevelupPopup>(), nullptr);
  // The switch is static and shared, so it is off for the click alone and put back right after it.
  const bool gates = Game::stageDistrict;
  Game::stageDistrict = false;
  top<WarningEquipLevelupPopup>()->onClickInfinite();
  Game::stageDistrict = gates;
  // The counter still holds the one run from the shop exit, so this exit added none.
  EXPECT_EQ(runs, 1);
  EXPECT_NE(topKey(), "warningEquipLevelup");
}

}  // namespace
