// The editor objects block byte by byte: sizes and offsets worked out by hand
// from the layout (24-byte header, 40-byte object headers, 12 bytes a point),
// damaged and foreign blocks refused, and a fuzz loop over a good block.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "EditorObjectsBlock.h"

namespace editor_objects_block_test {

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // The byte helper has no bounds check, so at + 3 must lie inside the block. The top byte is
  // widened to unsigned first, because a value of 0x80 or more shifted by 24 would not fit a
  // signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
float F32At(const std::vector<uint8_t>& b, size_t at) {
  const uint32_t bits = U32At(b, at);
  float f;
  // Copying the bits avoids reading a uint32_t through a float pointer, which the aliasing rules
  // forbid.
  std::memcpy(&f, &bits, 4);
  return f;
}

EditorObjectRecord Object(uint16_t kind, std::vector<float> points, std::string text = "") {
  EditorObjectRecord o;
  o.ownerKey = 0x1000u + kind;
  o.kind = kind;
  o.window[0] = -1;
  o.window[1] = 1;
  o.window[2] = -0.5F;
  o.window[3] = 0.5F;
  o.points = std::move(points);
  // The record gets the size its kind demands, and each byte holds the kind (a marker has 36 bytes
  // of 1), so records swapped between objects would fail the round trip.
  o.attributes.assign(mGEAttributeRecordSize(kind), static_cast<uint8_t>(kind));
  o.text = std::move(text);
  return o;
}

// A marker at (1, 2, 0), a line from (-1, 0, 0) to (3, 4, 2) and a text box "Hi"
// with corners (0, 0, 0) and (2, 1, 0).
std::vector<EditorObjectRecord> Sample() {
  // The text box must stay last: other tests rely on the block's final byte being its text
  // terminator.
  return {Object(1, {1, 2, 0}), Object(4, {-1, 0, 0, 3, 4, 2}),
          Object(6, {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0}, "Hi")};
}

TEST(EditorObjectsBlock, LayoutByHand) {
  const std::vector<uint8_t> b = mGEBuildObjectsBlock(Sample());
  // 24 + (40 + 12 + 36) + (40 + 24 + 44) + (40 + 48 + 28 + 3) = 339.
  ASSERT_EQ(b.size(), 339u);
  EXPECT_EQ(U32At(b, 0), 1u);
  EXPECT_EQ(U32At(b, 4), 3u);
  EXPECT_EQ(U32At(b, 8), 24u);
  // Centre: x from -1 to 3, y from 0 to 4, z from 0 to 2.
  EXPECT_FLOAT_EQ(F32At(b, 12), 1);
  // The centre is the middle of the bounds, not the mean of the points: the seven y values sum to
  // 8, a mean of about 1.14, while (0 + 4) / 2 = 2.
  EXPECT_FLOAT_EQ(F32At(b, 16), 2);
  EXPECT_FLOAT_EQ(F32At(b, 20), 1);
  // The marker's header at 24: owner, t = 0, a = 36, p = 1, second count at 40,
  // kind at 44, window at 48, its point at 64.
  EXPECT_EQ(U32At(b, 24), 0x1001u);
  EXPECT_EQ(U32At(b, 28), 0u);
  EXPECT_EQ(U32At(b, 32), 36u);
  EXPECT_EQ(U32At(b, 36), 1u);
  EXPECT_EQ(b[44], 1);
  EXPECT_FLOAT_EQ(F32At(b, 48), -1);
  EXPECT_FLOAT_EQ(F32At(b, 56), -0.5F);
  EXPECT_FLOAT_EQ(F32At(b, 64), 1);  // its point's x
  // The text box starts at 24 + 88 + 108 = 220; its text block of 3 ends the block.
  EXPECT_EQ(U32At(b, 220 + 4), 3u);
  EXPECT_EQ(U32At(b, 220 + 8), 28u);
  EXPECT_EQ(U32At(b, 220 + 12), 4u);
  // 336 = 220 + 40 + 48 + 28. The string is read up to its zero byte, the block's last at 338.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[336])), "Hi");

  // Starting from an error value proves that a successful parse resets it to kNone.
  EditorBlockError error = EditorBlockError::kDamaged;
  const auto parsed = mGEParseObjectsBlock(b, &error);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(error, EditorBlockError::kNone);
  ASSERT_EQ(parsed->objects.size(), 3u);
  const auto sample = Sample();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parsed->objects[i].kind, sample[i].kind);
    EXPECT_EQ(parsed->objects[i].points, sample[i].points);
    EXPECT_EQ(parsed->objects[i].attributes, sample[i].attributes);
    EXPECT_EQ(parsed->objects[i].text, sample[i].text);
  }
}

