// Argument definitions of the definition-driven commands (see CDLArgDef.h).
#define QVX_MODULE "CDLArgDef"
#include "interp/cdl/CDLArgDef.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/WorkArea.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLNeighbours.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kTextLiteralLimit = 259;  // characters of a text literal kept
// The size includes the closing zero, so a name of up to 123 characters fits.
constexpr size_t kNameBuffer = 124;      // file and variable names are tested in 124 bytes

// Messages of this file.
enum : INT4 {
  kIllegalArgument = 2,
  kNoData = 3,
  kConstantNotColumn = 11,
  kColumnNotConstant = 16,
  kNoSuchFile = 40,
  kMissingData = 50,
  kUndefinedConstant = 52,
  kNotInteger = 57,
  kInvalidFileName = 92,
  kNotMatrix = 101,
  kTextTooLong = 106,
  kEqualLength = 112,
  kTextTooShort = 159,
  kConstantNotColumnOrMatrix = 205,
  kColumnNotConstantOrMatrix = 206,
  kMatrixNotConstantOrColumn = 207,
  kNotReal = 208,
  kTextExpected = 221,
  kDateTimeExpected = 222,
  kInvalidDateTime = 223,
  kIllegalConstant = 226,
  kInvalidVariableName = 238,
};

void Report(PendingMessage& pm, INT4 code, INT4 reportNow) { pm.Record(code, 1, reportNow); }

// The variable object of kind and number n for a check (see CDLArgDef.h): the
// worksheet's own, a copy, or a new empty object. exists tells which.
WorkVariable* VariableFor(INT4 kind, INT4 n, MBOOL input, MBOOL willBeModified, MBOOL& temporary, bool& exists) {
  Worksheet* ws = mGetCurrentWorksheet();
  WorkVariable* own = ws ? ws->mFindVariable(n, kind) : nullptr;
  exists = own != nullptr;
  // An input argument that stays unmodified is read straight from the worksheet's object, which
  // the caller must not delete. In the other cases a separate object is made, so that work on the
  // argument does not touch the worksheet's own; exists still tells whether there was one to copy.
  if (own && input && !willBeModified) {
    temporary = 0;
    return own;
  }
  WorkVariable* made = mNewWorkVariable(kind, n, ws ? ws->handle : nullptr);
  if (made && own) mCopyVariable(own, made, MFALSE);
  temporary = 1;
  return made;
}

// Deletes the object when the check owns it and clears the caller's pointer either way, so that a
// refused argument never leaves a pointer behind.
void Destroy(WorkVariable*& var, MBOOL temporary) {
  if (temporary) delete var;
  var = nullptr;
}

// The format kind of a column with data: 1 numeric, 2 date/time, 3 text.
INT4 DataTypeOf(const WorkVariable* v) {
  // The format decides before the stored data does. Without a format text data gives 3 and
  // everything else 1, a null variable included, so date/time is recognised by the format alone.
  const WorkFormat* f = v ? v->mGetVariableFormat() : nullptr;
  if (f) return f->mGetFormatKind();
  return v && v->cmVarData.mGeteDataType() == DATA_TEXT ? 3 : 1;
}

bool HasData(const WorkVariable* v) { return v && v->cmVarData.mGetElementCt() > 0; }

// The text of a value object at (1, 1); empty when it holds none.
std::string TextOf(const WorkVariable* v) {
  // The string handed back belongs to this function and is deleted after its text is copied.
  String* s = nullptr;
  v->cmVarData.mGetTextValueString(1, 1, s);
  std::string text = s ? s->Text() : "";
  delete s;
  return text;
}

