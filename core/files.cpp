#include "core/files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace core {

namespace fs = std::filesystem;

namespace {
fs::path ToPath(const std::string& utf8) {
#ifdef _WIN32
  return fs::path(Utf8ToWide(utf8));
#else
  return fs::path(utf8);
#endif
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

long ProcessNumber() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

bool FlushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

#ifndef _WIN32
// Makes the rename itself durable.
void SyncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
#endif
}  // namespace

#ifdef _WIN32
// In file_replace_win32.cpp: MoveFileEx with replace and write-through.
bool ReplaceWithMove(const std::string& from, const std::string& to, std::string* error);
// The bytes the caller may still write on the disk of the open file `fd`; UINTMAX_MAX: unknown.
uintmax_t FreeDiskBytes(int fd);
int FileNumber(std::FILE* f) { return _fileno(f); }
#else
int FileNumber(std::FILE* f) { return fileno(f); }
uintmax_t FreeDiskBytes(int fd) {
  struct statvfs disk {};
  if (fstatvfs(fd, &disk) != 0) return UINTMAX_MAX;
  return static_cast<uintmax_t>(disk.f_bavail) * disk.f_frsize;
}
#endif

// The reason of a failed write of `pending` bytes to `path`, open as `f`, with the room left on
// its disk.
std::string WriteFailure(const std::string& path, std::FILE* f, int errnoValue, uintmax_t pending) {
  return "Cannot write file " + path + ": " +
         WriteFailureReason(errnoValue, FreeDiskBytes(FileNumber(f)), pending);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  return _wfopen(Utf8ToWide(path).c_str(), Utf8ToWide(mode).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(ToPath(path), ec);
  return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(ToPath(path), ec);
}

std::string CurrentDirectory() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
#ifdef _WIN32
  return WideToUtf8(p.wstring());
#else
  return p.string();
#endif
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) {
    SetError(error, "Cannot open file " + path + ": " + std::strerror(errno));
    return false;
  }
  std::string data;
  // One allocation for the whole file instead of a growing string: databases run to megabytes.
  std::error_code sizeError;
  const auto size = fs::file_size(ToPath(path), sizeError);
  if (!sizeError) data.reserve(static_cast<size_t>(size));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    SetError(error, "Cannot read file " + path);
    return false;
  }
  bytes = std::move(data);
  return true;
}

#ifdef _WIN32
// Flushes the temporary file to the disk on a thread of its own, each time it is asked, through
// a descriptor of its own (a flush through the writer's would hold up its writes meanwhile), so
// that the disk takes the file while the rest of it is made: Windows has no call that only starts
// the disk's writing, as Linux has.
struct AtomicFileWriter::Flusher {
  std::mutex mutex;
  std::condition_variable wake;
  bool asked = false, stop = false, failed = false;
  int fd = -1;
  std::thread thread;

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return asked || stop; });
      if (!asked) return;
      asked = false;
      lock.unlock();
      const bool flushed = _commit(fd) == 0;
      lock.lock();
      failed = failed || !flushed;
    }
  }
};
#else
struct AtomicFileWriter::Flusher {};
#endif

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::StopFlusher() {
#ifdef _WIN32
  if (!flusher_) return true;
  {
    std::lock_guard<std::mutex> lock(flusher_->mutex);
    flusher_->stop = true;
  }
  flusher_->wake.notify_one();
  flusher_->thread.join();
  _close(flusher_->fd);
  const bool ok = !flusher_->failed;
  flusher_.reset();
  return ok;
#else
  return true;
#endif
}

void AtomicFileWriter::Discard() {
  StopFlusher();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) RemoveFile(temp_);
  temp_.clear();
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
  Discard();
  failed_ = false;
  failedErrno_ = 0;
  failedBytes_ = 0;
  written_ = handedOver_ = 0;
  // A name of its own, so two programs saving at once never share a temporary file: the
  // process's number, which no other running program has, a count within the process, and the
  // clock, for programs on other machines saving into a shared folder. (Not the system's random
  // numbers: their first use costs 10 ms under Wine.)
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%08x%02x%04x.tmp", static_cast<unsigned>(ProcessNumber()),
                counter++ & 0xFF, static_cast<unsigned>(ticks) & 0xFFFF);
  path_ = path;
  const std::string temp = path + suffix;
  file_ = OpenFile(temp, "wb");
  if (!file_) {
    SetError(error, "Cannot create file " + temp + ": " + std::strerror(errno));
    return false;
  }
  temp_ = temp;
  return true;
}

std::string WriteFailureReason(int errnoValue, uintmax_t available, uintmax_t pending) {
  // What a stream still held when it failed is at most its buffer: with less room than that
  // (and the write) left, the disk is what stopped it.
  constexpr uintmax_t kSlack = uintmax_t{1} << 20;
  if (errnoValue == ENOSPC || available < pending + kSlack)
    return "the disk is full (" + std::to_string(available / 1024) + " KB free) - " +
           std::strerror(ENOSPC);
  return std::strerror(errnoValue ? errnoValue : EIO);
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_ || failed_) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    // The first failure's reason (a full disk, say), before anything else can change errno.
    failed_ = true;
    failedErrno_ = errno;
    failedBytes_ = bytes.size();
    return false;
  }
  written_ += bytes.size();
