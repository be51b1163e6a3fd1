// The cell buffer of a preview import in its three storage forms: texts cut to what
// each keeps, values beyond the big-value limit kept as missing, cells never stored
// read as missing, and the questions and notes the user sees.
#include "files/store/TransferBuffer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "interp/RunTimeErrors.h"
#include "qvxservice.h"
#include "test_support.h"

namespace transfer_buffer_test {

constexpr INT4 kYes = IDYES, kNo = IDNO;

// Steers the setting, the free memory and whether the disk holds 88-byte records.
class Settings : public TransferSettings {
 public:
  void allocation(char (&setting)[32]) override { strcpy(setting, setting_.c_str()); }
  unsigned long long freeMemory() override { return free_; }
  INT4 createSizedFile(const char* name, unsigned long long bytes) override {
    if (bytes % 88 == 0 && !textRecords_ && bytes > 0) return kBufferFileDiskFull;
    if (refusal_) return refusal_;
    if (otherProcessFirst_) {  // another program creates the free name just before we do
      otherProcessFirst_ = false;
      taken_ = name;
      if (FILE* other = fopen(name, "wb")) fclose(other);
    }
    return TransferSettings::createSizedFile(name, bytes);
  }
  std::string setting_ = "Memory";
  unsigned long long free_ = 1ull << 40;
  bool textRecords_ = true;
  INT4 refusal_ = 0;  // the error of every file asked for
  bool otherProcessFirst_ = false;
  std::string taken_;  // the name the other program took
};

_DATATYPE Text(size_t length) {
  _DATATYPE c{};
  c.u4Type = DT_STRING;
  memset(c.tValue, 'x', length);
  return c;
}
_DATATYPE Real(double v, UINT4 type = DT_REAL) {
  _DATATYPE c{};
  c.u4Type = type;
  c.dValue = v;
  return c;
}

TEST(TransferBuffer, EachFormKeepsWhatItCan) {
  struct Case {
    const char* form;
    const char* setting;
    bool textRecords;
    UINT4 textType;   // what a text of 100 characters comes back as
    size_t textLength;
  } cases[] = {
      {"memory", "Memory", true, DT_STRING, 80},
      {"disk, 88-byte records", "Disk", true, DT_STRING, 79},
      {"disk, 16-byte records", "Disk", false, DT_MISSING, 0},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.setting_ = c.setting;
    settings.textRecords_ = c.textRecords;
    ServiceOverride use(mTransferSettings, mSetTransferSettings, settings);
    qvxtest::PromptRecorder boxes;
    boxes.Answer(kYes);
    ASSERT_EQ(mAllocateCellBuffer(101, 3), 1) << c.form;
    EXPECT_EQ(boxes.count(), std::string(c.setting) == "Disk" ? 1u : 0u) << c.form;  // the slower-conversion question

    EXPECT_EQ(mPutBufferCell(Text(100), 5, 0), 0);
    EXPECT_EQ(mPutBufferCell(Real(2E18), 6, 1), 0);
    EXPECT_EQ(mPutBufferCell(Real(-1.001E18, DT_DATETIME), 7, 1), 0);  // the limit itself lies outside
    EXPECT_EQ(mPutBufferCell(Real(-2.5), 8, 1), 0);
    EXPECT_EQ(mPutBufferCell(Real(3E17, DT_DATETIME), 100, 2), 0);

    _DATATYPE cell;
    ASSERT_EQ(mGetBufferCell(cell, 5, 0), 0);
    EXPECT_EQ(cell.u4Type, c.textType) << c.form;
    EXPECT_EQ(strlen(cell.tValue), c.textLength) << c.form;
    for (UINT4 row : {6u, 7u}) {
      ASSERT_EQ(mGetBufferCell(cell, row, 1), 0);
      EXPECT_EQ(cell.u4Type, DT_MISSING) << c.form << " row " << row;
    }
    ASSERT_EQ(mGetBufferCell(cell, 8, 1), 0);
    EXPECT_EQ(cell.u4Type, DT_REAL);
    EXPECT_EQ(cell.dValue, -2.5);
    ASSERT_EQ(mGetBufferCell(cell, 100, 2), 0);
    EXPECT_EQ(cell.u4Type, DT_DATETIME);
    EXPECT_EQ(cell.dValue, 3E17);
    ASSERT_EQ(mGetBufferCell(cell, 0, 2), 0);  // never stored
    EXPECT_EQ(cell.u4Type, DT_MISSING);
    EXPECT_EQ(cell.u4Row, 0u);
    EXPECT_EQ(cell.u4Col, 2u);

    const std::string file = mEFileRecords().preview->tBufferFile;
    EXPECT_EQ(mFreeCellBuffer(), 1);
    // Only the numeric-only records lost texts: their note, once.
    const size_t notes = boxes.count() - (std::string(c.setting) == "Disk" ? 1u : 0u);
    EXPECT_EQ(notes, c.textRecords ? 0u : 1u) << c.form;
    if (!c.textRecords) {
      EXPECT_EQ(boxes.last().text,
                "Low memory encountered during file conversion. Numeric data items converted successfully. String "
                "data items were converted to missing.");
      EXPECT_EQ(boxes.last().caption, "File Conversion");
    }
    if (!file.empty()) {
      EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES) << "buffer file kept";
    }
    mFreeCellBuffer();
    EXPECT_EQ(boxes.count(), notes + (std::string(c.setting) == "Disk" ? 1u : 0u));  // the note is not repeated
  }
}

