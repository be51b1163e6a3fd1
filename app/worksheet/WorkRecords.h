// The worksheet file's typed records. A worksheet is stored as one stream of
// records; every record is a header of three 32-bit words (record type, total length
// including the header, header length 12) followed by its payload.
//
// Every write and read returns a status: 0 on success, else the status of the
// failing stream operation. A record whose header or payload does not hold together
// (shorter than its header, longer than what is left of the stream, a count or size
// its payload cannot carry) gives WORK_STATUS_DAMAGED and is not used; a header
// record that is not the program's gives WORK_STATUS_NOT_WORKSHEET.
//
// The header, size, description and data-editor records, the variable records
// (name, description, display format and values of a column, stored constant or
// matrix), the design and optimizer records, the DDE link record and the empty
// record. Tests steer the variable records by installing a VariableRecordIO of
// their own.
#pragma once
#include <cstdint>

#include "qvxtypes.h"

struct IStream;
class Worksheet;
class WorkVariable;
class WorkColumn;

// Record types.
#define WORK_RECORD_HEADER 1
#define WORK_RECORD_CONSTANT 2
#define WORK_RECORD_COLUMN 3
#define WORK_RECORD_MATRIX 4
#define WORK_RECORD_SIZE 5
#define WORK_RECORD_DESCRIPTION 6
#define WORK_RECORD_DATA_WINDOW 7
#define WORK_RECORD_DESIGN 8             // the design record
#define WORK_RECORD_DESIGN_COMPANION 9   // its companion
#define WORK_RECORD_DESIGN_ANALYSIS 10   // 10 to 15: design analysis settings, one each
#define WORK_RECORD_DESIGN_SECOND 16     // the design record of the second form
#define WORK_RECORD_DESIGN_SECOND_COMPANION 17
#define WORK_RECORD_LINK 18
#define WORK_RECORD_OPTIMIZER 19
#define WORK_RECORD_EMPTY 20

#define WORK_RECORD_HEADER_LENGTH 12
#define WORK_LINK_RECORD_SIZE 2092  // payload of a DDE link record (XDATA)

// Statuses of records that cannot be used (the compound-file codes for a damaged
// file and for a header of another kind of file).
#define WORK_STATUS_DAMAGED (static_cast<INT4>(0x80030109u))
#define WORK_STATUS_NOT_WORKSHEET (static_cast<INT4>(0x800300FBu))
// A record asked to write without anything bound to it.
#define WORK_STATUS_NOTHING_BOUND (static_cast<INT4>(0x80030009u))

class WorkRecord {
 public:
  explicit WorkRecord(INT4 type) : recordType(type) {}
  virtual ~WorkRecord() = default;
  WorkRecord(const WorkRecord&) = delete;
  WorkRecord& operator=(const WorkRecord&) = delete;

  void SetWorksheet(Worksheet* worksheet) { boundWorksheet = worksheet; }
  // Status: 0 on success, else the failing operation's status.
  virtual INT4 Write(IStream* stream, void* context) = 0;
  virtual INT4 Read(IStream* stream, void* context) = 0;

  INT4 recordType;
  Worksheet* boundWorksheet = nullptr;
};

// Type 1: the file header: a word (0), the product id "QVX12   ", the platform
// "WIN     " and the time of saving (seconds since 1970). Writing stamps the
// time of the save clock; reading checks the header and sets the worksheet's time
// of saving.
class WorkHeaderRecord : public WorkRecord {
 public:
  WorkHeaderRecord() : WorkRecord(WORK_RECORD_HEADER) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
  INT4 timeSaved = 0;
};

// The clock a save is stamped with: the system's time by default; the Session host
// and tests install a fixed one (see qvxservice.h for replacing it).
class SaveClock {
 public:
  virtual ~SaveClock() = default;
  virtual INT4 now();  // seconds since 1970
};
SaveClock& mSaveClock();
void mSetSaveClock(SaveClock* clock);  // nullptr restores the default

// Type 5: the worksheet's size: highest column number in use, row count (the
// longest column or matrix), cell count (the two multiplied), highest stored
// constant and matrix numbers in use. Reading keeps them in the record.
class WorkSizeRecord : public WorkRecord {
 public:
  WorkSizeRecord() : WorkRecord(WORK_RECORD_SIZE) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
  INT4 highestColumn = 0;
  INT4 rowCount = 0;
  INT4 cellCount = 0;
  INT4 highestConstant = 0;
  INT4 highestMatrix = 0;
};

// Type 6: the description: title, creator, dates and comments. Reading sets them.
class WorkDescriptionRecord : public WorkRecord {
 public:
  WorkDescriptionRecord() : WorkRecord(WORK_RECORD_DESCRIPTION) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// Type 7: the data-editor settings of the worksheet's `DE` part: twelve words
// (cell active, entry direction, compressed, active column and row, leftmost
// column, top row, default column width, data and label font styles and sizes),
// the data and label font names and the clipboard missing-value text as counted
// texts, then the five print settings. Texts longer than their fields (31, 31 and
// 20 characters) are cut when read.
class WorkEditorRecord : public WorkRecord {
 public:
  WorkEditorRecord() : WorkRecord(WORK_RECORD_DATA_WINDOW) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// The design and optimizer records (types 8 to 17 and 19), which carry the
// worksheet's DOEHolder entries; see WorkDesignRecords.cpp for their layouts.
// Type 8: the standard design and its term names.
class WorkDesignRecord : public WorkRecord {
 public:
  WorkDesignRecord() : WorkRecord(WORK_RECORD_DESIGN) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// Type 16: the custom design's design record, its definition and its term names.
class WorkCustomDesignRecord : public WorkRecord {
 public:
  WorkCustomDesignRecord() : WorkRecord(WORK_RECORD_DESIGN_SECOND) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// Type 9: the analysis settings of the standard design and the two stored-model
// lists; type 17 (WorkCustomAnalysisRecord) the same for the custom design.
class WorkAnalysisRecord : public WorkRecord {
 public:
  WorkAnalysisRecord() : WorkRecord(WORK_RECORD_DESIGN_COMPANION) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;

