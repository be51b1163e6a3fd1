// Damaged copies of files for the tests that read them: one mutator for every such
// test, and the rounds of a test bounded by a count and by a time budget.
//
// The mutator draws from a fixed sequence of pseudo-random numbers that starts at its
// seed, so that round n damages the same bytes on every run and a failure names the
// round that shows it. Each edit replaces a byte (by any byte, by a character of the
// format's own alphabet, or by 0x80 or 0x81, which make a little-endian word large or
// negative), fills four bytes with 0xFF, removes a run of up to 40 bytes, inserts up
// to 8 copies of a byte, or cuts the end off. The bytes the shape keeps at the front
// (a header the test needs read) are never touched, and a copy never gets shorter
// than the shape's least length (random bytes are added).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bytedamage {

struct Shape {
  size_t keep = 0;       // leading bytes left whole
  size_t least = 0;      // the shortest a damaged copy may be
  std::string alphabet;  // characters that replace a byte besides random bytes
};

class Mutator {
 public:
  explicit Mutator(uint32_t seed, Shape shape = {}) : seed_(seed), shape_(std::move(shape)) {}

  // The next number of the sequence, 0 to 2^24 - 1.
  uint32_t Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) & 0xFFFFFF;
  }

  // One to `most` edits of the bytes.
  template <class Bytes>
  void Damage(Bytes& bytes, uint32_t most) {
    DamageSome(std::vector<Bytes*>{&bytes}, most);
  }
  // One to `most` edits, each of one of the buffers drawn at random (a buffer named
  // twice is drawn twice as often).
  template <class Bytes>
  void DamageSome(std::initializer_list<Bytes*> buffers, uint32_t most) {
    DamageSome(std::vector<Bytes*>(buffers), most);
  }
  template <class Bytes>
  void DamageSome(const std::vector<Bytes*>& buffers, uint32_t most) {
    for (uint32_t edits = 1 + Next() % most; edits > 0; --edits) Edit(*buffers[Next() % buffers.size()]);
  }

 private:
  template <class Bytes>
  void Edit(Bytes& bytes) {
    using Byte = typename Bytes::value_type;
    const size_t keep = std::min(shape_.keep, bytes.size());
    const size_t room = bytes.size() - keep;  // the bytes that may change
    const size_t at = keep + (room == 0 ? 0 : Next() % room);
    const auto byte = [this] { return static_cast<Byte>(Next() & 0xFF); };
    const auto place = [&bytes](size_t i) { return bytes.begin() + static_cast<std::ptrdiff_t>(i); };
    const std::string& alphabet = shape_.alphabet;
    switch (Next() % 7) {
      case 0:
        if (room > 0) bytes[at] = byte();
        break;
      case 1:
        if (room > 0) bytes[at] = alphabet.empty() ? byte() : static_cast<Byte>(alphabet[Next() % alphabet.size()]);
        break;
      case 2:
        if (room > 0) bytes[at] = static_cast<Byte>(0x80 | (Next() & 1));
        break;
      case 3:
        if (room >= 4) std::fill_n(place(keep + Next() % (room - 3)), 4, static_cast<Byte>(0xFF));
        break;
      case 4:
        if (room > 0) bytes.erase(place(at), place(at + std::min<size_t>(1 + Next() % 40, bytes.size() - at)));
        break;
      case 5: {
        const size_t copies = 1 + Next() % 8;
        bytes.insert(place(at), copies, byte());
        break;
      }
      default:
        bytes.resize(at);
        break;
    }
    while (bytes.size() < shape_.least) bytes.push_back(byte());
  }

  uint32_t seed_;
  Shape shape_;
};

// The rounds of a test: at most `count`, and none begun once `budget` has passed, so
// that a slow machine runs fewer rounds rather than a longer test; the longest round
// is measured.
//   for (bytedamage::Rounds rounds(2000, bytedamage::kBudget); rounds.More();) {
//     const int round = rounds.Begin();
//     ...
//   }
//   EXPECT_LT(rounds.Longest(), 5.0);
class Rounds {
 public:
  using Clock = std::chrono::steady_clock;
  Rounds(int count, std::chrono::seconds budget) : count_(count), end_(Clock::now() + budget) {}
  // Whether another round is to begin; ends the round before.
  bool More() {
    const Clock::time_point now = Clock::now();
    if (done_ > 0) longest_ = std::max(longest_, std::chrono::duration<double>(now - begun_).count());
    return done_ < count_ && (done_ == 0 || now < end_);
  }
  // Begins a round and gives its number, from 0.
  int Begin() {
    begun_ = Clock::now();
    return done_++;
  }
  int Done() const { return done_; }
  // The seconds the longest round took.
  double Longest() const { return longest_; }

 private:
  int count_;
  int done_ = 0;
  Clock::time_point end_, begun_;
  double longest_ = 0;
};

// The time each test of damaged files may take for its rounds.
inline constexpr std::chrono::seconds kBudget{15};

}  // namespace bytedamage
