#pragma once
// The community plug-in (a floating widget and the community's home screen)
// and the recording stand-in, which can be told the plug-in is missing.

#include <string>
#include <vector>

namespace engine {

class CommunityPlugin {
public:
  virtual ~CommunityPlugin() = default;
  virtual void setWidgetStartPosition(bool left, int y) = 0;
  // False when the plug-in could not open its home screen.
  virtual bool openHome() = 0;
};

struct WidgetPosition {
  bool left { false };
  int y { 0 };
};

class LocalCommunityPlugin : public CommunityPlugin {
public:
  explicit LocalCommunityPlugin(bool available = true) : m_available(available) {}

  void setWidgetStartPosition(bool left, int y) override;
  bool openHome() override;

  void setAvailable(bool available) { m_available = available; }
  const std::vector<WidgetPosition>& positions() const { return m_positions; }
  int homeOpened() const { return m_homeOpened; }

private:
  bool m_available { true };
  std::vector<WidgetPosition> m_positions;
  int m_homeOpened { 0 };
};

}  // namespace engine
