/*
 * Visits the infinite dungeons from the mode hub and returns by the back key, one step at a time;
 * m_lobby carries what was read there into the final outcome.
 */
#include "ModeHubErrand.h"

#include "modes/infinite/InfiPage.h"

bool ModeHubErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // A frame that Hands::playFrame() takes is spent, so no step runs in it.
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      return m_hub.lead(m_hands, m_steps, frame, "mode hub", "onClickInfinite",
                        "the hub's infinite button", Step::Lobby, "toward the infinite dungeons");
    case Step::Lobby: {
      const InfiPage* lobby = ErrandScreen::infiniteLobby();
      if (!lobby) return false;
      // Kept as text because the outcome is written after the lobby was left.
      m_lobby = "infinite lobby: keys " + ErrandScreen::infiniteLobbyKeys(*lobby);
      m_steps.next(Step::Leave, frame, m_lobby);
      m_hands.back("leave the infinite dungeons");
      return true;
    }
    // Scene, page and idleness must all agree before the errand succeeds.
    case Step::Leave:
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main") ||
          !ErrandScreen::idle())
        return false;
      m_succeeded = true;
      m_steps.setOutcome("read the hub, entered scInfinite (" + m_lobby +
                         "), back on page main by the back key");
      m_steps.next(Step::Done, frame, "mode hub errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
