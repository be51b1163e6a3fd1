// The legacy binary worksheet: files built byte for byte in its three forms and
// read by BINWS, round trips through BINWS and BINWSSGL, and damaged files that
// must each end within the worksheet's limits.
#include "files/ui/LegacyWorksheet.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compute/ColumnDisplayRecord.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "files/ui/TextFileWindows.h"
#include "interp/SessionServices.h"
#include "interp/SessionUnits.h"
#include "interp/tests/session_work_area_test_support.h"
#include "qvxconsts.h"
#include "qvxfloatflags.h"
#include "qvxservice.h"
#include "test_support.h"
#include "files/ui/tests/worksheet_file_test_support.h"
#include "files/ui/tests/legacy_worksheet_test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLinks.h"

namespace legacy_worksheet_test {

TEST_F(LegacyWorksheetTest, HeaderAndNames) {
  EXPECT_EQ(mLegacyWorksheetHeader(2026, 3, 7, true),
            "WORKSHEET STORED BY QUORVEX VERSION  6.1    2026 3 7 Release 9.1EAD            1");
  EXPECT_EQ(mLegacyWorksheetHeader(1999, 12, 31, false),
            "WORKSHEET STORED BY QUORVEX VERSION  6.1    19991231 Release 9.1EA             0");
  // Base-100 digits of (code - 32): characters 4, 3, 2, 1 from p, 8, 7, 6, 5 from q.
  const struct {
    INT4 p, q;
    const char* name;
  } cases[] = {
      {33343536, 0, "ABCD    "},          // A=33 B=34 C=35 D=36
      {56170000, 17181920, "X1  1234"},   // X=56 "1"=17
      {0, 0, "        "},
      {-5, 33000000, "    A   "},         // a negative word reads as blanks
  };
  for (const auto& c : cases) {
    char name[8];
    NAMEUNPK(c.p, c.q, name);
    EXPECT_EQ(std::string(name, 8), c.name) << c.p;
  }
}

// The double-precision form as its record table lays it out.
TEST_F(LegacyWorksheetTest, ReadsHandBuiltDoubleForm) {
  Bytes b;
  b.s = Header('E', 'A', 'D', '1');
  // C1: 7 rows, one missing (length 2 units a value).
  b.rec(3, 1, 14, 1, "WEIGHT");
  for (double v : {1.5, -2.0, kMissingValue, 1e-300, 123456789.125, 0.0, 7.0}) b.dbl(v);
  // C2: text of width 5 (2 units a row), each unit a single's pattern widened.
  b.rec(3, 2, 2 * 2 * 2, -5, "NAME");
  b.dbl(781.0352172851562);                   // "ABCD"
  float e = 0;
  std::memcpy(&e, "E   ", 4);
  b.dbl(static_cast<double>(e));
  b.dbl(781.0352172851562).dbl(static_cast<double>(e));
  // C3: text of width 12 (3 units).
  b.rec(3, 3, 1 * 3 * 2, -12, "");
  for (const char* unit : {"twel", "ve c", "hars"}) {
    float f = 0;
    std::memcpy(&f, unit, 4);
    b.dbl(static_cast<double>(f));
  }
  // C5 of no rows: a record without a payload.
  b.rec(3, 5, 0, 0, "EMPTY");
  // M2: 2 x 2, column by column.
  b.rec(4, 2, 8, 2, "");
  for (double v : {1.0, 2.0, 3.0, 4.0}) b.dbl(v);
  // K4 written twice, as kind 2 and kind 5; K7 a text.
  b.rec(2, 4, 2, 0, "RATE").dbl(0.25);
  b.rec(5, 4, 2, 0, "RATE").dbl(0.25);
  b.rec(5, 7, 2, -6, "").text("a text", 8);
  // C1's full name, longer than 8.
  b.rec(13, 1, 4, 14, "WEIGHTKI").text("WEIGHTKILOGRAM", 16);
  b.rec(102, 0, 3, 0, "").text("a\r\nb\nc", 12);
  b.rec(100, 0, 1, 0, "").text("Ann", 4);
  // A link record (2092 bytes, length in bytes).
  std::string link(XDATA_SIZE, '\0');
  link.replace(0, 5, "LINK1");
  b.rec(129, 0, XDATA_SIZE, 0, "").s += link;
  Put(b.s);
  Links links;
  ServiceOverride<WorksheetLinks> install{mWorksheetLinks, mSetWorksheetLinks, links};
  EXPECT_EQ(Read(), 1);
  ASSERT_FALSE(Failed());

  ASSERT_EQ(mGetRCLength(VT_COL, 1), 7);
  const double* v = mGetRCValuePtr(VT_COL, 1);
  const double expected[] = {1.5, -2.0, kMissingValue, 1e-300, 123456789.125, 0.0, 7.0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  // The missing count is left to the start of the next command, which counts it
  // (nothing here lies beyond the big-value limit).
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), -1);
  EXPECT_EQ(mUpdateColMissingCt(1), 0);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 1);
  EXPECT_EQ(Name(VT_COL, 1), "WEIGHTKILOGRAM");
  EXPECT_EQ(Name(VT_COL, 2), "NAME");
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 5);
  EXPECT_EQ(TextRow(2, 1), "ABCDE");
  EXPECT_EQ(TextRow(3, 1), "twelve chars");
  EXPECT_EQ(mGetRCLength(VT_COL, 5), 0);
  EXPECT_EQ(mGetRCColCt(VT_MAT, 2), 2);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 2)[3], 4.0);
  EXPECT_EQ(Constant(4), 0.25);
  EXPECT_EQ(Name(VT_CONST, 4), "RATE");
  char text[32] = {};
  EXPECT_EQ(mGetConstText(7, 30, text), MTRUE);
  EXPECT_STREQ(text, "a text");
  EXPECT_EQ(std::string(mGetCurrentWorksheet()->mGetWorksheetComments()), "a\r\nb\nc      ");
  EXPECT_EQ(std::string(mGetCurrentWorksheet()->mGetWorksheetCreator()), "Ann ");
  ASSERT_EQ(links.pushed.size(), 1u);
  EXPECT_EQ(links.pushed[0].substr(0, 5), "LINK1");
  EXPECT_EQ(mSessionTranscript(), (Lines{"Worksheet was saved on  3/ 9/2024"}));
}

