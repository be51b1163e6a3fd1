// The head of a local routine: the template, declaration and default tables the
// compiler stores in front of the statement table, and the errors of their scans.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "macro/MacroCompiler.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "qvxbase.h"

namespace {

// One table entry as read back: kind, name, first and last suffix.
struct Row {
  INT4 kind;
  std::string name;
  INT4 first, last;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.kind << " " << r.name << " " << r.first << " " << r.last << "}";
}

class MacroHeadTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    Fresh();
  }
  void Fresh(INT4 codeWords = 5000, INT4 textChars = 5000) {
    mMacroProcessor() = MacroProcessor{};
    mMacroKind() = -99;
    mResetMacroStore();
    RESERR();
    WRKPK0(Work());  // the objects of the case before are free
    file_ = MacroFile{"T"};
    ASSERT_TRUE(file_.code.Take(codeWords));
    ASSERT_TRUE(file_.text.Take(textChars));
  }
  void Compile(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    auto next = std::make_shared<size_t>(0);
    MCGTMD([this, next](std::string& line) {
      if (*next >= lines_.size()) return false;
      line = lines_[(*next)++];
      return true;
    }, file_);
  }
  INT4 Word(INT4 k) const { return file_.code.At(11 + k); }  // the first routine
  std::vector<Row> Rows(INT4 start, INT4 count) const {
    std::vector<Row> rows;
    for (INT4 e = 0; e < count; ++e) {
      const INT4 at = start + 6 * e;
      rows.push_back({Word(at), Word(at) == 98 ? "" : file_.text.Text(Word(at + 1), Word(at + 2)), Word(at + 3),
                      Word(at + 4)});
    }
    return rows;
  }
  std::vector<Row> Template() const { return Rows(10, Word(2)); }
  std::vector<Row> Declarations() const { return Rows(10 + 6 * Word(2), Word(3)); }
  static INT4 Count(INT4 code) { return mMacroProcessor().messageCounts[static_cast<size_t>(code)]; }

  MacroFile file_;
  std::vector<std::string> lines_;
};

TEST_F(MacroHeadTest, TemplateWithSubcommandAndItsDeclarations) {
  Compile({"MACRO", "MYMAC X Y;", "TAB Z.", "MCOLUMN X Y Z", "NOTE body", "ENDMACRO"});
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  EXPECT_EQ(Template(), (std::vector<Row>{{98, "", -1, -1}, {13, "X", 0, 0}, {13, "Y", 0, 0}, {99, "TAB", -1, -1},
                                          {13, "Z", 0, 0}}));
  EXPECT_EQ(Declarations(), (std::vector<Row>{{13, "X", 0, 0}, {13, "Y", 0, 0}, {13, "Z", 0, 0},
                                              {99, "TAB", -1, -1}}));
  // Each argument's word 6 names its copy; the subcommand's too.
  EXPECT_EQ(Word(10 + 6 + 5), 0);
  EXPECT_EQ(Word(10 + 18 + 5), 3);
}

TEST_F(MacroHeadTest, VariableLengthArgumentAndItsCount) {
  Compile({"MACRO", "MYMAC X.1-X.N", "MCOLUMN X.1-X.N", "ENDMACRO"});
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  EXPECT_EQ(Template(), (std::vector<Row>{{98, "", -1, -1}, {13, "X", 1, -99}, {19, "N", 0, 0}}));
  EXPECT_EQ(Declarations(), (std::vector<Row>{{13, "X", 1, -99}, {19, "N", 0, 0}, {9, "N", 0, 0}}));
}

// A list of any length on each of two subcommands: one per command part, so both
// are taken (two in one part stay refused with error 9, see HeadErrors).
TEST_F(MacroHeadTest, VariableLengthArgumentOnEachSubcommand) {
  Compile({"MACRO", "MYMAC;", "RESP R.1-R.N;", "INNER F.1-F.M.", "MCOLUMN R.1-R.N F.1-F.M", "ENDMACRO"});
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  EXPECT_EQ(Template(), (std::vector<Row>{{98, "", -1, -1}, {99, "RESP", -1, -1}, {13, "R", 1, -99}, {19, "N", 0, 0},
                                          {99, "INNER", -1, -1}, {13, "F", 1, -99}, {19, "M", 0, 0}}));
}

TEST_F(MacroHeadTest, LocalRangesAndPVariables) {
  Compile({"MACRO", "MYMAC", "MCONSTANT K.1-K.4 &", "   TOTAL", "PCOLUMN W.2-W.M", "ENDMACRO"});
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  EXPECT_EQ(Template(), (std::vector<Row>{{98, "", -1, -1}}));
  EXPECT_EQ(Declarations(), (std::vector<Row>{{2, "K", 1, 4}, {2, "TOTAL", 0, 0}, {13, "W", 2, -99},
                                              {19, "M", 0, 0}, {9, "M", 0, 0}}));
}

