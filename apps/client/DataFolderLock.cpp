#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::string name = "the data folder " + folder.string();
  m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) {
    m_problem = name + " cannot be locked: " + std::strerror(errno);
    return;
  }
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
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
