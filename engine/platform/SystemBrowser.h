#pragma once
// Opening an address in the system's web browser, and the recording stand-in.
// Only http and https addresses open; anything else is refused and logged.
// Logs name the scheme and host only: query strings may carry tokens.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SystemBrowser {
public:
  virtual ~SystemBrowser() = default;
  // False when the address was refused.
  virtual bool openUrl(std::string_view url) = 0;
};

class LocalSystemBrowser : public SystemBrowser {
public:
  bool openUrl(std::string_view url) override;

  const std::vector<std::string>& opened() const { return m_opened; }
  const std::vector<std::string>& refused() const { return m_refused; }

private:
  std::vector<std::string> m_opened;
  std::vector<std::string> m_refused;
};

}  // namespace engine
