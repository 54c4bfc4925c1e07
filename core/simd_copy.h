#pragma once
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

#if defined(__SSE2__)
// Copies the bytes from `p` on to `to` sixteen at a time, up to the first byte that `marks`
// picks out (bit k of `marks(chunk)` set: byte k of the chunk) or to `end`, and leaves `p` and
// `to` there; true when the copy reached `end`. It writes up to 16 bytes past where it stops.
// With `ReadPast`, the 15 bytes after `end` may be read (never used), so that the last bytes
// are looked at as one chunk too; without, the last 15 or fewer are left to the caller.
template <bool ReadPast, class Marks>
inline bool CopyUnmarked(const char*& p, const char* end, char*& to, Marks marks) {
  for (;;) {
    const size_t left = static_cast<size_t>(end - p);
    if (left == 0) return true;
    if (!ReadPast && left < 16) return false;
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
    unsigned hits = marks(chunk);
    if (left < 16) hits &= (1u << left) - 1;
    if (hits) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(hits));
      p += at;
      to += at;
      return false;
    }
    const size_t step = left < 16 ? left : 16;
    p += step;
    to += step;
  }
}
#endif

}  // namespace core
