// The two attendance popups: the week shown for a claimed count, its covers
// and progress, the big rewards and their amounts, the completion bar and
// claim, the relay gauge, glows and claims, the chain into the event popup
// on closing, the event popup's current day, its large reward and its taps,
// and what a missing record, track or picture leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "campaign/Quest2Data.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendancePopup.h"
#include "lobby/EventAttendancePopup.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "title/ImageLoader.h"

namespace {

using namespace lobbytest;

// Goes through RewardItem, so the text stored on a day is in the form getRewardString() writes,
// and a test never spells that form out itself.
std::string reward(const char* type, int id, int amount) {
  return RewardItem(type, id, amount).getRewardString();
}

// The defaults make one track of three full weeks. The period and the number of stored days are
// separate, so a test can set them apart: { 1, 7, 0 } is a seven-day track with no days stored.
struct Track {
  int id { 1 };
  int period { 21 };
  int days { 21 };
  std::string image;
};

class AttendancePopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Engine modules and cell types are set up before any test calls open(), which creates objects
    // and adds QuestRewardItem to them.
    engine::installEngineModules();
    QuestRewardItem::registerType();
    ItemSlot::registerType();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    // The expected texts are built from these entries. "Week " is followed by the count, giving
    // "Week 3/7", and $0 is replaced by a number, giving "Day 8" for 8.
    L::dict = L::Dict { { "ID_POPUP_ATTENDANCE_MSG_PROCESS_TEXT", "Week " },
                        { "ID_POPUP_ATTENDANCE_MSG_SLOT_DAY", "Day $0" },
                        { "ID_POPUP_ATTENDANCE_MSG_LAST_REWARD_MSG_NOTICE", "$0 days to go" },
                        { "ID_POPUP_EVENT_ATTENDANCE_MSG_REWARD_DAY", "Day $0" },
                        { "ID_POPUP_EVENT_ATTENDANCE_MSG_REWARD_TITLE", "Reward of day $0" } };
    Value::setValueModel({ value("ValueRelayAttendReward1", "10"),
                           value("ValueRelayAttendReward2", "20"),
                           value("ValueRelayAttendReward3", "30") });
    // Counts how often closing a popup continues the main page flow. The chain test expects 0 when
    // the event popup opens instead, and 1 otherwise.
    Quest2Data::mainPageCallback = [this] { ++continued; };
    Game::first_login = false;
  }
  void TearDown() override {
    // The callback holds this fixture's pointer and lives in a static, so it has to be dropped
    // before the fixture is destroyed. The other statics are put back here as well, so that no
    // test sees the state of the one before.
    Quest2Data::mainPageCallback = nullptr;
    GameView::callbackAttendanceSe = nullptr;
    Game::first_login = true;
    Value::reset();
    ImageLoader::reset();
    LobbyTest::TearDown();
  }

  // A track of `days` days, each paying `dayReward(day)`.
  static void addTrack(const Track& t, const std::function<std::string(int)>& dayReward = {}) {
    // Models and items already stored are collected and passed back together with the new ones, so
    // the init calls receive the whole set and earlier tracks stay in it.
    auto model = std::make_shared<AttendanceModel>();
    model->id = t.id;
    model->title = "Track " + std::to_string(t.id);
    model->detail = "About track " + std::to_string(t.id);
    model->period = t.period;
    model->reward = reward("Cash", 0, 100);
    model->image_name = t.image;
    std::vector<std::shared_ptr<AttendanceModel>> models;
    for (const auto& [id, m] : AttendanceLogic::attendanceModelDic) models.push_back(m);
    models.push_back(model);
    AttendanceLogic::initAttendanceModel(models);
    AttendanceLogic::ItemList items;
    for (const auto& [aid, list] : AttendanceLogic::attendanceItemDic)
      items.insert(items.end(), list.begin(), list.end());
    // Only t.days decides how many items are made; t.period goes into the model alone. With zero
    // days the track exists but has no items.
    for (int day = 1; day <= t.days; ++day) {
      auto item = std::make_shared<AttendanceItem>();
      item->aid = t.id;
      item->idx = day;
      // Without a dayReward each day pays a different amount, ten times its number: day 4 pays 40
      // Silver.
      item->reward = dayReward ? dayReward(day) : reward("Silver", 0, day * 10);
      items.push_back(item);
    }
    AttendanceLogic::initAttendanceItem(items);
  }
  // Stores a row for each claimed day, apart from the count in the player record. A test that
  // checks covers on single days has to set both to agree, as claimedDays(1, 3) with record(3, 1).
  static void claimedDays(int aid, int upTo) {
    for (int day = 1; day <= upTo; ++day) {
      auto row = std::make_shared<Attendance>();
      row->aid = aid;
      row->idx = day;
      AttendanceLogic::setOne(row);
    }
  }
  // Fills in the regular track, always with id 1. The btype fields keep their defaults until a
  // test sets them for the event popup. In atype_reward_chk each character stands for one relay
  // step, and "1" marks it as taken.
  static std::shared_ptr<PlayerAttendance> record(int atypeIdx, int atypeAble = 0) {
    auto r = std::make_shared<PlayerAttendance>();
    r->atype_id = 1;
    r->atype_idx = atypeIdx;
    r->atype_able = atypeAble;
    r->atype_reward_chk = "000";
    return r;
  }

  // The popup under `key`, opened with `args` and shown.
  template <class T>
  T* open(const std::string& key, GameView::Args args) {
    // The object is hidden while the frame, the popup and their fields are added, so its first
    // showing finds them all in place.
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = key;
    frame->type = 1;
    T* popup = o->addComponent<T>();
    engine::SceneLoader::createExpected(*o);
    if constexpr (std::is_same_v<T, EventAttendancePopup>)
      for (int i = 1; i <= eventCells; ++i) {
        // The event popup's cells are named qri1, qri2 and so on, as many as eventCells says, so a
        // test that wants another count must set it before calling open().
        engine::Object* cell = engine::Object::create("qri" + std::to_string(i), o);
        cell->addComponent<QuestRewardItem>();
        engine::SceneLoader::createExpected(*cell);
      }
    engine::Object::create("imgBg1", o)->addComponent<engine::RawImage>();
    o->setActive(true);
    // The first showing ran without arguments. They are set now, and the data is pushed on the
    // stack under key 1, the same as frame->type; hiding and showing again then lets the popup
    // start with them.
    frame->getData()->data = std::move(args);
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    o->setActive(false);
    o->setActive(true);
    return popup;
  }
  AttendancePopup* openAttendance(int kind) {
    return open<AttendancePopup>("attendance", GameView::Args { kind });
  }

  // Takes the day numbers of the visible cells in cell order. Hidden cells are left out, since a
  // cell may still hold a day number while it is not shown.
  static std::vector<int> cellDays(const std::vector<engine::Handle<QuestRewardItem>>& cells) {
    std::vector<int> out;
    for (const auto& c : cells)
      if (c->object()->activeSelf()) out.push_back(c->cur_idx);
    return out;
  }
  static std::vector<bool> shown(const std::vector<engine::ObjectHandle>& objects) {
    std::vector<bool> out;
    for (const auto& o : objects) out.push_back(o->activeSelf());
    return out;
  }

  int continued { 0 };
  int eventCells { 7 };
};

