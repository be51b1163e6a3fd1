// One argument definition of a definition-driven command (a run of consecutive
// arguments of one argument pattern) with its three constraints: which kinds of
// variable it accepts, how many, with which limits, and the worksheet variable
// object each matched argument becomes.
//
// The checks report numbered messages through a PendingMessage: with the
// report-now flag 1 a message prints at once (or the one already held does), with 0
// it is only held for the pattern matcher (CDLArgPat.h) to decide about.
//
// A matched argument's variable object is the worksheet's own variable when an
// input definition does not modify it; otherwise it is a new object of the same
// kind and number (a copy of the worksheet's variable when one exists), which
// belongs to the parsed command (bTemporary 1) and dies with it.
#pragma once
#include <optional>
#include <vector>

#include "interp/cdl/CDLFormat.h"
#include "qvxtypes.h"

class CDLStream;
class PendingMessage;
class WorkVariable;

struct CDLArgValue {
  INT4 i4Kind = 1;  // 0 constant (stored constant or literal value), 1 column, 2 matrix
  WorkVariable* pVariable = nullptr;
  MBOOL bTemporary = 0;  // the object belongs to the parsed command
};
using CDLArgList = std::vector<CDLArgValue>;

// Destroys the variable object of an entry when it is temporary.
void mCDLFreeArgValue(CDLArgValue& value);

class CDLConArg {
 public:
  void Read(CDLStream& in);
  // Argument i (a literal value or stored constant ArgRef); var and temporary
  // receive the value object on a match.
  MBOOL Check(INT4 reportNow, INT4 position, MBOOL input, MBOOL willBeModified, PendingMessage& pm,
              WorkVariable*& var, MBOOL& temporary) const;

  INT4 i4ValidConstants = CDL_REAL;
  double dLowBound = kMissingValue;
  MBOOL bLowExclusive = 0;
  double dHighBound = kMissingValue;
  MBOOL bHighExclusive = 0;
  std::vector<double> lstValues;
};

class CDLColArg {
 public:
  void Read(CDLStream& in);
  MBOOL Check(INT4 reportNow, INT4 column, const CDLArgList& side, MBOOL input, MBOOL willBeModified,
              PendingMessage& pm, WorkVariable*& var, MBOOL& temporary) const;
  // The message for a column of a type the constraint refuses.
  void ReportTypeError(INT4 reportNow, PendingMessage& pm) const;

  INT4 i4ColTypeRelation = 0;
  std::vector<INT4> lstColTypes;
  MBOOL bEqualLength = 0;
  MBOOL bEqualLengthOrEmpty = 0;
  MBOOL bEmptyAllowed = 0;
};

class CDLMatArg {
 public:
  void Read(CDLStream& in);
  MBOOL Check(INT4 reportNow, INT4 matrix, MBOOL input, MBOOL willBeModified, PendingMessage& pm,
              WorkVariable*& var, MBOOL& temporary) const;
};

class CDLArgDef {
 public:
  // Reads the body of an input or output definition (its type word already read).
  void Read(CDLStream& in);
  // 1 when u2MinArgs <= count <= u2MaxArgs; else 0 with tooFew set.
  MBOOL CheckCount(INT4 count, MBOOL& tooFew) const;
  // Tries the argument at `position` (ParsedCommand's kind and reference); on a match,
  // or when the default value stands in, one entry is appended to `side`.
  MBOOL Match(INT4 reportNow, INT4 matchedCount, INT4 argKind, INT4 argRef, INT4 position, CDLArgList& side,
              MBOOL& full, MBOOL input, PendingMessage& pm, MBOOL& kindMatched) const;
  // Whether the kinds on the side allow the new entry's kind (XOR definitions).
  MBOOL CheckRelationship(INT4 newKind, const CDLArgList& side, INT4 reportNow, PendingMessage& pm) const;

  UINT4 u4Kept1 = 3;
  UINT2 u2MinArgs = 1;
  UINT2 u2MaxArgs = 1;
  UINT4 u4Kept2 = 0;
  MBOOL bMissingAllowed = 1;
  INT4 i4Relationship = 0;
  double dDefaultValue = kMissingValue;
  MBOOL bWillBeModified = 0;
  std::optional<CDLColArg> pColArg;
  std::optional<CDLConArg> pConArg;
  std::optional<CDLMatArg> pMatArg;
};

// Reads a record type word and shows the non-fatal assertion `expression` of
// `module` when it is not `expected`; reading goes on either way.
void mCDLExpectRecord(CDLStream& in, UINT4 expected, const char* expression, const char* module, UINT4 line);
