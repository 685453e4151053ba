#include "engine/platform/NativeAlert.h"

#include <algorithm>

#include "engine/core/Console.h"

namespace engine {

LocalNativeAlert::LocalNativeAlert(CompletionQueue& mainThread, bool autoPress)
    : m_mainThread(mainThread), m_autoPress(autoPress) {}

void LocalNativeAlert::show(std::string_view title, std::string_view message,
                            std::string_view button, std::function<void()> onPressed) {
  m_shown.push_back({ std::string(title), std::string(message), std::string(button), false });
  m_onPressed.push_back(std::move(onPressed));
  Console::info("[alert] shown: " + std::string(title));
  if (m_autoPress) m_mainThread.post(m_life, [this] { press(); });
}

bool LocalNativeAlert::press() {
  auto open = std::find_if(m_shown.begin(), m_shown.end(), [](auto& a) { return !a.pressed; });
  if (open == m_shown.end()) return false;
  open->pressed = true;
  auto& onPressed = m_onPressed[std::size_t(open - m_shown.begin())];
  auto callback = std::move(onPressed);
  onPressed = nullptr;
  if (callback) callback();
  return true;
}

std::size_t LocalNativeAlert::openCount() const {
  return std::size_t(
      std::count_if(m_shown.begin(), m_shown.end(), [](auto& a) { return !a.pressed; }));
}

}  // namespace engine
