// The expansion engine: reads the compressed block format and rebuilds the data
// through a window ring.
//
// Damaged data never make it read or write outside its tables or loop without end:
// every count and code length is checked against its alphabet, every code must
// fill the code space exactly, and data that end before the end code (the bit
// reader would need bytes that are not there) are an error.
#include <cstring>
#include <new>

#include "compress_int.h"

namespace qvxbase {

namespace {

constexpr unsigned kMainTableBits = 12;
constexpr unsigned kSmallTableBits = 8;
constexpr uint16_t kUnset = 0xFFFF;  // table entry or child that no code reaches
constexpr size_t kInBufferSize = 512;
constexpr size_t kRingSize = 16384 + 2;  // the largest window and two spare bytes

// MSB-first bit reader with a look-ahead of at least 16 bits. Past the end of the
// input it feeds zero bits and remembers that it did.
class BitReader {
 public:
  BitReader(ALStorage& input, size_t length) : input_(input), remaining_(length) { Fill(); }

  unsigned Peek16() const { return static_cast<unsigned>(accumulator_ >> 48); }
  void Skip(unsigned n) {
    accumulator_ <<= n;
    bits_ -= n;
    consumed_ += n;
    if (bits_ < 16) Fill();
  }
  unsigned Get(unsigned n) {
    if (n == 0) return 0;
    unsigned value = static_cast<unsigned>(accumulator_ >> (64 - n));
    Skip(n);
    return value;
  }
  // True once a bit that the input does not hold has been consumed.
  bool Overrun() const { return consumed_ > realBits_; }

 private:
  void Fill() {
    while (bits_ <= 56) {
      accumulator_ |= static_cast<uint64_t>(NextByte()) << (56 - bits_);
      bits_ += 8;
    }
  }
  uint8_t NextByte() {
    if (pos_ == fill_) {
      size_t want = remaining_ < kInBufferSize ? remaining_ : kInBufferSize;
      fill_ = want ? input_.ReadBuffer(buffer_, want) : 0;
      pos_ = 0;
      remaining_ -= fill_;
      if (fill_ == 0) {
        remaining_ = 0;
        return 0;
      }
    }
    realBits_ += 8;
    return buffer_[pos_++];
  }

  ALStorage& input_;
  size_t remaining_;
  uint8_t buffer_[kInBufferSize];
  size_t pos_ = 0;
  size_t fill_ = 0;
  uint64_t accumulator_ = 0;
  unsigned bits_ = 0;
  uint64_t consumed_ = 0;
  uint64_t realBits_ = 0;
};

struct Expander {
  Expander(unsigned window, ALStorage& in, ALStorage& out, size_t length, ALStatus& st)
      : W(window), output(out), status(st), bits(in, length) {}

  void Run(ExpandTrace trace, void* context);

 private:
  bool Fail(int which) {
    status.Set(AL_INTERNAL_ERROR, "Internal %d error in Tarnwick Decompression routine", which);
    return false;
  }
  bool MakeTable(int nchar, const uint8_t* lengths, unsigned tableBits, uint16_t* table);
  int Walk(unsigned entry, int nchar, unsigned mask) const;
  int DecodeMain();
  int DecodeSmall(int nchar);
  bool ReadSmallLengths(int nchar, unsigned nbits, int special);
  bool ReadMainLengths();
  bool ReadBlockHeader();
  bool Flush(unsigned count);