TEST_F(AttendancePopupTest, TheClaimedCountChoosesTheWeekItsProgressCoversAndDays) {
  addTrack({});
  struct Case {
    int claimed;
    std::vector<bool> progress, covers;
    std::string progressText;
    int firstDay;
  };
  // The page turns as soon as a week is full: 7 claimed already shows days 8 to 14 with "Week
  // 0/7", and 15 shows the third week with one day done. At 21 there is no fourth week, so the
  // last page stays, with every cover on and no progress shown.
  const Case cases[] = {
    { 3, { true, false, false }, { false, false, false }, "Week 3/7", 1 },
    { 6, { true, false, false }, { false, false, false }, "Week 6/7", 1 },
    { 7, { false, true, false }, { true, false, false }, "Week 0/7", 8 },
    { 15, { false, false, true }, { true, true, false }, "Week 1/7", 15 },
    { 21, { false, false, false }, { true, true, true }, "", 15 },
  };
  for (const Case& c : cases) {
    AttendanceLogic::setPlayerAttendance(record(c.claimed), true);
    AttendancePopup* popup = openAttendance(1);
    EXPECT_EQ(shown(popup->go_proc), c.progress) << c.claimed;
    EXPECT_EQ(shown(popup->go_big_reward_cover), c.covers) << c.claimed;
    // Only the visible progress text is compared. With 21 claimed none is visible, so the empty
    // text in that case is not checked against anything.
    for (std::size_t i = 0; i < 3; ++i)
      if (c.progress[i]) {
        EXPECT_EQ(popup->txt_proc[i]->text(), c.progressText) << c.claimed;
      }
    std::vector<int> days;
    for (int d = c.firstDay; d < c.firstDay + 7; ++d) days.push_back(d);
    EXPECT_EQ(cellDays(popup->qri), days) << c.claimed;
    EXPECT_EQ(popup->qri[0]->txt_day->text(), "Day " + std::to_string(c.firstDay));
    EXPECT_EQ(popup->txt_title->text(), "Track 1");
    EXPECT_EQ(popup->textRewardRemain->text(), std::to_string(c.claimed) + "/21");
    EXPECT_EQ(popup->textRewardNotice->text(), std::to_string(21 - c.claimed) + " days to go");
    popup->object()->setActive(false);
  }
}

