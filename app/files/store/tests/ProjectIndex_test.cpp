// The project file's index records and element names. Expected bytes and names are
// worked out by hand from the record layout (marker, kind, length 76 plus the three
// text lengths, three counted texts, thirteen words) and the naming rule.
#include "files/store/ProjectIndex.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <vector>

#include "worksheet/tests/memory_stream_test_support.h"

namespace projectindex_test {

using streamtest::Bytes;
using streamtest::MemoryStream;

void Word(Bytes& b, uint32_t w) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(w >> (8 * i)));
}
void Text(Bytes& b, const std::string& t) {
  Word(b, static_cast<uint32_t>(t.size()));
  b.insert(b.end(), t.begin(), t.end());
}

TEST(ProjectIndex, TheDescriptionRecordIs87BytesAndSaysSo) {
  WorkSpaceEntry entry;
  entry.kind = kProjectDescription;
  entry.name = "Description";
  MemoryStream stream;
  ASSERT_EQ(mWriteProjectEntry(stream.get(), entry), S_OK);
  Bytes expected;
  Word(expected, 0);
  Word(expected, 2);
  Word(expected, 87);  // 76 + 11 + 0 + 0
  Text(expected, "Description");
  Text(expected, "");
  Text(expected, "");
  for (int i = 0; i < 13; ++i) Word(expected, 0);
  EXPECT_EQ(expected.size(), 87u);
  EXPECT_EQ(stream.All(), expected);
}

TEST(ProjectIndex, AWorksheetRecordKeepsOnlyTheFileNameAfterTheLastBackslash) {
  WorkSpaceEntry entry;
  entry.kind = kProjectWorksheet;
  entry.name = "Plant";
  entry.file = "C:\\Data\\Runs\\plant.QXW";
  entry.element = "Plant1";
  entry.level = 4;
  entry.position = 0;
  entry.placement = {1, 6, -1, 250, 0, 0, 10, 20, 310, 220};
  entry.fileType = 1;
  MemoryStream stream;
  ASSERT_EQ(mWriteProjectEntry(stream.get(), entry), S_OK);
  Bytes expected;
  Word(expected, 0);
  Word(expected, 3);
  Word(expected, 76 + 5 + 9 + 6);
  Text(expected, "Plant");
  Text(expected, "plant.QXW");
  Text(expected, "Plant1");
  for (uint32_t w : {4u, 0u, 1u, 6u, 0xFFFFFFFFu, 250u, 0u, 0u, 10u, 20u, 310u, 220u, 1u}) Word(expected, w);
  EXPECT_EQ(stream.All(), expected);

  stream.Rewind();
  WorkSpaceEntry read;
  ASSERT_EQ(mReadProjectEntry(stream.get(), read), S_OK);
  EXPECT_EQ(read.kind, kProjectWorksheet);
  EXPECT_EQ(read.recordLength, 96u);
  EXPECT_EQ(read.file, "plant.QXW");
  EXPECT_EQ(read.element, "Plant1");
  EXPECT_EQ(read.placement[kPlaceMinX], -1);
  EXPECT_EQ(read.placement[kPlaceBottom], 220);
  EXPECT_EQ(read.fileType, 1u);
  EXPECT_EQ(mReadProjectEntry(stream.get(), read), S_FALSE);  // the stream ended: the index ends
}

