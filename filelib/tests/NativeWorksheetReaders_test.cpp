// The library's readers of the portable and the older native worksheets, on files
// built byte for byte as the two formats lay them out: the cells sent (names in row
// 0, values below, missing values not sent, date/time columns), the options set,
// the notes on constants and matrices, the file tests, the choice of reader, damaged
// files and mutated files.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "fuzz_support.h"
#include "qvxfile.h"
#include "qvxfloatflags.h"
#include "test_support.h"

namespace native_worksheet_readers_test {

using filelib_test::Described;
using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::TempFile;
using Cells = std::vector<std::string>;

// ----------------------------------------------------------------- portable files
// An 80-character line: the content from column 1, "." in column 80 unless the
// content reaches it.
std::string Line(std::string content, const char* end = "\r\n") {
  // Content shorter than 80 characters is filled to 79 and the full stop lands in column 80.
  // Content of 80 or more keeps its own character there and is cut after it.
  if (content.size() < 80) {
    content.resize(79, ' ');
    content += '.';
  }
  return content.substr(0, 80) + end;
}

// The name is filled to 44 characters, so the date starts in column 45 whatever name is given.
std::string PortableHeader(const char* end = "\r\n", const char* name = "Quorvex Portable Worksheet P1.1") {
  std::string h = name;
  h.resize(44, ' ');
  return Line(h + "2024 3 9 Release 9.1", end);
}

// The percent sign, four fields of 7 and a blank take 30 columns, so the name fills columns 31 to
// 61 and a longer one is cut. The field width is only a minimum: a count of 2147000000 takes 10
// columns and moves what follows by three, which the buffer of 40 still holds.
std::string Object(int type, int number, int count, int fourth, const std::string& name = "",
                   const char* end = "\r\n") {
  char fields[40];
  snprintf(fields, sizeof fields, "%%%7d%7d%7d%7d ", type, number, count, fourth);
  std::string n = name;
  n.resize(31, ' ');
  return Line(fields + n, end);
}

// Value lines: five 16-column fields per line ("*" for a missing value).
std::string Values(const std::vector<std::string>& values, const char* end = "\r\n") {
  // Five fields of 16 fill all 80 columns, so a full line ends in the last character of its fifth
  // value and has no full stop; a shorter line gets one from Line. Seven values give two lines,
  // closed at i = 4 and i = 6. A value must not exceed 16 characters, since the unsigned
  // subtraction would wrap round to a huge fill length.
  std::string out, line;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string f = values[i];
    line += std::string(16 - f.size(), ' ') + f;
    if (i % 5 == 4 || i + 1 == values.size()) {
      out += Line(line, end);
      line.clear();
    }
  }
  return out;
}

// Text lines: values of width w, k = max(1, 80 / (w + 1)) to a line.
std::string Texts(const std::vector<std::string>& values, size_t w) {
  // The 1 added to w is the blank between values: width 5 gives 80 / 6 = 13 values, which take 13
  // x 5 + 12 = 77 columns. Width 80 gives 80 / 81 = 0, which the maximum raises to 1 so that the
  // remainders below do not divide by zero.
  const size_t k = std::max<size_t>(1, 80 / (w + 1));
  std::string out, line;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string v = values[i];
    v.resize(w, ' ');
    if (i % k) line += ' ';
    line += v;
    // A line is closed after its k-th value or after the last value of all, so the last line may
    // hold fewer. With k = 1 every value closes its own line.
    if (i % k == k - 1 || i + 1 == values.size()) {
      out += Line(line);
      line.clear();
    }
  }
  return out;
}

// What one read leaves behind: the returned code, the cells as text in the order sent, the options
// the reader filled in, and the texts of the prompts it raised. The code starts at -1, so a code
// of 0 must come from the reader.
struct Read {
  INT2 code = -1;
  Cells cells;
  _EFILEOPTIONS options{};
  std::vector<std::string> notes;
};

// Shared by both native readers, which take the same arguments. The bytes go to a temporary file,
// the cells reach the log through RecordCell, and the prompts are caught by the recorder. Log and
// recorder must exist before the reader is called, and their contents are copied into the result
// before they go out of scope.
template <class Reader>
Read ReadWith(Reader reader, const std::string& bytes, INT4 sizingPass, _PREVIEWINFO* preview = nullptr,
              const char* name = "nwr_file.QXT") {
  TempFile file(name, bytes);
  Read r;
  qvxtest::PromptRecorder prompts;
  LogScope scope;
  r.code = reader(file.name(), RecordCell, 0, &r.options, preview, sizingPass);
  r.cells = Described(scope.log.cells);
  for (const qvxtest::Prompt& p : prompts.prompts()) r.notes.push_back(p.text);
  return r;
}