// The single form without "A": names packed in base 100; the missing pattern.
TEST_F(LegacyWorksheetTest, ReadsHandBuiltSingleFormWithPackedNames) {
  Bytes b;
  b.s = Header('E', ' ', ' ', '0');
  // C1 "AGE": A=33 G=39 E=37 -> p = 33393700, q = 0.
  b.i32(3).i32(1).i32(3).i32(0).i32(33393700).i32(0);
  b.single(2.5f).bits(kLegacySingleMissing).single(0.1f);
  // C1200 is beyond the worksheet: counted; K0 too.
  b.i32(3).i32(1200).i32(1).i32(0).i32(0).i32(0).single(1.0f);
  b.i32(2).i32(0).i32(1).i32(0).i32(0).i32(0).single(1.0f);
  b.i32(2).i32(3).i32(1).i32(0).i32(0).i32(0).single(-4.0f);
  Put(b.s);
  Read();
  ASSERT_FALSE(Failed());
  ASSERT_EQ(mGetRCLength(VT_COL, 1), 3);
  const double* v = mGetRCValuePtr(VT_COL, 1);
  EXPECT_EQ(v[0], 2.5);
  EXPECT_EQ(v[1], kMissingValue);
  EXPECT_EQ(v[2], static_cast<double>(0.1f));
  EXPECT_EQ(Name(VT_COL, 1), "AGE");
  EXPECT_EQ(Constant(3), -4.0);
  EXPECT_EQ(mSessionTranscript(), (Lines{"Worksheet was saved on  3/ 9/2024",
                                         "* NOTE  * 1 invalid columns were ignored",
                                         "* NOTE  * 1 invalid stored constants were ignored"}));
}

