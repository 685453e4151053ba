// The equipment popups of the shipped main scene against the sample world:
// wearing from the attach popup, the comparison, the older change screen's
// list and the older enhance popup's guard against a second press.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/HandleOps.h"
#include "equipment/AttachmentPopup.h"
#include "equipment/EnhancePopup.h"
#include "equipment/EquipChange.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModule.h"
#include "equipment/EquipSmallPopups.h"
#include "equipment/EquipUse.h"
#include "equipment/SynEquipSlot.h"
#include "equipment/equipSlotNew.h"
#include "title/TextureLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/DecisionPopup.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

// Drives the popups through their own click handlers and then reads the requests, the store and
// the widgets. Popup layer 0 holds the equipment screens; layer 1 holds the questions and notices
// shown over them.
class EquipScreensLoopbackTest : public MainSceneLoopbackTest {
protected:
  void TearDown() override {
    EquipModule::reset();
    MainSceneLoopbackTest::TearDown();
  }
  // Key of the uppermost popup on layer 0, or an empty string when the layer is empty.
  static std::string topKey() {
    const auto& stack = GameView::popupDataDict[0].stack;
    return stack.empty() ? std::string() : stack.back()->key;
  }
  template <class T>
  static T* top() {
    const auto& stack = GameView::popupDataDict[0].stack;
    if (stack.empty() || !stack.back()->go.get()) return nullptr;
    return stack.back()->go.get()->getComponent<T>();
  }
  template <class T>
  T* open(const std::string& key, GameView::Args args) {
    GameView::loadPopupSimple(key, std::move(args));
    settle();
    EXPECT_EQ(topKey(), key);
    return top<T>();
  }
  // Opens the list for card 1001 and its sword slot. In mode 1 a click wears the piece at once; in
  // mode 2 it releases the worn piece or compares another.
  AttachmentPopup* openAttachment(int mode) {
    return open<AttachmentPopup>("attachment",
                                 { std::string("weapon"), std::string("sword"), mode, 1001 });
  }
};

TEST_F(EquipScreensLoopbackTest, AttachListsWornFirstAndAWearClosesIt) {
  AttachmentPopup* popup = openAttachment(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->listObjEquip.size(), 2u) << "the sword-usable weapons: worn 501, free 502";
  EXPECT_EQ(popup->listObjEquip[0]->curEquip->id, 501);
  EXPECT_TRUE(popup->listObjEquip[0]->Equiped->activeSelf());
  EXPECT_FALSE(popup->listObjEquip[1]->Equiped->activeSelf());

  // A refusal leaves the popup open.
  world.equipment().refuse("equip/doEquip");
  popup->listObjEquip[1]->onClick();
  settle();
  // The refusal leaves a notice on layer 1, which is cleared before the attach popup is used
  // again.
  GameView::unloadAllPopup(1);
  settle();
  EXPECT_EQ(topKey(), "attachment");
  EXPECT_EQ(CardData::get(1001, true)->equip1, 501);

  world.equipment().refuse("equip/doEquip", false);
  popup->listObjEquip[1]->onClick();
  // The refused attempt was recorded by the server too, which is why the check below looks at the
  // last request.
  settle();
  EXPECT_EQ(world.server().requestsTo("equip/doEquip").back().param("equip_id"),
            std::optional<std::string>("502"));
  EXPECT_NE(topKey(), "attachment") << "the answer closes it";
  auto card = CardData::get(1001, true);
  EXPECT_EQ(card->equip1, 502);
  card->procEquipStat(false);
  EXPECT_FLOAT_EQ(card->addAtk, 10.0f);
}

