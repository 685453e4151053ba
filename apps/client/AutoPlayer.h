#pragma once
// A scripted player for the headless runner: once a frame it looks at what
// the client shows and answers it as a new player would - accepts the
// agreement, signs in as a guest, confirms the server the list marks (or
// the next open one; never a closed one), says yes to the download
// question, presses the start button, types a name on the name page,
// answers a lost connection's retry popup with "Retry" - and it prints a
// readable trace of scenes, pages, popups and the title's loading line as
// they change. The home page counts as reached once its page-loading cover
// is down.
//
// The login's tutorial battle is played by the battle hand (BattlePlayer),
// which answers its lessons; its closing fade leaves for the name page. In
// the story scene it reads each line once it is whole, traces it and
// presses Return, to the story's end.
//
// Once home, a new player's home page slides its character out and opens
// "new_tuto" by itself: the player presses through each script the speech
// overlay plays and taps through each claim's rewards, and closes the popup
// once nothing more plays (the home page then runs its attendance step).
// From the home page on, the errands act only through Hands (Hands.h): taps
// at controls' centres through the hit test, drags, the back and Enter
// keys, typing. They open what they need by the home page's own buttons
// (openFromHome; a button a finger could not tap, locked by the tutorial or
// covered, is traced and the errand given up; a screen no shipped button
// leads to is not opened, its errand has nothing to do). An errand that
// gives up leaves the screen as it is; before the next one starts the
// player answers what opened by itself (rewards, a tutorial line or step,
// a notice) and walks back to the home page by close and back buttons or
// the back key (towardHome). The collection errand: it opens the page,
// closes the complete puzzle's announcement, claims the claimable card
// collection, taps through "reward" and "rewardget" and goes back to the
// home page. Then its quest errand: it opens "daily_quest" by the home
// page's daily quest button, claims the claimable quest, taps through the
// reward popups and closes the popup, tracing the badges before and after.
// Then its gacha errand (GachaErrand.h): a draw on "gacha", its show to the
// result screen and back to "main". Then its troop errand (TroopErrand.h):
// "card_troop" by the home page's troop button, the first strip card placed
// on the first empty army slot, back home. Then its card detail errand
// (CardInfoErrand.h): "CardInfo" for deck 1's first army card by the troop
// page, a level-up, paging, the talent and equipment sections, closed. Then
// its card pages errand (CardPagesErrand.h): the card page "card" by the
// home page's button, a card awakened from its tile, the reveal waited out,
// closed ("card_deploy" and "card_info" have no road yet: nothing to do).
// Then its post errand: the post button (the normal mail list, then
// "post_main"), claims the card choice mail (picks as many cards as it
// allows, taps through the reveal), claims all the reward mail, taps
// through the rewards and closes the post box; then the duel errand, the
// duel button's "funevent": one duel (start, the first choice button it
// sees, the result's button, its rewards), closed. Then its equipment
// errand: the card information of its deck's first card by the troop page,
// its equipment tab, the weapon's place and its attach button ("attachment"
// in mode 1), the first free piece tapped, done once the card wears it.
// Then its skill card errand (SkillErrand.h). In the sample world its cash
// shop errand (CashShopErrand.h) follows: "pay_new" by the home page's dia
// read-out, the first dia pack bought and verified, closed, and
// "pay_package" by the package button. Then its battle errand: the story
// button's stage page, chapter 1, stage 1, attacks and lets the battle play
// by auto play (the auto face; by keys on a stage without it, as the
// combination tutorial of stage 1-1). Once the result screen shows its
// buttons it leaves by Escape (back after a win, leave after a loss; the
// main screen on a tutorial panel) and the errand ends when the main scene
// shows its page again. A step that waits too long is given up, traced,
// and the player goes on.
//
// After the mix (or after the other errands where there is no mix), the
// screens errand (ScreensErrand.h) visits the screens they pass by.
//
// Whenever "attendance" shows, the player taps today's day cell at its
// centre (through the hit test), waits for the claim's answer to redraw
// the popup, taps through the rewards it shows, claims the relay step that
// glows (once a run) and closes the popup; the chained "event_attend" it
// closes as it comes. The errands wait meanwhile.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BattlePlayer.h"
#include "CardDeployErrand.h"
#include "CardInfoErrand.h"
#include "CardPagesErrand.h"
#include "CashShopErrand.h"
#include "ExpeditionErrand.h"
#include "ForgeErrand.h"
#include "GachaErrand.h"
#include "GrowthErrand.h"
#include "GuildErrand.h"
#include "Hands.h"
#include "HomeButtons.h"
#include "InfiniteErrand.h"
#include "MixErrand.h"
#include "ModeHubErrand.h"
#include "PurchaseErrand.h"
#include "PvpErrand.h"
#include "PvpSeasonErrand.h"
#include "RelationErrand.h"
#include "ScreensErrand.h"
#include "ShopErrand.h"
#include "SkillErrand.h"
#include "SynthesisErrand.h"
#include "TowerErrand.h"
#include "TroopErrand.h"

