// dBase tables: a table made by python3-dbf read cell by cell, the format test on
// damaged headers, tables written from supplied cells and read back, and the reader
// on mutated files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "fuzz_support.h"
#include "qvxconsts.h"

namespace dbase_file_test {

using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::Cell;
using filelib_test::Rows;
using filelib_test::Supply;
using filelib_test::TempFile;

// Checks the dBase format test, the reader and the writer, on a table made by another tool, on
// tables assembled here byte by byte and on tables the writer makes. For reading, the bytes go
// into a temporary file and RecordCell logs what the reader reports; the log is compared as lines
// of type, row, column and value, after a first line with the table's size. For writing, Write
// points the static current members at the test's columns and rows, since the callbacks find their
// data there, and clears them afterwards.
std::string Fixture(const char* name) { return filelib_test::ReadBytes(std::string(QVXFILE_TEST_DATA) + "/dbase/" + name); }

// The callers open the LogScope first, as RecordCell logs during the read. The code comes back by
// reference so that a test can look at it apart from the cells.
void Read(const std::string& bytes, bool names, INT2& code) {
  TempFile file("dbase_read.dbf", bytes);
  _EFILEOPTIONS options{};
  options.u4VarNames = names ? 1 : 0;
  code = ReadDBaseFile(file.name(), RecordCell, 0, &options, 1);
}

// The log is turned into text before the scope that owns it ends.
std::vector<std::string> Cells(const std::string& bytes, bool names, INT2& code) {
  LogScope scope;
  Read(bytes, names, code);
  return filelib_test::Described(scope.log.cells);
}

// people.dbf (data/dbase/make_dbase.py): the memo field NOTES gives no column; bob's
// record is marked deleted and is read; his blank number and blank date give no cell,
// his '?' logical (not known) gives 0 as every letter but a true one does.
TEST(DBaseFile, ReadsTheTableDbfMade) {
  const std::string bytes = Fixture("people.dbf");
  INT2 code = -1;
  const std::vector<std::string> expected = {
      "2 4 5",
      "5 0 0 [NAME]", "5 0 1 [CITY]", "5 0 2 [HEIGHT]", "5 0 3 [BORN]", "5 0 4 [MEMBER]",
      "5 1 0 [ann         ]", "5 1 1 [Oslo      ]", "4 1 2 1.5", "8 1 3 [12/31/1999]", "4 1 4 1",
      "5 2 0 [bob         ]", "5 2 1 [Rome      ]", "4 2 4 0",
      "5 3 0 [cid         ]", "5 3 1 [Lima      ]", "4 3 2 -2.25", "8 3 3 [02/29/2024]", "4 3 4 0",
  };
  EXPECT_EQ(Cells(bytes, true, code), expected);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> withoutNames = Cells(bytes, false, code);
  // The size line and 13 cells: five from ann, three from bob, five from cid. Without names the
  // first record moves up to row 0 and the table has 3 rows instead of 4.
  ASSERT_EQ(withoutNames.size(), 14u);
  EXPECT_EQ(withoutNames[0], "2 3 5");
  EXPECT_EQ(withoutNames[1], "5 0 0 [ann         ]");
}

// The format test: version bytes, descriptors, record length and file size.
TEST(DBaseFile, FormatTest) {
  const std::string sound = Fixture("people.dbf");
  struct Case {
    const char* what;
    size_t at;  // a byte changed, or npos
    unsigned char value;
    long sizeChange;
    INT4 expected;
  };
  const size_t npos = std::string::npos;
  // Byte 0 is the version, byte 4 the low byte of the record count and byte 10 that of the record
  // length, 0x32 in the sound file. Byte 32 + 16 is the length of the first field. The end byte
  // may be missing and extra bytes may follow, but the records must be there in full.
  const Case cases[] = {
      {"as made", npos, 0, 0, 1},
      {"version 0x03", 0, 0x03, 0, 1},
      {"version 0x8B", 0, 0x8B, 0, 1},
      {"version 0xF5", 0, 0xF5, 0, 1},
      {"version 0x30", 0, 0x30, 0, 0},
      {"version 0x02", 0, 0x02, 0, 0},
      {"one byte short of the records", npos, 0, -2, 0},  // the end byte and one more
      {"end byte missing", npos, 0, -1, 1},
      {"longer file", npos, 0, 5, 1},
      {"a field of length 0", 32 + 16, 0, 0, 0},
      {"record length one more", 10, 0x33, 0, 0},
      {"one record more than the file holds", 4, 4, 0, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = sound;
    if (c.at != npos) bytes[c.at] = static_cast<char>(c.value);
    // The negative change wraps when it is added to the unsigned size, which still gives the
    // smaller size.
    if (c.sizeChange < 0) bytes.resize(bytes.size() + c.sizeChange);
    else bytes.append(static_cast<size_t>(c.sizeChange), 'x');
    TempFile file("dbase_test.dbf", bytes);
    EXPECT_EQ(IsDBaseFile(file.name()), c.expected) << c.what;
  }
  TempFile empty("dbase_empty.dbf", "");
  EXPECT_EQ(IsDBaseFile(empty.name()), 0);
  EXPECT_EQ(IsDBaseFile("no such file.dbf"), 0);
  INT2 code = -1;
  // 100 bytes end inside the third descriptor, which spans bytes 96 to 127, so the reader refuses
  // the table before any record.
  Cells(sound.substr(0, 100), true, code);
  EXPECT_EQ(code, 7);
}

// A table of one record assembled here: a 'C' field 300 wide (its length's high byte
// in the decimal count), an 'N' field, an 'L' field.
std::string WideTable(const std::string& number, char logical) {
  std::string h(32, '\0');
  h[0] = 3;
  h[4] = 1;
  // Three descriptors, the 32 byte header and the end mark make 129 bytes. A record is the
  // deletion mark and the fields, 310 bytes or 0x136, so its length needs both bytes 10 and 11.
  const int headerBytes = 3 * 32 + 33, recordBytes = 1 + 300 + 8 + 1;
  h[8] = static_cast<char>(headerBytes);
  h[9] = 0;
  h[10] = static_cast<char>(recordBytes & 0xFF);
  h[11] = static_cast<char>(recordBytes >> 8);
  auto descriptor = [](const char* name, char type, int width) {
    std::string d(32, '\0');
    memcpy(&d[0], name, strlen(name));
    d[11] = type;
    d[16] = static_cast<char>(width & 0xFF);
    // For a 'C' field this byte carries the upper part of the width: 300 is 0x12C, so byte 16
    // holds 0x2C and byte 17 holds 1. In the other fields it is the number of decimals, here 0.
    d[17] = static_cast<char>(type == 'C' ? width >> 8 : 0);
    return d;
  };
  std::string text(300, 'a');
  // Z is character 117, the last one the reader is expected to keep; Q right after it must not
  // show up.
  text[116] = 'Z';
  text[117] = 'Q';
  // The blank after the header's end mark is the deletion mark of a record in use. The number must
  // be exactly 8 characters, or the logical would move out of its field.
  return h + descriptor("LONG", 'C', 300) + descriptor("NUM", 'N', 8) + descriptor("OK", 'L', 1) + "\x0D" + " " +
         text + number + std::string(1, logical) + "\x1A";
}

TEST(DBaseFile, FieldConversions) {
  struct Case {
    const char* number;  // 8 characters
    char logical;
    std::vector<std::string> cells;  // after the text of 117 characters
  };
  const std::string text117 = "5 0 0 [" + std::string(116, 'a') + "Z]";
  const Case cases[] = {
      {"   12.50", 'T', {"4 0 1 12.5", "4 0 2 1"}},
      {"  -0.125", 'y', {"4 0 1 -0.125", "4 0 2 1"}},
      {"    1e-3", 'F', {"4 0 1 0.001", "4 0 2 0"}},
      {"        ", 'n', {"4 0 2 0"}},  // a blank number is missing
      {"   12abc", '?', {"4 0 2 0"}},  // no number; '?' (not known) is 0
      {"       *", ' ', {"4 0 2 0"}},  // "*" is missing; a blank logical is 0
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    std::vector<std::string> cells = Cells(WideTable(c.number, c.logical), false, code);
    EXPECT_EQ(code, 0);
    // Stops the test before begin() + 2 could run past the end of a short result.
    ASSERT_GE(cells.size(), 2u) << c.number;
    EXPECT_EQ(cells[0], "2 1 3");
    EXPECT_EQ(cells[1], text117);
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 2, cells.end()), c.cells) << c.number;
  }
}

