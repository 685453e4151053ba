// The runner's main job against the sample world with the shipped scenes
// and every landed part: what a new player meets on the way to the home
// page, a server list whose first server is closed, and a connection lost
// on the home page's first ticker poll.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

ClientRun runClient(const std::string& name, const std::string& server, const std::string& extra) {
  const fs::path data = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
  fs::remove_all(data);
  ClientRun run = runClientOn(data, server, extra);
  fs::remove_all(data);
  return run;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The text of the first line of the tree dump that names `object`.
std::string dumpLine(const std::string& output, const std::string& object) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (has(line, object)) return line;
  return {};
}

}  // namespace

TEST(RunnerJobTest, AgreementTextsShowOnTheFirstScreen) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  // Stepping alone, the agreement popup stays open on the title.
  const ClientRun run =
      runClient("runner-agree", world.baseUrl(), "--no-play --frames 60 --dump-tree");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* text : { "textAgree1Ko", "textAgree1_1Ko", "textAgreeInfoKo" }) {
    const std::string line = dumpLine(run.output, text);
    ASSERT_FALSE(line.empty()) << text << "\n" << run.output;
    // Each Korean text opens with its own heading.
    EXPECT_TRUE(has(line, "이용약관") || has(line, "개인정보")) << line;
  }
}