// The oldest form: 16-bit words, names only for columns, unknown kinds passed over.
TEST_F(LegacyWorksheetTest, ReadsOldestForm) {
  Bytes b;
  b.s = Header(' ', ' ', ' ', ' ');
  // K5 = 0.5
  b.i16(2).i16(5).i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).single(0.5f);
  // C2 "AGE": p = 33393700 as words 3339 and 3700.
  b.i16(3).i16(2).i16(3).i16(0).i16(3339).i16(3700).i16(0).i16(0);
  b.single(1.0f).bits(kLegacySingleMissing).single(3.0f);
  // A display record of the worksheet: 48 bytes that are ignored.
  b.i16(127).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).s += std::string(48, '\x7f');
  // A matrix (skipped) and an unknown kind (a line, and reading goes on).
  b.i16(4).i16(1).i16(2).i16(1).i16(0).i16(0).i16(0).i16(0).single(1).single(2);
  b.i16(77).i16(1).i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).single(9);
  b.i16(3).i16(3).i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).single(8.0f);
  Put(b.s);
  Read();
  ASSERT_FALSE(Failed());
  EXPECT_EQ(Constant(5), 0.5);
  ASSERT_EQ(mGetRCLength(VT_COL, 2), 3);
  EXPECT_EQ(mGetRCValuePtr(VT_COL, 2)[1], kMissingValue);
  EXPECT_EQ(Name(VT_COL, 2), "AGE");
  EXPECT_EQ(mGetRCValuePtr(VT_COL, 3)[0], 8.0);
  EXPECT_FALSE(mIsRCInUse(VT_MAT, 1));
  EXPECT_EQ(mSessionTranscript(), (Lines{"Worksheet was saved on  3/ 9/2024", "Unknown object in worksheet"}));
}

// Files of the three forms built byte for byte, read by BINWS and by the data file
// library's reader: the same names and values.
TEST_F(LegacyWorksheetTest, TheLibrarysReaderGivesTheSameColumns) {
  auto unit = [](const char* four) {
    float f = 0;
    std::memcpy(&f, four, 4);
    return static_cast<double>(f);
  };
  Bytes dbl;
  dbl.s = Header('E', 'A', 'D', '1');
  dbl.rec(3, 1, 14, 1, "WEIGHT");
  for (double v : {1.5, -2.0, kMissingValue, 1e-300, 123456789.125, 0.0, 7.0}) dbl.dbl(v);
  dbl.rec(3, 2, 2 * 2 * 2, -5, "NAME").dbl(unit("ABCD")).dbl(unit("E   ")).dbl(unit("xyz ")).dbl(unit("    "));
  dbl.rec(3, 3, 1 * 3 * 2, -12, "").dbl(unit("twel")).dbl(unit("ve c")).dbl(unit("hars"));
  dbl.rec(2, 4, 2, 0, "RATE").dbl(0.25);
  dbl.rec(5, 4, 2, 0, "RATE").dbl(0.25);
  dbl.rec(13, 1, 4, 14, "WEIGHTKI").text("WEIGHTKILOGRAM", 16);
  Bytes single;
  single.s = Header('E', ' ', ' ', '0');
  single.i32(3).i32(1).i32(3).i32(0).i32(33393700).i32(0);  // "AGE"
  single.single(2.5f).bits(kLegacySingleMissing).single(0.1f);
  single.i32(3).i32(4).i32(2).i32(-8).i32(0).i32(0).text("abcdefgh", 8);
  Bytes oldest;
  oldest.s = Header(' ', ' ', ' ', ' ');
  oldest.i16(3).i16(2).i16(3).i16(0).i16(3339).i16(3700).i16(0).i16(0);
  oldest.single(1.0f).bits(kLegacySingleMissing).single(3.0f);
  oldest.i16(127).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).s += std::string(48, '\x7f');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"double form", dbl.s}, {"single form", single.s}, {"oldest form", oldest.s}};
  for (const auto& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(Read(), 1) << c.what;
    ASSERT_FALSE(Failed()) << c.what;
    INT2 code = -1;
    const auto cells = wsfiletest::ReadWithLibrary("ReadQuorvexWks", path_, code);
    EXPECT_EQ(code, 0) << c.what;
    SCOPED_TRACE(c.what);
    wsfiletest::ExpectCellsGiveTheColumns(cells, true, Work());
  }
}

