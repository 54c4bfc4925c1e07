// skinload: loads a skin container as the programs do and prints how long it took and what did
// not load. A timed tool for costly containers (see `skingen heavy`); run it under
// /usr/bin/time -v for the memory.
//   skinload <container> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/core/skin_elements.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: skinload <container> [runs]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "skinload: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<uint8_t> container((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
  skin::SkinLoadResult result;
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    result = skin::LoadSkin(container);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (i == 0 || seconds < best) best = seconds;
  }
  std::printf("%s: %zu bytes, load %.3f s (best of %d)\n", argv[1], container.size(), best, runs);
  if (!result) {
    std::printf("not loaded: %s\n", result.Message.c_str());
    return 1;
  }
  const auto& problems = result.Skin->Problems;
  std::printf("%zu caption buttons, %zu colour sections, %zu problems\n",
              result.Skin->CaptionButtons.size(), result.Skin->ColourTable.size(), problems.size());
  for (size_t i = 0; i < problems.size() && i < 5; ++i) std::printf("  %s\n", problems[i].c_str());
  return 0;
}
