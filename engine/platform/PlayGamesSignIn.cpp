#include "engine/platform/PlayGamesSignIn.h"

#include "engine/core/Console.h"

namespace engine {

LocalPlayGamesSignIn::LocalPlayGamesSignIn(PlayGamesSettings settings, CompletionQueue& mainThread)
    : m_settings(std::move(settings)), m_mainThread(mainThread) {
  m_signedIn = m_settings.signedInAtStart && m_settings.failure.empty();
}

void LocalPlayGamesSignIn::initialize() {
  m_initialized = true;
  trace("initialised");
}

void LocalPlayGamesSignIn::activate() {
  if (!m_initialized) {
    Console::warning("[play games] activate before initialise; ignored");
    return;
  }
  m_active = true;
  trace("activated");
}

void LocalPlayGamesSignIn::signIn(std::function<void(bool)> onSignedIn) {
  ++m_signInRequests;
  m_mainThread.post(m_life,
                    [this, onSignedIn = std::move(onSignedIn)] { finishSignIn(onSignedIn); });
}

void LocalPlayGamesSignIn::finishSignIn(const std::function<void(bool)>& onSignedIn) {
  bool ok = false;
  if (!m_active) {
    Console::warning("[play games] sign-in failed: the client was not initialised and activated");
  } else if (!m_settings.failure.empty()) {
    Console::warning("[play games] sign-in failed: " + m_settings.failure);
  } else {
    ok = true;
    m_signedIn = true;
    Console::info("[play games] signed in as " + m_settings.account.id);
  }
  if (!ok) m_signedIn = false;
  if (onSignedIn) onSignedIn(ok);
}

void LocalPlayGamesSignIn::signOut() {
  ++m_signOuts;
  if (m_signedIn) Console::info("[play games] signed out");
  m_signedIn = false;
}

std::string LocalPlayGamesSignIn::userId() const {
  return m_signedIn ? m_settings.account.id : std::string();
}

std::string LocalPlayGamesSignIn::displayName() const {
  return m_signedIn ? m_settings.account.name : std::string();
}

std::string LocalPlayGamesSignIn::idToken() const {
  return m_signedIn && m_config.requestIdToken ? m_settings.account.idToken : std::string();
}

std::string LocalPlayGamesSignIn::serverAuthCode() const {
  return m_signedIn && m_config.requestServerAuthCode ? m_settings.account.serverAuthCode
                                                      : std::string();
}

void LocalPlayGamesSignIn::succeedWith(PlayGamesAccount account) {
  m_settings.account = std::move(account);
  m_settings.failure.clear();
}

void LocalPlayGamesSignIn::failWith(std::string error) {
  m_settings.failure = error.empty() ? "sign-in failed" : std::move(error);
}

void LocalPlayGamesSignIn::trace(const std::string& text) const {
  if (m_debugLog) Console::debug("[play games] " + text);
}

}  // namespace engine
