// File types from names and filter texts, type and data type names, error texts and
// the byte swaps of the utility family.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvxbase.h"
#include "qvxfile.h"
#include "test_support.h"

namespace utilities_test {

// The type comes from the text after the last dot of the file name, compared whole and without
// regard to case: "x.qxwz" is unknown although it begins like "qxw". A dot in a folder name does
// not count, so "C:\\X.QXW.OLD\\data" has no extension. An empty name and a null pointer give
// FILE_UNKNOWN too.
TEST(FileTypeFromName, TheFinalExtensionDecides) {
  struct Case {
    const char* name;
    UINT4 type;
  } cases[] = {
      {"a.qxw", FILE_QXW},          {"A.QXT", FILE_QXT},          {"book.Xls", FILE_EXCEL},
      {"x.wks", FILE_LOTUS},        {"x.wk1", FILE_LOTUS},        {"x.wk2", FILE_LOTUS},
      {"x.wk3", FILE_LOTUS},        {"x.wrk", FILE_LOTUS},        {"x.wr1", FILE_LOTUS},
      {"x.wb1", FILE_QUATTRO},      {"x.wq1", FILE_QUATTRO},      {"x.dbf", FILE_DBASE},
      {"x.txt", FILE_TEXT},         {"x.dat", FILE_TEXT},         {"x.csv", FILE_UNKNOWN},
      {"noextension", FILE_UNKNOWN}, {"", FILE_UNKNOWN},
      {"DATA.TXT.XLS", FILE_EXCEL},  // the last extension, not the first of the table
      {"C:\\old\\X.QXW.OLD\\data.txt", FILE_TEXT},
      {"C:\\X.QXW.OLD\\data", FILE_UNKNOWN},
      {"x.qxwz", FILE_UNKNOWN},
  };
  for (const Case& c : cases) EXPECT_EQ(FileTypeFromName(c.name), c.type) << c.name;
  EXPECT_EQ(FileTypeFromName(nullptr), FILE_UNKNOWN);
}

// The order in which the keys are tried is part of the result. "Quorvex 10" and "Quorvex Portable"
// also contain the general "Quorvex", so they have to be recognised before it, and of
// "*.wb1;*.wq1" the first one gives the extension. A filter without a known key, such as "All
// (*.*)", falls back to .QXW.
TEST(FileExtFromFilterText, FirstKeyFoundGivesExtensionAndType) {
  struct Case {
    const char* filter;
    const char* extension;
    UINT4 type;
  } cases[] = {
      {"Quorvex Portable (*.qxt)", ".QXT", FILE_QXT},
      {"Excel (*.xls)", ".XLS", FILE_EXCEL},
      {"Quattro Pro (*.wb1;*.wq1)", ".WB1", FILE_QUATTRO},
      {"1-2-3 (*.wk?)", ".WK1", FILE_LOTUS},
      {"Symphony (*.wr?)", ".WR1", FILE_LOTUS},
      {"dBase (*.dbf)", ".DBF", FILE_DBASE},
      {"Text (*.txt)", ".TXT", FILE_TEXT},
      {"Data (*.dat)", ".DAT", FILE_TEXT},
      {"Quorvex 10", ".QXW", FILE_QXW_R10},
      {"Quorvex 11", ".QXW", FILE_QXW_PRE12},
      {"Quorvex Project (*.qxj)", ".QXJ", FILE_QXJ},
      {"Quorvex (*.qxw)", ".QXW", FILE_QXW},
      {"All (*.*)", ".QXW", FILE_QXW},
      {"Text Data", ".TXT", FILE_TEXT},  // "TEXT" is looked for before "DATA"
  };
  for (const Case& c : cases) {
    // The call writes into the filter it is given, so the literal is copied to an array that may
    // be changed.
    char filter[64];
    strcpy(filter, c.filter);
    char extension[8] = {};
    UINT4 type = 99;
    // Both sides are char pointers, so this compares addresses: the call returns the caller's own
    // extension buffer. The text in it is checked on the next line.
    EXPECT_EQ(FileExtFromFilterText(filter, extension, &type), extension);
    EXPECT_STREQ(extension, c.extension) << c.filter;
    EXPECT_EQ(type, c.type) << c.filter;
  }
  char filter[] = "Quorvex Portable (*.qxt)";
  char extension[8];
  UINT4 type;
  FileExtFromFilterText(filter, extension, &type);
  EXPECT_STREQ(filter, "QUORVEX PORTABLE (*.QXT)");  // upper-cased in place
}

TEST(ConvertErrorCodeToString, TextsOfTheCodesAndOthersUnchanged) {
  const char* texts[] = {"No error",      "Invalid parameters",    "Out of Memory",      "File not found",
                         "Unable to create file", "File read/write error", "Out of disk space",
                         "Invalid file type", "Invalid record type", "Unknown error"};
  for (INT4 code = 0; code <= 9; ++code) {
    char buffer[64] = "unchanged";
    // Compares addresses: the result is the buffer passed in, which lets the call stand inside
    // another expression, as it does further down.
    EXPECT_EQ(ConvertErrorCodeToString(code, buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, texts[code]) << code;
  }
  // Codes outside 0 to 9 leave the buffer as it was, so a caller has to fill it beforehand or it
  // will show whatever was there.
  for (INT4 code : {12, -1, 1000}) {
    char buffer[64] = "unchanged";
    EXPECT_STREQ(ConvertErrorCodeToString(code, buffer, sizeof buffer), "unchanged") << code;
  }
  // Code 5 is "File read/write error"; six bytes hold its first five characters, blank included,
  // and the terminating zero.
  char small[6];
  EXPECT_STREQ(ConvertErrorCodeToString(5, small, sizeof small), "File ");  // cut to the buffer
}

TEST(FileTypeNames, DisplayNamesAndForeignTypes) {
  const char* names[] = {"supported", "Text", "Excel", "1-2-3", "Quattro Pro", "dBase",
                         "Quorvex", "Quorvex Portable", "Quorvex 10", "Quorvex 11"};
  // The type itself is the index into names, so the constants must run without gaps from 0 in the
  // order of that list. A type added in between shifts the names after it.
  for (UINT4 type = FILE_UNKNOWN; type <= FILE_QXW_PRE12; ++type) {
    char buffer[32] = {};
    EXPECT_EQ(GetFileTypeNameFromFileType(type, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, names[type]);
    // Foreign are the types from text to dBase, tested as one range; the unknown type and the
    // native ones give 0.
    EXPECT_EQ(AlienFileType(type), type >= FILE_TEXT && type <= FILE_DBASE ? 1 : 0) << type;
  }
  // Created only after the loop, so that its count covers just the call with FILE_QXJ, which has
  // no display name, returns 0 and leaves the buffer alone.
  qvxtest::PromptRecorder prompts;
  char buffer[32] = "kept";
  EXPECT_EQ(GetFileTypeNameFromFileType(FILE_QXJ, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(prompts.count(), 1u);  // the assertion
}

TEST(DataTypeNames, NumericCodesAndTypeNames) {
  // The codes are written as plain numbers, so a renumbering of the cell types shows up here.
  for (UINT4 type = 0; type <= 11; ++type) {
    _DATATYPE cell{};
    cell.u4Type = type;
    char name[16];
    EXPECT_EQ(GetNameOfDataType(&cell, name, sizeof name), 1);
    const bool numeric = type == 3 || type == 4 || type == 6 || type == 9;
    EXPECT_STREQ(name, numeric ? "Numeric" : "Text") << type;
  }
  // Going back from a name is not an exact inverse: types 3, 4 and 6 are all named "Numeric", and
  // that name gives 4. Case is ignored but the whole name must match, so "Date" does not stand for
  // "Date/time" and gives 0.
  EXPECT_EQ(GetTypeFromTypeName("numeric"), 4u);
  EXPECT_EQ(GetTypeFromTypeName("TEXT"), 5u);
  EXPECT_EQ(GetTypeFromTypeName("Date/time"), 9u);
  EXPECT_EQ(GetTypeFromTypeName("Date"), 0u);
  EXPECT_EQ(GetTypeFromTypeName(""), 0u);
}

TEST(Swaps, ReverseTheBytesInPlace) {
  UINT2 word = 0x1234;
  SwapBytes(&word);
  EXPECT_EQ(word, 0x3412);
  UINT4 dword = 0x11223344;
  // Despite its name this reverses all four bytes; exchanging only the 16-bit halves would give
  // 0x33441122.
  SwapWords(&dword);
  EXPECT_EQ(dword, 0x44332211u);
  double value = 1.0;  // 3FF0000000000000
  SwapDouble(&value);
  unsigned char bytes[8];
  // The swapped bytes no longer form the number 1.0, so they are compared as memory. In
  // little-endian order 1.0 ends in F0 3F, and after the swap it begins with 3F F0.
  memcpy(bytes, &value, 8);
  const unsigned char expected[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(bytes, expected, 8), 0);
}

}  // namespace utilities_test
