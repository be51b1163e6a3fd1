// Every setter of a display format saves the column's attributes for Undo once, and
// Undo gives the format back, on columns of a current worksheet whose values live in
// the access layer's work area; the formats themselves are
// worksheet/tests/WorkFormat_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "compute/tests/work_area_test_support.h"
#include "worksheet/DateTime.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariableKinds.h"

namespace format_undo_test {

// Everything of a format that Undo must give back.
std::string FormatPrint(const WorkFormat& f) {
  std::ostringstream out;
  out << "kind=" << f.kind << " width=" << f.width << " data=" << f.dataWidth << " individual="
      << f.widthSetIndividually << " widen=" << f.autoWiden << " pending=" << f.pendingWidth
      << " keep=" << f.keepFormatOnce << " automatic=" << f.automatic;
  if (auto* numeric = dynamic_cast<const WorkNumericFormat*>(&f))
    out << " style=" << numeric->numericStyle << " decimals=" << numeric->decimals << " digits=" << numeric->digits;
  if (auto* time = dynamic_cast<const WorkTimeFormat*>(&f))
    out << " packed=" << time->packedFormat[0] << "," << time->packedFormat[1] << "," << time->packedFormat[2];
  return out.str();
}

// Formats of columns of a current worksheet, whose values live in the work area.
using FormatUndoTest = worktest::WorkAreaTest;

// Each setter, called twice (with two new values where the attribute has more than
// two), saves the column's attributes into the snapshot once
// (the snapshot keeps the format as it was before the first call, and no values),
// and Undo gives that format back. The same setters on a column without a
// worksheet save nothing.
TEST_F(FormatUndoTest, EverySetterSavesOnceAndUndoRestoresTheFormat) {
  const INT2 defaultWidth = WorkFormat::mGetDefaultColumnWidth();
  struct Case {
    const char* name;
    INT4 kind;  // the format kind the column has before
    std::function<void(WorkFormat&, INT4)> set;
  };
  const TimeFormatRecord packed[2] = {{{1, 2, 3}}, {{4, 5, 6}}};
  const Case cases[] = {
      {"width", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetFormatWidth(20 + i); }},
      {"data width", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetFormatWidthDefault(20 + i); }},
      {"kind", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetFormatKind(i == 0 ? 3 : 2); }},
      {"individually", FORMAT_TEXT, [](WorkFormat& f, INT4) { f.mSetFormatAttrC(MTRUE); }},
      {"widen", FORMAT_TEXT, [](WorkFormat& f, INT4) { f.mSetFormatAttrD(MFALSE); }},
      {"pending", FORMAT_TEXT, [](WorkFormat& f, INT4 i) { f.mSetFormatAttrE(5 + i); }},
      {"keep once", FORMAT_TEXT, [](WorkFormat& f, INT4) { f.mSetFormatAttrF(MTRUE); }},
      {"automatic", FORMAT_TEXT, [](WorkFormat& f, INT4) { f.mSetFormatAutomatic(MFALSE); }},
      {"default width", FORMAT_TEXT, [](WorkFormat& f, INT4 i) { f.mSetDefaultColumnWidth(11 + i); }},
      {"assign", FORMAT_TEXT,
       [](WorkFormat& f, INT4 i) {
         WorkNumericFormat source;
         source.width = static_cast<INT2>(30 + i);
         source.automatic = MFALSE;
         f.mAssignFormat(source);
       }},
      {"style", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetNumericStyle(1 + i); }},
      {"decimals", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetDecimals(3 + i); }},
      {"digits", FORMAT_NUMERIC, [](WorkFormat& f, INT4 i) { f.mSetDigits(4 + i); }},
      {"date/time", FORMAT_TIME, [&packed](WorkFormat& f, INT4 i) { f.mSetPackedTimeFormat(&packed[i]); }},
  };
  Worksheet* worksheet = worksheet_;
  INT4 number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    WorkVariable* column = worksheet->mGetVariable(number, VT_COL);
    const double values[2] = {1.5, 2.5};
    column->cmVarData.mSetNumericValues(2, 1, values, MFALSE);
    column->mSetVariableFormatKind(c.kind);
    worksheet->mDiscardUndoSnapshot();
    const std::string before = FormatPrint(*column->format);

    c.set(*column->format, 0);
    ASSERT_NE(worksheet->undoSnapshot, nullptr);
    const WorkVariable* saved = worksheet->undoSnapshot->mFindVariable(number, VT_COL);
    ASSERT_NE(saved, nullptr);
    c.set(*column->format, 1);
    EXPECT_EQ(FormatPrint(*saved->format), before);
    EXPECT_EQ(saved->cmVarData.valuesCopied, MFALSE);  // attributes only
    EXPECT_NE(FormatPrint(*column->format) + std::to_string(WorkFormat::mGetDefaultColumnWidth()),
              before + std::to_string(defaultWidth));

    ASSERT_EQ(worksheet->mUndoWorksheet(), MTRUE);
    EXPECT_EQ(FormatPrint(*worksheet->mFindVariable(number, VT_COL)->format), before);
    EXPECT_EQ(worksheet->mFindVariable(number, VT_COL)->cmVarData.mGetNumericValue(2, 1), 2.5);
    worksheet->mDiscardUndoSnapshot();

    WorkColumn loose(number, nullptr);
    loose.mSetVariableFormatKind(c.kind);
    c.set(*loose.format, 0);
    EXPECT_EQ(worksheet->undoSnapshot, nullptr);
    WorkFormat().mSetDefaultColumnWidth(defaultWidth);
  }
}

}  // namespace format_undo_test

