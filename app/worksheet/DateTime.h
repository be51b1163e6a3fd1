// The date/time format object mTimeCls: a parsed date/time format (an ordered list
// of components with widths, separators and a 12/24-hour choice) with its format
// text, its packed three-word form and its display width; printing values by it,
// reading typed text with it, calendar arithmetic, and the user format lists.
//
// The members are implemented by concern:
//   DateTimeFormat.cpp  reading format texts, canonical text, layout, pack/unpack
//   DateTimePrint.cpp   printing values and components, ODBC time stamps
//   DateTimeParse.cpp   reading typed date/time text
//   DateTimeArith.cpp   the clock, adding units, counting steps, scales
//   DateTimeObject.cpp  construction, locale defaults, the user format lists
// Values and the calendar are in DateTimeCalendar.h; the flat entry points and the
// program-wide object in DateTimeEntry.h.
#pragma once
#include "qvxtypes.h"

// The packed date/time format: what a date/time column format stores and what
// crosses to the statistical side. Bit 0 is the least significant; bits not listed
// are zero.
//   word 0: bits 0-2 component count, bit 3 set for the 24-hour clock, then kind
//           and width (4 bits each) of components 1 to 3 from bit 4, kind of
//           component 4 in bits 28-31;
//   word 1: width of component 4 in bits 0-3, kind and width of components 5 to 7
//           from bit 4;
//   word 2: the two date separator characters (bits 0-7, 8-15) and the time
//           separator (bits 16-23).
struct TimeFormatRecord {
  UINT4 words[3];
};

// The ODBC time stamp layout used by database import.
struct OdbcTimestamp {
  INT2 year;
  UINT2 month;
  UINT2 day;
  UINT2 hour;
  UINT2 minute;
  UINT2 second;
  UINT4 fraction;  // billionths of a second
};

// Component kinds of a format; also the units of the arithmetic.
enum TimeComponentKind : INT4 {
  kTimeYear = 1,          // yy, yyyy
  kTimeQuarter = 2,       // Qq: Q3
  kTimeQuarterFirst = 3,  // qQ: 3Q (first component only)
  kTimeMonth = 4,         // m, mm
  kTimeMonthAbbrev = 5,   // mmm
  kTimeMonthFull = 6,     // mmmm
  kTimeWeek = 7,          // Wkw, Wkww: Wk05
  kTimeWeekFirst = 8,     // wWk, wwWk: 05Wk (first component only)
  kTimeDay = 9,           // d, dd
  kTimeHour = 10,         // h, hh
  kTimeMinute = 11,       // mm
  kTimeSecond = 12,       // ss
  kTimeHundredth = 13     // ss after the decimal separator
};

constexpr INT4 kTimeMaxComponents = 7;
constexpr INT4 kTimeFormatTextMax = 41;   // characters of formatText
constexpr INT4 kTimeTextMax = 79;         // characters of a format text, printed value or typed text
constexpr INT4 kTimeDefaultFormatMax = 10;

struct TimeComponent {
  INT4 kind;   // 1..13
  INT2 width;  // 1..4
};

// The two user format lists that every date/time object shares (list A committed,
// list B the working copy that the date/time preference page edits; each entry a
// memory block holding one format text) and the enumeration cursors, one per format
// kind: empty as the program starts (a state record; mTimeCls::ClearFormatLists
// frees the entries).
struct DateTimeFormatLists {
  static constexpr INT4 kListMax = 150;
  struct List {
    MHANDLE entries[kListMax] = {};
    INT4 count = 0;
  };
  List lists[2];  // 0 = list A, 1 = list B
  INT4 cursors[3] = {};
};
DateTimeFormatLists& mDateTimeFormatLists();

// The parsed shape of a format: what reading a format text produces.
struct TimeFormatFields {
  INT2 componentCount = 0;  // 0..7
  TimeComponent components[kTimeMaxComponents] = {};
  INT4 is24Hour = 1;         // 1: hours 0..23; 0: 12-hour clock with AM/PM
  INT4 formatKind = 0;       // 0 date only, 1 time only, 2 both
  char dateSeparator[3] = {};  // at most 2 characters ("Q" and "Wk" included)
  char timeSeparator[2] = {};  // at most 1 character

