#include "skin/core/lzh.h"

#include <algorithm>
#include <cstring>

namespace skin {
using namespace lzh;

// ---------------------------------------------------------------- model

void LzhModel::StartHuff() {
  for (int i = 0; i < NChar; ++i) {
    freq[i] = 1;
    son[i] = uint16_t(i + T);
    prnt[i + T] = uint16_t(i);
  }
  int i = 0, j = NChar;
  while (j <= R) {
    freq[j] = uint16_t(freq[i] + freq[i + 1]);
    son[j] = uint16_t(i);
    prnt[i] = prnt[i + 1] = uint16_t(j);
    i += 2;
    ++j;
  }
  freq[T] = 0xFFFF;
  prnt[R] = 0;
}

void LzhModel::Reconst() {
  // Leaves to the first half with halved frequencies.
  int j = 0;
  for (int i = 0; i < T; ++i) {
    if (son[i] >= T) {
      freq[j] = uint16_t((freq[i] + 1) / 2);
      son[j] = son[i];
      ++j;
    }
  }
  // Inner nodes by pairwise sums, kept sorted by insertion.
  for (int i = 0, k = 0; j < T; i += 2, ++j) {
    k = i + 1;
    const unsigned f = freq[i] + freq[k];
    freq[j] = uint16_t(f);
    for (k = j - 1; f < freq[k]; --k) {
    }
    ++k;
    const size_t moved = size_t(j - k);
    std::memmove(&freq[k + 1], &freq[k], moved * sizeof(freq[0]));
    freq[k] = uint16_t(f);
    std::memmove(&son[k + 1], &son[k], moved * sizeof(son[0]));
    son[k] = uint16_t(i);
  }
  for (int i = 0; i < T; ++i) {
    const int k = son[i];
    if (k >= T)
      prnt[k] = uint16_t(i);
    else
      prnt[k] = prnt[k + 1] = uint16_t(i);
  }
}

void LzhModel::Update(int c) {
  if (freq[R] == MaxFreq) Reconst();
  c = prnt[c + T];
  do {
    const unsigned k = ++freq[c];
    int l = c + 1;
    if (k > freq[l]) {
      // Swap with the last node of lower frequency so frequencies stay in ascending order.
      while (k > freq[++l]) {
      }
      --l;
      freq[c] = freq[l];
      freq[l] = uint16_t(k);

      const int i = son[c];
      prnt[i] = uint16_t(l);
      if (i < T) prnt[i + 1] = uint16_t(l);

      const int j = son[l];
      son[l] = uint16_t(i);

      prnt[j] = uint16_t(c);
      if (j < T) prnt[j + 1] = uint16_t(c);
      son[c] = uint16_t(j);

      c = l;
    }
  } while ((c = prnt[c]) != 0);
}

const LzhPositionTables& PositionTables() {
  static const LzhPositionTables tables = [] {
    LzhPositionTables t;
    int next = 0;
    for (int v = 0; v < 64; ++v) {
      const int len = v < 1 ? 3 : v < 4 ? 4 : v < 12 ? 5 : v < 24 ? 6 : v < 48 ? 7 : 8;
      t.pLen[size_t(v)] = uint8_t(len);
      t.pCode[size_t(v)] = uint8_t(next);
      const int span = 1 << (8 - len);
      for (int i = 0; i < span; ++i) {
        t.dCode[size_t(next + i)] = uint8_t(v);
        t.dLen[size_t(next + i)] = uint8_t(len);
      }
      next += span;
    }
    return t;
  }();
  return tables;
}

const char* LzhStatusText(LzhStatus status) {
  switch (status) {
    case LzhStatus::Ok:
      return "ok";
    case LzhStatus::Truncated:
      return "compressed data ends early";
  }
  return "?";
}

// ---------------------------------------------------------------- decoder

namespace {

// MSB-first bit input with zero bits past the end; counts the bits taken so that a stream that
// needs more than it holds can be told apart.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> in) : data_(in.data()), size_(in.size()) {}

  unsigned Bit() {
    if (count_ == 0) Refill();
    const unsigned b = unsigned(buf_ >> 63);
    buf_ <<= 1;
    --count_;
    ++taken_;
    return b;
  }
  unsigned Bits(int n) {  // n <= 32
    if (count_ < n) Refill();
    const unsigned v = unsigned(buf_ >> (64 - n));
    buf_ <<= n;
    count_ -= n;
    taken_ += uint64_t(n);
    return v;
  }
  bool Overrun() const { return taken_ > uint64_t(size_) * 8; }

