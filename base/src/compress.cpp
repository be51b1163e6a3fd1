// The compression engine: a hash-chained sliding window with greedy matching,
// codes buffered and sent in blocks, each block with Huffman codes built from its
// own frequencies.
#include <cstdlib>
#include <cstring>
#include <new>

#include "compress_int.h"

namespace qvxbase {

namespace {

constexpr uint16_t kEnd = 0xFFFF;        // end mark of the hash chains and back-links
constexpr unsigned kHashSize = 4096;
constexpr int kMaxCandidates = 128;
constexpr unsigned kCodeBufferSize = 8192;
// A block is sent when a new group of eight codes would start at this offset:
// a group takes at most a flag byte and eight matches of three bytes.
constexpr unsigned kBlockLimit = 8162;
constexpr unsigned kMirror = 255;        // ring positions also kept after the window
constexpr unsigned kMaxWindow = 16384;
constexpr unsigned kFirstPartLookAhead = 260;  // no input is read while more is ahead
constexpr unsigned kOutBufferSize = 512;

// ---------------------------------------------------------------- Huffman codes

class HuffmanBuilder {
 public:
  int Build(int n, const uint32_t* frequencies, uint8_t* lengths, uint16_t* codes);
  uint32_t frequency(int node) const { return freq_[node]; }

 private:
  void SiftDown(int i);
  void CountDepths(int root);
  void LimitLengths();

  int n_ = 0;
  int heapSize_ = 0;
  uint32_t freq_[kMainNodes] = {};
  uint16_t left_[kMainNodes] = {};
  uint16_t right_[kMainNodes] = {};
  int heap_[kMainSymbols + 1] = {};
  uint16_t leaves_[kMainSymbols] = {};
  int lengthCount_[kMaxCodeBits + 1] = {};
};

// Smaller child: the right one only when strictly smaller; the sifted entry stops
// at the first child that is not smaller than it.
void HuffmanBuilder::SiftDown(int i) {
  int k = heap_[i];
  int j;
  while ((j = 2 * i) <= heapSize_) {
    if (j < heapSize_ && freq_[heap_[j]] > freq_[heap_[j + 1]]) j++;
    if (freq_[k] <= freq_[heap_[j]]) break;
    heap_[i] = heap_[j];
    i = j;
  }
  heap_[i] = k;
}

// Leaves per depth from the root (depth 0); depths above 16 count as 16.
void HuffmanBuilder::CountDepths(int root) {
  for (int& count : lengthCount_) count = 0;
  struct Item {
    uint16_t node;
    uint16_t depth;
  };
  Item stack[kMainNodes];
  int top = 0;
  stack[top++] = {static_cast<uint16_t>(root), 0};
  while (top > 0) {
    Item item = stack[--top];
    if (item.node < n_) {
      lengthCount_[item.depth < kMaxCodeBits ? item.depth : kMaxCodeBits]++;
    } else {
      uint16_t depth = static_cast<uint16_t>(item.depth + 1);
      stack[top++] = {right_[item.node], depth};
      stack[top++] = {left_[item.node], depth};
    }
  }
}

// While the code space is overfull, one leaf leaves length 16 and a leaf of the
// longest shorter length moves down one level with a new sibling: each step lowers
// the sum of count(L) * 2^(16 - L) by one.
void HuffmanBuilder::LimitLengths() {
  uint32_t sum = 0;
  for (int len = 1; len <= kMaxCodeBits; len++) sum += lengthCount_[len] << (kMaxCodeBits - len);
  while (sum > (1u << kMaxCodeBits)) {
    lengthCount_[kMaxCodeBits]--;
    for (int len = kMaxCodeBits - 1; len > 0; len--) {
      if (lengthCount_[len] != 0) {
        lengthCount_[len]--;
        lengthCount_[len + 1] += 2;
        break;
      }
    }
    sum--;
  }
}

int HuffmanBuilder::Build(int n, const uint32_t* frequencies, uint8_t* lengths, uint16_t* codes) {
  n_ = n;
  heapSize_ = 0;
  heap_[1] = 0;
  for (int i = 0; i < n; i++) {
    lengths[i] = 0;
    freq_[i] = frequencies[i];
    if (freq_[i]) heap_[++heapSize_] = i;
  }
  if (heapSize_ < 2) {
    codes[heap_[1]] = 0;
    return heap_[1];
  }
  for (int i = heapSize_ / 2; i >= 1; i--) SiftDown(i);
  int leafCount = 0;
  int avail = n;
  int k;
  do {
    int i = heap_[1];
    if (i < n) leaves_[leafCount++] = static_cast<uint16_t>(i);
    heap_[1] = heap_[heapSize_--];
    SiftDown(1);
    int j = heap_[1];
    if (j < n) leaves_[leafCount++] = static_cast<uint16_t>(j);
    k = avail++;
    freq_[k] = freq_[i] + freq_[j];
    heap_[1] = k;
    SiftDown(1);
    left_[k] = static_cast<uint16_t>(i);
    right_[k] = static_cast<uint16_t>(j);
  } while (heapSize_ > 1);

  CountDepths(k);
  LimitLengths();
  // The leaves in the order they left the heap (least frequent first) take the
  // longest lengths.
  int next = 0;
  for (int len = kMaxCodeBits; len > 0; len--) {
    for (int c = lengthCount_[len]; c > 0; c--) lengths[leaves_[next++]] = static_cast<uint8_t>(len);
  }
  // Canonical values: consecutive within each length, in increasing symbol order.
  uint16_t start[kMaxCodeBits + 2];
  start[1] = 0;
  for (int len = 1; len <= kMaxCodeBits; len++) {
    start[len + 1] = static_cast<uint16_t>((start[len] + lengthCount_[len]) << 1);
  }
  for (int i = 0; i < n; i++) codes[i] = lengths[i] ? start[lengths[i]]++ : 0;
  return k;
}

// ---------------------------------------------------------------- the compressor

struct Compressor {
  Compressor(unsigned window, ALStorage& in, ALStorage& out)
      : W(window), mask(window - 1), input(in), output(out) {}