// The sizing pass is on by default because the notes on constants and matrices are raised only in
// that pass; tests of damaged files pass 0.
Read Portable(const std::string& bytes, INT4 sizingPass = 1, _PREVIEWINFO* preview = nullptr) {
  return ReadWith(ReadQuorvexPortableWks, bytes, sizingPass, preview);
}

// A worksheet as the writer lays it out: constant K1 twice, a named numeric column
// of 7 rows (two value lines, one missing), a named text column of width 5, a
// matrix and the three descriptions.
std::string SoundPortable() {
  // The fourth field of a column tells text from numbers: -5 makes Town a text column of width 5,
  // while Height has 1. Its 7 values take two lines, the missing one as an asterisk. The object of
  // type 101 has a count of 0 and so no line after it.
  return PortableHeader() + Object(2, 1, 1, 0, "Rate") + Values({"0.125"}) +
         Object(3, 1, 7, 1, "Height") + Values({"1", "2.5", "-3", "*", "1.25E+10", "6", "7"}) +
         Object(3, 2, 3, -5, "Town") + Texts({"Leeds", "York", "Ely"}, 5) + Object(4, 1, 4, 2, "M1") +
         Values({"1", "2", "3", "4"}) + Object(5, 1, 2, 0, "Rate") + Line("                           0.125") +
         Object(100, 0, 1, 1) + Line("Ann") + Object(101, 0, 0, 0) + Object(102, 0, 1, 1) + Line("notes");
}

// The described cells read type, row, column and value: 2 is the dimensions cell, 4 a number, 5 a
// text. Cells come column by column. The missing fourth value of Height sends nothing, so row 4
// has no cell, but the rows after it keep their places. Texts keep the blanks that fill them to
// the column's width.
TEST(PortableReader, SendsNamesAndValuesAndSetsTheOptions) {
  for (INT4 pass : {1, 0}) {
    const Read r = Portable(SoundPortable(), pass);
    ASSERT_EQ(r.code, 0) << pass;
    // 7 rows and the names row; columns C1 and C2.
    const Cells expected = {"2 8 2",          "5 0 0 [Height]", "4 1 0 1",  "4 2 0 2.5",  "4 3 0 -3",
                            "4 5 0 1.25e+10", "4 6 0 6",     "4 7 0 7",  "5 0 1 [Town]", "5 1 1 [Leeds]",
                            "5 2 1 [York ]",  "5 3 1 [Ely  ]"};
    EXPECT_EQ(r.cells, expected) << pass;
    EXPECT_EQ(r.options.u4DetectedFileType, FILE_QXT);
    EXPECT_EQ(r.options.u4VarNames, 1u);
    EXPECT_EQ(r.options.u4NamesRowIndex, 0u);
    EXPECT_EQ(r.options.u4NamesRowGiven, 1u);
    EXPECT_EQ(r.options.u4FirstRowIndex, 1u);
    EXPECT_EQ(r.options.u4FirstRowGiven, 1u);
    // The note only in the sizing pass.
    const std::vector<std::string> notes =
        pass ? std::vector<std::string>{"Constants and Matrices in worksheet ignored."} : std::vector<std::string>{};
    EXPECT_EQ(r.notes, notes) << pass;
  }
}

TEST(PortableReader, TextWidthsPlaceTheirValuesByLine) {
  // k = 80 / (w + 1) values to a line: 13 for width 5, 6 for 12, 2 for 39, 1 for 40
  // and 80; the "@" in column 80 is kept as it stands.
  const struct {
    size_t width;
    std::vector<std::string> values;
  } cases[] = {
      {5, {"a", "bb", "ccc", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}},
      {12, {"one", "two", "three", "four", "five", "six", "seven"}},
      {39, {"first", "second", "third"}},
      {40, {"x", "y"}},
      {80, {std::string(79, 'w') + "@", std::string(80, 'v')}},
  };
  for (const auto& c : cases) {
    // The constant behind the text column checks how many lines the reader took for the texts.
    // With one line too few or too many, the next line read would not be the constant's header and
    // the read would end with code 7. For width 5, 14 values at 13 to a line need two lines.
    const std::string bytes =
        PortableHeader() + Object(3, 1, static_cast<int>(c.values.size()), -static_cast<int>(c.width)) +
        Texts(c.values, c.width) + Object(2, 1, 1, 0) + Values({"5"});
    const Read r = Portable(bytes);
    ASSERT_EQ(r.code, 0) << c.width;
    ASSERT_EQ(r.cells.size(), c.values.size() + 1) << c.width;
    for (size_t i = 0; i < c.values.size(); ++i) {
      std::string v = c.values[i];
      v.resize(c.width, ' ');
      EXPECT_EQ(r.cells[i + 1], "5 " + std::to_string(i) + " 0 [" + v + "]") << c.width;
    }
  }
}