  const unsigned W;
  ALStorage& output;
  ALStatus& status;
  BitReader bits;
  unsigned codesLeft = 0;
  uint8_t ring[kRingSize] = {};
  uint16_t mainTable[1u << kMainTableBits] = {};
  uint16_t smallTable[1u << kSmallTableBits] = {};
  uint16_t left[kMainNodes] = {};
  uint16_t right[kMainNodes] = {};
  uint8_t mainLen[kMainSymbols] = {};
  uint8_t smallLen[kLengthSymbols] = {};
  int smallCount = 0;  // alphabet the small table holds
};

// Fills the lookup table of a code from its lengths; codes longer than the table's
// bits continue in a binary tree below their first tableBits bits. The lengths
// must fill the 16-bit code space exactly.
bool Expander::MakeTable(int nchar, const uint8_t* lengths, unsigned tableBits, uint16_t* table) {
  uint32_t count[kMaxCodeBits + 1] = {};
  for (int i = 0; i < nchar; i++) count[lengths[i]]++;
  uint32_t start[kMaxCodeBits + 2];
  start[1] = 0;
  for (int len = 1; len <= kMaxCodeBits; len++) start[len + 1] = start[len] + (count[len] << (16 - len));
  if (start[kMaxCodeBits + 1] != (1u << 16)) return Fail(1);

  const unsigned tableSize = 1u << tableBits;
  const unsigned jut = 16 - tableBits;
  for (unsigned i = 0; i < tableSize; i++) table[i] = kUnset;
  unsigned avail = nchar;
  for (int ch = 0; ch < nchar; ch++) {
    unsigned len = lengths[ch];
    if (len == 0) continue;
    uint32_t code = start[len];
    start[len] += 1u << (16 - len);
    if (len <= tableBits) {
      uint32_t from = code >> jut, to = from + (1u << (tableBits - len));
      if (to > tableSize) return Fail(2);
      for (uint32_t i = from; i < to; i++) table[i] = static_cast<uint16_t>(ch);
      continue;
    }
    uint16_t* p = &table[code >> jut];
    for (unsigned bit = 1u << (15 - tableBits), i = len - tableBits; i > 0; i--, bit >>= 1) {
      if (*p == kUnset) {
        if (avail >= static_cast<unsigned>(kMainNodes)) return Fail(2);
        left[avail] = right[avail] = kUnset;
        *p = static_cast<uint16_t>(avail++);
      } else if (*p < nchar) {
        return Fail(2);  // a shorter code is a prefix of this one
      }
      p = (code & bit) ? &right[*p] : &left[*p];
    }
    if (*p != kUnset) return Fail(2);
    *p = static_cast<uint16_t>(ch);
  }
  return true;
}

// Walks the tree below a table entry with the look-ahead bits from `mask` down.
int Expander::Walk(unsigned entry, int nchar, unsigned mask) const {
  unsigned look = bits.Peek16();
  while (entry >= static_cast<unsigned>(nchar)) {
    if (entry == kUnset || mask == 0) return -1;
    entry = (look & mask) ? right[entry] : left[entry];
    mask >>= 1;
  }
  return static_cast<int>(entry);
}

int Expander::DecodeMain() {
  int c = Walk(mainTable[bits.Peek16() >> (16 - kMainTableBits)], kMainSymbols,
               1u << (15 - kMainTableBits));
  if (c < 0) {
    Fail(2);
    return -1;
  }
  bits.Skip(mainLen[c]);
  return c;
}

int Expander::DecodeSmall(int nchar) {
  int c = nchar != smallCount ? -1
          : Walk(smallTable[bits.Peek16() >> (16 - kSmallTableBits)], nchar,
                 1u << (15 - kSmallTableBits));
  if (c < 0) {
    Fail(2);
    return -1;
  }
  bits.Skip(smallLen[c]);
  return c;
}

// Lengths of the length-code (special = 3: a 2-bit run of zero lengths follows the
// third length) or distance alphabet (special = -1).
bool Expander::ReadSmallLengths(int nchar, unsigned nbits, int special) {
  smallCount = nchar;
  memset(smallLen, 0, sizeof smallLen);
  int n = static_cast<int>(bits.Get(nbits));
  if (n == 0) {
    unsigned only = bits.Get(nbits);
    if (only >= static_cast<unsigned>(nchar)) return Fail(2);
    for (uint16_t& entry : smallTable) entry = static_cast<uint16_t>(only);
    return true;
  }
  if (n > nchar) return Fail(2);
  int i = 0;
  while (i < n) {
    unsigned len = bits.Get(3);
    if (len == 7) {
      while (bits.Get(1)) {
        if (++len > static_cast<unsigned>(kMaxCodeBits)) return Fail(2);
      }
    }
    smallLen[i++] = static_cast<uint8_t>(len);
    if (i == special) {
      for (unsigned z = bits.Get(2); z > 0; z--) smallLen[i++] = 0;
    }
  }
  return MakeTable(nchar, smallLen, kSmallTableBits, smallTable);
}

bool Expander::ReadMainLengths() {
  memset(mainLen, 0, sizeof mainLen);
  int n = static_cast<int>(bits.Get(9));
  if (n == 0) {
    unsigned only = bits.Get(9);
    if (only >= static_cast<unsigned>(kMainSymbols)) return Fail(2);
    for (uint16_t& entry : mainTable) entry = static_cast<uint16_t>(only);
    return true;
  }
  int i = 0;
  while (i < n) {
    int c = DecodeSmall(kLengthSymbols);
    if (c < 0) return false;
    if (c > 2) {
      mainLen[i++] = static_cast<uint8_t>(c - 2);
      continue;
    }
    unsigned run = c == 0 ? 1 : c == 1 ? bits.Get(4) + 3 : bits.Get(9) + 20;
    if (i + run > static_cast<unsigned>(kMainSymbols)) return Fail(2);
    i += run;  // mainLen is zero already
  }
  return MakeTable(kMainSymbols, mainLen, kMainTableBits, mainTable);
}

bool Expander::ReadBlockHeader() {
  codesLeft = bits.Get(16);
  if (codesLeft == 0) return Fail(2);
  if (!ReadSmallLengths(kLengthSymbols, 5, 3) || !ReadMainLengths() ||
      !ReadSmallLengths(kDistanceSymbols, 5, -1)) {
    return false;
  }
  return !bits.Overrun() || Fail(2);
}

bool Expander::Flush(unsigned count) {
  if (count == 0) return true;
  return output.WriteBuffer(ring, count) == count;
}

void Expander::Run(ExpandTrace trace, void* context) {
  const unsigned mask = W - 1;
  unsigned pos = 0;
  for (;;) {
    if (codesLeft == 0) {
      if (!ReadBlockHeader()) return;
      if (trace) trace(context, -1, codesLeft);
    }
    codesLeft--;
    int c = DecodeMain();
    if (c < 0) return;
    unsigned distance = 0;
    if (c < 256) {
      ring[pos] = static_cast<uint8_t>(c);
      if (++pos == W) {
        if (!Flush(W)) return;
        pos = 0;
      }
    } else if (c != kEndCode) {
      int j = DecodeSmall(kDistanceSymbols);
      if (j < 0) return;
      distance = j <= 1 ? j : (1u << (j - 1)) + bits.Get(j - 1);
      unsigned from = (pos - distance - 1) & mask;
      for (int k = c - kMatchOffset; k > 0; k--) {
        ring[pos] = ring[from];
        from = (from + 1) & mask;
        if (++pos == W) {
          if (!Flush(W)) return;
          pos = 0;
        }
      }
    }
    if (bits.Overrun()) {
      Fail(2);
      return;
    }
    if (trace) trace(context, c, distance);
    if (c == kEndCode) break;
  }
  Flush(pos);
}

}  // namespace

INT4 ExpandEngine::Expand(ALStorage& input, ALStorage& output, size_t compressedLength) {
  return RunEngine(status, level_, input, output, compressedLength, [&](unsigned window) {
    Expander* expander = new (std::nothrow) Expander(window, input, output, compressedLength, status);
    if (!expander) {
      status.Set(AL_CANT_ALLOCATE_MEMORY, "Memory allocation failure in expansion startup");
      return;
    }
    expander->Run(trace_, traceContext_);
    delete expander;
  });
}

}  // namespace qvxbase