TEST_F(AttendancePopupTest, TodayIsTheOneCellToClaimAndItsAnswerRedrawsThePopup) {
  addTrack({});
  claimedDays(1, 3);
  AttendanceLogic::setPlayerAttendance(record(3, 1), true);
  AttendancePopup* popup = openAttendance(1);
  // Days 1 to 3 have rows and are covered. Index 3 is day 4, the one after the claimed count, and
  // it alone can be tapped and glows because atype_able is 1.
  for (std::size_t i = 0; i < 7; ++i) {
    const QuestRewardItem& cell = *popup->qri[i];
    EXPECT_EQ(cell.go_cover->activeSelf(), i < 3) << i;
    EXPECT_EQ(cell.btn_reward->interactable(), i == 3) << i;
    EXPECT_EQ(cell.eff->activeSelf(), i == 3) << i;
  }
  auto after = record(4, 0);
  // The answer brings both halves of the new state: the row for day 4, and a record with the count
  // at 4 and nothing left to claim.
  fake->answerPrefix("/game/player/doAttendanceGet",
                     FakeAnswer::ok(answer("<attendance><aid>1</aid><idx>4</idx></attendance>"
                                           "<player_attendance><atype_id>1</atype_id><atype_idx>4"
                                           "</atype_idx><atype_able>0</atype_able>"
                                           "</player_attendance>")));
  popup->qri[3]->onClickReward();
  // The checks below depend on the answer having been stored, so they come after settle().
  settle();
  EXPECT_EQ(sent("player/doAttendanceGet"), (std::vector<std::string> { "type=1&aid=1" }));
  EXPECT_TRUE(popup->qri[3]->go_cover->activeSelf()) << "redrawn by the stored record";
  EXPECT_FALSE(popup->qri[3]->btn_reward->interactable());
  EXPECT_EQ(popup->textRewardRemain->text(), "4/21");
}