// In switch mode the result of a click depends on the piece: another piece opens the comparison
// and sends nothing, the worn one is released at once.
TEST_F(EquipScreensLoopbackTest, SwitchModeReleasesTheOwnPieceAndComparesAnother) {
  AttachmentPopup* popup = openAttachment(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->listObjEquip.size(), 2u);
  popup->listObjEquip[1]->onClick();
  settle();
  ASSERT_EQ(topKey(), "compareequip");
  auto* compare = top<CompareEquipPopup>();
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->selectEquip->id, 502);
  EXPECT_EQ(compare->existingEquip->id, 501);
  // 10 against 15: the candidate's stat is marked lower.
  EXPECT_EQ(compare->selected->equipDataOptionValue[0]->text(), "<color=#ff3613>▼ 10.0</color>");
  // The worn piece is the reference, so its value carries no mark or colour.
  EXPECT_EQ(compare->existing->equipDataOptionValue[0]->text(), "15.0");
  EXPECT_EQ(compare->existing->equipDataExp->text(), "50/200");
  // The first option is open on this piece, while the third is still locked.
  EXPECT_FALSE(compare->existing->equipDataOptionLocked[0]->activeSelf());
  EXPECT_TRUE(compare->existing->equipDataOptionLocked[2]->activeSelf());
  // Closing the comparison is a refusal of the swap, so no wear request may follow and the attach
  // popup is on top again.
  compare->onClose();
  settle();
  EXPECT_TRUE(world.server().requestsTo("equip/doEquip").empty());

  ASSERT_EQ(topKey(), "attachment");
  popup->listObjEquip[0]->onClick();
  settle();
  const auto releases = world.server().requestsTo("equip/doRelease");
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].param("equip_id"), std::optional<std::string>("501"));
  EXPECT_TRUE(world.server().requestsTo("equip/doEquip").empty());
  EXPECT_EQ(CardData::get(1001, true)->equip1, 0);
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 0);
}

TEST_F(EquipScreensLoopbackTest, ChangeScreenListHeightFollowsTheRows) {
  auto card = CardData::get(1001, true);
  auto* screen =
      open<EquipChange>("equip_change", { std::string("weapon"), card, EquipData::getEquip(501) });
  ASSERT_NE(screen, nullptr);
  // A lambda, because the height is read afresh after every change of the list.
  const auto height = [&] { return screen->scrollRectTr->sizeDelta().y; };
  EXPECT_EQ(screen->equipCount, 4) << "the free weapons, fodder included, the worn one left out";
  // Seven pieces still fit the height of 120, while nine need 240, so the height grows by whole
  // rows and not by pieces.
  EXPECT_EQ(height(), 120);
  EXPECT_EQ(screen->curEquipListItem[1]->ownEquip->id, 502) << "usable by the card first";

  // Puts a further free piece in the store. The open screen takes it up at the next
  // updateEquipChange call.
  auto add = [](int id) {
    auto e = std::make_shared<Equip>();
    e->id = id;
    e->equip_id = 4;
    e->enhance = 1;
    EquipData::setEquipOne(e);
  };
  for (int id = 600; id < 605; ++id) add(id);
  EquipData::updateEquipChange();
  // The four free pieces and the five new ones make 9; taking 600 and 601 away leaves 7.
  EXPECT_EQ(screen->equipCount, 9);
  EXPECT_EQ(height(), 240);
  for (int id = 600; id < 602; ++id) EquipData::equipDict.erase(id);
  EquipData::updateEquipChange();
  EXPECT_EQ(screen->equipCount, 7);
  EXPECT_EQ(height(), 120);
  // Removes the seven pieces still listed. Piece 501 stays in the store, but it is worn and so
  // does not appear.
  for (int id : { 502, 504, 7, 9, 602, 603, 604 }) EquipData::equipDict.erase(id);
  EquipData::updateEquipChange();
  EXPECT_EQ(screen->equipCount, 0);
  EXPECT_EQ(height(), 120) << "no row: the height is kept";
}