// A writer that appended two words to every record: the reader passes over them
// and reads the next record in step.
TEST(ProjectIndex, RecordsWithExtraTrailingWordsAreReadInStep) {
  Bytes bytes;
  for (const char* name : {"Worksheet 1", "Graph 1", "Worksheet 2"}) {
    const std::string n = name;
    Word(bytes, 0);
    Word(bytes, n[0] == 'W' ? 3 : 7);
    Word(bytes, static_cast<uint32_t>(76 + n.size() + 8));
    Text(bytes, n);
    Text(bytes, "");
    Text(bytes, "");
    for (int i = 0; i < 13; ++i) Word(bytes, static_cast<uint32_t>(i));
    Word(bytes, 0xDEADBEEF);
    Word(bytes, 0);  // looks like a marker if the reader lost step
  }
  MemoryStream stream(bytes);
  std::vector<std::string> names;
  WorkSpaceEntry entry;
  while (mReadProjectEntry(stream.get(), entry) == S_OK) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Worksheet 1", "Graph 1", "Worksheet 2"}));
  stream.Rewind();
  EXPECT_EQ(mCountProjectEntries(stream.get(), kProjectWorksheet), 2);
  EXPECT_EQ(mCountProjectEntries(stream.get(), kProjectGraph), 1);
}

// A nonzero marker ends the index; a text longer than the stream, or a record
// cut inside its words, is damage, never read into a buffer.
TEST(ProjectIndex, DamagedRecordsFailAndANonzeroMarkerEndsTheIndex) {
  Bytes ended;
  Word(ended, 1);
  MemoryStream endStream(ended);
  WorkSpaceEntry entry;
  EXPECT_EQ(mReadProjectEntry(endStream.get(), entry), S_FALSE);

  Bytes longText;
  Word(longText, 0);
  Word(longText, 3);
  Word(longText, 80);
  Word(longText, 0x7FFFFFF0);  // a name length far beyond the stream
  MemoryStream longStream(longText);
  EXPECT_TRUE(FAILED(mReadProjectEntry(longStream.get(), entry)));

  Bytes cut;
  Word(cut, 0);
  Word(cut, 3);
  Word(cut, 76);
  Text(cut, "");
  Text(cut, "");
  Text(cut, "");
  Word(cut, 4);  // only one of the thirteen words
  MemoryStream cutStream(cut);
  EXPECT_TRUE(FAILED(mReadProjectEntry(cutStream.get(), entry)));

  Bytes skipBeyond;  // a record length that reaches past the stream's end
  Word(skipBeyond, 0);
  Word(skipBeyond, 3);
  Word(skipBeyond, 100000);
  Text(skipBeyond, "");
  Text(skipBeyond, "");
  Text(skipBeyond, "");
  for (int i = 0; i < 13; ++i) Word(skipBeyond, 0);
  MemoryStream skipStream(skipBeyond);
  EXPECT_TRUE(FAILED(mReadProjectEntry(skipStream.get(), entry)));
}

TEST(ProjectIndex, ElementNames) {
  const struct {
    std::string text;
    INT4 number;
    std::string name;
  } cases[] = {
      {"Worksheet 2", 3, "Worksheet_23"},
      // 40 characters with blanks and dots: cut to 31, marks replaced, then cut to
      // 31 - 1 for the digit.
      {"Run 1.2 of plant A. batch 7 data sheet x", 1, "Run_1_2_of_plant_A__batch_7_da1"},
      {"Run 1.2 of plant A. batch 7 data sheet x", 12, "Run_1_2_of_plant_A__batch_7_d12"},
      {"a\\b/c!d:e.f g", 0, "a_b_c_d_e_f_g"},
      {"GFX0001.TMP", static_cast<INT2>(40000), "GFX0001_TMP-25536"},
      {"Graph 1", 12, "Graph_112"},
      {"Graph 11", 2, "Graph_112"},  // the rule alone makes both alike
  };
  for (const auto& c : cases) {
    const std::string name = mMakeElementName(c.text, c.number);
    EXPECT_EQ(name, c.name) << c.text << " " << c.number;
    EXPECT_LE(name.size(), kElementNameLimit);
  }
}

TEST(ProjectIndex, TheLastPathPart) {
  EXPECT_EQ(mLastPathPart("C:\\a\\b.QXW"), "b.QXW");
  EXPECT_EQ(mLastPathPart("b.QXW"), "b.QXW");
  EXPECT_EQ(mLastPathPart("C:\\a\\"), "");
}

}  // namespace projectindex_test