  void Run();

 private:
  // Bit writer.
  void PutBits(int n, unsigned value);
  void FlushOutput();
  // Hash chains and match search.
  unsigned Hash(unsigned p) const {
    return (((text[p] << 8) ^ (text[p + 1] << 4) ^ text[p + 2]) & 0xFFF) + W;
  }
  unsigned NextHash(unsigned h, unsigned p) const { return (((h << 4) & 0xFFF) ^ text[p + 3]) + W; }
  void Insert(unsigned p, unsigned h);
  void Remove(unsigned s);
  void StoreByte(unsigned s, int c);
  void Search(unsigned p, unsigned h);
  // Codes and blocks.
  void PutCode(unsigned c, unsigned d);
  void SendBlock();
  void CountLengthFrequencies(int n);
  void WriteMainLengths(int n);
  void WriteSmallLengths(int n, int nbits, int special);
  void PutDistance(unsigned d);

  const unsigned W;
  const unsigned mask;
  ALStorage& input;
  ALStorage& output;

  uint8_t text[kMaxWindow + 258] = {};
  uint16_t chain[kMaxWindow + kHashSize] = {};
  uint16_t backLink[kMaxWindow] = {};
  unsigned matchLength = 0;
  unsigned matchDistance = 0;

  uint8_t codeBuffer[kCodeBufferSize] = {};
  unsigned codePos = 0;
  unsigned flagPos = 0;
  unsigned flagBit = 1;

  uint32_t mainFreq[kMainSymbols] = {};
  uint32_t distFreq[kDistanceSymbols] = {};
  uint32_t lengthFreq[kLengthSymbols] = {};
  uint8_t mainLen[kMainSymbols] = {};
  uint16_t mainCode[kMainSymbols] = {};
  uint8_t smallLen[kLengthSymbols] = {};
  uint16_t smallCode[kLengthSymbols] = {};
  HuffmanBuilder huffman;

