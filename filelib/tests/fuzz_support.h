// Mutated files for the readers' fuzz tests: from a sound file and the offsets where
// its records start, each case flips bits, writes boundary values over length and
// count fields, cuts the file at a record or inside one, or repeats or swaps records.
// The cases follow from the seed alone, so that a failing case can be made again.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filelib_test_support.h"
#include "test_support.h"

namespace filelib_test {

// The bytes of one mutated case; starts are the record offsets of the sound file
// (ascending, the first 0).
inline std::string Mutated(const std::string& sound, const std::vector<size_t>& starts, std::mt19937& random) {
  std::string bytes = sound;
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(random() % n) : 0; };
  auto recordAt = [&](size_t i, size_t& from, size_t& to) {
    from = starts[i];
    to = i + 1 < starts.size() ? starts[i + 1] : sound.size();
  };
  static const uint32_t kBoundaries[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0xFFFFFFFF, 0x7FFFFFFF};
  switch (random() % 6) {
    case 0: {  // bit flips
      const size_t flips = 1 + pick(4);
      for (size_t i = 0; i < flips && !bytes.empty(); ++i) bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
      break;
    }
    case 1: {  // a boundary value over a 16- or 32-bit word near a record start
      if (bytes.size() < 8) break;
      size_t at = starts[pick(starts.size())] + pick(12);
      const uint32_t v = kBoundaries[pick(std::size(kBoundaries))];
      const size_t width = random() % 2 ? 2 : 4;
      for (size_t k = 0; k < width && at + k < bytes.size(); ++k) bytes[at + k] = static_cast<char>(v >> (8 * k));
      break;
    }
    case 2:  // cut at a record start
      bytes.resize(starts[pick(starts.size())]);
      break;
    case 3:  // cut inside the file
      bytes.resize(pick(bytes.size()));
      break;
    case 4: {  // a record repeated
      size_t from, to;
      recordAt(pick(starts.size()), from, to);
      bytes.insert(to, sound.substr(from, to - from));
      break;
    }
    default: {  // two records swapped
      if (starts.size() < 2) break;
      size_t i = pick(starts.size() - 1), a0, a1, b0, b1;
      recordAt(i, a0, a1);
      recordAt(i + 1, b0, b1);
      bytes = sound.substr(0, a0) + sound.substr(b0, b1 - b0) + sound.substr(a0, a1 - a0) + sound.substr(b1);
      break;
    }
  }
  return bytes;
}

// Reads count mutated cases of the sound file with read (which returns the reader's
// code) and checks that each read ends with a code of the library within a second,
// shows no box (but the storage messages of a damaged compound file, where allowed),
// and sends texts that fit the cell's value field.
inline void FuzzReader(const std::string& sound, const std::vector<size_t>& starts, unsigned seed, int count,
                       const char* fileName, const std::function<INT2(const char*)>& read,
                       bool storageMessages = false) {
  std::mt19937 random(seed);
  TempFile file(fileName);
  qvxtest::PromptRecorder prompts;
  for (int i = 0; i < count; ++i) {
    file.Write(Mutated(sound, starts, random));
    LogScope scope;
    const auto start = std::chrono::steady_clock::now();
    const INT2 code = read(file.name());
    const auto spent = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(code >= 0 && code <= 9) << "case " << i << " of seed " << seed << ": code " << code;
    ASSERT_LT(spent, std::chrono::seconds(1)) << "case " << i << " of seed " << seed;
    for (const Recorded& r : scope.log.cells) ASSERT_LT(r.text.size(), kCellTextBytes) << "case " << i;
    for (const qvxtest::Prompt& p : prompts.prompts())
      ASSERT_TRUE(storageMessages && p.text.rfind("OLE error ", 0) == 0) << "case " << i << " of seed " << seed
                                                                         << ": " << p.text;
    prompts.clear();
  }
}

}  // namespace filelib_test
