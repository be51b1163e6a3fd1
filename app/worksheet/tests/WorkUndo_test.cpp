// The one-level undo snapshot: every kind of change to a variable is undone
// exactly; attribute changes keep no values; undo off keeps no snapshot; variables
// made after the snapshot and the worksheet's header come back too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using wstest::WorksheetTest;

// Everything of a variable that Undo must give back, as one comparable text.
std::string Fingerprint(const WorkVariable& v) {
  // The stream prints six significant digits, so values that differ only beyond the sixth compare
  // as equal. The numbers used here fit: 1.23456E+30 prints in full.
  std::ostringstream out;
  const WorkFormat& f = *v.format;
  const WorkVariableData& d = v.cmVarData;
  // A null name must not reach the stream as a char pointer, so it prints as "(none)". An empty
  // name prints as nothing and stays distinct from it.
  out << "name=" << (v.name ? v.name : "(none)") << " desc=" << (v.description ? v.description : "(none)")
      << " update=" << v.updateMark << " nameFlag=" << v.nameFlag << " format=" << f.kind << "/" << f.width
      << "/" << f.dataWidth << "/" << f.automatic << "/" << f.autoWiden << " type=" << d.eDataType
      << " shape=" << d.mGetRowCt() << "x" << d.mGetColCt() << " textWidth=" << d.textWidth
      << " present=" << d.present << " order=" << d.orderKind << " values=";
  // Rows and columns count from 1, and the walk goes down each column in turn. A variable without
  // rows or columns prints no values, so an emptied one still differs from one that holds missing
  // values.
  for (INT4 c = 1; c <= d.mGetColCt(); ++c)
    for (INT4 r = 1; r <= d.mGetRowCt(); ++r) {
      if (d.eDataType == DATA_TEXT) {
        char text[64];
        d.mGetTextValue(r, c, text, sizeof text);
        out << "'" << text << "' ";
      } else {
        out << d.mGetNumericValue(r, c) << " ";
      }
    }
  out << " legal=";
  // An absent set or order prints the same as an empty one.
  if (d.legalNumbers)
    for (double x : *d.legalNumbers) out << x << " ";
  if (d.textOrder)
    for (const auto& entry : *d.textOrder) out << entry.first.Text() << ":" << entry.second << " ";
  return out.str();
}

// A column with something of every attribute, set without undo.
void Prepare(WorkVariable* v, INT4 n) {
  // Each setter that takes an undo flag gets MFALSE here, so that it saves nothing.
  // mSetVariableFormatKind has no such flag, which is why the caller discards the snapshot after
  // preparing.
  v->mEraseVariable(MFALSE);
  v->mSetVariableName(("Before" + std::to_string(n)).c_str(), MFALSE);
  v->mSetVariableDescription("measured weekly", MFALSE);
  v->mSetVariableFormatKind(FORMAT_NUMERIC);
  v->format->width = 9;
  v->format->automatic = MFALSE;
  const double values[4] = {1.5, 2.5, 1.23456E+30, 4.5};
  v->cmVarData.mSetNumericValues(4, 1, values, MFALSE);
  v->cmVarData.legalNumbers = std::make_unique<LegalNumberSet>(LegalNumberSet{1.5, 2.5});
  // Filling the map directly bypasses mSetTextOrder, which would set orderKind to 2 itself, so the
  // kind has to be set by hand to match.
  v->cmVarData.textOrder = std::make_unique<TextOrderMap>();
  v->cmVarData.textOrder->emplace(String("low"), 1.0);
  v->cmVarData.orderKind = 2;
}

