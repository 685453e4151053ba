// The duel fun event: the duel's rules, the popup drawn from the duel
// record (exchanges, cumulative and daily rewards, the phases and result
// buttons, the hint), the request lock and its release, the countdown's
// text, and the cumulative reward list's covers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/CardData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/setup/EngineSetup.h"
#include "growth/RelationData.h"
#include "lobby/EventMain.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventLastRewardInfoPopup.h"
#include "lobby/FuneventPopup.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "title/TextureLoader.h"

namespace {

using namespace lobbytest;

std::shared_ptr<V> value(const std::string& key, const std::string& text) {
  auto v = std::make_shared<V>();
  v->key = key;
  v->value = text;
  return v;
}

// With 12 wins and "100000" the next cumulative reward is index 1, whose goal of 10 is met. Card
// 1003 is the one SetUp gives an opponent row, so the popup finds its speeches.
std::shared_ptr<Funevent> duel(int state) {
  auto f = std::make_shared<Funevent>();
  f->state = state;
  f->ticket = 1;
  f->win = 12;
  f->get_last_reward = "100000";
  f->last_char = 1003;
  f->remain_retry = 1;
  return f;
}

class FuneventPopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    QuestRewardItem::registerType();
    // A fixed seed makes the random hint pictures the same on every run; TearDown sets the default
    // again for other tests.
    engine::Random::current().setSeed(7);
    L::dict = L::Dict { { "ID_POPUP_FUN_EVENT_MSG_WIN_COUNT", "$0/$1" },
                        { "ID_POPUP_FUN_EVENT_MSG_EVENT_REMAIN_TIME", "$0d $1h $2m" },
                        { "ID_POPUP_FUN_EVENT_MSG_LOSE_COUNT", "retry $0" } };
    // The reward amounts rise by 5 like the win goals, so index 1 shows s0*10 and asks for 10
    // wins. The daily value has three entries, indexes 0 to 2.
    Value::setValueModel({ value("ValueFuneventLastReward", "s0*5,s0*10,s0*15,s0*20,s0*25,s0*30"),
                           value("ValueFuneventDailyReward", "s0*1,s0*2,s0*3") });
    auto opponent = std::make_shared<FuneventCharModel>();
    opponent->id = 1, opponent->card_id = 1003, opponent->type = 2;
    // The speeches are keyed by the player's result: "lose" holds what the opponent says when the
    // player has lost.
    opponent->start = "Ready?", opponent->win = "You won", opponent->lose = "I won";
    RelationData::setFuneventCharModel({ opponent });
    auto card = std::make_shared<CardModel>();
    card->id = 1003, card->image = "fox";
    CardData::setModel({ card });
    FuneventData::setFunevent(duel(0));
    for (const char* key : { "funevent", "funlastrewardinfo" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
  }
  // These stores are static and would carry their rows into the next test.
  void TearDown() override {
    Value::reset();
    RelationData::reset();
    engine::Random::current().setSeed(engine::Random::kDefaultSeed);
    LobbyTest::TearDown();
  }

  template <class T>
  T* open(const char* name) {
    // Built inactive so that activation finds the parts createExpected makes. The frame is listed
    // on the stack of its type and the object switched off and on, so the popup opens once more as
    // a listed one.
    engine::Object* o = engine::Object::create(name, canvas);
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = name;
    frame->type = 1;
    T* popup = o->addComponent<T>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    o->setActive(false);
    o->setActive(true);
    return popup;
  }

  static bool on(const engine::Handle<engine::Button>& b) { return b->interactable(); }
  // Tells a hidden widget, "none", from a visible one that was given no reward, "unset", so a
  // failed check shows which of the two happened.
  static std::string reward(const engine::Handle<QuestRewardItem>& widget) {
    if (!widget->object()->activeSelf()) return "none";
    return widget->reward ? widget->reward->getRewardString() : "unset";
  }
};

TEST_F(FuneventPopupTest, TheDuelsRules) {
  // The first argument is the player's pick and the second the opponent's. The result is 1 for a
  // win, 0 for a loss and 2 for a draw, the same codes idx_win holds.
  EXPECT_EQ(FuneventPopup::decide(2, 0), 1);
  EXPECT_EQ(FuneventPopup::decide(1, 0), 0);
  EXPECT_EQ(FuneventPopup::decide(0, 0), 2);
  EXPECT_EQ(FuneventPopup::decide(0, 1), 1) << "0 beats 1";
  // Less than a minute still shows as one minute, so the text does not read zero while time
  // remains. Otherwise odd seconds are dropped: 90061 is a day, an hour and 61 seconds, which
  // gives 1, 1, 1.
  EXPECT_EQ(FuneventPopup::remainParts(59), (std::vector<int> { 0, 0, 1 }));
  EXPECT_EQ(FuneventPopup::remainParts(3600), (std::vector<int> { 0, 1, 0 }));
  EXPECT_EQ(FuneventPopup::remainParts(90061), (std::vector<int> { 1, 1, 1 }));
  struct Case {
    int idx, win;
    bool open;
  };
  // The goal of index i is 5 * (i + 1) wins: index 1 needs 10, index 2 needs 15 and index 5 needs
  // 30. An index of -1 means nothing is left to take and stays closed however many wins there are.
  for (const Case& c : { Case { 1, 12, true }, Case { 2, 12, false }, Case { 0, 4, false },
                         Case { 5, 30, true }, Case { 4, 29, true }, Case { -1, 40, false } })
    EXPECT_EQ(FuneventPopup::lastRewardOpen(c.idx, c.win), c.open) << c.idx << " " << c.win;
}

TEST_F(FuneventPopupTest, PhaseOneFromTheRecord) {
  auto f = duel(0);
  f->use_ap = 59;
  f->use_silver = 10000;
  f->get_silver_ticket = 1;
  f->use_dia = 100;
  f->get_last_reward = "100000";
  FuneventData::setFunevent(f);
  FuneventPopup* popup = open<FuneventPopup>("funevent");
  EXPECT_TRUE(popup->go_phase1->activeSelf());
  EXPECT_FALSE(on(popup->btn_exchange1)) << "59 of 60";
  EXPECT_TRUE(on(popup->btn_exchange2));
  EXPECT_FALSE(on(popup->btn_exchange3)) << "taken";
  EXPECT_EQ(popup->txt_count_ap->text(), "<color=#862919>59</color>/60");
  // f is the stored record itself, so a changed field shows after the next build.
  f->use_ap = 60;
  popup->build();
  EXPECT_TRUE(on(popup->btn_exchange1));
  EXPECT_FALSE(popup->cover_exchange1->activeSelf());
  // The counter is ten times the goal here, to show that a taken ticket outweighs it.
  f->get_ap_ticket = 1;
  f->use_ap = 600;
  popup->build();
  EXPECT_FALSE(on(popup->btn_exchange1)) << "taken, whatever the counter";
  EXPECT_TRUE(popup->cover_exchange1->activeSelf());

  // Win 12, the next cumulative reward 1: open, its widget, 12 and 10.
  EXPECT_TRUE(on(popup->btn_last_reward));
  EXPECT_EQ(reward(popup->qri_last_reward), "s0*10");
  EXPECT_EQ(popup->txt_cnt_win->text(), "12/10");
  // Two rewards taken make index 2 the next one, with a goal of 15 that 12 wins do not reach.
  f->get_last_reward = "110000";
  popup->build();
  EXPECT_FALSE(on(popup->btn_last_reward));
  EXPECT_EQ(popup->txt_cnt_win->text(), "12/15");
  // With everything taken there is no next index, so the popup falls back to the last reward and
  // its goal of 30, with the button closed.
  f->get_last_reward = "111111";
  popup->build();
  EXPECT_FALSE(on(popup->btn_last_reward));
  EXPECT_EQ(reward(popup->qri_last_reward), "s0*30");
  EXPECT_EQ(popup->txt_cnt_win->text(), "12/30");

  EXPECT_EQ(popup->txt_speech1->text(), "Ready?");
  EXPECT_TRUE(on(popup->btn_start));
  // The daily reward follows daily_win, held within the three entries: 5 shows the last, -1 the
  // first and 1 the second.
  for (auto [daily, shown] : { std::pair { 5, "s0*3" }, { -1, "s0*1" }, { 1, "s0*2" } }) {
    f->daily_win = daily;
    popup->build();
    EXPECT_EQ(reward(popup->qri_daily_reward), shown) << daily;
  }
  f->ticket = 0;
  popup->build();
  EXPECT_FALSE(on(popup->btn_start));

  // A value that lacks the entry shows no reward.
  Value::setValueModel({ value("ValueFuneventDailyReward", "s0*1") });
  f->daily_win = 5;
  popup->build();
  EXPECT_EQ(reward(popup->qri_daily_reward), "none");
}

TEST_F(FuneventPopupTest, TheHintAndTheResultPhase) {
  FuneventData::setFunevent(duel(1));
  FuneventPopup* popup = open<FuneventPopup>("funevent");
  EXPECT_TRUE(popup->go_phase2->activeSelf());
  // Opponent type 2: one hint picture is the real choice, the other not.
  for (std::size_t i = 0; i < 3; ++i)
    popup->sprRSF[i]->setSprite(
        std::make_shared<engine::Sprite>("choice" + std::to_string(i), nullptr, engine::Rect {}));
  // Every choice is drawn four times, since one draw could pass by luck. The real choice may
  // appear in either picture, so both are compared.
  for (int e = 0; e < 3; ++e)
    for (int round = 0; round < 4; ++round) {
      popup->event_result = e;
      popup->build();
      ASSERT_TRUE(popup->img_hint[0]->object()->activeSelf());
      ASSERT_TRUE(popup->img_hint[1]->object()->activeSelf());
      const auto shown = [&](int i) {
        return popup->img_hint[static_cast<std::size_t>(i)]->sprite();
      };
      EXPECT_TRUE(shown(0) == popup->sprRSF[static_cast<std::size_t>(e)]->sprite() ||
                  shown(1) == popup->sprRSF[static_cast<std::size_t>(e)]->sprite());
      EXPECT_NE(shown(0), shown(1)) << "the other picture is another choice";
    }

  // Lost with a retry left, then with none. The own name shows as typed.
  auto me = std::make_shared<Player>();
  // A name is the player's own text, so its tags must appear as characters and not colour the
  // label.
  me->name = "<color=#ff0000>Me</color>";
  PlayerData::set(me, true);
  auto f = duel(4);
  FuneventData::setFunevent(f);
  // idx_win of 0 is a loss, which selects the opponent's line and the result picture at index 0.
  popup->idx_win = 0;
  popup->build();
  EXPECT_TRUE(popup->go_phase3->activeSelf());
  ASSERT_TRUE(popup->txt_player_name.get());
  EXPECT_EQ(popup->txt_player_name->text(), "<color=#ff0000>Me</color>");
  EXPECT_FALSE(popup->txt_player_name->richText());
  // The player record is shared too, and is removed as soon as the name has been checked.
  PlayerData::set(nullptr, true);
  EXPECT_TRUE(popup->btn_lose->activeSelf());
  EXPECT_FALSE(popup->btn_lose_end->activeSelf());
  EXPECT_EQ(popup->txt_remain_retry->text(), "retry 1");
  EXPECT_EQ(popup->txt_speech3->text(), "I won");
  EXPECT_TRUE(popup->go_img_result[0]->activeSelf());
  f->remain_retry = 0;
  popup->build();
  EXPECT_FALSE(popup->btn_lose->activeSelf());
  EXPECT_TRUE(popup->btn_lose_end->activeSelf());
  // idx_win is still 0 here, so it is the record's state 2 that brings up the win button.
  FuneventData::setFunevent(duel(2));
  popup->build();
  EXPECT_TRUE(popup->btn_win->activeSelf());
  EXPECT_FALSE(popup->btn_lose_end->activeSelf());

  // No opponent row: nothing to ask.
  auto stranger = duel(0);
  // Card 5 has no opponent row. The duel has a ticket and 12 wins, which would otherwise open both
  // buttons, so the missing row alone keeps them closed.
  stranger->last_char = 5;
  FuneventData::setFunevent(stranger);
  popup->build();
  EXPECT_FALSE(on(popup->btn_start));
  EXPECT_FALSE(on(popup->btn_last_reward));
  EXPECT_TRUE(logged("no opponent row for card 5"));
}

TEST_F(FuneventPopupTest, ARequestLocksUntilItsAnswerAndAnErrorUnlocks) {
  // The answer's state of 1 is what moves the popup to its second phase once the record is stored
  // and redrawn.
  fake->answerPrefix(
      "/game/funevent/doEventStart",
      FakeAnswer::ok(answer("<funevent><state>1</state><last_char>1003</last_char>"
                            "<get_last_reward>000000</get_last_reward></funevent>")));
  FuneventPopup* popup = open<FuneventPopup>("funevent");
  popup->onClickStart();
  popup->onClickStart();
  EXPECT_TRUE(popup->lock_btn);
  settle();
  EXPECT_EQ(requestsTo("funevent/doEventStart"), 1) << "the second tap was ignored";
  EXPECT_FALSE(popup->lock_btn);
  EXPECT_TRUE(popup->go_phase2->activeSelf()) << "drawn from the answer's record";

  // The pick is decided here and sent as its result code.
  popup->event_result = 0;
  fake->answerPrefix("/game/funevent/doSelectResult",
                     FakeAnswer::ok("<?xml version=\"1.0\"?><result><message type=\"3\">"
                                    "ID_COMMON_CONST_MSG_REQUEST_ERROR</message></result>"));
  popup->onClickResult(2);
  settle();
  EXPECT_EQ(sent("funevent/doSelectResult"), (std::vector<std::string> { "result=1" }));
  // The result was worked out before the request went out, so it remains set although the answer
  // was an error.
  EXPECT_EQ(popup->idx_win, 1);
  EXPECT_FALSE(popup->lock_btn) << "an error unlocks";
  EXPECT_TRUE(popup->go_phase2->activeSelf()) << "the screen stays as it was";
}

TEST_F(FuneventPopupTest, TheCountdownsText) {
  FuneventPopup* popup = open<FuneventPopup>("funevent");
  // The count is set by hand in seconds and the text drawn directly, so the test need not wait for
  // the timer. Each part is padded to two digits.
  EventMain::funeventRemainTimer.count = 59;
  popup->setEventTime();
  EXPECT_EQ(popup->txt_event_remain->text(), "00d 00h 01m");
  EventMain::funeventRemainTimer.count = 3600;
  popup->setEventTime();
  EXPECT_EQ(popup->txt_event_remain->text(), "00d 01h 00m");
  // At zero the event is over, and a popup whose entry begins with "Base" has to open.
  EventMain::funeventRemainTimer.count = 0;
  popup->setEventTime();
  EXPECT_EQ(popupsOpened().back().rfind("Base", 0), 0u);
}

TEST_F(FuneventPopupTest, TheCumulativeRewardListCoversWhatIsTaken) {
  struct Case {
    const char* taken;
    int covers;
  };
  // The number of covers equals the number of ones in the record's string.
  for (const Case& c : { Case { "000000", 0 }, Case { "110000", 2 }, Case { "111111", 6 } }) {
    auto f = duel(0);
    f->get_last_reward = c.taken;
    FuneventData::setFunevent(f);
    auto* list = open<FuneventLastRewardInfoPopup>("funlastrewardinfo");
    int shown = 0;
    for (const auto& cover : list->cover) shown += cover->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.covers) << c.taken;
    // Rewards are listed whether taken or not, so the sixth is there in all three cases.
    EXPECT_EQ(reward(list->qri[5]), "s0*30");
  }
  // Its opening's cover lifts once it is drawn, with or without an event.
  TextureLoader::onLoadComplete = false;
  FuneventData::reset();
  auto* none = open<FuneventLastRewardInfoPopup>("funlastrewardinfo");
  EXPECT_TRUE(TextureLoader::onLoadComplete);
  for (const auto& cover : none->cover) EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
