#pragma once
// Sign-in with a Google Play Games account, as the title and the account link
// use it, and its local stand-in. The stand-in signs in a configured account or
// fails with a configured error; the answer arrives on a later poll of the
// main-thread queue, as the real service answers on a later frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/CompletionQueue.h"

namespace engine {

struct PlayGamesConfig {
  bool requestServerAuthCode { false };
  bool forceRefresh { false };
  bool requestIdToken { false };
};

class PlayGamesSignIn {
public:
  virtual ~PlayGamesSignIn() = default;

  virtual void configure(const PlayGamesConfig& config) = 0;
  virtual void initialize() = 0;
  virtual void setDebugLog(bool on) = 0;
  virtual void activate() = 0;

  virtual bool isSignedIn() const = 0;
  // `onSignedIn` receives success; it runs later, never inside this call.
  virtual void signIn(std::function<void(bool)> onSignedIn) = 0;
  virtual void signOut() = 0;

  // Empty while nobody is signed in. The two tokens are given only when the
  // configuration asked for them.
  virtual std::string userId() const = 0;
  virtual std::string displayName() const = 0;
  virtual std::string idToken() const = 0;
  virtual std::string serverAuthCode() const = 0;
};

struct PlayGamesAccount {
  std::string id { "g-local-0001" };
  std::string name { "Local Player" };
  std::string idToken { "local-id-token" };
  std::string serverAuthCode { "local-server-auth-code" };
};

struct PlayGamesSettings {
  PlayGamesAccount account;
  // Non-empty: every sign-in fails and this error is logged.
  std::string failure;
  // The service still holds the account from an earlier run.
  bool signedInAtStart { false };
};

class LocalPlayGamesSignIn : public PlayGamesSignIn {
public:
  LocalPlayGamesSignIn(PlayGamesSettings settings, CompletionQueue& mainThread);

  void configure(const PlayGamesConfig& config) override { m_config = config; }
  void initialize() override;
  void setDebugLog(bool on) override { m_debugLog = on; }
  void activate() override;

  bool isSignedIn() const override { return m_signedIn; }
  void signIn(std::function<void(bool)> onSignedIn) override;
  void signOut() override;

  std::string userId() const override;
  std::string displayName() const override;
  std::string idToken() const override;
  std::string serverAuthCode() const override;

  // Scripting: the outcome of the sign-ins that follow.
  void succeedWith(PlayGamesAccount account);
  void failWith(std::string error);

  int signInRequests() const { return m_signInRequests; }
  int signOuts() const { return m_signOuts; }
  bool debugLog() const { return m_debugLog; }

private:
  void finishSignIn(const std::function<void(bool)>& onSignedIn);
  void trace(const std::string& text) const;

  PlayGamesSettings m_settings;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  PlayGamesConfig m_config;
  bool m_initialized { false };
  bool m_active { false };
  bool m_debugLog { false };
  bool m_signedIn { false };
  int m_signInRequests { 0 };
  int m_signOuts { 0 };
};

}  // namespace engine
