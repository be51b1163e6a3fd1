// The bytes of the worksheet file: words and doubles little-endian, and one whole
// record pinned byte for byte. Every expected byte is worked out by hand from the
// layouts in WorkRecords.h and WorkRecordStream.h, never taken from a run.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/memory_stream_test_support.h"

namespace workrecordbytes_test {

using streamtest::Bytes;
using streamtest::MemoryStream;

// A word or double is written as exactly these bytes, and these bytes read back
// as the same value, bit for bit (so that -0 stays -0).
template <typename T>
void ExpectBytes(T value, const Bytes& bytes) {
  SCOPED_TRACE(value);
  workrecord::PayloadWriter writer;
  workrecord::PayloadReader reader(bytes);
  T read{};
  if constexpr (std::is_same_v<T, double>) {
    writer.Double(value);
    read = reader.Double();
  } else {
    writer.Int4(value);
    read = reader.Int4();
  }
  EXPECT_EQ(writer.bytes(), bytes);
  EXPECT_EQ(std::memcmp(&read, &value, sizeof read), 0);
  EXPECT_TRUE(reader.AtEnd());
}

// Words: two's complement, low byte first.
TEST(WorkRecordBytes, WordsAreLittleEndian) {
  struct Case {
    INT4 value;
    Bytes bytes;
  } cases[] = {
      {0, {0x00, 0x00, 0x00, 0x00}},
      {1, {0x01, 0x00, 0x00, 0x00}},
      {300, {0x2C, 0x01, 0x00, 0x00}},  // 300 = 0x012C
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
      {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
  };
  for (const Case& c : cases) ExpectBytes(c.value, c.bytes);
}

// Doubles: the IEEE 754 binary64 bits (sign, 11 exponent bits biased by 1023, 52
// fraction bits), low byte first.
TEST(WorkRecordBytes, DoublesAreTheirBitsLittleEndian) {
  struct Case {
    double value;
    Bytes bytes;
  } cases[] = {
      // 1.5 = 1.1b x 2^0: exponent 0x3FF, fraction 0x8000000000000.
      {1.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}},
      // 2 = 1 x 2^1: exponent 0x400.
      {2.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}},
      // -0.1 = -1.6 x 2^-4: exponent 0x3FB, fraction 0.6 x 2^52 = 0x999999999999A (rounded up).
      {-0.1, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF}},
      // -0: the sign bit alone.
      {-0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const Case& c : cases) ExpectBytes(c.value, c.bytes);
}

// Stored constant K3, named "R", value -0.1, in a numeric format with every field
// set to a value of its own.
void FillConstant(WorkConstant& constant) {
  constant.mSetVariableNameUnchecked("R", MFALSE);
  constant.cmVarData.mSetNumericValue(1, 1, -0.1, MFALSE);
  ASSERT_EQ(constant.mSetVariableFormatKind(FORMAT_NUMERIC), MTRUE);
  WorkFormat* format = constant.mGetVariableFormat();
  format->mSetFormatWidth(300);
  format->mSetFormatWidthDefault(9);
  format->mSetFormatAttrC(MTRUE);
  format->mSetFormatAttrD(MFALSE);
  format->mSetFormatAttrE(12);
  format->mSetFormatAttrF(MFALSE);
  format->mSetFormatAutomatic(MFALSE);
  format->mSetNumericStyle(NUMERIC_EXPONENTIAL);
  format->mSetDecimals(2);
  format->mSetDigits(3);
}

// Its record: type 2, total length, head length (where the data begins), the
// number, data type, element size and count, an empty kind part, name,
// description, the format section, then the one value. Stored constants carry no
// value lists.
const Bytes kConstantRecord = {
    0x02, 0x00, 0x00, 0x00,  // type 2: a stored constant
    0x57, 0x00, 0x00, 0x00,  // total length 87 = 48 + K 0 + N 1 + D 0 + S 30 + 8
    0x4F, 0x00, 0x00, 0x00,  // head length 79 = 87 - the 8 data bytes
    // Number 3, data type 1 (numeric), element size 8, count 1, kind-part size 0.
    0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          //
    0x01, 0x00, 0x00, 0x00, 'R',  // the name: length 1, "R"
    0x00, 0x00, 0x00, 0x00,       // the description: length 0
    0x01, 0x00, 0x00, 0x00,       // format kind 1 (numeric)
    0x1E, 0x00, 0x00, 0x00,       // format size 30
    // u16 width 300 (0x012C), u16 default width 9, u16 attribute E (pending width)
    // 12, then u32 attribute C (set individually) 1, D (widen) 0, F (keep once) 0
    // and the automatic flag 0 ...
    0x2C, 0x01, 0x09, 0x00, 0x0C, 0x00,                                      //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00,                                                  //
    // ... then u32 numeric style 1 (exponential), u16 2 decimals, u16 3 digits.
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00,  //
    0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF,  // the value -0.1 (0xBFB999999999999A)
};

TEST(WorkRecordBytes, AStoredConstantIsWrittenByteForByte) {
  ASSERT_EQ(kConstantRecord.size(), 87u);
  WorkConstant constant(3, nullptr);
  FillConstant(constant);
  MemoryStream stream;
  ASSERT_EQ(constant.mWriteRecord(stream.get(), nullptr), 0);
  EXPECT_EQ(stream.All(), kConstantRecord);
}

TEST(WorkRecordBytes, TheSameBytesReadBackIntoAConstant) {
  WorkConstant constant(0, nullptr);
  MemoryStream stream(kConstantRecord);
  ASSERT_EQ(constant.mReadRecord(stream.get(), nullptr), 0);
  EXPECT_EQ(constant.ref.number, 3);
  EXPECT_STREQ(constant.mGetVariableName(), "R");
  EXPECT_EQ(constant.cmVarData.mGetNumericValue(1, 1), -0.1);
  const WorkFormat* format = constant.mGetVariableFormat();
  EXPECT_EQ(format->kind, FORMAT_NUMERIC);
  EXPECT_EQ(format->width, 300);
  EXPECT_EQ(format->dataWidth, 9);
  EXPECT_EQ(format->widthSetIndividually, MTRUE);
  EXPECT_EQ(format->autoWiden, MFALSE);
  EXPECT_EQ(format->pendingWidth, 12);
  EXPECT_EQ(format->automatic, MFALSE);
  EXPECT_EQ(format->mGetNumericStyle(), NUMERIC_EXPONENTIAL);
  EXPECT_EQ(format->mGetDecimals(), 2);
  EXPECT_EQ(format->mGetDigits(), 3);
}

}  // namespace workrecordbytes_test