  uint32_t bitAccumulator = 0;
  int bitCount = 0;
  uint8_t outBuffer[kOutBufferSize] = {};
  unsigned outFill = 0;
};

void Compressor::PutBits(int n, unsigned value) {
  if (n == 0) return;
  bitAccumulator = (bitAccumulator << n) | (value & ((1u << n) - 1));
  bitCount += n;
  while (bitCount >= 8) {
    bitCount -= 8;
    outBuffer[outFill++] = static_cast<uint8_t>(bitAccumulator >> bitCount);
    if (outFill == kOutBufferSize) FlushOutput();
  }
  bitAccumulator &= (1u << bitCount) - 1;
}

void Compressor::FlushOutput() {
  output.WriteBuffer(outBuffer, outFill);
  outFill = 0;
}

void Compressor::Insert(unsigned p, unsigned h) {
  uint16_t old = chain[h];
  if (old != kEnd) backLink[old] = static_cast<uint16_t>(p);
  backLink[p] = static_cast<uint16_t>(h);
  chain[p] = old;
  chain[h] = static_cast<uint16_t>(p);
}

// The position about to be overwritten is the oldest of its chain: cut it off.
void Compressor::Remove(unsigned s) {
  if (backLink[s] != kEnd) {
    chain[backLink[s]] = kEnd;
    backLink[s] = kEnd;
  }
}

void Compressor::StoreByte(unsigned s, int c) {
  text[s] = static_cast<uint8_t>(c);
  if (s < kMirror) text[W + s] = static_cast<uint8_t>(c);
  Remove(s);
}

// Longest match for position p among at most 128 chain candidates, newest first;
// the newer of equally long matches is kept.
void Compressor::Search(unsigned p, unsigned h) {
  matchLength = 0;
  const uint8_t* a = text + p;
  int tries = kMaxCandidates;
  for (unsigned c = chain[h]; c != kEnd && tries > 0; c = chain[c], tries--) {
    const uint8_t* b = text + c;
    if (a[matchLength] != b[matchLength] || a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) continue;
    unsigned len = kMinMatch;
    while (len < kMaxMatch && a[len] == b[len]) len++;
    if (len > matchLength) {
      matchLength = len;
      matchDistance = (p - c - 1) & mask;
      if (len == kMaxMatch) break;
    }
  }
}

void Compressor::PutCode(unsigned c, unsigned d) {
  flagBit >>= 1;
  if (flagBit == 0) {
    flagBit = 128;
    if (codePos >= kBlockLimit) {
      SendBlock();
      codePos = 0;
    }
    flagPos = codePos++;
    codeBuffer[flagPos] = 0;
  }
  codeBuffer[codePos++] = static_cast<uint8_t>(c);
  mainFreq[c]++;
  if (c >= 256) {
    codeBuffer[flagPos] |= static_cast<uint8_t>(flagBit);
    codeBuffer[codePos++] = static_cast<uint8_t>(d);
    codeBuffer[codePos++] = static_cast<uint8_t>(d >> 8);
    int bits = 0;
    for (unsigned q = d; q; q >>= 1) bits++;
    distFreq[bits]++;
  }
}

void Compressor::PutDistance(unsigned d) {
  int bits = 0;
  for (unsigned q = d; q; q >>= 1) bits++;
  PutBits(smallLen[bits], smallCode[bits]);
  if (bits > 1) PutBits(bits - 1, d);
}

// Length-code frequencies of the main lengths up to the last nonzero one.
void Compressor::CountLengthFrequencies(int n) {
  for (uint32_t& f : lengthFreq) f = 0;
  int i = 0;
  while (i < n) {
    int k = mainLen[i++];
    if (k != 0) {
      lengthFreq[k + 2]++;
      continue;
    }
    int run = 1;
    while (i < n && mainLen[i] == 0) {
      i++;
      run++;
    }
    if (run <= 2) {
      lengthFreq[0] += run;
    } else if (run <= 18) {
      lengthFreq[1]++;
    } else if (run == 19) {
      lengthFreq[0]++;
      lengthFreq[1]++;
    } else {
      lengthFreq[2]++;
    }
  }
}

void Compressor::WriteMainLengths(int n) {
  PutBits(9, n);
  int i = 0;
  while (i < n) {
    int k = mainLen[i++];
    if (k != 0) {
      PutBits(smallLen[k + 2], smallCode[k + 2]);
      continue;
    }
    int run = 1;
    while (i < n && mainLen[i] == 0) {
      i++;
      run++;
    }
    if (run <= 2) {
      for (int z = 0; z < run; z++) PutBits(smallLen[0], smallCode[0]);
    } else if (run <= 18) {
      PutBits(smallLen[1], smallCode[1]);
      PutBits(4, run - 3);
    } else if (run == 19) {
      PutBits(smallLen[0], smallCode[0]);
      PutBits(smallLen[1], smallCode[1]);
      PutBits(4, 15);
    } else {
      PutBits(smallLen[2], smallCode[2]);
      PutBits(9, run - 20);
    }
  }
}

// Lengths of a small alphabet: a length k <= 6 in 3 bits, a longer one as k - 4
// one bits and a zero bit; for the length-code alphabet a 2-bit count of the zero
// lengths of symbols 3 to 5 follows the third length.
void Compressor::WriteSmallLengths(int n, int nbits, int special) {
  while (n > 0 && smallLen[n - 1] == 0) n--;
  PutBits(nbits, n);
  int i = 0;
  while (i < n) {
    int k = smallLen[i++];
    if (k <= 6) {
      PutBits(3, k);
    } else {
      PutBits(k - 3, (1u << (k - 3)) - 2);
    }
    if (i == special) {
      while (i < 6 && smallLen[i] == 0) i++;
      PutBits(2, (i - 3) & 3);
    }
  }
}

void Compressor::SendBlock() {
  // The block's code count is the root's frequency: every code buffered.
  int root = huffman.Build(kMainSymbols, mainFreq, mainLen, mainCode);
  uint32_t codes = huffman.frequency(root);
  PutBits(16, codes);
  if (root >= kMainSymbols) {
    int n = kMainSymbols;
    while (n > 0 && mainLen[n - 1] == 0) n--;
    CountLengthFrequencies(n);
    int small = huffman.Build(kLengthSymbols, lengthFreq, smallLen, smallCode);
    if (small >= kLengthSymbols) {
      WriteSmallLengths(kLengthSymbols, 5, 3);
    } else {
      PutBits(5, 0);
      PutBits(5, small);
    }
    WriteMainLengths(n);
  } else {
    PutBits(5, 0);
    PutBits(5, 0);
    PutBits(9, 0);
    PutBits(9, root);
  }
  int dist = huffman.Build(kDistanceSymbols, distFreq, smallLen, smallCode);
  if (dist >= kDistanceSymbols) {
    WriteSmallLengths(kDistanceSymbols, 5, -1);
  } else {
    PutBits(5, 0);
    PutBits(5, dist);
  }
  unsigned pos = 0;
  unsigned flags = 0;
  for (uint32_t i = 0; i < codes; i++) {
    if (i % 8 == 0) {
      flags = codeBuffer[pos++];
    } else {
      flags <<= 1;
    }
    if (flags & 0x80) {
      unsigned c = codeBuffer[pos++] + 256u;
      unsigned d = codeBuffer[pos] | (codeBuffer[pos + 1] << 8);
      pos += 2;
      PutBits(mainLen[c], mainCode[c]);
      PutDistance(d);
    } else {
      unsigned c = codeBuffer[pos++];
      PutBits(mainLen[c], mainCode[c]);
    }
  }
  for (uint32_t& f : mainFreq) f = 0;
  for (uint32_t& f : distFreq) f = 0;
}

void Compressor::Run() {
  for (unsigned i = W; i < W + kHashSize; i++) chain[i] = kEnd;
  for (unsigned i = 0; i < W; i++) backLink[i] = kEnd;

  unsigned r = static_cast<unsigned>(input.ReadBuffer(text, W));
  memcpy(text + W, text, kMirror);  // the copy of positions 0-254 holds from the start
  unsigned s = r & mask;
  unsigned h = Hash(0);
  unsigned p = 0;

  // The whole look-ahead lies within the first window: no byte is read.
  while (r > kFirstPartLookAhead) {
    Search(p, h);
    unsigned len = matchLength;
    if (len < kMinMatch) {
      len = 1;
      PutCode(text[p], 0);
    } else {
      PutCode(len + kMatchOffset, matchDistance);
    }
    r -= len;
    for (unsigned k = 0; k < len; k++, p++) {
      Insert(p, h);
      h = NextHash(h, p);
    }
  }
  for (int c; r < kMaxMatch && (c = input.ReadChar()) != AL_END_OF_FILE; r++) {
    StoreByte(s, c);
    s = (s + 1) & mask;
  }
  // Each byte coded brings one new byte into the ring while the input lasts.
  while (r > 0) {
    Search(p, h);
    unsigned len = matchLength > r ? r : matchLength;
    if (len < kMinMatch) {
      len = 1;
      PutCode(text[p], 0);
    } else {
      PutCode(len + kMatchOffset, matchDistance);
    }
    for (unsigned k = 0; k < len; k++) {
      int c = input.ReadChar();
      if (c != AL_END_OF_FILE) {
        StoreByte(s, c);
        s = (s + 1) & mask;
      } else {
        r--;
      }
      Insert(p, h);
      h = NextHash(h, p);
      p = (p + 1) & mask;
    }
    if (output.status.failed()) return;
  }
  PutCode(kEndCode, 0);
  SendBlock();
  PutBits(7, 0);
  FlushOutput();
}

}  // namespace

int MakeHuffmanCode(int n, const uint32_t* frequencies, uint8_t* lengths, uint16_t* codes,
                    uint32_t* rootFrequency) {
  HuffmanBuilder builder;
  int root = builder.Build(n, frequencies, lengths, codes);
  if (rootFrequency) *rootFrequency = root < n ? frequencies[root] : builder.frequency(root);
  return root;
}

void CopyStream(ALStorage& input, ALStorage& output, size_t length) {
  uint8_t chunk[kALTransferSize];
  while (length > 0 && !output.status.failed()) {
    size_t want = length < sizeof chunk ? length : sizeof chunk;
    size_t got = input.ReadBuffer(chunk, want);
    if (got == 0) break;
    output.WriteBuffer(chunk, got);
    length -= got;
  }
}

INT4 RunEngine(ALStatus& status, UINT2 level, ALStorage& input, ALStorage& output, size_t copyLength,
               const std::function<void(unsigned window)>& code) {
  if (input.Open() < 0) return input.status.code();
  if (output.Create() < 0) {
    input.Close();
    return output.status.code();
  }
  if (level == kStoreLevel) {
    CopyStream(input, output, copyLength);
  } else if (level > 4) {
    status.Set(AL_ILLEGAL_PARAMETER,
               "Incorrect compression level parameter passed to compressor.  Compression level = %d",
               static_cast<int>(level));
  } else {
    code(WindowSize(level));
  }
  input.Close();
  output.Close();
  if (status.failed()) return status.code();
  if (input.status.failed()) return input.status.code();
  return output.status.code();
}

INT4 CompressEngine::Compress(ALStorage& input, ALStorage& output) {
  return RunEngine(status, level_, input, output, SIZE_MAX, [&](unsigned window) {
    Compressor* compressor = new (std::nothrow) Compressor(window, input, output);
    if (!compressor) {
      status.Set(AL_CANT_ALLOCATE_MEMORY, "Memory allocation failure in compression startup");
      return;
    }
    compressor->Run();
    delete compressor;
  });
}

}  // namespace qvxbase
