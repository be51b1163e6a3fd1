// WorkFormat: the display format of a worksheet variable. The base class is the
// untyped format (kind 0) of a variable whose type is not fixed yet; the numeric
// (kind 1), date/time (kind 2) and text (kind 3) formats derive from it. Every
// format carries the common attributes (widths, width flags, automatic flag) and
// points to its variable's VariableRef, which it uses to save the variable for
// undo before an attribute changes.
//
// Every setter first saves the owning variable's attributes into its worksheet's
// undo snapshot (nothing for a format whose owner is the program-wide empty
// VariableRef, or whose owner has no worksheet handle or number). The common
// setters leave `changed` alone: callers mark a change that must show through
// mSetFormatChanged. The class setters (numeric style, decimals, digits, date/time
// format) mark the format changed themselves when they change the value.
//
// The base class answers the numeric and date/time operations with the assertion
// "FALSE" and 0, so that a caller that asks an untyped or text format for its
// decimals sees the box and goes on as with 0 decimals.
//
// Formats are deleted through a base pointer, so the destructor is virtual.
#pragma once
#include "qvxtypes.h"
#include "worksheet/DateTime.h"
#include "worksheet/VariableRef.h"

// The program default column width of new formats: 0 until the first format is
// constructed, which takes the data editor's setting (a state record).
struct WorkFormatDefaults {
  INT2 columnWidth = 0;
};
WorkFormatDefaults& mWorkFormatDefaults();

#define FORMAT_UNTYPED 0
#define FORMAT_NUMERIC 1
#define FORMAT_TIME 2
#define FORMAT_TEXT 3

// Styles of a numeric format.
#define NUMERIC_FIXED 0
#define NUMERIC_EXPONENTIAL 1
#define NUMERIC_THIRD 2  // formatted like fixed decimal; field width digits + 1

class WorkFormat {
 public:
  WorkFormat();
  virtual ~WorkFormat();
  WorkFormat(const WorkFormat&) = delete;
  WorkFormat& operator=(const WorkFormat&) = delete;

  // ------------------------------------------------ operations answered by class
  // The width values are formatted to: dataWidth when automatic, else width.
  virtual INT4 mGetDisplayWidth() const;
  // A new format of the same class with the same attributes (marked changed);
  // its owner is the program-wide empty VariableRef until the caller sets it.
  virtual WorkFormat* mCloneFormat() const;
  // Numeric formats only (the base class asserts "FALSE" and answers 0).
  virtual INT4 mGetNumericStyle() const;
  virtual INT4 mGetDecimals() const;
  virtual INT4 mGetDigits() const;
  // Characters a formatted number needs: fixed decimals + digits + 2, exponential
  // 12, the third style digits + 1.
  virtual INT4 mGetFieldWidth() const;
  virtual void mSetNumericStyle(INT4 style);
  virtual void mSetDecimals(INT4 count);  // stored as 16 bits
  virtual void mSetDigits(INT4 count);    // stored as 16 bits
  // Date/time formats only (the base class asserts "FALSE"; its record is all 0).
  virtual void mGetPackedTimeFormat(TimeFormatRecord* record) const;
  virtual void mSetPackedTimeFormat(const TimeFormatRecord* record);
  virtual MBOOL mIsFormatChanged() const { return changed; }
  virtual MBOOL mClearFormatChanged();  // clears changed and changedAux; returns 0

  // ---------------------------------------------------------------- changed flags
  MBOOL mIsFormatChangedAux() const { return changedAux; }
  void mClearFormatChangedAux() { changedAux = MFALSE; }
  // Sets changed; a non-zero flag also clears the current worksheet's changed state
  // when it reports one.
  MBOOL mSetFormatChanged(MBOOL flag);

