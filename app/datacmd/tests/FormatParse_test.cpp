// The FORMAT compiler: item tables of valid formats (expected columns worked out by
// hand from the layout rules: each field starts where the last one ended, a tab
// moves to its column, a group repeats its items from the current column), the
// terminator, continuation lines, literals, and the error lines of invalid formats.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/tests/session_work_area_test_support.h"
#include "datacmd/FormatSpec.h"
#include "interp/ParsedCommand.h"
#include "interp/TextArguments.h"
#include "interp/SessionServices.h"
#include "compute/CharacterServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/DateTimeEntry.h"

namespace {

struct Item {
  INT4 kind, first, last, word4;
};

class FormatParseTest : public worktest::SessionWorkAreaTest {
 protected:
  // The separators are those the shell chooses for an English locale: "." and ",".
  static void SetLine(const std::string& line) {
    SetInputLine(line);
    ParsedCommand& pc = mParsedCommand();
    pc.ReadMode = 2;
  }

  // Parses the line into a table of `capacity` items.
  void Parse(const std::string& line, INT4 capacity = 40) {
    SetLine(line);
    ClearErrors();
    table_.assign(static_cast<size_t>(capacity), FormatItem{-7, -7, -7, -7, -7, -7});
    FORMPARSE(table_.data(), capacity, count_, data_, restart_, width_, terminator_, Work());
  }

  std::vector<Item> Items() const {
    std::vector<Item> items;
    for (INT4 i = 0; i < count_; ++i) {
      const FormatItem& f = table_[static_cast<size_t>(i)];
      items.push_back({f.kind, f.first, f.last, f.word4});
    }
    return items;
  }

  static bool FailedWithoutStoring() { return mErrorState().IERROR > 0 && mErrorState().NOSTOR > 0; }

