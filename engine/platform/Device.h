#pragma once
// Facts about the device and the few screen settings the game changes, and the
// stand-in that takes them from settings (a struct or the "device" member of
// the platform settings file).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sleep time-out values other than a number of seconds.
constexpr int kSleepNever = -1;
constexpr int kSleepSystemSetting = -2;

class Device {
public:
  virtual ~Device() = default;

  // The current resolution: the display's size until setResolution changes it.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // Refuses (false) a non-positive size.
  virtual bool setResolution(int width, int height, bool fullScreen) = 0;
  virtual void setFullScreen(bool on) = 0;
  virtual bool isFullScreen() const = 0;
  virtual void setSleepTimeout(int seconds) = 0;
  virtual int sleepTimeout() const = 0;

  // The system language by its English name ("Korean", "Japanese").
  virtual std::string systemLanguage() const = 0;
  virtual std::string uniqueDeviceId() const = 0;
  virtual std::string model() const = 0;
  virtual std::string operatingSystem() const = 0;
  virtual std::string appVersion() const = 0;
};

struct DeviceSettings {
  int screenWidth { 1920 };
  int screenHeight { 1080 };
  std::string language { "Korean" };
  // Empty: the stand-in makes a random one (randomDeviceId) when made.
  std::string deviceId;
  std::string model { "Headless Device" };
  std::string operatingSystem { "Linux (headless)" };
  std::string appVersion { "1.0.0" };
};

// The English name for a language given by that name (any case) or by its
// two-letter code ("ja" -> "Japanese"); none when it is not known.
std::optional<std::string> languageName(std::string_view nameOrCode);

// 32 lowercase hex digits from the system's random source: a device
// identifier of its own for each install, so that no two share the guest
// login it stands for.
std::string randomDeviceId();

class LocalDevice : public Device {
public:
  // An unknown language becomes "Unknown"; a non-positive screen size becomes
  // 1920 by 1080. Both are logged. No device id: a random one.
  explicit LocalDevice(DeviceSettings settings = {});

  int screenWidth() const override { return m_width; }
  int screenHeight() const override { return m_height; }
  bool setResolution(int width, int height, bool fullScreen) override;
  void setFullScreen(bool on) override { m_fullScreen = on; }
  bool isFullScreen() const override { return m_fullScreen; }
  void setSleepTimeout(int seconds) override { m_sleepTimeout = seconds; }
  int sleepTimeout() const override { return m_sleepTimeout; }

  std::string systemLanguage() const override { return m_settings.language; }
  std::string uniqueDeviceId() const override { return m_settings.deviceId; }
  std::string model() const override { return m_settings.model; }
  std::string operatingSystem() const override { return m_settings.operatingSystem; }
  std::string appVersion() const override { return m_settings.appVersion; }

  const DeviceSettings& settings() const { return m_settings; }

private:
  DeviceSettings m_settings;
  int m_width { 0 };
  int m_height { 0 };
  bool m_fullScreen { false };
  int m_sleepTimeout { kSleepSystemSetting };
};

}  // namespace engine
