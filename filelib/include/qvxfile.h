// qvxfile: the data file library. Converts worksheet data between the main program
// and files of other formats, one cell at a time: reading, it hands the caller each
// cell through a cell callback; writing, it asks the caller for each cell through a
// supply callback. Around the converters it keeps a small session record and offers
// conversions between data types and file types.
//
// Everything here crosses the library boundary. The records that travel as bytes
// (_DATATYPE, _EFILEOPTIONS, COLUMNINFO) are byte-packed with their sizes fixed; the
// records that hold pointers (_PREVIEWINFO, DESCRIPTIONINFO, the session record) keep
// their field order with pointer-sized fields, so their sizes here are those of a
// 64-bit build (1132 and 18 bytes were those of a 32-bit build).
#pragma once
// The platform's headers come first: they define FILE_UNKNOWN (an old file-open code,
// 5) as a macro, which this header takes back for its own file type 0; once included
// they are not read again.
#include <windows.h>
#undef FILE_UNKNOWN

#include <cstdio>

#include "qvxtypes.h"

// The library's .def file names every export and its ordinal; the objects carry no
// export directives of their own, so every linker numbers the exports the same.
#define QVXFILE_API extern "C"

// ------------------------------------------------------------------------ file types
inline constexpr UINT4 FILE_UNKNOWN = 0;
inline constexpr UINT4 FILE_TEXT = 1;
inline constexpr UINT4 FILE_EXCEL = 2;
inline constexpr UINT4 FILE_LOTUS = 3;
inline constexpr UINT4 FILE_QUATTRO = 4;
inline constexpr UINT4 FILE_DBASE = 5;
inline constexpr UINT4 FILE_QXW = 6;
inline constexpr UINT4 FILE_QXT = 7;
inline constexpr UINT4 FILE_QXW_R10 = 8;
inline constexpr UINT4 FILE_QXW_PRE12 = 9;
inline constexpr UINT4 FILE_QXJ = 10;  // projects: only the option dialogs and the filter-text lookup use it

// ------------------------------------------------------------------- cell data types
inline constexpr UINT4 DT_MISSING = 0;
inline constexpr UINT4 DT_SKIPROW = 1;     // the cell's row is left out
inline constexpr UINT4 DT_DIMENSIONS = 2;  // control cell: row and column carry the file's counts
inline constexpr UINT4 DT_INTEGER = 3;
inline constexpr UINT4 DT_REAL = 4;
inline constexpr UINT4 DT_STRING = 5;
inline constexpr UINT4 DT_BOOLEAN = 6;
inline constexpr UINT4 DT_BLANK = 7;
inline constexpr UINT4 DT_DATETEXT = 8;
inline constexpr UINT4 DT_DATETIME = 9;
inline constexpr UINT4 DT_FIRSTCELL = 10;      // control cell: row and column of the first data cell
inline constexpr INT2 DT_FIRSTCELL_ACK = 11;   // what a cell callback answers to DT_FIRSTCELL

// ---------------------------------------------------------------------- error codes
inline constexpr INT2 EFERR_NONE = 0;
inline constexpr INT2 EFERR_INVALID_PARAMETERS = 1;
inline constexpr INT2 EFERR_OUT_OF_MEMORY = 2;
inline constexpr INT2 EFERR_FILE_NOT_FOUND = 3;
inline constexpr INT2 EFERR_CREATE_FILE = 4;
inline constexpr INT2 EFERR_READ_WRITE = 5;
inline constexpr INT2 EFERR_DISK_SPACE = 6;
inline constexpr INT2 EFERR_INVALID_FILE_TYPE = 7;
inline constexpr INT2 EFERR_INVALID_RECORD = 8;
inline constexpr INT2 EFERR_UNKNOWN = 9;

// FIELD_DEFINITION of the options record.
inline constexpr UINT4 FIELD_FREE_FORMAT = 0;
inline constexpr UINT4 FIELD_SEPARATOR = 1;

// Character codes of the options record.
inline constexpr UINT2 kCharNone = 10;  // separator or delimiter "none"
inline constexpr UINT2 kCharTab = 9;
inline constexpr UINT2 kCharDoubleQuote = 34;

inline constexpr UINT4 EFINFO_HANDLE = 0x11789;
inline constexpr UINT4 kMaxTransferColumns = 1000;  // columns whose types a reader keeps
inline constexpr size_t kCellTextBytes = 118;       // a cell's text: at most 117 characters

