#include "skin/tools/skin_pack.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/text.h"
#include "skin/core/bmp.h"
#include "skin/core/quick_ini.h"

namespace skin {
namespace {

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

PackCheck CheckSkinEntries(const std::vector<SkinEntry>& entries, const SkinEnvironment& env) {
  PackCheck check;
  std::set<std::string> seen;
  int iniCount = 0;
  for (const SkinEntry& e : entries) {
    const std::string& n = e.Name;
    const std::string quoted = "\"" + n + "\"";
    if (n.empty()) {
      check.Errors.push_back("an entry has no name");
      continue;
    }
    if (n != core::LowerAscii(n)) check.Errors.push_back(quoted + ": names must be lower case");
    if (n.find_first_of("/\\:") != std::string::npos)
      check.Errors.push_back(quoted + ": names must be flat (no folder)");
    if (std::any_of(n.begin(), n.end(), [](char c) { return uint8_t(c) < ' '; }))
      check.Errors.push_back(quoted + ": control characters in the name");
    if (n.find(".ini") != std::string::npos) {
      ++iniCount;
      if (!EndsWith(n, ".ini"))
        check.Errors.push_back(quoted + ": contains \".ini\" but is not the description");
    } else if (!EndsWith(n, ".bmp")) {
      check.Errors.push_back(quoted + ": a picture's name must end in \".bmp\"");
    } else {
      Image picture;
      std::string error;
      if (!ReadBmp(e.Data, picture, &error)) check.Errors.push_back(quoted + ": " + error);
    }
    if (!seen.insert(core::LowerAscii(n)).second)
      check.Errors.push_back(quoted + ": duplicate name");
  }
  if (iniCount != 1)
    check.Errors.push_back("exactly one description (\".ini\") is needed, found " +
                           std::to_string(iniCount));
  if (entries.size() > size_t(kMaxSkinEntries))
    check.Errors.push_back(std::to_string(entries.size()) + " entries, at most " +
                           std::to_string(kMaxSkinEntries));
  if (!check.Ok()) return check;

  // Load it as the programs will.
  TSkinReader reader;
  const SkinReadResult read = reader.ReadUnpacked(BuildUnpackedSkin(entries));
  if (!read) {
    check.Errors.push_back(read.Message);
    return check;
  }
  TQuickIni ini;
  std::vector<uint8_t> text;
  std::string iniName;
  reader.FindFile(".ini", text, iniName);
  ini.LoadFromStream(text);
  SkinElements skin;
  skin.ApplySkinIni(ini, reader, env);
  for (const std::string& p : skin.Problems) check.Errors.push_back(p);
  if (std::string refusal = SkinRefusal(skin); !refusal.empty())
    check.Errors.push_back(std::move(refusal));
  for (const SkinEntry& e : entries)
    if (EndsWith(e.Name, ".bmp") && !skin.UsedPictures.count(e.Name))
      check.Warnings.push_back("\"" + e.Name + "\" is not used by the description");
  for (const FixedFrameCount& f : FixedFrameCounts()) {
    const int written = ini.ReadInteger(f.Section, "FrameCount", f.Frames);
    if (written != f.Frames)
      check.Warnings.push_back(
          "[" + std::string(f.Section) + "] FrameCount=" + std::to_string(written) +
          " is not read: the element has " + std::to_string(f.Frames) + " frames");
  }
  return check;
}

bool ReadSkinFolder(const std::string& folder, std::vector<SkinEntry>& entries,
                    std::string& error) {
  namespace fs = std::filesystem;
  entries.clear();
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), ec);
  if (ec) {
    error = "cannot read the folder " + folder + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& d : it) {
    const std::string name = d.path().filename().string();
    if (!d.is_regular_file()) {
      error = "\"" + name + "\" in " + folder + " is not a file (skins are flat)";
      return false;
    }
    std::ifstream in(d.path(), std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
      error = "cannot read " + name;
      return false;
    }
    entries.push_back({name, std::move(data)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const SkinEntry& a, const SkinEntry& b) { return a.Name < b.Name; });
  return true;
}

namespace {

bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return uint8_t(c) < ' '; });
}

// Indices of the entries after the first of their name.
std::vector<bool> LaterDuplicates(const TSkinReader& reader) {
  std::vector<bool> later(size_t(reader.Count()), false);
  std::set<std::string> seen;
  for (int i = 0; i < reader.Count(); ++i)
    later[size_t(i)] = !seen.insert(reader.Names()[size_t(i)]).second;
  return later;
}

