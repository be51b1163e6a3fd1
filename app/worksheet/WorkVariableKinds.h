// The three kinds of worksheet variable: columns (kind 3), stored constants (kind 2,
// created holding the unset marker) and matrices (kind 4). Each writes and reads
// itself through its record of the worksheet file.
#pragma once
#include "worksheet/WorkVariable.h"

class WorkColumn : public WorkVariable {
 public:
  WorkColumn();
  WorkColumn(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;
};

class WorkConstant : public WorkVariable {
 public:
  WorkConstant();
  WorkConstant(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;
};

class WorkMatrix : public WorkVariable {
 public:
  WorkMatrix();
  WorkMatrix(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;
};

// A new variable of the kind (2, 3 or 4) with that number and handle; null for
// another kind.
WorkVariable* mNewWorkVariable(INT4 kind, INT4 number, MHWND worksheetHandle);