TEST_F(MacroHeadTest, HeadErrors) {
  struct Case {
    std::vector<std::string> lines;
    INT4 code;
  } cases[] = {
      {{"MACRO", "MYMAC X X", "ENDMACRO"}, 4},
      {{"MACRO", "MYMAC ABC;", "ABC.", "ENDMACRO"}, 4},
      {{"MACRO", "MYMAC;", "SORT;", "SORTED.", "ENDMACRO"}, 52},
      {{"MACRO", "MYMAC X.1", "MCOLUMN X.2", "ENDMACRO"}, 3},
      {{"MACRO", "MYMAC X.1", "MCOLUMN X", "ENDMACRO"}, 7},
      {{"MACRO", "MYMAC X", "ENDMACRO"}, 2},
      {{"MACRO", "MYMAC X.1-X.N Y.1-Y.M", "ENDMACRO"}, 9},
      {{"MACRO", "MYMAC (X (Y))", "ENDMACRO"}, 19},
      {{"MACRO", "MYMAC (X Y", "ENDMACRO"}, 35},
      {{"MACRO", "MYMAC X.3-X.1", "ENDMACRO"}, 30},
      {{"MACRO", "MYMAC X.1-Y.3", "ENDMACRO"}, 30},
      {{"MACRO", "MYMAC", "MCOLUMN A B A", "ENDMACRO"}, 5},
      {{"MACRO", "MYMAC", "MCOLUMN A.3", "ENDMACRO"}, 3},
      {{"MACRO", "MYMAC", "MCOLUMN 12", "ENDMACRO"}, 19},
      {{"MACRO", "MYMAC LONGERNAME", "MCOLUMN LONGERNA", "ENDMACRO"}, 1},
  };
  for (const Case& c : cases) {
    Fresh();
    Compile(c.lines);
    EXPECT_EQ(Count(c.code), 1) << c.lines[1] << " " << c.code;
    EXPECT_GE(mMacroProcessor().worstSeverity, 4) << c.lines[1];
  }
}

TEST_F(MacroHeadTest, DefaultsAndDecimal) {
  const char separator = static_cast<char>(mGetInputListSeparator());
  mSetInputListSeparator(';');
  Compile({"MACRO", "MYMAC X", "MCONSTANT X", "DEFAULT X = 1 &", "  2", "DECIMAL = ,", "NOTE body", "ENDMACRO"});
  mSetInputListSeparator(separator);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  ASSERT_EQ(Word(4), 1);
  const INT4 at = 10 + 6 * Word(2) + 6 * Word(3);
  EXPECT_EQ(Word(at), 105);
  EXPECT_EQ(file_.text.Text(Word(at + 1), Word(at + 2)), "DEFAULT X = 1   2");
  EXPECT_EQ(Word(8), 1);  // decimal mode
  EXPECT_EQ(Word(9), 2);  // separator mode: the session's separator is not ","
}

// A file larger than its stores is given up with error 46, whichever store runs
// out, and no routine is left to run.
TEST_F(MacroHeadTest, StoresThatRunOutGiveTheFileUp) {
  struct Case {
    INT4 codeWords, textChars;
  } cases[] = {{5000, 60}, {40, 5000}};
  for (const Case& c : cases) {
    Fresh(c.codeWords, c.textChars);
    std::vector<std::string> lines = {"GMACRO", "T"};
    for (int i = 0; i < 10; ++i) lines.push_back("NOTE line " + std::to_string(i));
    lines.push_back("ENDMACRO");
    Compile(lines);
    EXPECT_GE(Count(46), 1) << c.codeWords;
    EXPECT_EQ(mMacroProcessor().worstSeverity, 6) << c.codeWords;
    EXPECT_EQ(file_.code.At(1), -1) << c.codeWords;
  }
}

// A statement is kept as one record of 5 words and 2 more per further line; the
// statement table takes a record of at most 10 000 words (100 for a WHILE or DO
// head). A statement one line past that is refused with error 12 where its lines
// are read (severity 4: the routine never runs), never by an internal check; one
// line fewer compiles. Lines: 4998 = (10 000 - 5) / 2 + 1 rounded down, 48 =
// (100 - 5) / 2 + 1 rounded down.
TEST_F(MacroHeadTest, StatementLongerThanItsRecordIsRefused) {
  const auto statement = [](std::vector<std::string> head, const std::string& line, size_t more,
                            std::vector<std::string> tail) {
    std::vector<std::string> lines = {"GMACRO", "T"};
    lines.insert(lines.end(), head.begin(), head.end());
    lines.insert(lines.end(), more, line);
    lines.insert(lines.end(), tail.begin(), tail.end());
    lines.push_back("ENDMACRO");
    return lines;
  };
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool refused;
  } cases[] = {
      {"subcommands 4998", statement({"REGRESS C1 1 C2;"}, "BRIEF 2;", 4996, {"BRIEF 1."}), false},
      {"subcommands 4999", statement({"REGRESS C1 1 C2;"}, "BRIEF 2;", 4997, {"BRIEF 1."}), true},
      {"subcommands 5001", statement({"REGRESS C1 1 C2;"}, "BRIEF 2;", 4999, {"BRIEF 1."}), true},
      {"data 4998", statement({"SET C9"}, "1", 4996, {"END"}), false},
      {"data 4999", statement({"SET C9"}, "1", 4997, {"END"}), true},
      {"while 48", statement({"WHILE K1 < 2 &"}, "&", 46, {"AND K1 > 0", "ENDWHILE"}), false},
      {"while 49", statement({"WHILE K1 < 2 &"}, "&", 47, {"AND K1 > 0", "ENDWHILE"}), true},
      {"do 49", statement({"DO K2 = 1 &"}, "&", 47, {": 3", "ENDDO"}), true},
  };
  for (const Case& c : cases) {
    Fresh(12000, 60000);
    Compile(c.lines);
    EXPECT_EQ(Count(12), c.refused ? 1 : 0) << c.what;
    EXPECT_EQ(mMacroProcessor().worstSeverity, c.refused ? 4 : 0) << c.what;
    EXPECT_EQ(mErrorState().IERROR, 0) << c.what;  // no internal check failed
    EXPECT_EQ(file_.code.At(1), 1) << c.what;       // the routine was compiled
  }
}

}  // namespace