TEST(RunnerJobTest, NewPlayerMeetsTheOpeningStoryAndReachesMainWithTheCoverDown) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const ClientRun run = runClient("runner-main", world.baseUrl(), "--frames 20000");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The opening story plays line by line, each line whole before Return.
  const std::vector<std::string> story { "scene scDialogue",
                                         "story \"OP\" for \"Sample\"",
                                         "story line 레온: 일어났구나, Sample. - Return",
                                         "story line (narration): 멀리서 북소리가 울려 퍼진다.",
                                         "story line Sample: 여기는... 어디지? - Return",
                                         "story line 모두: 함께 성을 지켜요! - Return",
                                         "scene scMain" };
  std::size_t storyAt = 0;
  for (const std::string& step : story) {
    storyAt = run.output.find(step, storyAt);
    ASSERT_NE(storyAt, std::string::npos) << step << "\n" << run.output;
  }
  const std::regex last(
      R"(\[runner\] reached page main \(scene scMain\) after (\d+) frames, \d+ ms, )"
      R"((\d+) requests, 0 retries, page-loading cover down)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, last)) << run.output;
  EXPECT_GT(std::stol(m[1].str()), 0);
  EXPECT_GT(std::stol(m[2].str()), 0);
  // The sample list marks server 2, which is closed: the next open one.
  EXPECT_TRUE(has(run.output, "server 2 is closed; mark server 1")) << run.output;
  // The login's expeditions: slot 1 searching, slot 2 complete (the home
  // page's badge lit for it), three idle.
  const std::regex expeditions(
      R"(\[runner\] stored at home: .*; expeditions 1 searching, 1 complete, 3 idle, next end )"
      R"(in (\d+) s, expedition badge on)");
  ASSERT_TRUE(std::regex_search(run.output, m, expeditions)) << run.output;
  EXPECT_GT(std::stol(m[1].str()), 0);
  EXPECT_LE(std::stol(m[1].str()), testkit::SampleWorld::kSearchEndSeconds);

  // At home the page leads the new player into the tutorial popup by
  // itself: each script line by line, each claim's rewards, closed after the
  // last; then its attendance step. From there the errands, each opened by
  // the home page's own buttons, tapped; the run ends back on the home page.
  const std::vector<std::string> steps {
    "equipment: 7 pieces (1 worn), 3 materials, smith level 1, open slots 1/2/1", "popup new_tuto",
    "home: the home page opened new_tuto for quest 101", "tutorial line: 첫 전투를 마쳤구나!",
    "tutorial line: 보상을 받아 가렴.", "quest2/doComplete?", "rewardget: 은화 x100; confirm",
    "tutorial line: 어서 와, Sample. 첫 전투를 치러 보자.", "quest2/doCompleteGroup?",
    "rewardget: 은화 x100; confirm", "tutorial: 6 lines, step 102 in state 4; close new_tuto",
    "tutorial errand done", "quest2/Quest2List", "player/doAttendance?", "popup attendance",
    "attendance: claim day 3 of Monthly attendance", "player/doAttendanceGet?",
    "rewardget: 은화 x300; confirm",
    // Three days in a row light the relay's first step, claimed before the
    // popup closes.
    "attendance: relay step 1 glows; claim it", "tap relay step 1",
    "player/GetAttendanceRelayReward?", "attendance: relay step 1 claimed",
    "attendance: day 3 claimed (3/28); close", "popup event_attend",
    "event_attend: day 2 of Spring attendance", "; close", "home: open the collection page",
    "home: tap btnCollection for collection", "collection page shown on tab 3", "close puzzle_full",
    "tap puzzle_full's close button", "tap the card collections tab", "claim collection ",
    "tap the collection's claim button", "rewardget: 은화 x500", "rewards closed",
    // Collection 3's skill member, below the list's edge, is dragged into
    // view and opens in the information view, closed.
    "drag the list towards skill member 2002", "tap skill member 2002",
    "collection 3: skill member 2002 (cell 2)", "artifice_info shown in the information view: ",
    "artifice_info closed; back on the collection page", "tap the collection page's back button",
    "back to the home page",
    // Then the quest errand.
    "home: badges daily 1,", "home: tap daily for clickDailyQuest", "popup daily_quest",
    "claim daily quest 301 ", "tap the quest's claim button", "rewardget: 은화 x100",
    "quest rewards closed; badges daily 0,", "tap daily_quest's close button",
    // Then the gacha, by the home page's gacha button: the first row drawn,
    // its show to the result screen, left by Escape and closed to the home
    // page.
    "tap btnGacha for \"gacha\"", "page gacha", "gacha: row 10 ", "; tap the draw button",
    "gacha/doGacha?seq=", "&id=10&quest=", "page gacha_in", "gacha_in: 1 result(s) in the box",
    "the zoom is done; tap start", "tap next: all 1 revealed",
    "result screen after 1 reveal(s); leave by Escape", "page gacha",
    "back on \"gacha\" at row 10; tap close to \"main\"", "page main", "gacha errand done",
    // Then the troop page: the summary, the deck view, a strip card onto
    // the first empty army slot, the redraw, back twice.
    "home: tap btnCard for card_troop", "card_troop shown: deck 1, ", "; slide to the deck view",
    "tap the deck view's button", "deck view shown", "tap strip card ", "place it on empty slot ",
    "tap army slot ", "player/doDeploy?", " shows card ", "; back to the list view",
    "tap card_troop's back button", "list view shown; back to the home page",
    "troop errand done: back on page main",
    // Then the card detail popup for deck 1's first army card, from the
    // troop page's list: a level-up and its lock, paging, the talent and
    // equipment sections, closed.
    "open CardInfo for card 1001 by the troop page", "tap card 1001 of the troop list",
    "CardInfo shown: card ", "tap the level-up button", "card/doLevelup?", "lord/DoCheckOpenLord",
    "levelled card 1001 to level ", "; wait out the lock", "tap the next card's arrow",
    "paged: card ", "tap the talents tab", "talents shown; open the equipment",
    "tap the equipment tab", "equipment shown; close CardInfo", "CardInfo closed",
    "tap page card_troop's back button",
    // Then the deck pages by the season page's deck button, back to the
    // season page; then the card page by the home page's button: an
    // awakening from a tile, its reveal, closed, shown on the page.
    "card deploy: tap btnBattle for page \"battle\"", "season page shown; tap its \"",
    "card_deploy shown; open card_info", "card_info shown; close it", "card deploy errand done",
    "card pages: home: tap btnDeck for card",
    "card page shown: deck 1; the awakening of card ", "tap card ", "'s awakening button",
    "awake shown, requirements met; awaken", "tap awake's awaken button", "card/doAwake?",
    "the reveal plays: card ", "; closing is held", "reveal over; close awake",
    "awake closed; the card page shows card ", "; card pages errand done",
    // Then the post box: the post button's action, the card choice mail,
    // claim-all, close.
    "home: open the post box", "home: tap post for clickPost", "post_main shown: 5 reward mail",
    "claim the card choice mail 23", "tap the mail's claim button", "tap card ",
    "tap the picker's claim button", "card reveal: ", "tap the reveal", "card choice claimed",
    "claim all", "tap the post box's claim-all button",
    "reward: ", "post rewards closed; 2 reward mail left", "tap post_main's close button",
    // Then the fun event's duel, played by the choice buttons shown (a loss
    // retried), won, and closed.
    "home: open funevent", "home: tap btn_funevent for onClickFunevent",
    "funevent: start a duel with 2 tickets", "tap the duel's start button",
    "funevent/doEventStart?", "tap choice ", "funevent/doSelectResult?seq=", "duel won",
    "tap the win's button", "funevent/doEventWin?", "tap funevent's close button",
    // Then the equipment errand: the card information popup's road, from
    // the troop page, its equipment tab and the weapon's change button.
    "home: open the card information of card 1001 by the troop page",
    "CardInfo shown for card 1001 (weapon 501); open its equipment", "tap the weapon's place",
    "tap the weapon's onClickEquipChange button", "popup attachment", "wear piece 502 ",
    "tap piece 502", "tap compareequip's OK button", "equip/doEquip?",
    "card 1001 now wears weapon 502", "tap CardInfo's close button",
    // Then the skill card popups from the troop page: its skill tab's card
    // levelled, then condition 3 for PvP position 12 by its bubble.
    "open artifice_info for card 2001 (level 1) by the troop page",
    "tap the troop page's skill tab", "tap card 2001 of the troop list",
    "artifice_info shown: LV 1 ", "tap artifice_info's level-up button", "card/doLevelup?",
    "id=2001&quest=", "levelled card 2001 to level 2; close artifice_info",
    "tap the deck view's button", "tap the PvP deck's tab",
    "PvP position 12 holds card 2001; its condition button", "tap position 12's condition button",
    "popup pvp_skill_cond", "tap condition 3 ", "tap pvp_skill_cond's OK button",
    "player/doDeploy?", "skill errand done: PvP entry 12 is ",
    // Then stage 1-1 from the stage page, played by auto play, and back.
    "home: open the stage page for stage 1-1", "home: tap btnStory for stage", "page stage",
    // The top bar's AP read-out with its countdown.
    "stage page: AP 30/60, next point in 29:", "stage page shown; chapter 1", "tap chapter 1",
    "tap stage 1", "attack \"", "; the battle plays by auto play", "tap the attack button",
    "defence/doDefence?", "story \"story_1_1\" for \"Sample\"",
    "story line 레온: 적이 성문 앞까지 왔다.", "scene scDefence", "battle: play (",
    "battle: faces no auto face",
    // Stage 1-1 is the combination tutorial: no auto face, so keys.
    "battle: no auto face on this stage; played by taps", "battle: end, ", "defence/doDefenceEnd?",
    "stage battle: end answered", "result: ", "; press Escape (main screen)", "quest2/Quest2List",
    "story \"story_1_1_end\" for \"Sample\"", "story line 아리아: 해냈어요!",
    "story line 레온: 잘 싸웠다, Sample.", "scene scMain", "battle left: back on page main"
  };
  std::size_t at = 0;
  for (const std::string& step : steps) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  // The claim the trace names is the one the server got.
  const auto claims = world.server().requestsTo("card/getCollectionReward");
  ASSERT_EQ(claims.size(), 1u) << run.output;
  ASSERT_TRUE(claims[0].param("idx"));
  EXPECT_TRUE(has(run.output, "claim collection " + *claims[0].param("idx") + " ")) << run.output;
  EXPECT_TRUE(has(run.output, "[runner] ended on page main (scene scMain)")) << run.output;
  EXPECT_EQ(world.server().requestsTo("defence/doDefenceEnd").size(), 1u) << run.output;
  EXPECT_FALSE(has(run.output, "collection errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "skill member look:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "quest errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "equipment errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "post errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "gacha errand:")) << "no step given up\n" << run.output;
  ASSERT_EQ(world.gacha().draws(), (std::vector<int> { 10 })) << run.output;
  EXPECT_FALSE(has(run.output, "troop errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "skill errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "cash shop errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "card info errand:")) << "no step given up\n" << run.output;
  EXPECT_FALSE(has(run.output, "card pages errand:")) << "no step given up\n" << run.output;
  // One placement onto deck 1 (the troop page's; the deck page has no road
  // yet), then the PvP deck's condition.
  const auto deploys = world.server().requestsTo("player/doDeploy");
  ASSERT_EQ(deploys.size(), 3u) << run.output;
  EXPECT_EQ(deploys[0].param("idx"), std::optional<std::string>("1"));
  EXPECT_EQ(deploys[1].param("idx"), std::optional<std::string>("3"));
  // The screens errand's comparison puts the card taken off into deck 1.
  EXPECT_EQ(deploys[2].param("idx"), std::optional<std::string>("1"));
  EXPECT_EQ(world.server().requestsTo("card/doReleaseOne").size(), 1u) << run.output;
  // One awakening, of the card the trace names.
  const auto awakes = world.server().requestsTo("card/doAwake");
  ASSERT_EQ(awakes.size(), 1u) << run.output;
  ASSERT_TRUE(awakes[0].param("id"));
  EXPECT_TRUE(has(run.output, "tap card " + *awakes[0].param("id") + "'s awakening button"))
      << run.output;
  // The post button's normal list, then the popup's reward list; one claim-all.
  std::vector<std::optional<std::string>> lists;
  for (const auto& r : world.server().requestsTo("mail/MailList")) lists.push_back(r.param("type"));
  ASSERT_GE(lists.size(), 2u) << run.output;
  EXPECT_EQ(lists[0], std::optional<std::string>("2"));
  EXPECT_EQ(lists[1], std::optional<std::string>("1"));
  EXPECT_EQ(world.server().requestsTo("mail/doRewardAll").size(), 1u) << run.output;
  const auto quests = world.server().requestsTo("quest2/doComplete");
  ASSERT_EQ(quests.size(), 2u) << run.output;
  EXPECT_EQ(quests[0].param("qcode"), std::optional<std::string>("101"));
  EXPECT_EQ(quests[1].param("qcode"), std::optional<std::string>("301"));
  EXPECT_EQ(world.tutorialProgress(), 2);
  EXPECT_FALSE(has(run.output, "refused: ")) << run.output;
  EXPECT_EQ(world.server().requestsTo("player/doAttendance").size(), 1u) << run.output;
  const auto relay = world.server().requestsTo("player/GetAttendanceRelayReward");
  ASSERT_EQ(relay.size(), 1u) << run.output;
  EXPECT_EQ(relay[0].param("idx"), std::optional<std::string>("1"));
}

TEST(RunnerJobTest, FirstServerClosedSecondOpenReachesMainOnTheSecond) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  world.server().setAnswer(
      "login/Login", testkit::StandInAnswer::text("0CheckLoginServerMsg_1_0_하나_ひとつ\n1" +
                                                  world.server().gameUrl() + "_2_0_둘_ふたつ"));
  // Nothing remembered: the list marks the default, server 2, which is open.
  const ClientRun run = runClient("runner-servers", world.baseUrl(), "--frames 20000");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(has(run.output, "tap the confirm button of server 2")) << run.output;
  EXPECT_FALSE(has(run.output, "tap the confirm button of server 1")) << run.output;
  EXPECT_TRUE(has(run.output, "[runner] reached page main")) << run.output;
  EXPECT_FALSE(world.server().requestsTo("auth/UserData").empty());
}

// Each install is a guest of its own: two fresh data folders log in with
// two device ids, and neither shows in the trace.
TEST(RunnerJobTest, TwoFreshDataFoldersLogInWithDifferentDeviceIds) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  std::vector<std::string> ids;
  for (const char* name : { "runner-install-a", "runner-install-b" }) {
    const std::size_t before = world.server().requestsTo("auth/Login").size();
    const ClientRun run = runClient(name, world.baseUrl(), "--frames 20000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto logins = world.server().requestsTo("auth/Login");
    ASSERT_GT(logins.size(), before);
    const std::string id = logins.back().param("uid1").value_or("");
    EXPECT_EQ(logins.back().param("uid2"), std::optional<std::string>(id));
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_FALSE(has(run.output, id)) << "the device id is masked in the trace";
    EXPECT_TRUE(has(run.output, "uid1=****&uid2=****")) << run.output;
    ids.push_back(id);
  }
  EXPECT_NE(ids[0], ids[1]);
}

TEST(RunnerJobTest, DroppedTickerPollAnsweredToTitleStartsTheNumbersAgainAtLogin) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  world.server().injectFault("tickerMsg/doGetTickerMsg", testkit::StandInFault::drop(), 1);
  const ClientRun run = runClient("runner-to-title", world.baseUrl(),
                                  "--frames 4500 --keep-running --retry-answer title");
  // The frames end before the errands: those not reached are not done.
  ASSERT_EQ(run.exitCode, 7) << run.output;
  EXPECT_TRUE(has(run.output, ": not done (not reached)")) << run.output;
  // After the dropped poll: the title again, a new login numbered from 0,
  // and the numbers going on from there.
  const auto all = world.server().requests();
  std::size_t dropped = 0;
  while (dropped < all.size() && all[dropped].action != "tickerMsg/doGetTickerMsg") ++dropped;
  ASSERT_LT(dropped, all.size()) << run.output;
  ASSERT_TRUE(all[dropped].seq);
  EXPECT_TRUE(
      has(run.output, "doGetTickerMsg?seq=" + std::to_string(*all[dropped].seq) + "&: to title"))
      << run.output;
  // The table requests go unnumbered (0); the login resets the count.
  std::size_t login = dropped + 1;
  while (login < all.size() && all[login].action != "auth/Login") ++login;
  ASSERT_LT(login, all.size()) << run.output;
  EXPECT_EQ(all[login].seq, 0);
  std::optional<long long> next;
  for (std::size_t i = login + 1; i < all.size() && !next; ++i)
    if (all[i].seq && *all[i].seq > 0) next = all[i].seq;
  EXPECT_EQ(next, 1) << run.output;
  EXPECT_NE(run.output.find("scene scTitle", run.output.find(": to title")), std::string::npos)
      << run.output;
}

TEST(RunnerJobTest, DroppedTickerPollOnMainIsRetriedAndTheQueueGoesOn) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  world.server().injectFault("tickerMsg/doGetTickerMsg", testkit::StandInFault::drop(), 1);
  const ClientRun run = runClient("runner-retry", world.baseUrl(), "--frames 4500 --keep-running");
  // The frames end before the errands: those not reached are not done.
  ASSERT_EQ(run.exitCode, 7) << run.output;
  EXPECT_TRUE(has(run.output, ": not done (not reached)")) << run.output;
  // The same request again, with the same sequence number, answered.
  const auto polls = world.server().requestsTo("tickerMsg/doGetTickerMsg");
  ASSERT_GE(polls.size(), 2u) << run.output;
  EXPECT_EQ(polls[0].seq, polls[1].seq);
  ASSERT_TRUE(polls[0].seq);
  EXPECT_TRUE(
      has(run.output, "tickerMsg/doGetTickerMsg?seq=" + std::to_string(*polls[0].seq) + "&: Retry"))
      << run.output;
}

namespace {

// A run on a data folder whose world remembers a player with a name: the
// login goes straight home.
ClientRun runReturning(const std::string& name, const std::string& extra) {
  const fs::path data = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::ofstream(testkit::SampleWorld::memoryFileFor(data), std::ios::trunc) << "Sample";
  testkit::SampleWorld world;
  world.rememberPlayerBeside(data);
  EXPECT_TRUE(world.start());
  ClientRun run = runClientOn(data, world.baseUrl(), extra);
  run.output += "\n[test] doDefenceEnd requests: " +
                std::to_string(world.server().requestsTo("defence/doDefenceEnd").size()) + "\n";
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  return run;
}

}  // namespace

TEST(RunnerJobTest, TheLoginsTutorialBattleIsPlayedByTapsAndLeftByTheEnemyCastlesFall) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const ClientRun run = runClient("runner-tutorial", world.baseUrl(), "--frames 30000");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string missing;
  EXPECT_NE(
      inOrder(run.output,
              { "defence/doTutorialDefence?", "scene scDefence", "battle seed 1", "battle: play (",
                "battle: lesson 1: touch", "battle: lesson 3: tap W card",
                "battle: lesson 4: tap the castle attack (arrow rain)", "struck 2 enemies for 3000",
                "battle: lesson 9: tap the upgrade", "battle: lesson 10: touch",
                "battle: closing fade after "
                "the enemy castle fell",
                "scene scMain", "page create", "type \"Sample\"", "story \"OP\"", "page main" },
              &missing),
      std::string::npos)
      << missing << "\n"
      << run.output;
  EXPECT_FALSE(has(run.output, "tap the tutorial skip")) << run.output;
  EXPECT_FALSE(has(run.output, "battle: refused:")) << run.output;
  EXPECT_EQ(world.server().requestsTo("defence/doTutorialDefence").size(), 1u);
  // The tutorial's fall ends it by the closing fade: the one end request
  // is that of the stage battle after the errands.
  const auto ends = world.server().requestsTo("defence/doDefenceEnd");
  ASSERT_EQ(ends.size(), 1u) << run.output;
  EXPECT_EQ(ends[0].param("section_id"), std::optional<std::string>("1"));
  EXPECT_EQ(ends[0].param("idx"), std::optional<std::string>("1"));
}