  bool HasKind(INT4 kind) const;
  INT4 WidthOfKind(INT4 kind) const;  // width of the first component of that kind, 0 when none
  bool HasDate() const;
  bool HasTime() const;
};

class mTimeCls : public TimeFormatFields {
 public:
  mTimeCls();
  ~mTimeCls();
  mTimeCls(const mTimeCls&) = delete;
  mTimeCls& operator=(const mTimeCls&) = delete;

  // ---- formats (DateTimeFormat.cpp)
  // Makes a valid format text current and returns 1; returns 0 and leaves the
  // object exactly as it was for an invalid or empty text.
  INT4 SetFormat(const char* text);
  // Canonical text of the current format (text: 80 characters), its display width,
  // and whether it has date and time components.
  void GetLayout(char* text, INT4* width, INT4* hasDate, INT4* hasTime) const;
  void Pack(TimeFormatRecord* record) const;
  // Takes the format from a record; 1 when it forms a valid format. A record that
  // does not leaves the previous format in force and returns 0.
  INT4 Unpack(const TimeFormatRecord* record);
  // The canonical text of a format shape (text: 80 characters; a valid format's
  // canonical text is at most 30).
  static void CanonicalText(const TimeFormatFields& fields, char* text);
  // Reads a format text into a shape; false for an invalid text.
  static bool ReadFormat(const char* text, TimeFormatFields* fields);
  // Display width of a format shape.
  static INT4 DisplayWidth(const TimeFormatFields& fields);

  // ---- printing (DateTimePrint.cpp); output texts hold 80 characters
  void Format(double value, INT4 dateAsDayNumber, char* text) const;
  INT4 ComponentText(double value, INT4 code, char* text) const;
  void TimeParts(double value, INT2* hour, INT2* minute, INT2* second, INT2* hundredth) const;
  void ToTimestamp(double value, OdbcTimestamp* stamp) const;
  double FromTimestamp(const OdbcTimestamp* stamp, double* value) const;
  void FormatNow(char* text) const;

  // ---- reading typed text (DateTimeParse.cpp)
  INT4 Parse(char* text, double* value);

  // ---- clock, arithmetic, scales (DateTimeArith.cpp)
  double Now() const;
  double TimeNow() const;
  double Today() const;
  double AddUnits(double count, INT4 unit, double value, double* result) const;
  INT4 CountSteps(double start, double end, double step, INT4 unit) const;
  INT4 Scale(const double* values, INT4 n, const TimeFormatRecord* record, double* minimum, double* span);
  void CountUnits(double start, double end, INT4 unit, double* count) const;

  // ---- locale defaults and the user format lists (DateTimeObject.cpp)
  void InitFromLocale();
  void SetShortDateTimeFormat();
  INT4 SetShortDateFormat();
  void SetTimeAMPMFormat();
  // text: a writable buffer of at least 42 characters; it receives the canonical text.
  INT4 AddFormat(char* text, INT4 list);
  INT4 RemoveFormat(char* text, INT4 list);
  void ClearFormatLists();
  void ResetEnumeration(INT4 kind);
  INT4 NextFormat(INT4 kind, char* text, INT4 list);
  void CopyFormatList(INT4 direction);

  // ---- the object's state besides the format shape
  INT4 referenceDay = 0;    // day and time at which the object last read the clock;
  INT4 referenceTime = 0;   // typed text takes its default year, month and day from it
  INT2 centuryBase = 1900;  // added to two-digit years and to the clock's year
  char formatText[kTimeFormatTextMax + 1] = {};
  INT4 defaultFormatCount = 0;
  char defaultFormats[kTimeDefaultFormatMax][kTimeTextMax + 1] = {};  // fallback formats of Parse
  char shortDateFormat[21] = {};  // the locale's short date format
  char timeFormat[16] = {};       // " h:mm:ss.ss" with the input decimal separator
};