 protected:
  WorkAnalysisRecord(INT4 type, bool custom) : WorkRecord(type), custom_(custom) {}

 private:
  bool custom_ = false;  // the custom design's entries
};

class WorkCustomAnalysisRecord : public WorkAnalysisRecord {
 public:
  WorkCustomAnalysisRecord() : WorkAnalysisRecord(WORK_RECORD_DESIGN_SECOND_COMPANION, true) {}
};

// Types 10 to 15: one settings block of a design plot dialog.
class WorkPlotSettingsRecord : public WorkRecord {
 public:
  explicit WorkPlotSettingsRecord(INT4 type) : WorkRecord(type) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// Type 19: the response-optimizer settings.
class WorkOptimizerRecord : public WorkRecord {
 public:
  WorkOptimizerRecord() : WorkRecord(WORK_RECORD_OPTIMIZER) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// Type 18: one DDE link, its 2092-byte link record as the payload.
class WorkLinkRecord : public WorkRecord {
 public:
  WorkLinkRecord() : WorkRecord(WORK_RECORD_LINK) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
  char link[WORK_LINK_RECORD_SIZE] = {};
};

// Type 20: a record without payload; never written by the worksheet.
class WorkEmptyRecord : public WorkRecord {
 public:
  WorkEmptyRecord() : WorkRecord(WORK_RECORD_EMPTY) {}
  INT4 Write(IStream* stream, void* context) override;
  INT4 Read(IStream* stream, void* context) override;
};

// What a variable record's head says before its name: the variable number, data
// type, element size and count.
struct WorkVarRecordHead {
  INT4 number = 0;
  INT4 dataType = 0;     // 0 none, 1 numeric, 2 text
  INT4 elementSize = 0;  // 8 for numbers, text width + 4 for texts
  uint32_t count = 0;    // rows of a column, elements of a constant or matrix
};

// The variable records: a column (type 3), stored constant (type 2) or matrix
// (type 4), constructed empty with their type and bound to one variable.
//
// Layout: the record head (type, total length, and the head length, which ends
// where the data section begins), variable number, data type, element size,
// count, the kind part (its size, then 28 bytes of a column: rows, recorded missing
// count, legal-value width and count, value-order width and count, value-order
// kind; 8 bytes of a matrix: rows and columns; nothing for a constant), name and
// description as counted texts, format kind and format size with the format
// section (u16 width, u16 default width, u16 attribute E, u32 attributes C, D, F
// and the automatic flag; a numeric format adds its u32 style and u16 decimals and
// digits, a date/time format its three packed words), then the data (doubles
// column by column, or texts as counted entries NUL-padded to the text width) and,
// for columns, the legal values and the value order.
//
// Reading checks every length and count against the bytes of the record before
// anything is allocated and takes the whole record before it changes the
// variable: a damaged record leaves the variable as it was. Fields it does not
// know (a longer kind part, a format of an unknown kind, bytes after the format
// section or after the value lists) are passed over.
class WorkVarRecord : public WorkRecord {
 public:
  explicit WorkVarRecord(INT4 type) : WorkRecord(type) {}
  // Binds the variable and records its number and data type.
  void Bind(WorkVariable* variable);
  // Writes the bound variable; WORK_STATUS_NOTHING_BOUND when none is bound.
  INT4 Write(IStream* stream, void* context) override;
  // Reads a record of this type into the bound variable, whose number becomes the
  // record's number.
  INT4 Read(IStream* stream, void* context) override;

  // The two halves of Read: the record head and the variable number (16 bytes),
  // then the rest into the bound variable, or past the rest.
  INT4 ReadHead(IStream* stream);
  INT4 ReadRest(IStream* stream);
  INT4 SkipRest(IStream* stream);

  WorkVariable* variable = nullptr;
  INT4 number = 0;
  INT4 dataType = 0;
  INT4 elementSize = 0;       // as bound: 8 for numbers, the text width + 4 for texts
  WorkVarRecordHead head;     // the number as read by ReadHead, the rest by ReadRest
  uint32_t headLength = 0;    // as read by ReadHead
  uint32_t restLength = 0;    // bytes of the record after its first 16, as read by ReadHead
};

// Wraps a column while its record is read: the head, which gives the column
// number, then the rest of the record or past it.
class WorkColumnRecordReader {
 public:
  explicit WorkColumnRecordReader(WorkColumn* column);
  INT4 ReadHeader(IStream* stream);  // status; number() is then the column number
  INT4 ReadRest(IStream* stream);
  INT4 Skip(IStream* stream);
  INT4 number() const { return record.head.number; }

 private:
  WorkVarRecord record;
};

// Reads one record of any type and discards it.
INT4 mReadAnyWorkRecord(IStream* stream);
// 1 when the stream's header record is a valid header of the program's worksheet
// file, else 0. Reads from the stream's current position.
MBOOL mIsValidWorksheetHeader(IStream* stream);

// The writing and reading behind WorkVarRecord::Write and Read; the defaults are
// the ones described with the class (see qvxservice.h for replacing them).
class VariableRecordIO {
 public:
  virtual ~VariableRecordIO() = default;
  virtual INT4 writeVarRecord(WorkVarRecord& record, IStream* stream, void* context);
  virtual INT4 readVarRecord(WorkVarRecord& record, IStream* stream, void* context);
};
VariableRecordIO& mVariableRecordIO();
void mSetVariableRecordIO(VariableRecordIO* io);  // nullptr restores the default