// The lines end in a line feed alone here, which the reader must accept as well as the pair. Only
// column 2 is in the file, yet the dimensions give two columns and the values go to column index
// 1: the position follows the object's number, not its order. With no name there is no names row,
// so the data start at row 0.
TEST(PortableReader, WithoutNamesTheDataStartInRowZero) {
  // A text constant of 30 characters (one line) before the column is passed over.
  const std::string bytes = PortableHeader("\n") + Object(5, 3, 8, -30, "", "\n") +
                            Line(std::string(30, 'T'), "\n") + Object(3, 2, 2, 0, "", "\n") +
                            Values({"4", "5"}, "\n");
  const Read r = Portable(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 2 2", "4 0 1 4", "4 1 1 5"}));
  EXPECT_EQ(r.options.u4VarNames, 0u);
  EXPECT_EQ(r.options.u4FirstRowIndex, 0u);
  EXPECT_EQ(r.options.u4FirstRowGiven, 1u);
  EXPECT_EQ(r.notes, (std::vector<std::string>{"Constants in worksheet ignored."}));
}

// The six matrix values take two lines, which must be passed over before the column's header is
// reached. The note names matrices alone, as the file has no constant.
TEST(PortableReader, AMatrixAloneIsNotedOnce) {
  const std::string bytes = PortableHeader() + Object(4, 2, 6, 3) + Values({"1", "2", "3", "4", "5", "6"}) +
                            Object(3, 1, 1, 0) + Values({"9"});
  const Read r = Portable(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 1 1", "4 0 0 9"}));
  EXPECT_EQ(r.notes, (std::vector<std::string>{"Matrices in worksheet ignored."}));
}

// The caller announces two entries although the vector has three, and the third holds 77 as a
// marker. Column 3 has four values, so a reader going by the file's columns instead of the
// caller's count would replace the 77 with 4.
TEST(PortableReader, DeclaredLengthsGoNoFurtherThanTheCallersColumns) {
  std::vector<COLUMNINFO> entries(3);
  entries[2].u4DeclaredLength = 77;  // not the caller's: must stay
  _PREVIEWINFO preview{};
  preview.pColumns = entries.data();
  preview.u4Cols = 2;
  const std::string bytes = PortableHeader() + Object(3, 1, 2, 0) + Values({"1", "*"}) + Object(3, 2, 0, 0) +
                            Object(3, 3, 4, 0) + Values({"1", "2", "3", "4"});
  const Read r = Portable(bytes, 1, &preview);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(entries[0].u4DeclaredLength, 2u);  // the missing value counts
  EXPECT_EQ(entries[1].u4DeclaredLength, 0u);
  EXPECT_EQ(entries[2].u4DeclaredLength, 77u);
}

// Damage to the layout is found before anything is sent, so these cases expect no cell, not even
// the dimensions. A value that is no number is met only while the values are being sent: the
// dimensions and the 1 before it have already gone out. Columns numbered outside the range are no
// damage; their lines are passed over and they count for nothing in the dimensions.
TEST(PortableReader, DamagedFilesEndWithTheirCode) {
  const std::string head = PortableHeader();
  const struct {
    const char* what;
    std::string bytes;
    INT2 code;
    size_t cells;  // sent before the end
  } cases[] = {
      {"a line that is no object header", head + Line("3 1 1 0"), 7, 0},
      {"an object header without its full stop", head + Object(3, 1, 1, 0).replace(79, 1, " ") + Values({"1"}), 7, 0},
      {"a negative count", head + Object(3, 1, -1, 0), 7, 0},
      {"a count of 2,147,000,000", head + Object(3, 1, 2147000000, 0), 7, 0},
      {"a text width above 80", head + Object(3, 1, 1, -81) + Line("x"), 7, 0},
      {"a field that is no number", head + Line("%      3      1     x1      0"), 7, 0},
      {"data lines cut short", head + Object(3, 1, 7, 0) + Values({"1", "2", "3", "4", "5"}), 7, 0},
      {"an unknown type", head + Object(7, 1, 1, 0) + Values({"1"}), 7, 0},
      {"a value that is no number", head + Object(3, 1, 2, 0) + Values({"1", "1.5x"}), 7, 2},
      {"descriptions with more lines than the file", head + Object(102, 0, 20, 4) + Line("a"), 7, 0},
      {"a column numbered 1001 passed over", head + Object(3, 1001, 1, 0) + Values({"1"}) + Object(3, 1, 1, 0) +
                                                Values({"2"}), 0, 2},
      {"a column numbered 0 passed over", head + Object(3, 0, 1, 0) + Values({"1"}), 0, 1},
      {"the header alone", head, 0, 1},
      {"another format", "C1 C2\r\n1 2\r\n", 7, 0},
  };
  for (const auto& c : cases) {
    const Read r = Portable(c.bytes, 0);
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.cells.size(), c.cells) << c.what;
  }
  EXPECT_EQ(ReadQuorvexPortableWks("nwr_absent.QXT", RecordCell, 0, nullptr, nullptr, 0), 3);
  qvxtest::PromptRecorder prompts;
  // The file is absent here too, but the code is 1 and not 3: the missing cell routine is checked
  // before the file is opened. The recorder is created after the call above, so the one prompt
  // counted belongs to this call.
  EXPECT_EQ(ReadQuorvexPortableWks("nwr_absent.QXT", nullptr, 0, nullptr, nullptr, 0), 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("UserFn"), std::string::npos);
}

// A sound file sends 12 cells, so a log of four shows that the read stops at the refusal. The call
// asks for the sizing pass on a file with constants and a matrix, which would raise the note if
// the read succeeded.
TEST(PortableReader, ARefusedCellEndsTheReadWithCodeTwo) {
  TempFile file("nwr_refused.QXT", SoundPortable());
  LogScope scope;
  scope.log.refuseAfter = 3;
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(ReadQuorvexPortableWks(file.name(), RecordCell, 0, nullptr, nullptr, 1), 2);
  EXPECT_EQ(scope.log.cells.size(), 4u);
  EXPECT_EQ(prompts.count(), 0u);  // no note after a failed read
}

// ------------------------------------------------------------------- legacy files
std::string I32(int32_t v) {
  // Low byte first. The shift is done on the unsigned value, so negative numbers such as a text
  // width of -5 give their two's complement bytes.
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF);
  return s;
}
std::string I16(int16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The bytes are copied rather than converted, so the file gets the single's bit pattern and not
// its value rounded to an integer.
std::string Single(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return I32(static_cast<int32_t>(b));
}
std::string Double(double d) { return std::string(reinterpret_cast<const char*>(&d), 8); }
// Cuts as well as fills: a text longer than n loses its end.
std::string Padded(std::string t, size_t n) {
  t.resize(n, ' ');
  return t;
}

// Columns 1-40 the mark, 65 the form, 66 the names, 67 the precision, 80 the digit.
std::string LegacyHeader(char form, char names, char precision, char digit = '1',
                         const std::string& mark = "WORKSHEET STORED BY QUORVEX VERSION  6.1") {
  // The mark takes columns 1 to 40 and the date and release text 24 more, so the form falls in
  // column 65, names in 66 and precision in 67. Twelve blanks then bring the digit to column 80.
  // Changing the length of the date text would move all four.
  return Padded(mark, 40) + "    2024 3 9 Release 9.1" + form + names + precision + std::string(12, ' ') + digit;
}

// A record is four 32-bit words and an 8-byte name, 24 bytes in all, followed by its payload. For
// records of values the length counts units of 4 bytes, not values: three singles have length 3,
// three doubles length 6. The length is given by the caller and not taken from the payload, which
// lets tests state a wrong one.
std::string Rec(int32_t kind, int32_t number, int32_t length, int32_t fourth, const std::string& name,
                const std::string& payload = "") {
  return I32(kind) + I32(number) + I32(length) + I32(fourth) + name + payload;
}
std::string TextName(const std::string& n) { return Padded(n, 8); }

// "ABCD" packs as the base-100 digits 33 34 35 36 of (code - 32); "EF  " as 37 38 0 0.
const std::string kPackedABCDEF = I32(33343536) + I32(37380000);

Read Legacy(const std::string& bytes, INT4 sizingPass = 1, _PREVIEWINFO* preview = nullptr) {
  return ReadWith(ReadQuorvexWks, bytes, sizingPass, preview, "nwr_file.QXW");
}

// Three values and the names row give 4 rows. The width of 5 needs two units of 4 bytes, so the 16
// bytes of C2 are two rows, each cut back to 5 characters. C2 has a name of zeros and gets no name
// cell, but its values still start in row 1 because C1 has a name.
TEST(LegacyReader, SingleFormWithPackedNames) {
  // C1 of three singles (the middle one the missing value's bit pattern), C2 text of
  // width 5 (two units a row), K1 and M1 passed over.
  const std::string bytes =
      LegacyHeader('E', ' ', ' ', '0') + Rec(3, 1, 3, 1, kPackedABCDEF, Single(1.5f) + I32(0x71795142) + Single(-2.25f)) +
      Rec(3, 2, 4, -5, I32(0) + I32(0), "Leeds   York    ") + Rec(2, 1, 1, 0, I32(0) + I32(0), Single(3)) +
      Rec(4, 1, 2, 1, I32(0) + I32(0), Single(1) + Single(2));
  const Read r = Legacy(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 4 2", "5 0 0 [ABCDEF]", "4 1 0 1.5", "4 3 0 -2.25", "5 1 1 [Leeds]",
                            "5 2 1 [York ]"}));
  EXPECT_EQ(r.options.u4DetectedFileType, FILE_QXW_PRE12);
  EXPECT_EQ(r.options.u4VarNames, 1u);
  EXPECT_EQ(r.options.u4FirstRowIndex, 1u);
  EXPECT_EQ(r.notes, (std::vector<std::string>{"Constants and Matrices in worksheet ignored."}));
}