// The log holds four cells because the call that is refused is logged too: three are accepted, and
// the fourth ends the read with code 2.
TEST(DBaseFile, ReaderStopsWhenTheCallbackRefuses) {
  qvxtest::PromptRecorder prompts;
  LogScope scope;
  scope.log.refuseAfter = 3;
  INT2 code = -1;
  Read(Fixture("people.dbf"), true, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(scope.log.cells.size(), 4u);
  EXPECT_EQ(ReadDBaseFile("people.dbf", nullptr, 0, nullptr, 1), 1);
  // The single message belongs to the call without a callback, so the refusal before it showed
  // none.
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("UserFn"), std::string::npos);
  EXPECT_EQ(ReadDBaseFile("no such file.dbf", RecordCell, 0, nullptr, 1), 3);
}

// ------------------------------------------------------------------------- writing

struct Columns {
  std::vector<COLUMNINFO> entries;
  // ColumnInfo has no user parameter, so this pointer is its way to the columns under test.
  static Columns* current;
};
inline Columns* Columns::current = nullptr;

// Hands out the entry itself and not a copy, so the names and widths the writer settles on can be
// seen in the test's columns afterwards. Past the last column it answers 0.
INT4 ColumnInfo(UINT4 column, COLUMNINFO** entry) {
  if (column >= Columns::current->entries.size()) return 0;
  *entry = &Columns::current->entries[column];
  return 1;
}

