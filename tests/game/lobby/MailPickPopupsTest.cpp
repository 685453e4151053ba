// The popups a reward mail's claim opens to pick what it pays: the level-up
// piece kind (also opened by presents) and the cards of a card choice
// ticket, the rewards of a package; and the mail read and write popups.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cards/CardModel.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/CardChoiceTicketPopup.h"
#include "lobby/LevelupPieceSelectPopup.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/MailReadPopup.h"
#include "lobby/MailWritePopup.h"
#include "lobby/PackageItemPopup.h"
#include "lobby/PackageItemSlot.h"
#include "protocol/Value.h"
#include "shell/PlayerText.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Opens one mail popup at a time over the fake transport, works it by calling its click handlers,
// and checks both what it shows and the exact parameters it sends. A test first fills the tables
// its popup reads (server constants, texts, pool or package hooks), then calls open, which hands
// over the arguments through the popup's frame. Sent requests are read after settle has let the
// answers through. The fixture answers every action under /game/ with an empty ok, so a claim is
// accepted without granting anything.
class MailPickPopupsTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    fake->answerPrefix("/game/", FakeAnswer::ok(answer("")));
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  }
  void TearDown() override {
    // Server constants are shared state, so rows set by one test would otherwise still be there
    // for the next.
    Value::reset();
    LobbyTest::TearDown();
  }

  // The popup under `key`, opened with `args` and shown.
  template <class T>
  T* open(const std::string& key, GameView::Args args) {
    engine::Object* o = engine::Object::create(key, canvas);
    // Kept inactive while it is put together, so that the popup does not come up before its frame
    // has a key and a type.
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = key;
    frame->type = 1;
    T* popup = o->addComponent<T>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    frame->getData()->data = std::move(args);
    // Layer 1 is the stack that popupsOpened and the checks for a closed popup read. A test that
    // opens two popups adds an entry for each.
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    // The first activation ran without arguments. Switching off and on shows the popup again, this
    // time with its data in the frame and its entry on the stack.
    o->setActive(false);
    o->setActive(true);
    return popup;
  }
};

TEST_F(MailPickPopupsTest, PieceSelectShowsTheAmountsValueAndClaimsTheChosenKind) {
  // The 3 in the first key is the amount passed to open below; the 4 in the second is a piece
  // kind. Kinds count from 1 and the slots from 0, so kind 4's name is read from slotName[3].
  Value::setValueModel({ value("ValueLevelUpPieceSelect3Value", "40"),
                         value("ValueLevelUpPiece4", "Magic") });
  // The arguments are the caller's name, the mail id and the amount. The name is wrapped in
  // std::string because std::any keeps the exact type it is given, and a bare literal would be
  // stored as a const char pointer.
  auto* popup = open<LevelupPieceSelectPopup>("pieceselect",
                                             GameView::Args { std::string("mail"), 55, 3 });
  EXPECT_EQ(popup->slotAmount[6]->text(), "x40");
  EXPECT_EQ(popup->slotName[3]->text(), "Magic");
  // Neither 7 nor 0 has a constant row here, and both give 0 pieces.
  EXPECT_EQ(LevelupPieceSelectPopup::pieceCount(7), 0);
  EXPECT_EQ(LevelupPieceSelectPopup::pieceCount(0), 0);

  // Nothing chosen: grey, and the claim does nothing.
  EXPECT_FALSE(popup->btnOK->interactable());
  popup->onClickOk();
  settle();
  EXPECT_EQ(requestsTo("mail/dpGetRewardOne"), 0);

  // Tab 4 marks index 3 alone, hence the single 1 in fourth place.
  popup->onClickTab(4);
  std::string marks;
  for (const auto& m : popup->selected) marks += m->activeSelf() ? '1' : '0';
  EXPECT_EQ(marks, "0001000");
  EXPECT_TRUE(popup->btnOK->interactable());
  // A later tab replaces the earlier choice, so the claim carries select=2 and nothing of the 4.
  popup->onClickTab(2);
  popup->onClickOk();
  settle();
  EXPECT_EQ(sent("mail/dpGetRewardOne"), (std::vector<std::string> { "mail_id=55&select=2" }));
  EXPECT_TRUE(GameView::popupDataDict[1].stack.empty()) << "closed after the claim";
}

