// WorkFormat: the display format of a worksheet variable. The base class is the
// untyped format (kind 0) of a variable whose type is not fixed yet; the numeric
// (kind 1), date/time (kind 2) and text (kind 3) formats derive from it. Every
// format carries the common attributes (widths, width flags, automatic flag) and
// points to its variable's VariableRef, which it uses to save the variable for
// undo before an attribute changes.
//
// Formats are deleted through a base pointer, so the destructor is virtual.
#pragma once
#include "qvxtypes.h"
#include "worksheet/VariableRef.h"

#define FORMAT_UNTYPED 0
#define FORMAT_NUMERIC 1
#define FORMAT_TIME 2
#define FORMAT_TEXT 3

class WorkFormat {
 public:
  WorkFormat();
  virtual ~WorkFormat();
  WorkFormat(const WorkFormat&) = delete;
  WorkFormat& operator=(const WorkFormat&) = delete;

  // The width values are formatted to: dataWidth when automatic, else width.
  virtual INT4 mGetDisplayWidth() const;
  // A new format of the same class with the same attributes (marked changed);
  // its owner is the program-wide empty VariableRef until the caller sets it.
  virtual WorkFormat* mCloneFormat() const;

  MBOOL mIsFormatChanged() const { return changed; }
  MBOOL mClearFormatChanged();  // clears changed and changedAux; returns 0
  MBOOL mIsFormatChangedAux() const { return changedAux; }
  void mClearFormatChangedAux() { changedAux = MFALSE; }
  // Sets changed; a non-zero flag also clears the current worksheet's changed state
  // when it reports one.
  MBOOL mSetFormatChanged(MBOOL flag);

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
  INT4 numericStyle;  // 0 fixed decimal, 1 exponential, 2 the third style
  INT2 decimals;      // decimal places
  INT2 digits;        // digits before the decimal point

 protected:
  void mCopyOwnFields(WorkFormat* clone) const override;
  WorkFormat* mNewOfSameClass() const override;
};

class WorkTimeFormat : public WorkFormat {
 public:
  WorkTimeFormat();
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