// The name and its terminator must fit in tName; all other members stay zero.
COLUMNINFO Column(const char* name, UINT4 type, UINT4 width = 0) {
  COLUMNINFO c{};
  strcpy(c.tName, name);
  c.u4Type = type;
  c.u4Width = width;
  return c;
}

// Parts of a date/time value given as yyyymmdd: part 1 the year, 4 the month, 9 the day.
INT4 SetFormat(void*, const char* format) { return strcmp(format, "MM/DD/YYYY") == 0; }
// Cuts the parts out of the decimal digits: 19991231 / 10000 is 1999, 19991231 / 100 % 100 is 12
// and 19991231 % 100 is 31. The text buffer must have room for kCellTextBytes.
INT4 Part(void*, double value, INT4 part, char* text) {
  const long v = static_cast<long>(value);
  if (part == 1) snprintf(text, kCellTextBytes, "%04ld", v / 10000);
  else if (part == 4) snprintf(text, kCellTextBytes, "%02ld", v / 100 % 100);
  else snprintf(text, kCellTextBytes, "%02ld", v % 100);
  return 1;
}

// With names in use the data rows start at 1, otherwise at 0. The column count is taken from the
// entries, so it agrees with what ColumnInfo can answer.
INT2 Write(const char* name, Columns& columns, Rows& rows, bool names) {
  Columns::current = &columns;
  Rows::current = &rows;
  rows.first = names ? 1 : 0;
  _EFILEOPTIONS options{};
  options.u4VarNames = names ? 1 : 0;
  _PREVIEWINFO preview{};
  preview.u4Cols = static_cast<UINT4>(columns.entries.size());
  const INT2 code =
      CreateDBaseFile(nullptr, nullptr, SetFormat, Part, name, Supply, 0, &options, &preview, ColumnInfo);
  Columns::current = nullptr;
  Rows::current = nullptr;
  return code;
}

