// The definition-language error texts and their box, and the bounded reader of the
// compiled command-definition file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/cdl/CDLErrorText.h"
#include "interp/cdl/CDLReportError.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"

namespace cdl_definition_file_test {

// Pins the wording of definition errors, the box that shows them, and the byte reader under the
// definition file. The box test installs SeeBox as the prompt hook, so a reported error lands in
// g_box, where the assertions read it, instead of waiting on a user. The earlier hook goes back
// before anything is asserted, which keeps later tests free of it. The stream tests need no hook:
// they feed literal bytes and check both the values read and the state a refused read leaves
// behind.
struct Box {
  std::string text, caption;
  UINT4 style = 0;
};
Box g_box;

// Each call overwrites g_box, so it holds the last prompt alone; the window argument is dropped.
INT4 SeeBox(MHWND, const char* text, const char* caption, UINT4 style) {
  g_box = {text, caption, style};
  return 1;
}

TEST(CdlErrorText, EveryReasonExactToTheBlank) {
  // The head ends without a blank, so each rest brings its own. Reasons 13 and 16 take no value,
  // so X is passed but must not appear; 17 and -1 lie outside the known reasons and give the head
  // alone.
  const std::string head = "The CDL *** CORR *** contains an invalid";
  const struct {
    int reason;
    const char* rest;
  } cases[] = {
      {0, " qualifier: X"},
      {1, " COL_TYPE: X.  Must be ANY, NUMERIC, DATE_TIME, TEXT, OR, or XOR"},
      {2, " TYPE: X.  Must be COLUMNS, CONSTANTS, MATRICES, OR, or XOR"},
      {3, " DEFAULT_VALUE: X"},
      {4, " qualifier: X.  A qualifier value is required."},
      {5, " qualifier: X.  No qualifier value permitted here."},
      {6, " qualifier: X.  An invalid range was specified."},
      {7, " qualifier: X.  An invalid value list was specified."},
      {8, " relationship: X"},
      {9, " VALID_CONSTANTS: X.  Must be REAL, INTEGER, STORED_CONSTANT, GENERAL, TEXT, DATE_TIME, IN_FILE_NAME, "
          "OUT_FILE_NAME, or VAR_NAME."},
      {10, " VALID_CONSTANTS: X.  No limitations may be specified with this VALID_CONSTANTS type."},
      {11, " keyword or qualifier: X.  NOT YET IMPLEMENTED."},
      {12, " keyword: X"},
      {13, " BEGIN_COMMAND.  Matching END_COMMAND not found. "},
      {14, " BEGIN_COMMAND: X.  Duplicate Quorvex command name. "},
      {15, " BEGIN_COMMAND: X.  Only one command name may be specified. "},
      {16, " BEGIN_SUBCOMMAND.  Matching END_SUBCOMMAND not found. "},
      {17, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(mFormatCDLError("CORR", c.reason, "X"), head + c.rest) << c.reason;
}

TEST(CdlErrorText, TheBoxHasItsCaptionAndIcon) {
  const QVXPROMPTHOOK before = qvxSetPromptHook(&SeeBox);
  mReportCDLError("TALLY", 13, "ignored");
  qvxSetPromptHook(before);
  // Reason 13 has no place for the value, so "ignored" must not show. The blank after the last
  // full stop is part of the text.
  EXPECT_EQ(g_box.text, "The CDL *** TALLY *** contains an invalid BEGIN_COMMAND.  Matching END_COMMAND not found. ");
  EXPECT_EQ(g_box.caption, "CDL Error");
  EXPECT_EQ(g_box.style & 0xF0u, 48u);  // the icon; the base library adds its modality
}

TEST(CdlStream, ReadsLittleEndianAndNeverPastTheEnd) {
  // The bytes divide as 4 for the first number, 4 for the text's length, 5 for the text with its
  // zero, and 2 for the last number: 15 in all, so the reads end exactly at the end.
  CDLStream in({0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 0x00, 0x34, 0x12});
  std::uint32_t u = 0;
  String text;
  std::uint16_t h = 0;
  ASSERT_TRUE(in.U32(u));
  EXPECT_EQ(u, 0x04030201u);
  ASSERT_TRUE(in.Text(text));  // length 5 with the zero byte
  EXPECT_STREQ(text.Text(), "abcd");
  ASSERT_TRUE(in.U16(h));
  EXPECT_EQ(h, 0x1234);
  // Reaching the end is no failure by itself; the stream turns bad when the next read asks for
  // bytes that are not there.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.U16(h));
  EXPECT_TRUE(in.Bad());
}

TEST(CdlStream, CountsAndTextsLargerThanTheRestMakeItBad) {
  const std::vector<std::vector<unsigned char>> cases = {
      {0x10, 0x00, 0x00, 0x00, 'a', 0x00},  // a text of 16 bytes with 2 left
      {0xFF, 0xFF, 0xFF, 0xFF},             // a negative length
      {0x00, 0x00},                         // a length cut short
  };
  for (const auto& bytes : cases) {
    // A new stream for each case, so that a bad state left by one cannot account for the refusal
    // of the next.
    CDLStream in(bytes);
    String text;
    EXPECT_FALSE(in.Text(text));
    EXPECT_TRUE(in.Bad());
  }
  // The count word says 3 and 8 bytes follow it. At 8 bytes an item that needs 24, so the count
  // itself is refused before any item is read.
  CDLStream in({0x03, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0});
  std::int32_t n = 0;
  EXPECT_FALSE(in.Count(n, 8));  // three doubles do not fit in 8 bytes
  EXPECT_TRUE(in.Bad());
}

}  // namespace cdl_definition_file_test
