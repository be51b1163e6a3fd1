// Variable names and labels: label writers, lookup by name, setting and clearing
// names, and the names that a running macro gives its own variables.
#include "macro/MacroServices.h"
#include "compute/VariableLabels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "compute/WorksheetServices.h"
#include "interp/tests/session_work_area_test_support.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"
#include "interp/CommandCycle.h"

namespace {

const char kLongName[] = "AVeryLongColumnName";  // 19 characters

// A local macro that owns C5 (unnamed; its macro calls it "loc5") and C6 (named
// "Named6"), and gives no name to any other variable.
class LocalMacroVariables : public MacroVariables {
 public:
  INT4 varFlag(INT4 k, INT4 n) override { return k == VT_COL && (n == 5 || n == 6) ? 1 : 0; }
  INT4 varName(INT4 k, INT4 n, FSTRING text, INT4 length, INT4 width, INT4) override {
    if (k != VT_COL || n != 5) return 0;
    const INT4 count = std::min(length, width);
    for (INT4 i = 0; i < count; ++i) text.ptText[i] = i < 4 ? "loc5"[i] : ' ';
    return 1;
  }
};

class VariableLabelsTest : public worktest::SessionWorkAreaTest {
 protected:
  void SetUp() override {
    worktest::SessionWorkAreaTest::SetUp();
    Name(VT_COL, 3, "Yield");
    Name(VT_COL, 4, kLongName);
    MakeColumn(12, {1.0});
  }
  void TearDown() override {
    macroInstalled_.reset();
    worktest::SessionWorkAreaTest::TearDown();
  }

  // Names a variable without the legality check (so that tests can give two
  // variables one name).
  static void Name(INT4 kind, INT4 number, const std::string& name) {
    std::string text = name;
    ASSERT_EQ(mFSetRCName(kind, number, 0, FSTRING{text.data(), static_cast<INT4>(text.size())}, 0,
                          static_cast<INT4>(text.size()), 1),
              MTRUE);
  }

  // VARNAM into a field of `width` characters followed by a sentinel; checks that the
  // field ends in a zero character and the sentinel is untouched; result the text
  // before the zero character.
  static std::string Label(INT4 kind, INT4 number, INT4 options, INT4 width, INT4* result = nullptr) {
    std::string field(static_cast<size_t>(width) + 1, '#');
    const INT4 length = VARNAM(kind, number, 0, options, FSTRING{field.data(), width}, width);
    if (result) *result = length;
    EXPECT_EQ(field[static_cast<size_t>(width) - 1], '\0');
    EXPECT_EQ(field.back(), '#');
    return field.substr(0, static_cast<size_t>(width) - 1);
  }

  static std::string Lbl(INT4 kind, INT4 value, INT4 width, INT4 style, INT4 justification) {
    std::string field(static_cast<size_t>(width) + 1, '#');
    VARLBL(kind, value, FSTRING{field.data(), width}, width, width, style, justification, Work(), Work());
    EXPECT_EQ(field.back(), '#');
    return field.substr(0, static_cast<size_t>(width));
  }

  static std::string Blanks(size_t n) { return std::string(n, ' '); }

  // Runs the local macro of LocalMacroVariables (macro kind 1) until the test ends.
  void RunLocalMacro(INT4 kind = 1) {
    mCommandCycle().macroKind = kind;
    if (!macroInstalled_) macroInstalled_.emplace(mMacroVariables, mSetMacroVariables, macro_);
  }