TEST(LegacyReader, DoubleFormWithTextNamesAndAFullName) {
  // Values as doubles, the missing value among them; a text column of width 12 (three
  // units, each widened from its single bit pattern); a full name of 12 characters;
  // K2 written twice.
  auto unit = [](const char* four) {
    // Four characters are taken as the bits of a single, and that single is converted to a double
    // by value. The reader must narrow it again to get the characters back; copying the 8 bytes of
    // the double would give other text.
    float f;
    std::memcpy(&f, four, 4);
    return Double(static_cast<double>(f));
  };
  const std::string bytes =
      LegacyHeader('E', 'A', 'D') + Rec(3, 1, 6, 1, TextName("Weight"), Double(0.1) + Double(1.23456E+30) + Double(1e-300)) +
      Rec(3, 3, 6, -12, TextName("Note"), unit("abcd") + unit("efgh") + unit("ij  ")) +
      Rec(2, 2, 2, 0, TextName("K2"), Double(7)) + Rec(5, 2, 2, 0, TextName("K2"), Double(7)) +
      Rec(13, 1, 3, 12, TextName("WeightKg"), "WeightKgGram");
  // Six units in the double form are three doubles: three values for Weight, but a single row of
  // 12 characters for Note. The full name comes as a second text cell for row 0, column 0, after
  // the short one, so a caller that keeps the last cell ends with the full name. It goes to column
  // 1 by the record's number; the short name in that record differs from the column's own.
  const Read r = Legacy(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 4 3", "5 0 0 [Weight]", "4 1 0 0.1", "4 3 0 1e-300", "5 0 2 [Note]",
                            "5 1 2 [abcdefghij  ]", "5 0 0 [WeightKgGram]"}));
  EXPECT_EQ(r.notes, (std::vector<std::string>{"Constants in worksheet ignored."}));
}

