/*
 * Answers sign-in and signature requests from scripted settings on a later poll of the main-thread
 * queue. The settings and the signed-in flag are read when the answer runs, not when it is
 * requested, so changes made in between count. The posts carry m_life, so a destroyed object's
 * callbacks are skipped.
 */
#include "engine/platform/GameCenterSignIn.h"

#include "engine/core/Console.h"

namespace engine {

LocalGameCenterSignIn::LocalGameCenterSignIn(GameCenterSettings settings,
                                             CompletionQueue& mainThread)
    : m_settings(std::move(settings)), m_mainThread(mainThread) {
  // A scripted sign-in failure outweighs signedInAtStart.
  m_signedIn = m_settings.signedInAtStart && m_settings.signInFailure.empty();
}

void LocalGameCenterSignIn::signIn(std::function<void(bool)> onSignedIn) {
  ++m_signInRequests;
  m_mainThread.post(m_life, [this, onSignedIn = std::move(onSignedIn)] {
    bool ok = m_settings.signInFailure.empty();
    // A failed attempt also ends an earlier sign-in.
    m_signedIn = ok;
    if (ok) {
      Console::info("[game center] signed in as " + m_settings.identity.playerId);
    } else {
      Console::warning("[game center] sign-in failed: " + m_settings.signInFailure);
    }
    if (onSignedIn) onSignedIn(ok);
  });
}

void LocalGameCenterSignIn::generateIdentitySignature(
    std::function<void(const GameCenterIdentity&)> onSucceeded,
    std::function<void(const std::string& reason)> onFailed) {
  m_mainThread.post(m_life, [this, onSucceeded = std::move(onSucceeded),
                             onFailed = std::move(onFailed)] {
    // The queue runs in order, so a signature requested straight after signIn() sees that
    // sign-in's result. Not being signed in takes precedence over the scripted reason, and an
    // empty reason means success.
    std::string reason =
        !m_signedIn ? "the local player is not authenticated" : m_settings.signatureFailure;
    if (reason.empty()) {
      Console::info("[game center] identity signature made for " + m_settings.identity.playerId);
      if (onSucceeded) onSucceeded(m_settings.identity);
      return;
    }
    Console::warning("[game center] identity signature failed: " + reason);
    if (onFailed) onFailed(reason);
  });
}

std::string LocalGameCenterSignIn::localUserId() const {
  // The configured id stays hidden until a sign-in succeeds.
  return m_signedIn ? m_settings.identity.playerId : std::string();
}

std::string LocalGameCenterSignIn::localUserName() const {
  return m_signedIn ? m_settings.identity.alias : std::string();
}

}  // namespace engine