#ifdef _WIN32
  constexpr uint64_t kHandOver = uint64_t{8} << 20;
  if (written_ - handedOver_ >= kHandOver && std::fflush(file_) == 0) {
    handedOver_ = written_;
    if (!flusher_) {
      // Without a descriptor or a thread of its own, Commit's flush does it all, as before.
      const int fd = _wopen(ToPath(temp_).c_str(), _O_WRONLY | _O_BINARY);
      if (fd >= 0) {
        auto flusher = std::make_unique<Flusher>();
        flusher->fd = fd;
        try {
          flusher->thread = std::thread([f = flusher.get()] { f->Run(); });
          flusher_ = std::move(flusher);
        } catch (const std::system_error&) {
          _close(fd);
        }
      }
    }
    if (flusher_) {
      {
        std::lock_guard<std::mutex> lock(flusher_->mutex);
        flusher_->asked = true;
      }
      flusher_->wake.notify_one();
    }
  }
#endif
  return true;
}

bool AtomicFileWriter::Commit(std::string* error) {
  if (!file_) {
    SetError(error, "Cannot write file " + path_ + ": not open");
    return false;
  }
  // A flush that failed on the flusher's thread fails the commit as one here would.
  const bool flushedBefore = StopFlusher();
  errno = 0;
  const bool flushed = !failed_ && FlushToDisk(file_) && flushedBefore;
  const int flushErrno = failed_ ? failedErrno_ : (flushedBefore ? errno : EIO);
  const std::string failure =
      flushed ? std::string() : WriteFailure(temp_, file_, flushErrno, failed_ ? failedBytes_ : 0);
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  const int closeErrno = errno;
  file_ = nullptr;
  if (!flushed || !closed) {
    SetError(error, !flushed ? failure
                             : "Cannot write file " + temp_ + ": " +
                                   std::strerror(closeErrno ? closeErrno : EIO));
    Discard();
    return false;
  }
#ifdef _WIN32
  if (!ReplaceWithMove(temp_, path_, error)) {
    Discard();
    return false;
  }
#else
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    SetError(error, "Cannot replace file " + path_ + ": " + std::strerror(errno));
    Discard();
    return false;
  }
  SyncDirectoryOf(path_);
#endif
  temp_.clear();
  return true;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  AtomicFileWriter writer;
  if (!writer.Open(path, error)) return false;
  writer.Write(bytes);
  return writer.Commit(error);
}

int RemoveStaleReplacements(const std::string& path) {
  const fs::path target = ToPath(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const auto prefix = target.filename().native() + fs::path(".").native();
  const auto suffix = fs::path(".tmp").native();
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().native();
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // Only our own names: hexadecimal digits between the prefix and ".tmp".
    bool ours = true;
    for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i) {
      const auto c = name[i];
      ours = ours && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    }
    std::error_code rec;
    if (ours && it->is_regular_file(rec) && fs::remove(it->path(), rec)) ++removed;
  }
  return removed;
}

bool AppendFileBytes(const std::string& path, const std::string& bytes, std::string* error) {
  std::FILE* f = OpenFile(path, "ab");
  if (!f) {
    SetError(error, "Cannot open file " + path + ": " + std::strerror(errno));
    return false;
  }
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool flushed = written && FlushToDisk(f);
  const int writeErrno = errno;
  const std::string failure = written && flushed
                                  ? std::string()
                                  : WriteFailure(path, f, writeErrno, written ? 0 : bytes.size());
  errno = 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    SetError(error, !failure.empty()
                        ? failure
                        : "Cannot write file " + path + ": " + std::strerror(errno ? errno : EIO));
    return false;
  }
  return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  std::vector<std::string> raw = SplitLines(bytes);
  for (std::string& line : raw) line = Cp1252ToUtf8(line);
  lines = std::move(raw);
  return true;
}

bool EncodeTextLines(const std::vector<std::string>& lines, std::string& bytes,
                     std::string* error) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string encoded;
    if (!Utf8ToCp1252(lines[i], encoded)) {
      // Name the character, so that the user can find it in what was typed.
      std::string shown = "?";
      for (size_t pos = 0; pos < lines[i].size();) {
        const size_t start = pos;
        if (CodePointToCp1252(NextCodePoint(lines[i], pos)) < 0) {
          shown = lines[i].substr(start, pos - start);
          break;
        }
      }
      SetError(error, "Line " + std::to_string(i + 1) + " holds a character that 8-bit text " +
                          "cannot store: \"" + shown + "\"");
      return false;
    }
    out += encoded;
    out += "\r\n";
  }
  bytes = std::move(out);
  return true;
}

std::string EncodeTextLinesForPeople(const std::vector<std::string>& lines) {
  std::string bytes;
  if (EncodeTextLines(lines, bytes)) return bytes;
  bytes = "\xEF\xBB\xBF";
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string* error) {
  std::string bytes;
  if (!EncodeTextLines(lines, bytes, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return ReplaceFileAtomically(path, bytes, error);
}

}  // namespace core