TEST_F(AttendancePopupTest, BigRewardsReadOneForPickTypesAndOnlyTheirCellsAreFilled) {
  // 28 days: day 28 has no big reward cell; day 21 pays nothing readable.
  addTrack({ 1, 28, 28 }, [](int day) {
    // The amounts 5 and 3 differ from 1 on purpose for the checks below: the expected x1 can then
    // only come from the rule for these types, not from the stored amount.
    switch (day) {
      case 7:
        return reward("SummonTicket", 1, 5);
      case 14:
        return reward("EquipRandom", 2, 3);
      case 21:
        return std::string();
      case 28:
        return reward("Silver", 0, 999);
      default:
        return reward("Silver", 0, day);
    }
  });
  AttendanceLogic::setPlayerAttendance(record(1), true);
  AttendancePopup* popup = openAttendance(1);
  const RewardItem ticket("SummonTicket", 1, 5);
  EXPECT_EQ(popup->txt_big_reward[0]->text(), ticket.getName() + "<color=#bc2119>x1</color>");
  const RewardItem equip("EquipRandom", 2, 3);
  EXPECT_EQ(popup->txt_big_reward[1]->text(), equip.getName() + "<color=#bc2119>x1</color>");
  // A day without a reward shows an empty large reward.
  EXPECT_EQ(popup->txt_big_reward[2]->text(), "");
  EXPECT_FALSE(popup->img_big_reward[2]->object()->activeSelf());
  EXPECT_FALSE(popup->bg_reward[2]->object()->activeSelf());
  EXPECT_TRUE(popup->img_big_reward[0]->object()->activeSelf());
  EXPECT_EQ(popup->txt_big_reward.size(), 3u);

  // Week pages fill the cells from the first; the rest keep what they had.
  popup->onClickBigReward(3);
  // Week n starts at day (n - 1) * 7 + 1, so 3 gives day 15 and 2 gives day 8. Only one day is
  // claimed here, so later weeks can be looked at before they are reached.
  EXPECT_EQ(cellDays(popup->qri), (std::vector<int> { 15, 16, 17, 18, 19, 20, 21 }));
  popup->onClickBigReward(2);
  EXPECT_EQ(cellDays(popup->qri), (std::vector<int> { 8, 9, 10, 11, 12, 13, 14 }));
}

TEST_F(AttendancePopupTest, TheCompletionBarAndClaimFollowCountPeriodAndStatus) {
  struct Case {
    int claimed, period;
    float width;
  };
  // The full bar is 460 wide. 7 of 21 is 153.33, compared exactly with 153, so the fraction has to
  // be dropped; 30 of 28 is held at 460. A zero or negative period, or a negative count, gives 0
  // and must not divide by zero.
  const Case cases[] = { { 0, 28, 0 }, { 7, 21, 153 }, { 30, 28, 460 },
                         { 7, 0, 0 },  { 7, -3, 0 },   { -2, 7, 0 } };
  for (const Case& c : cases)
    EXPECT_EQ(AttendancePopup::completionWidth(c.claimed, c.period), c.width)
        << c.claimed << "/" << c.period;

  addTrack({ 1, 0, 7 });
  // The pointer is kept because the test later changes the status on this same record and stores
  // it again.
  auto r = record(3);
  AttendanceLogic::setPlayerAttendance(r, true);
  ImageLoader::init();
  AttendancePopup* popup = openAttendance(1);
  // The image is added after the popup was opened, so Build() has to run once more before the gray
  // material can be on it.
  popup->btnReward->object()->addComponent<engine::Image>();
  popup->Build();
  // Has to hold before the material is compared: if both were null, the comparison below would
  // pass without showing anything.
  ASSERT_NE(ImageLoader::grayMaterial, nullptr);
  EXPECT_EQ(popup->imgGauge->object()->width(), 0) << "a zero period draws an empty bar";
  EXPECT_EQ(popup->imgGauge->object()->height(), AttendancePopup::kBarHeight);
  EXPECT_FALSE(popup->btnReward->interactable());
  EXPECT_EQ(popup->btnReward->object()->getComponent<engine::Image>()->material(),
            ImageLoader::grayMaterial);

  fake->answerPrefix("/game/player/", FakeAnswer::ok(answer("")));
  // The claim follows the status, not the count: three days are still claimed and the period is
  // still 0 when the button opens.
  r->atype_status = 2;
  // No Build() stands between this call and the checks, so storing the record must itself redraw
  // the open popup.
  AttendanceLogic::setPlayerAttendance(r, false);
  EXPECT_TRUE(popup->btnReward->interactable());
  EXPECT_EQ(popup->btnReward->object()->getComponent<engine::Image>()->material(), nullptr);
  popup->onClick();
  settle();
  EXPECT_EQ(sent("player/doAttendanceGetLast"), (std::vector<std::string> { "type=1&aid=1" }));
}