 private:
  void Refill() {
    // Top up to at least 57 valid bits; past the end, zero bytes.
    while (count_ <= 56) {
      const uint64_t byte = pos_ < size_ ? data_[pos_] : 0;
      ++pos_;
      buf_ |= byte << (56 - count_);
      count_ += 8;
    }
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  uint64_t buf_ = 0;
  int count_ = 0;
  uint64_t taken_ = 0;
};

}  // namespace

LzhStatus TLZH::Decode(int64_t size, std::vector<uint8_t>& output, std::span<const uint8_t> input) {
  output.clear();
  if (size <= 0) return LzhStatus::Ok;
  output.resize(size_t(size));
  model_.StartHuff();
  // The whole ring starts as blanks: a damaged stream that reaches into the part never written
  // reads blanks, not leftovers.
  ring_.fill(' ');
  const LzhPositionTables& pt = PositionTables();
  BitReader in(input);
  uint16_t* const son = model_.son.data();
  uint8_t* const ring = ring_.data();
  uint8_t* const out = output.data();
  const size_t total = size_t(size);
  size_t produced = 0;
  unsigned r = FirstWrite;
  while (produced < total) {
    unsigned c = son[R];
    while (c < unsigned(T)) c = son[c + in.Bit()];
    c -= T;
    model_.Update(int(c));
    if (c < 256) {
      out[produced++] = uint8_t(c);
      ring[r] = uint8_t(c);
      r = (r + 1) & (N - 1);
    } else {
      unsigned i = in.Bits(8);
      const unsigned upper = unsigned(pt.dCode[i]) << 6;
      const int extra = pt.dLen[i] - 2;
      i = (i << extra) | in.Bits(extra);
      const unsigned p = upper | (i & 0x3F);
      unsigned from = (r - p - 1) & (N - 1);
      // The format lets the last match run up to 59 bytes past the declared size: the output
      // is cut there.
      const size_t len = std::min<size_t>(c - 253, total - produced);
      for (size_t k = 0; k < len; ++k) {
        const uint8_t b = ring[from];
        from = (from + 1) & (N - 1);
        out[produced++] = b;
        ring[r] = b;
        r = (r + 1) & (N - 1);
      }
    }
    if (in.Overrun()) return LzhStatus::Truncated;
  }
  return LzhStatus::Ok;
}

// ---------------------------------------------------------------- encoder

namespace {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(int n, unsigned value) {  // the low n bits of value, most significant first
    for (int i = n - 1; i >= 0; --i) {
      acc_ = uint8_t((acc_ << 1) | ((value >> i) & 1));
      if (++count_ == 8) {
        out_.push_back(acc_);
        acc_ = 0;
        count_ = 0;
      }
    }
  }
  void Flush() {
    if (count_) out_.push_back(uint8_t(acc_ << (8 - count_)));
    acc_ = 0;
    count_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint8_t acc_ = 0;
  int count_ = 0;
};

void EncodeChar(LzhModel& m, BitWriter& w, int c) {
  // The path from the leaf up to the root, sent from the root down; an odd node is a second
  // child. The tree can be deeper than 16 levels, so the bits are kept in an array.
  uint8_t bits[T];
  int n = 0;
  int k = m.prnt[c + T];
  do {
    bits[n++] = uint8_t(k & 1);
  } while ((k = m.prnt[k]) != R);
  while (n > 0) w.Put(1, bits[--n]);
  m.Update(c);
}

void EncodePosition(BitWriter& w, unsigned p) {
  const LzhPositionTables& pt = PositionTables();
  const unsigned upper = p >> 6;
  const int len = pt.pLen[upper];
  w.Put(len, unsigned(pt.pCode[upper]) >> (8 - len));
  w.Put(6, p & 0x3F);
}

constexpr int kHashBits = 15;
constexpr int kMaxChain = 256;

}  // namespace

std::vector<uint8_t> LzhEncode(std::span<const uint8_t> input) {
  std::vector<uint8_t> out;
  if (input.empty()) return out;
  out.reserve(input.size() / 2 + 16);
  BitWriter w(out);
  LzhModel model;
  model.StartHuff();

  // The decoder's history as one line: the blanks it starts with, then the input. A match may
  // reach back at most N bytes and never before the first blank.
  const size_t base = FirstWrite;
  std::vector<uint8_t> hist(base + input.size());
  std::memset(hist.data(), ' ', base);
  std::memcpy(hist.data() + base, input.data(), input.size());
  const size_t end = hist.size();

  std::vector<int32_t> head(size_t(1) << kHashBits, -1);
  std::vector<int32_t> prev(end, -1);
  auto hashAt = [&](size_t pos) {
    return ((unsigned(hist[pos]) << 10) ^ (unsigned(hist[pos + 1]) << 5) ^ hist[pos + 2]) &
           ((1u << kHashBits) - 1);
  };
  size_t inserted = 0;  // positions below this are in the chains
  auto insertUpTo = [&](size_t limit) {
    for (; inserted < limit && inserted + 2 < end; ++inserted) {
      const unsigned h = hashAt(inserted);
      prev[inserted] = head[h];
      head[h] = int32_t(inserted);
    }
  };
  auto longest = [&](size_t pos, size_t& dist) -> size_t {
    const size_t maxLen = std::min<size_t>(F, end - pos);
    if (maxLen < 3) return 0;
    insertUpTo(pos);
    size_t best = 0;
    int32_t cand = head[hashAt(pos)];
    for (int steps = 0; cand >= 0 && steps < kMaxChain; ++steps, cand = prev[size_t(cand)]) {
      const size_t d = pos - size_t(cand);
      if (d > size_t(N)) break;
      size_t len = 0;
      while (len < maxLen && hist[size_t(cand) + len] == hist[pos + len]) ++len;
      if (len > best) {
        best = len;
        dist = d;
        if (len == maxLen) break;
      }
    }
    return best >= 3 ? best : 0;
  };

  size_t pos = base;
  size_t dist = 0;
  size_t len = longest(pos, dist);
  while (pos < end) {
    // One step of lazy matching: a longer match at the next byte wins over this one.
    if (len >= 3 && len < size_t(F) && pos + 1 < end) {
      size_t nextDist = 0;
      const size_t next = longest(pos + 1, nextDist);
      if (next > len) {
        EncodeChar(model, w, hist[pos]);
        ++pos;
        len = next;
        dist = nextDist;
        continue;
      }
    }
    if (len >= 3) {
      EncodeChar(model, w, int(253 + len));
      EncodePosition(w, unsigned(dist - 1));
      pos += len;
    } else {
      EncodeChar(model, w, hist[pos]);
      ++pos;
    }
    if (pos < end) len = longest(pos, dist);
  }
  w.Flush();
  return out;
}

}  // namespace skin