class Response;
class selectServerButton;

class AutoPlayer {
public:
  AutoPlayer(std::ostream& trace, std::string playerName);

  // Fills the empty slots described above; call after installGameModules.
  void install();
  // Call once after each frame.
  void afterFrame(std::int64_t frame);

  // The page the main scene shows; none before.
  std::optional<std::string> pageReached() const;
  bool reachedHome() const;
  // The frame home was first reached at; none before.
  std::optional<std::int64_t> firstHome() const { return m_firstHome; }
  // Home reached and the errand behind (done or given up).
  bool finishedAtHome() const { return m_errand == Errand::Done && reachedHome(); }
  // The errand behind: at home, or, once a stage battle was played (or
  // could not be), back in the main scene.
  bool finished() const {
    return (finishedAtHome() || (m_errand == Errand::Done && m_battleOver)) && purchaseBehind() &&
           shopBehind() && forgeBehind() && synthesisBehind() && mixBehind() && growthBehind() &&
           relationBehind() && modeHubBehind() && pvpBehind() && seasonBehind() && towerBehind() &&
           guildBehind() && expeditionBehind() && infiniteBehind() &&
           (!m_errandsRun || (m_screens.done() && homeQuiet()));
  }
  bool battleAnswered() const { return m_battleAnswered; }
  // Left the battle's result screen and back on a page of the main scene.
  bool battleLeft() const { return m_battleLeft; }
  // Instead of the errands: once home, plays stage `stage` of chapter
  // `section` by keys, started from the stage page as a player starts it.
  void playStageBattle(int section, int stage) {
    m_battleStage = std::pair { section, stage };
    m_battleFirst = true;
    m_errandsRun = false;
  }
  // The seed of the stage battle started from the stage page; the login's
  // tutorial battle takes kOwnBattleSeed.
  void setStageBattleSeed(std::uint64_t seed);
  static constexpr std::uint64_t kOwnBattleSeed = 1;
  // Records the stage battle's BattleLog from its scene's start.
  void logStageBattle() { m_logBattle = true; }
  // Skips the errand: the job then ends at the first showing of home.
  void skipErrand() {
    m_errand = Errand::Done;
    m_errandsRun = false;
  }
  // The errands that spend real money (the cash shop's dia pack and its
  // packages, the starter pack): run only where this is on (the runner's
  // own sample world, or --purchases); off, each has the line "skipped".
  void runPurchases(bool on) { m_purchases = on; }
  static constexpr const char* kPurchaseSkipped =
      "a real-money purchase; --purchases runs it";
  int retries() const { return m_retries; }

  // What the run's summary tells: one line per errand, as each errand
  // reports its end ("collection: done (claimed collection 2 ...)"), and
  // each battle played.
  struct BattleSeen {
    std::string stage;
    std::uint64_t seed { 0 };
    std::string result;
  };
  // What became of an errand: done (its own request answered and its
  // result shown), nothing to do (the world offered none), not done, or
  // skipped (not run by choice: a real-money purchase without the flag).
  enum class Outcome { Done, NothingToDo, NotDone, Skipped };
  void reportErrand(const std::string& errand, Outcome outcome, const std::string& why);
  // Done or not; a done errand whose outcome begins "nothing to" (and a
  // given-up one whose reason begins "nothing to do") had nothing to do.
  void reportErrand(const std::string& errand, bool done, const std::string& why);
  // Some errand was not done.
  bool anErrandNotDone() const { return m_notDone > 0; }
  const std::vector<std::string>& errandReports() const { return m_errandReports; }
  // At the run's end: every errand of the main job that has no line yet
  // gets one ("not done (not reached)"; attendance, which answers a popup
  // of its own, "nothing to do" when the popup never showed at home).
  void closeReports();
  // Every errand of the main job, in the order they run.
  static std::vector<std::string> errandNames();
  const std::vector<BattleSeen>& battlesSeen() const { return m_battles; }
  // The name page was met: the login made a new player.
  bool madeName() const { return m_nameTries > 0; }
  // Why the asked stage could not be played (locked, or no such stage);
  // empty when it could.
  const std::string& stageRefused() const { return m_stageRefused; }

