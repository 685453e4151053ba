// The episode popup and its slots: the content's width, the requirement
// row and the open button against ownership, level, vigor and the
// player's record, a shorter rebuild, and the rebuild once an opening's
// record is stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/QuestWidgets.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/CardScreens.h"
#include "cards/Episode.h"
#include "cards/EpisodePopup.h"
#include "cards/EpisodeResult.h"
#include "cards/EpisodeSlot.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using testkit::FakeAnswer;

// Puts an episode popup and its slots together from engine objects, loads one card and its
// episodes into the static stores, and checks what the slots show. The popup builds itself when it
// is switched on, so tests load their cards and episodes before makePopup. Two tests go on to
// confirm an opening against a fake server answer, which has to pass through the protocol code
// into PlayerData and CardData before the popup changes. All rows hang on card 1001, the id shared
// by the card table, the owned card and the episodes.
std::shared_ptr<EpisodeModel> episodeRow(int id, int cardId, int reqLevel, int price) {
  auto e = std::make_shared<EpisodeModel>();
  e->id = id;
  e->card_id = cardId;
  e->name = "episode " + std::to_string(id);
  e->req_level = reqLevel;
  e->use_point = price;
  e->image = "ep" + std::to_string(id);
  return e;
}

class EpisodePopupTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    CardData::reset();
    RelationData::reset();
    PlayerData::reset();
    CardLogic::reset();
    TextureLoader::reset();
    // The host comes from the base fixture, so ProtocolTest::SetUp has to run first.
    TextureLoader::init(host);
    GameData::reset();
    // Added before GameData::init() below. The three types are the ones the answers in this file
    // carry: the player, the episode record and the episode result.
    GameData::addRegistration("episode-test", [] {
      Player::init();
      Episode::init();
      EpisodeResult::init();
    });
    GameData::init();
    CardScreens::registerTypes();
    // A real material is needed here because greyed compares pointers. With a null one, a button
    // without any material would pass as grey.
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("grey");
    auto row = std::make_shared<CardModel>();
    row->id = 1001;
    row->image = "knight";
    row->grade = 2;
    CardData::setModel({ row });
    // A vigor of 100 is well above the price of 10 used in the tests, so vigor locks a slot only
    // where a case lowers it.
    setVigor(100);
  }
  void TearDown() override {
    ImageLoader::grayMaterial.reset();
    TextureLoader::reset();
    CardLogic::reset();
    PlayerData::reset();
    RelationData::reset();
    CardData::reset();
    GameData::reset();
    ProtocolTest::TearDown();
  }

  static void setVigor(int vigor) {
    auto p = std::make_shared<Player>();
    p->vigor = vigor;
    PlayerData::set(p, true);
  }
  // Makes card 1001 the whole list of owned cards. Its relation_level is what a slot compares with
  // the episode's req_level.
  static void ownAt(int level) {
    auto c = std::make_shared<Card>();
    c->card_id = 1001;
    c->relation_level = level;
    CardData::setList(std::vector<std::shared_ptr<Card>> { c }, true);
  }
  // Stores the player's record of an episode. A clear of 1 means it can be reviewed, and 0 means
  // it was opened but not cleared, which differs from having no record.
  static void opened(int id, int clear) {
    auto e = std::make_shared<Episode>();
    e->episode_id = id;
    e->clear = clear;
    CardData::SetEpisodeOne(e);
  }

  EpisodeSlot* makeSlot() {
    engine::Object* o = engine::Object::create("EpisodeSlot");
    auto* slot = o->addComponent<EpisodeSlot>();
    // Has to come before the lines below, which use btnView and cardCover. The Image and Button
    // added to btnView are what greyed and viewButton read; both helpers would meet a null
    // component without them.
    questui::bindExpected(*o);
    slot->btnView->addComponent<engine::Image>();
    slot->btnView->addComponent<engine::Button>();
    slot->cardCover->object()->setActive(true);
    return slot;
  }
  EpisodePopup* makePopup() {
    engine::Object* o = engine::Object::create("episode");
    // The popup stays off while its content and slot template are being wired. Switching it on at
    // the end starts the first build, so those fields must be set by then.
    o->setActive(false);
    auto* popup = o->addComponent<EpisodePopup>();
    engine::Object* content = engine::Object::create("content", o);
    popup->trContentLevel = content;
    EpisodeSlot* slotTemplate = makeSlot();
    slotTemplate->object()->setActive(false);
    popup->objEpisodeSlot = slotTemplate->object();
    o->setActive(true);
    return popup;
  }
  static engine::Button* viewButton(EpisodeSlot* s) {
    return s->btnView->getComponent<engine::Button>();
  }
  static bool greyed(EpisodeSlot* s) {
    return s->btnView->getComponent<engine::Image>()->material() == ImageLoader::grayMaterial;
  }
};