namespace {

// The card costs of the sample world's card table, by id.
std::map<int, int> cardCosts() {
  const std::string table = testkit::SampleWorld::fixtureText("game/model/Detail/card.xml");
  const std::regex row(R"(<cardModel><id>(\d+)</id>.*?<cost>(\d+)</cost>)");
  std::map<int, int> costs;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row);
       it != std::sregex_iterator(); ++it)
    costs[std::stoi((*it)[1].str())] = std::stoi((*it)[2].str());
  return costs;
}

// What a battle log tells of the player's side: the counters the end
// request must carry.
struct LoggedBattle {
  int enemyDeaths { 0 };
  int volleys { 0 };
  int skillCasts { 0 };
  int moneySpent { 0 };
  std::optional<int> result;
};

LoggedBattle readLog(const std::string& log) {
  const std::map<int, int> costs = cardCosts();
  LoggedBattle b;
  std::istringstream lines(log);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, std::regex(R"( card L (\d+) lv=\d+( skill)?$)"))) {
      const auto cost = costs.find(std::stoi(m[1].str()));
      b.moneySpent += cost == costs.end() ? 0 : cost->second;
      if (m[2].matched) ++b.skillCasts;
    } else if (std::regex_search(line, m, std::regex(R"( upgrade L level=\d+ cost=(\d+)$)"))) {
      b.moneySpent += std::stoi(m[1].str());
    } else if (std::regex_search(line, std::regex(R"( death R \d+ )"))) {
      ++b.enemyDeaths;
    } else if (std::regex_search(line, std::regex(R"( volley L )"))) {
      ++b.volleys;
    } else if (std::regex_search(line, m, std::regex(R"( end result=(\d+) )"))) {
      b.result = std::stoi(m[1].str());
    }
  }
  return b;
}

}  // namespace

TEST(RunnerJobTest, StageOneTwoIsPlayedOnTheDataFolderWhereStageOneOneWasWon) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-next-stage-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::ofstream(testkit::SampleWorld::memoryFileFor(data), std::ios::trunc) << "Sample";
  std::vector<ClientRun> runs;
  for (const char* stage : { "1-1", "1-2" }) {
    // A world of its own for each run, as the runner starts one.
    testkit::SampleWorld world;
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    runs.push_back(
        runClientOn(data, world.baseUrl(), std::string("--frames 30000 --battle ") + stage));
  }
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::string stage = i == 0 ? "1-1" : "1-2";
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].output;
    EXPECT_TRUE(has(runs[i].output, "result: won; ")) << runs[i].output;
    EXPECT_TRUE(has(runs[i].output, "[runner] stage battle " + stage +
                                        ": end answered, result left; ended on page main"))
        << runs[i].output;
  }
}