// The display records stand after the columns they describe, yet the value of column 5 must
// already be sent as a date (cell type 9). The reader therefore has to know them before it sends
// the first value. Format type 3 makes a column date/time, while type 1 leaves column 6 numeric;
// the display record numbered 0 affects neither.
TEST(LegacyReader, AColumnsDateTimeDisplayRecordMakesItsValuesDateTimes) {
  std::string display;  // 15 words, the fourth the format type
  for (int w = 1; w <= 15; ++w) display += I32(w == 4 ? 3 : 0);
  std::string plain;
  for (int w = 1; w <= 15; ++w) plain += I32(w == 4 ? 1 : 0);
  const std::string none = I32(0) + I32(0);
  const std::string bytes = LegacyHeader('E', ' ', ' ', '0') + Rec(3, 5, 1, 0, none, Single(36526)) +
                            Rec(3, 6, 1, 0, none, Single(2)) + Rec(128, 0, 15, 0, none, plain) +
                            Rec(128, 5, 15, 0, none, display) + Rec(128, 6, 15, 0, none, plain);
  const Read r = Legacy(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 1 6", "9 0 4 36526", "4 0 5 2"}));
  EXPECT_EQ(r.options.u4VarNames, 0u);
}

// With a blank form in column 65, the header of a record is eight 16-bit words, four of them for
// the name at two characters each: A is 65 - 32 = 33 and B is 34, giving 3334. Values remain
// 4-byte singles. Records of kind 127 declare length 0 but are followed by 48 bytes when their
// number is 0 and by 12 when it is 2, so their size cannot come from the length.
TEST(LegacyReader, TheOldestFormOfSixteenBitWords) {
  // Name words: "AB" = 33 34, "CD" = 35 36, "E " = 37 00, "  " = 0.
  auto rec = [](int16_t kind, int16_t number, int16_t length, int16_t fourth, int16_t a, int16_t b, int16_t c,
                int16_t d) { return I16(kind) + I16(number) + I16(length) + I16(fourth) + I16(a) + I16(b) + I16(c) + I16(d); };
  const std::string bytes = LegacyHeader(' ', ' ', ' ', ' ') + rec(127, 0, 0, 0, 0, 0, 0, 0) + std::string(48, '\0') +
                            rec(3, 2, 2, 0, 3334, 3536, 3700, 0) + Single(4.5f) + I32(0x71795142) +
                            rec(127, 2, 0, 0, 0, 0, 0, 0) + std::string(12, '\0') + rec(2, 1, 1, 0, 0, 0, 0, 0) +
                            Single(1);
  const Read r = Legacy(bytes);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.cells, (Cells{"2 3 2", "5 0 1 [ABCDE]", "4 1 1 4.5"}));
}

