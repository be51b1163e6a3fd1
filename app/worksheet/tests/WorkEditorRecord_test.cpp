// The data-editor record: twelve words, three counted texts and five words, laid
// out as worked out by hand; read back into the worksheet's DE part, with texts
// cut to their fields and fields of a later writer passed over.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "worksheet/CurrentVariables.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/tests/worksheet_storage_test_support.h"

namespace {

using storetest::Com;
using storetest::StreamBytes;
using storetest::Word;
using Bytes = std::vector<unsigned char>;

class WorkEditorRecordTest : public storetest::StorageTest {
 protected:
  // Every field its own value: words 1 to 12 are 101 to 112 but for the width
  // (field 8, 14), texts "Courier", "Arial" and "*", print words 3, 1, 0, 1, 1.
  static void Fill(DE& de) {
    de.bIsCellActive = 101;
    de.i4EntryDirection = 102;
    de.bIsCompressed = 103;
    de.i4ActiveCol = 104;
    de.i4ActiveRow = 105;
    de.i4LeftCol = 106;
    de.i4TopRow = 107;
    de.i4DefaultColWidth = 14;
    de.i4DataFontStyle = 109;
    de.i4LabelFontStyle = 110;
    de.i4DataFontSize = 111;
    de.i4LabelFontSize = 112;
    strcpy(de.szDataFontFace, "Courier");
    strcpy(de.szLabelFontFace, "Arial");
    strcpy(de.szClipMissing, "*");
    de.i4PrintJustify = 3;
    de.bPrintColLabels = 1;
    de.bPrintRowLabels = 0;
    de.bPrintColNames = 1;
    de.bPrintGridLines = 1;
  }
};

TEST_F(WorkEditorRecordTest, LaidOutWordByWordAndReadBack) {
  Worksheet* worksheet = Open();
  Fill(worksheet->editorState);
  WorkEditorRecord record;
  record.SetWorksheet(worksheet);
  Com<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), S_OK);
  ASSERT_EQ(record.Write(stream.get(), nullptr), 0);
  const Bytes bytes = StreamBytes(stream.get());
  // 12 + 80 + 7 + 5 + 1 = 105.
  ASSERT_EQ(bytes.size(), 105u);
  const uint32_t head[] = {7, 105, 12, 101, 102, 103, 104, 105, 106, 107, 14, 109, 110, 111, 112, 7};
  for (size_t i = 0; i < std::size(head); ++i) EXPECT_EQ(Word(bytes, 4 * i), head[i]) << "word " << i;
  EXPECT_EQ(std::string(bytes.begin() + 64, bytes.begin() + 71), "Courier");
  EXPECT_EQ(Word(bytes, 71), 5u);
  EXPECT_EQ(std::string(bytes.begin() + 75, bytes.begin() + 80), "Arial");
  EXPECT_EQ(Word(bytes, 80), 1u);
  EXPECT_EQ(bytes[84], '*');
  const uint32_t tail[] = {3, 1, 0, 1, 1};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Word(bytes, 85 + 4 * i), tail[i]) << "print word " << i;

  Worksheet* copy = Open();
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  WorkEditorRecord reader;
  reader.SetWorksheet(copy);
  ASSERT_EQ(reader.Read(stream.get(), nullptr), 0);
  const DE& de = copy->editorState;
  EXPECT_EQ(de.bIsCellActive, 101);
  EXPECT_EQ(de.i4LabelFontSize, 112);
  EXPECT_EQ(de.i4DefaultColWidth, 14);
  EXPECT_STREQ(de.szDataFontFace, "Courier");
  EXPECT_STREQ(de.szLabelFontFace, "Arial");
  EXPECT_STREQ(de.szClipMissing, "*");
  EXPECT_EQ(de.i4PrintJustify, 3);
  EXPECT_EQ(de.bPrintGridLines, 1);
  // New columns get the worksheet's default width.
  EXPECT_EQ(mGetDefaultVariable()->format->width, 14);
}

// Texts longer than their fields are cut to 31, 31 and 20 characters; bytes a later
// writer appended are passed over and the next record is read from its start.
TEST_F(WorkEditorRecordTest, LongTextsAreCutAndAppendedFieldsPassedOver) {
  const std::string longName(40, 'f');
  const std::string longMissing(25, 'm');
  workrecord::PayloadWriter payload;
  for (INT4 i = 1; i <= 12; ++i) payload.Int4(i);
  payload.Text(longName.c_str());
  payload.Text(longName.c_str());
  payload.Text(longMissing.c_str());
  for (INT4 i = 0; i < 5; ++i) payload.Int4(1);
  payload.Int4(99);  // a later writer's field
  Com<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), S_OK);
  ASSERT_EQ(workrecord::WriteRecord(stream.get(), WORK_RECORD_DATA_WINDOW, payload.bytes()), 0);
  ASSERT_EQ(workrecord::WriteRecord(stream.get(), WORK_RECORD_EMPTY, {}), 0);
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  Worksheet* worksheet = Open();
  WorkEditorRecord reader;
  reader.SetWorksheet(worksheet);
  ASSERT_EQ(reader.Read(stream.get(), nullptr), 0);
  EXPECT_EQ(std::string(worksheet->editorState.szDataFontFace), std::string(31, 'f'));
  EXPECT_EQ(std::string(worksheet->editorState.szLabelFontFace), std::string(31, 'f'));
  EXPECT_EQ(std::string(worksheet->editorState.szClipMissing), std::string(20, 'm'));
  EXPECT_EQ(worksheet->editorState.bPrintGridLines, 1);
  WorkEmptyRecord next;
  EXPECT_EQ(next.Read(stream.get(), nullptr), 0);
}

}  // namespace
