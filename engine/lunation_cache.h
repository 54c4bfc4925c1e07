#pragma once
// The parts of a phase instant that depend only on the lunation, kept for the few lunations the
// phase searches of recent calculations visited. Successive instants (an ephemeris run, a
// transit search, an animation) stay in the same lunations, so their searches evaluate no series.
// A phase instant is `jde + correction + planetary` with correction = s0 + E·s1 + E²·s2 ± (w0 +
// E·w1); E depends on the probe date, so it is applied on every probe and the result is the same
// whether the terms come from here or are computed afresh.

#include <array>
#include <cstdint>
#include <limits>

namespace engine {

struct LunationTerms {
  std::int8_t Kind = 0;
  double K = std::numeric_limits<double>::quiet_NaN();  // NaN: empty slot
  double Jde = 0;
  double Planetary = 0;
  double S0 = 0, S1 = 0, S2 = 0;  // the periodic terms without E, with E, with E²
  double W0 = 0, W1 = 0;          // the quarters' W = W0 + E·W1 (zero for other kinds)
};

class LunationCache {
 public:
  // The slot holding (kind, k), or nullptr.
  const LunationTerms* Find(std::int8_t kind, double k) const {
    for (const LunationTerms& terms : slots_)
      if (terms.K == k && terms.Kind == kind) return &terms;
    return nullptr;
  }
  // Stores terms over the oldest slot; returns the stored copy.
  const LunationTerms& Store(const LunationTerms& terms) {
    LunationTerms& slot = slots_[next_];
    next_ = (next_ + 1) % kSlots;
    slot = terms;
    return slot;
  }

 private:
  // A calculation visits up to four lunations of each of the four kinds.
  static constexpr int kSlots = 16;
  std::array<LunationTerms, kSlots> slots_{};
  int next_ = 0;
};

}  // namespace engine