// Each case gets a column of its own and goes through the same steps: prepare, take the
// fingerprint, discard the snapshot, change, undo, compare. A new kind of change needs only a new
// row in the table.
TEST_F(WorksheetTest, UndoRestoresEveryKindOfChangeExactly) {
  Worksheet* worksheet = Open();
  struct Case {
    const char* what;
    std::function<void(WorkVariable*)> change;
  } cases[] = {
      {"one value", [](WorkVariable* v) { v->cmVarData.mSetNumericValue(2, 1, 99.0, MTRUE); }},
      {"a value past the end", [](WorkVariable* v) { v->cmVarData.mSetNumericValue(9, 1, 7.0, MTRUE); }},
      {"all values",
       [](WorkVariable* v) {
         // The shape goes from 4x1 to 1x2, so Undo has to bring back the row and column counts
         // along with the numbers.
         const double values[2] = {8, 9};
         v->cmVarData.mSetNumericValues(1, 2, values, MTRUE);
       }},
      {"a text value (type)", [](WorkVariable* v) { v->cmVarData.mSetTextValue(1, 1, "now text", MTRUE); }},
      {"name", [](WorkVariable* v) { v->mSetVariableName("After", MTRUE); }},
      {"name removed", [](WorkVariable* v) { v->mSetVariableName("", MTRUE); }},
      {"description", [](WorkVariable* v) { v->mSetVariableDescription("daily", MTRUE); }},
      {"format kind", [](WorkVariable* v) { v->mSetVariableFormatKind(FORMAT_TEXT); }},
      {"format attributes",
       [](WorkVariable* v) {
         // The assignment replaces all attributes with those of a local format, not just width 9
         // by 30. Neither this call nor the format kind takes an undo flag, yet both must save the
         // column. The owner check below makes sure the column's format does not end up tied to
         // another owner.
         WorkFormat wide;
         wide.width = 30;
         v->format->mAssignFormat(wide);
       }},
      {"update mark", [](WorkVariable* v) { v->mSetVariableUpdateMark(MFALSE); }},
      {"legal values", [](WorkVariable* v) { v->cmVarData.mClearLegalValues(MTRUE); }},
      {"value order", [](WorkVariable* v) { v->cmVarData.mClearValueOrder(MTRUE); }},
      {"clearing", [](WorkVariable* v) { v->mClearVariable(MTRUE); }},
      {"deletion (erasing)", [](WorkVariable* v) { v->mEraseVariable(MTRUE); }},
      {"several changes",
       [](WorkVariable* v) {
         // The rename saves attributes only, and the value change after it must add the values as
         // they were before it. The later steps must not overwrite either part, so that one Undo
         // goes back past all five.
         v->mSetVariableName("Renamed", MTRUE);
         v->cmVarData.mSetNumericValue(1, 1, -3.0, MTRUE);
         v->mSetVariableFormatKind(FORMAT_TIME);
         v->mEraseVariable(MTRUE);
         v->cmVarData.mSetTextValue(3, 1, "x", MTRUE);
       }},
  };
  INT4 n = 0;
  for (const Case& c : cases) {
    WorkVariable* column = worksheet->mGetVariable(++n, VT_COL);
    Prepare(column, n);
    const std::string before = Fingerprint(*column);
    // Drops what the previous case left behind and what Prepare may have saved through the format
    // kind. The prepared state is then the first one the new snapshot sees.
    worksheet->mDiscardUndoSnapshot();
    c.change(column);
    // Without this check, a change that did nothing would pass the comparison after Undo.
    EXPECT_NE(Fingerprint(*column), before) << c.what;
    ASSERT_EQ(worksheet->mCanUndoWorksheet(), MTRUE) << c.what;
    EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
    EXPECT_EQ(Fingerprint(*worksheet->mFindVariable(n, VT_COL)), before) << c.what;
    // These flags mark a twin that already has its copy, and mCopyDataTo leaves such a target
    // alone. The live column must therefore come back with them clear.
    EXPECT_EQ(column->copied, MFALSE);
    EXPECT_EQ(column->cmVarData.valuesCopied, MFALSE);
    EXPECT_EQ(column->cmVarData.attributesCopied, MFALSE);
    // The restored parts must point at the live column's own ref. A pointer to the twin's ref
    // would outlive its target once the snapshot is discarded.
    EXPECT_EQ(column->format->mGetFormatOwner(), &column->ref) << c.what;
    EXPECT_EQ(column->cmVarData.owner, &column->ref) << c.what;
  }
}