// Header variants: which are read, which refused and with what.
TEST_F(LegacyWorksheetTest, HeaderVariants) {
  const std::string body = Bytes().rec(2, 1, 1, 0, "").single(6.0f).s;
  const struct {
    std::string header;
    Lines shown;
    bool read;
  } cases[] = {
      {Header('E', 'A', ' ', '0', "Worksheet stored by Quorvex Release"), {"Worksheet was saved on  3/ 9/2024"}, true},
      {Header('E', 'A', ' ', ' '), {"Worksheet was saved on  3/ 9/2024"}, true},
      {Header('E', 'A', ' ', '2'),
       {"* WARNING * You are retrieving a worksheet saved by a version of ",
        "            QUORVEX released more recently than the version you are using.",
        "            Data elements new to that version may not be recognized. ", "Worksheet was saved on  3/ 9/2024"},
       true},
      {Header('E', 'A', ' ', '0', "WORKSHEET STORED BY QUORVEX VERSION 81.1"),
       {"* ERROR *  Worksheet not saved by this version of QUORVEX"}, false},
      {Header('E', 'A', ' ', '0').replace(41, 2, "xx"), {"* ERROR *  Worksheet not saved by this version of QUORVEX"},
       false},
      {Header('E', 'A', ' ', '0', "WORKSHEET STORED BY SOMETHING ELSE"), {"* ERROR * Not a standard Quorvex worksheet"},
       false},
      {"WORKSHEET STORED BY QUORVEX VERSION", {"* ERROR *  Worksheet not saved by this version of QUORVEX"}, false},
  };
  for (const auto& c : cases) {
    mSessionClearTranscript();
    RESERR();
    mCClearCurrentWorksheet();
    Put(c.header + body);
    Read();
    EXPECT_EQ(mSessionTranscript(), c.shown) << c.header;
    EXPECT_EQ(Constant(1) == 6.0, c.read) << c.header;
  }
}

// A record of a kind the form does not know ends the read with its error; what was
// read before stays.
TEST_F(LegacyWorksheetTest, UnknownObjectKeepsWhatWasRead) {
  Bytes b;
  b.s = Header('E', 'A', 'D', '1');
  b.rec(2, 2, 2, 0, "").dbl(3.0);
  b.rec(55, 0, 1, 0, "").i32(0);
  b.rec(2, 3, 2, 0, "").dbl(4.0);
  Put(b.s);
  Read();
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Constant(2), 3.0);
  EXPECT_NE(Constant(3), 4.0);
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Unknown object in worksheet");
}

// A payload that runs past the end of the file is refused before any storage is
// taken for it; the column before it stays.
TEST_F(LegacyWorksheetTest, PayloadPastTheEnd) {
  Bytes b;
  b.s = Header('E', 'A', 'D', '1');
  b.rec(3, 1, 2, 0, "").dbl(5.0);
  b.rec(3, 2, 2000000000, 0, "").dbl(1.0);
  Put(b.s);
  Read();
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mGetRCValuePtr(VT_COL, 1)[0], 5.0);
  EXPECT_FALSE(mIsRCInUse(VT_COL, 2));
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * End of file");
}