// The same record must read alike under a mark in mixed case without a version number, under
// digits other than 1, and under version 81.1. What does count are the letters in columns 65 to
// 67, which are the same in all three headers.
TEST(LegacyReader, HeaderWordingsAndDigitsAreNotChecked) {
  const std::string body = Rec(3, 1, 1, 0, TextName("X"), Single(2));
  for (const std::string& header :
       {LegacyHeader('E', 'A', ' ', '2', "Worksheet stored by Quorvex Release"), LegacyHeader('E', 'A', ' ', ' '),
        LegacyHeader('E', 'A', ' ', '0', "WORKSHEET STORED BY QUORVEX VERSION 81.1")}) {
    const Read r = Legacy(header + body);
    EXPECT_EQ(r.code, 0) << header;
    EXPECT_EQ(r.cells, (Cells{"2 2 1", "5 0 0 [X]", "4 1 0 2"})) << header;
  }
}

// As with portable files, the chain of records is checked before the first cell is sent: a link
// record behind a sound column still leaves no cell. The text width of 81 comes with the 21 units
// (84 bytes) it would need, so only the width itself can be what is refused.
TEST(LegacyReader, DamagedFilesEndWithTheirCode) {
  const std::string head = LegacyHeader('E', 'A', ' ', '0');
  const std::string link = Rec(129, 0, 2092, 0, TextName(""), std::string(2092, '\0'));
  const struct {
    const char* what;
    std::string bytes;
    INT2 code;
    size_t cells;
  } cases[] = {
      {"a link record", head + Rec(3, 1, 1, 0, TextName("A"), Single(1)) + link, 7, 0},
      {"an unknown kind", head + Rec(77, 1, 0, 0, TextName("")), 7, 0},
      {"a length beyond the file", head + Rec(3, 1, 5, 0, TextName("A"), Single(1)), 7, 0},
      {"a negative length", head + Rec(3, 1, -1, 0, TextName("A")), 7, 0},
      {"a record header cut short", head + Rec(3, 1, 0, 0, TextName("A")).substr(0, 20), 7, 0},
      {"a text width above 80", head + Rec(3, 1, 21, -81, TextName("A"), std::string(84, ' ')), 7, 0},
      {"a column numbered 1001 passed over", head + Rec(3, 1001, 1, 0, TextName("A"), Single(1)) +
                                                 Rec(3, 1, 1, 0, TextName(""), Single(2)), 0, 2},
      {"a column numbered -1 passed over", head + Rec(3, -1, 1, 0, TextName("A"), Single(1)), 0, 1},
      {"the oldest form meeting kind 5", LegacyHeader(' ', ' ', ' ') + I16(5) + std::string(14, '\0'), 7, 0},
      {"another format", std::string(100, 'x'), 7, 0},
      // A text unit of the double form is a single widened to a double: 1e300 never
      // was one. Refused as a damaged record (code 8) after the dimensions and the
      // column's name, without the overflow that narrowing it to a single raises.
      {"a text unit beyond the singles", LegacyHeader('E', 'A', 'D') + Rec(3, 1, 2, -4, TextName("A"), Double(1e300)), 8,
       2},
  };
  for (const auto& c : cases) {
    // Floating-point flags stay set until they are cleared, so without this an overflow in one
    // case would be reported for every case after it.
    qvxClearFloatFlags();
    const Read r = Legacy(c.bytes, 0);
    EXPECT_EQ(qvxFloatFlags() & FE_OVERFLOW, 0) << c.what;
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.cells.size(), c.cells) << c.what;
  }
  EXPECT_EQ(ReadQuorvexWks("nwr_absent.QXW", RecordCell, 0, nullptr, nullptr, 0), 3);
  // Without a supply routine the writers return 0, and the check below shows that no worksheet is
  // left on disk.
  EXPECT_EQ(CreateQuorvexWks("nwr_none.QXW", nullptr, 0), 0);
  EXPECT_EQ(CreateQuorvexPortableWks("nwr_none.QXT", nullptr, 0), 0);
  EXPECT_EQ(GetFileAttributesA("nwr_none.QXW"), INVALID_FILE_ATTRIBUTES);
}

