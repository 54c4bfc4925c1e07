#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Paths are UTF-8; relative paths use "/" in code (Windows accepts it) and are relative to the
// current directory.
std::FILE* OpenFile(const std::string& path, const char* mode);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);
std::string CurrentDirectory();

// Whole-file bytes. False with a message in `error` on failure.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Replaces (or creates) `path` with `bytes` in one step: a temporary file beside it is written,
// flushed to disk, then moved over the old file (rename on POSIX, MoveFileEx with write-through
// on Windows). At every moment the path holds the old or the new complete file.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                           std::string* error = nullptr);

// The same for bytes produced piece by piece: Open creates the temporary file beside `path`, Write
// appends to it, Commit flushes it to disk and moves it over `path`. A writer dropped before its
// Commit (or whose Commit fails) removes its temporary file: `path` keeps the old file.
class AtomicFileWriter {
 public:
  AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  bool Open(const std::string& path, std::string* error = nullptr);
  // False once a write failed; Commit then reports why. On Windows the disk starts taking what
  // was written every few megabytes (flushed on a thread of the writer's own), so that Commit
  // waits for the last ones only.
  bool Write(std::string_view bytes);
  bool Commit(std::string* error = nullptr);

 private:
  struct Flusher;
  void Discard();
  bool StopFlusher();  // false when a flush on its thread failed
  std::unique_ptr<Flusher> flusher_;
  std::string path_, temp_;
  std::FILE* file_ = nullptr;
  uint64_t written_ = 0, handedOver_ = 0;  // bytes written, and those the disk was given
  int failedErrno_ = 0;
  size_t failedBytes_ = 0;  // the size of the write that failed
  bool failed_ = false;
};

// Why a write of `pending` bytes failed, in words: the runtime's reason (`errnoValue`, EIO when it
// gave none), except that a disk without room for them says it is full whatever the runtime said
// (Wine's runtime reports a full disk as EINVAL). `available`: the free bytes of the file's disk.
std::string WriteFailureReason(int errnoValue, uintmax_t available, uintmax_t pending);

// Removes the temporary files that an interrupted ReplaceFileAtomically of `path` left beside it
// ("<path>.<hex>.tmp"). Only for a caller that knows no other writer of `path` is running.
// Returns how many were removed.
int RemoveStaleReplacements(const std::string& path);

// Appends bytes at the end of a file (created when missing), flushed before returning.
bool AppendFileBytes(const std::string& path, const std::string& bytes,
                     std::string* error = nullptr);

// Text files: 8-bit Windows-1252 lines ending in CR LF. Lines are split as core::SplitLines
// splits them (at CR LF, LF or CR; a last line without an ending counts). Lines come back as UTF-8.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::string* error = nullptr);
// Every line in Windows-1252 followed by CR LF. False (and `bytes` untouched) when a line holds a
// character Windows-1252 cannot store; the error names the line and the character.
bool EncodeTextLines(const std::vector<std::string>& lines, std::string& bytes,
                     std::string* error = nullptr);
// Lines for a file meant for people (a report to post, a model to edit by hand): Windows-1252
// when every character fits, so such a file stays as it always was; otherwise the UTF-8 byte-order
// mark and the lines in UTF-8, which editors recognise. Never fails, never changes a character.
std::string EncodeTextLinesForPeople(const std::vector<std::string>& lines);
// Writes every line followed by CR LF, atomically. Fails (writing nothing) when a line holds a
// character Windows-1252 cannot store.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string* error = nullptr);

}  // namespace core