TEST(EditorObjectsBlock, ClearingTheCentreKeepsPositionsForTheNextPaste) {
  std::vector<uint8_t> b = mGEBuildObjectsBlock(Sample());
  ASSERT_TRUE(mGEClearBlockCentre(b));
  const auto parsed = mGEParseObjectsBlock(b, nullptr);
  ASSERT_TRUE(parsed);
  for (float c : parsed->centre) EXPECT_EQ(c, 0);
  // One byte short of the 24-byte header, so there is no complete centre to clear.
  std::vector<uint8_t> tiny(23);
  EXPECT_FALSE(mGEClearBlockCentre(tiny));
}

TEST(EditorObjectsBlock, ObjectsWithoutTheirKindsRecordAreNotWritten) {
  EditorObjectRecord wrongSize = Object(4, {0, 0, 0});
  // 36 bytes is the marker's record size, while a line needs 44.
  wrongSize.attributes.resize(36);
  EXPECT_TRUE(mGEBuildObjectsBlock({wrongSize}).empty());
  EXPECT_TRUE(mGEBuildObjectsBlock({Object(2, {0, 0, 0})}).empty());  // plain text has no record
}

TEST(EditorObjectsBlock, DamagedAndForeignBlocksAreRefused) {
  const std::vector<uint8_t> good = mGEBuildObjectsBlock(Sample());
  // Returns a copy of the good block with four bytes at the offset replaced, lowest byte first as
  // U32At reads them. The good block stays intact for the next case.
  auto with = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
  };
  // Offsets follow the hand-worked layout: 36 is the marker's point count, and 24 + 88 + 8 the
  // line's attribute size. The point count 0x40000000 times 12 bytes is 3 * 2^32, which would wrap
  // to 0 in 32 bits and seem to fit.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    EditorBlockError error;
  } cases[] = {
      {"empty", {}, EditorBlockError::kDamaged},
      {"version 2", with(0, 2), EditorBlockError::kIncompatible},
      {"header size 28", with(8, 28), EditorBlockError::kDamaged},
      {"one object more than there are", with(4, 4), EditorBlockError::kDamaged},
      {"a count no block could hold", with(4, 0xFFFFFFFFu), EditorBlockError::kDamaged},
      {"points past the end", with(36, 0x40000000u), EditorBlockError::kDamaged},
      {"a line with a marker's record", with(24 + 88 + 8, 36), EditorBlockError::kDamaged},
      {"text on a marker", with(28, 1), EditorBlockError::kDamaged},
      {"unknown kind 8", with(44, 8), EditorBlockError::kDamaged},
      {"text past the end", with(220 + 4, 4), EditorBlockError::kDamaged},
      {"cut inside the last text", std::vector<uint8_t>(good.begin(), good.end() - 1), EditorBlockError::kDamaged},
      {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), EditorBlockError::kDamaged},
  };
  for (const Case& c : cases) {
    // Starts as kNone so that the refusal itself has to set the expected error.
    EditorBlockError error = EditorBlockError::kNone;
    EXPECT_FALSE(mGEParseObjectsBlock(c.bytes, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(EditorObjectsBlock, AnUnterminatedTextStopsAtItsBlock) {
  std::vector<uint8_t> b = mGEBuildObjectsBlock(Sample());
  // Overwrites the terminator but leaves the stored length at 3, so all three bytes become text
  // and the length alone ends it.
  b.back() = '!';
  const auto parsed = mGEParseObjectsBlock(b, nullptr);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->objects[2].text, "Hi!");
}

TEST(EditorObjectsBlock, FuzzedBlocksNeverReadPastTheirEnd) {
  const std::vector<uint8_t> good = mGEBuildObjectsBlock(Sample());
  // The fixed seed repeats the same blocks on every run, so a failing round can be reproduced.
  std::mt19937 random(111);
  for (int round = 0; round < 3000; ++round) {
    // The + 1 lets the length run from 0 to the full 339 bytes, so both empty and uncut blocks
    // occur.
    std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(random() % (good.size() + 1)));
    // Up to three bytes are overwritten; the empty check also keeps the modulo from dividing by
    // zero.
    for (int flips = random() % 4; flips > 0 && !b.empty(); --flips) b[random() % b.size()] = static_cast<uint8_t>(random());
    const auto parsed = mGEParseObjectsBlock(b, nullptr);
    if (parsed) {
      // Each object needs at least its 40-byte header, so even a full block allows at most 339 /
      // 40 = 8 objects.
      EXPECT_LE(parsed->objects.size(), b.size() / kEditorObjectHeaderSize);
    }
  }
}

}  // namespace editor_objects_block_test