 private:
  LocalMacroVariables macro_;
  std::optional<ServiceOverride<MacroVariables>> macroInstalled_;
};

TEST_F(VariableLabelsTest, IntegersAreWrittenLeftAligned) {
  struct Case {
    INT4 number;
    const char* text;
  } cases[] = {{12, "12       "},       {-5, "-5       "},       {0, "0        "},         {12345678, "12345678 "},
               {-1234567, "-1234567 "}, {123456789, "******** "}, {-12345678, "******** "}};  // I8 overflows
  for (const Case& c : cases) {
    char field[11] = "##########";
    INTTXT(c.number, FSTRING{field, 9});
    EXPECT_EQ(std::string(field, 10), std::string(c.text) + "#") << c.number;
  }
}

TEST_F(VariableLabelsTest, LabelsByOptions) {
  Name(VT_COL, 6, "X");
  struct Case {
    INT4 kind, number, options, width;
    std::string text;
    INT4 length;
  } cases[] = {
      {VT_COL, 12, 0, 9, "C12     ", 3},
      {VT_COL, 12, 4, 9, Blanks(8), 0},           // unnamed: blank field
      {VT_COL, 3, 4, 9, "Yield   ", 5},
      {VT_COL, 3, 8, 9, "C3      ", 2},           // the default label although named
      {VT_COL, 3, 0, 9, "Yield   ", 5},
      {VT_COL, 12, 1, 9, "  C12   ", 5},          // centred: (9 - 3 - 1) / 2 = 2 blanks first
      {VT_COL, 12, 2, 9, "     C12", 8},          // right-aligned in positions 6 to 8
      {VT_COL, 6, 2, 9, "       X", 8},
      {VT_COL, 4, 0, 9, "AVeryLon", 8},           // 8 characters of label
      {VT_COL, 4, 16, 32, kLongName + Blanks(12), 19},
      {VT_COL, 4, 17, 32, Blanks(6) + kLongName + Blanks(6), 25},  // (32 - 19 - 1) / 2 = 6
      {VT_COL, 1000, 0, 9, "C1000   ", 5},
      {VT_CONST, 3, 0, 9, "K3      ", 2},
      {VT_MAT, 2, 0, 12, "M2" + Blanks(9), 2},
      {1, 2, 0, 9, Blanks(8), 0},                 // not a variable kind: nothing to show
  };
  for (const Case& c : cases) {
    INT4 length = -1;
    EXPECT_EQ(Label(c.kind, c.number, c.options, c.width, &length), c.text)
        << c.kind << "/" << c.number << " options " << c.options;
    EXPECT_EQ(length, c.length) << c.kind << "/" << c.number << " options " << c.options;
  }
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mRCExists(VT_CONST, 3), MFALSE);  // labelling creates nothing
}

// A field too narrow for the label is an internal check; the label is cut so that
// nothing is written past the field.
TEST_F(VariableLabelsTest, TooNarrowFieldIsAnInternalCheck) {
  EXPECT_EQ(Label(VT_COL, 4, 0, 8), "AVeryLo");
  ExpectBookCheck("129300");
  ClearErrors();
  EXPECT_EQ(Label(VT_COL, 4, 16, 9), "AVeryLon");
  ExpectBookCheck("129300");
}

TEST_F(VariableLabelsTest, RunningMacroNamesItsLocalVariables) {
  Name(VT_COL, 6, "Named6");
  RunLocalMacro();
  EXPECT_EQ(Label(VT_COL, 5, 0, 9), "loc5    ");
  EXPECT_EQ(Label(VT_COL, 6, 0, 9), "Named6  ");
  EXPECT_EQ(Label(VT_COL, 6, 32, 9), "C6      ");  // the name is hidden: the default label
  EXPECT_EQ(Label(VT_COL, 6, 36, 9), Blanks(8));
  EXPECT_EQ(Label(VT_COL, 7, 0, 9), "C7      ");  // not the macro's
  char text[10];
  mFGetRCName(VT_COL, 5, 0, FSTRING{text, 10}, 10, 0);
  EXPECT_EQ(std::string(text, 10), "loc5      ");
  mFGetRCName(VT_COL, 3, 0, FSTRING{text, 10}, 10, 32);
  EXPECT_EQ(std::string(text, 10), "Yield     ");

  // Without a local macro C5 is not the macro's.
  mCommandCycle().macroKind = 0;
  EXPECT_EQ(Label(VT_COL, 5, 0, 9), "C5      ");
}