TEST(RunnerJobTest, TheBattleOptionPlaysTheStageToItsResultAndLeavesItByEscape) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-battle-" + std::to_string(getpid()));
  const fs::path log = data.string() + ".log";
  fs::remove_all(data);
  std::ofstream(testkit::SampleWorld::memoryFileFor(data), std::ios::trunc) << "Sample";
  testkit::SampleWorld world;
  world.rememberPlayerBeside(data);
  ASSERT_TRUE(world.start());
  const ClientRun run = runClientOn(
      data, world.baseUrl(), "--frames 30000 --battle 1-1 --battle-log '" + log.string() + "'");
  std::ifstream in(log, std::ios::binary);
  std::stringstream logText;
  logText << in.rdbuf();
  fs::remove_all(data);
  fs::remove(log);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // From the stage page into the battle, its end answer, the result
  // screen's buttons, Escape and the quest refresh to the main scene. The
  // chapter-1 win panel is the tutorial's, whose way out is the main screen.
  std::string missing;
  EXPECT_NE(inOrder(run.output,
                    { "page main",
                      "home: open the stage page for stage 1-1",
                      "page stage",
                      "stage 1",
                      "attack ",
                      "quest2/Quest2List",
                      "defence/doDefence?",
                      "scene scDefence",
                      "battle seed 1",
                      "battle: play (",
                      "battle: faces no auto face",
                      "battle: end, won",
                      "defence/doDefenceEnd?",
                      "lord/DoCheckOpenLord",
                      "stage battle: end answered",
                      "result: won; rewards shown: ",
                      "; press Escape (main screen)",
                      "quest2/Quest2List",
                      "scene scMain",
                      "page main",
                      "battle left: back on page main",
                      "[runner] stage battle 1-1: end answered, result left; ended on page main" },
                    &missing),
            std::string::npos)
      << missing << "\n"
      << run.output;
  // The win's reward as the result screen lists it.
  EXPECT_TRUE(has(run.output, "rewards shown: Silver \"은화 + 100\";")) << run.output;
  EXPECT_EQ(world.server().requestsTo("defence/doDefence").size(), 1u);
  EXPECT_EQ(world.server().requestsTo("defence/doDefenceEnd").size(), 1u);
  EXPECT_EQ(world.server().requestsTo("lord/DoCheckOpenLord").size(), 1u);

  // The end request carries what the battle log saw, and the key of the
  // start answer.
  const auto ends = world.server().requestsTo("defence/doDefenceEnd");
  ASSERT_EQ(ends.size(), 1u);
  const testkit::StandInRequest& end = ends[0];
  const LoggedBattle logged = readLog(logText.str());
  ASSERT_TRUE(logged.result) << logText.str();
  const std::string start = testkit::SampleWorld::fixtureText("game/defence/doDefence-1-1.xml");
  std::smatch key;
  ASSERT_TRUE(std::regex_search(start, key, std::regex("<key>([^<]+)</key>")));
  EXPECT_EQ(end.param("last_key"), key[1].str());
  EXPECT_EQ(end.param("result"), std::to_string(*logged.result));
  EXPECT_EQ(end.param("kill_unit"), std::to_string(logged.enemyDeaths)) << logText.str();
  EXPECT_EQ(end.param("cnt_castle_attack"), std::to_string(logged.volleys)) << logText.str();
  EXPECT_EQ(end.param("cnt_use_skill"), std::to_string(logged.skillCasts)) << logText.str();
  EXPECT_EQ(end.param("cnt_defence_money"), std::to_string(logged.moneySpent)) << logText.str();
  EXPECT_GT(logged.enemyDeaths, 0) << logText.str();
  EXPECT_GT(logged.moneySpent, 0) << logText.str();

  // A refused option value stops the runner before it starts.
  EXPECT_NE(runReturning("runner-battle-bad", "--battle 1-x").exitCode, 0);
}