// Creates `path` as a new file and writes `data`. The creation fails when anything is already
// at `path`, a symbolic link included (dangling or not), so nothing is written through a link.
bool WriteNewFile(const std::filesystem::path& path, std::span<const uint8_t> data,
                  std::string& reason) {
#ifdef _WIN32
  const int fd =
      _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < data.size()) {
    const size_t chunk = std::min<size_t>(data.size() - done, size_t(1) << 30);
#ifdef _WIN32
    const int n = _write(fd, data.data() + done, unsigned(chunk));
#else
    const ssize_t n = write(fd, data.data() + done, chunk);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = std::strerror(errno);
      ok = false;
    } else {
      done += size_t(n);
    }
  }
#ifdef _WIN32
  if (_close(fd) != 0 && ok) {
#else
  if (close(fd) != 0 && ok) {
#endif
    reason = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

}  // namespace

bool ExtractSkin(const TSkinReader& reader, const std::string& folder, bool force,
                 std::vector<std::string>& skipped, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(folder), ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  // What gets written, and whether something is in the way: all of it is decided before the
  // first file is written, so a refused extraction leaves the folder as it was.
  const std::vector<bool> later = LaterDuplicates(reader);
  std::vector<int> chosen;
  for (int i = 0; i < reader.Count(); ++i) {
    const std::string& name = reader.Names()[size_t(i)];
    // Entry names come from outside: only plain names become files inside the folder.
    if (!PlainFileName(name)) {
      skipped.push_back("\"" + name + "\": not a plain file name");
      continue;
    }
    if (later[size_t(i)]) {
      skipped.push_back("\"" + name + "\" (entry " + std::to_string(i + 1) +
                        "): a second entry of that name; the first is the one the skin uses");
      continue;
    }
    const fs::path path = fs::path(folder) / name;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (fs::exists(st)) {
      if (!force) {
        error = path.string() + " already exists" +
                (fs::is_symlink(st) ? " (a symbolic link)" : "") +
                "; nothing was extracted (--force replaces it)";
        return false;
      }
      if (fs::is_directory(st)) {
        error = path.string() + " is a folder; nothing was extracted";
        return false;
      }
    }
    chosen.push_back(i);
  }
  for (const int i : chosen) {
    const fs::path path = fs::path(folder) / reader.Names()[size_t(i)];
    std::string reason;
    if (!force) {
      if (!WriteNewFile(path, reader.EntryAt(i), reason)) {
        error = "cannot write " + path.string() + ": " + reason;
        return false;
      }
      continue;
    }
    // Written beside under a new name and renamed over the old one: a rename replaces a link
    // and never writes to what it points to.
    fs::path temp;
    for (int attempt = 0;; ++attempt) {
      temp = fs::path(folder) /
             ("." + reader.Names()[size_t(i)] + ".extract-" + std::to_string(attempt) + ".tmp");
      if (WriteNewFile(temp, reader.EntryAt(i), reason)) break;
      if (!fs::exists(fs::symlink_status(temp, ec)) || attempt == 100) {
        error = "cannot write " + temp.string() + ": " + reason;
        return false;
      }
    }
    fs::rename(temp, path, ec);
    if (ec) {
      fs::remove(temp, ec);
      error = "cannot replace " + path.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

PackCheck CheckSkinContainer(const TSkinReader& reader, const SkinEnvironment& env) {
  const std::vector<bool> later = LaterDuplicates(reader);
  std::vector<SkinEntry> entries;
  std::vector<std::string> warnings;
  for (int i = 0; i < reader.Count(); ++i) {
    const std::string& name = reader.Names()[size_t(i)];
    if (later[size_t(i)]) {
      warnings.push_back("\"" + name + "\" (entry " + std::to_string(i + 1) +
                         ") repeats a name: only the first entry of that name is ever read");
      continue;
    }
    const auto data = reader.EntryAt(i);
    entries.push_back({name, {data.begin(), data.end()}});
  }
  PackCheck check = CheckSkinEntries(entries, env);
  check.Warnings.insert(check.Warnings.begin(), warnings.begin(), warnings.end());
  return check;
}

std::vector<std::string> DescribeEntries(const TSkinReader& reader) {
  std::vector<std::string> lines;
  for (int i = 0; i < reader.Count(); ++i) {
    const std::string& name = reader.Names()[size_t(i)];
    char line[200];
    std::string detail;
    Image picture;
    if (EndsWith(name, ".bmp") && ReadBmp(reader.EntryAt(i), picture))
      detail = std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) + ", " +
               std::to_string(picture.BitCount()) + "-bit";
    else if (name.find(".ini") != std::string::npos)
      detail = "description";
    std::snprintf(line, sizeof line, "%3d  %-22s %8d  %s", i + 1, name.c_str(),
                  int(reader.Sizes()[size_t(i)]), detail.c_str());
    lines.push_back(line);
  }
  return lines;
}

}  // namespace skin