TEST_F(EquipScreensLoopbackTest, EnhanceIgnoresASecondPressUntilTheEffectEnds) {
  auto* popup = open<EnhancePopup>("enhance", { EquipData::getEquip(502) });
  ASSERT_NE(popup, nullptr);
  // Three presses before any answer can arrive. The first one locks the buttons, so the second
  // normal press and the rare press are ignored.
  popup->onClickNormalEnhance();
  popup->onClickNormalEnhance();
  popup->onClickRareEnhance();
  settle();
  ASSERT_EQ(world.server().requestsTo("equip/doEnhance").size(), 1u);
  EXPECT_EQ(EquipData::getEquip(502)->enhance, 2);
  // The answer is in, yet the buttons stay locked while the effect is showing.
  EXPECT_TRUE(popup->effectSuccess->activeSelf());
  EXPECT_FALSE(popup->enableClick);
  // Enough frames for the effect to run out, which hides it and unlocks the buttons together.
  frame(90);
  EXPECT_FALSE(popup->effectSuccess->activeSelf());
  EXPECT_TRUE(popup->enableClick);

  // A refusal turns the buttons back on at once, with no effect.
  world.equipment().refuse("equip/doEnhance");
  // The rare button sends type 2. As the request is refused there is no effect whose end could
  // unlock the buttons, so the error itself has to do it.
  popup->onClickRareEnhance();
  settle();
  EXPECT_EQ(world.server().requestsTo("equip/doEnhance").back().param("type"),
            std::optional<std::string>("2"));
  EXPECT_TRUE(popup->enableClick);
  EXPECT_FALSE(popup->effectSuccess->activeSelf());
  EXPECT_FALSE(popup->effectFail->activeSelf());
}

// An icon rebuilt for another item never keeps the previous item's
// picture: a picture still loading (or missing) shows the template's, and a
// late answer for a name no longer shown is dropped.
TEST_F(EquipScreensLoopbackTest, ARebuiltIconShowsOnlyItsOwnPicture) {
  // The popup serves just as a parent for the icon; its argument is a string in place of a trait.
  auto* host = open<EquipTraitInfoPopup>("equip_trait_info", { std::string("no trait") });
  ASSERT_NE(host, nullptr);
  equipSlotNew* icon = equipSlotNew::create(host->object());
  ASSERT_NE(icon, nullptr);
  // The template's own picture, remembered because the icon must return to it when the wanted one
  // is not there.
  const auto initial = icon->imgMain->texture();
  auto kept = std::make_shared<engine::Texture>("kept", 2, 2, engine::PixelFormat::RGBA32);
  // With the picture already in the cache, Build can show it at once, without waiting for an
  // answer.
  TextureLoader::cache["equip"]["pic_kept"] = kept;
  // A copy of the row, so changing the image name does not alter the master table.
  EquipModel row = *EquipData::getEquipModel(3);
  row.image = "pic_kept";
  icon->Build(row, 1);
  EXPECT_EQ(icon->imgMain->texture(), kept);
  icon->Build(row, 2);
  EXPECT_EQ(icon->imgMain->texture(), kept) << "shown already";
  row.image = "pic_not_there";
  // This starts a request for a picture that does not exist. The icon must drop the kept picture
  // right away instead of holding it until the answer comes.
  icon->Build(row, 1);
  EXPECT_EQ(icon->imgMain->texture(), initial) << "not the previous item's picture";
  row.image = "pic_kept";
  icon->Build(row, 1);
  EXPECT_EQ(icon->imgMain->texture(), kept);
  // Lets the answer for the missing name arrive after the icon has moved on to another one.
  settle();
  EXPECT_EQ(icon->imgMain->texture(), kept) << "the older name's answer changes nothing";
  // The cache is static, so the picture put in for this test is taken out again.
  TextureLoader::cache["equip"].erase("pic_kept");
}