TEST_F(MailPickPopupsTest, PieceSelectFromAPresentPassesItsCallbacksOn) {
  int done = 0;
  // Declared with the PresentLogic types rather than passed as bare lambdas: std::any would store
  // a lambda under its own closure type, and a cast to Callback would not find it.
  PresentLogic::Callback callback = [&] { ++done; };
  PresentLogic::CardCallback cardCallback = [](std::shared_ptr<Card>) {};
  auto* popup = open<LevelupPieceSelectPopup>(
      "pieceselect", GameView::Args { std::string("present"), 2, 1, callback, cardCallback });
  EXPECT_EQ(popup->slotAmount[0]->text(), "x0") << "no server value: 0";
  popup->onClickTab(7);
  popup->onClickOk();
  settle();
  EXPECT_EQ(sent("present/doGetPresent"), (std::vector<std::string> { "id=2&select=7" }));
  // The callback travelled through the popup into the present request and ran once when that was
  // answered.
  EXPECT_EQ(done, 1);

  // Another caller's name: nothing is sent and the popup stays.
  auto* other = open<LevelupPieceSelectPopup>("pieceselect",
                                             GameView::Args { std::string("shop"), 3, 1 });
  other->onClickTab(1);
  other->onClickOk();
  settle();
  EXPECT_EQ(requestsTo("mail/dpGetRewardOne"), 0);
  EXPECT_FALSE(GameView::popupDataDict[1].stack.empty());
}

// Grade 5's candidates 10 (cost 5), 11 (cost 3), 12 (cost 3) and 99 (no
// card row), in that table order; cards 7 and 13 too.
void fivePool() {
  std::vector<std::shared_ptr<CardModel>> cards;
  for (auto [id, cost] : { std::pair { 10, 5 }, { 11, 3 }, { 12, 3 }, { 7, 1 }, { 13, 9 } }) {
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->cost = cost;
    m->grade = 5;
    m->type = "army";
    cards.push_back(m);
  }
  CardData::setModel(cards);
  LobbyShopHooks::get().getCardChoiceTicketModelList =
      [](int grade) -> std::optional<LobbyShopHooks::PoolRows> {
    // Another grade gives no list at all, which is a different answer from an empty list.
    if (grade != 5) return std::nullopt;
    LobbyShopHooks::PoolRows rows;
    for (int id : { 10, 11, 12, 99, 7, 13 }) {
      auto r = std::make_shared<poolCardModel>();
      // In a pool row, id is the grade the list is filed under and card_id is the card, so all six
      // rows share id 5.
      r->id = 5;
      r->card_id = id;
      rows.push_back(r);
    }
    return rows;
  };
}

std::vector<int> listed(const CardChoiceTicketPopup& popup) {
  std::vector<int> out;
  for (const auto& c : popup.slotList) out.push_back(c->model->id);
  return out;
}

// One digit per slot in shown order, not in picking order. With the pool above shown as 7, 11, 12,
// 10, 13, "01000" means card 11 is picked.
std::string picks(const CardChoiceTicketPopup& popup) {
  std::string out;
  for (const auto& c : popup.slotList) out += c->isChoice() ? '1' : '0';
  return out;
}

TEST_F(MailPickPopupsTest, CardChoiceListsByCostAndLeavesOutCardsWithoutARow) {
  fivePool();
  // Mail 40, grade 5, two cards to pick. The costs 1, 3, 3, 5 and 9 put the cards in the order 7,
  // 11, 12, 10, 13, and 99 drops out because it has no cost to sort by.
  auto* popup = open<CardChoiceTicketPopup>("card_choice_ticket", GameView::Args { 40, 5, 2 });
  // Equal costs keep their table order.
  EXPECT_EQ(listed(*popup), (std::vector<int> { 7, 11, 12, 10, 13 }));
  EXPECT_TRUE(logged("99 has no card row"));
  // The claim is closed in two places, the button's own state and the cover over it, and the two
  // have to change together.
  EXPECT_FALSE(popup->btn_reward->interactable());
  EXPECT_TRUE(popup->cover->activeSelf());

  // No list filed under the grade: nothing listed, the claim covered.
  auto* none = open<CardChoiceTicketPopup>("card_choice_ticket", GameView::Args { 41, 3, 1 });
  EXPECT_TRUE(none->slotList.empty());
  EXPECT_TRUE(none->cover->activeSelf());
}