#pragma pack(push, 1)
// One cell, zeroed by whichever side fills it.
struct _DATATYPE {
  UINT4 u4Row;  // counted from 0 in the file's own rows (a text file's lines)
  UINT4 u4Col;  // counted from 0
  UINT4 u4Type; // data type code
  union {
    double dValue;              // DT_REAL, DT_DATETIME
    UINT4 u4Value;              // DT_INTEGER
    INT2 i2Value;               // DT_BOOLEAN
    char tValue[kCellTextBytes];  // DT_STRING, DT_DATETEXT: zero-terminated
  };
};
static_assert(sizeof(_DATATYPE) == 130);

// The open, merge or save options, owned by the main program.
struct _EFILEOPTIONS {
  UINT4 u4VarNames;          // 0 none, 1 names wanted
  UINT4 u4NamesRowIndex;     // from 0
  UINT4 u4NamesRowEntered;   // from 1, 0 when not given
  UINT4 u4NamesRowGiven;     // 1 use the given row, 0 automatic
  UINT4 u4FirstRowIndex;     // from 0
  UINT4 u4FirstRowEntered;   // from 1, 0 when automatic
  UINT4 u4FirstRowGiven;
  UINT4 u4NumberOfRows;      // 0 = all
  UINT4 u4IgnoreBlankRows;
  UINT4 u4FieldDefinition;   // FIELD_FREE_FORMAT or FIELD_SEPARATOR
  UINT2 u2Separator;         // 9, 44, 59, 32, 46, 10 (none) or any printable character
  UINT2 u2Delimiter;         // 34, 39, 10 (none) or any printable character
  UINT2 u2Decimal;           // 46 or 44
  UINT4 u4NumMissingFromKind;  // 0 the missing value (nothing on reading), 1 a number, 2 a text
  union {
    double dNumMissingFrom;
    char tNumMissingFrom[512];
  };
  UINT4 u4NumMissingToKind;  // 0 the missing value, 1 a number
  double dNumMissingTo;
  char tTextMissingFrom[512];  // at most 80 characters used
  char tTextMissingTo[512];    // at most 80 characters used
  UINT4 u4DetectedFileType;    // written by EFileConvertFrom on success
  char tHelpFile[82];
  UINT4 u4HelpContext;
};
static_assert(sizeof(_EFILEOPTIONS) == 1688);

// One column of a transfer; the library steps through the caller's array in
// 130-byte entries.
struct COLUMNINFO {
  char tLabel[12];          // "C%d" of the worksheet column
  char tName[34];           // zero-terminated, at most 31 used
  UINT4 u4Type;             // 4 numeric, 5 text, 9 date/time
  UINT4 u4WorksheetColumn;  // 0: no worksheet column
  UINT4 u4Width;
  UINT4 u4Length;
  UINT4 u4MissingCount;
  UINT4 u4DeclaredLength;   // kept across resets
  char tFormat[10];
  UINT4 u4Created;
  UINT4 u4Named;
  UINT4 u4LabelEdited;
  UINT4 u4NameEdited;
  char reserved[34];
};
static_assert(sizeof(COLUMNINFO) == 130);
#pragma pack(pop)

// The main program's transfer state of an import or export, handed to the library
// with every conversion. The library reads only the row and column counts, the
// preview flag and the column entries. The handles and pointers were 32-bit words
// in the record's documented 1132-byte form; here they are pointer-sized.
struct _PREVIEWINFO {
  MHANDLE hBufferBlock;    // column-pointer array of the memory buffer
  void** ppColumns;        // non-null: the buffer is in memory mode
  COLUMNINFO* pColumns;    // the locked column entries
  MHANDLE hColumns;
  MHANDLE hNameTable;
  MHANDLE hLabelTable;
  UINT4 u4Rows;
  UINT4 u4Cols;
  UINT4 u4FirstVisibleColumn;
  UINT4 u4BlankDataRows;
  UINT4 u4BlankHeadingRows;
  INT4 i4DataRowsOnly;
  FILE* pBufferFile;
  char tBufferFile[512];
  INT4 i4Sized;
  char tSizedFile[512];
  char tAllocation[32];
  INT4 i4Merge;
  INT4 i4Preview;
  INT4 i4SizingPass;
  UINT4 u4MergeOffset;
  UINT4 u4FirstDataRow;  // 4294967295 while unset
};

// A worksheet file's description: three words the library does not touch, then the
// caller's buffers (creator 256 characters, dates 256, comments 1024).
struct DESCRIPTIONINFO {
  UINT4 reserved[3];
  char* tCreator;
  char* tDate;
  char* tComment;
};

