#pragma once
// The sample world the client runner and the login flow test play in: the
// stand-in game server on 127.0.0.1 with the fixture answers of the title
// (asset info, login-server list, master tables, "auth/Login",
// "auth/UserData"), the title's asset bundles under "/bundles", and the
// account of one new player. The account has no name until "auth/doMake"
// gives it one; from then on the user-data answer carries the name, so a
// second login of the same world goes straight to the home page. With
// rememberPlayerBeside(dataFolder) the name also outlives the world: it is
// kept in a file beside the client's data folder, so the next run on that
// folder is a returning player's login.
//
// The card actions: "player/doDeploy" answers with the player and the deck
// sent (error code 3 for a deck number other than 1 to 3), "card/doDeployAuto"
// is refused (code 3), and "card/CollectionCheck" marks the collection
// complete (chk_reward 1), which later logins' collection lists keep.
//
// The battles: "defence/doDefence" for stages 1-1 and 1-2 answers their own
// start (a seven-card deck, key "k-1-1" or "k-1-2"; both stage rows carry a
// spawn script of knights and archers); other stages get the shared
// fixture. Stage 1-1 is the combination tutorial, which deals the
// tutorial's own two cards (no hand) instead of the deck; 1-2 deals it. "defence/doDefenceEnd"
// follows the result sent: 1 the win (rewards, the next stage open), 2 the
// loss (the player only), anything else refused (code 3). "war/doWar" pairs
// the player's twelve war slots (three armies) with an opponent of two.
// Answers a test sets go before these.
//
// The server runs on its own threads; the world's state is guarded and may
// be read from the test's thread.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "testing/StandInServer.h"

namespace testkit {

class SampleWorld {
public:
  SampleWorld();
  ~SampleWorld();
  SampleWorld(const SampleWorld&) = delete;
  SampleWorld& operator=(const SampleWorld&) = delete;

  // False when the server cannot bind.
  bool start();
  void stop();

  StandInServer& server() { return m_server; }
  // "http://127.0.0.1:PORT": both the login and the game server.
  std::string baseUrl() const { return m_server.baseUrl(); }

  // The name "auth/doMake" accepted; none before.
  std::optional<std::string> playerName() const;

  // The sample banquet buff of the user data ends this many seconds after
  // the world's login time (the server time its login answer gives); it
  // outlasts the tutorial battle, so home shows it running.
  static constexpr int kBanquetBufSeconds = 90;
  // The user data's claimable card collection: every member held, its
  // record at chk_reward 1. "card/getCollectionReward" for it (or for one
  // the login's "card/CollectionCheck" completed) grants the fixture's
  // silver, experience and card and marks it taken (2).
  static constexpr int kClaimableCollection = 2;
  // The quest actions ("quest2/...") answer the fixtures of game/quest2
  // with the current player record. The quest list holds one claimable
  // daily quest (kClaimableDailyQuest), a daily and a weekly quest the claim
  // parameter names, a main quest and two "reach" quests the player's level
  // meets: "quest2/checkReady" keeps kStuckReachQuest in progress and
  // refuses kRefusedReachQuest (error code 3).
  static constexpr int kClaimableDailyQuest = 301;
  static constexpr int kStuckReachQuest = 201;
  static constexpr int kRefusedReachQuest = 202;
  // That end, in server seconds.
  static std::int64_t banquetBufEnd();
  // Keeps the name "auth/doMake" accepts in memoryFileFor(dataFolder), and
  // takes the name already kept there, if any. A file that cannot be read or
  // holds no usable name counts as none; a failed write is reported on
  // stderr and leaves the world's own name in place.
  void rememberPlayerBeside(const std::filesystem::path& dataFolder);
  // "<folder>.sample-player", beside the folder.
  static std::filesystem::path memoryFileFor(const std::filesystem::path& dataFolder);

  // The start answer of stage 1-1 or 1-2 (1 or 2) as the world gives it,
  // with chapter 1's record of cleared stages (a digit per stage, 1 for
  // cleared: "110" has cleared 1-1 and 1-2, which shows a repeat run's
  // auto face).
  static std::string stageStartText(int stage, const std::string& stageReward = "000");

  static std::filesystem::path fixtureRoot();
  // A fixture answer's text by its path under the fixture root
  // ("game/error/code3.xml": a server error of code 3); empty when absent.
  static std::string fixtureText(const std::filesystem::path& relative);
  static std::filesystem::path bundleFolder();

private:
  std::optional<StandInAnswer> makeName(const StandInRequest& request);
  std::optional<StandInAnswer> userData(const StandInRequest& request);
  static std::optional<StandInAnswer> tableText(const StandInRequest& request);
  static std::optional<StandInAnswer> stageStart(const StandInRequest& request);
  std::optional<StandInAnswer> stageEnd(const StandInRequest& request);
  std::optional<StandInAnswer> deploy(const StandInRequest& request);
  std::optional<StandInAnswer> collectionCheck(const StandInRequest& request);
  std::optional<StandInAnswer> collectionReward(const StandInRequest& request);
  std::optional<StandInAnswer> questAnswer(const std::string& action) const;
  // The user data as answered now (name and checked collections in).
  std::string currentUserData() const;

  StandInServer m_server;
  mutable std::mutex m_mutex;
  std::optional<std::string> m_name;
  std::string m_userData;
  std::set<int> m_checkedCollections;
  // Collections whose reward was claimed here (their record at 2).
  std::set<int> m_takenCollections;
  std::filesystem::path m_memoryFile;
  // The furthest stage of chapter 1 the player may play: the login's
  // "last_stage", one past the best stage won (kept with the name).
  int m_lastStage { 1 };
};

}  // namespace testkit
