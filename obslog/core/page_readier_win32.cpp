// The Windows side of page_readier.cpp: making fresh pages present ahead of their use.
#include <windows.h>

#include <cstddef>

namespace obslog {

bool MakePagesPresent(void* data, size_t bytes) noexcept {
  // Locking brings the pages into memory; unlocked at once, they stay there as any page in use
  // does, and the process's limit on locked pages is never reached.
  if (!VirtualLock(data, bytes)) return false;
  VirtualUnlock(data, bytes);
  return true;
}

}  // namespace obslog