// A text unit of the double form is a single widened to a double; 1e300 never was
// one. The file is refused as no standard worksheet, without the overflow that
// narrowing the unit to a single raises (the program would report it as a numerical
// error of its own); the column before it stays.
TEST_F(LegacyWorksheetTest, TextUnitBeyondTheSinglesIsDamage) {
  Bytes b;
  b.s = Header('E', 'A', 'D', '1');
  b.rec(3, 1, 2, 0, "").dbl(5.0);
  b.rec(3, 2, 2, -4, "").dbl(1e300);
  Put(b.s);
  qvxClearFloatFlags();
  Read();
  EXPECT_EQ(qvxFloatFlags() & FE_OVERFLOW, 0);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mGetRCValuePtr(VT_COL, 1)[0], 5.0);
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Not a standard Quorvex worksheet");
}

TEST_F(LegacyWorksheetTest, DoubleRoundTripIsExact) {
  MakeColumn(1, {1.0 / 3.0, kMissingValue, -2.5e-307, 123456789.0123, 0, 42, 7e300});
  // Widths that leave 1, 2, 3 and 10 units a row, and characters whose patterns
  // are not numbers as singles.
  const std::vector<std::string> texts = {"alpha", "\xff\xff\xff\x7f", ""};
  for (INT4 width : {1, 5, 12, 39, 40}) MakeText(width + 10, width, texts);
  MakeText(80, 80, {std::string(79, 'x') + " ", "@" + std::string(79, 'y')});
  MATALC(2, 3, 1, 0, 1, Work());
  for (int i = 0; i < 6; ++i) mGetRCValuePtr(VT_MAT, 1)[i] = i + 1.0 / 9.0;
  mSetConstValue(1, 1.0 / 7.0);
  mSetConstValue(1000, 2.0);
  mSetConstText(5, "some text");
  Named(VT_COL, 1, "AVERYLONGCOLUMNNAME");
  Named(VT_MAT, 1, "TABLEOFVALUES");
  Named(VT_CONST, 1, "SEVENTH");
  mGetCurrentWorksheet()->mSetWorksheetComments("one\r\ntwo");
  Write(false);
  mCClearCurrentWorksheet();
  Read();
  ASSERT_FALSE(Failed());

  const double expected[] = {1.0 / 3.0, kMissingValue, -2.5e-307, 123456789.0123, 0, 42, 7e300};
  ASSERT_EQ(mGetRCLength(VT_COL, 1), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(mGetRCValuePtr(VT_COL, 1)[i], expected[i]) << i;
  for (INT4 width : {1, 5, 12, 39, 40}) {
    const INT4 c = width + 10;
    ASSERT_EQ(mGetRCTextWidth(VT_COL, c), width);
    EXPECT_EQ(TextRow(c, 1), std::string("alpha").substr(0, static_cast<size_t>(width)) +
                                 std::string(width > 5 ? static_cast<size_t>(width) - 5 : 0, ' '))
        << width;
    const std::string high = std::string("\xff\xff\xff\x7f").substr(0, static_cast<size_t>(width));
    EXPECT_EQ(TextRow(c, 2), high + std::string(static_cast<size_t>(width) - high.size(), ' ')) << width;
  }
  EXPECT_EQ(TextRow(80, 1), std::string(79, 'x') + " ");
  EXPECT_EQ(TextRow(80, 2), "@" + std::string(79, 'y'));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mGetRCValuePtr(VT_MAT, 1)[i], i + 1.0 / 9.0);
  EXPECT_EQ(Constant(1), 1.0 / 7.0);
  EXPECT_EQ(Constant(1000), 2.0);
  char text[32] = {};
  EXPECT_EQ(mGetConstText(5, 30, text), MTRUE);
  EXPECT_STREQ(text, "some text");
  EXPECT_EQ(Name(VT_COL, 1), "AVERYLONGCOLUMNNAME");
  EXPECT_EQ(Name(VT_MAT, 1), "TABLEOFVALUES");
  EXPECT_EQ(Name(VT_CONST, 1), "SEVENTH");
  EXPECT_EQ(std::string(mGetCurrentWorksheet()->mGetWorksheetComments()), "one\r\ntwo");
}