TEST(TransferBuffer, TooLittleMemoryAsksAndNoRefusesTheBuffer) {
  Settings settings;
  settings.free_ = 16 * 10 * 10;  // not more than the cells need
  ServiceOverride use(mTransferSettings, mSetTransferSettings, settings);
  qvxtest::PromptRecorder boxes;
  boxes.Answer(kNo);
  EXPECT_EQ(mAllocateCellBuffer(10, 10), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Not enough memory to convert file using the quick conversion. A slower conversion option is available."
            "\n\nUse the slower conversion option (Yes,no)");
  _DATATYPE cell;
  EXPECT_NE(mPutBufferCell(Real(1), 0, 0), 0);  // no buffer: refused, not stored anywhere
  EXPECT_NE(mGetBufferCell(cell, 0, 0), 0);
  mFreeCellBuffer();
  mClearRunTimeErrors();
}

TEST(TransferBuffer, CellsOutsideTheBufferAreRefused) {
  Settings settings;
  ServiceOverride use(mTransferSettings, mSetTransferSettings, settings);
  ASSERT_EQ(mAllocateCellBuffer(4, 2), 1);
  _DATATYPE cell;
  EXPECT_NE(mPutBufferCell(Real(1), 0, 2), 0);
  EXPECT_NE(mPutBufferCell(Real(1), 5, 0), 0);
  EXPECT_NE(mGetBufferCell(cell, 0, 7), 0);
  // The preview store passes numbers, texts and date/times only.
  _DATATYPE boolean{};
  boolean.u4Type = DT_BOOLEAN;
  boolean.i2Value = 1;
  EXPECT_EQ(mPutPreviewCell(boolean, 1, 1), 1);
  ASSERT_EQ(mGetBufferCell(cell, 1, 1), 0);
  EXPECT_EQ(cell.u4Type, DT_MISSING);
  mFreeCellBuffer();
  mClearRunTimeErrors();
}

std::vector<INT4> QueuedErrors() {
  std::vector<INT4> codes;
  for (INT4 code = 0; mPopRunTimeError(&code);) codes.push_back(code);
  return codes;
}

// Each failure of the buffer file queues the run-time error that says what failed:
// the file not made, the disk full, a record not written or not read.
TEST(TransferBuffer, BufferFileFailuresQueueTheirOwnErrors) {
  Settings settings;
  settings.setting_ = "Disk";
  ServiceOverride use(mTransferSettings, mSetTransferSettings, settings);
  qvxtest::PromptRecorder boxes;
  for (const INT4 refusal : {kBufferFileNotCreated, kBufferFileDiskFull, kBufferFileTooManyFiles}) {
    mClearRunTimeErrors();
    settings.refusal_ = refusal;
    boxes.Answer(kYes);
    EXPECT_EQ(mAllocateCellBuffer(3, 2), 0) << refusal;
    EXPECT_EQ(QueuedErrors(), std::vector<INT4>{refusal});
    mFreeCellBuffer();
  }
  settings.refusal_ = 0;
  // A stream that cannot be written, then one that cannot be read, in place of the
  // buffer file.
  boxes.Answer(kYes);
  ASSERT_EQ(mAllocateCellBuffer(3, 2), 1);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  const std::string name = p.tBufferFile;
  _DATATYPE cell;
  fclose(p.pBufferFile);
  p.pBufferFile = fopen(name.c_str(), "rb");
  ASSERT_NE(p.pBufferFile, nullptr);
  EXPECT_EQ(mPutBufferCell(Real(1), 1, 1), kBufferFileReadWrite);
  EXPECT_EQ(mGetBufferCell(cell, 1, 1), 0);
  fclose(p.pBufferFile);
  p.pBufferFile = fopen(name.c_str(), "ab");
  ASSERT_NE(p.pBufferFile, nullptr);
  EXPECT_EQ(mGetBufferCell(cell, 1, 1), kBufferFileReadWrite);
  EXPECT_EQ(QueuedErrors(), (std::vector<INT4>{kBufferFileReadWrite, kBufferFileReadWrite}));
  mFreeCellBuffer();
  EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES) << "buffer file kept";
}

// A name found free can be taken by another program before the exclusive create: the buffer
// goes to the next free name and the other program's file is left alone.
TEST(TransferBuffer, ANameTakenMeanwhileGivesWayToTheNext) {
  Settings settings;
  settings.setting_ = "Disk";
  settings.otherProcessFirst_ = true;
  ServiceOverride use(mTransferSettings, mSetTransferSettings, settings);
  qvxtest::PromptRecorder boxes;
  boxes.Answer(kYes);
  mClearRunTimeErrors();
  ASSERT_EQ(mAllocateCellBuffer(3, 2), 1);
  EXPECT_TRUE(QueuedErrors().empty());
  const std::string name = mEFileRecords().preview->tBufferFile;
  ASSERT_FALSE(settings.taken_.empty());
  EXPECT_NE(name, settings.taken_);
  EXPECT_EQ(mPutBufferCell(Real(4.5), 2, 1), 0);
  _DATATYPE cell;
  ASSERT_EQ(mGetBufferCell(cell, 2, 1), 0);
  EXPECT_EQ(cell.dValue, 4.5);
  mFreeCellBuffer();
  EXPECT_NE(GetFileAttributesA(settings.taken_.c_str()), INVALID_FILE_ATTRIBUTES) << "the other file was removed";
  DeleteFileA(settings.taken_.c_str());
}

}  // namespace transfer_buffer_test
