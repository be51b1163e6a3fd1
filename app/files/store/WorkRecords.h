// The worksheet file's typed records, as far as the worksheet variables use them.
// Every record is a header of three 32-bit words (record type, total length, header
// length 12) followed by its payload.
//
// The worksheet file format is not built yet: a variable record binds its variable
// and records its number, data type and element size, but it cannot write or read
// the variable; Write and Read report failure (status 0). Tests steer them through
// WorkRecordHooks.
#pragma once
#include "qvxtypes.h"

struct IStream;
class Worksheet;
class WorkVariable;

// Record types of the variable records.
#define WORK_RECORD_CONSTANT 2
#define WORK_RECORD_COLUMN 3
#define WORK_RECORD_MATRIX 4

class WorkRecord {
 public:
  explicit WorkRecord(INT4 type) : recordType(type) {}
  virtual ~WorkRecord() = default;
  WorkRecord(const WorkRecord&) = delete;
  WorkRecord& operator=(const WorkRecord&) = delete;

  void SetWorksheet(Worksheet* worksheet) { boundWorksheet = worksheet; }
  // Status: non-zero on success.
  virtual INT4 Write(IStream* stream, void* context) = 0;
  virtual INT4 Read(IStream* stream, void* context) = 0;

  INT4 recordType;
  Worksheet* boundWorksheet = nullptr;
};

// The variable records: a column (type 3), stored constant (type 2) or matrix
// (type 4), constructed empty with their type and bound to one variable.
class WorkVarRecord : public WorkRecord {
 public:
  explicit WorkVarRecord(INT4 type) : WorkRecord(type) {}
  // Binds the variable and records its number, data type and the size of one
  // element (8 for numbers, text width + 4 for texts).
  void Bind(WorkVariable* variable);
  // Writes the bound variable; non-zero on success, 0 when no variable is bound.
  INT4 Write(IStream* stream, void* context) override;
  // Reads the bound variable back; the reader's result.
  INT4 Read(IStream* stream, void* context) override;

  WorkVariable* variable = nullptr;
  INT4 number = 0;
  INT4 dataType = 0;
  INT4 elementSize = 0;
};

// Test hooks: when a member is set, the record calls it instead of its own action.
struct WorkRecordHooks {
  INT4 (*writeVarRecord)(WorkVarRecord& record, IStream* stream, void* context) = nullptr;
  INT4 (*readVarRecord)(WorkVarRecord& record, IStream* stream, void* context) = nullptr;
};
WorkRecordHooks& mWorkRecordHooks();