  void note(const std::string& line);
  // Asked before a failure's popup (the retry popup, a message) is
  // answered: false holds the answer (a wait before the retry, or no more
  // retries). Unset, every popup is answered at once.
  std::function<bool()> mayAnswerFailure;
  // The retry popup's answer: "Retry" (the default) or "to title".
  void answerRetryWithTitle(bool toTitle) { m_retryToTitle = toTitle; }

private:
  void traceChanges();
  // Keeps each request the game queues with the frame it was queued at; a
  // refusal (error type 3) answering one is handed to the errands once its
  // message shows (ErrandScreen::refusalShown).
  void watchRequests();
  // The errand of the player's own steps under way (collection, quest,
  // post, duel, equipment) ends at once when the server refused a request
  // it sent, "refused: <message>". True when it ended.
  bool ownErrandRefused();
  static bool pageCoverShown();
  bool answerRetry();
  // A failure's popup shows and mayAnswerFailure holds its answer.
  bool holdFailureAnswer();
  bool chooseServer(selectServerButton& list);
  bool answerPopup();
  // The attendance popups, as described above; true while one is on top.
  bool answerAttendance();
  // The relay's glowing step claimed before the popup closes, once a run;
  // true while it acts or waits.
  bool claimRelay(class AttendancePopup& attend);
  bool playTitle();
  bool playMain();
  bool playStory();
  bool playErrand();
  bool playQuestErrand();
  bool playPostErrand();
  // The card choice mail's claim: its picker, the picks, the reveal.
  bool playCardChoiceClaim();
  bool playFuneventErrand();
  bool playBattleErrand();
  bool playTutorialErrand();
  // The home page shown, with nothing opening, sliding, playing or asked.
  bool homeQuiet() const;
  // Opens what the home page's own button for the key opens, tapped at its
  // centre (HomeButtons); a key the page has no button for opens by
  // `byKey` (a page by GameView::loadPage when none is given), traced.
  // False, traced, when the button refuses the tap (locked, covered).
  // False with the reason in m_openRefused when the page has no such button
  // or it refuses the tap.
  bool openFromHome(const std::string& key);
  // Between errands: answers what opened by itself (rewards, a tutorial
  // line, a notice) and walks back to the home page by taps (close
  // buttons, back buttons, the back key). True when it acted.
  bool towardHome();
  // The purchase errand follows a battle left for its page.
  bool purchaseBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_purchase.done() ||
           m_purchaseReported;
  }
  // The item shop errand follows the purchase errand.
  bool shopBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_shop.done();
  }
  // The forge errand follows the item shop errand.
  bool forgeBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_forge.done();
  }
  bool synthesisBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_synthesis.done();
  }
  // The mix errand follows the synthesis errand; one look a frame.
  bool playMix();
  // Presses the tutorial overlay's shown line on; false when none shows.
  bool pressTutorialLine();
  // After every other errand: the screens they pass by (ScreensErrand.h).
  bool playScreens();
  bool mixBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_mix.done();
  }
  // The lord, research and buff errands follow the mix errand.
  bool growthBehind() const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || m_growth.done();
  }
  bool playGrowth();
  // The errands after the growth errands, in order: relation, mode hub,
  // PvP, PvP season, tower, guild, expedition, infinite. One look a frame each; each starts from
  // a quiet home page.
  template <class E>
  bool lateBehind(const E& errand) const {
    return !m_errandsRun || !m_battleOver || m_battleFirst || errand.done();
  }
  bool relationBehind() const { return lateBehind(m_relation); }
  bool modeHubBehind() const { return lateBehind(m_modeHub); }
  bool pvpBehind() const { return lateBehind(m_pvp); }
  bool seasonBehind() const { return lateBehind(m_season); }
  bool towerBehind() const { return lateBehind(m_tower); }
  bool guildBehind() const { return lateBehind(m_guild); }
  bool expeditionBehind() const { return lateBehind(m_expedition); }
  bool infiniteBehind() const { return lateBehind(m_infinite); }
  // Plays an errand with one summary line, reported once it is done.
  template <class E>
  bool playReported(E& errand, bool& reported, const char* name);
  bool playSeason();
  // The result screen: waits for its buttons, then Escape.
  bool leaveResult();
  std::string rewardsShown() const;
  static class Page_Stage* stagePage();
  void seedNextBattle();
  std::string questBadges() const;
  bool tapRewardPopup();
  bool playEquipErrand();
  void errandStep(int next, const std::string& line);
  void leaveErrand(const std::string& why);

  // The errand's steps, in order.
  struct Errand {
    enum Step : int {
      AtHome,
      TutoScripts,
      CollectionHome,
      OpenPage,
      ClosePuzzle,
      ClaimCollection,
      TapRewards,
      Back,
      QuestHome,
      OpenDaily,
      ClaimDaily,
      QuestRewards,
      CloseDaily,
      GachaRun,
      TroopRun,
      CardInfoRun,
      CardPagesRun,
      PostHome,
      PostOpen,
      PostChoice,
      PostChoicePick,
      PostChoiceReveal,
      PostClaimAll,
      PostRewards,
      PostClose,
      FunOpen,
      FunPlay,
      FunRewards,
      FunClose,
      EquipHome,
      EquipRoad,
      EquipSection,
      EquipAttach,
      EquipTap,
      EquipWorn,
      EquipClose,
      BattleHome,
      StagePage,
      StageDetail,
      Attack,
      InBattle,
      ResultButtons,
      Leaving,
      Done
    };
  };

  std::ostream& m_trace;
  // The requests in the game's queue and the frame each was queued at; the
  // refusals answered, waiting for their message to show.
  std::vector<std::pair<std::shared_ptr<Response>, std::int64_t>> m_requests;
  struct AnsweredRefusal {
    std::int64_t sentAt { 0 };
    std::int64_t answeredAt { 0 };
    std::string text;
  };
  std::vector<AnsweredRefusal> m_refusals;
  // The message of the last refusal shown.
  std::string m_refusalShown;
  // The errand of the player's own steps that the refusals answer, and the
  // frame it began at.
  int m_ownErrand { -1 };
  std::int64_t m_ownErrandSince { 0 };
  Hands m_hands { [this](const std::string& line) { note(line); } };
  std::string m_openRefused;
  ErrandScreen::CardInfoRoad m_cardRoad;
  int m_equipWorn { 0 };
  int m_equipPiece { 0 };
  std::string m_funeventGot;
  int m_notDone { 0 };
  // The last frame towardHome saw something play, load or be asked.
  std::int64_t m_busyAt { 0 };
  // The errands run (not skipped, nor a stage battle asked instead).
  bool m_errandsRun { true };
  // Why the day's tap was refused; the first showing's line was written.
  std::string m_attendanceGot;
  bool m_attendanceReported { false };
  // The relay step tapped (0: none) and when; its line was written.
  int m_relayStep { 0 };
  std::int64_t m_relayTapped { 0 };
  bool m_relayReported { false };
  std::string m_playerName;
  std::int64_t m_frame { 0 };
  std::int64_t m_lastAction { -100 };
  std::optional<std::string> m_scene;
  std::optional<std::string> m_page;
  // The login's stores were noted since the page last changed.
  std::string m_popup;
  std::string m_loadingLine;
  int m_basePopups { 0 };
  int m_nameTries { 0 };
  // The duel of the funevent step was played to its result.
  bool m_funeventPlayed { false };
  bool m_storyTold { false };
  // Lines of the speech overlay pressed, and the first script's end seen.
  int m_tutoLines { 0 };
  // When home was reached for the tutorial's lead-in.
  std::optional<std::int64_t> m_tutoSince;
  // The home page's tutorial button was tapped to take up a step left open.
  bool m_tutoResumed { false };
  int m_basePopupsAtName { 0 };
  // The messages answered before the post box's claim-all.
  int m_basePopupsAtClaim { 0 };
  int m_retries { 0 };
  int m_errand { Errand::AtHome };
  std::int64_t m_errandSince { 0 };
  int m_rewardTaps { 0 };
  // The day cell of "attendance" tapped (0: none yet) and when.
  int m_attendDay { 0 };
  std::int64_t m_attendTapped { 0 };
  int m_equipCard { 0 };
  std::optional<std::int64_t> m_firstHome;
  bool m_homeNoted { false };
  bool m_noOpenServerTold { false };
  bool m_retryToTitle { false };
  BattlePlayer m_battle;
  // The stage the battle errand plays; chapter 1, stage 1 after the quest
  // errand unless a stage was asked for.
  std::optional<std::pair<int, int>> m_battleStage;
  // The asked stage replaces the other errands (and is played by keys).
  bool m_battleFirst { false };
  bool m_battleAnswered { false };
  bool m_battleOver { false };
  bool m_battleLeft { false };
  bool m_logBattle { false };
  std::vector<std::string> m_errandReports;
  std::vector<BattleSeen> m_battles;
  // What the errand under way got (the claim), for its report.
  std::string m_errandGot;
  std::string m_stageRefused;
  // Ends the stage battle's errand for a stage the page does not offer:
  // locked, or no such stage.
  bool refuseStage(int section, int stage, const std::string& why = {});
  void noteBattleResult();
  void noteBattleLeft();
  std::uint64_t m_stageSeed { 1 };
  bool m_purchases { false };
  bool m_purchaseReported { false };
  bool m_cashShopReported { false };
  PurchaseErrand m_purchase { [this](const std::string& line) { note(line); } };
  GachaErrand m_gacha { [this](const std::string& line) { note(line); } };
  // Runs between the quest errand and the post errand.
  TroopErrand m_troop { [this](const std::string& line) { note(line); } };
  SkillErrand m_skill { [this](const std::string& line) { note(line); } };
  SkillMemberLook m_memberLook { [this](const std::string& line) { note(line); } };
  bool m_shopReported { false };
  ShopErrand m_shop { [this](const std::string& line) { note(line); } };
  bool m_forgeReported { false };
  ForgeErrand m_forge { [this](const std::string& line) { note(line); } };
  bool m_synthesisReported { false };
  SynthesisErrand m_synthesis { [this](const std::string& line) { note(line); } };
  bool m_mixReported { false };
  MixErrand m_mix { [this](const std::string& line) { note(line); } };
  GrowthErrand m_growth { [this](const std::string& line) { note(line); },
                          [this](const std::string& part, bool done, const std::string& why) {
                            reportErrand(part, done, why);
                          } };
  bool m_pvpReported { false };
  PvpErrand m_pvp { [this](const std::string& line) { note(line); } };
  bool m_guildReported { false };
  GuildErrand m_guild { [this](const std::string& line) { note(line); } };
  bool m_expeditionReported { false };
  ExpeditionErrand m_expedition { [this](const std::string& line) { note(line); } };
  bool m_infiniteReported { false };
  InfiniteErrand m_infinite { [this](const std::string& line) { note(line); },
                              [this] { m_battle.playByAuto(); } };
  PvpSeasonErrand m_season { [this](const std::string& line) { note(line); },
                             [this](const std::string& part, bool done, const std::string& why) {
                               reportErrand(part, done, why);
                             } };
  bool m_towerReported { false };
  TowerErrand m_tower { [this](const std::string& line) { note(line); } };
  bool m_relationReported { false };
  RelationErrand m_relation { [this](const std::string& line) { note(line); } };
  bool m_modeHubReported { false };
  ModeHubErrand m_modeHub { [this](const std::string& line) { note(line); } };
  CashShopErrand m_cashShop { [this](const std::string& line) { note(line); } };
  CardInfoErrand m_cardInfo { [this](const std::string& line) { note(line); } };
  bool m_cardDeployReported { false };
  CardDeployErrand m_cardDeploy { [this](const std::string& line) { note(line); } };
  CardPagesErrand m_cardPages { [this](const std::string& line) { note(line); } };
  ScreensErrand m_screens { [this](const std::string& line) { note(line); } };
};