// The file-name part of a path has an extension.
bool HasExtension(const std::string& name) {
  // A dot counts only behind the last separator: "data.txt" has an extension, "my.dir\data" has
  // none.
  const size_t slash = name.find_last_of("\\/:");
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

// Deletes what the entry owns and leaves an object of the worksheet alone. The pointer is cleared
// in both cases, so a second call does nothing.
void mCDLFreeArgValue(CDLArgValue& value) {
  if (value.bTemporary && value.pVariable) delete value.pVariable;
  value.pVariable = nullptr;
}

// Each constraint record starts with its type code, which is consumed here before the fields are
// read. When the code cannot be read there is nothing to compare, and the function returns without
// an assertion.
void mCDLExpectRecord(CDLStream& in, UINT4 expected, const char* expression, const char* module, UINT4 line) {
  std::uint32_t type = 0;
  if (!in.U32(type)) return;
  if (type != expected) mAssert(expression, module, line, MFALSE, 0);
}

// ------------------------------------------------------------------------ reading
void CDLConArg::Read(CDLStream& in) {
  mCDLExpectRecord(in, CDL_CON_ARG, "eRec == CDL_CON_ARG", QVX_MODULE, __LINE__);
  // The fields must be read in the order they have in the stream, where each exclusive flag
  // directly follows its bound. Flags and codes arrive as unsigned 32-bit values and are converted
  // afterwards.
  std::uint32_t valid = 0, lowEx = 0, highEx = 0;
  in.U32(valid);
  in.F64(dLowBound);
  in.U32(lowEx);
  in.F64(dHighBound);
  in.U32(highEx);
  i4ValidConstants = static_cast<INT4>(valid);
  bLowExclusive = static_cast<MBOOL>(lowEx);
  bHighExclusive = static_cast<MBOOL>(highEx);
  std::int32_t n = 0;
  // The list is sized only after Count has accepted the number of values; otherwise it stays as it
  // was.
  if (!in.Count(n, 8)) return;
  lstValues.resize(static_cast<size_t>(n));
  for (double& v : lstValues) in.F64(v);
}

void CDLColArg::Read(CDLStream& in) {
  mCDLExpectRecord(in, CDL_COL_ARG, "eRec == CDL_COL_ARG", QVX_MODULE, __LINE__);
  std::uint32_t relation = 0;
  in.U32(relation);
  i4ColTypeRelation = static_cast<INT4>(relation);
  std::int32_t n = 0;
  // The three length flags follow the type list in the stream, so they cannot be reached when the
  // number of types is refused.
  if (!in.Count(n, 4)) return;
  for (std::int32_t i = 0; i < n; ++i) {
    std::uint32_t t = 0;
    in.U32(t);
    lstColTypes.push_back(static_cast<INT4>(t));
  }
  std::uint32_t eq = 0, eqOrEmpty = 0, empty = 0;
  in.U32(eq);
  in.U32(eqOrEmpty);
  in.U32(empty);
  bEqualLength = static_cast<MBOOL>(eq);
  bEqualLengthOrEmpty = static_cast<MBOOL>(eqOrEmpty);
  bEmptyAllowed = static_cast<MBOOL>(empty);
}

void CDLMatArg::Read(CDLStream& in) {
  mCDLExpectRecord(in, CDL_MAT_ARG, "eRec == CDL_MAT_ARG", QVX_MODULE, __LINE__);
}

// Reads the fixed fields and then up to three constraints. A flag stands before each constraint,
// and its record follows only when the flag is 1. The order column, constant, matrix is that of
// the stream and must not be changed.
void CDLArgDef::Read(CDLStream& in) {
  std::uint32_t missing = 1, relationship = 0, modified = 0, flag = 0;
  in.U32(u4Kept1);
  in.U16(u2MinArgs);
  in.U16(u2MaxArgs);
  in.U32(u4Kept2);
  in.U32(missing);
  in.U32(relationship);
  in.F64(dDefaultValue);
  in.U32(modified);
  bMissingAllowed = static_cast<MBOOL>(missing);
  i4Relationship = static_cast<INT4>(relationship);
  bWillBeModified = static_cast<MBOOL>(modified);
  if (in.U32(flag) && flag == 1) pColArg.emplace().Read(in);
  if (in.U32(flag) && flag == 1) pConArg.emplace().Read(in);
  if (in.U32(flag) && flag == 1) pMatArg.emplace().Read(in);
}

// ------------------------------------------------------------------------- checks
MBOOL CDLArgDef::CheckCount(INT4 count, MBOOL& tooFew) const {
  // The result and tooFew together separate the two failures. With 1 to 3 arguments allowed, a
  // count of 0 gives result 0 and tooFew 1, while 4 gives result 0 and tooFew 0, which means too
  // many.
  tooFew = count < u2MinArgs ? 1 : 0;
  return count >= u2MinArgs && count <= u2MaxArgs ? 1 : 0;
}

// Obtains an object for the constant and then, for input, tests its value against the constraint.
// On success var is set and temporary tells whether the caller must delete it; on refusal the
// message is recorded, the object is released and var is null. If no object could be made the
// result is 0 without a message.
MBOOL CDLConArg::Check(INT4 reportNow, INT4 position, MBOOL input, MBOOL willBeModified, PendingMessage& pm,
                       WorkVariable*& var, MBOOL& temporary) const {
  ParsedCommand& pc = mParsedCommand();
  WorkArea& WORK = mWorkArea();
  const INT4 kind = pc.ArgKind[position - 1];
  bool hasValue = false, isText = false;
  // Kind 2 is a stored constant, found by its number. Any other kind is handled as a literal from
  // the command line, for which a new object is filled below.
  if (kind == 2) {
    bool exists = false;
    var = VariableFor(VT_CONST, mArgRef(position), input, willBeModified, temporary, exists);
    if (!var) return 0;
    const WorkVariableData& d = var->cmVarData;
    isText = d.mGeteDataType() == DATA_TEXT;
    // A stored text counts as a value by itself; a number counts when the constant exists, has an
    // element and is not the unset value.
    hasValue = exists && (isText || (d.mGetElementCt() > 0 && d.mGetNumericValue(1, 1) != GETUNSET()));
  } else {
    Worksheet* ws = mGetCurrentWorksheet();
    var = mNewWorkVariable(VT_CONST, 0, ws ? ws->handle : nullptr);
    temporary = 1;
    if (!var) return 0;
    if (ISTXARG(position, WORK) == 1) {
      const INT4 r = TXARGREF(position, WORK);
      // A longer literal is cut without a message: of 300 characters 259 are kept.
      const INT4 length = std::min(TXARGLEN(r, WORK), kTextLiteralLimit);
      std::string text(static_cast<size_t>(std::max(length, 0)), ' ');
      INT4 got = 0;
      if (length > 0) KTXTXT(r, length, FSTRING{text.data(), length}, got, WORK);
      // Cuts the blank fill down to the characters really copied, since the length tests below
      // count every character of the text.
      text.resize(static_cast<size_t>(std::clamp(got, 0, length)));
      var->cmVarData.mSetTextValue(1, 1, text.c_str(), MFALSE);
      isText = true;
    } else {
      var->cmVarData.mSetNumericValue(1, 1, mArgNumber(position), MFALSE);
    }
    hasValue = true;
  }
  auto refuse = [&](INT4 code) {
    Report(pm, code, reportNow);
    Destroy(var, temporary);
    return MBOOL{0};
  };
  // An output constant has no value to judge yet, so having an object for it is enough.
  if (!input) return 1;
  if (!hasValue) return refuse(kUndefinedConstant);
  const double value = isText ? 0.0 : var->cmVarData.mGetNumericValue(1, 1);
  switch (i4ValidConstants) {
    case CDL_REAL:
    case CDL_INTEGER: {
      if (isText) return refuse(i4ValidConstants == CDL_REAL ? kNotReal : kNotInteger);
      if (i4ValidConstants == CDL_INTEGER) {
        // Compared with its truncation to a 32-bit integer; values beyond that range
        // (the missing value among them) are no integers.
        const double t = std::trunc(value);
        // The range is tested in negated form so that NaN, for which every comparison is false, is
        // refused as well. 2.5 fails the second test, since its truncation is 2.
        if (!(t >= -2147483648.0 && t <= 2147483647.0) || t != value) return refuse(kNotInteger);
      }
      // A missing low bound switches off both bounds, the high one included. With bounds 0 and 1
      // and only the low one exclusive, 0 is refused and 1 accepted.
      if (dLowBound != kMissingValue) {
        const bool below = bLowExclusive ? value <= dLowBound : value < dLowBound;
        const bool above = bHighExclusive ? value >= dHighBound : value > dHighBound;
        if (below || above) return refuse(kIllegalConstant);
      }
      // Without a value list any number that passed the bounds will do, except the missing value.
      // With a list the number must equal an entry exactly, so the missing value is accepted only
      // where the list names it.
      if (lstValues.empty()) {
        if (value == kMissingValue) return refuse(kIllegalConstant);
      } else if (std::find(lstValues.begin(), lstValues.end(), value) == lstValues.end()) {
        return refuse(kIllegalConstant);
      }
      return 1;
    }
    case CDL_STORED_CONSTANT:
    case CDL_GENERAL:
      return 1;
    case CDL_TEXT: {
      if (!isText) return refuse(kTextExpected);
      // For text the bounds limit the number of characters, and both ends are allowed whatever the
      // exclusive flags say. With 1 to 8, an empty text gives error 159 and nine characters give
      // 106.
      if (dLowBound != kMissingValue) {
        const double n = static_cast<double>(TextOf(var).size());
        if (n < dLowBound) return refuse(kTextTooShort);
        if (n > dHighBound) return refuse(kTextTooLong);
      }
      return 1;
    }
    case CDL_DATE_TIME: {
      if (!isText) return refuse(kDateTimeExpected);
      std::string text = TextOf(var);
      double when = 0;
      // Parsing serves as the test alone: the time value is dropped and the argument remains text.
      if (!mTimeParse(mTimeProgramObject(), text.data(), &when)) return refuse(kInvalidDateTime);
      return 1;
    }
    case CDL_IN_FILE_NAME:
    case CDL_OUT_FILE_NAME: {
      if (!isText) return refuse(kTextExpected);
      std::string name = TextOf(var);
      // The extension is added before the length and file tests, because those must judge the name
      // the command will use: "data" is tested as "data.QXW".
      if (!HasExtension(name)) {
        name += ".QXW";
        // The longer name is what the command works with. A temporary copy takes it;
        // a stored constant the user typed keeps its text (the worksheet's own object
        // is swapped for a copy first).
        if (!temporary) {
          WorkVariable* copy = mNewWorkVariable(VT_CONST, mArgRef(position), var->ref.handle);
          if (!copy) return refuse(kIllegalArgument);
          mCopyVariable(var, copy, MFALSE);
          // The old pointer can be dropped without a delete because it is the worksheet's object.
          // Setting temporary makes the copy the caller's to free.
          var = copy;
          temporary = 1;
        }
        var->cmVarData.mSetTextValue(1, 1, name.c_str(), MFALSE);
      }
      // This must come before the copy into the buffer below: it keeps the name at 123 characters
      // or fewer, so the zero-filled buffer still ends in a zero.
      if (name.size() >= kNameBuffer) return refuse(kInvalidFileName);
      if (i4ValidConstants == CDL_IN_FILE_NAME) {
        char buffer[kNameBuffer] = {};
        // The search gets its own writable copy, so the argument keeps the name as it was given or
        // extended.
        std::memcpy(buffer, name.c_str(), name.size());
        if (!mCDLNeighbours().findFileOnPath(buffer)) return refuse(kNoSuchFile);
      } else if (!mCDLNeighbours().canCreateStorageIn(name.c_str())) {
        return refuse(kInvalidFileName);
      }
      return 1;
    }
    case CDL_VAR_NAME: {
      if (!isText) return refuse(kTextExpected);
      const std::string name = TextOf(var);
      if (name.size() >= kNameBuffer || !mCDLNeighbours().isValidVariableNameQuiet(name.c_str()))
        return refuse(kInvalidVariableName);
      return 1;
    }
    default:
      return 1;
  }
}

// Picks the message from the types the constraint allows and from whether they may be mixed. Pairs
// are tested before single types, as a pair would otherwise be reported as its first member.
// Numeric and text together give 217 when the columns must share one type and 214 when they may
// differ.
void CDLColArg::ReportTypeError(INT4 reportNow, PendingMessage& pm) const {
  auto holds = [&](INT4 t) { return std::find(lstColTypes.begin(), lstColTypes.end(), t) != lstColTypes.end(); };
  const bool xorTypes = i4ColTypeRelation == kCDLColTypeXor;
  const bool n = holds(CDL_NUMERIC), d = holds(CDL_DATE_TIME_COL), t = holds(CDL_TEXT_COL);
  INT4 code = kIllegalArgument;  // a constraint that names no type: the plain refusal
  if (n && d) code = xorTypes ? 216 : 213;
  else if (n && t) code = xorTypes ? 217 : 214;
  else if (d && t) code = xorTypes ? 218 : 215;
  else if (n) code = 110;
  else if (d) code = 183;
  else if (t) code = 194;
  Report(pm, code, reportNow);
}

// Tests type, existence and length in that order, so a column wrong in several ways gets the
// message of the first. Ownership of var is as for constants: null after a refusal, otherwise to
// be deleted by the caller when temporary is set.
MBOOL CDLColArg::Check(INT4 reportNow, INT4 column, const CDLArgList& side, MBOOL input, MBOOL willBeModified,
                       PendingMessage& pm, WorkVariable*& var, MBOOL& temporary) const {
  bool exists = false;
  var = VariableFor(VT_COL, column, input, willBeModified, temporary, exists);
  if (!var) return 0;
  auto refuseType = [&]() {
    ReportTypeError(reportNow, pm);
    Destroy(var, temporary);
    return MBOOL{0};
  };
  const bool data = HasData(var);
  const INT4 type = data ? DataTypeOf(var) : 0;
  // Type tests apply only to a column that holds data. The kind 1, 2 or 3 from DataTypeOf is
  // compared directly with the listed codes, so both must keep the same numbering.
  if (data) {
    const bool any = std::find(lstColTypes.begin(), lstColTypes.end(), CDL_ANY) != lstColTypes.end();
    if (!any && std::find(lstColTypes.begin(), lstColTypes.end(), type) == lstColTypes.end()) return refuseType();
    // When types may not be mixed, the first argument already on the side sets the type for the
    // later ones.
    if (i4ColTypeRelation == kCDLColTypeXor && !side.empty() && type != DataTypeOf(side.front().pVariable))
      return refuseType();
  }
  // An output column is held to its type only; it may be absent or of another length, since the
  // command is still to fill it.
  if (!input) return 1;
  if (!exists && !bEmptyAllowed) {
    Report(pm, kNoData, reportNow);
    Destroy(var, temporary);
    return 0;
  }
  if ((bEqualLength || bEqualLengthOrEmpty) && !side.empty()) {
    INT4 reference = 0;
    // The required length is the row count of the first entry or, where empty columns are allowed,
    // of the first entry that has rows. If no entry has rows the column is compared with itself
    // and passes. With entries of 0 and 20 rows, a column of 20 passes, one of 15 gives error 112
    // and an empty one passes.
    if (bEqualLength) {
      reference = side.front().pVariable ? side.front().pVariable->cmVarData.mGetRowCt() : 0;
    } else {
      reference = var->cmVarData.mGetRowCt();
      for (const CDLArgValue& e : side) {
        const INT4 rows = e.pVariable ? e.pVariable->cmVarData.mGetRowCt() : 0;
        if (rows != 0) {
          reference = rows;
          break;
        }
      }
    }
    const bool emptyPasses = !data && bEqualLengthOrEmpty;
    if (var->cmVarData.mGetRowCt() != reference && !emptyPasses) {
      Report(pm, kEqualLength, reportNow);
      Destroy(var, temporary);
      return 0;
    }
  }
  return 1;
}

MBOOL CDLMatArg::Check(INT4 reportNow, INT4 matrix, MBOOL input, MBOOL willBeModified, PendingMessage& pm,
                       WorkVariable*& var, MBOOL& temporary) const {
  bool exists = false;
  var = VariableFor(VT_MAT, matrix, input, willBeModified, temporary, exists);
  if (!var) return 0;
  // Only an input matrix must exist already; for output the new empty object from VariableFor is
  // accepted.
  if (input && !exists) {
    Report(pm, kIllegalArgument, reportNow);
    Destroy(var, temporary);
    return 0;
  }
  return 1;
}

// Used where the arguments of a side must all be of one kind. It looks at every kind already
// present; an empty side, or one holding just the new argument's kind, leaves code at 0 and
// passes.
MBOOL CDLArgDef::CheckRelationship(INT4 newKind, const CDLArgList& side, INT4 reportNow, PendingMessage& pm) const {
  bool constant = false, column = false, matrix = false;
  for (const CDLArgValue& e : side) {
    constant |= e.i4Kind == 0;
    column |= e.i4Kind == 1;
    matrix |= e.i4Kind == 2;
  }
  INT4 code = 0;
  if (newKind == 0) code = column ? 212 : matrix ? 210 : 0;
  else if (newKind == 1) code = constant ? 212 : matrix ? 211 : 0;
  else code = column ? 212 : constant ? 209 : 0;
  if (code == 0) return 1;
  Report(pm, code, reportNow);
  return 0;
}

// Tries one argument against this definition: the constraint for its kind checks it, then come the
// default, the one-kind rule and the missing-data rule, and an accepted entry joins the side.
// kindMatched reports that a constraint for the kind existed, even if the value was then refused,
// so a caller can tell a wrong kind from a wrong value.
MBOOL CDLArgDef::Match(INT4 reportNow, INT4 matchedCount, INT4 argKind, INT4 argRef, INT4 position,
                       CDLArgList& side, MBOOL& full, MBOOL input, PendingMessage& pm, MBOOL& kindMatched) const {
  kindMatched = 0;
  // Worked out before the argument is judged, it tells whether accepting this one would fill the
  // side: with a maximum of 3 and two entries present it is 1.
  full = static_cast<INT4>(side.size()) + 1 >= u2MaxArgs ? 1 : 0;
  MBOOL matched = 0;
  CDLArgValue entry;
  if (!pColArg && !pConArg && !pMatArg) {
    // A definition without a constraint accepts nothing.
    Report(pm, kIllegalArgument, reportNow);
  } else if (argKind == 1 || argKind == 2) {
    // The entry's kind numbers differ from argKind: 0 constant, 1 column and 2 matrix here,
    // against 1 or 2, 3 and 4 there. CheckRelationship relies on the former.
    entry.i4Kind = 0;
    if (pConArg) {
      kindMatched = 1;
      matched = pConArg->Check(reportNow, position, input, bWillBeModified, pm, entry.pVariable, entry.bTemporary);
    } else {
      // With a single constraint the code names the kind that was wanted: 11 column, 16 constant,
      // 101 matrix. With two it depends on the kind that was given, 205 for a constant. The column
      // and matrix branches choose in the same way.
      Report(pm, pColArg && pMatArg ? kConstantNotColumnOrMatrix : pColArg ? kConstantNotColumn : kNotMatrix,
             reportNow);
    }
  } else if (argKind == 3) {
    entry.i4Kind = 1;
    if (pColArg) {
      kindMatched = 1;
      matched = pColArg->Check(reportNow, argRef, side, input, bWillBeModified, pm, entry.pVariable, entry.bTemporary);
    } else {
      Report(pm, pConArg && pMatArg ? kColumnNotConstantOrMatrix : pConArg ? kColumnNotConstant : kNotMatrix,
             reportNow);
    }
  } else if (argKind == 4) {
    entry.i4Kind = 2;
    if (pMatArg) {
      kindMatched = 1;
      matched = pMatArg->Check(reportNow, argRef, input, bWillBeModified, pm, entry.pVariable, entry.bTemporary);
    } else {
      Report(pm, pConArg && pColArg ? kMatrixNotConstantOrColumn : pConArg ? kColumnNotConstant : kConstantNotColumn,
             reportNow);
    }
  } else {
    Report(pm, kIllegalArgument, reportNow);
  }
  bool defaulted = false;
  // The default steps in when the argument did not fit and nothing has matched so far. It precedes
  // the two rules below, so an argument refused by those is not replaced by it. Overwriting entry
  // loses no object, because a failed check has already cleared the pointer.
  if (!matched && matchedCount == 0 && dDefaultValue != kMissingValue && pConArg) {
    Worksheet* ws = mGetCurrentWorksheet();
    entry = CDLArgValue{0, mNewWorkVariable(VT_CONST, 0, ws ? ws->handle : nullptr), 1};
    if (entry.pVariable) {
      entry.pVariable->cmVarData.mSetNumericValue(1, 1, dDefaultValue, MFALSE);
      defaulted = true;
    }
  }
  // This needs the side as it was before the new entry, so it must run before the push below. On
  // refusal the entry is freed here, since it will not reach the side.
  if (matched && i4Relationship == kCDLArgXor && !CheckRelationship(entry.i4Kind, side, reportNow, pm)) {
    matched = 0;
    mCDLFreeArgValue(entry);
  }
  INT4 present = 0, missing = 0;
  // The values are counted only when missing data is forbidden; otherwise missing stays 0 and the
  // next test has no effect.
  if (matched && !bMissingAllowed && entry.pVariable) entry.pVariable->cmVarData.mCountValues(present, missing, MTRUE);
  if (missing > 0) {
    matched = 0;
    mCDLFreeArgValue(entry);
    Report(pm, kMissingData, reportNow);
  }
  // The side now holds the pointer, and a temporary object must later be released through
  // mCDLFreeArgValue. After a default the side has grown although the result is 0: the argument
  // itself was not used, so the caller must not count it as matched.
  if (matched || defaulted) side.push_back(entry);
  return matched;
}