TEST_F(VariableLabelsTest, CommandItemLabels) {
  struct Case {
    INT4 kind, value, width, style, justification;
    std::string text;
  } cases[] = {
      {1, 25, 5, 1, -1, "25   "},
      {1, -3, 12, 0, -1, "-3" + Blanks(10)},
      {VT_COL, 7, 8, 1, -1, "C7      "},
      {VT_COL, 3, 8, 0, -1, "C3      "},
      {VT_COL, 3, 8, 1, -1, "Yield   "},
      {VT_COL, 3, 8, 2, -1, "Yield   "},
      {VT_COL, 12, 8, 2, -1, Blanks(8)},
      {VT_COL, 12, 12, 1, 0, "  C12       "},   // centred in a field of 9
      {VT_COL, 12, 12, 1, 1, "     C12    "},   // right-aligned within 8
      {VT_COL, 12, 4, 1, 1, " C12"},            // the last 4 of "     C12"
      {VT_COL, 4, 12, 1, -1, "AVeryLon    "},
      {VT_COL, 4, 31, 1, -1, kLongName + Blanks(12)},
      {VT_CONST, 9, 3, 1, -1, "K9 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lbl(c.kind, c.value, c.width, c.style, c.justification), c.text)
        << c.kind << "/" << c.value << " width " << c.width << " style " << c.style;
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(VariableLabelsTest, CommandItemLabelsFromARunningMacro) {
  RunLocalMacro(2);  // a global macro: the macro's name writer is asked all the same
  EXPECT_EQ(Lbl(VT_COL, 5, 6, 1, -1), "loc5  ");
  EXPECT_EQ(Lbl(VT_COL, 5, 6, 0, -1), "C5    ");  // style 0 always shows the default label
  EXPECT_EQ(Lbl(VT_COL, 3, 6, 1, -1), "Yield ");  // a named variable keeps its name
}

TEST_F(VariableLabelsTest, CommandItemArgumentsOutsideTheirRangesAreInternalChecks) {
  struct Case {
    INT4 kind, style, justification;
    const char* location;
  } cases[] = {{5, 1, -1, "071300"}, {0, 1, -1, "071300"}, {VT_COL, 3, -1, "071400"},
               {VT_COL, 1, 2, "071500"}, {1, 1, 0, "071600"}};
  for (const Case& c : cases) {
    ClearErrors();
    Lbl(c.kind, 7, 9, c.style, c.justification);
    ExpectBookCheck(c.location);
  }
}

TEST_F(VariableLabelsTest, LabelsWithOptionBitsEndInAZeroCharacter) {
  struct Case {
    INT4 kind, value, options, width;
    std::string text;
    INT4 length;
  } cases[] = {
      {VT_COL, 3, 0, 10, "Yield    ", 5},
      {VT_COL, 3, 8, 10, "C3       ", 2},
      {VT_COL, 12, 4, 10, Blanks(9), 0},
      {VT_COL, 12, 2, 10, "     C12 ", 8},
      {VT_COL, 12, 1, 10, "  C12    ", 5},
      {VT_COL, 4, 0, 33, kLongName + Blanks(13), 19},  // 32 characters of label allow the whole name
      {1, 42, 0, 6, "42   ", 2},
  };
  for (const Case& c : cases) {
    std::string field(static_cast<size_t>(c.width) + 1, '#');
    const INT4 length = VARLBN(c.kind, c.value, 0, c.options, FSTRING{field.data(), c.width}, Work(), Work());
    EXPECT_EQ(field.substr(0, static_cast<size_t>(c.width) - 1), c.text) << c.kind << "/" << c.value;
    EXPECT_EQ(field[static_cast<size_t>(c.width) - 1], '\0');
    EXPECT_EQ(field.back(), '#');
    EXPECT_EQ(length, c.length) << c.kind << "/" << c.value << " options " << c.options;
  }
}

TEST_F(VariableLabelsTest, VariablesAreFoundByNameWithoutRegardToCase) {
  Name(VT_CONST, 2, "Dup");
  Name(VT_COL, 8, "dup");
  Name(VT_MAT, 1, "Mat");
  struct Case {
    std::string text;
    INT4 length, kind, number;
  } cases[] = {
      {"YIELD" + Blanks(27), 32, VT_COL, 3},
      {"yieldX", 6, VT_COL, 3},               // text(1..length - 1)
      {std::string("Yield\0xyz", 9), 10, VT_COL, 3},  // ends at a zero character
      {"DUP", 4, VT_COL, 8},                  // a column before a constant of the same name
      {"mat", 4, VT_MAT, 1},
      {Blanks(10), 11, 0, 0},
      {"Yiel", 5, 0, 0},
      {"Yield", 1, 0, 0},                     // no characters
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    INT4 kind = -1, number = -1, zero = 5;
    VARFND(FSTRING{text.data(), static_cast<INT4>(text.size())}, 0, kind, number, zero, c.length);
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(zero, 0);
  }
  EXPECT_EQ(mErrorState().IERROR, 0);

  std::string tooLong = "Yield" + Blanks(35);
  INT4 kind = 0, number = 0, zero = 0;
  VARFND(FSTRING{tooLong.data(), 40}, 0, kind, number, zero, 40);
  ExpectBookCheck("135000");
  EXPECT_EQ(kind, VT_COL);  // only 31 characters are compared
}

TEST_F(VariableLabelsTest, WindowSideFindsVariablesByName) {
  INT4 kind = -1, number = -1;
  EXPECT_EQ(mFindVarByName("yield", kind, number), MTRUE);
  EXPECT_EQ(kind, VT_COL);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(mFindVarByName("nothing", kind, number), MFALSE);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(mFindVarByName("", kind, number), MFALSE);

  qvxtest::PromptRecorder prompts;
  const std::string tooLong(40, 'y');
  EXPECT_EQ(mFindVarByName(tooLong.c_str(), kind, number), MFALSE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("1 + mStrLen( ptLabel ) <= MAX_LABEL_LENGTH"), std::string::npos);
}

TEST_F(VariableLabelsTest, WindowSideLabelsAsTheVariableBuildsThem) {
  struct Case {
    INT4 kind, number, size;
    UINT4 style, justification;
    const char* text;
  } cases[] = {
      {VT_COL, 4, 9, LABEL_ALLOW_EMPTY, FMT_LEFT, "AVeryLong"},
      {VT_COL, 3, 9, LABEL_ALLOW_EMPTY, FMT_LEFT, "Yield"},
      {VT_COL, 12, 9, LABEL_ALLOW_EMPTY, FMT_LEFT, ""},
      {VT_COL, 12, 9, 0, FMT_LEFT, "C12"},
      {VT_COL, 12, 6, 0, FMT_RIGHT, "   C12"},
      {VT_COL, 3, 9, LABEL_FORCE_LETTER, FMT_LEFT, "C3"},
      {VT_COL, 20, 9, 0, FMT_LEFT, "C20"},  // absent: labelled as a new variable
      {VT_MAT, 7, 9, 0, FMT_LEFT, "M7"},
      {1, 7, 9, 0, FMT_LEFT, ""},
  };
  for (const Case& c : cases) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    const INT4 length = mGetRCNameBuf(c.kind, c.number, c.size, buffer, c.style, c.justification);
    EXPECT_STREQ(buffer, c.text) << c.kind << "/" << c.number;
    EXPECT_EQ(length, static_cast<INT4>(std::strlen(c.text)));
  }
  EXPECT_EQ(mRCExists(VT_COL, 20), MFALSE);
  EXPECT_EQ(mRCExists(VT_MAT, 7), MFALSE);
  char buffer[10];
  EXPECT_EQ(mGetRCNameBufC(VT_COL, 3, 9, buffer, 0, FMT_LEFT), 5);
  EXPECT_STREQ(buffer, "Yield");
}

TEST_F(VariableLabelsTest, NamesAreCheckedBeforeTheyAreStored) {
  struct Refused {
    const char* name;
    INT4 error;
  } refused[] = {{"*X", 50}, {"A#B", 73}, {" AB", 38}, {"#", 73}, {"* ", 50}};
  for (const Refused& r : refused) {
    ClearErrors();
    std::string text = std::string(r.name) + "?";  // the last position is not part of the name
    NAMSET(VT_COL, 3, 0, FSTRING{text.data(), static_cast<INT4>(text.size())}, 0, static_cast<INT4>(text.size()), 0);
    ExpectError(r.error);
    EXPECT_STREQ(mGetRCName(VT_COL, 3), "Yield") << r.name;
  }

  struct Accepted {
    const char* text;
    const char* name;
  } accepted[] = {{"Heightx", "Height"}, {"Ab  x", "Ab"}, {"   x", ""}, {" x", ""}, {"A*B#", "A*B"}};
  for (const Accepted& a : accepted) {
    ClearErrors();
    Name(VT_COL, 9, "Old");
    std::string text = a.text;
    NAMSET(VT_COL, 9, 0, FSTRING{text.data(), static_cast<INT4>(text.size())}, 0, static_cast<INT4>(text.size()), 0);
    EXPECT_EQ(mErrorState().IERROR, 0) << a.text;
    EXPECT_STREQ(mGetRCName(VT_COL, 9), a.name) << a.text;
  }
}

// The checked path leaves a name that another variable has to the data editor's
// check, which shows why and leaves the name as it was.
TEST_F(VariableLabelsTest, TheVariablesOwnCheckRefusesANameInUse) {
  qvxtest::PromptRecorder prompts;
  std::string text = "YIELD ";
  NAMSET(VT_COL, 9, 0, FSTRING{text.data(), 6}, 0, 6, 0);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_STREQ(mGetRCName(VT_COL, 9), "");
  EXPECT_EQ(mSetRCNameChecked(VT_COL, 9, "yield"), MFALSE);
  EXPECT_EQ(mSetRCNameChecked(VT_COL, 9, "Other"), MTRUE);
  EXPECT_STREQ(mGetRCName(VT_COL, 9), "Other");
}

TEST_F(VariableLabelsTest, StoringAndClearingNamesRecordTheChange) {
  std::string good = "Weight ";
  std::string bad = "W#ight ";
  mClearWorksheetChangeMark();
  NAMSTO(VT_COL, 10, 0, FSTRING{bad.data(), 7}, 0, 7, 0);
  EXPECT_EQ(mGetWorksheetChangedMark(), MFALSE);
  ClearErrors();
  NAMSTO(VT_COL, 10, 0, FSTRING{good.data(), 7}, 0, 7, 0);
  EXPECT_STREQ(mGetRCName(VT_COL, 10), "Weight");
  EXPECT_EQ(mGetWorksheetChangedMark(), MTRUE);

  mClearWorksheetChangeMark();
  NAMCLR(VT_COL, 10, 0, 1);  // quiet
  EXPECT_STREQ(mGetRCName(VT_COL, 10), "");
  EXPECT_EQ(mGetWorksheetChangedMark(), MFALSE);
  NAMCLR(VT_COL, 3, 0, 0);
  EXPECT_EQ(mIsRCNamed(VT_COL, 3), MFALSE);
  EXPECT_EQ(mGetWorksheetChangedMark(), MTRUE);
}

TEST_F(VariableLabelsTest, StoringWithoutTheChecks) {
  // flags 1: no legality check (a name in use is taken), the name flag untouched;
  // flags 3 also sets the name flag; the checked path clears it.
  std::string text = "Yield   ";
  EXPECT_EQ(mFSetRCName(VT_COL, 11, 0, FSTRING{text.data(), 8}, 0, 8, 1), MTRUE);
  EXPECT_STREQ(mGetRCName(VT_COL, 11), "Yield");
  EXPECT_EQ(mGetRCNameFlag(VT_COL, 11), MFALSE);
  EXPECT_EQ(mFSetRCName(VT_COL, 11, 0, FSTRING{text.data(), 8}, 0, 8, 3), MTRUE);
  EXPECT_EQ(mGetRCNameFlag(VT_COL, 11), MTRUE);
  std::string other = "Other";
  EXPECT_EQ(mFSetRCName(VT_COL, 11, 0, FSTRING{other.data(), 5}, 0, 5, 0), MTRUE);
  EXPECT_STREQ(mGetRCName(VT_COL, 11), "Other");
  EXPECT_EQ(mGetRCNameFlag(VT_COL, 11), MFALSE);

  // At most 31 characters are kept; only `length` characters are read.
  std::string longText(40, 'n');
  EXPECT_EQ(mFSetRCName(VT_COL, 11, 0, FSTRING{longText.data(), 40}, 0, 40, 1), MTRUE);
  EXPECT_EQ(std::string(mGetRCName(VT_COL, 11)), std::string(31, 'n'));
  EXPECT_EQ(mFSetRCName(VT_COL, 11, 0, FSTRING{longText.data(), 40}, 0, 3, 1), MTRUE);
  EXPECT_STREQ(mGetRCName(VT_COL, 11), "nnn");
  EXPECT_EQ(mFSetRCName(7, 1, 0, FSTRING{text.data(), 8}, 0, 8, 1), MFALSE);  // no such kind
}

}  // namespace