  // ------------------------------------------------------------ common setters
  void mSetFormatWidth(INT4 width);         // width (16 bits)
  void mSetFormatWidthDefault(INT4 width);  // dataWidth (16 bits)
  void mSetFormatKind(INT4 kind);           // the kind number only; the class stays
  void mSetFormatAttrC(MBOOL flag);         // widthSetIndividually
  void mSetFormatAttrD(MBOOL flag);         // autoWiden
  void mSetFormatAttrE(INT4 width);         // pendingWidth (16 bits)
  void mSetFormatAttrF(MBOOL flag);         // keepFormatOnce
  void mSetFormatAutomatic(MBOOL flag);     // automatic
  // Saves the owner for undo, then replaces the program default column width.
  void mSetDefaultColumnWidth(INT4 width);

  // Copies the seven common attributes of another format of any class, after saving
  // the owner for undo; marks this format changed. Kind, owner and the class's own
  // fields stay.
  void mAssignFormat(const WorkFormat& source);

  // The owner's VariableRef; never null (the program-wide empty one by default).
  void mSetFormatOwner(const VariableRef* ref);
  const VariableRef* mGetFormatOwner() const { return owner; }
  INT4 mGetFormatKind() const { return kind; }

  // Program default column width: 0 until the first format is made, which takes the
  // data editor's standard column width.
  static INT2 mGetDefaultColumnWidth();

  MBOOL changed;
  MBOOL changedAux;
  const VariableRef* owner;
  INT4 kind;
  INT2 width;                  // display width in characters
  INT2 dataWidth;              // width the formatted data need (automatic format)
  MBOOL widthSetIndividually;  // width set for this column on its own
  MBOOL autoWiden;             // widen the column to fit its data and heading
  INT2 pendingWidth;           // width the data window applies at its next update
  MBOOL keepFormatOnce;        // skip the automatic format once
  MBOOL automatic;             // format chosen from the data

 protected:
  // Copies the class's own fields into a clone of the same class.
  virtual void mCopyOwnFields(WorkFormat* clone) const;
  virtual WorkFormat* mNewOfSameClass() const;
  // Saves the owning variable's attributes into its worksheet's undo snapshot.
  void mSaveOwnerForUndo() const;
};

class WorkNumericFormat : public WorkFormat {
 public:
  WorkNumericFormat();
  INT4 mGetNumericStyle() const override { return numericStyle; }
  INT4 mGetDecimals() const override { return decimals; }
  INT4 mGetDigits() const override { return digits; }
  INT4 mGetFieldWidth() const override;
  void mSetNumericStyle(INT4 style) override;
  void mSetDecimals(INT4 count) override;
  void mSetDigits(INT4 count) override;

  INT4 numericStyle;  // NUMERIC_FIXED, NUMERIC_EXPONENTIAL or NUMERIC_THIRD
  INT2 decimals;      // decimal places
  INT2 digits;        // digits before the decimal point

 protected:
  void mCopyOwnFields(WorkFormat* clone) const override;
  WorkFormat* mNewOfSameClass() const override;
};

class WorkTimeFormat : public WorkFormat {
 public:
  WorkTimeFormat();
  // The smaller of width and the display width of the date/time format, which is
  // unpacked into the program-wide date/time object (and stays there). A record
  // that forms no valid format leaves the object's previous format in force.
  INT4 mGetDisplayWidth() const override;
  void mGetPackedTimeFormat(TimeFormatRecord* record) const override;
  void mSetPackedTimeFormat(const TimeFormatRecord* record) override;

  UINT4 packedFormat[3];  // the packed date/time format

 protected:
  void mCopyOwnFields(WorkFormat* clone) const override;
  WorkFormat* mNewOfSameClass() const override;
};

class WorkTextFormat : public WorkFormat {
 public:
  WorkTextFormat();

 protected:
  WorkFormat* mNewOfSameClass() const override;
};

// A new format of the kind (0 to 3) with the given owner; null for another kind.
WorkFormat* mNewWorkFormat(INT4 kind, const VariableRef* owner);

// The program-wide empty VariableRef that new formats point to.
const VariableRef* mGetEmptyVariableRef();