  std::vector<FormatItem> table_;
  INT4 count_ = 0, data_ = 0, restart_ = 0, width_ = 0, terminator_ = 0;
};

bool operator==(const Item& a, const Item& b) {
  return a.kind == b.kind && a.first == b.first && a.last == b.last && a.word4 == b.word4;
}
void PrintTo(const Item& i, std::ostream* os) {
  *os << "{" << i.kind << "," << i.first << "," << i.last << "," << i.word4 << "}";
}

TEST_F(FormatParseTest, ValidFormatsGiveFlatTables) {
  struct Case {
    const char* line;
    std::vector<Item> items;
    INT4 data, width, terminator;
  };
  const Case cases[] = {
      {"FORMAT (A8, F8.2).", {{1, 1, 8, -1}, {4, 9, 16, 2}}, 2, 16, 1},
      {"FORMAT (3F5);", {{4, 1, 5, -1}, {4, 6, 10, -1}, {4, 11, 15, -1}}, 3, 15, 0},
      {"FORMAT (2(I3, 1X)).", {{6, 1, 3, 0}, {11, 4, 4, 0}, {6, 5, 7, 0}, {11, 8, 8, 0}}, 2, 8, 1},
      {"FORMAT (A5 / A5).", {{1, 1, 5, -1}, {9, 0, 0, 0}, {1, 1, 5, -1}}, 2, 5, 1},
      {"FORMAT (T10, I2).", {{10, 10, 10, 0}, {6, 10, 11, 0}}, 1, 11, 1},
      // Lower case letters, blanks around everything, D, E and G with decimals.
      {"format ( e10.3 ,g7 , d9 . 2 ) .", {{3, 1, 10, 3}, {5, 11, 17, -1}, {2, 18, 26, 2}}, 3, 26, 1},
      // A group with a tab and an end of record: the copies restart at column 1
      // and go back to the tab's column.
      {"FORMAT (2(T5, A2 /)).", {{10, 5, 5, 0}, {1, 5, 6, -1}, {9, 0, 0, 0}, {10, 5, 5, 0}, {1, 5, 6, -1}, {9, 0, 0, 0}},
       2, 6, 1},
      // Narrow records still count 4 columns; an empty group adds nothing.
      {"FORMAT (A2, 3()).", {{1, 1, 2, -1}}, 1, 4, 1},
      // Width 0 is accepted.
      {"FORMAT (F0, A0).", {{4, 1, 0, -1}, {1, 1, 0, -1}}, 2, 4, 1},
  };
  for (const Case& c : cases) {
    Parse(c.line);
    SCOPED_TRACE(c.line);
    ASSERT_FALSE(FailedWithoutStoring());
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(data_, c.data);
    EXPECT_EQ(width_, c.width);
    EXPECT_EQ(terminator_, c.terminator);
    EXPECT_TRUE(mSessionTranscript().empty());
  }
}

TEST_F(FormatParseTest, GroupsRepeatLiteralsAndKeepTheRestartItem) {
  // A3 in 1-3, then twice A2 and the one-character literal: 4-5, 6, 7-8, 9.
  Parse("FORMAT (A3, 2(A2, 'x')).");
  ASSERT_FALSE(FailedWithoutStoring());
  ASSERT_EQ(count_, 5);
  EXPECT_EQ(restart_, 2);
  const std::vector<Item> items = Items();
  EXPECT_EQ(items[1], (Item{1, 4, 5, -1}));
  EXPECT_EQ(items[3], (Item{1, 7, 8, -1}));
  for (INT4 i : {2, 4}) {
    const FormatItem& literal = table_[static_cast<size_t>(i)];
    EXPECT_EQ(literal.kind, kFmtLiteral);
    char text[8] = {};
    INT4 got = 0;
    UNPACKTXT(literal.word4, 8, FSTRING{text, 8}, got, Work());
    EXPECT_EQ(std::string(text, static_cast<size_t>(got)), "x");
  }
  EXPECT_EQ(table_[2].first, 6);
  EXPECT_EQ(table_[4].first, 9);
  EXPECT_EQ(data_, 3);
  EXPECT_EQ(width_, 9);
}

TEST_F(FormatParseTest, DateTimeItemKeepsItsPackedPattern) {
  Parse("FORMAT (2DT8 mm/dd/yy).");
  ASSERT_FALSE(FailedWithoutStoring());
  ASSERT_EQ(count_, 2);
  EXPECT_EQ(table_[0].kind, kFmtDateTime);
  EXPECT_EQ(table_[1].first, 9);
  EXPECT_EQ(table_[1].last, 16);
  EXPECT_EQ(table_[0].word4, table_[1].word4);
  EXPECT_EQ(data_, 2);
  // The same pattern packed by the format object itself.
  char pattern[] = "mm/dd/yy";
  const INT4 n = 8;
  ASSERT_EQ(mTimeFormatSetFString(FSTRING{pattern, n}, &n), 1);
  TimeFormatRecord packed = {};
  mTimeFormatPackDefault(&packed);
  EXPECT_EQ(static_cast<UINT4>(table_[0].word4), packed.words[0]);
  EXPECT_EQ(static_cast<UINT4>(table_[0].word5), packed.words[1]);
  EXPECT_EQ(static_cast<UINT4>(table_[0].word6), packed.words[2]);
}

TEST_F(FormatParseTest, TerminatorNoteWhenTheLineEndsAtTheParenthesis) {
  Parse("FORMAT (A8)");
  ASSERT_FALSE(FailedWithoutStoring());
  EXPECT_EQ(count_, 1);
  EXPECT_EQ(terminator_, 0);  // typed at the terminal: ";" assumed
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], " * Subcommand does not end in . or ; (; assumed)");

  mOutputLine().InputUnit = 21;  // from a file: nothing assumed
  Parse("FORMAT (A8) x");
  EXPECT_EQ(terminator_, -1);
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], " * Subcommand does not end in . or ;");
}

TEST_F(FormatParseTest, ContinuationLinesAreReadIntoTheLine) {
  mTranscriptHost().QueueLine("  F8.2, +");
  mTranscriptHost().QueueLine("I3).");
  Parse("FORMAT (A8, &");
  ASSERT_FALSE(FailedWithoutStoring());
  EXPECT_EQ(Items(), (std::vector<Item>{{1, 1, 8, -1}, {4, 9, 16, 2}, {6, 17, 19, 0}}));
  EXPECT_EQ(terminator_, 1);
  EXPECT_EQ(mParsedCommand().ReadMode, 4);
}