// Renaming saves attributes only: the snapshot holds no values, and Undo gives back
// the first name while the column keeps its values.
TEST_F(WorksheetTest, RenamingTwiceThenUndoRestoresTheFirstName) {
  Worksheet* worksheet = Open();
  WorkVariable* c1 = worksheet->mGetVariable(1, VT_COL);
  const double values[3] = {3, 4, 5};
  // Set without undo, so that the first rename is what opens the snapshot.
  c1->cmVarData.mSetNumericValues(3, 1, values, MFALSE);
  c1->mSetVariableName("First", MTRUE);
  c1->mSetVariableName("Second", MTRUE);
  c1->mSetVariableName("Third", MTRUE);
  // The snapshot is searched by number and kind like a worksheet. mFindVariable gives null for an
  // absent variable, where mGetVariable would create it.
  WorkVariable* saved = worksheet->undoSnapshot->mFindVariable(1, VT_COL);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->cmVarData.valuesCopied, MFALSE);
  EXPECT_EQ(saved->cmVarData.mGetRowCt(), 0);
  EXPECT_EQ(saved->mGetVariableName(), nullptr);  // C1 was unnamed before the first rename

  // This rename still belongs to the old snapshot, whose saved state is the unnamed column.
  // Discarding makes "Fourth" the new starting point: "Fifth" saves it and "Sixth" leaves it
  // alone.
  c1->mSetVariableName("Fourth", MTRUE);
  worksheet->mDiscardUndoSnapshot();
  c1->mSetVariableName("Fifth", MTRUE);
  c1->mSetVariableName("Sixth", MTRUE);
  EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
  EXPECT_STREQ(c1->mGetVariableName(), "Fourth");
  // The snapshot has zero rows for this column, and Undo must not take that for an empty column.
  EXPECT_EQ(c1->cmVarData.mGetRowCt(), 3);
  EXPECT_EQ(c1->cmVarData.mGetNumericValue(3, 1), 5.0);
}

// One snapshot gathers variables of different kinds as each is first changed, and a single Undo
// restores them all.
TEST_F(WorksheetTest, UndoRestoresConstantsMatricesAndNewVariables) {
  Worksheet* worksheet = Open();
  WorkVariable* k1 = worksheet->mGetVariable(1, VT_CONST);
  WorkVariable* m2 = worksheet->mGetVariable(2, VT_MAT);
  const double identity[4] = {1, 0, 0, 1};
  m2->cmVarData.mSetNumericValues(2, 2, identity, MFALSE);
  const std::string k1Before = Fingerprint(*k1), m2Before = Fingerprint(*m2);

  k1->cmVarData.mSetNumericValue(1, 1, 5.0, MTRUE);
  // Grows the matrix from 2x2 to 3x2, so its shape has to come back too.
  const double other[6] = {1, 2, 3, 4, 5, 6};
  m2->cmVarData.mSetNumericValues(3, 2, other, MTRUE);
  // A column made after the snapshot: its first change saved it empty.
  WorkVariable* c9 = worksheet->mGetVariable(9, VT_COL);
  c9->cmVarData.mSetTextValue(1, 1, "late", MTRUE);
  c9->mSetVariableName("Late", MTRUE);

  EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
  EXPECT_EQ(Fingerprint(*k1), k1Before);
  // K1 was never given a value before the snapshot, so it returns to the marker that a new
  // constant holds.
  EXPECT_EQ(k1->cmVarData.mGetNumericValue(1, 1), -1.234E+30);
  EXPECT_EQ(Fingerprint(*m2), m2Before);
  // The column is emptied but not removed: the pointer taken before Undo is still used here.
  EXPECT_EQ(c9->cmVarData.mGeteDataType(), DATA_NONE);
  EXPECT_EQ(c9->mGetVariableName(), nullptr);
  EXPECT_EQ(c9->mIsVariableInUse(), MFALSE);

  // The snapshot remains: changed again and undone again, the same state comes back.
  k1->cmVarData.mSetNumericValue(1, 1, 6.0, MTRUE);
  EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
  EXPECT_EQ(Fingerprint(*k1), k1Before);
}

