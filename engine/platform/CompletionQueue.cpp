/*
 * Collects work from any thread under a mutex and runs it, unlocked, on the thread that polls.
 */
#include "engine/platform/CompletionQueue.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"

namespace engine {

void CompletionQueue::post(Work work) {
  if (!work) return;
  std::lock_guard lock(m_mutex);
  m_work.push_back(std::move(work));
}

void CompletionQueue::post(std::weak_ptr<void> guard, Work work) {
  if (!work) return;
  post([guard = std::move(guard), work = std::move(work)] {
    // The guard is tested when the item's turn comes, not when it is posted.
    if (guard.lock()) work();
  });
}

void CompletionQueue::poll() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(m_mutex);
    // Swapping empties the queue in one step and frees the lock, so running work can post again
    // without deadlock.
    batch.swap(m_work);
  }
  for (auto& work : batch) runGuarded("platform completion", work);
}

int CompletionQueue::drain(int maxPolls) {
  int polls = 0;
  // The limit ends the loop even if work keeps reposting itself: by default it then returns 64.
  while (polls < maxPolls && pending() > 0) {
    poll();
    ++polls;
  }
  return polls;
}

std::size_t CompletionQueue::pending() const {
  std::lock_guard lock(m_mutex);
  return m_work.size();
}

void runGuarded(const char* what, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Console::write(LogLevel::Exception, std::string(what) + " failed: " + e.what());
  } catch (...) {
    Console::write(LogLevel::Exception, std::string(what) + " failed");
  }
}

}  // namespace engine
