#include "ModeHubErrand.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiPage.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

namespace {

bool inScene(const char* name) {
  return SceneControl::getCurSceneName() == std::optional<std::string>(name);
}

// The infinite lobby once it shows with nothing under way, or null.
const InfiPage* shownLobby() {
  if (!inScene("scInfinite") || !ErrandScreen::idle() || ErrandScreen::pageCoverShown())
    return nullptr;
  const InfiMain* root = InfiMain::instance.get();
  return root && root->mainPageShown() ? root->mainPage.get() : nullptr;
}

std::string lobbyLine(const InfiPage& lobby) {
  const InfiniteKeyPanel* keys = lobby.infiniteKeyPanel.get();
  const engine::Text* count = keys ? keys->textInfKey.get() : nullptr;
  return "infinite lobby: keys \"" + (count ? count->text() : std::string()) + "\", " +
         std::to_string(GameView::getPopupCount()) + " popups open";
}

}  // namespace

bool ModeHubErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      return m_hub.lead(m_hands, m_steps, frame, "mode hub", "onClickInfinite",
                        "the hub's infinite button", Step::Lobby, "toward the infinite dungeons");
    case Step::Lobby: {
      const InfiPage* lobby = shownLobby();
      if (!lobby) return false;
      m_lobby = lobbyLine(*lobby);
      m_steps.next(Step::Leave, frame, m_lobby);
      m_hands.back("leave the infinite dungeons");
      return true;
    }
    case Step::Leave:
      if (!inScene("scMain") || !ErrandScreen::onPage("main") || !ErrandScreen::idle())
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