// --------------------------------------------------- file tests and reader choice
// A compound file whose "Worksheet" stream begins with the header record (type 1,
// length 32, header length 12, a zero word, the product id, the platform).
void WriteCompoundWorksheet(const char* path, const char* product) {
  // Each byte becomes one wide character, which is right for plain ASCII paths such as those used
  // here.
  std::wstring wide(path, path + std::strlen(path));
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage), S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(storage->CreateStream(L"Worksheet", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
            S_OK);
  // Four words of 4 bytes, the product id and the platform of 8 bytes each make up the 32 bytes
  // that the second word declares.
  const std::string record = I32(1) + I32(32) + I32(12) + I32(0) + Padded(product, 8) + "WIN     ";
  ULONG written = 0;
  EXPECT_EQ(stream->Write(record.data(), static_cast<ULONG>(record.size()), &written), S_OK);
  // The file is open for exclusive access until both interfaces are released, so the tests could
  // not read it before this. The stream goes first, as it belongs to the storage.
  stream->Release();
  storage->Release();
}

// The results are 2 for a current worksheet, 1 for a legacy one and 0 for the rest, an absent file
// included. The two compound files differ only in the product id, so it is the id that decides,
// not the container or the stream's name.
TEST(NativeFileTests, CurrentLegacyAndOtherFiles) {
  WriteCompoundWorksheet("nwr_current.QXW", "QVX12");
  WriteCompoundWorksheet("nwr_other.QXW", "QVX11");
  TempFile legacy("nwr_legacy.QXW", LegacyHeader('E', 'A', 'D'));
  TempFile text("nwr_text.QXW", "1 2\r\n3 4\r\n");
  EXPECT_EQ(IsQuorvexWks("nwr_current.QXW"), 2);
  EXPECT_EQ(IsQuorvexWks("nwr_other.QXW"), 0);
  EXPECT_EQ(IsQuorvexWks(legacy.name()), 1);
  EXPECT_EQ(IsQuorvexWks(text.name()), 0);
  EXPECT_EQ(IsQuorvexWks("nwr_absent.QXW"), 0);
  DeleteFileA("nwr_current.QXW");
  DeleteFileA("nwr_other.QXW");
}