TEST_F(AttendancePopupTest, TheRelayGaugeStaysInItsBarAndOnlyAReachedStepIsSent) {
  addTrack({});
  fake->answerPrefix("/game/player/", FakeAnswer::ok(answer("")));
  auto r = record(2);
  // Five days in a row reach the second step but not the third, and "100" marks the first as
  // already taken. So only step 2 glows, and only step 1 is covered.
  r->atype_cnt = 5;
  r->atype_reward_chk = "100";
  AttendanceLogic::setPlayerAttendance(r, true);
  AttendancePopup* popup = openAttendance(2);
  popup->rt_gauge->setWidth(700);  // the scene's full width was taken when first shown
  // The gauge is a share of this full width, with seven days filling it: 5 / 7 * 700 is 500.
  // Measuring from the current width instead would shrink the bar on every redraw.
  popup->init_gauge_x = 700;
  popup->Build();
  EXPECT_FLOAT_EQ(popup->rt_gauge->width(), 500);
  EXPECT_EQ(shown(popup->eff_reward), (std::vector<bool> { false, true, false }));
  EXPECT_EQ(shown(popup->go_cover_relay_attend), (std::vector<bool> { true, false, false }));
  EXPECT_EQ(popup->txt_relay_attend_amount[2]->text(), "30");

  // Changing the count on r is enough, since the popup reads the same stored object. Of the taps
  // that follow, step 3 is not reached at 6, step 1 is already taken and step 4 does not exist, so
  // none may send a request.
  r->atype_cnt = 6;
  popup->onClickRelayReward(3);
  popup->onClickRelayReward(1);
  popup->onClickRelayReward(4);
  settle();
  EXPECT_TRUE(sent("player/GetAttendanceRelayReward").empty());
  popup->onClickRelayReward(2);
  settle();
  EXPECT_EQ(sent("player/GetAttendanceRelayReward"), (std::vector<std::string> { "idx=2" }));

  // Nine days would give 900 and are held at 700; a negative count gives 0. The bar grows again
  // after having been 500, which shows it is not measured from its last width.
  for (const auto& [inRow, width] : { std::pair { 9, 700.0f }, { -3, 0.0f } }) {
    r->atype_cnt = inRow;
    popup->Build();
    EXPECT_FLOAT_EQ(popup->rt_gauge->width(), width) << inRow;
  }
}

TEST_F(AttendancePopupTest, ClosingChainsIntoTheEventPopupOnlyWhereTheKindAndTrackAllow) {
  addTrack({});
  struct Case {
    int kind, btypeId, btypeStatus, btypeAble;
    bool chained;
  };
  // Kind 1 chains only when the event track is active and has something to claim. Kind 3 chains
  // without a claim but needs a track, and kind 2 does not chain even with everything set.
  const Case cases[] = {
    { 1, 2, 1, 1, true },  { 1, 2, 1, 0, false }, { 3, 2, 1, 0, true },
    { 3, 0, 0, 0, false }, { 2, 2, 1, 1, false }, { 1, 2, 0, 1, false },
  };
  for (const Case& c : cases) {
    auto r = record(2);
    r->btype_id = c.btypeId;
    r->btype_status = c.btypeStatus;
    r->btype_able = c.btypeAble;
    AttendanceLogic::setPlayerAttendance(r, true);
    continued = 0;
    int reopened = 0;
    // The callback refers to a local of this round, so it matters that closing clears it as well
    // as running it.
    GameView::callbackAttendanceSe = [&reopened] { ++reopened; };
    // Set anew in each round, because a round that does not chain leaves it false.
    Game::first_login = true;
    AttendancePopup* popup = openAttendance(c.kind);
    popup->onClose();
    popup->object()->setActive(false);
    const auto opened = popupsOpened();
    const bool chained = std::find(opened.begin(), opened.end(), "event_attend") != opened.end();
    EXPECT_EQ(chained, c.chained) << c.kind << " " << c.btypeAble;
    // Closing either opens the event popup or continues the flow, never both: continuing here as
    // well would run the next step while the event popup is still to be shown.
    EXPECT_EQ(continued, c.chained ? 0 : 1) << c.kind;
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(GameView::callbackAttendanceSe) << "run once";
    // Cleared on hiding unless the event popup came, whose hiding clears it.
    EXPECT_EQ(Game::first_login, c.chained) << c.kind << " " << c.btypeId;
    popup->object()->setActive(false);
    // The stack is static and open() adds to it, so it is emptied to let the next round start with
    // its own entry alone.
    GameView::popupDataDict[1].stack.clear();
  }
}