// What the double form writes, read off the bytes: a constant twice, a constant
// never set and the predefined ones not at all, long names in kind 13.
TEST_F(LegacyWorksheetTest, DoubleFormRecords) {
  MakeColumn(1, {4.0, kMissingValue});
  Named(VT_COL, 1, "NINECHARS");
  mSetConstValue(2, 8.0);
  mSetConstValue(999, kSystemConstants.E);
  Write(false);
  const std::string bytes = FileBytes();
  Bytes expected;
  expected.s = bytes.substr(0, 80);
  expected.rec(3, 1, 4, 1, "NINECHAR").dbl(4.0).dbl(kMissingValue);
  expected.rec(2, 2, 2, 0, "").dbl(8.0);
  expected.rec(5, 2, 2, 0, "").dbl(8.0);
  expected.rec(13, 1, 3, 9, "NINECHAR").text("NINECHARS", 12);
  expected.rec(100, 0, 0, 0, "").rec(101, 0, 0, 0, "").rec(102, 0, 0, 0, "");
  ASSERT_GE(bytes.size(), expected.s.size());
  EXPECT_EQ(bytes.substr(0, expected.s.size()), expected.s);
  EXPECT_EQ(bytes.substr(66, 1), "D");
  EXPECT_EQ(bytes.substr(79, 1), "1");
  // Display records follow: the worksheet's, then column 1's.
  Bytes display;
  display.rec(128, 0, 15, 0, "");
  EXPECT_EQ(bytes.substr(expected.s.size(), 24), display.s);
}

// A text constant of 200 or 260 characters (a macro's quoted text) is written
// whole, padded to whole units; reading keeps the first 120, the buffer's size.
TEST_F(LegacyWorksheetTest, LongTextConstantIsWrittenWhole) {
  for (const int length : {200, 260}) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    mSetConstText(3, text.c_str());
    Write(false);
    const std::string bytes = FileBytes();
    Bytes expected;
    expected.rec(5, 3, length / 4, -length, "").text(text, static_cast<size_t>(length));
    EXPECT_EQ(bytes.substr(80, expected.s.size()), expected.s) << length;
    mCClearCurrentWorksheet();
    Read();
    ASSERT_FALSE(Failed()) << length;
    char back[200] = {};
    EXPECT_EQ(mGetConstText(3, 120, back), MTRUE) << length;
    EXPECT_EQ(std::string(back), text.substr(0, 120)) << length;
  }
}

TEST_F(LegacyWorksheetTest, SingleRoundTripRoundsAndShortensNames) {
  MakeColumn(1, {1.0 / 3.0, kMissingValue, 1e10, -0.1});
  MakeColumn(2, {1.0});
  MakeText(3, 6, {"abcdef", "xy"});
  Named(VT_COL, 1, "MEASUREMENTS");
  Named(VT_COL, 2, "SHORT");
  mSetConstValue(4, 0.2);
  MATALC(1, 2, 3, 0, 1, Work());
  mGetRCValuePtr(VT_MAT, 3)[1] = 0.7;
  Write(true);
  const std::string bytes = FileBytes();
  EXPECT_EQ(bytes.substr(66, 1), " ");
  EXPECT_EQ(bytes.substr(79, 1), "0");
  // C1's record: 4 singles, one missing; the name cut to 7 characters and its number.
  Bytes c1;
  c1.rec(3, 1, 4, 1, "MEASURE1").single(1.0f / 3.0f).bits(kLegacySingleMissing).single(1e10f).single(-0.1f);
  EXPECT_EQ(bytes.substr(80, c1.s.size()), c1.s);
  mCClearCurrentWorksheet();
  Read();
  ASSERT_FALSE(Failed());
  const double* v = mGetRCValuePtr(VT_COL, 1);
  EXPECT_EQ(v[0], static_cast<double>(1.0f / 3.0f));
  EXPECT_EQ(v[1], kMissingValue);
  EXPECT_EQ(v[2], 1e10);
  EXPECT_EQ(v[3], static_cast<double>(-0.1f));
  EXPECT_EQ(Name(VT_COL, 1), "MEASURE1");
  EXPECT_EQ(Name(VT_COL, 2), "SHORT");
  EXPECT_EQ(TextRow(3, 1), "abcdef");
  EXPECT_EQ(TextRow(3, 2), "xy    ");
  EXPECT_EQ(Constant(4), static_cast<double>(0.2f));
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 3)[1], static_cast<double>(0.7f));
}