// Names are compared after they are put in capitals and cut to 10 characters, so "Name" and "name"
// clash. A counter is added where there is room, as in NAME_0, and otherwise takes the place of
// the last character, as in ABCDEFGHI0. A leading digit or an empty name gets C_ in front.
TEST(DBaseFile, FieldNamesAreMadeUnique) {
  Columns columns;
  for (const char* n : {"1st", "Name", "name", "abcdefghijk", "abcdefghijk", " x-y ", "", "name"})
    columns.entries.push_back(Column(n, DT_REAL));
  Rows rows;
  TempFile file("dbase_names.dbf");
  ASSERT_EQ(Write(file.name(), columns, rows, true), 0);
  const std::vector<std::string> expected = {"C_1ST", "NAME", "NAME_0", "ABCDEFGHIJ", "ABCDEFGHI0",
                                             "X_Y",   "C_",   "NAME_1"};
  const std::string bytes = file.Read();
  for (size_t i = 0; i < expected.size(); ++i) {
    // A name has at most 10 of its 11 bytes in use, so a zero byte ends the string here.
    EXPECT_EQ(std::string(bytes.c_str() + 32 + 32 * i), expected[i]);
    EXPECT_STREQ(columns.entries[i].tName, expected[i].c_str());
  }
  EXPECT_EQ(bytes.size(), 32 + 8 * 32 + 1 + 1u);  // no record
  EXPECT_EQ(bytes[4], 0);
}

// The bytes of a table of a numeric, a text and a date/time column, and what the
// reader makes of them.
TEST(DBaseFile, WritesRecordsTheReaderReads) {
  Columns columns;
  columns.entries = {Column("x", DT_REAL), Column("label", DT_STRING, 4), Column("day", DT_DATETIME, 10)};
  Rows rows;
  rows.rows = {
      {Cell(DT_REAL, 1.5), Cell(DT_STRING, 0, "ab"), Cell(DT_DATETIME, 19991231)},
      {Cell(DT_SKIPROW)},
      {Cell(DT_MISSING), Cell(DT_STRING, 0, "abcdef"), Cell(DT_DATETIME, kMissingValue)},
      {Cell(DT_REAL, -1.23456789e20), Cell(DT_DATETEXT, 0, "x"), Cell(DT_BLANK)},
      {Cell(DT_REAL, 12345678901234.0)},
  };
  TempFile file("dbase_written.dbf");
  ASSERT_EQ(Write(file.name(), columns, rows, true), 0);
  const std::string bytes = file.Read();
  const size_t data = 32 + 3 * 32 + 1;
  // The skipped row leaves no record, so four remain. Each takes 32 bytes: the deletion mark, 19
  // for the number, 4 for the text and 8 for the date.
  ASSERT_EQ(bytes.size(), data + 4 * 32 + 1);
  EXPECT_EQ(bytes[0], 3);
  SYSTEMTIME now;
  GetSystemTime(&now);
  // The byte holds the years since 1900, which pass 127 in 2028; a signed char would then compare
  // as negative.
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), now.wYear - 1900);
  EXPECT_EQ(bytes[2], now.wMonth);
  EXPECT_EQ(bytes[3], now.wDay);
  EXPECT_EQ(bytes.substr(4, 8), std::string("\x04\0\0\0\x81\0\x20\0", 8));  // 4 records, 129, 32
  // From byte 11 on: the type, four zero bytes, the width 0x13 or 19, and 5 decimals.
  EXPECT_EQ(bytes.substr(32 + 11, 7), std::string("N\0\0\0\0\x13\x05", 7));
  EXPECT_EQ(bytes.substr(64 + 11, 7), std::string("C\0\0\0\0\x04\0", 7));
  EXPECT_EQ(bytes.substr(96 + 11, 7), std::string("D\0\0\0\0\x08\0", 7));
  EXPECT_EQ(bytes[data - 1], '\x0D');
  EXPECT_EQ(bytes.substr(data, 32), "             1.50000ab  19991231");
  // A missing number or date is written as blanks, and the six letters are cut to the column's
  // width of 4.
  EXPECT_EQ(bytes.substr(data + 32, 32), "                    abcd        ");
  // With five decimals this number would take 28 characters, so it is written with an exponent,
  // which fills the 19 places exactly.
  EXPECT_EQ(bytes.substr(data + 64, 32), " -1.234567890000E+20x           ");
  // Five decimals would need 20 characters, one too many. The exponent form drops the last digit,
  // and the cells the row does not supply become blanks.
  EXPECT_EQ(bytes.substr(data + 96, 32), "  1.234567890123E+13            ");
  EXPECT_EQ(bytes.back(), '\x1A');
  // The width of 10 asked for gives way to the 8 digits of a dBase date.
  EXPECT_EQ(columns.entries[2].u4Width, 8u);

  INT2 code = -1;
  // Blank numbers and dates come back as no cell, but a blank text comes back as four blanks.
  // Padding also stays in the texts that are read.
  const std::vector<std::string> expected = {
      "2 5 3",           "5 0 0 [X]",         "5 0 1 [LABEL]",     "5 0 2 [DAY]",
      "4 1 0 1.5",          "5 1 1 [ab  ]",      "8 1 2 [12/31/1999]", "5 2 1 [abcd]",
      "4 3 0 -1.23456789e+20", "5 3 1 [x   ]",      "4 4 0 1.23456789e+13",  "5 4 1 [    ]",
  };
  EXPECT_EQ(Cells(bytes, true, code), expected);
}

