#pragma once
#include <string>

namespace obslog {

// Keeps other Pellary instances from writing the same database: the first instance holds a lock
// file beside the database open and locked; a second one fails to take it and opens the database
// read-only. The lock belongs to the open file, so the system drops it when the process ends,
// even when it is killed: a stale lock file never blocks anyone. The file itself stays behind.
// Windows: the file is opened with no sharing (_SH_DENYRW); elsewhere: flock(LOCK_EX | LOCK_NB).
class DatabaseLock {
 public:
  DatabaseLock() = default;
  ~DatabaseLock() { Release(); }
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

  enum class Result { Acquired, HeldElsewhere, Failed };
  // `error` receives the system's reason for Failed.
  Result Acquire(const std::string& path, std::string* error = nullptr);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace obslog