TEST_F(FormatParseTest, InvalidConstructsPointAtThePlace) {
  struct Case {
    const char* line;
    INT4 column;      // output column of the "+": the position it points at + 4
    bool unmatched;   // "Missing or unmatched parenthesis." follows
  };
  const Case cases[] = {
      {"FORMAT (A81).", 15, false},    // on the last digit of 81 (position 11)
      {"FORMAT (F33.2).", 15, false},  // last digit of 33
      {"FORMAT (F8.8).", 16, false},   // d not below w: on d (position 12)
      {"FORMAT (L5).", 13, false},     // at the letter (position 9)
      {"FORMAT (Z5).", 13, false},
      {"FORMAT (A8; F8.2).", 15, false},  // the ";" at position 11
      {"FORMAT (A200000).", 19, false},   // six digits, read but too wide
      {"FORMAT (DT41 mm/dd/yy).", 18, false},  // two past the last digit (position 12)
      {"FORMAT (Q).", 13, false},
      {"FORMAT (A8 F8).", 16, false},  // no separator before the F at position 12
      // The line's final "." where a separator belongs: at the end of the line.
      {"FORMAT (A8, F8.2.", 21, true},
      {"FORMAT (2(A8).", 18, true},
  };
  for (const Case& c : cases) {
    Parse(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(FailedWithoutStoring());
    EXPECT_EQ(count_, 0);
    EXPECT_EQ(data_, 0);
    EXPECT_EQ(terminator_, 0);
    const std::vector<std::string>& shown = mSessionTranscript();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NE(shown[0].find(c.line), std::string::npos);  // the line echoed
    EXPECT_EQ(shown[1], std::string(static_cast<size_t>(c.column - 1), ' ') + "+");
    EXPECT_EQ(shown[2], "* ERROR * Invalid format construct at or before +.");
    EXPECT_EQ(shown.size(), c.unmatched ? 4u : 3u);
  }
}

TEST_F(FormatParseTest, OtherErrorsPrintTheirLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"FORMAT (A8", "* ERROR * Missing or unmatched parenthesis."},
      {"FORMAT (A8, .", "* ERROR * Missing or unmatched parenthesis."},
      {"FORMAT A8).", "* ERROR * Missing or unmatched parenthesis."},
      {"FORMAT ('abc).", "* ERROR * Unmatched quotes."},
      {"FORMAT (2000000A1).", "* ERROR * Format too long or too complex."},
      {"(eleven groups)", "* ERROR * Format too long or too complex."},
      {"FORMAT (50A1).", "* ERROR * Format too long or too complex."},  // more than the capacity of 40
      {"FORMAT (20(A1, A1)).", "* ERROR * Format too long or too complex."},
  };
  const auto Nested = [](size_t n) { return "FORMAT (" + std::string(n, '(') + "A1" + std::string(n, ')') + ")."; };
  for (const Case& c : cases) {
    const std::string line = c.line[0] == '(' ? Nested(11) : c.line;
    Parse(line);
    SCOPED_TRACE(line);
    EXPECT_TRUE(FailedWithoutStoring());
    EXPECT_EQ(count_, 0);
    ASSERT_EQ(mSessionTranscript().size(), 1u);
    EXPECT_EQ(mSessionTranscript()[0], c.message);
  }
  // Ten nested groups are accepted.
  Parse(Nested(10));
  EXPECT_FALSE(FailedWithoutStoring());
  EXPECT_EQ(count_, 1);
}

TEST_F(FormatParseTest, LiteralOfMoreThan120Characters) {
  Parse("FORMAT ('" + std::string(121, 'x') + "').");
  EXPECT_TRUE(FailedWithoutStoring());
  // The message printer's line (after its empty line), the echoed line in two
  // pieces, then the marker and the error.
  const std::vector<std::string>& shown = mSessionTranscript();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[1], "* ERROR * Too many characters in text constant.");
  EXPECT_EQ(shown[shown.size() - 2], std::string(12, ' ') + "+");  // the opening apostrophe, position 9
  EXPECT_EQ(shown.back(), "* ERROR * Invalid format construct at or before +.");
  Parse("FORMAT ('" + std::string(120, 'x') + "').");
  EXPECT_FALSE(FailedWithoutStoring());
  EXPECT_EQ(width_, 120);
}

TEST_F(FormatParseTest, TooManyItemsForAnyCommand) {
  // 1001 items fit a table of 1100 but exceed what a command may use.
  Parse("FORMAT (1001X).", 1100);
  EXPECT_FALSE(FailedWithoutStoring());  // one X item covers 1001 columns
  Parse("FORMAT (1001A1).", 1100);
  EXPECT_TRUE(FailedWithoutStoring());
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], "* ERROR * Number of format items must be less than 1000.");
}

}  // namespace