// The session record behind a handle of EFileInitialize, byte-packed in a movable
// block of the base library. The program locks it too, to clear the last error of a
// conversion it makes without the library (a native worksheet). The two record
// pointers were 32-bit words in the record's documented 18-byte form.
#pragma pack(push, 1)
struct EFILEINFO {
  UINT4 i4HandleType;
  INT2 i2LastError;
  UINT4 u4FileType;
  _PREVIEWINFO* pPreview;
  void* pOptions;  // _EFILEOPTIONS, or the project options record of the project dialog
};
#pragma pack(pop)

// Project options: five flags.
struct PROJECTOPTIONS {
  UINT4 u4SaveSession;
  UINT4 u4SaveGraphs;
  UINT4 u4SaveDialogs;
  UINT4 u4SaveHistory;
  UINT4 u4SaveUndo;
};

// ------------------------------------------------------------------------ callbacks
// The caller's date/time object (its mTimeCls) is handed back to these untouched.
typedef INT4 (*EFDATEPARSER)(void* object, const char* text, double* value);           // 1: a date/time
typedef INT4 (*EFDATEFORMATTER)(void* object, double value, INT4 style, char* text);    // text: 118 bytes
typedef INT4 (*EFDATELAYOUT)(void* object, const char* format, INT4* components, INT4* hasDate,
                             INT4* hasTime);
typedef INT4 (*EFDATESETFORMAT)(void* object, const char* format);
typedef INT4 (*EFDATEPART)(void* object, double value, INT4 part, char* text);
// Cell callback: 0 stops the read, DT_FIRSTCELL_ACK acknowledges DT_FIRSTCELL.
typedef INT2 (*EFCELLPROC)(_DATATYPE* cell, MCALLERWORD user);
// Supply callback: fills the cell of (row, column) and returns nonzero, or 0 past the
// row's end. The text writer passes the separator in the low 16 bits of the user
// value and the delimiter in the high 16 bits.
typedef INT2 (*EFSUPPLYPROC)(_DATATYPE* cell, UINT4 row, UINT4 column, MCALLERWORD user);
typedef INT4 (*EFCOLUMNINFOPROC)(UINT4 column, COLUMNINFO** entry);

// --------------------------------------------------------------------- session family
QVXFILE_API MHANDLE EFileInitialize(const char* caption);
QVXFILE_API INT4 EFileTerminate(MHANDLE handle);
QVXFILE_API INT2 EFileGetLastError(MHANDLE handle);
QVXFILE_API INT4 EFileGetOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options,
                                        _PREVIEWINFO* preview);
QVXFILE_API INT4 EFileGetSaveOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options,
                                            _PREVIEWINFO* preview);
QVXFILE_API INT4 EFileGetSupportedFileTypeList(MHANDLE handle, char* buffer, INT4 append);
QVXFILE_API INT4 EFileGetSupportedFileSaveTypeList(MHANDLE handle, char* buffer, INT4 append);

// Options dialog: kind 0 open, 1 merge, 2 save (with FILE_QXJ: the project options).
QVXFILE_API INT4 EFileDoOptionsDialog(MHANDLE handle, MHWND parent, const char* fileName, void* record, INT4 kind,
                                      UINT4 fileType);
// Put an options dialog's controls (or the project dialog's boxes, from the
// initialisation file) back to the defaults; the record changes only on OK.
QVXFILE_API void ResetDefaults(MHWND dialog);
QVXFILE_API void ResetProjectDefaults(MHWND dialog);

// ------------------------------------------------------------------ conversion family
QVXFILE_API INT4 EFileConvertFrom(void* dateObject, EFDATELAYOUT layout, EFDATEPARSER parser,
                                  EFDATESETFORMAT setFormat, MHANDLE handle, MHWND mainWindow,
                                  const char* fileName, EFCELLPROC cellProc, INT4 sizingPass);
QVXFILE_API INT4 EFileConvertTo(void* dateObject, EFDATEFORMATTER formatter, EFDATESETFORMAT setFormat,
                                EFDATEPART partFormatter, MHANDLE handle, const char* fileName,
                                UINT4 fileType, EFSUPPLYPROC supplyProc, EFCOLUMNINFOPROC columnInfo);

// ------------------------------------------------------------------------ text files
QVXFILE_API INT2 ReadAscFile(void* dateObject, EFDATELAYOUT layout, EFDATEPARSER parser, const char* fileName,
                             EFCELLPROC cellProc, UINT2 separator, UINT2 delimiter, UINT2 decimal,
                             UINT4 fieldDefinition, INT4 sizingPass, const _EFILEOPTIONS* options,
                             const _PREVIEWINFO* preview);
QVXFILE_API INT2 CreateAscFile(void* dateObject, EFDATEFORMATTER formatter, const char* fileName,
                               EFSUPPLYPROC supplyProc, UINT2 separator, UINT2 delimiter, UINT2 decimal);

