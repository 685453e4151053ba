#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Console.h"
#include "engine/platform/GameCenterSignIn.h"
#include "engine/platform/PlayGamesSignIn.h"

using namespace engine;

namespace {

PlayGamesSettings playGamesAccount() {
  PlayGamesSettings s;
  // Both tokens contain "SECRET", so the log test can find either with one search.
  s.account = { "g-777", "누리", "id-token-SECRET-1", "auth-code-SECRET-2" };
  return s;
}

// The order counts: activate is ignored before initialize, and without both a sign-in is refused.
// Debug logging is switched on so that the log test covers its output too.
void readyPlayGames(PlayGamesSignIn& s) {
  s.configure({ .requestServerAuthCode = true, .forceRefresh = false, .requestIdToken = true });
  s.initialize();
  s.setDebugLog(true);
  s.activate();
}

// One sign-in service seen through what both have in common.
struct SignInProbe {
  // Functions rather than a base class, because the services differ in their names: the user id is
  // userId() on one and localUserId() on the other.
  std::function<void(std::function<void(bool)>)> signIn;
  std::function<bool()> isSignedIn;
  std::function<std::string()> userId;
};

}  // namespace

TEST(SignIn, BothServicesAnswerOnALaterPollWithTheScriptedOutcome) {
  struct Case {
    const char* name;
    // The second parameter keeps the service alive. A shared_ptr<void> can hold either type and
    // still destroys it as what it really is.
    std::function<SignInProbe(CompletionQueue&, std::shared_ptr<void>&)> make;
    bool succeeds;
    std::string userId;
    std::string loggedError;
  };
  Case cases[] = {
    { "play games account",
      [](CompletionQueue& q, std::shared_ptr<void>& keep) {
        auto s = std::make_shared<LocalPlayGamesSignIn>(playGamesAccount(), q);
        readyPlayGames(*s);
        keep = s;
        return SignInProbe { [s](auto cb) { s->signIn(cb); }, [s] { return s->isSignedIn(); },
                             [s] { return s->userId(); } };
      },
      true, "g-777", "" },
    { "play games error",
      [](CompletionQueue& q, std::shared_ptr<void>& keep) {
        auto settings = playGamesAccount();
        settings.failure = "network unreachable";
        auto s = std::make_shared<LocalPlayGamesSignIn>(settings, q);
        readyPlayGames(*s);
        keep = s;
        return SignInProbe { [s](auto cb) { s->signIn(cb); }, [s] { return s->isSignedIn(); },
                             [s] { return s->userId(); } };
      },
      false, "", "network unreachable" },
    { "game center account",
      [](CompletionQueue& q, std::shared_ptr<void>& keep) {
        auto s = std::make_shared<LocalGameCenterSignIn>(GameCenterSettings {}, q);
        keep = s;
        return SignInProbe { [s](auto cb) { s->signIn(cb); }, [s] { return s->isSignedIn(); },
                             [s] { return s->localUserId(); } };
      },
      true, "G:local0001", "" },
    { "game center error",
      [](CompletionQueue& q, std::shared_ptr<void>& keep) {
        GameCenterSettings settings;
        settings.signInFailure = "user declined";
        auto s = std::make_shared<LocalGameCenterSignIn>(settings, q);
        keep = s;
        return SignInProbe { [s](auto cb) { s->signIn(cb); }, [s] { return s->isSignedIn(); },
                             [s] { return s->localUserId(); } };
      },
      false, "", "user declined" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Console::clear();
    // Declared before keep and probe, so it is destroyed after the service that was given it.
    CompletionQueue queue;
    std::shared_ptr<void> keep;
    SignInProbe probe = c.make(queue, keep);
    std::optional<bool> answer;
    probe.signIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    queue.poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.succeeds);
    EXPECT_EQ(probe.isSignedIn(), c.succeeds);
    EXPECT_EQ(probe.userId(), c.userId);
    // An empty loggedError means the case expects no particular line, so the check passes without
    // looking.
    EXPECT_TRUE(c.loggedError.empty() || Console::contains(c.loggedError)) << c.loggedError;
  }
}

TEST(PlayGamesSignIn, GivesEachTokenOnlyWhenTheConfigurationAskedForIt) {
  struct Case {
    PlayGamesConfig config;
    std::string idToken;
    std::string authCode;
  };
  // The flags stand for requestServerAuthCode, forceRefresh and requestIdToken, in that order. So
  // { true, false, false } asks for the auth code alone, and the id token must stay empty although
  // the account has one.
  Case cases[] = {
    { { false, false, false }, "", "" },
    { { false, false, true }, "id-token-SECRET-1", "" },
    { { true, false, false }, "", "auth-code-SECRET-2" },
    { { true, false, true }, "id-token-SECRET-1", "auth-code-SECRET-2" },
  };
  for (const auto& c : cases) {
    CompletionQueue queue;
    LocalPlayGamesSignIn s(playGamesAccount(), queue);
    s.configure(c.config);
    s.initialize();
    s.activate();
    // An empty callback is accepted; the outcome is read from the service instead.
    s.signIn({});
    queue.poll();
    ASSERT_TRUE(s.isSignedIn());
    EXPECT_EQ(s.idToken(), c.idToken);
    EXPECT_EQ(s.serverAuthCode(), c.authCode);
    EXPECT_EQ(s.displayName(), "누리");
  }
}