TEST_F(EquipScreensLoopbackTest, IconsCellsAndSmallPopupsShowWhatTheyHold) {
  // Cells made where a list owner would make them: under a shown popup.
  auto* host = open<EquipTraitInfoPopup>("equip_trait_info", { std::string("no trait") });
  ASSERT_NE(host, nullptr);
  // A marker text: if it is still there later, the popup has not overwritten its texts for an
  // argument that is no trait.
  engine::setText(host->text_name, "kept");
  // Builds a list cell by hand. The component is added first, then its expected parts are created,
  // and Build comes last because it fills those parts.
  auto cellFor = [&](int id) {
    engine::Object* o = engine::Object::create("cell", host->object());
    auto* cell = o->addComponent<SynEquipSlot>();
    engine::SceneLoader::createExpected(*o);
    cell->Build(id ? EquipData::getEquip(id) : nullptr);
    return cell;
  };
  SynEquipSlot* worn = cellFor(501);
  ASSERT_NE(worn->slotNew.get(), nullptr) << "the icon comes from its template";
  EXPECT_EQ(worn->slotNew->txtLevel->text(), "LV 2");
  EXPECT_TRUE(worn->equiped->activeSelf());
  EXPECT_FALSE(worn->selected->activeSelf());
  SynEquipSlot* fodder = cellFor(7);
  // Fodder is stacked, so the cell gives the number of units and leaves the level empty.
  EXPECT_EQ(fodder->slotNew->txtLevel->text(), "");
  EXPECT_EQ(fodder->slotNew->txtCount->text(), "x3");
  EXPECT_FALSE(fodder->equiped->activeSelf());
  int tapped = 0;
  // The callback receives the cell itself, and adding up the ids proves both which cell was tapped
  // and that it fired once.
  fodder->callbackClick = [&](SynEquipSlot& c) { tapped += c.getEquipID(); };
  fodder->onClick();
  EXPECT_EQ(tapped, 7);

  equipSlotNew* icon = fodder->slotNew.get();
  // A held piece writes its level even when it is 0, whereas a master row at level 0 further down
  // leaves the text empty.
  EquipData::getEquip(502)->enhance = 0;
  icon->Build(EquipData::getEquip(502), 0);
  EXPECT_EQ(icon->txtLevel->text(), "LV 0");
  // Without a piece, the second argument picks the blank picture to show: index 2 here. Building a
  // real row afterwards hides it again.
  icon->Build(nullptr, 2);
  EXPECT_EQ(icon->txtLevel->text(), "");
  ASSERT_EQ(icon->BlankImage.size(), 4u);
  EXPECT_TRUE(icon->BlankImage[2]->activeSelf());
  EXPECT_FALSE(icon->BlankImage[0]->activeSelf());
  icon->Build(*EquipData::getEquipModel(3), 0);
  EXPECT_EQ(icon->txtLevel->text(), "") << "a master row at level 0";
  EXPECT_FALSE(icon->BlankImage[2]->activeSelf());
  EXPECT_EQ(host->text_name->text(), "kept") << "no trait row: the texts stay";

  // The spear-only model leaves every mark dim.
  engine::Object* marks = engine::Object::create("marks", host->object());
  auto* use = marks->addComponent<EquipUse>();
  engine::SceneLoader::createExpected(*marks);
  EquipModel spear;
  spear.use_type = "0010000";
  spear.procUseType();
  use->Build(spear);
  EXPECT_FLOAT_EQ(use->sword->alpha(), EquipUse::kOff);
  EXPECT_FLOAT_EQ(use->car->alpha(), EquipUse::kOff);
  // Building again must reset the marks: the sword lights up, while the bow stays dim.
  use->Build(*EquipData::getEquipModel(1));
  EXPECT_FLOAT_EQ(use->sword->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(use->bow->alpha(), EquipUse::kOff);
  host->onClose();
  settle();

  // An int is passed where the popup looks for an action, so OK has nothing to call and merely
  // closes.
  auto* condition = open<EquipSelectConditionPopup>("EquipSelectCondition", { 5 });
  ASSERT_NE(condition, nullptr);
  condition->onClickGradeTab(2);
  condition->onClickOK();
  settle();
  EXPECT_NE(topKey(), "EquipSelectCondition") << "OK without an action only closes";
  std::vector<std::pair<int, int>> chosen;
  condition = open<EquipSelectConditionPopup>(
      "EquipSelectCondition",
      { std::function<void(int, int)>([&](int g, int c) { chosen.emplace_back(g, c); }) });
  // Grade tab 2 was picked in the previous popup, so the choice outlives the popup that made it.
  EXPECT_TRUE(condition->objSelectEquipGradeTab[2]->activeSelf()) << "the last choice stays";
  EXPECT_FALSE(condition->objSelectEquipGradeTab[0]->activeSelf());
  condition->onClickConditionTab(1);
  condition->onClickOK();
  settle();
  // OK reports both tabs, although just the condition was clicked this time; the 2 comes from the
  // earlier popup.
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>> { { 2, 1 } }));

  // The trait button opens the row of the piece's trait; no row, nothing.
  auto piece = EquipData::getEquip(502);
  // No talent row has this id, so the second trait button must leave the screen as it was.
  piece->trait2 = 999;
  EquipLines::openTraitInfo(piece.get(), 2);
  settle();
  EXPECT_NE(topKey(), "equip_trait_info");
  EquipLines::openTraitInfo(piece.get(), 1);
  settle();
  auto* info = top<EquipTraitInfoPopup>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text_name->text(), CardData::getTraitModel(601)->GetName());
}

