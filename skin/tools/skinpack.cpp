// skinpack: packs a folder of pictures and one description into a skin container, lists a
// container's entries, extracts them, or only checks a folder or a container.
//   skinpack pack <folder> <container>
//   skinpack check <folder>|<container>
//   skinpack list <container>
//   skinpack extract [--force] <container> <folder>   (--force: replace files already there)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/core/skin_reader.h"
#include "skin/tools/skin_pack.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: skinpack pack <folder> <container>\n"
               "       skinpack check <folder>|<container>\n"
               "       skinpack list <container>\n"
               "       skinpack extract [--force] <container> <folder>\n");
  return 2;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  // Written beside and renamed, so a failed run never leaves half a container behind.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

void Report(const skin::PackCheck& check) {
  for (const std::string& w : check.Warnings)
    std::fprintf(stderr, "skinpack: warning: %s\n", w.c_str());
  for (const std::string& e : check.Errors)
    std::fprintf(stderr, "skinpack: error: %s\n", e.c_str());
}

int Check(const std::string& folder, std::vector<skin::SkinEntry>& entries) {
  std::string error;
  if (!skin::ReadSkinFolder(folder, entries, error)) {
    std::fprintf(stderr, "skinpack: %s\n", error.c_str());
    return 1;
  }
  const skin::PackCheck check = skin::CheckSkinEntries(entries);
  Report(check);
  return check.Ok() ? 0 : 1;
}

bool ReadContainer(const std::string& path, skin::TSkinReader& reader, size_t* bytes = nullptr) {
  std::vector<uint8_t> container;
  if (!ReadFile(path, container)) {
    std::fprintf(stderr, "skinpack: cannot read %s\n", path.c_str());
    return false;
  }
  const skin::SkinReadResult r = reader.ReadSkin(container);
  if (!r) {
    std::fprintf(stderr, "skinpack: %s: %s\n", path.c_str(), r.Message.c_str());
    return false;
  }
  if (bytes) *bytes = container.size();
  return true;
}

int CheckContainer(const std::string& path) {
  skin::TSkinReader reader;
  if (!ReadContainer(path, reader)) return 1;
  const skin::PackCheck check = skin::CheckSkinContainer(reader);
  Report(check);
  return check.Ok() ? 0 : 1;
}

int List(const std::string& path) {
  skin::TSkinReader reader;
  size_t bytes = 0;
  if (!ReadContainer(path, reader, &bytes)) return 1;
  std::printf("%s: %zu bytes, unpacked %lld bytes, version %d\n", path.c_str(), bytes,
              static_cast<long long>(reader.UnpackedSize()), int(reader.Version()));
  std::printf("name list %d bytes, %d entries\n", int(reader.NameListLength()), reader.Count());
  std::printf("  #  name                       size  content\n");
  for (const std::string& line : skin::DescribeEntries(reader)) std::printf("%s\n", line.c_str());
  return 0;
}

int Extract(const std::string& path, const std::string& folder, bool force) {
  skin::TSkinReader reader;
  if (!ReadContainer(path, reader)) return 1;
  std::vector<std::string> skipped;
  std::string error;
  if (!skin::ExtractSkin(reader, folder, force, skipped, error)) {
    std::fprintf(stderr, "skinpack: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& why : skipped)
    std::fprintf(stderr, "skinpack: skipped entry %s\n", why.c_str());
  std::printf("%d entries extracted to %s\n", reader.Count() - int(skipped.size()), folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "check" && argc == 3) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(argv[2], ec)) return CheckContainer(argv[2]);
    std::vector<skin::SkinEntry> entries;
    return Check(argv[2], entries);
  }
  if (command == "pack" && argc == 4) {
    std::vector<skin::SkinEntry> entries;
    if (const int rc = Check(argv[2], entries)) return rc;
    const std::vector<uint8_t> unpacked = skin::BuildUnpackedSkin(entries);
    const std::vector<uint8_t> container = skin::PackSkin(unpacked);
    // Read back before writing: a container the engine cannot read is never produced.
    skin::TSkinReader reader;
    if (!reader.ReadSkin(container) || reader.Count() != int(entries.size())) {
      std::fprintf(stderr, "skinpack: the packed container does not read back\n");
      return 1;
    }
    if (!WriteFile(argv[3], container)) {
      std::fprintf(stderr, "skinpack: cannot write %s\n", argv[3]);
      return 1;
    }
    std::printf("%s: %zu entries, %zu bytes unpacked, %zu bytes packed\n", argv[3], entries.size(),
                unpacked.size(), container.size());
    return 0;
  }
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && argc == 4) return Extract(argv[2], argv[3], false);
  if (command == "extract" && argc == 5 && std::string(argv[2]) == "--force")
    return Extract(argv[3], argv[4], true);
  return Usage();
}