TEST_F(AttendancePopupTest, NoRecordTrackOrDaysLeaveTheEmptyState) {
  AttendancePopup* popup = openAttendance(1);
  EXPECT_EQ(popup->curModel, nullptr);
  EXPECT_EQ(popup->txt_title->text(), "");
  EXPECT_EQ(popup->textRewardRemain->text(), "");
  EXPECT_FLOAT_EQ(popup->rt_gauge->width(), 0);
  // With nothing to draw there is nothing to load either, so loading must count as complete rather
  // than leave the popup waiting.
  EXPECT_TRUE(TextureLoader::onLoadComplete);

  // A record naming a track that is not stored, then a track without days.
  AttendanceLogic::setPlayerAttendance(record(3), false);
  EXPECT_EQ(popup->curModel, nullptr);
  addTrack({ 1, 7, 0 });
  // Adding a track does not redraw the popup, unlike storing a record, so Build() is called by
  // hand.
  popup->Build();
  ASSERT_NE(popup->curModel, nullptr);
  // The count needs only the record and the model's period, so it is shown even though the track
  // has no days.
  EXPECT_EQ(popup->textRewardRemain->text(), "3/7");
  EXPECT_EQ(popup->txt_title->text(), "") << "no days: title and detail stay empty";
  EXPECT_EQ(popup->qri[0]->cur_idx, 0);
}

// --- The event popup ---

TEST_F(AttendancePopupTest, EventCurrentDayIsClaimableAndATapElsewhereOnlyShowsThatDay) {
  addTrack({ 2, 7, 7 }, [](int day) {
    // Both special days pay more than one. Day 6 must still read x1, while day 5 must keep its x3,
    // so the two rules can be told apart.
    return day == 6   ? reward("LevelupPieceSelect", 0, 4)
           : day == 5 ? reward("EquipRandom", 2, 3)
                      : reward("Silver", 0, day * 10);
  });
  claimedDays(2, 3);
  auto r = record(0);
  r->btype_id = 2;
  // Three days claimed makes day 4 the current one, which is index 3 in the cells.
  r->btype_idx = 3;
  r->btype_able = 1;
  AttendanceLogic::setPlayerAttendance(r, true);
  auto* popup = open<EventAttendancePopup>("event_attend", GameView::Args {});
  EXPECT_EQ(popup->txt_day->text(), "Reward of day 4");
  EXPECT_FALSE(popup->cover_big_reward->activeSelf());
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(popup->qri[i]->can_reward, i == 3) << i;
    EXPECT_EQ(popup->qri[i]->go_cover_select->activeSelf(), i == 3) << i;
    EXPECT_EQ(popup->qri[i]->go_cover->activeSelf(), i < 3) << i;
  }
  EXPECT_EQ(popup->txtTitle->text(), "Track 2");

  // Index 5 is day 6, which cannot be claimed yet: the tap only moves the selection and the large
  // reward there, and sends nothing.
  popup->qri[5]->onClickRewardEvent();
  settle();
  EXPECT_TRUE(sent("player/doAttendanceGet").empty());
  EXPECT_EQ(popup->txt_day->text(), "Reward of day 6");
  EXPECT_EQ(popup->txt_big_reward->text(), RewardItem("LevelupPieceSelect", 0, 4).getName() + "x1");
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(popup->qri[i]->go_cover_select->activeSelf(), i == 5) << i;
  // Only the regular popup reads a random equipment as one.
  popup->qri[4]->onClickRewardEvent();
  EXPECT_EQ(popup->txt_big_reward->text(), RewardItem("EquipRandom", 2, 3).getName() + "x3");
  // A claimed day shows its cover over the large reward.
  popup->qri[1]->onClickRewardEvent();
  EXPECT_TRUE(popup->cover_big_reward->activeSelf());

  fake->answerPrefix("/game/player/", FakeAnswer::ok(answer("")));
  // Day 2 is the one on display at this point, yet the tap on day 4 still claims: what counts is
  // that the cell can be rewarded, not that it is selected.
  popup->qri[3]->onClickRewardEvent();
  settle();
  // The event popup uses the same request as the regular one, with type 2 and its own track id.
  EXPECT_EQ(sent("player/doAttendanceGet"), (std::vector<std::string> { "type=2&aid=2" }));

  // The back key closes it as its button does.
  Game::first_login = true;
  // Stops the test here if no callback is set, since the next line calls it.
  ASSERT_TRUE(popup->basePopup->callbackEscape);
  popup->basePopup->callbackEscape();
  popup->object()->setActive(false);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(Game::first_login);
}

