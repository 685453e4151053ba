#pragma once
// The start-up check that the phone services (analytics, crash reports, push
// messages) are usable, the app handle it creates, and the local stand-in. The
// check is a task; the stand-in ends it on a later poll of the main-thread
// queue or, when asked to, on a worker thread, as the real check may.

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/PlatformTask.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* toString(DependencyStatus status);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

class DependencyCheck {
public:
  virtual ~DependencyCheck() = default;
  virtual PlatformTask<DependencyStatus> checkAndFixDependencies() = 0;
  // The services' app exists from a check that found them available until disposed.
  virtual bool isAppReady() const = 0;
  virtual void disposeApp() = 0;
};

struct DependencySettings {
  DependencyStatus status { DependencyStatus::Available };
  bool completeOnWorkerThread { false };
};

class LocalDependencyCheck : public DependencyCheck {
public:
  LocalDependencyCheck(DependencySettings settings, CompletionQueue& mainThread);
  ~LocalDependencyCheck() override;

  PlatformTask<DependencyStatus> checkAndFixDependencies() override;
  bool isAppReady() const override;
  void disposeApp() override;

  DependencySettings& settings() { return m_settings; }
  // Waits for the worker threads started so far; tests use it instead of sleeping.
  void join();
  int disposals() const { return m_disposals; }

private:
  void finish(const PlatformTask<DependencyStatus>& task, DependencyStatus status);

  DependencySettings m_settings;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  mutable std::mutex m_mutex;
  bool m_appReady { false };
  int m_disposals { 0 };
  std::vector<std::thread> m_workers;
};

}  // namespace engine
