#pragma once
// Asking the application to quit, and the recording stand-in. The stand-in
// only notes the request: the runner decides what quitting means.

#include <functional>

namespace engine {

class AppControl {
public:
  virtual ~AppControl() = default;
  virtual void quit() = 0;
};

class LocalAppControl : public AppControl {
public:
  void quit() override;

  bool quitRequested() const { return m_quitRequests > 0; }
  int quitRequests() const { return m_quitRequests; }

  // Fires on every request; the runner sets it.
  std::function<void()> onQuitRequested;

private:
  int m_quitRequests { 0 };
};

}  // namespace engine
