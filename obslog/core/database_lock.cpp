#include "obslog/core/database_lock.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <winerror.h>

#include "core/text.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace obslog {

DatabaseLock::Result DatabaseLock::Acquire(const std::string& path, std::string* error) {
  Release();
#ifdef _WIN32
  const std::wstring wide = core::Utf8ToWide(path);
  int fd = -1;
  const errno_t e = _wsopen_s(&fd, wide.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                              _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (e == 0 && fd >= 0) {
    fd_ = fd;
    return Result::Acquired;
  }
  // The runtime shows a sharing violation (another Pellary holds the file) and a refused access
  // (a read-only folder or lock file, left by an earlier run) alike as EACCES; the system's own
  // code tells them apart.
  const unsigned long systemError = _doserrno;
  if (e == EACCES &&
      (systemError == ERROR_SHARING_VIOLATION || systemError == ERROR_LOCK_VIOLATION))
    return Result::HeldElsewhere;
  if (error) *error = std::strerror(e);
  return Result::Failed;
#else
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return Result::HeldElsewhere;
    if (error) *error = std::strerror(e);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
#endif
}

void DatabaseLock::Release() {
  if (fd_ < 0) return;
#ifdef _WIN32
  _close(fd_);
#else
  ::close(fd_);
#endif
  fd_ = -1;
}

}  // namespace obslog
