#pragma once
// Sign-in with Apple Game Center and the identity signature the game server
// checks, and the local stand-in. Answers arrive on a later poll of the
// main-thread queue. The signature and salt are secrets: never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/CompletionQueue.h"

namespace engine {

struct GameCenterIdentity {
  std::string publicKeyUrl;
  std::int64_t timestamp { 0 };
  std::string signature;
  std::string salt;
  std::string playerId;
  std::string alias;
  std::string bundleId;
};

class GameCenterSignIn {
public:
  virtual ~GameCenterSignIn() = default;

  virtual bool isSignedIn() const = 0;
  virtual void signIn(std::function<void(bool)> onSignedIn) = 0;
  // Exactly one of the two runs, later.
  virtual void generateIdentitySignature(
      std::function<void(const GameCenterIdentity&)> onSucceeded,
      std::function<void(const std::string& reason)> onFailed) = 0;

  // Empty while nobody is signed in.
  virtual std::string localUserId() const = 0;
  virtual std::string localUserName() const = 0;
};

struct GameCenterSettings {
  GameCenterIdentity identity { "https://local.invalid/public.cer",
                                1700000000000,
                                "bG9jYWwtc2lnbmF0dXJl",
                                "bG9jYWwtc2FsdA==",
                                "G:local0001",
                                "Local Player",
                                "local.bundle" };
  std::string signInFailure;     // non-empty: sign-ins fail
  std::string signatureFailure;  // non-empty: signatures fail with this reason
  bool signedInAtStart { false };
};

class LocalGameCenterSignIn : public GameCenterSignIn {
public:
  LocalGameCenterSignIn(GameCenterSettings settings, CompletionQueue& mainThread);

  bool isSignedIn() const override { return m_signedIn; }
  void signIn(std::function<void(bool)> onSignedIn) override;
  void generateIdentitySignature(std::function<void(const GameCenterIdentity&)> onSucceeded,
                                 std::function<void(const std::string& reason)> onFailed) override;
  std::string localUserId() const override;
  std::string localUserName() const override;

  // Scripting.
  GameCenterSettings& settings() { return m_settings; }
  int signInRequests() const { return m_signInRequests; }

private:
  GameCenterSettings m_settings;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  bool m_signedIn { false };
  int m_signInRequests { 0 };
};

}  // namespace engine