TEST(RunnerJobTest, TwoRunsWithOneBattleSeedWriteOneBattleLog) {
  const fs::path logs =
      fs::path(::testing::TempDir()) / ("runner-logs-" + std::to_string(getpid()));
  fs::create_directories(logs);
  std::vector<std::string> texts;
  for (const char* name : { "a", "b" }) {
    const fs::path log = logs / (std::string(name) + ".log");
    const ClientRun run = runReturning(
        std::string("runner-seed-") + name,
        "--frames 30000 --battle 1-1 --battle-seed 7 --battle-log '" + log.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(run.output, "battle seed 7")) << run.output;
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  fs::remove_all(logs);
  ASSERT_FALSE(texts[0].empty());
  EXPECT_EQ(texts[0], texts[1]);
}

TEST(RunnerJobTest, AStageThePageDoesNotOfferIsRefusedAtOnceAsLockedOrMissing) {
  struct Case {
    const char* stage;
    const char* says;
  };
  for (const Case& c : { Case { "1-2", "client: stage 1-2 is locked\n" },
                         Case { "1-40", "client: stage 1-40 does not exist\n" } }) {
    const ClientRun run =
        runReturning(std::string("runner-refused-") + c.stage, std::string("--battle ") + c.stage);
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_TRUE(has(run.output, c.says)) << run.output;
    EXPECT_TRUE(
        has(run.output, std::string("[summary] errand stage battle ") + c.stage + ": not done ("))
        << run.output;
    // Refused before the errand's wait for the stage runs out.
    EXPECT_FALSE(has(run.output, "frames for the stage page")) << run.output;
    EXPECT_TRUE(has(run.output, "[test] doDefenceEnd requests: 0")) << run.output;
  }
}

TEST(RunnerJobTest, ASecondRunOnOneDataFolderIsAReturningPlayerWhoClaimsNothingTwice) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-returning-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  // The runner's own sample world, as a user runs it (with its trace).
  const std::string run = "--data '" + data.string() + "'";
  const ClientRun first = runClientWith(run);
  const std::string keptFirst = readWhole(testkit::SampleWorld::memoryFileFor(data));
  const ClientRun second = runClientWith(run);
  const std::string kept = readWhole(testkit::SampleWorld::memoryFileFor(data));
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_TRUE(has(first.output, "[summary] player: new (typed the name \"Sample\")"))
      << first.output;
  EXPECT_TRUE(has(first.output, "[summary] errand collection: done (claimed collection "))
      << first.output;
  EXPECT_TRUE(has(first.output, "[summary] errand quest: done (claimed daily quest 301)"))
      << first.output;
  EXPECT_TRUE(has(second.output, "[summary] player: returning (straight to the home page)"))
      << second.output;
  // The first run claimed collection 1 (its lost card counts), the second
  // the one the user data holds claimable.
  EXPECT_TRUE(has(second.output, "[summary] errand collection: done (claimed collection 2)"))
      << second.output;
  EXPECT_TRUE(
      has(second.output, "[summary] errand quest: nothing to do (no claimable daily quest)"))
      << second.output;
  // The guild founded on the first run is the second run's, kept beside
  // the data folder; the second says so and writes its line there.
  EXPECT_TRUE(has(first.output, "[summary] errand guild: done (founded \"Sample Guild\", "))
      << first.output;
  EXPECT_TRUE(has(keptFirst, "\"guild_name\": \"Sample Guild\"")) << keptFirst;
  EXPECT_TRUE(
      has(second.output, "[summary] errand guild: done (guild \"Sample Guild\" founded before, "))
      << second.output;
  EXPECT_FALSE(has(second.output, "guild/doGuildMake?seq=")) << second.output;
  // The mail claim-all paid, the tutorial step claimed and the pack bought
  // are not offered again; the piece worn last time still is, so the free
  // one now is the card's old weapon.
  EXPECT_TRUE(has(first.output, "[summary] errand equipment: done (card 1001 wears weapon 502)"))
      << first.output;
  for (const char* line :
       { "[summary] errand post: nothing to do (claim all paid none of 1 reward mail)",
         "[summary] errand tutorial: nothing to do (the home page led into no tutorial step)",
         "[summary] errand equipment: done (card 1001 wears weapon 501)",
         "[summary] errand purchase: nothing to do (the starter pack was bought before)" })
    EXPECT_TRUE(has(second.output, line)) << line << "\n" << second.output;
  // The card the first run awakened keeps its awakening: the second run
  // awakens it again, to awake 2, shown on its card page.
  EXPECT_TRUE(has(first.output, "[summary] errand card pages: done (awakened card 1002 (awake 0 "
                                "to 1, shown on the card page))"))
      << first.output;
  for (const char* line :
       { "the awakening of card 1002 (awake 1)", "the reveal plays: card 1002 awake 2",
         "the card page shows card 1002 at awake 2",
         "[summary] errand card pages: done (awakened card 1002 (awake 1 to 2, shown on the card "
         "page))" })
    EXPECT_TRUE(has(second.output, line)) << line << "\n" << second.output;
  // Last season's PvP reward was claimed by the first run only.
  EXPECT_TRUE(has(first.output, "top five of 4, claimed bracket 5)")) << first.output;
  EXPECT_TRUE(has(second.output, "top five of 4, last season's reward claimed before)"))
      << second.output;
  EXPECT_EQ(second.output.find("war/doGetWarRankReward"), std::string::npos) << second.output;
  // The relation scene: the first run's tutorial hands out the flowers, one
  // lifts card 1001 to relation level 2 and the level-up popup shows; the
  // second run's flower only adds experience.
  for (const char* line : { "relation list: 2 characters; visit card 1001 at level 1",
                            "tutorial line: ", "card/doGiftTuto?seq=", "popup relationLevelup",
                            "[summary] errand relation: done (gave gift 1 to card 1001, relation "
                            "level 1 to 2, relationLevelup shown)" })
    EXPECT_TRUE(has(first.output, line)) << line << "\n" << first.output;
  EXPECT_TRUE(has(second.output,
                  "[summary] errand relation: done (gave gift 1 to card 1001, "
                  "relation level 2 to 2)"))
      << second.output;
  EXPECT_FALSE(has(second.output, "card/doGiftTuto?seq=")) << "the tutorial is behind";
  // Dia packs are never used up: each run in its own world buys one.
  for (const ClientRun* one : { &first, &second })
    EXPECT_TRUE(has(one->output, "[summary] errand cash shop: done (bought the first dia pack)"))
        << one->output;
  // The tower is kept: the second run climbs with the key the first left.
  EXPECT_TRUE(has(first.output,
                  "[summary] errand tower: done (floor 1 won, given up, keys 5 -> 4, deck 1)"))
      << first.output;
  EXPECT_TRUE(has(second.output,
                  "[summary] errand tower: done (floor 1 won, given up, keys 4 -> 3, deck 1)"))
      << second.output;
  // The expedition the first run started is still out on the second, which
  // finds nothing to collect and starts the next idle slot.
  EXPECT_TRUE(has(keptFirst, "\"status3\": 1")) << keptFirst;
  EXPECT_TRUE(has(second.output,
                  "[summary] errand expedition: done (started slot 4 (map 9 "))
      << second.output;
  EXPECT_TRUE(has(second.output, "; no slot complete (slot 1 still searching, slot 3 still "
                                 "searching), back on page main)"))
      << second.output;
  // Past the tutorial, the home page stays open after the battle with no
  // purchase to follow it: the shop, the forge and the mix go on; no
  // shipped button leads to the synthesis page.
  for (const char* line :
       { "[summary] errand shop: done (bought \"", "[summary] errand forge: done (",
         "[summary] errand synthesis: nothing to do (daily_quest shows no synthesis quest's go "
         "button",
         "[summary] errand mix: done (" })
    EXPECT_TRUE(has(second.output, line)) << line << "\n" << second.output;
  // The lords and research the first run raised stay raised: the second
  // says what was done before and buys nothing twice.
  for (const char* line : { "[summary] errand lord: done (lord 2 opened, lord 1 raised to level 3)",
                            "[summary] errand research: done (research 1 to level 2)",
                            "[summary] errand buffs: done (buf_info listed " })
    EXPECT_TRUE(has(first.output, line)) << line << "\n" << first.output;
  for (const char* line : { "[summary] errand lord: nothing to do (lord 2 was open before; lord 1 "
                            "at level 3 costs 30 lord points, 10 held)",
                            "[summary] errand research: nothing to do (every research of the "
                            "first tab at its top or locked)",
                            "[summary] errand buffs: done (buf_info listed " })
    EXPECT_TRUE(has(second.output, line)) << line << "\n" << second.output;
  EXPECT_FALSE(has(second.output, "lord/DoOpenLord?")) << second.output;
  EXPECT_FALSE(has(second.output, "player/doResearch?")) << second.output;
  // The second run starts with what the first ended with: its cards (each
  // kept record a card the login stores), its pieces and the one worn, its
  // collections and puzzles claimed.
  const auto keptJson = nlohmann::json::parse(keptFirst, nullptr, false);
  ASSERT_TRUE(keptJson.is_object()) << keptFirst;
  const auto& cards = keptJson["cards"];
  const auto& forge = keptJson["equipment"];
  ASSERT_TRUE(cards.is_array() && forge.is_object()) << keptFirst;
  std::size_t held = 0;
  for (const auto& card : cards) held += card.value("is_deleted", 0) == 0 ? 1 : 0;
  // Its draw and its mix bring copies of cards it holds: it ends with every
  // card it started with.
  EXPECT_GE(held, 8u) << "the first run kept its cards\n" << keptFirst;
  int wornFirst = 0;
  for (const auto& worn : forge["worn"])
    if (worn["card_id"] == 1001) wornFirst = worn["pieces"][0];
  EXPECT_TRUE(has(second.output, "login stored " + std::to_string(held) + " cards (" +
                                     std::to_string(cards.size()) + " held)"))
      << keptFirst << "\n"
      << second.output;
  EXPECT_TRUE(has(second.output,
                  "equipment: " + std::to_string(forge["pieces"].size()) + " pieces (1 worn)"))
      << second.output;
  EXPECT_TRUE(has(first.output, "card 1001 now wears weapon " + std::to_string(wornFirst)))
      << keptFirst;
  for (const char* entry : { "\"taken_collections\": [\n    1", "\"taken_puzzles\": [\n    1" })
    EXPECT_TRUE(has(keptFirst, entry)) << entry << "\n" << keptFirst;
  EXPECT_TRUE(has(first.output, "close puzzle_full")) << first.output;
  EXPECT_FALSE(has(second.output, "close puzzle_full")) << "claimed in the first run\n"
                                                        << second.output;
  // The piece the second run's trace says is worn is the one kept.
  const auto keptLast = nlohmann::json::parse(kept, nullptr, false);
  ASSERT_TRUE(keptLast.is_object()) << kept;
  int wornLast = 0;
  for (const auto& worn : keptLast["equipment"]["worn"])
    if (worn["card_id"] == 1001) wornLast = worn["pieces"][0];
  EXPECT_TRUE(has(second.output, "card 1001 now wears weapon " + std::to_string(wornLast)))
      << kept << "\n"
      << second.output;
  // What the first run's screens errand claimed is not offered again: the
  // relay step, the present's card and its piece choice, the package mail,
  // the boards' claims, the grade (the card is past it).
  for (const char* line :
       { "[summary] errand attendance relay: done (claimed relay step 1",
         "[summary] errand present_card_get: done (revealed the card of claimed present 2",
         "[summary] errand pieceselect: done (chose kind 1 (Sword x10) from "
         "present 3)",
         "[summary] errand package_item: done (picked s0*1000 of mail 24)",
         "[summary] errand grade_up: done (raised card 1005 to grade 3, 5 pieces left)" })
    EXPECT_TRUE(has(first.output, line)) << line << "\n" << first.output;
  for (const char* line :
       { "[summary] errand present_card_get: nothing to do (no present's next claim grants a card)",
         "[summary] errand pieceselect: nothing to do (no ready present's claim is a choice of "
         "level-up pieces)",
         "[summary] errand package_item: nothing to do (the post box holds no package mail)",
         "[summary] errand funevent2: nothing to do (no mission of the board is full)",
         "[summary] errand funevent3: nothing to do (no daily goal reached and untaken)",
         "[summary] errand grade_up: nothing to do (no army card holds the pieces its grade "
         "costs)" })
    EXPECT_TRUE(has(second.output, line)) << line << "\n" << second.output;
  // One file holds what the world keeps of the player.
  for (const char* entry :
       { "\"name\": \"Sample\"", "\"claimed_quests\"", "\"cleared_stages\"", "\"1-1\"",
         "\"claimed_mail\"", "\"tutorial\": 2", "\"claimed_attendance\"", "\"equipment\"",
         "\"kr.startpack1\": 1", "\"granted_orders\"", "\"claimed_relay\": [\n    1",
         "\"present_claims\"", "\"funevent2.search_state\": 1", "\"funevent3.get_reward1\": 1" })
    EXPECT_TRUE(has(kept, entry)) << entry << "\n" << kept;
}