TEST_F(EquipScreensLoopbackTest, EnhanceChoicesAndTheCap) {
  auto player = PlayerData::get();
  // With no enhance-full item and three enhance-half items, the rare button is paid with an item:
  // one needed of three held, and the cash icon is hidden.
  player->enhance_full = 0;
  player->enhance_half = 3;
  EquipData::getEquip(501)->enhance = 19;
  auto* popup = open<EnhancePopup>("enhance", { EquipData::getEquip(501) });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->textRareCash->text(), "1/3");
  EXPECT_TRUE(popup->imgIconEnhanceHalf->activeSelf());
  EXPECT_FALSE(popup->imgIconCash->activeSelf());
  // With none held, the press may not switch the option on.
  popup->onClickEnhanecFull();
  EXPECT_FALSE(popup->useEnhanceFull) << "no enhance-full item";

  player->enhance_full = 2;
  // The popup reads the player's items when it builds, so it has to be rebuilt after the count
  // changes.
  popup->Build();
  popup->onClickEnhanecFull();
  EXPECT_TRUE(popup->useEnhanceFull);
  EXPECT_TRUE(popup->imgChk->activeSelf());
  // Using the enhance-full item rules out the rare enhance, so that button is off until the option
  // is taken back by a second press.
  EXPECT_FALSE(popup->btnRare->interactable());
  popup->onClickEnhanecFull();
  EXPECT_FALSE(popup->imgChk->activeSelf());
  EXPECT_TRUE(popup->btnRare->interactable());

  // Level 19 to 20: the redraw shows the cap on both.
  world.server().setAnswer(
      "equip/doEnhance",
      testkit::StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result><player>"
                                  "<id>2001</id></player><equip><id>501</id><equip_id>1</equip_id>"
                                  "<card_id>1001</card_id><enhance>20</enhance></equip></result>"));
  // The option was switched off again above, so the request must carry item 0.
  popup->onClickNormalEnhance();
  settle();
  EXPECT_EQ(world.server().requestsTo("equip/doEnhance").back().param("item"),
            std::optional<std::string>("0"));
  // The popup's piece has to follow the answer, as the cap is drawn from it: both prices turn into
  // MAX and both buttons go off.
  EXPECT_EQ(popup->equip->enhance, 20);
  EXPECT_EQ(popup->textNormalSilver->text(), "MAX");
  EXPECT_EQ(popup->textRareCash->text(), "MAX");
  EXPECT_FALSE(popup->btnNormal->interactable());
  EXPECT_FALSE(popup->btnRare->interactable());
}