TEST_F(AttendancePopupTest, EventBeforeAnyClaimShowsDayOneAndNothingToClaim) {
  addTrack({ 2, 7, 5 });
  // The claimed index and the claim flag keep their defaults, so day 1 is selected as the next day
  // but no cell can be claimed.
  auto r = record(0);
  r->btype_id = 2;
  AttendanceLogic::setPlayerAttendance(r, true);
  auto* popup = open<EventAttendancePopup>("event_attend", GameView::Args {});
  EXPECT_EQ(popup->txt_day->text(), "Reward of day 1");
  EXPECT_TRUE(popup->qri[0]->go_cover_select->activeSelf());
  for (const auto& cell : popup->qri) EXPECT_FALSE(cell->can_reward);
  // Seven cells for five days: the two left over are not shown.
  EXPECT_EQ(cellDays(popup->qri), (std::vector<int> { 1, 2, 3, 4, 5 }));
}

TEST_F(AttendancePopupTest, EventCellsTheSceneGivesBoundTheDaysAndAMissingDayShowsEmpty) {
  eventCells = 4;
  addTrack({ 2, 10, 10, "spring.png" });
  auto r = record(0);
  r->btype_id = 2;
  // Twelve claimed days on a ten-day track make the next day 13, for which no item is stored.
  r->btype_idx = 12;
  r->btype_able = 1;
  AttendanceLogic::setPlayerAttendance(r, true);
  auto* popup = open<EventAttendancePopup>("event_attend", GameView::Args {});
  EXPECT_EQ(cellDays(popup->qri), (std::vector<int> { 1, 2, 3, 4 }));
  // Day 13 is past the track: the large reward is empty.
  EXPECT_EQ(popup->txt_day->text(), "Reward of day 13");
  EXPECT_EQ(popup->txt_big_reward->text(), "");
  EXPECT_FALSE(popup->img_big_reward->object()->activeSelf());
  // The background picture never came (no image server): empty, and its
  // count is given back, so the cover can lift once the bundle pictures have
  // come: a redraw raises the count no more than one without the picture.
  settle();
  EXPECT_FALSE(popup->imgBgs[0]->enabled());
  EXPECT_TRUE(TextureLoader::onLoadComplete);
  // Measures how much one build() raises the count rather than its value, because the counter is
  // static and carries what earlier loads left in it.
  const auto raised = [popup] {
    const int before = TextureLoader::reqCount;
    popup->build();
    return TextureLoader::reqCount - before;
  };
  const int withPicture = raised();
  // The name is cleared on the model the popup already holds, so the next build() differs from the
  // measured one only by the picture.
  popup->curModel->image_name.clear();
  EXPECT_EQ(raised(), withPicture);
}

TEST_F(AttendancePopupTest, EventWithoutRecordOrTrackIsEmpty) {
  // Neither a record nor a track is stored, so the popup has to open without a model, with no cell
  // visible and with loading already complete.
  auto* popup = open<EventAttendancePopup>("event_attend", GameView::Args {});
  EXPECT_EQ(popup->curModel, nullptr);
  EXPECT_EQ(cellDays(popup->qri), std::vector<int> {});
  EXPECT_EQ(popup->txt_day->text(), "");
  EXPECT_TRUE(TextureLoader::onLoadComplete);
}

}  // namespace
