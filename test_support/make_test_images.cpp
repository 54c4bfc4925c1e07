// Writes the decoder tests' tiny pictures into a folder: test.png, test.jpg, test.gif.
//   make-test-images DIR
#include <cstdio>
#include <string>

#include "core/files.h"
#include "test_support/test_images.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-test-images DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    std::string (*make)();
  } files[] = {{"test.png", imaging::MakeTestPng},
               {"test.jpg", imaging::MakeTestJpeg},
               {"test.gif", imaging::MakeTestGif}};
  for (const auto& f : files) {
    std::string error;
    if (!core::ReplaceFileAtomically(dir + "/" + f.name, f.make(), &error)) {
      std::fprintf(stderr, "make-test-images: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