TEST_F(WorksheetTest, UndoGivesBackTheWorksheetHeaderOfTheSnapshot) {
  Worksheet* worksheet = Open();
  const std::string title = worksheet->title;
  // The file name and change mark are set before the first change with undo, because the header is
  // saved as it stands when the snapshot is made.
  worksheet->mSetWorksheetFileName("before.qvw");
  worksheet->changeMark = MTRUE;
  // Opens the snapshot; the header settings after this line are the ones Undo must take back.
  worksheet->mGetVariable(2, VT_COL)->cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  worksheet->mSetWorksheetTitle("Renamed");
  worksheet->mSetWorksheetFileName("after.qvw");
  worksheet->changeMark = MFALSE;
  worksheet->needsLoad = MFALSE;
  // Creating C5 raises the highest column number from 2 to 5, and Undo must lower it to 2 again.
  worksheet->mGetVariable(5, VT_COL);
  EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
  EXPECT_EQ(worksheet->title, title);
  EXPECT_STREQ(worksheet->fileName, "before.qvw");
  EXPECT_EQ(worksheet->changeMark, MTRUE);
  // The ranges are indexed by kind, counted from VT_CONST.
  EXPECT_EQ(worksheet->numberRanges[VT_COL - VT_CONST].highest, 2);
}

TEST_F(WorksheetTest, WithUndoOffNoSnapshotIsMade) {
  Worksheet* worksheet = Open();
  // The flag passed to the setters asks for a snapshot, but this switch overrides it: all three
  // changes below pass MTRUE and still save nothing.
  mSetUndoEnabled(MFALSE);
  WorkVariable* c1 = worksheet->mGetVariable(1, VT_COL);
  c1->cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  c1->mSetVariableName("x", MTRUE);
  c1->mEraseVariable(MTRUE);
  EXPECT_EQ(worksheet->undoSnapshot, nullptr);
  EXPECT_EQ(worksheet->mCanUndoWorksheet(), MFALSE);
  EXPECT_EQ(worksheet->mUndoWorksheet(), MFALSE);
  mSetUndoEnabled(MTRUE);
  c1->mSetVariableName("y", MTRUE);
  EXPECT_EQ(worksheet->mCanUndoWorksheet(), MTRUE);
  mSetUndoEnabled(MFALSE);
  EXPECT_EQ(worksheet->mCanUndoWorksheet(), MFALSE);  // a snapshot, but undo is off
}

// Only variables with a worksheet handle and a number are saved.
TEST_F(WorksheetTest, VariablesOutsideAWorksheetAreNotSaved) {
  Worksheet* worksheet = Open();
  WorkColumn loose(1, nullptr);
  loose.cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  loose.mSetVariableName("loose", MTRUE);
  // The opposite half of the rule: the first column has a number but no handle, this one a handle
  // but number 0. Either lack is enough to prevent saving.
  WorkColumn numberless(0, worksheet->handle);
  numberless.cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  EXPECT_EQ(worksheet->undoSnapshot, nullptr);
}

TEST_F(WorksheetTest, DiscardingForgetsTheSnapshot) {
  Worksheet* worksheet = Open();
  WorkVariable* c1 = worksheet->mGetVariable(1, VT_COL);
  c1->cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  c1->cmVarData.mSetNumericValue(1, 1, 2.0, MTRUE);
  // The kind comes first here, while mGetVariable and mFindVariable take the number first.
  worksheet->mDeleteVariable(VT_COL, 1);
  worksheet->mDiscardUndoSnapshot();  // C1 no longer exists: none is created for it
  EXPECT_EQ(worksheet->undoSnapshot, nullptr);
  // Looked up with mFindVariable, since mGetVariable would create C1 and hide the result.
  EXPECT_EQ(worksheet->mFindVariable(1, VT_COL), nullptr);
  EXPECT_EQ(worksheet->mUndoWorksheet(), MFALSE);

  WorkVariable* c2 = worksheet->mGetVariable(2, VT_COL);
  c2->cmVarData.mSetNumericValue(1, 1, 3.0, MTRUE);
  // Without this, the snapshot would still hold C2 as it was before the 3, and Undo would take it
  // back to empty.
  worksheet->mDiscardUndoSnapshot();
  c2->cmVarData.mSetNumericValue(1, 1, 4.0, MTRUE);  // a new snapshot holds 3
  EXPECT_EQ(worksheet->mUndoWorksheet(), MTRUE);
  EXPECT_EQ(c2->cmVarData.mGetNumericValue(1, 1), 3.0);
}

}  // namespace