// The single form's shortened name is one no variable of the worksheet has: the
// number is raised past a name in use.
TEST_F(LegacyWorksheetTest, SingleFormNameAvoidsNamesInUse) {
  MakeColumn(1, {1.0});
  MakeColumn(2, {2.0});
  Named(VT_COL, 1, "MEASURE1");
  Named(VT_COL, 2, "MEASUREMENT");  // MEASURE2 is free
  MakeColumn(3, {3.0});
  Named(VT_COL, 3, "MEASUREMENTS");  // MEASURE3 free as well
  MakeColumn(5, {5.0});
  Named(VT_COL, 5, "MEASURE6");
  MakeColumn(6, {6.0});
  Named(VT_COL, 6, "MEASUREMENTS6");  // MEASURE6 is in use: MEASURE7
  Write(true);
  mCClearCurrentWorksheet();
  Read();
  EXPECT_EQ(Name(VT_COL, 2), "MEASURE2");
  EXPECT_EQ(Name(VT_COL, 6), "MEASURE7");
  EXPECT_EQ(Name(VT_COL, 5), "MEASURE6");
}

// A column's display record (a date/time format among its words) comes back.
TEST_F(LegacyWorksheetTest, DisplayRecordsRoundTrip) {
  MakeColumn(1, {45000.5});
  INT4 before[kColumnDisplayWords];
  INT4 c = 1;
  mSetRCFormatType(VT_COL, 1, 3);
  mDEGetColumnDisplay(c, before);
  Write(false);
  mCClearCurrentWorksheet();
  Read();
  INT4 after[kColumnDisplayWords];
  mDEGetColumnDisplay(c, after);
  EXPECT_EQ(after[3], 3);
  // Word 6 tells whether the column holds data: the column's own state, set again
  // as the values are read.
  for (INT4 i = 0; i < kColumnDisplayWords; ++i) {
    if (i != 6) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
}

// A text constant longer than the reader's 120-character buffer (10,000 characters
// in K4) is cut to its first 120, one of 81 characters (K5) is kept whole; the
// records after them are read in place.
TEST_F(LegacyWorksheetTest, LongTextConstantIsCutTo120) {
  Bytes b;
  b.s = Header('E', 'A', 'D', '1');
  std::string letters;
  for (int i = 0; i < 10000; ++i) letters += static_cast<char>('a' + i % 26);
  b.rec(5, 4, 2500, -10000, "").text(letters, 10000);
  b.rec(5, 5, 21, -81, "").text(std::string(81, 'x'), 84);
  b.rec(2, 6, 2, 0, "").dbl(1.5);
  Put(b.s);
  EXPECT_EQ(Read(), 1);
  ASSERT_FALSE(Failed());
  char text[200] = {};
  EXPECT_EQ(mGetConstText(4, 120, text), MTRUE);
  EXPECT_EQ(std::string(text), letters.substr(0, 120));
  EXPECT_EQ(mGetConstText(5, 120, text), MTRUE);
  EXPECT_EQ(std::string(text), std::string(81, 'x'));
  EXPECT_EQ(Constant(6), 1.5);
}

}  // namespace legacy_worksheet_test
