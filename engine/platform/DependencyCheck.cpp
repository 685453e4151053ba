/*
 * Ends a dependency check with the scripted status, either on a later poll of the main-thread
 * queue or on a worker thread of its own. Both routes go through finish(), which marks the app
 * ready before completing the task. The mutex guards the ready flag and the list of workers, which
 * join() and the destructor wait for.
 */
#include "engine/platform/DependencyCheck.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Console.h"

namespace engine {
namespace {

constexpr std::array kStatusNames {
  std::pair { DependencyStatus::Available, "Available" },
  std::pair { DependencyStatus::UnavailableDisabled, "UnavailableDisabled" },
  std::pair { DependencyStatus::UnavailableInvalid, "UnavailableInvalid" },
  std::pair { DependencyStatus::UnavailableMissing, "UnavailableMissing" },
  std::pair { DependencyStatus::UnavailablePermission, "UnavailablePermission" },
  std::pair { DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired" },
  std::pair { DependencyStatus::UnavailableUpdating, "UnavailableUpdating" },
  std::pair { DependencyStatus::UnavailableOther, "UnavailableOther" },
};

}  // namespace

// A value outside the table reads as "UnavailableOther".
const char* toString(DependencyStatus status) {
  for (const auto& [s, name] : kStatusNames)
    if (s == status) return name;
  return "UnavailableOther";
}

// The match is exact, including case: "available" gives none.
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
  for (const auto& [s, n] : kStatusNames)
    if (name == n) return s;
  return std::nullopt;
}

LocalDependencyCheck::LocalDependencyCheck(DependencySettings settings, CompletionQueue& mainThread)
    : m_settings(settings), m_mainThread(mainThread) {}

LocalDependencyCheck::~LocalDependencyCheck() {
  // Workers use this object, and destroying a thread that is still joinable ends the process, so
  // they are waited for first.
  join();
}

PlatformTask<DependencyStatus> LocalDependencyCheck::checkAndFixDependencies() {
  PlatformTask<DependencyStatus> task(&m_mainThread);
  // Read on the calling thread, so a worker never touches the settings.
  DependencyStatus status = m_settings.status;
  if (m_settings.completeOnWorkerThread) {
    std::lock_guard lock(m_mutex);
    m_workers.emplace_back([this, task, status] { finish(task, status); });
  } else {
    // The guard covers only this route; workers are covered by the join in the destructor.
    m_mainThread.post(m_life, [this, task, status] { finish(task, status); });
  }
  return task;
}

void LocalDependencyCheck::finish(const PlatformTask<DependencyStatus>& task,
                                  DependencyStatus status) {
  {
    std::lock_guard lock(m_mutex);
    // Set before the task completes, so code reacting to the task finds the app ready. Another
    // status leaves the flag as it was: an app from an earlier check stays ready.
    if (status == DependencyStatus::Available) m_appReady = true;
  }
  Console::info(std::string("[services] dependency check ended: ") + toString(status));
  task.complete(status);
}

bool LocalDependencyCheck::isAppReady() const {
  std::lock_guard lock(m_mutex);
  return m_appReady;
}

void LocalDependencyCheck::disposeApp() {
  std::lock_guard lock(m_mutex);
  // Disposing twice in a row counts once.
  if (m_appReady) ++m_disposals;
  m_appReady = false;
}

void LocalDependencyCheck::join() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_mutex);
    // The threads are moved out and joined without the lock, because finish() needs the same
    // mutex; joining while holding it would deadlock.
    workers.swap(m_workers);
  }
  for (auto& w : workers)
    if (w.joinable()) w.join();
}

}  // namespace engine