TEST_F(MailPickPopupsTest, CardChoiceOfOneMovesThePickAndClaimsItAtOnce) {
  fivePool();
  // A count below 1 picks one.
  auto* popup = open<CardChoiceTicketPopup>("card_choice_ticket", GameView::Args { 40, 5, 0 });
  EXPECT_EQ(popup->choiceCount, 1);
  popup->onClickCallBack(CardData::getModel(11));
  EXPECT_EQ(picks(*popup), "01000");
  EXPECT_TRUE(popup->btn_reward->interactable());
  // With a limit of one, tapping another card moves the pick without unpicking first. Tapping the
  // picked card again keeps it, while a choice of three lets a second tap unpick.
  popup->onClickCallBack(CardData::getModel(12));
  popup->onClickCallBack(CardData::getModel(12));
  EXPECT_EQ(picks(*popup), "00100") << "only B, kept on a second tap";
  EXPECT_TRUE(popup->btn_reward->interactable());
  EXPECT_TRUE(popup->txt_name->enabled());
  // Cards 11 and 12 were tapped, 12 twice, so a repeated tap adds no second entry.
  EXPECT_EQ(popup->dicSgPoolInfo.size(), 2u) << "one preview per card tapped";
  popup->onClickReward();
  settle();
  EXPECT_EQ(sent("mail/dpGetRewardOne"),
            (std::vector<std::string> { "mail_id=40&selectedList=12" }));
}

TEST_F(MailPickPopupsTest, CardChoiceOfThreeRefusesAFourthAndSendsThePickingOrder) {
  L::dict = L::Dict { { "ID_POPUP_CARD_CHOICE_TICKET_MSG_VOLATILE_OVER_LIMIT", "Too many" } };
  fivePool();
  auto* popup = open<CardChoiceTicketPopup>("card_choice_ticket", GameView::Args { 55, 5, 3 });
  // Tapped out of shown order on purpose, so that the picking order and the slot order can be told
  // apart below.
  for (int id : { 12, 7, 10 }) popup->onClickCallBack(CardData::getModel(id));
  EXPECT_TRUE(popup->btn_reward->interactable());
  popup->onClickCallBack(CardData::getModel(13));
  EXPECT_EQ(picks(*popup), "10110") << "the fourth changes nothing";
  // The picks read 7, 12, 10 by slot, but choiceList keeps the order of the taps, which is what
  // the request sends.
  EXPECT_EQ(popup->choiceList, (std::vector<std::int32_t> { 12, 7, 10 }));
  // Unpicking closes the claim again.
  popup->onClickCallBack(CardData::getModel(10));
  EXPECT_FALSE(popup->btn_reward->interactable());
  EXPECT_TRUE(popup->cover->activeSelf());
  // Taking out 10 leaves the order of the others alone, and the next pick goes to the end: 12,7
  // becomes 12,7,11.
  EXPECT_EQ(popup->choiceText(), "12,7");
  popup->onClickCallBack(CardData::getModel(11));
  popup->onClickReward();
  settle();
  EXPECT_EQ(sent("mail/dpGetRewardOne"),
            (std::vector<std::string> { "mail_id=55&selectedList=12,7,11" }));
}

// Package 4 of `cells` rewards ("s0*10", "s0*11", ...); every other id
// has no rows.
void packageOf(int cells) {
  // The count is captured by value because the hook is called after this function has returned.
  LobbyShopHooks::get().getPackageModel =
      [cells](int id) -> std::optional<LobbyShopHooks::PackageRows> {
    if (id != 4) return std::nullopt;
    LobbyShopHooks::PackageRows rows;
    for (int i = 0; i < cells; ++i) {
      auto row = std::make_shared<PackageModel>();
      row->id = 4;
      // The amount is 10 plus the cell's index, so a shown or sent reward tells which cell it came
      // from: cell 1 shows "x11".
      row->reward = "s0*" + std::to_string(10 + i);
      rows.push_back(row);
    }
    return rows;
  };
}

// One digit per cell by index, up to the popup's own count: "101" means cells 0 and 2 are picked.
std::string picks(const PackageItemPopup& popup) {
  std::string out;
  for (int i = 0; i < popup.cnt_reward_slot; ++i)
    out += popup.dic_reward_slot.at(i)->is_selected ? '1' : '0';
  return out;
}

