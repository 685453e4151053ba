// The attendance popups over loopback, in the client booted as the runner
// boots it (RunnerBootTest): the home page's first show after the login
// runs the attendance action, which opens "attendance" [1]; the scripted player taps
// today's day, the claim's answer redraws the popup, and the player closes
// it and the event popup it chains into. Both popups are laid out so each
// control can be tapped at 4:3, 16:9 and 19.5:9.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/Quest2Data.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendancePopup.h"
#include "lobby/EventAttendancePopup.h"
#include "protocol/Comm.h"
#include "shell/Game.h"
#include "testing/LayoutAudit.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class AttendanceLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  // The day's first login.
  void beforeLoading() override {
    std::string login = testkit::SampleWorld::fixtureText("game/auth/Login.xml");
    const std::string notFirst = "<first_login>0</first_login>";
    ASSERT_NE(login.find(notFirst), std::string::npos);
    login.replace(login.find(notFirst), notFirst.size(), "<first_login>1</first_login>");
    world.server().setAnswer("auth/Login", testkit::StandInAnswer::xml(login));
  }
  void afterStep() override {
    if (m_hold && m_hold()) {
      playerOn = false;
      m_hold = nullptr;
    }
  }

  template <class T>
  static T* shownPopup(const char* key) {
    for (auto& [type, layer] : GameView::popupDataDict) {
      if (layer.stack.empty() || layer.stack.back()->key != key) continue;
      engine::Object* go = layer.stack.back()->go.get();
      if (go && go->activeInHierarchy() && !GameView::isOpenPopup) return go->getComponent<T>();
    }
    return nullptr;
  }

  std::vector<std::string> actionsFrom(std::size_t first) {
    std::vector<std::string> out;
    const auto all = world.server().requests();
    // The ticker's poll runs on its own clock.
    for (std::size_t i = first; i < all.size(); ++i)
      if (all[i].action != "tickerMsg/doGetTickerMsg") out.push_back(all[i].path);
    return out;
  }
  bool traced(const std::string& part) const { return trace.str().find(part) != std::string::npos; }

  std::function<bool()> m_hold;
};

TEST_F(AttendanceLoopbackTest, ThePlayerClaimsTodayAndClosesBothPopups) {
  player.skipErrand();
  // The home page's own attendance step opens the popup on its first show;
  // held once it shows, to look at it before the player taps.
  m_hold = [] { return shownPopup<AttendancePopup>("attendance") != nullptr; };
  ASSERT_TRUE(frameUntil([this] { return !playerOn; }, 3000)) << trace.str();
  EXPECT_TRUE(player.reachedHome());
  EXPECT_EQ(world.server().requestsTo("player/doAttendance").size(), 1u);
  // The home page's redraws behind it ask for the attendance data.
  ASSERT_TRUE(frameUntil([] { return Comm::httpExcuters.empty(); }, 600));
  for (int i = 0; i < 40; ++i) frame();
  AttendancePopup* attend = shownPopup<AttendancePopup>("attendance");
  ASSERT_NE(attend, nullptr);
  EXPECT_EQ(attend->type, 1);
  EXPECT_TRUE(attend->nextOpen) << "the event track can be claimed today";
  EXPECT_EQ(attend->textRewardRemain->text(), "2/28");
  EXPECT_TRUE(attend->qri[2]->btn_reward->interactable()) << "day 3 is today";
  EXPECT_EQ(audit(attend->object()), "");

  const std::size_t before = world.server().requestCount();
  m_hold = [] { return shownPopup<EventAttendancePopup>("event_attend") != nullptr; };
  playerOn = true;
  ASSERT_TRUE(frameUntil([this] { return !playerOn; }, 1200)) << trace.str();
  for (int i = 0; i < 40; ++i) frame();
  // The claim, then the event popup's background picture. The claim's
  // answer causes two requests, both the home page's: its player record
  // redraws the page, and so does the page's claim callback, and each
  // redraw asks for the attendance data only (kept: every redraw asks).
  // Its reward shows from the answer; its record redraws the popup. Three
  // days in a row light the relay's first step, claimed before the close
  // (its player record redraws the page once more).
  EXPECT_EQ(actionsFrom(before),
            (std::vector<std::string> {
                "/game/player/doAttendanceGet", "/game/player/doAttendanceDataOnly",
                "/game/player/doAttendanceDataOnly", "/game/player/GetAttendanceRelayReward",
                "/game/player/doAttendanceDataOnly", "//images/KO//attendance/attend_spring" }));
  const auto claims = world.server().requestsTo("player/doAttendanceGet");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].param("type"), std::optional<std::string>("1"));
  EXPECT_EQ(claims[0].param("aid"), std::optional<std::string>("1"));
  EXPECT_NE(AttendanceLogic::getAttendance(1, 3), nullptr);

  EventAttendancePopup* event = shownPopup<EventAttendancePopup>("event_attend");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->qri[1]->can_reward, true) << "event day 2 is today";
  EXPECT_EQ(audit(event->object()), "");

  int continued = 0;
  Quest2Data::mainPageCallback = [&continued] { ++continued; };
  playerOn = true;
  ASSERT_TRUE(frameUntil([&] { return continued == 1; }, 600)) << trace.str();
  Quest2Data::mainPageCallback = nullptr;
  EXPECT_FALSE(Game::first_login);
  // The world answers the event track's claim with its own day.
  AttendanceLogic::doAttendanceGetReward(AttendanceLogic::kEventTrack, 2);
  ASSERT_TRUE(frameUntil([] { return AttendanceLogic::getAttendance(2, 2) != nullptr; }, 600));
  EXPECT_EQ(AttendanceLogic::getPlayerAttendance()->btype_idx, 2);
  EXPECT_EQ(AttendanceLogic::getPlayerAttendance()->btype_able, 0);
  for (const char* line : { "popup attendance", "attendance: claim day 3 of Monthly attendance",
                            "attendance: day 3 claimed (3/28); close", "popup event_attend",
                            "rewardget: 은화 x300; confirm",
                            "event_attend: day 2 of Spring attendance (claimable, left for later); "
                            "close" })
    EXPECT_TRUE(traced(line)) << line << "\n" << trace.str();
}

}  // namespace
