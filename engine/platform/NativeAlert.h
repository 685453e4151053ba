#pragma once
// The operating system's alert dialog (a title, a message, one button) and the
// recording stand-in. A test presses the button; with auto-press on, the
// stand-in presses it on the next poll, so a headless run never waits on it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CompletionQueue.h"

namespace engine {

class NativeAlert {
public:
  virtual ~NativeAlert() = default;
  virtual void show(std::string_view title, std::string_view message, std::string_view button,
                    std::function<void()> onPressed = {}) = 0;
};

struct ShownAlert {
  std::string title;
  std::string message;
  std::string button;
  bool pressed { false };
};

class LocalNativeAlert : public NativeAlert {
public:
  explicit LocalNativeAlert(CompletionQueue& mainThread, bool autoPress = false);

  void show(std::string_view title, std::string_view message, std::string_view button,
            std::function<void()> onPressed = {}) override;

  // Presses the button of the oldest alert still open; false when none is open.
  bool press();
  void setAutoPress(bool on) { m_autoPress = on; }

  const std::vector<ShownAlert>& shown() const { return m_shown; }
  std::size_t openCount() const;

private:
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  bool m_autoPress { false };
  std::vector<ShownAlert> m_shown;
  std::vector<std::function<void()>> m_onPressed;
};

}  // namespace engine
