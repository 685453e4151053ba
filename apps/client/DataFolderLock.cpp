/*
 * The constructor opens the folder, vets it through that same descriptor and takes a non-blocking
 * flock on it. m_fd stays open exactly while the lock is held, since closing it lets the lock go.
 */
#include "DataFolderLock.h"

#include "Writable.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::string name = "the data folder " + folder.string();
  m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) {
    m_problem = name + " cannot be locked: " + std::strerror(errno);
    return;
  }
  // Checked again on the folder the lock is taken on, whatever its name
  // points at now.
  if (auto problem = privateFolderProblem(m_fd, name)) {
    ::close(m_fd);
    m_fd = -1;
    m_problem = std::move(problem);
    return;
  }
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
  // Kept before close(), which may overwrite errno; EWOULDBLOCK below tells a lock held elsewhere
  // from any other failure.
  const int error = errno;
  ::close(m_fd);
  m_fd = -1;
  m_problem = error == EWOULDBLOCK
                  ? name + " is in use by another run; wait for it to end or give another --data"
                  : name + " cannot be locked: " + std::strerror(error);
}

DataFolderLock::~DataFolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}