// ------------------------------------------- portable and older native worksheets
// IsQuorvexWks: 1 for an older release of the native worksheet, 2 for the current
// compound worksheet, else 0.
// The readers send each column of the file (its name in row 0 when any column has
// one) and set the options' names row, first data row and detected file type; the
// writers write nothing and return 0.
QVXFILE_API INT4 IsQuorvexPortableWks(const char* fileName);
QVXFILE_API INT2 IsQuorvexWks(const char* fileName);
QVXFILE_API INT2 ReadQuorvexPortableWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user,
                                        _EFILEOPTIONS* options, _PREVIEWINFO* preview, INT4 sizingPass);
QVXFILE_API INT2 ReadQuorvexWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, _EFILEOPTIONS* options,
                                _PREVIEWINFO* preview, INT4 sizingPass);
QVXFILE_API INT2 CreateQuorvexPortableWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user);
QVXFILE_API INT2 CreateQuorvexWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user);
QVXFILE_API INT2 mGetWksDescription(const char* fileName, DESCRIPTIONINFO* description);
QVXFILE_API INT2 mGetQXTDescription(const char* fileName, DESCRIPTIONINFO* description);

// ------------------------------------------------------------------------ Excel files
// The layout of the buffer handed to XLSfread and XLSfwrite: accepted, not used (the
// file's little-endian values are used as they lie in memory).
inline constexpr INT4 XLS_BUF_UINT1 = 0;
inline constexpr INT4 XLS_BUF_REAL_BIFF3 = 1;
QVXFILE_API INT4 IsExcelWks(const char* fileName);
QVXFILE_API INT2 ReadExcelWks(void* dateObject, EFDATESETFORMAT isDateFormat, const char* fileName,
                              EFCELLPROC cellProc, MCALLERWORD user);
QVXFILE_API INT2 CreateExcelWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user);
QVXFILE_API size_t XLSfread(void* buffer, size_t size, size_t count, FILE* stream, INT4 kind);
QVXFILE_API size_t XLSfwrite(const void* buffer, size_t size, size_t count, FILE* stream, INT4 kind);

// ------------------------------------------------------- Lotus 1-2-3 and Quattro Pro
QVXFILE_API INT4 IsLotusWks(const char* fileName);
QVXFILE_API INT2 ReadLotusWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user);
QVXFILE_API INT2 CreateLotusWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user);
QVXFILE_API INT4 IsQuattroProWks(const char* fileName);
QVXFILE_API INT2 ReadQuattroProWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user);
QVXFILE_API INT2 CreateQuattroProWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user);

// ------------------------------------------------------------------------ dBase tables
QVXFILE_API INT4 IsDBaseFile(const char* fileName);
QVXFILE_API INT2 ReadDBaseFile(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user,
                               const _EFILEOPTIONS* options, INT4 sizingPass);
QVXFILE_API INT2 CreateDBaseFile(void* dateObject, EFDATEFORMATTER formatter, EFDATESETFORMAT setFormat,
                                 EFDATEPART partFormatter, const char* fileName, EFSUPPLYPROC supplyProc,
                                 MCALLERWORD user, const _EFILEOPTIONS* options, const _PREVIEWINFO* preview,
                                 EFCOLUMNINFOPROC columnInfo);

// -------------------------------------------------------------------- utility family
QVXFILE_API INT4 CastToType(void* dateObject, EFDATEPARSER parser, EFDATEFORMATTER formatter, UINT4 target,
                            _DATATYPE* cell, const char* numericFormat);
QVXFILE_API INT4 ConvertDataToString(void* dateObject, EFDATEFORMATTER formatter, const _DATATYPE* cell,
                                     UINT4 target, char* result, INT4 size, const char* numericFormat);
QVXFILE_API INT4 IsNumericString(const char* text);
QVXFILE_API INT4 GetNameOfDataType(const _DATATYPE* cell, char* text, INT4 size);
QVXFILE_API UINT4 GetTypeFromTypeName(const char* text);
QVXFILE_API char* ConvertErrorCodeToString(INT4 code, char* text, INT4 size);
QVXFILE_API UINT4 FileTypeFromName(const char* fileName);
QVXFILE_API INT4 GetFileTypeNameFromFileType(UINT4 type, char* text, INT4 size);
QVXFILE_API INT4 AlienFileType(UINT4 type);
QVXFILE_API char* FileExtFromFilterText(char* filterText, char* extension, UINT4* type);
QVXFILE_API void SwapBytes(UINT2* value);
QVXFILE_API void SwapWords(UINT4* value);
QVXFILE_API void SwapDouble(double* value);