TEST_F(EquipScreensLoopbackTest, ChangeScreenSellsWhatWasPicked) {
  auto card = CardData::get(1001, true);
  auto* screen =
      open<EquipChange>("equip_change", { std::string("weapon"), card, EquipData::getEquip(501) });
  ASSERT_NE(screen, nullptr);
  // A piece another card wears becomes the candidate once the player agrees.
  EquipData::getEquip(502)->card_id = 1002;
  // The piece belongs to card 1002, so a question comes first; the screen ignores further work
  // while processLock is held.
  screen->onSelectOne(EquipData::getEquip(502));
  settle();
  ASSERT_EQ(GameView::popupDataDict[1].stack.back()->key, "Decision");
  EXPECT_TRUE(screen->processLock);
  GameView::popupDataDict[1].stack.back()->go.get()->getComponent<DecisionPopup>()->onYes();
  // The answer to the question takes effect a little later, so two frames pass before the
  // candidate is read.
  frame(2);
  ASSERT_NE(screen->selectEquip, nullptr);
  EXPECT_EQ(screen->selectEquip->id, 502);
  // Free again, so the same pick needs no question from here on.
  EquipData::getEquip(502)->card_id = 0;
  screen->onSelectOne(EquipData::getEquip(502));
  EXPECT_EQ(screen->selectEquip->id, 502) << "normal mode: the candidate";
  // In sell mode the same click handler collects pieces instead of choosing one. The candidate is
  // dropped and the sell button stays off until something is picked.
  screen->onClickSellMode();
  EXPECT_EQ(screen->selectEquip, nullptr) << "entering sell mode forgets the candidate";
  EXPECT_FALSE(screen->btnSell->interactable());
  screen->onSelectOne(EquipData::getEquip(502));
  // Picking a piece a second time removes it from the selection.
  screen->onSelectOne(EquipData::getEquip(502));
  EXPECT_TRUE(screen->selectDict.empty()) << "a second pick takes it back";
  screen->onSelectOne(EquipData::getEquip(502));
  screen->onSelectOne(EquipData::getEquip(504));
  // Two pieces at 50 each.
  EXPECT_EQ(screen->textSelectPrice->text(), "100") << "the world's pieces sell for 50";
  EXPECT_TRUE(screen->btnSell->interactable());
  // Piece 501 is worn, so the pick ends in a notice. That the request below lists just 502 and 504
  // confirms it was not added.
  screen->onSelectOne(EquipData::getEquip(501));
  settle();
  EXPECT_EQ(GameView::popupDataDict[1].stack.back()->key, "Base") << "a worn piece is not sold";
  GameView::unloadAllPopup(1);
  settle();

  // Confirming merely opens the question; the request goes out after the yes.
  screen->onSellConfirm();
  settle();
  ASSERT_EQ(GameView::popupDataDict[1].stack.back()->key, "Decision");
  GameView::popupDataDict[1].stack.back()->go.get()->getComponent<DecisionPopup>()->onYes();
  settle();
  const auto sold = world.server().requestsTo("equip/doSell");
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_EQ(sold[0].param("ids"), std::optional<std::string>("502_504"));
  EXPECT_EQ(EquipData::getEquip(502), nullptr);
  // The selection must be emptied with the sale, or it would go on naming pieces that have left
  // the store.
  EXPECT_TRUE(screen->selectDict.empty());
  // Four free pieces were listed and two were sold.
  EXPECT_EQ(screen->equipCount, 2) << "the fodder stacks are left";
  // A sale does not leave sell mode by itself in this run; the cancel button ends it.
  screen->onClickCancelSell();
  EXPECT_FALSE(screen->isSell);
}

TEST(EquipTexts, RatesAndStatsReadAsTheScreensShowThem) {
  struct Rate {
    float rate;
    const char* text;
  };
  // A rate is a fraction shown as a percentage, with a decimal just where one is needed: 0.125
  // gives 12.5, but 0.35 gives 35.
  for (const Rate r : { Rate { 0.35f, "35" }, { 0.125f, "12.5" }, { 1.0f, "100" }, { 0, "0" } })
    EXPECT_EQ(EnhancePopup::rateText(r.rate), r.text) << r.rate;
  struct Stat {
    float add_value;
    int effect_type;
    const char* text;
  };
  EquipModel m;
  Equip e;
  // Halves are rounded to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Effect type 4
  // yields no text.
  for (const Stat s : { Stat { 0.125f, 1, " +12%" },
                        { 0.375f, 2, " +38%" },
                        { 0.5f, 3, " +50%" },
                        { 0.2f, 4, "" } }) {
    m.effect_type = s.effect_type;
    e.add_value = s.add_value;
    EXPECT_EQ(EquipPanel::statText(e, m), s.text) << s.add_value;
  }
  // One decimal is kept even for whole numbers, thousands are separated by a comma, and 1234.56 is
  // rounded up to .6.
  EXPECT_EQ(EquipLines::formatN1(15), "15.0");
  EXPECT_EQ(EquipLines::formatN1(1234.56f), "1,234.6");
}

}  // namespace