TEST(PlayGamesSignIn, RefusesToSignInBeforeItIsInitialisedAndActivated) {
  CompletionQueue queue;
  LocalPlayGamesSignIn s(playGamesAccount(), queue);
  s.activate();  // without initialise: ignored
  std::optional<bool> answer;
  s.signIn([&](bool ok) { answer = ok; });
  queue.poll();
  // An optional without a value does not equal false, so this also shows that the callback was
  // called: a refusal is answered, not swallowed.
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(s.isSignedIn());
}

TEST(PlayGamesSignIn, SignOutAndALaterFailureLeaveNobodySignedIn) {
  CompletionQueue queue;
  auto settings = playGamesAccount();
  // The account is present once the service is activated, without a signIn call.
  settings.signedInAtStart = true;
  LocalPlayGamesSignIn s(settings, queue);
  readyPlayGames(s);
  EXPECT_TRUE(s.isSignedIn());  // the service still held the account
  s.signOut();
  EXPECT_FALSE(s.isSignedIn());
  EXPECT_EQ(s.userId(), "");
  EXPECT_EQ(s.idToken(), "");

  s.signIn({});
  queue.poll();
  ASSERT_TRUE(s.isSignedIn());
  // Makes the next sign-in fail while a player is signed in. The failure has to clear that player,
  // not leave the earlier account in place.
  s.failWith("token expired");
  std::optional<bool> answer;
  s.signIn([&](bool ok) { answer = ok; });
  queue.poll();
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(s.isSignedIn());
  // Counts the two signIn calls; the account held from the start adds none.
  EXPECT_EQ(s.signInRequests(), 2);
}

TEST(GameCenterSignIn, IdentitySignatureSucceedsOnlyForASignedInPlayer) {
  struct Case {
    const char* name;
    bool signIn;
    std::string signatureFailure;
    std::string reason;  // empty: succeeds
  };
  Case cases[] = {
    { "signed in", true, "", "" },
    { "not signed in", false, "", "not authenticated" },
    { "scripted failure", true, "keychain locked", "keychain locked" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionQueue queue;
    GameCenterSettings settings;
    settings.identity.timestamp = 1712345678901;
    // Left empty in the first two cases, so the second one fails for lack of a player and not
    // because of the script.
    settings.signatureFailure = c.signatureFailure;
    LocalGameCenterSignIn s(settings, queue);
    if (c.signIn) {
      s.signIn({});
      // Sign-in completes on this poll. Without it the signature would be asked for with nobody
      // signed in.
      queue.poll();
    }
    std::optional<GameCenterIdentity> identity;
    std::optional<std::string> reason;
    s.generateIdentitySignature([&](const GameCenterIdentity& i) { identity = i; },
                                [&](const std::string& r) { reason = r; });
    // Neither callback may run inside the call.
    EXPECT_FALSE(identity || reason);
    queue.poll();
    if (c.reason.empty()) {
      ASSERT_TRUE(identity.has_value());
      EXPECT_FALSE(reason.has_value());
      EXPECT_EQ(identity->timestamp, 1712345678901);
      // The settings script only the timestamp here; player id and alias have to match the
      // signed-in player.
      EXPECT_EQ(identity->playerId, s.localUserId());
      EXPECT_EQ(identity->alias, s.localUserName());
    } else {
      ASSERT_TRUE(reason.has_value());
      EXPECT_FALSE(identity.has_value());
      // The expected words need only appear somewhere in the reason, which may say more.
      EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
    }
  }
}

TEST(SignIn, TokensSignaturesAndSaltsNeverReachTheLog) {
  Console::clear();
  CompletionQueue queue;
  LocalPlayGamesSignIn play(playGamesAccount(), queue);
  readyPlayGames(play);
  play.signIn({});
  GameCenterSettings gc;
  gc.identity.signature = "SIG-SECRET-3";
  gc.identity.salt = "SALT-SECRET-4";
  LocalGameCenterSignIn center(gc, queue);
  center.signIn({});
  // The Game Center player must be signed in before the signature is requested; otherwise the
  // request would be refused and the signature and salt never come into play.
  queue.poll();
  center.generateIdentitySignature({}, {});
  queue.poll();
  // An empty log would let the next check pass without meaning.
  ASSERT_FALSE(Console::lines().empty());
  EXPECT_FALSE(Console::contains("SECRET"));
}