TEST_F(EpisodePopupTest, OneEpisodeGivesAContentOfMinus50AndThreeOf1030) {
  ownAt(5);
  RelationData::setEpisodeModel({ episodeRow(1, 1001, 2, 10) });
  EpisodePopup* popup = makePopup();
  EXPECT_EQ(popup->episodeCount, 1);
  // Each slot takes 540 and 590 is taken off the sum: 1 * 540 - 590 = -50, and 3 * 540 - 590 =
  // 1030. The negative width for a single episode is the expected value.
  EXPECT_EQ(popup->trContentLevel->width(), -50);
  // Episode 1 is loaded a second time, and the count must be 3 and not 4.
  RelationData::setEpisodeModel(
      { episodeRow(1, 1001, 2, 10), episodeRow(2, 1001, 3, 10), episodeRow(3, 1001, 4, 10) });
  popup->Build();
  EXPECT_EQ(popup->episodeCount, 3);
  EXPECT_EQ(popup->trContentLevel->width(), 1030);
}

TEST_F(EpisodePopupTest, TheSlotShowsWhyItIsLockedAndGreysItsButton) {
  struct Case {
    const char* what;
    int owned;  // relation level; -1 not owned
    int clear;  // -1 no record
    int vigor;
    bool reqShown;
    std::string req, cur;
    bool noCardMark;
    float cover;
    bool open;
    bool review;
  };
  // Without a record the requirement row shows, and the button opens when the card is owned, its
  // level is at least 5 and vigor is at least 10: 9 locks it, 10 opens it. Any record hides the
  // requirement row. With clear 1 the review button takes over, and with clear 0 the view button
  // stays, but closed. The cover is darker, 0.85, for a card that is not owned.
  const Case cases[] = {
    { "owned, level short", 4, -1, 100, true, "5", "4", false, 0.6f, false, false },
    { "owned, vigor one short", 5, -1, 9, true, "5", "5", false, 0.6f, false, false },
    { "owned, ready", 5, -1, 10, true, "5", "5", false, 0.6f, true, false },
    { "not owned", -1, -1, 100, true, "5", "0", true, 0.85f, false, false },
    { "cleared", 5, 1, 0, false, "", "", false, -1, false, true },
    { "opened, not cleared", 5, 0, 100, false, "", "", false, -1, false, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the owned card and the episode record of the case before. The card table goes with
    // them, so it is loaded again.
    CardData::reset();
    auto row = std::make_shared<CardModel>();
    row->id = 1001;
    row->grade = 2;
    CardData::setModel({ row });
    if (c.owned >= 0) ownAt(c.owned);
    if (c.clear >= 0) opened(7, c.clear);
    setVigor(c.vigor);
    EpisodeSlot* slot = makeSlot();
    slot->Clear();  // as the popup does before each build
    slot->Build(episodeRow(7, 1001, 5, 10));
    EXPECT_EQ(slot->objReq->activeSelf(), c.reqShown);
    // The texts and the cover are compared only while the requirement row shows. The empty strings
    // and the -1 in the other cases are fillers.
    if (c.reqShown) {
      EXPECT_EQ(slot->reqLevel->text(), c.req);
      EXPECT_EQ(slot->curLevel->text(), c.cur);
      EXPECT_EQ(slot->txtNoCard->activeSelf(), c.noCardMark);
      EXPECT_FLOAT_EQ(slot->cardCover->color().a, c.cover);
    }
    EXPECT_EQ(slot->btnReview->activeSelf(), c.review);
    EXPECT_EQ(slot->btnView->activeSelf(), !c.review);
    // In the review case the view button is hidden, so its state is not compared. Otherwise grey
    // and clickable must be exact opposites.
    if (!c.review) {
      EXPECT_EQ(viewButton(slot)->interactable(), c.open);
      EXPECT_EQ(greyed(slot), !c.open);
    }
    EXPECT_EQ(slot->textPrice->text(), "10");
    EXPECT_EQ(slot->textName->text(), "episode 7");
  }
}

TEST_F(EpisodePopupTest, AShorterListHidesTheSlotsLeftOver) {
  ownAt(5);
  RelationData::setEpisodeModel(
      { episodeRow(1, 1001, 2, 10), episodeRow(2, 1001, 3, 10), episodeRow(3, 1001, 4, 10) });
  EpisodePopup* popup = makePopup();
  ASSERT_EQ(popup->curEpisodeItemList.size(), 3u);
  // Empties the episode table so that the next load leaves one row for the card. The popup itself
  // is not reset, so its three slots are still there when Build runs again.
  RelationData::reset();
  RelationData::setEpisodeModel({ episodeRow(1, 1001, 2, 10) });
  popup->Build();
  // The slots are keyed from 1 in list order. Those beyond the new count are hidden and lose their
  // model, but they stay in the list.
  EXPECT_TRUE(popup->curEpisodeItemList[1]->object()->activeSelf());
  EXPECT_FALSE(popup->curEpisodeItemList[2]->object()->activeSelf());
  EXPECT_FALSE(popup->curEpisodeItemList[3]->object()->activeSelf());
  EXPECT_EQ(popup->curEpisodeItemList[3]->curModel, nullptr);
  // The scrollbar counts every slot made.
  EXPECT_EQ(popup->curEpisodeItemList.size(), 3u);
}

TEST_F(EpisodePopupTest, AnOpeningWithoutItsStoryShowsTheStoredRecord) {
  ownAt(5);
  RelationData::setEpisodeModel({ episodeRow(1, 1001, 2, 10) });
  EpisodePopup* popup = makePopup();
  EpisodeSlot* slot = popup->curEpisodeItemList[1].get();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->btnView->activeSelf());
  // The answer is set up before the opening is confirmed. Its episode_id matches episode 1, and
  // its vigor of 90 is the 100 from SetUp less the price of 10.
  fake->answer("/game/card/doOpenEpisode",
               FakeAnswer::ok(playertest::answer(
                   "<player><vigor>90</vigor></player>"
                   "<episode><player_id>1</player_id><episode_id>1</episode_id><clear>1</clear>"
                   "</episode><episode_result><id>1</id><status>0</status><episode>EP_1001_1"
                   "</episode></episode_result>")));
  slot->onConfirm();
  // The request is answered while settle runs, so the stores and the slot can be checked only
  // after it.
  settle();
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_NE(urls()[0].find("card/doOpenEpisode"), std::string::npos);
  EXPECT_EQ(PlayerData::get()->vigor, 90);
  // The test does not call Build here. The slot changes because storing the record makes the popup
  // rebuild, and the pointer still fits because the rebuild uses the same slot again.
  EXPECT_TRUE(slot->btnReview->activeSelf());
  EXPECT_FALSE(slot->btnView->activeSelf());
}

TEST_F(EpisodePopupTest, AnAnswerWithoutTheEpisodeKeepsThePopupAsItWas) {
  ownAt(5);
  RelationData::setEpisodeModel({ episodeRow(1, 1001, 2, 10) });
  EpisodePopup* popup = makePopup();
  EpisodeSlot* slot = popup->curEpisodeItemList[1].get();
  // This answer has a player but no episode, so it cannot complete the opening.
  fake->answer("/game/card/doOpenEpisode",
               FakeAnswer::ok(playertest::answer("<player><vigor>90</vigor></player>")));
  slot->onConfirm();
  settle();
  EXPECT_EQ(CardData::GetEpisode(1), nullptr);
  EXPECT_TRUE(slot->btnView->activeSelf());
  // The answer is dropped as a whole: its vigor of 90 is not taken over either, so the player and
  // the episode records stay in step.
  EXPECT_EQ(PlayerData::get()->vigor, 100);
  // The failure has to leave a trace that names "episode". It may be in the collected log lines or
  // in the engine console, and either is enough.
  bool logged = false;
  for (const auto& l : logLines) logged |= l.find("episode") != std::string::npos;
  EXPECT_TRUE(logged || engine::Console::contains("episode"));
}

}  // namespace