TEST_F(MailPickPopupsTest, PackageOfOneMovesThePickAndAgainUnpicks) {
  packageOf(3);
  auto* popup = open<PackageItemPopup>("package_item", GameView::Args { 55, 4, 0 });
  // Stops the test when the cells were not built, since the lines below reach into them by index.
  ASSERT_EQ(popup->cnt_reward_slot, 3);
  EXPECT_EQ(popup->REWARD_AMOUNT, 1) << "a count below 1 picks one";
  EXPECT_FALSE(popup->btn_ok->interactable());
  EXPECT_EQ(popup->dic_reward_slot[1]->txt_amount->text(), "x11");
  popup->dic_reward_slot[0]->onClickSlot();
  popup->dic_reward_slot[2]->onClickSlot();
  EXPECT_EQ(picks(*popup), "001");
  EXPECT_TRUE(popup->btn_ok->interactable());
  EXPECT_FALSE(popup->btn_cover->activeSelf());
  // Here a second tap on the only pick clears it and closes the claim again, unlike the card
  // choice of one, which keeps its card.
  popup->dic_reward_slot[2]->onClickSlot();
  EXPECT_EQ(picks(*popup), "000");
  EXPECT_FALSE(popup->btn_ok->interactable());
  EXPECT_FALSE(popup->dic_reward_slot[2]->cover_select->activeSelf());
}

TEST_F(MailPickPopupsTest, PackageOfTwoRefusesAThirdClaimsInPickingOrderAndStartsOverWhenShown) {
  L::dict = L::Dict { { "ID_POPUP_PACKAGE_ITEM_MSG_VOLATILE_OVER_LIMIT", "Too many" } };
  packageOf(3);
  auto* popup = open<PackageItemPopup>("package_item", GameView::Args { 55, 4, 2 });
  // Cell 2 is tapped before cell 0, so the text to send starts with s0*12 although cell 0 stands
  // first. Cell 1 comes after the limit of two is reached.
  for (int i : { 2, 0, 1 }) popup->dic_reward_slot[i]->onClickSlot();
  EXPECT_EQ(picks(*popup), "101") << "the third changes nothing";
  EXPECT_EQ(popup->temp_amount, 2);
  EXPECT_EQ(popup->selectedText(), "s0*12,s0*10");
  popup->onClickReward();
  // The second click comes before settle, while the first claim is still unanswered, and must not
  // send another request.
  popup->onClickReward();
  settle();
  EXPECT_EQ(sent("mail/dpGetRewardOne"),
            (std::vector<std::string> { "mail_id=55&selectedList=s0*12,s0*10" }))
      << "sent once";

  // Shown again: the cells are reused, nothing picked, the claim closed.
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  EXPECT_EQ(picks(*popup), "000");
  // Three and not six: showing the popup again fills the cells it already has.
  EXPECT_EQ(popup->dic_reward_slot.size(), 3u);
  EXPECT_FALSE(popup->btn_ok->interactable());
  // The lock set by the claim has to be released on showing, or the reused popup could never claim
  // again.
  EXPECT_FALSE(popup->is_btn_lock);
}