TEST(RunnerJobTest, InItsOwnWorldTheRunnerBuysADiaPackOnTheCashShopsDiaTabBeforeTheBattle) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::size_t at = 0;
  for (const char* step :
       { "card 1001 now wears weapon 502", "open \"pay_new\" by the home page's dia read-out",
         "tap the home page's dia read-out",
         "pay_new: tab 3, dia 500; first dia pack \"100 dia\" at ", "tap the dia pack's buy button",
         // The request's trace line comes when it is answered, which may be
         // before or after the confirmation's.
         "procPay: confirmation", "store purchase verified; dia 600", "close \"pay_new\"",
         "tap pay_new's close button", "open \"pay_package\" by the home page's package button",
         "tap the home page's package button", "pay_package: tab 1 of tabs 1,",
         "; close \"pay_package\"", "cash shop errand done", "home: open the stage page" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_TRUE(has(run.output, "iap/doIap?")) << run.output;
  EXPECT_FALSE(has(run.output, "cash shop errand:")) << "no step given up\n" << run.output;
  // After the forge, the mix by the home page's button: the scroll recipe
  // through "mix_info", the item-get overlay ended by Return; the card
  // recipe of silver alone through "mix_card" and its reveal; back to the
  // home page.
  for (const char* step :
       { "forge errand done",
         "mix: tap btnMix for \"mix\"",
         "page mix",
         "mix page shown on tab 1, ",
         "scroll recipe 2 makes +3 for 10",
         "tap scroll recipe 2's mix button",
         "popup mix_info",
         "mix_info: price 10",
         "tap mix_info's mix button",
         "card/doMixScroll?seq=",
         "item-get: ",
         "press Return (end the item-get overlay)",
         "mixed: scroll recipe 2",
         "tap the mix page's tab 2",
         "card recipe 3 needs no materials",
         "tap card recipe 3's mix button",
         "popup mix_card",
         "mix_card: card 1002, price 500",
         "tap mix_card's mix button",
         "card/doMix?seq=",
         "item-get: ",
         "press Return (end the item-get overlay)",
         "mixed: card recipe 3 revealed card 1002 behind the door; close \"mix_card\"",
         "tap mix_card's close button",
         "tap the mix page's back button",
         "page main",
         "mix errand done",
         "[summary] errand mix: done (mixed scroll recipe 2)" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_FALSE(has(run.output, "mix errand:")) << "no step given up\n" << run.output;
  // After the mix, by the home page's buttons: the lord page (its guide
  // closed, lord 2 opened and its effect closed, lord 1 raised, back), the
  // research page (a level bought, back) and the buff bar's list.
  at = run.output.find("mix errand done");
  for (const char* step : { "lord: tap btnLord for \"lord\"",
                            "page lord",
                            "lord page shown: 2 lords, 30 lord points",
                            "tap the lord page's guide",
                            "tap lord 2's open button",
                            "lord/DoOpenLord?seq=",
                            "open effect: ",
                            "tap the open effect",
                            "raise lord 1 from level 2 for 20 lord points",
                            "tap lord 1's level-up button",
                            "lord/DoLevelupLord?seq=",
                            "lord 1 rose to level 3, 10 lord points left",
                            "tap the lord page's back button",
                            "page main",
                            "lord errand done",
                            "research: tap btnResearch for \"research\"",
                            "page research",
                            "research 1 at level 1 for 200 silver",
                            "tap research 1's research button",
                            "player/doResearch?seq=",
                            "research 1 rose to level 2",
                            "tap the research page's back button",
                            "research errand done",
                            "open \"buf_info\" by the home page's buff bar",
                            "tap the home page's buff bar",
                            "popup buf_info",
                            "tap buf_info's close button",
                            "buffs errand done",
                            "[summary] errand lord: done",
                            "[summary] errand research: done",
                            "[summary] errand buffs: done" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_FALSE(has(run.output, "growth errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerReadsTheModeHubAndVisitsTheInfiniteDungeons) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the relation errand: the home page's mode button opens the hub,
  // drawn once its expedition check answered; its lines are read, its
  // infinite button changes the scene, and the back key leaves the lobby
  // for the home page.
  std::size_t at = 0;
  for (const char* step :
       { "relation errand done", "mode hub: tap btnBattleRoad for the mode hub",
         "search/doCheckCompleteSearch?seq=",
         "mode hub: pvp \"0위\", tower \"0층 돌파\" keys \"5\", expedition \"탐색 완료\" "
         "\"탐색 중 2/3\", infinite \"1층 도달\"",
         "tap the hub's infinite button", "scene scInfinite",
         "infinite lobby: keys \"5/10\"",
         "press Escape (leave the infinite dungeons)", "scene scMain", "mode hub errand done" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << step << "\" in order\n" << run.output;
  }
  EXPECT_TRUE(has(run.output,
                  "[summary] errand mode hub: done (read the hub, entered scInfinite (infinite "
                  "lobby: keys \"5/10\"), back on page main by the back key)"))
      << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerFightsAWarFromTheModeHub) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the hub's first visit: the hub's battle button opens the battle
  // room, whose war state is traced; the first opponent that is not the
  // player is fought, the result left by Escape, the room drawn again and
  // left by its back button.
  std::size_t at = 0;
  for (const char* step : { "mode hub errand done",
                            "pvp: tap btnBattleRoad for the mode hub",
                            "tap the hub's battle button",
                            "scene scBattleRoom",
                            "war/WarInfo?seq=",
                            "battle room: season 2 phase 1, grade 2, BP 5/10, no shield, "
                            "opponents: 77 \"Rival\"",
                            "choose opponent 77 \"Rival\"",
                            "tap opponent 77's choose button",
                            "opponent shown: LV9 Rival",
                            "tap the battle room's start button",
                            "war/doWar?seq=",
                            "scene scDefence",
                            "war/doWarEnd?seq=",
                            "press Escape (leave the result)",
                            "scene scBattleRoom",
                            "battle room again: battle room: season 2 phase 1, grade 2, BP 4/10",
                            "tap the battle room's top five button",
                            "war/doOppoTop5?seq=",
                            "top five: 1 \"Hana\" 2 \"Mori\" 3 \"Rival\" 5 ",
                            "tap top5's close button",
                            "tap the battle room's reward button",
                            "popup rank_war",
                            "season rewards: 12 brackets",
                            "tap bracket 5's claim button",
                            "war/doGetWarRankReward?seq=",
                            "popup rewardget",
                            "tap the reward's OK button",
                            "tap rank_war's close button",
                            "tap the battle room's back button",
                            "scene scMain",
                            "pvp errand done",
                            "[summary] errand pvp: done (fought 77 \"Rival\", " }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_TRUE(has(run.output, "war/doWar?seq=") &&
              run.output.find("target_id=77", run.output.find("war/doWar?seq=")) !=
                  std::string::npos)
      << run.output;
  EXPECT_FALSE(has(run.output, "pvp errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerFoundsAGuildWritesALineAndOpensTheBanquets) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the war: the home page's guild button, a guild founded through
  // its popup and question, a line written on the timeline and still shown
  // after the next poll, the banquet popup opened and closed, back home.
  std::size_t at = 0;
  for (const char* step : { "pvp errand done",
                            "guild: tap btnGuild for page \"guild\"",
                            "page guild",
                            "guild page without a guild: 3 guilds listed; found one",
                            "popup guild_make",
                            "type \"Sample Guild\"",
                            "popup Decision: Sample Guild",
                            "guild/doGuildMake?seq=",
                            "name=Sample+Guild",
                            "guild/ChatList?seq=",
                            "timeline of \"Sample Guild\": ",
                            "type \"Hello from Sample\"",
                            "guild/doAddChat?seq=",
                            "the line shows; wait for the next poll",
                            "guild/ChatList?seq=",
                            "the poll kept the line; open the banquet popup",
                            "popup banq",
                            "banquet popup: ",
                            "tap the guild page's back button",
                            "page main",
                            "guild errand done",
                            "[summary] errand guild: done (founded \"Sample Guild\", wrote a line "
                            "kept after a poll, banquet popup opened (" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_FALSE(has(run.output, "guild errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerVisitsTheSeasonPageAndTheRankings) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the PvP errand: the home page's battle button opens the season
  // page, drawn from the war state; its log opens and closes; its rank
  // button opens the weekly PvP leaderboard, then the season one and its
  // second page, each drawn from its own answer; a war from the first
  // opponent card comes back to the page, the log shown once; back home,
  // the home page's rank button opens the campaign leaderboard.
  std::size_t at = 0;
  for (const char* step : { "pvp errand done",
                            "pvp season: tap btnBattle for page \"battle\"",
                            "page battle",
                            "war/WarInfo?seq=",
                            "season page: season 2 phase 1, grade 2, BP 4/10",
                            "tap the season page's log button",
                            "war/WarRecordList?seq=",
                            "battle log: 4 battle(s)",
                            "tap the season page's rank button",
                            "ranking/RankList?seq=",
                            "rankings tab 1: ranks 1 to 20",
                            "tap the rankings' tab 2",
                            "ranking/RankList?seq=",
                            "rankings tab 2: ranks 1 to 20",
                            "tap the rankings' next page button",
                            "rankings tab 2 page 2: ranks 21 to 40",
                            "tap ranking's close button",
                            "challenge card 1: 77 \"Rival\"",
                            "tap the season page's first opponent card",
                            "war/doWar?seq=",
                            "scene scDefence",
                            "war/doWarEnd?seq=",
                            "press Escape (leave the result)",
                            "scene scMain",
                            "popup battle_log",
                            "season page again, its log shown: 5 battle(s)",
                            "tap battle_log's close button",
                            "tap the season page's close button",
                            "page main",
                            "tap btnRank for \"ranking\"",
                            "ranking/DoGetStageRankList?seq=",
                            "rankings tab 7: ranks 1 to 20",
                            "pvp season errand done",
                            "[summary] errand pvp season: done (season 2, log of 4; war from "
                            "card 1 ",
                            "[summary] errand rankings: done (tab 1, tab 2 page 2" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  const auto sentWith = [&](const char* request, const char* param) {
    for (std::size_t p = run.output.find(request); p != std::string::npos;
         p = run.output.find(request, p + 1))
      if (run.output.compare(run.output.find("&", p) + 1, std::string(param).size(), param) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(sentWith("ranking/RankList?seq=", "type=3")) << run.output;
  EXPECT_TRUE(sentWith("ranking/RankList?seq=", "type=1")) << run.output;
  EXPECT_TRUE(sentWith("ranking/DoGetStageRankList?seq=", "type=1")) << run.output;
  EXPECT_FALSE(has(run.output, "pvp season errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerClimbsAFloorFromTheModeHubAndGivesTheRunUp) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the war: the hub's tower button opens the tower, which is
  // joined at the run's difficulty; deck 2 (twelve cards) is taken, floor
  // 1 fought by the battle hand, the result left by Escape, the tower drawn
  // again with floor 2 next, the run given up, deck 1 taken back and the
  // tower left by the back key.
  std::size_t at = 0;
  for (const char* step :
       { "pvp errand done",
         "tower: tap btnBattleRoad for the mode hub",
         "tap the hub's tower button",
         "scene scTower",
         "tower: not joined, difficulty 1, floors cleared 0, keys 5, money 80, floor shown 1, "
         "deck 1",
         "tap the tower's join button",
         "tower/doTowerJoinNew?seq=",
         "joined: tower: in a run, difficulty 1, floors cleared 0, keys 4",
         "tap deck button 2",
         "player/ChangeDeck?seq=",
         "tap the tower's fight button",
         "quest2/Quest2List?seq=",
         "tower/doTowerStart?seq=",
         "scene scDefence",
         "tower/doTowerEnd?seq=",
         "press Escape (leave the result)",
         "scene scTower",
         "tower again: tower: in a run, difficulty 1, floors cleared 1, keys 4, money ",
         "floor shown 2, deck 2",
         "tap the tower's give-up button",
         "popup Decision",
         "tower/doTowerInit?seq=",
         "given up: tower: not joined",
         "tap deck button 1",
         "press Escape (leave the tower)",
         "scene scMain",
         "tower errand done",
         "[summary] errand tower: done (floor 1 won, given up, keys 5 -> 4, deck 1)",
         "[summary] battle tower floor 1: seed 1, won" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  for (const char* sent : { "lastEnhance=1&initSeq=False", "idx=2", "tower_seq=1&result=1" })
    EXPECT_TRUE(has(run.output, sent)) << sent << "\n" << run.output;
  EXPECT_FALSE(has(run.output, "tower errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerWinsAnInfiniteWaveByAutoPlayAndLeavesWithItsRewards) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the expedition: the hub's infinite button opens the lobby, whose
  // material dungeon button opens the floor popup on floor 1; its start
  // takes a key, the wave is won by the battle's auto play, the result
  // left with its rewards by the stop button (yes to its question); the
  // scene's root reopens floor 1's popup, which is closed, and the lobby's
  // back button leads home.
  std::size_t at = 0;
  for (const char* step :
       { "expedition errand done",
         "infinite: tap btnBattleRoad for the mode hub",
         "tap the hub's infinite button",
         "scene scInfinite",
         "infinite lobby: keys \"5/10\"; open the material dungeon",
         "tap the lobby's material dungeon button",
         "popup enterinfinite",
         "floor popup: floor 1 \"광산 1층\", keys \"5/1\", rewards Silver x100, WhetStone x2, "
         "buffs \"첫 번째 축복\" 전군의 함성 +10%, 용사의 발걸음 -1, 검의 수호 +20%",
         "tap the floor popup's start button",
         "infinite/doInfiniteStart?seq=",
         "scene scDefence",
         "infinite battle on floor 1, wave 1, by auto play",
         "battle: tap the auto face",
         "battle: faces auto on",
         "battle: end, won at ",
         "infinite/doInfiniteEnd?seq=",
         "wave 1 won; leave the result",
         "result rewards: Silver x100",
         "tap the result's stop button",
         "popup Decision",
         "tap the question's yes button",
         "infinite/doExit?seq=",
         "scene scInfinite",
         "popup enterinfinite",
         "floor popup again: floor 1 \"광산 1층\", keys \"4/1\"",
         "tap the floor popup's close button",
         "infinite lobby again: keys \"4/10\"",
         "tap the lobby's back button",
         "scene scMain",
         "infinite errand done",
         "[summary] battle infinite floor 1: seed 1, won" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << step << "\" in order\n" << run.output;
  }
  for (const char* sent : { "inf_seq=1&is_first=1", "inf_seq=1&result=1&", "&numWave=1&",
                            "getReward=1&numWave=1&inf_seq=1" })
    EXPECT_TRUE(has(run.output, sent)) << sent << "\n" << run.output;
  // The battle's auto play wins the wave: the battle hand taps nothing.
  const std::size_t from = run.output.find("infinite battle on floor 1");
  const std::size_t to = run.output.find("battle: end, won at ", from);
  ASSERT_NE(to, std::string::npos) << run.output;
  EXPECT_FALSE(
      std::regex_search(run.output.substr(from, to - from), std::regex(R"(battle \d+ s: )")))
      << run.output.substr(from, to - from);
  // The wave's silver is paid by the exit.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      run.output, m,
      std::regex(
          R"(\[summary\] errand infinite: done \(floor 1 wave 1 won by auto play, left with )"
          R"(Silver x100, keys 5 -> 4, silver (\d+) -> (\d+), floor 1 reopened, back on )"
          R"(page main\))")))
      << run.output;
  EXPECT_EQ(std::stol(m[2].str()), std::stol(m[1].str()) + 100);
  EXPECT_FALSE(has(run.output, "infinite errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerCollectsAnExpeditionAndStartsOneFromTheModeHub) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // After the guild: the hub's expedition button loads the expedition
  // page, whose five slots are read; the complete slot's detail (its help
  // layer closed first) collects its rewards, whose two boxes open one
  // after the other before OK closes the result; the idle slot of fewest
  // stars takes the cards recruit all chooses and starts, and the page's
  // back button leaves for the home page.
  std::size_t at = 0;
  for (const char* step :
       { "guild errand done",
         "expedition: tap btnBattleRoad for the mode hub",
         "tap the hub's expedition button",
         "scene scSearch",
         "expedition list: 2 of 3 busy, refresh price 10; slot 1 map 3 ",
         " (2 stars) searching, 00:",
         " left; slot 2 map 5 ",
         " (1 star) complete; slot 3 map 7 ",
         " (1 star) idle; slot 4 map 9 ",
         " (2 stars) idle; slot 5 map 11 ",
         "open complete slot 2",
         "tap map slot 2",
         "the detail's help layer shows; close it",
         "tap the help layer's close button",
         "slot 2's detail: 1 card (1002) back, \"",
         "tap the detail's collect button",
         "search/doGetSearchRewardNew?seq=",
         "mapId=2",
         "result of slot 2: 2 rewards in boxes box1, box2; slot now idle",
         "box 1 of 2 (box1) opens",
         "box 2 of 2 (box2) opens",
         "box 1 shows \"",
         "box 2 shows \"",
         "all 2 boxes shown; OK is active",
         "tap the result's OK button",
         "collected slot 2 (2 boxes: 은화 x",
         "expedition list: 1 of 3 busy",
         "open idle slot 3, map 7 ",
         "tap map slot 3",
         "recruit all for slot 3",
         "tap the detail's recruit-all button",
         "places: 4 cards (",
         "tap the detail's start button",
         "search/doStartSearchNew?seq=",
         "mapId=3&data=",
         "started slot 3 (map 7 ",
         "expedition list: 2 of 3 busy",
         "slot 3 map 7 ",
         // Two hours less the seconds the start took.
         " (1 star) searching, ",
         "tap the expedition page's back button",
         "scene scMain",
         "expedition changes: slot 2 complete -> idle, map 5 -> 12; slot 3 idle -> searching",
         "expedition errand done" }) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_TRUE(std::regex_search(
      run.output, std::regex(R"(\[summary\] errand expedition: done \(collected slot 2 \(2 boxes: )"
                             R"(은화 x\d+, [^,]+ x1\), started slot 3 \(map 7 "[^"]+" \(1 )"
                             R"(star\)\) with 4 cards for 2 hours, back on page main\))")))
      << run.output;
  EXPECT_FALSE(has(run.output, "expedition errand:")) << "no step given up\n" << run.output;
}

TEST(RunnerJobTest, TheStageBattlesSeedDoesNotDependOnTheTutorialBattleBeforeIt) {
  const fs::path logs =
      fs::path(::testing::TempDir()) / ("runner-stage-seed-" + std::to_string(getpid()));
  fs::create_directories(logs);
  const std::string options = "--frames 30000 --battle 1-1 --battle-seed 7 --battle-log '";
  // A new player meets the login's tutorial battle first; a returning one
  // goes straight to the stage.
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const ClientRun fresh = runClient("runner-stage-seed-new", world.baseUrl(),
                                    options + (logs / "new.log").string() + "'");
  const ClientRun returning =
      runReturning("runner-stage-seed-back", options + (logs / "back.log").string() + "'");
  const std::string freshLog = readWhole(logs / "new.log");
  const std::string returningLog = readWhole(logs / "back.log");
  fs::remove_all(logs);
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  ASSERT_EQ(returning.exitCode, 0) << returning.output;
  EXPECT_TRUE(has(fresh.output, "[summary] battle tutorial: seed 1,")) << fresh.output;
  for (const ClientRun* run : { &fresh, &returning })
    EXPECT_TRUE(has(run->output, "[summary] battle 1-1: seed 7, ")) << run->output;
  EXPECT_FALSE(has(returning.output, "[summary] battle tutorial")) << returning.output;
  ASSERT_FALSE(freshLog.empty());
  EXPECT_EQ(freshLog, returningLog);
}

TEST(RunnerJobTest, InItsOwnWorldTheQuestListShowsNoRoadToTheSynthesisPage) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  // Only a synthesis quest's go button opens "newsynthesis", and the
  // world's quest list offers none: the player looks there, does not open
  // the page by key, and says why.
  std::string missing;
  EXPECT_NE(inOrder(run.output,
                    { "synthesis: tap daily for \"daily_quest\"", "popup daily_quest",
                      "synthesis: daily_quest shows no synthesis quest",
                      "tap daily_quest's close button",
                      "[summary] errand synthesis: nothing to do (daily_quest shows no synthesis "
                      "quest's go button, the road to newsynthesis)" },
                    &missing),
            std::string::npos)
      << missing << "\n" << run.output;
  EXPECT_FALSE(has(run.output, "page newsynthesis")) << run.output;
  EXPECT_FALSE(has(run.output, "card/doSynthesis")) << run.output;
}

TEST(RunnerJobTest, InItsOwnWorldThePlayerVisitsTheScreensTheOtherErrandsPassBy) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  // After the mix, each from the home page by its road: its own answer
  // applied and shown before its line says done.
  std::string missing;
  EXPECT_NE(
      inOrder(
          run.output,
          { "mix errand done",
            // The event popup by the event button, its quest event's tab.
            "home: tap btnEvent for event", "popup event",
            " events in tabs; tap the quest "
            "event's tab ",
            "tap event tab ", "\"Hero week\"", "event: done (",
            "tutorial popup: nothing to do (no way in: ",
            // The present row: the present whose next claim is a card, its
            // reveal; then the piece box's choice.
            "present 2 \"Spring box\" ready (2/3); its next claim grants a card", "tap present 2",
            "present/doGetPresent?seq=", "&id=2", "popup present_card_get",
            "present: done (claimed present 2 (claim 2, 1 left))",
            "tap present_card_get's close button", "present_card_get: done (",
            "present 3 \"Piece box\" ready", "popup pieceselect",
            "pieceselect shown; choose kind 1 (Sword x10)", "tap kind 1",
            "tap pieceselect's OK button", "&id=3&select=1", "rewardget: confirm",
            "pieceselect: done (",
            // The lucky-bag board and the kill goals.
            "home: tap btn_funevent2 for funevent2", "funevent2: the search mission is full",
            "funevent2/doReward?", "rewardget: confirm", "lucky bags 1 -> 2; close",
            "funevent2: done (", "home: tap btn_funevent3 for funevent3",
            "funevent3: group 1's daily goal reached (3/3); claim it",
            "funevent3/doGetDailyRewardFun3?", "funevent3: done (",
            // The package mail's pick.
            "home: tap post for package_item", "post_main: package mail 24; claim it",
            "popup package_item", "package_item: pick s0*1000", "tap package_item's claim button",
            "mail/dpGetRewardOne?", "selectedList=s0*1000", "package_item: done (",
            // The troop page's help, a release and a comparison.
            "home: tap btnCard for armyTypeInfo", "tap the army type help button",
            "popup armyTypeInfo", "tap armyTypeInfo's close button", "armyTypeInfo: done (",
            "Release: deck view shown", "tap the release-one button", "popup Release",
            "tap Release's yes button", "card/doReleaseOne?", "Release: done (took card ",
            "comparechar: deck view shown", "comparechar: strip card ", "popup comparechar",
            "tap comparechar's OK button", "player/doDeploy?", "comparechar: done (card ",
            // The grade-up of the card holding its pieces, its question and
            // reveal.
            "grade_up: card 1005 (grade 2) holds the pieces its grade costs",
            "tap card 1005 of the troop list", "tap the grade-up button", "popup grade_up",
            "grade_up shown: 25/20 pieces; grade up", "tap the question's yes button",
            "card/doGradeUp?", "tap the grade-up reveal",
            "grade_up: done (raised card 1005 "
            "to grade 3",
            // A costume bought and worn in the boutique.
            "home: tap btnShop for boutique costume", "tap the boutique button", "page boutique",
            "boutique: buy costume ", "tap the costume's buy button",
            "tap the question's yes button", "player/doCostumeBuy?", "; wear it",
            "tap the costume's wear button", "player/doCostumeEquip?",
            "boutique costume: done (bought and wore costume ",
            "[summary] end: page main (scene scMain), exit 0" },
          &missing),
      std::string::npos)
      << missing << "\n"
      << run.output;
  EXPECT_FALSE(has(run.output, "frames in vain")) << run.output;
}