TEST(NativeFileTests, ConvertFromChoosesTheNativeReaders) {
  MHANDLE handle = EFileInitialize("Quorvex");
  ASSERT_NE(handle, nullptr);
  _EFILEOPTIONS options{};
  _PREVIEWINFO preview{};
  // The conversion below is given only the handle, yet the detected type is read from this local
  // structure. The handle keeps its address, so the structure must stay alive until the
  // conversions are done.
  EFileGetOptionSettings(handle, 0, &options, &preview);
  // The extensions disagree with the contents on purpose: the reader has to be chosen by what the
  // file holds. The compound file has nothing but its header record, so its type is reported and
  // no cell is sent.
  TempFile portable("nwr_sheet.dat", PortableHeader() + Object(3, 1, 1, 0, "A") + Values({"3"}));
  TempFile legacy("nwr_sheet.txt", LegacyHeader('E', 'A', ' ') + Rec(3, 1, 1, 0, TextName("B"), Single(4)));
  WriteCompoundWorksheet("nwr_sheet.xls", "QVX12");
  const struct {
    const char* file;
    UINT4 type;
    Cells cells;
  } cases[] = {
      {portable.name(), FILE_QXT, {"2 2 1", "5 0 0 [A]", "4 1 0 3"}},
      {legacy.name(), FILE_QXW_PRE12, {"2 2 1", "5 0 0 [B]", "4 1 0 4"}},
      {"nwr_sheet.xls", FILE_QXW, {}},
  };
  for (const auto& c : cases) {
    qvxtest::PromptRecorder prompts;
    LogScope scope;
    EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, handle, nullptr, c.file, RecordCell, 1), 1)
        << c.file;
    EXPECT_EQ(options.u4DetectedFileType, c.type) << c.file;
    EXPECT_EQ(Described(scope.log.cells), c.cells) << c.file;
    EXPECT_EQ(prompts.count(), 0u) << c.file;  // never read as text
  }
  DeleteFileA("nwr_sheet.xls");
  EFileTerminate(handle);
}

// ------------------------------------------------------------------- mutated files
// Offsets where the lines of a portable file start (80 characters and CR LF each).
std::vector<size_t> LineStarts(const std::string& bytes) {
  // The step of 82 fits only files whose lines all end in CR LF; with a line feed alone the
  // offsets would drift by one on each line.
  std::vector<size_t> starts;
  for (size_t at = 0; at < bytes.size(); at += 82) starts.push_back(at);
  return starts;
}

// The fixed seed gives the same 2000 mutations on each run, so a failure can be repeated. The line
// starts tell the mutator where the objects and values of the file begin.
TEST(NativeWorksheetFuzz, PortableFiles) {
  const std::string sound = SoundPortable();
  filelib_test::FuzzReader(sound, LineStarts(sound), 61103, 2000, "nwr_fuzz.QXT", [](const char* name) {
    return ReadQuorvexPortableWks(name, RecordCell, 0, nullptr, nullptr, 0);
  });
}

TEST(NativeWorksheetFuzz, LegacyFilesOfBothForms) {
  const std::string none = I32(0) + I32(0);
  std::vector<size_t> starts{0, 80};
  std::string current = LegacyHeader('E', 'A', 'D');
  // The offset is noted before the record is appended, so it is the place where the record begins.
  // The vector is captured by reference and serves both files below.
  auto add = [&](std::string& to, const std::string& record) {
    starts.push_back(to.size());
    to += record;
  };
  add(current, Rec(3, 1, 4, 0, TextName("A"), Double(1) + Double(2)));
  add(current, Rec(3, 2, 4, -5, TextName("T"), std::string(32, 'x')));
  add(current, Rec(13, 2, 3, 12, TextName("T"), "TownsOfYorks"));
  add(current, Rec(2, 1, 2, 0, TextName("K"), Double(3)));
  add(current, Rec(100, 0, 1, 0, TextName(""), "Ann "));
  add(current, Rec(128, 2, 15, 0, TextName(""), std::string(60, '\3')));
  filelib_test::FuzzReader(current, starts, 61121, 2000, "nwr_fuzz.QXW", [](const char* name) {
    return ReadQuorvexWks(name, RecordCell, 0, nullptr, nullptr, 0);
  });

  std::string oldest = LegacyHeader(' ', ' ', ' ');
  // The offsets noted so far belong to the first file. The list starts again with the header at 0
  // and the first record at 80.
  starts = {0, 80};
  auto rec16 = [](int16_t kind, int16_t number, int16_t length, int16_t fourth) {
    return I16(kind) + I16(number) + I16(length) + I16(fourth) + I16(3334) + I16(3536) + I16(0) + I16(0);
  };
  // Records of the oldest form have headers of 16 bytes instead of 24, and the mix covers a
  // numeric column, the kind with its fixed 48 bytes, a text column of one 8-character row and a
  // matrix.
  add(oldest, rec16(3, 1, 2, 0) + Single(1) + Single(2));
  add(oldest, rec16(127, 0, 0, 0) + std::string(48, '\0'));
  add(oldest, rec16(3, 2, 2, -8) + "abcdefgh");
  add(oldest, rec16(4, 1, 1, 1) + Single(5));
  filelib_test::FuzzReader(oldest, starts, 61122, 2000, "nwr_fuzz_old.QXW", [](const char* name) {
    return ReadQuorvexWks(name, RecordCell, 0, nullptr, nullptr, 0);
  });
}

}  // namespace native_worksheet_readers_test
