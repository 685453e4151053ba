/*
 * Records each widget position in call order, whether or not the plug-in is available, and counts
 * only the home openings that succeed.
 */
#include "engine/platform/CommunityPlugin.h"

#include "engine/core/Console.h"

namespace engine {

void LocalCommunityPlugin::setWidgetStartPosition(bool left, int y) {
  m_positions.push_back({ left, y });
}

bool LocalCommunityPlugin::openHome() {
  if (!m_available) {
    Console::warning("[community] the plug-in is not available; home not opened");
    return false;
  }
  ++m_homeOpened;
  Console::info("[community] home opened");
  return true;
}

}  // namespace engine