TEST(DBaseFile, LayoutsThatCannotBeWrittenKeepThePreviousFile) {
  struct Case {
    const char* what;
    std::vector<COLUMNINFO> columns;
  };
  std::vector<COLUMNINFO> tooLong;
  // 259 fields of 254 bytes and the deletion mark make 65787 bytes; 258 fields would make 65533
  // and still fit.
  for (int i = 0; i < 259; ++i) tooLong.push_back(Column("t", DT_STRING, 254));
  const Case cases[] = {
      {"a text wider than 254", {Column("t", DT_STRING, 255)}},
      {"a record longer than 65535 bytes", tooLong},
      {"a boolean column", {Column("b", DT_BOOLEAN)}},
  };
  for (const Case& c : cases) {
    Columns columns{c.columns};
    Rows rows;
    rows.rows = {{Cell(DT_REAL, 1)}};
    // The target starts with known content, so a refused layout that touched it would show in the
    // comparison.
    TempFile file("dbase_kept.dbf", "kept");
    EXPECT_EQ(Write(file.name(), columns, rows, false), 1) << c.what;
    EXPECT_EQ(file.Read(), "kept") << c.what;
  }
}

// The file python3-dbfread and ssconvert read (dbase_read_check.py): names, numbers,
// a missing number, texts and dates.
TEST(DBaseFile, WritesTheFileOtherToolsRead) {
  Columns columns;
  columns.entries = {Column("Height", DT_REAL), Column("Name", DT_STRING, 6), Column("Born", DT_DATETIME)};
  Rows rows;
  rows.rows = {
      {Cell(DT_STRING, 0, "Height"), Cell(DT_STRING, 0, "Name"), Cell(DT_STRING, 0, "Born")},
      {Cell(DT_REAL, 1.5), Cell(DT_STRING, 0, "ann"), Cell(DT_DATETIME, 20240229)},
      {Cell(DT_MISSING), Cell(DT_STRING, 0, "bob"), Cell(DT_DATETIME, kMissingValue)},
      {Cell(DT_REAL, -1234.125), Cell(DT_STRING, 0, "cid"), Cell(DT_DATETIME, 19000101)},
  };
  rows.rows.erase(rows.rows.begin());  // names go into the descriptors, not into a row
  const std::string path = filelib_test::HandOffPath("qvxfile_for_dbfread.dbf");
  // Removes the file of an earlier run, so that a failed write cannot leave an old one to be
  // checked. The path is not a TempFile, as the other tools read the file later.
  DeleteFileA(path.c_str());
  ASSERT_EQ(Write(path.c_str(), columns, rows, true), 0);
}

TEST(DBaseFile, MutatedFilesEndWithACode) {
  const std::string sound = Fixture("people.dbf");
  std::vector<size_t> starts = {0};
  // Damage is aimed at the places where structures begin: the header at 0, the six descriptors
  // from 32 on, the end mark at 224, and then each record, 0x32 bytes apart from 0xE1 on.
  for (size_t at = 32; at < 0xE1; at += 32) starts.push_back(at);
  for (size_t at = 0xE1; at < sound.size(); at += 0x32) starts.push_back(at);
  filelib_test::FuzzReader(sound, starts, 60121, 2000, "dbase_fuzz.dbf", [](const char* name) {
    _EFILEOPTIONS options{};
    options.u4VarNames = 1;
    return ReadDBaseFile(name, RecordCell, 0, &options, 1);
  });
}

}  // namespace dbase_file_test