TEST_F(MailPickPopupsTest, PackageWidthFollowsTheWidestPartAndALongRowScrolls) {
  struct Case {
    int cells;
    float titleW, infoW;
    float width;
    bool scrolls;
  };
  // With cells 120 wide and 10 apart, ten take 10 * 130 = 1300 and two only 260. The second case
  // is therefore decided by its texts, where the info's 400 beats the title's 300.
  const Case cases[] = {
    { 10, 100, 100, 1120, true },               // row 1300, cut to the widest popup
    { 2, 300, 400, 670.f * 400 / 572, false },  // the info text leads, about 468.5
    { 0, 10, 10, 450, false },                  // raised to the narrowest popup
  };
  for (const Case& c : cases) {
    packageOf(c.cells);
    auto* popup = open<PackageItemPopup>("package_item", GameView::Args { 55, 4, 1 });
    // Fixed sizes go in after opening and setScalePopup runs again by hand, so the expected widths
    // rest on these numbers and not on the popup's own cells and texts.
    popup->GLGroup->setCellSize({ 120, 200 });
    popup->GLGroup->setSpacing({ 10, 0 });
    popup->txt_popup_title->object()->setWidth(c.titleW);
    popup->txt_popup_info->object()->setWidth(c.infoW);
    popup->setScalePopup(popup->cnt_reward_slot);
    EXPECT_NEAR(popup->bg_popup->width(), c.width, 0.01f) << c.cells;
    EXPECT_EQ(popup->sr_pack_item->horizontal(), c.scrolls) << c.cells;
    EXPECT_EQ(popup->GLGroup->childAlignment(),
              c.scrolls ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
  }
  // A package without rows: the texts are set, nothing listed, the width kept.
  Value::setValueModel({ value("ValuePackageTitle9", "Nine") });
  auto* none = open<PackageItemPopup>("package_item", GameView::Args { 56, 9, 1 });
  // A width that none of the cases above gives. Package 9 has no rows, so showing the popup again
  // must set the title but leave this number alone.
  none->bg_popup->setWidth(777);
  none->object()->setActive(false);
  none->object()->setActive(true);
  EXPECT_EQ(none->txt_popup_title->text(), "Nine");
  EXPECT_EQ(none->cnt_reward_slot, 0);
  EXPECT_EQ(none->bg_popup->width(), 777);
}

TEST_F(MailPickPopupsTest, AnotherPlayersMailShowsAsTypedAndBoundedWhileTextKeysLocalise) {
  L::dict = L::Dict { { "ID_MAIL_SENDER_OP", "The team" } };
  auto mail = std::make_shared<Mail>();
  mail->id = 8;
  mail->type = Mail::kNormal;
  mail->title = "<color=#ff0000>FREE GEMS</color>";
  // Both texts are longer than the popup allows: 40 characters are cut to 32 for the sender, and
  // 600 to 500 for the body.
  mail->sender = std::string(40, 'k');
  mail->detail = std::string(600, 'x');
  auto* popup = open<MailReadPopup>("mail_read", GameView::Args { mail });
  EXPECT_EQ(popup->textTitle->text(), "<color=#ff0000>FREE GEMS</color>");
  EXPECT_FALSE(popup->textTitle->richText()) << "the markup shows literally";
  EXPECT_EQ(popup->textSender->text(), std::string(32, 'k'));
  EXPECT_EQ(popup->textDetail->text().size(), 500u);
  // The literal is one character of three bytes, three times over. Keeping two characters leaves
  // six bytes, where a cut at two bytes would break the first character apart.
  EXPECT_EQ(PlayerText::cut("\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80", 2), "\xea\xb0\x80\xea\xb0\x80")
      << "cut by characters, not bytes";

  // The team's mail: a text key, localised, markup kept.
  mail->sender = "ID_MAIL_SENDER_OP";
  // Built again on the same popup, so the rich text that the first mail switched off has to be
  // switched on again for a text key.
  popup->Build(mail);
  EXPECT_EQ(popup->textSender->text(), "The team");
  EXPECT_TRUE(popup->textSender->richText());

  // Reply: the write popup opens with the sender's shown name.
  GameView::registerPopup(engine::Object::create("mail_write", canvas), "mail_write", 1);
  popup->writeMail();
  // The reply gets the localised name and not the key stored in the mail.
  EXPECT_EQ(popupsOpened().back(), "mail_write 'The team'");
  popup->deleteOne();
  settle();
  EXPECT_EQ(sent("mail/doDelOne"), (std::vector<std::string> { "mail_id=8" }));
}

TEST_F(MailPickPopupsTest, WritePopupRefusesTheAddresseeThenTitleThenBodyAndSends) {
  // Each refusal has a text of its own, so the notice shows which check stopped the sending.
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_POST_WRITE_ERROR_SENDER", "no addressee" },
                      { "ID_COMMON_CONST_MSG_POST_WRITE_ERROR_TITLE", "no title" },
                      { "ID_COMMON_CONST_MSG_POST_WRITE_ERROR_DETAIL", "no body" } };
  auto* popup = open<MailWritePopup>("mail_write", GameView::Args {});
  EXPECT_EQ(popup->inputSender->text(), "");
  auto lastNotice = [] {
    const auto opened = popupsOpened();
    return opened.empty() ? std::string() : opened.back();
  };
  // All three fields are empty here, so only the order of the checks decides which notice appears.
  popup->onOK();
  EXPECT_NE(lastNotice().find("'no addressee'"), std::string::npos) << lastNotice();
  popup->inputSender->setText("Kim");
  popup->onOK();
  EXPECT_NE(lastNotice().find("'no title'"), std::string::npos) << "not the missing body";
  popup->inputTitle->setText("hi");
  popup->onOK();
  EXPECT_NE(lastNotice().find("'no body'"), std::string::npos);
  // Settled before counting, so that a request sent by one of the three refused tries would show
  // up.
  settle();
  EXPECT_EQ(requestsTo("mail/doSendMail"), 0);
  // An unescaped & would end the msg parameter early, so it has to leave as %26.
  popup->inputDetail->setText("a&b");
  popup->onOK();
  settle();
  EXPECT_EQ(sent("mail/doSendMail"),
            (std::vector<std::string> { "receiver=Kim&title=hi&msg=a%26b" }));

  // Opened for a reply, the addressee is filled in.
  auto* reply = open<MailWritePopup>("mail_write", GameView::Args { std::string("Lee") });
  EXPECT_EQ(reply->inputSender->text(), "Lee");
  EXPECT_EQ(reply->inputTitle->text(), "");
}

}  // namespace
