// Decoding speed of skin containers and the time of a whole skin load.
#include <benchmark/benchmark.h>

#include <random>

#include "skin/core/lzh.h"
#include "skin/core/skin_elements.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"

namespace skin {
namespace {

const std::vector<uint8_t>& OurSkinUnpacked() {
  static const std::vector<uint8_t> u = BuildUnpackedSkin(BuildNoctilaneSkin());
  return u;
}
const std::vector<uint8_t>& OurSkin() {
  static const std::vector<uint8_t> c = PackSkin(OurSkinUnpacked());
  return c;
}

// About 1 MB of skin-like content: our skin's pictures five times over under other names,
// each copy with its own brightness so the copies do not simply repeat.
const std::vector<uint8_t>& SkinLikeMegabyte() {
  static const std::vector<uint8_t> c = [] {
    std::vector<SkinEntry> entries;
    for (int copy = 0; copy < 5; ++copy)
      for (SkinEntry e : BuildNoctilaneSkin()) {
        e.Name = std::to_string(copy) + e.Name;
        for (size_t i = 54; i < e.Data.size(); ++i) e.Data[i] = uint8_t(e.Data[i] + copy * 3);
        entries.push_back(std::move(e));
      }
    return PackSkin(BuildUnpackedSkin(entries));
  }();
  return c;
}

// 1 MB of noise: every symbol a literal, the decoder's slowest case.
const std::vector<uint8_t>& NoiseMegabyte() {
  static const std::vector<uint8_t> c = [] {
    std::mt19937 rng(1);
    std::vector<uint8_t> data(1 << 20);
    for (auto& b : data) b = uint8_t(rng());
    return PackSkin(data);
  }();
  return c;
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& container) {
  std::vector<uint8_t> out;
  int64_t produced = 0;
  for (auto _ : state) {
    if (DecompressSkin(container, out).Status != SkinReadStatus::Ok) state.SkipWithError("decode");
    produced += int64_t(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(produced);
  state.counters["packed"] = double(container.size());
  state.counters["unpacked"] = double(out.size());
}

void BM_DecodeOurSkin(benchmark::State& state) { Decode(state, OurSkin()); }
void BM_DecodeSkinLike1MB(benchmark::State& state) { Decode(state, SkinLikeMegabyte()); }
void BM_DecodeNoise1MB(benchmark::State& state) { Decode(state, NoiseMegabyte()); }

void BM_LoadOurSkin(benchmark::State& state) {
  for (auto _ : state) {
    const SkinLoadResult r = LoadSkin(OurSkin());
    if (!r) state.SkipWithError("load");
    benchmark::DoNotOptimize(r.Skin.get());
  }
}

void BM_EncodeOurSkin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LzhEncode(OurSkinUnpacked()).size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(OurSkinUnpacked().size()));
}

BENCHMARK(BM_DecodeOurSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSkinLike1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeNoise1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOurSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurSkin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skin
